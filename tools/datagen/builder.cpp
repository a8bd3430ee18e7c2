/*
 * Turns the parsed course into the generated data set: per-volume textbook XML plus one table of
 * contents, the Set.ini text, pinyin movies filled in from a template, and the list of sound jobs.
 * Every sound job can hash its settings and texts into a recipe. Manifest keeps path-to-recipe
 * pairs in a tab-separated file, so a rerun can skip any file whose stored recipe still matches.
 * soundJobs and courseCharacters walk the same volume, unit and lesson nesting and take the same
 * volume filter, where an empty set means all volumes.
 */
#include "builder.h"

#include "data/atomic_file.h"
#include "data/ini_file.h"
#include "data/text_codec.h"
#include "data/textbook.h"
#include "data/textbook_writer.h"

#include <QCryptographicHash>
#include <QFile>

namespace linvora::datagen {

namespace {

// Icons of the table of contents: normal and selected image per level.
constexpr int kIcons[4][2] = {{0, 0}, {1, 2}, {3, 4}, {5, 6}};

// level indexes kIcons from 0 (root) to 3 (lesson), so a lesson node gets images 5 and 6. Children
// start empty and are pushed on by the caller.
TocNode tocNode(const QString& text, int level) {
    return {text, kIcons[level][0], kIcons[level][1], {}};
}

// Lines are joined with CRLF, so {"a","b"} becomes "a\r\nb" and an empty list gives an empty
// string.
QString infoText(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

// Recipes change when the voice or the encoder settings change. A job with the
// lessons' voice adds nothing to this, so the recipes of the many lesson sounds
// stay what they were before voices could differ.
constexpr char kVoiceSettings[] = "espeak-ng -v cmn-latn-pinyin -s 140; lame -b 64";
// These strings go into every tone and music recipe, so any edit to them makes each of those files
// again.
constexpr char kToneSettings[] = "sox -n -b 16 -c 1 wav";
constexpr char kMusicSettings[] = "sox -n -b 16 -c 1 wav; sox -m -v 1; lame -b 64";

} // namespace

// Builds one tree of root, volume, unit and lesson nodes while collecting four record lists per
// volume. unit.xml is put at the front only after the loop, because the tree is complete only
// then. The output is unit.xml, then hanzi1, ciyu1, book1, book1_dyzs, hanzi2 and so on: 1 + 4 ×
// volumes files.
std::vector<GeneratedFile> textbookFiles(const std::vector<VolumeSource>& course) {
    std::vector<GeneratedFile> files;
    TocNode root = tocNode(QStringLiteral("小学语文"), 0);
    for (size_t v = 0; v < course.size(); ++v) {
        const VolumeSource& volume = course[v];
        const int n = int(v) + 1;
        TocNode volumeNode = tocNode(volume.caption, 1);
        std::vector<TextbookRecord> chars;
        std::vector<TextbookRecord> words;
        std::vector<TextbookRecord> keypoints;
        std::vector<TextbookRecord> summaries;
        for (size_t u = 0; u < volume.units.size(); ++u) {
            const UnitSource& unit = volume.units[u];
            TocNode unitNode = tocNode(unit.caption, 2);
            // The menu's unit n is the volume's n-th unit.
            if (!unit.summary.isEmpty())
                summaries.push_back({QStringLiteral("lesson%1").arg(u + 1),
                                     {{QStringLiteral("LessonInfo"), infoText(unit.summary)}}});
            for (size_t l = 0; l < unit.lessons.size(); ++l) {
                const LessonSource& lesson = unit.lessons[l];
                // The key comes from the 1-based unit and lesson positions and is shared by the
                // lesson's word and key-point records. Each lesson gets one key-point record even
                // when it has no key points, holding an empty string.
                const QString key = lessonKey(int(u) + 1, int(l) + 1);
                unitNode.children.push_back(tocNode(lesson.caption, 3));
                for (const CharSource& c : lesson.chars)
                    chars.push_back(textbookRecord(c));
                for (const TextLine& word : lesson.words)
                    words.push_back({key, {{QStringLiteral("Chinese"), word.text}}});
                keypoints.push_back(
                    {key, {{QStringLiteral("LessonInfo"), infoText(lesson.keypoints)}}});
            }
            volumeNode.children.push_back(std::move(unitNode));
        }
        root.children.push_back(std::move(volumeNode));
        // Paths are relative to Data, '/' separated, under the edition folder.
        const QString xml = kEdition + QStringLiteral("/xml/");
        files.push_back({xml + QStringLiteral("hanzi%1.xml").arg(n), recordsXml(chars)});
        files.push_back({xml + QStringLiteral("ciyu%1.xml").arg(n), recordsXml(words)});
        files.push_back({xml + QStringLiteral("book%1.xml").arg(n), recordsXml(keypoints)});
        files.push_back({xml + QStringLiteral("book%1_dyzs.xml").arg(n), recordsXml(summaries)});
    }
    files.insert(files.begin(), {kEdition + QStringLiteral("/xml/unit.xml"), tocXml({root})});
    return files;
}

// Reads what the program already stored, then always overwrites GBegin and BanBen. default_xinban
// and bFullScreen are written only when no value is found, so a choice already stored is kept. All
// other keys pass through untouched.
QByteArray settingsFile(const std::array<PageRange, 12>& pages, const QByteArray& existing) {
    IniFile ini;
    ini.parse(existing);
    const QString basic = QStringLiteral("BasicSet");
    ini.setValue(basic, QStringLiteral("GBegin"), QStringLiteral("0"));
    ini.setValue(basic, QStringLiteral("BanBen"), kEdition);
    if (!ini.value(basic, QStringLiteral("default_xinban")))
        ini.setValue(basic, QStringLiteral("default_xinban"), QStringLiteral("1"));
    if (!ini.value(basic, QStringLiteral("bFullScreen")))
        ini.setValue(basic, QStringLiteral("bFullScreen"), QStringLiteral("0"));
    // Each volume's last page, then its first.
    QStringList values;
    for (const PageRange& range : pages)
        values << QString::number(range.last) << QString::number(range.first);
    // With volume 1 on pages 1–50 and volume 2 on pages 3–40, this starts "50,1,40,3", for 24
    // numbers across the twelve volumes.
    ini.setValue(QStringLiteral("Book"), QStringLiteral("page"), values.join(u','));
    return ini.serialize();
}

// Built once on the first call and returned by reference. Targets are relative to Data, so
// "../zcxx.swf" lands in Data's parent folder.
const std::vector<MovieFile>& movieFiles() {
    static const std::vector<MovieFile> files{
        {"main.qml", "systxt/main.dat"},
        {"zcxx.qml", "systxt/zcxx.dat"},
        // The drills' star burst, under the name the program loads it by.
        {"lose.qml", "systxt/lose.txt"},
        // Dictation's speaker, a QML movie under its Flash-era name.
        {"laba.qml", "systxt/laba.swf"},
        // The matching game's wrong pair, a QML movie under its Flash-era name.
        {"wrong.qml", "Res/ddp/wrong.swf"},
        // The pinyin unit's background lives in the program folder, beside Data.
        {"zcxx_pinyin.qml", "../zcxx.swf"},
    };
    return files;
}

namespace {

// Text for a QML string literal in double quotes.
QString qmlString(QString text) {
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
}

} // namespace

// Each entry's copy of the template has its four placeholders replaced by quoted-literal text. The
// sound path is built with backslashes, which qmlString doubles, so the QML literal reads back as
// Data\Res\pinyin\<entry>.mp3. The movies take .swf names, and the blank movie is appended last
// unchanged.
std::vector<GeneratedFile> pinyinMovies(const QByteArray& entryTemplate, const QByteArray& blank) {
    std::vector<GeneratedFile> files;
    for (const PinyinEntry& e : pinyinEntries()) {
        QString movie = QString::fromUtf8(entryTemplate);
        movie.replace(QStringLiteral("@ENTRY@"), qmlString(e.entry))
            .replace(QStringLiteral("@READING@"), qmlString(e.shown))
            .replace(QStringLiteral("@KIND@"), qmlString(e.kind))
            .replace(QStringLiteral("@SOUND@"), qmlString(QStringLiteral("Data\\Res\\pinyin\\") +
                                                          e.entry + QStringLiteral(".mp3")));
        files.push_back(
            {QStringLiteral("Res/pinyin/") + e.entry + QStringLiteral(".swf"), movie.toUtf8()});
    }
    files.push_back({QStringLiteral("Res/pinyin/blank.swf"), blank});
    return files;
}

std::vector<SoundJob> pinyinSoundJobs() {
    std::vector<SoundJob> jobs;
    for (const PinyinEntry& e : pinyinEntries())
        jobs.push_back({QStringLiteral("Res/pinyin/") + e.entry + QStringLiteral(".mp3"),
                        SoundJob::Kind::Reading,
                        {e.spoken},
                        {QStringLiteral("pinyin entries"), 0},
                        {}});
    return jobs;
}

// Joins volume, unit and lesson in that order, so the codes of a volume's lessons sort by course
// position when each part is two characters wide.
QString narrationCode(int volume, int unit, int lesson) {
    return twoDigits(volume) + twoDigits(unit) + twoDigits(lesson);
}

// SHA-1 over the settings string (plus the sample rate for tones and music), the kind number, a
// non-default voice, and each text after a newline. The result is 40 hex characters. The kind
// number keeps Reading, Speech and Narration apart even though they share one settings string. The
// newline before each text keeps {"ab"} and {"a","b"} apart.
QByteArray SoundJob::recipe() const {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (kind == Kind::Tone) {
        hash.addData(kToneSettings);
        hash.addData(QByteArray::number(kToneRate));
    } else if (kind == Kind::Music) {
        hash.addData(kMusicSettings);
        hash.addData(QByteArray::number(kToneRate));
    } else {
        hash.addData(kVoiceSettings);
    }
    hash.addData(QByteArray::number(int(kind)));
    // Any differing field adds all three, so speed 120 with the other defaults hashes "\nvoice -s
    // 120 -a 100 -p 50".
    if (voice != Voice{})
        hash.addData(QStringLiteral("\nvoice -s %1 -a %2 -p %3")
                         .arg(voice.speed)
                         .arg(voice.amplitude)
                         .arg(voice.pitch)
                         .toUtf8());
    for (const QString& text : texts) {
        hash.addData("\n");
        hash.addData(text.toUtf8());
    }
    return hash.result().toHex();
}

// Size counts UTF-16 units, so a single BMP character such as 好 is not an example word but 你好 is.
bool isExampleWord(const QString& text) {
    return text.size() >= 2;
}

std::vector<SoundJob> soundJobs(const std::vector<VolumeSource>& course, const QSet<int>& volumes) {
    std::vector<SoundJob> jobs;
    QSet<QString> seen;
    // The path is edition/folder/name.mp3. An empty name, or a path already queued, adds nothing,
    // so the first job for a path keeps its texts and place.
    const auto add = [&](const QString& folder, const QString& name, SoundJob::Kind kind,
                         const QStringList& texts, const SourcePlace& at) {
        const QString path = kEdition + u'/' + folder + u'/' + name + QStringLiteral(".mp3");
        if (name.isEmpty() || seen.contains(path))
            return;
        seen.insert(path);
        jobs.push_back({path, kind, texts, at, {}});
    };
    // Only example words get a sound under sound/, named by SoundFileName of the word.
    const auto word = [&](const QString& text, const SourcePlace& at) {
        if (isExampleWord(text))
            add(QStringLiteral("sound"), SoundFileName(text), SoundJob::Kind::Speech, {text}, at);
    };
    for (size_t v = 0; v < course.size(); ++v) {
        // An empty set keeps every volume; otherwise only the listed 1-based volumes are used.
        if (!volumes.isEmpty() && !volumes.contains(int(v) + 1))
            continue;
        const VolumeSource& volume = course[v];
        for (size_t u = 0; u < volume.units.size(); ++u) {
            for (size_t l = 0; l < volume.units[u].lessons.size(); ++l) {
                const LessonSource& lesson = volume.units[u].lessons[l];
                for (const CharSource& c : lesson.chars) {
                    // Named after the first reading, so characters that share that reading share
                    // one sound, spoken from the first of them.
                    add(QStringLiteral("sound"), SoundFileName(c.pinyin1), SoundJob::Kind::Reading,
                        {c.pinyin1}, c.at);
                    word(c.zuci1, c.at);
                    word(c.zuci2, c.at);
                    word(c.zuci3, c.at);
                    // The sentence file in lj is named after the first example word, so a later
                    // character with the same first word and its own sentence gets no job.
                    if (!c.zaoju.isEmpty())
                        add(QStringLiteral("lj"), SoundFileName(c.zuci1), SoundJob::Kind::Speech,
                            {c.zaoju}, c.at);
                }
                for (const TextLine& w : lesson.words)
                    word(w.text, w.at);
                if (!lesson.text.empty()) {
                    QStringList sentences;
                    for (const TextLine& line : lesson.text)
                        sentences << line.text;
                    // A lesson's narration is one job holding all its text lines, placed at the
                    // first line and named by its six-part position code.
                    add(QStringLiteral("lessonread"),
                        narrationCode(int(v) + 1, int(u) + 1, int(l) + 1),
                        SoundJob::Kind::Narration, sentences, lesson.text.front().at);
                }
            }
        }
    }
    return jobs;
}

// Keeps the first appearance of each character while walking volumes, units, lessons and
// characters in order, skipping volumes outside a non-empty filter.
QStringList courseCharacters(const std::vector<VolumeSource>& course, const QSet<int>& volumes) {
    QStringList chars;
    QSet<QString> seen;
    for (size_t v = 0; v < course.size(); ++v) {
        if (!volumes.isEmpty() && !volumes.contains(int(v) + 1))
            continue;
        for (const UnitSource& unit : course[v].units)
            for (const LessonSource& lesson : unit.lessons)
                for (const CharSource& c : lesson.chars)
                    if (!seen.contains(c.chinese)) {
                        seen.insert(c.chinese);
                        chars << c.chinese;
                    }
    }
    return chars;
}

// Clears first, so a file that cannot be opened leaves the manifest empty. Each line splits at its
// first tab into path and recipe. Lines without a tab, or with a tab at position 0, are skipped,
// and a repeated path keeps its last recipe.
bool Manifest::load(const QString& path) {
    m_entries.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            m_entries[QString::fromUtf8(line.left(tab))] = line.mid(tab + 1);
    }
    return true;
}

// std::map iterates in path order, so the file is sorted by path, one "path\trecipe\n" line per
// entry, in the form load reads back.
bool Manifest::save(const QString& path) const {
    QByteArray out;
    for (const auto& [file, recipe] : m_entries)
        out += file.toUtf8() + '\t' + recipe + '\n';
    return writeFileAtomically(path, out);
}

// An unknown path or a different recipe counts as stale, so new and changed jobs are made again.
bool Manifest::isCurrent(const QString& file, const QByteArray& recipe) const {
    const auto it = m_entries.find(file);
    return it != m_entries.end() && it->second == recipe;
}

} // namespace linvora::datagen
