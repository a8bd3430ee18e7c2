// Commands of the lesson home movie and their arguments.
#pragma once

#include "data/narration_index.h"

#include <QString>

#include <vector>

namespace linvora {

// The part of the narration file "lesson_play" asks for: from `start`, `length`
// bytes, or to the end of the file when `toEnd`.
struct NarrationPart {
    qint64 start = 0;
    qint64 length = 0;
    bool toEnd = true;
};

// "start,end" byte positions. A first value that is not a number gives 0 and 0
// (the whole file); an end that is not a number, or 0, plays to the end. An end
// before the start, or a range too long to count, gives a negative length.
NarrationPart parseLessonPlay(const QString& argument);

// The home movie's buttons whose commands the program answers, comma-separated,
// handed to the movie as "home_commands" so it can dim the others.
QString answeredHomeCommands();

// Volumes 1-8 restart and stop the home movie with the narration; 9-12 leave it.
bool homeMovieFollowsNarration(const QString& bookCode);

// The home movie's "lesson_sentences": one "start,end<TAB>text" line per sentence,
// the byte range in the form "lesson_play" sends back.
QString homeSentences(const std::vector<SentenceRange>& sentences);

} // namespace linvora
