// What topic study (近义词、反义词学习) plays besides its word tables: the matching
// game's looping music (Data/sndsoft/bg.mp3), the spoken "真棒！你赢了！" of a win
// (zhenbang.mp3), the chooser's soft click (click1.mp3) and the game's wrong-pair
// movie (Data/Res/ddp/wrong.swf, a QML movie). Its pictures: topic_pictures.h.
#pragma once

#include "builder.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace linvora::datagen {

// The music and the click, made by sox, and the spoken win.
std::vector<SoundJob> topicSoundJobs();

// The spoken words of the synonym and antonym tables of the chosen volumes (1..12;
// empty means all): both words of every pair, single characters included, under
// the word sound name the topic windows play. Each path once.
std::vector<SoundJob> topicWordSoundJobs(const QSet<int>& volumes);

// Where the wrong-pair movie goes under Data, copied from sample/movies/wrong.qml.
inline const QString kWrongMovie = QStringLiteral("Res/ddp/wrong.swf");

// One line for each way the wrong-pair movie at `path` would fail the game: the
// faults of checkQmlMovie for a 200 × 200 stage that is driven by its frames, and
// a length that outlasts the second after which the game hides it. Needs a
// QGuiApplication.
QStringList checkWrongMovie(const QString& path);

// One line for each topic-study file of `dataDir` that is missing or empty, each
// picture that does not load at its size, each sound that does not play and each
// fault of the movie; empty when all are fine.
QStringList checkTopicFiles(const QString& dataDir);

} // namespace linvora::datagen
