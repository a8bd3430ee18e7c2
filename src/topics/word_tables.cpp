/*
 * Loads the two word-pair tables from compiled-in resources, checking each line as it is parsed,
 * and finds the contiguous block of a volume in a table. Each table is read once, on first use; a
 * failed load leaves it empty.
 */
#include "topics/word_tables.h"

#include "common/logging.h"

#include <QFile>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this helper outside it.
static void initTopicWords() {
    Q_INIT_RESOURCE(topic_words);
}

namespace linvora {

namespace {

constexpr int kVolumes = 12;

WordTable loadTable(const QString& resource) {
    initTopicWords();
    QFile file(resource);
    QString error;
    std::optional<WordTable> table;
    if (file.open(QIODevice::ReadOnly))
        table = parseWordTable(file.readAll(), &error);
    else
        error = file.errorString();
    // A failed open or parse is logged with its reason and gives an empty table.
    if (!table) {
        qCWarning(lcLinvora).noquote() << resource + QStringLiteral(": ") + error;
        return {};
    }
    return *table;
}

} // namespace

std::optional<WordTable> parseWordTable(const QByteArray& text, QString* error) {
    const auto fail = [error](int line, const QString& why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(line).arg(why);
        return std::nullopt;
    };
    WordTable table;
    int lastVolume = 1;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        QString line = QString::fromUtf8(lines[n]);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only an empty last line is allowed; an empty line anywhere else has one field and fails.
        if (line.isEmpty() && n == lines.size() - 1)
            break; // the final newline
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 3)
            return fail(n + 1, QStringLiteral("%1 fields, want 3").arg(fields.size()));
        bool ok = false;
        const int volume = fields[0].toInt(&ok);
        if (!ok || volume < 1 || volume > kVolumes)
            return fail(n + 1, QStringLiteral("no volume 1-12"));
        // Volumes may repeat but never fall, so each volume's records stay together.
        if (volume < lastVolume)
            return fail(n + 1, QStringLiteral("volume out of order"));
        if (fields[1].trimmed().isEmpty() || fields[2].trimmed().isEmpty())
            return fail(n + 1, QStringLiteral("empty word"));
        lastVolume = volume;
        table.append({fields[0], fields[1], fields[2]});
    }
    return table;
}

const WordTable& AntonymTable() {
    // Built once, by the first call.
    static const WordTable table = loadTable(QStringLiteral(":/topics/antonyms.tsv"));
    return table;
}

const WordTable& SynonymTable() {
    static const WordTable table = loadTable(QStringLiteral(":/topics/synonyms.tsv"));
    return table;
}

const WordTable* tableOfTopic(const QString& topic) {
    if (topic == kSynonymTopic)
        return &SynonymTable();
    if (topic == kAntonymTopic)
        return &AntonymTable();
    return nullptr;
}

TopicRange volumeRange(const WordTable& table, int volume) {
    const QString v = QString::number(volume);
    TopicRange range;
    for (int i = 0; i < table.size(); ++i) {
        if (table[i].Volume != v)
            continue;
        if (range.isEmpty())
            range.first = i;
        // Because volumes ascend, the first and last matches bound one block: rows of volume 3 at
        // 40..57 give {40, 57}.
        range.last = i;
    }
    return range;
}

} // namespace linvora
