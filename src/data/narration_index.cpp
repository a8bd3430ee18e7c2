/*
 * Writes and reads the sentence index of a narration recording and names its file. sentenceIndex
 * writes one tab-separated line per range; parseSentenceIndex reads those lines back and keeps
 * only the ones whose numbers describe a usable range.
 */
#include "data/narration_index.h"

#include <QList>

namespace linvora {

QByteArray sentenceIndex(const std::vector<SentenceRange>& sentences) {
    QByteArray out;
    for (const SentenceRange& s : sentences)
        out += QByteArray::number(s.offset) + '\t' + QByteArray::number(s.length) + '\t' +
               s.text.toUtf8() + '\n';
    return out;
}

std::vector<SentenceRange> parseSentenceIndex(const QByteArray& bytes) {
    std::vector<SentenceRange> sentences;
    // Each line is read on its own, so one bad line loses only its sentence.
    for (const QByteArray& line : bytes.split('\n')) {
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() < 3)
            continue;
        bool offsetOk = false;
        bool lengthOk = false;
        // The text starts after the first two columns and their two tabs, so tabs inside it
        // survive: "0\t5\ta\tb" gives the text "a\tb".
        SentenceRange s{cols[0].toLongLong(&offsetOk), cols[1].toLongLong(&lengthOk),
                        QString::fromUtf8(line.mid(cols[0].size() + cols[1].size() + 2))};
        // The end of every kept range is a valid position too.
        qint64 end = 0;
        if (offsetOk && lengthOk && s.offset >= 0 && s.length > 0 &&
            !__builtin_add_overflow(s.offset, s.length, &end))
            sentences.push_back(s);
    }
    return sentences;
}

QString sentenceIndexPath(const QString& narrationPath) {
    const qsizetype dot = narrationPath.lastIndexOf(u'.');
    const qsizetype slash = narrationPath.lastIndexOf(u'/');
    // Only an extension in the last component is replaced: "a/b.mp3" gives "a/b.txt", while
    // "a.d/b" has its dot before the slash and gives "a.d/b.txt".
    return (dot > slash ? narrationPath.left(dot) : narrationPath) + QStringLiteral(".txt");
}

} // namespace linvora
