#include "builder.h"

#include "atomic_file.h"
#include "ini_file.h"
#include "text_codec.h"
#include "textbook.h"
#include "textbook_writer.h"

#include <QCryptographicHash>
#include <QFile>

namespace linvora::datagen {

namespace {

// Icons of the table of contents: normal and selected image per level.
constexpr int kIcons[4][2] = {{0, 0}, {1, 2}, {3, 4}, {5, 6}};

TocNode tocNode(const QString& text, int level) {
    return {text, kIcons[level][0], kIcons[level][1], {}};
}

QString infoText(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

// Recipes change when the voice or the encoder settings change.
constexpr char kVoiceSettings[] = "espeak-ng -v cmn-latn-pinyin -s 140; lame -b 64";

} // namespace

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
            if (!unit.summary.isEmpty())
                summaries.push_back({QStringLiteral("lesson%1").arg(u + 1),
                                     {{QStringLiteral("LessonInfo"), infoText(unit.summary)}}});
            for (size_t l = 0; l < unit.lessons.size(); ++l) {
                const LessonSource& lesson = unit.lessons[l];
                const QString key = lessonKey(int(u) + 1, int(l) + 1);
                unitNode.children.push_back(tocNode(lesson.caption, 3));
                for (const CharSource& c : lesson.chars)
                    chars.push_back({key,
                                     {{QStringLiteral("Chinese"), c.chinese},
                                      {QStringLiteral("PinYin1"), c.pinyin1},
                                      {QStringLiteral("PinYin2"), c.pinyin2},
                                      {QStringLiteral("PinYin3"), c.pinyin3},
                                      {QStringLiteral("ZuCi1"), c.zuci1},
                                      {QStringLiteral("ZuCi2"), c.zuci2},
                                      {QStringLiteral("ZuCi3"), c.zuci3},
                                      {QStringLiteral("ZaoJu"), c.zaoju},
                                      {QStringLiteral("bx_shengzi"), c.mustWrite}}});
                for (const TextLine& word : lesson.words)
                    words.push_back({key, {{QStringLiteral("Chinese"), word.text}}});
                keypoints.push_back(
                    {key, {{QStringLiteral("LessonInfo"), infoText(lesson.keypoints)}}});
            }
            volumeNode.children.push_back(std::move(unitNode));
        }
        root.children.push_back(std::move(volumeNode));
        const QString xml = kEdition + QStringLiteral("/xml/");
        files.push_back({xml + QStringLiteral("hanzi%1.xml").arg(n), recordsXml(chars)});
        files.push_back({xml + QStringLiteral("ciyu%1.xml").arg(n), recordsXml(words)});
        files.push_back({xml + QStringLiteral("book%1.xml").arg(n), recordsXml(keypoints)});
        files.push_back({xml + QStringLiteral("book%1_dyzs.xml").arg(n), recordsXml(summaries)});
    }
    files.insert(files.begin(), {kEdition + QStringLiteral("/xml/unit.xml"), tocXml({root})});
    return files;
}

QByteArray settingsFile(const std::vector<VolumeSource>& course, const QByteArray& existing) {
    IniFile ini;
    ini.parse(existing);
    const QString basic = QStringLiteral("BasicSet");
    ini.setValue(basic, QStringLiteral("GBegin"), QStringLiteral("0"));
    ini.setValue(basic, QStringLiteral("BanBen"), kEdition);
    if (!ini.value(basic, QStringLiteral("default_xinban")))
        ini.setValue(basic, QStringLiteral("default_xinban"), QStringLiteral("1"));
    if (!ini.value(basic, QStringLiteral("bFullScreen")))
        ini.setValue(basic, QStringLiteral("bFullScreen"), QStringLiteral("0"));
    // Each volume's page pictures: a cover, two pages per lesson and a last page.
    QStringList pages;
    for (const VolumeSource& volume : course) {
        int lessons = 0;
        for (const UnitSource& unit : volume.units)
            lessons += int(unit.lessons.size());
        pages << QString::number(2 * lessons + 2) << QStringLiteral("1");
    }
    ini.setValue(QStringLiteral("Book"), QStringLiteral("page"), pages.join(u','));
    return ini.serialize();
}

const std::vector<MovieFile>& movieFiles() {
    static const std::vector<MovieFile> files{
        {"main.qml", "systxt/main.dat"},
        {"zcxx.qml", "systxt/zcxx.dat"},
        // The pinyin unit's background lives in the program folder, beside Data.
        {"zcxx_pinyin.qml", "../zcxx.swf"},
    };
    return files;
}

