/*
 * Parses a volume's source text, one "keyword value" statement per line, into a VolumeSource of
 * units, lessons, characters, words and text lines. Parsing stops at the first error, which
 * carries the file and line. loadCourse reads each numbered book file in turn and checks its
 * caption against the expected one. checkSummaries and checkUnits compare a loaded course with the
 * program's menu and new-character table, collecting every mismatch rather than stopping.
 */
#include "course.h"

#include "data/curriculum.h"
#include "data/textbook.h"
#include "tables/char_table.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace linvora::datagen {

namespace {

// Statements attach to the last unit and its last lesson, so order decides meaning: a volume line
// first, then units, each with its summary lines before its lessons and lesson content. m_at is
// set per statement so that fail reports where the error was.
class Parser {
public:
    Parser(const QString& fileName, VolumeSource& volume) : m_file(fileName), m_volume(volume) {}

    bool statement(int line, const QString& keyword, const QString& value, SourceError& error) {
        m_at = {m_file, line};
        if (keyword == u"volume")
            return setVolume(value, error);
        // Any statement other than volume fails until a volume caption is set.
        if (m_volume.caption.isEmpty())
            return fail(QStringLiteral("the file must start with a volume statement"), error);
        if (keyword == u"unit") {
            if (value.isEmpty())
                return fail(QStringLiteral("a unit needs a caption"), error);
            m_volume.units.push_back({value, {}, {}, m_at});
            return true;
        }
        if (m_volume.units.empty())
            return fail(QStringLiteral("\"%1\" before the first unit").arg(keyword), error);
        UnitSource& unit = m_volume.units.back();
        if (keyword == u"summary") {
            if (!unit.lessons.empty())
                return fail(QStringLiteral("a unit's summary goes before its lessons"), error);
            unit.summary << value;
            return true;
        }
        if (keyword == u"lesson")
            return addLesson(unit, value, error);
        if (unit.lessons.empty())
            return fail(QStringLiteral("\"%1\" outside a lesson").arg(keyword), error);
        LessonSource& lesson = unit.lessons.back();
        if (keyword == u"keypoints") {
            // Key points accept an empty value and store it as an empty line.
            lesson.keypoints << value;
        } else if (keyword == u"text") {
            if (value.isEmpty())
                return fail(QStringLiteral("an empty text line"), error);
            lesson.text.push_back({value, m_at});
        } else if (keyword == u"words") {
            // Words are split on spaces with empty parts dropped, so a doubled space between two
            // words still gives two words.
            const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
            if (words.isEmpty())
                return fail(QStringLiteral("a words line without words"), error);
            for (const QString& word : words)
                lesson.words.push_back({word, m_at});
        } else if (keyword == u"char") {
            // The counts so far are the 1-based positions of the current unit and lesson, so the
            // third lesson of the second unit gets lessonKey(2, 3).
            return addChar(lesson, lessonKey(int(m_volume.units.size()), int(unit.lessons.size())),
                           value, error);
        } else {
            return fail(QStringLiteral("unknown statement \"%1\"").arg(keyword), error);
        }
        return true;
    }

    bool finish(SourceError& error) {
        m_at = {m_file, 1};
        if (m_volume.caption.isEmpty())
            return fail(QStringLiteral("no volume statement"), error);
        return true;
    }

private:
    bool fail(const QString& message, SourceError& error) const {
        error = {m_at, message};
        return false;
    }

    bool setVolume(const QString& value, SourceError& error) {
        if (!m_volume.caption.isEmpty())
            return fail(QStringLiteral("a second volume statement"), error);
        if (value.isEmpty())
            return fail(QStringLiteral("a volume needs a caption"), error);
        m_volume.caption = value;
        return true;
    }

    // Captions must be unique across the whole volume, not only within one unit.
    bool addLesson(UnitSource& unit, const QString& caption, SourceError& error) {
        if (caption.isEmpty())
            return fail(QStringLiteral("a lesson needs a caption"), error);
        if (m_lessonCaptions.contains(caption))
            return fail(QStringLiteral("duplicate lesson \"%1\"").arg(caption), error);
        m_lessonCaptions.insert(caption);
        unit.lessons.push_back({caption, {}, {}, {}, {}, m_at});
        return true;
    }

    bool addChar(LessonSource& lesson, const QString& key, const QString& value,
                 SourceError& error) {
        // Empty parts are kept, so nine fields means exactly eight bars, even when some fields are
        // empty.
        QStringList f = value.split(u'|');
        if (f.size() != 9)
            return fail(
                QStringLiteral("a char line needs 9 fields separated by |, found %1").arg(f.size()),
                error);
        for (QString& field : f)
            field = field.trimmed();
        // One character is one UTF-16 unit, or two units starting with a high surrogate.
        if (f[0].size() != 1 && !(f[0].size() == 2 && f[0][0].isHighSurrogate()))
            return fail(QStringLiteral("the first field must be one character"), error);
        if (f[1].isEmpty())
            return fail(QStringLiteral("the character needs its reading (field 2)"), error);
        // A first example word of two or more characters always passes isExampleWord, so it always
        // gets a sound job unless its path is already queued.
        if (f[4].size() < 2)
            return fail(QStringLiteral("the first example word needs two characters or more"),
                        error);
        if (f[8] != u"0" && f[8] != u"1")
            return fail(QStringLiteral("the last field must be 1 (write) or 0 (recognise)"), error);
        // Field 9 is mustWrite, fields 3 and 4 are the further readings, 5 to 7 the example words
        // and 8 the sentence.
        CharRecord record{.key = key,
                          .chinese = f[0],
                          .pinyin1 = f[1],
                          .mustWrite = f[8],
                          .pinyin2 = f[2],
                          .pinyin3 = f[3],
                          .zuci1 = f[4],
                          .zuci2 = f[5],
                          .zuci3 = f[6],
                          .zaoju = f[7]};
        lesson.chars.push_back({std::move(record), m_at});
        return true;
    }

