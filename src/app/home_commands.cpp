/*
 * Turns the home movie's command arguments into narration byte ranges and builds the strings
 * handed back to the movie; the functions keep no shared state.
 */
#include "app/home_commands.h"

#include <QStringList>

namespace linvora {

NarrationPart parseLessonPlay(const QString& argument) {
    const QStringList parts = argument.split(u',');
    bool startOk = false;
    bool endOk = false;
    qint64 start = parts.value(0).trimmed().toLongLong(&startOk);
    qint64 end = parts.value(1).trimmed().toLongLong(&endOk);
    if (!startOk) {
        start = 0;
        end = 0;
    } else if (!endOk) {
        end = 0;
    }
    // Example: "100" leaves end 0 and plays from byte 100 to the end; "x,50" resets both values
    // and plays the whole file.
    if (end == 0)
        return {start, 0, true};
    // The values come from the movie: a range whose length does not fit plays nothing.
    qint64 length = 0;
    // "100,250" gives length 150; "300,100" gives -200, a negative length that reads as nothing to
    // play.
    if (__builtin_sub_overflow(end, start, &length))
        return {start, -1, false};
    return {start, length, false};
}

QString homeSentences(const std::vector<SentenceRange>& sentences) {
    QStringList lines;
    for (const SentenceRange& s : sentences)
        lines << QStringLiteral("%1,%2\t%3").arg(s.offset).arg(s.offset + s.length).arg(s.text);
    return lines.join(u'\n');
}

QString answeredHomeCommands() {
    return QStringLiteral("read_lx,lesson_page,lesson_play,btnbkyd");
}

bool homeMovieFollowsNarration(const QString& bookCode) {
    return bookCode.toInt() < 9;
}

} // namespace linvora