const std::vector<PinyinEntry>& pinyinEntries() {
    static const std::vector<PinyinEntry> entries = [] {
        const QString single = QStringLiteral("单韵母");
        const QString initial = QStringLiteral("声母");
        const QString compound = QStringLiteral("复韵母");
        const QString front = QStringLiteral("前鼻韵母");
        const QString back = QStringLiteral("后鼻韵母");
        const QString whole = QStringLiteral("整体认读音节");
        const auto tones = [](const char* t) { return QString::fromUtf8(t); };
        return std::vector<PinyinEntry>{
            {"ɑ", single, tones("ā á ǎ à"), tones("ā á ǎ à")},
            {"o", single, tones("ō ó ǒ ò"), tones("ō ó ǒ ò")},
            {"e", single, tones("ē é ě è"), tones("ē é ě è")},
            {"i", single, tones("ī í ǐ ì"), tones("ī í ǐ ì")},
            {"u", single, tones("ū ú ǔ ù"), tones("ū ú ǔ ù")},
            {"ü", single, tones("ǖ ǘ ǚ ǜ"), tones("ǖ ǘ ǚ ǜ")},
            {"y", initial, tones("yī"), tones("yī")},
            {"w", initial, tones("wū"), tones("wū")},
            {"b", initial, tones("bō"), tones("bō")},
            {"p", initial, tones("pō"), tones("pō")},
            {"m", initial, tones("mō"), tones("mō")},
            {"f", initial, tones("fó"), tones("fó")},
            {"d", initial, tones("dé"), tones("dé")},
            {"t", initial, tones("tè"), tones("tè")},
            {"n", initial, tones("nè"), tones("nè")},
            {"l", initial, tones("lè"), tones("lè")},
            {"ɡ", initial, tones("gē"), tones("gē")},
            {"k", initial, tones("kē"), tones("kē")},
            {"h", initial, tones("hē"), tones("hē")},
            {"j", initial, tones("jī"), tones("jī")},
            {"q", initial, tones("qī"), tones("qī")},
            {"x", initial, tones("xī"), tones("xī")},
            {"z", initial, tones("zī"), tones("zī")},
            {"c", initial, tones("cī"), tones("cī")},
            {"s", initial, tones("sī"), tones("sī")},
            {"zh", initial, tones("zhī"), tones("zhī")},
            {"ch", initial, tones("chī"), tones("chī")},
            {"sh", initial, tones("shī"), tones("shī")},
            {"r", initial, tones("rì"), tones("rì")},
            {"ɑi", compound, tones("āi ái ǎi ài"), tones("āi ái ǎi ài")},
            {"ei", compound, tones("ēi éi ěi èi"), tones("ēi éi ěi èi")},
            {"ui", compound, tones("uī uí uǐ uì"), tones("wēi wéi wěi wèi")},
            {"ɑo", compound, tones("āo áo ǎo ào"), tones("āo áo ǎo ào")},
            {"ou", compound, tones("ōu óu ǒu òu"), tones("ōu óu ǒu òu")},
            {"iu", compound, tones("iū iú iǔ iù"), tones("yōu yóu yǒu yòu")},
            {"ie", compound, tones("iē ié iě iè"), tones("yē yé yě yè")},
            {"üe", compound, tones("üē üé üě üè"), tones("yuē yué yuě yuè")},
            {"er", QStringLiteral("特殊韵母"), tones("ēr ér ěr èr"), tones("ēr ér ěr èr")},
            {"ɑn", front, tones("ān án ǎn àn"), tones("ān án ǎn àn")},
            {"en", front, tones("ēn én ěn èn"), tones("ēn én ěn èn")},
            {"in", front, tones("īn ín ǐn ìn"), tones("yīn yín yǐn yìn")},
            {"un", front, tones("ūn ún ǔn ùn"), tones("wēn wén wěn wèn")},
            {"ün", front, tones("ǖn ǘn ǚn ǜn"), tones("yūn yún yǔn yùn")},
            {"ɑnɡ", back, tones("āng áng ǎng àng"), tones("āng áng ǎng àng")},
            {"enɡ", back, tones("ēng éng ěng èng"), tones("ēng éng ěng èng")},
            {"inɡ", back, tones("īng íng ǐng ìng"), tones("yīng yíng yǐng yìng")},
            {"onɡ", back, tones("ōng óng ǒng òng"), tones("hōng hóng hǒng hòng")},
            {"zhi", whole, tones("zhī zhí zhǐ zhì"), tones("zhī zhí zhǐ zhì")},
            {"chi", whole, tones("chī chí chǐ chì"), tones("chī chí chǐ chì")},
            {"shi", whole, tones("shī shí shǐ shì"), tones("shī shí shǐ shì")},
            {"ri", whole, tones("rì"), tones("rì")},
            {"zi", whole, tones("zī zí zǐ zì"), tones("zī zí zǐ zì")},
            {"ci", whole, tones("cī cí cǐ cì"), tones("cī cí cǐ cì")},
            {"si", whole, tones("sī sí sǐ sì"), tones("sī sí sǐ sì")},
            {"yi", whole, tones("yī yí yǐ yì"), tones("yī yí yǐ yì")},
            {"wu", whole, tones("wū wú wǔ wù"), tones("wū wú wǔ wù")},
            {"yu", whole, tones("yū yú yǔ yù"), tones("yū yú yǔ yù")},
            {"ye", whole, tones("yē yé yě yè"), tones("yē yé yě yè")},
            {"yue", whole, tones("yuē yué yuě yuè"), tones("yuē yué yuě yuè")},
            {"yuɑn", whole, tones("yuān yuán yuǎn yuàn"), tones("yuān yuán yuǎn yuàn")},
            {"yin", whole, tones("yīn yín yǐn yìn"), tones("yīn yín yǐn yìn")},
            {"yun", whole, tones("yūn yún yǔn yùn"), tones("yūn yún yǔn yùn")},
            {"yinɡ", whole, tones("yīng yíng yǐng yìng"), tones("yīng yíng yǐng yìng")},
        };
    }();
    return entries;
}