    QString m_file;
    VolumeSource& m_volume;
    SourcePlace m_at;
    QSet<QString> m_lessonCaptions;
};

} // namespace

// Resets the volume, then drops a UTF-8 byte-order mark and refuses bytes that fail to decode.
// Each line is trimmed, and blank lines and # lines are skipped. The keyword runs up to the first
// space, and the trimmed rest is the value. Line numbers count raw lines, so skipped lines still
// advance them.
bool parseVolume(const QByteArray& bytes, const QString& fileName, VolumeSource& volume,
                 SourceError& error) {
    volume = {};
    volume.file = fileName;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    if (utf8.hasError()) {
        error = {{fileName, 1}, QStringLiteral("the file is not UTF-8 text")};
        return false;
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Parser parser(fileName, volume);
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype space = line.indexOf(u' ');
        const QString keyword = space < 0 ? line : line.left(space);
        const QString value = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (!parser.statement(i + 1, keyword, value, error))
            return false;
    }
    return parser.finish(error);
}

std::vector<SourceError> checkSummaries(const std::vector<VolumeSource>& course) {
    std::vector<SourceError> errors;
    for (size_t v = 0; v < course.size(); ++v) {
        const VolumeSource& volume = course[v];
        const int n = int(v) + 1;
        for (size_t u = 0; u < volume.units.size(); ++u) {
            const UnitSource& unit = volume.units[u];
            const bool offered = hasUnitSummary(n, int(u) + 1);
            if (offered && unit.summary.isEmpty())
                errors.push_back({unit.at, QStringLiteral("the unit needs a summary: the "
                                                          "program's menu offers one")});
            else if (!offered && !unit.summary.isEmpty())
                errors.push_back({unit.at, QStringLiteral("the program's menu never shows this "
                                                          "unit's summary")});
        }
        for (int u = int(volume.units.size()) + 1; u <= kMostUnits; ++u)
            if (hasUnitSummary(n, u))
                errors.push_back({{volume.file, 0},
                                  QStringLiteral("the program's menu offers the summary of unit "
                                                 "%1, which the volume lacks")
                                      .arg(u)});
    }
    return errors;
}

namespace {

// The caption the program knows the pinyin unit by; the table numbers such units.
const QString kPinyinUnit = QStringLiteral("汉语拼音");

// An exact match, or the pinyin caption against any table name that begins with it, so one caption
// fits every numbered pinyin unit.
bool sameUnit(const QString& caption, const QString& tableName) {
    return caption == tableName || (caption == kPinyinUnit && tableName.startsWith(kPinyinUnit));
}

} // namespace

std::vector<SourceError> checkUnits(const std::vector<VolumeSource>& course) {
    std::vector<SourceError> errors;
    for (size_t v = 0; v < course.size(); ++v) {
        const VolumeSource& volume = course[v];
        const QStringList names = charTableUnitNames(int(v) + 1);
        for (size_t u = 0; u < volume.units.size(); ++u) {
            const UnitSource& unit = volume.units[u];
            if (u >= size_t(names.size()))
                errors.push_back({unit.at, QStringLiteral("the new-character table offers %1 "
                                                          "units of this volume, so it never "
                                                          "shows this one")
                                               .arg(names.size())});
            else if (!sameUnit(unit.caption, names[qsizetype(u)]))
                errors.push_back({unit.at, QStringLiteral("the new-character table names unit "
                                                          "%1 \"%2\"")
                                               .arg(u + 1)
                                               .arg(names[qsizetype(u)])});
        }
        for (qsizetype u = qsizetype(volume.units.size()); u < names.size(); ++u)
            errors.push_back({{volume.file, 0},
                              QStringLiteral("the new-character table offers unit %1 \"%2\", "
                                             "which the volume lacks")
                                  .arg(u + 1)
                                  .arg(names[u])});
    }
    return errors;
}

bool loadCourse(const QString& folder, std::vector<VolumeSource>& course, SourceError& error) {
    course.clear();
    for (int v = 1; v <= kVolumeCount; ++v) {
        const QString name = QStringLiteral("book%1.txt").arg(v, 2, 10, QLatin1Char('0'));
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            error = {{file.fileName(), 0}, file.errorString()};
            return false;
        }
        VolumeSource volume;
        if (!parseVolume(file.readAll(), file.fileName(), volume, error))
            return false;
        if (volume.caption != volumeCaptions()[v - 1]) {
            error = {
                {file.fileName(), 1},
                QStringLiteral("volume %1 must be \"%2\"").arg(v).arg(volumeCaptions()[v - 1])};
            return false;
        }
        course.push_back(std::move(volume));
    }
    return true;
}

} // namespace linvora::datagen
