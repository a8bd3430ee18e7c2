// The two built-in tables of word pairs that topic study works on: synonyms
// (近义词) and antonyms (反义词) of the twelve volumes, each grouped by volume in
// ascending order. The pupil sees only the two words; the volume delimits blocks.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace linvora {

struct WordPairRecord {
    QString Volume; // "1".."12"
    QString Word1;
    QString Word2;
};

using WordTable = QList<WordPairRecord>;

// Topic texts, as the chooser's pictures carry them.
inline const QString kSynonymTopic = QStringLiteral("近义词");
inline const QString kAntonymTopic = QStringLiteral("反义词");

// The tables, read from the program's own resources on first use and checked
// there; a table that fails its check is empty (and says why on stderr).
const WordTable& AntonymTable();
const WordTable& SynonymTable();
// The table of a topic text; nullptr for any other text.
const WordTable* tableOfTopic(const QString& topic);

// Reads a table: one pair per line, "volume<TAB>word1<TAB>word2". Every field is
// filled, volumes are 1..12 and never go down. On a fault *error names the line.
std::optional<WordTable> parseWordTable(const QByteArray& text, QString* error = nullptr);

// An inclusive index range of a table.
struct TopicRange {
    int first = 0;
    int last = -1;
    int size() const { return last - first + 1; }
    bool isEmpty() const { return last < first; }
};

// The block of a volume; empty (first 0, last -1) when the volume has none.
TopicRange volumeRange(const WordTable& table, int volume);

} // namespace linvora