namespace {

// Text for a QML string literal in double quotes.
QString qmlString(QString text) {
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
}

} // namespace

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
                        {QStringLiteral("pinyin entries"), 0}});
    return jobs;
}

QString narrationCode(int volume, int unit, int lesson) {
    return twoDigits(volume) + twoDigits(unit) + twoDigits(lesson);
}

QByteArray SoundJob::recipe() const {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(kVoiceSettings);
    hash.addData(QByteArray::number(int(kind)));
    for (const QString& text : texts) {
        hash.addData("\n");
        hash.addData(text.toUtf8());
    }
    return hash.result().toHex();
}

std::vector<SoundJob> soundJobs(const std::vector<VolumeSource>& course, const QSet<int>& volumes) {
    std::vector<SoundJob> jobs;
    QSet<QString> seen;
    const auto add = [&](const QString& folder, const QString& name, SoundJob::Kind kind,
                         const QStringList& texts, const SourcePlace& at) {
        const QString path = kEdition + u'/' + folder + u'/' + name + QStringLiteral(".mp3");
        if (name.isEmpty() || seen.contains(path))
            return;
        seen.insert(path);
        jobs.push_back({path, kind, texts, at});
    };
    const auto word = [&](const QString& text, const SourcePlace& at) {
        // Words shorter than two characters do not count as example words.
        if (text.size() >= 2)
            add(QStringLiteral("sound"), SoundFileName(text), SoundJob::Kind::Speech, {text}, at);
    };
    for (size_t v = 0; v < course.size(); ++v) {
        if (!volumes.isEmpty() && !volumes.contains(int(v) + 1))
            continue;
        const VolumeSource& volume = course[v];
        for (size_t u = 0; u < volume.units.size(); ++u) {
            for (size_t l = 0; l < volume.units[u].lessons.size(); ++l) {
                const LessonSource& lesson = volume.units[u].lessons[l];
                for (const CharSource& c : lesson.chars) {
                    add(QStringLiteral("sound"), SoundFileName(c.pinyin1), SoundJob::Kind::Reading,
                        {c.pinyin1}, c.at);
                    word(c.zuci1, c.at);
                    word(c.zuci2, c.at);
                    word(c.zuci3, c.at);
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
                    add(QStringLiteral("lessonread"),
                        narrationCode(int(v) + 1, int(u) + 1, int(l) + 1),
                        SoundJob::Kind::Narration, sentences, lesson.text.front().at);
                }
            }
        }
    }
    return jobs;
}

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

bool Manifest::save(const QString& path) const {
    QByteArray out;
    for (const auto& [file, recipe] : m_entries)
        out += file.toUtf8() + '\t' + recipe + '\n';
    return writeFileAtomically(path, out);
}

bool Manifest::isCurrent(const QString& file, const QByteArray& recipe) const {
    const auto it = m_entries.find(file);
    return it != m_entries.end() && it->second == recipe;
}

} // namespace linvora::datagen
