/*
 * Builds a table from Unihan reading lines that maps each character to the set of its pinyin
 * readings, and checks a course against that table. load reads the file, unpacks it when it begins
 * with the bzip2 signature, and passes the text to parse. isKnown and readings then query the
 * table. checkCourse walks every character of every lesson and reports each non-empty reading
 * field the table does not know, and each example word or sentence that lacks the character.
 */
#include "readings.h"

#include <QFile>

#include <bzlib.h>

namespace linvora::datagen {

namespace {

// Splits accented letters into a base letter plus combining marks (form D), drops the four tone
// marks and recomposes, so ü keeps its diaeresis. Example: zhōng becomes zhong.
QString withoutTone(const QString& reading) {
    QString plain = reading.normalized(QString::NormalizationForm_D);
    plain.remove(QChar(0x0304)).remove(QChar(0x0301)).remove(QChar(0x030C)).remove(QChar(0x0300));
    return plain.normalized(QString::NormalizationForm_C);
}

// Inflates the bzip2 streams in packed one after another. Returns empty unless the last call ends
// a stream. When a new stream cannot be set up, returns what has been unpacked so far.
QByteArray bunzip(const QByteArray& packed) {
    QByteArray out;
    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
        return {};
    stream.next_in = const_cast<char*>(packed.constData());
    stream.avail_in = unsigned(packed.size());
    char chunk[1 << 16];
    int rc = BZ_OK;
    while (rc == BZ_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        rc = BZ2_bzDecompress(&stream);
        // Appends only the part of the chunk that this call filled.
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        // Files may be several bzip2 streams in a row.
        if (rc == BZ_STREAM_END && stream.avail_in > 0) {
            // The finished stream is closed and a new one starts at the first unread byte,
            // carrying over the remaining input count.
            BZ2_bzDecompressEnd(&stream);
            const char* next = stream.next_in;
            const unsigned left = stream.avail_in;
            stream = {};
            if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
                return out;
            stream.next_in = const_cast<char*>(next);
            stream.avail_in = left;
            rc = BZ_OK;
        }
    }
    BZ2_bzDecompressEnd(&stream);
    // Any result other than a clean stream end discards everything already unpacked.
    return rc == BZ_STREAM_END ? out : QByteArray();
}

} // namespace

QString defaultUnihanPath() {
    return QStringLiteral("/usr/share/unicode/Unihan_Readings.txt.bz2");
}

// Returns false when the file cannot be opened or gives no readings at all. parse adds to whatever
// the table already holds.
bool ReadingTable::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("BZh"))
        bytes = bunzip(bytes);
    parse(bytes);
    return !isEmpty();
}

void ReadingTable::parse(const QByteArray& text) {
    // Only these four fields count; other fields on U+ lines are skipped.
    static const QByteArrayList kFields{"kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013"};
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("U+"))
            continue;
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() < 3 || !kFields.contains(cols[1]))
            continue;
        bool ok = false;
        // cols[0] looks like U+4E2D; the hex digits after U+ give the code point. The key is that
        // single character as a QString, which takes two UTF-16 units above U+FFFF.
        const char32_t code = char32_t(cols[0].mid(2).toUInt(&ok, 16));
        if (!ok)
            continue;
        // operator[] creates the character's entry even when no reading follows.
        QSet<QString>& set = m_readings[QString::fromUcs4(&code, 1)];
        // Values look like "10028.100:zhōng,zhòng 481.040:zhòng" or just "zhōng".
        for (const QByteArray& token : cols[2].trimmed().split(' ')) {
            // Keeps what follows the last colon. For a bare reading lastIndexOf gives -1, so
            // mid(0) keeps the whole token.
            const QByteArray list = token.mid(token.lastIndexOf(':') + 1);
            for (const QByteArray& reading : list.split(','))
                if (!reading.isEmpty())
                    set.insert(QString::fromUtf8(reading).normalized(QString::NormalizationForm_C));
        }
    }
}

bool ReadingTable::isKnown(const QString& character, const QString& reading) const {
    const auto it = m_readings.constFind(character);
    if (it == m_readings.constEnd())
        return false;
    const QString r = reading.normalized(QString::NormalizationForm_C);
    // A reading with tone marks must match a listed reading exactly after NFC normalization, the
    // same form parse stores.
    if (it->contains(r))
        return true;
    // Only a reading without tone marks may fall back to the tone-stripped comparison. For
    // example, de matches a listed dé, but dē never matches dé.
    if (withoutTone(r) != r)
        return false;
    for (const QString& known : *it)
        if (withoutTone(known) == r)
            return true;
    return false;
}

QStringList ReadingTable::readings(const QString& character) const {
    // value() of an unknown character gives an empty set and so an empty list. The list is sorted
    // so that messages come out in a stable order.
    QStringList list = m_readings.value(character).values();
    list.sort();
    return list;
}

std::vector<SourceError> checkCourse(const std::vector<VolumeSource>& course,
                                     const ReadingTable& table) {
    std::vector<SourceError> errors;
    for (const VolumeSource& volume : course)
        for (const UnitSource& unit : volume.units)
            for (const LessonSource& lesson : unit.lessons)
                for (const CharSource& c : lesson.chars) {
                    // Empty reading fields are unused and are skipped; the same holds for the
                    // empty word fields below.
                    for (const QString& reading : {c.pinyin1, c.pinyin2, c.pinyin3})
                        if (!reading.isEmpty() && !table.isKnown(c.chinese, reading))
                            errors.push_back(
                                {c.at, QStringLiteral("%1 is not read \"%2\" (known: %3)")
                                           .arg(c.chinese, reading,
                                                table.readings(c.chinese).join(u' '))});
                    for (const QString& word : {c.zuci1, c.zuci2, c.zuci3, c.zaoju})
                        if (!word.isEmpty() && !word.contains(c.chinese))
                            errors.push_back({c.at, QStringLiteral("\"%1\" does not contain %2")
                                                        .arg(word, c.chinese)});
                }
    return errors;
}

} // namespace linvora::datagen
