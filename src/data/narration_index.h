// The sentence index kept beside a lesson narration: where each sentence of the
// recording starts and how many bytes it takes, so one sentence can be played alone.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace linvora {

struct SentenceRange {
    qint64 offset = 0;
    qint64 length = 0;
    QString text;
};

// One "offset<TAB>length<TAB>text" line per sentence, UTF-8.
QByteArray sentenceIndex(const std::vector<SentenceRange>& sentences);
// Lines that do not parse, or give a negative offset, an empty range or one whose
// end does not fit in 64 bits, are skipped.
std::vector<SentenceRange> parseSentenceIndex(const QByteArray& bytes);
// The index file of a narration: the same name with ".txt".
QString sentenceIndexPath(const QString& narrationPath);

} // namespace linvora
