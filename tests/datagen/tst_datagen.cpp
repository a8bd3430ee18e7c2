/*
 * Tests for the textbook data generator, run with Qt Test. Most tests parse the shared kVolume
 * source through parsed(), or build the eleven-lesson unit of longUnit(). They then check the
 * parsed structures, the checks over a whole course, or the generated files, some of which are
 * written into a DataFixture and read back through the program's own readers. Sound, movie,
 * picture and test-paper jobs are checked for stable recipes, so a rerun skips unchanged outputs.
 * Each `_data` slot lists rows that change one file or attribute of an otherwise valid set, and
 * the matching slot expects either no faults (the baseline row) or a fault containing the row's
 * text.
 */
#include "builder.h"
#include "course.h"
#include "dictation_media.h"
#include "drill_feedback.h"
#include "readings.h"
#include "test_papers.h"
#include "topic_media.h"
#include "topic_pictures.h"

#include "data/ini_file.h"
#include "data/narration_index.h"
#include "data/settings.h"
#include "data/textbook.h"
#include "data_fixture.h"
#include "media/audio/wav_image.h"
#include "tables/char_table.h"
#include "topics/word_tables.h"

#include "data/text_codec.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>

using namespace linvora;
using namespace linvora::datagen;
using namespace linvora::testing;

namespace {

const QByteArray kVolume = "# a comment\n"
                           "volume 一年级上册\n"
                           "unit 汉语拼音\n"
                           "lesson 1 a o e\n"
                           "text ā á ǎ à\n"
                           "unit 第一单元\n"
                           "summary 第一行\n"
                           "summary 第二行\n"
                           "lesson 2 天地\n"
                           "keypoints 认识天、地。\n"
                           "text 天地人。\n"
                           "text 你我他。\n"
                           "char 天 | tiān | | | 天地 | 天空 | | 天上有白云。 | 0\r\n"
                           "char 长 | zhǎng | cháng | | 长大 | | 成长 | 我长大了。 | 1\n"
                           "words 天地  天空\n";

// Parses kVolume as if it came from book01.txt. On failure it only logs the error and returns
// whatever was filled in, so the calling test fails on its own comparisons rather than here.
VolumeSource parsed() {
    VolumeSource volume;
    SourceError error;
    if (!parseVolume(kVolume, QStringLiteral("book01.txt"), volume, error))
        qWarning() << error.toString();
    return volume;
}

// One unit of eleven lessons with one character each.
VolumeSource longUnit() {
    VolumeSource volume;
    volume.caption = QStringLiteral("一年级上册");
    UnitSource unit;
    unit.caption = QStringLiteral("第一单元");
    // Eleven characters paired by index with eleven space-separated readings. Lessons are
    // captioned "1" to "11", so lesson 1's caption is a prefix of lessons 10 and 11, which
    // lessonFilterInLongUnits depends on.
    const QString chars = QStringLiteral("天地人你我他上下口耳目");
    const QStringList readings =
        QStringLiteral("tiān dì rén nǐ wǒ tā shàng xià kǒu ěr mù").split(u' ');
    for (int i = 0; i < int(chars.size()); ++i) {
        LessonSource lesson;
        lesson.caption = QString::number(i + 1);
        CharSource c;
        c.chinese = chars.mid(i, 1);
        c.pinyin1 = readings[i];
        // Each character gets a word and an example sentence that both contain it, so the
        // generated papers have material for every lesson.
        c.zuci1 = c.chinese + QStringLiteral("字");
        c.zaoju = QStringLiteral("我写") + c.chinese + QStringLiteral("字。");
        lesson.chars.push_back(c);
        unit.lessons.push_back(lesson);
    }
    volume.units.push_back(unit);
    return volume;
}

} // namespace

// Qt Test runs each private slot as a test. For a slot with a matching `_data` slot, it runs the
// slot once per row added there, and QFETCH reads that row's columns.
class DatagenTest : public QObject {
    Q_OBJECT

private slots:
    void parsesVolume();
    void sourceErrors_data();
    void sourceErrors();
    void readingCheck();
    void summariesFollowTheMenu();
    void unitsFollowTheCharacterTable();
    void textbookFilesReadBack();
    void settingsKeepChoices();
    void soundJobs();
    void pinyinMovies();
    void manifest();
    void sentenceIndexRoundTrip();
    void lessonFilterInLongUnits();
    void testFileCheck_data();
    void testFileCheck();
    void drillFeedbackJobs();
    void drillFileCheck_data();
    void drillFileCheck();
    void dictationJobs();
    void dictationFileCheck_data();
    void dictationFileCheck();
    void topicJobs();
    void topicWordJobs();
    void topicFileCheck_data();
    void topicFileCheck();
};

// The pinyin unit has no summary lines, while the second unit collects its two `summary` lines in
// order. A lesson caption keeps its number and title together, and each char line remembers its
// one-based source line, comment line included.
void DatagenTest::parsesVolume() {
    const VolumeSource volume = parsed();
    QCOMPARE(volume.caption, QStringLiteral("一年级上册"));
    QCOMPARE(volume.units.size(), size_t(2));
    QVERIFY(volume.units[0].summary.isEmpty());
    QCOMPARE(volume.units[1].summary,
             (QStringList{QStringLiteral("第一行"), QStringLiteral("第二行")}));
    const LessonSource& lesson = volume.units[1].lessons[0];
    QCOMPARE(lesson.caption, QStringLiteral("2 天地"));
    // Two `text` lines give two entries, and the `words` line gives two words despite its doubled
    // space.
    QCOMPARE(lesson.text.size(), size_t(2));
    QCOMPARE(lesson.chars.size(), size_t(2));
    QCOMPARE(lesson.chars[1].pinyin2, QStringLiteral("cháng"));
    // An empty field between pipes stays an empty string, not a missing entry, so the following
    // field still lands in zuci3.
    QCOMPARE(lesson.chars[1].zuci2, QString());
    QCOMPARE(lesson.chars[1].zuci3, QStringLiteral("成长"));
    QCOMPARE(lesson.chars[1].at.line, 14);
    QCOMPARE(lesson.words.size(), size_t(2));
}

void DatagenTest::sourceErrors_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    const QByteArray head = "volume 一年级上册\nunit 第一单元\nlesson 1 天\n";
    QTest::newRow("unknown field") << head + "chars 天 | tiān | | | 天地 | | | 天。 | 1\n"
                                   << "book01.txt:4: unknown statement \"chars\"";
    QTest::newRow("broken char line") << head + "char 天 | tiān | | 天地 | | | 天。 | 1\n"
                                      << "book01.txt:4: a char line needs 9 fields";
    QTest::newRow("bad mark") << head + "char 天 | tiān | | | 天地 | | | 天。 | 2\n"
                              << "book01.txt:4: the last field must be 1";
    // The repeated lesson "1 天" sits under a different unit yet is still reported, so lesson
    // captions must be unique across the volume, not just within a unit.
    QTest::newRow("duplicate lesson") << head + "unit 第二单元\nlesson 1 天\n"
                                      << "book01.txt:5: duplicate lesson \"1 天\"";
    QTest::newRow("text outside a lesson")
        << QByteArray("volume 一年级上册\nunit 第一单元\ntext 天。\n")
        << "book01.txt:3: \"text\" outside a lesson";
    QTest::newRow("no volume first") << QByteArray("\nunit 第一单元\n")
                                     << "book01.txt:2: the file must start with a volume statement";
    QTest::newRow("not utf-8") << QByteArray("volume \xC4\xE3\n")
                               << "book01.txt:1: the file is not UTF-8";
}

// Only the start of the message is compared, so the parser may append detail after the file:line
// prefix and text.
void DatagenTest::sourceErrors() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    VolumeSource volume;
    SourceError error;
    QVERIFY(!parseVolume(text, QStringLiteral("book01.txt"), volume, error));
    QVERIFY2(error.toString().startsWith(message), qPrintable(error.toString()));
}

// Reading-table lines are tab-separated: code point, field name, readings. Readings may carry
// location prefixes before a colon and may list several readings separated by commas. 长 is known
// as zhǎng through the second entry of its line, and 的 as de through the third reading of its
// list. 天 is known only as tiān, so tián is rejected. 地 has no line, so none of its readings
// count.
void DatagenTest::readingCheck() {
    ReadingTable table;
    table.parse("U+5929\tkMandarin\ttiān\n"
                "U+957F\tkTGHZ2013\t038.110:cháng 466.110:zhǎng\n"
                "U+7684\tkHanyuPinyin\t42644.040:dí,dì,de\n"
                "U+4E48\tkXHC1983\t0774.030:me\n");
    QVERIFY(table.isKnown(QStringLiteral("长"), QStringLiteral("zhǎng")));
    QVERIFY(table.isKnown(QStringLiteral("的"), QStringLiteral("de")));
    QVERIFY(!table.isKnown(QStringLiteral("天"), QStringLiteral("tián")));
    QVERIFY(!table.isKnown(QStringLiteral("地"), QStringLiteral("dì")));

    std::vector<VolumeSource> course{parsed()};
    QVERIFY(checkCourse(course, table).empty());
    course[0].units[1].lessons[0].chars[0].pinyin1 = QStringLiteral("tián");
    course[0].units[1].lessons[0].chars[1].zaoju = QStringLiteral("我大了。");
    const auto errors = checkCourse(course, table);
    QCOMPARE(errors.size(), size_t(2));
    QCOMPARE(errors[0].at.line, 13);
    QVERIFY(errors[0].message.contains(QStringLiteral("tián")));
}

void DatagenTest::summariesFollowTheMenu() {
    // The menu offers unit n of a volume as its n-th unit: eight units with a
    // summary each, but none of 五年级下册's unit 3 and five units in 六年级下册.
    std::vector<VolumeSource> course;
    for (int v = 1; v <= 12; ++v) {
        // A VolumeSource is built from caption, units and file name. Each unit's location uses its
        // place u as the line number, so errors read "bookN.txt:u".
        VolumeSource volume{QStringLiteral("册"), {}, QStringLiteral("book%1.txt").arg(v)};
        // Volume 12 gets only five units, and volume 10's unit 3 has no summary, matching the menu
        // described above.
        for (int u = 1; u <= (v == 12 ? 5 : 8); ++u)
            volume.units.push_back({QStringLiteral("单元"),
                                    v == 10 && u == 3 ? QStringList() : QStringList{"归纳"},
                                    {},
                                    {volume.file, u}});
        course.push_back(volume);
    }
    QVERIFY(checkSummaries(course).empty());

    // Each summary is filed under its unit's place.
    const auto files = textbookFiles(course);
    // Each volume's summaries go to their own bookN_dyzs.xml file.
    const auto dyzs = std::find_if(files.begin(), files.end(), [](const GeneratedFile& f) {
        return f.path.endsWith(QLatin1String("book10_dyzs.xml"));
    });
    QVERIFY(dyzs != files.end());
    DataFixture data;
    data.writeFile(QStringLiteral("book10_dyzs.xml"), dyzs->bytes);
    const QString file = data.path(QStringLiteral("book10_dyzs.xml"));
    QString text;
    // Records are keyed "lessonN" by unit place. Unit 3 of volume 10 has no summary, so there is
    // no record for it, while units 2 and 8 have one.
    QCOMPARE(readLessonInfo(file, QStringLiteral("lesson2"), text), InfoStatus::Found);
    QCOMPARE(readLessonInfo(file, QStringLiteral("lesson3"), text), InfoStatus::NoRecord);
    QCOMPARE(readLessonInfo(file, QStringLiteral("lesson8"), text), InfoStatus::Found);

    // Four changes, each giving one error in volume order. Volume 1 unit 1 loses its summary
    // ("needs a summary"). A ninth unit is added to volume 1, and a summary is given to volume 10
    // unit 3; the menu never shows either ("never shows"). Volume 12 loses unit 5, reported
    // without a line number because no unit is left to point at.
    course[0].units[0].summary.clear();
    course[0].units.push_back({QStringLiteral("单元"), {"归纳"}, {}, {course[0].file, 9}});
    course[9].units[2].summary = QStringList{QStringLiteral("没有人看得到")};
    course[11].units.pop_back();
    const auto errors = checkSummaries(course);
    QCOMPARE(errors.size(), size_t(4));
    QCOMPARE(errors[0].at.toString(), QStringLiteral("book1.txt:1"));
    QVERIFY(errors[0].message.contains(QStringLiteral("needs a summary")));
    QCOMPARE(errors[1].at.toString(), QStringLiteral("book1.txt:9"));
    QVERIFY(errors[1].message.contains(QStringLiteral("never shows")));
    QCOMPARE(errors[2].at.toString(), QStringLiteral("book10.txt:3"));
    QVERIFY(errors[2].message.contains(QStringLiteral("never shows")));
    QCOMPARE(errors[3].at.toString(), QStringLiteral("book12.txt"));
    QVERIFY(errors[3].message.contains(QStringLiteral("unit 5")));
}

void DatagenTest::unitsFollowTheCharacterTable() {
    // The character table picks units by place under names of its own; the pinyin
    // units keep the caption the program knows them by.
    std::vector<VolumeSource> course;
    for (int v = 1; v <= 12; ++v) {
        VolumeSource volume{QStringLiteral("册"), {}, QStringLiteral("book%1.txt").arg(v)};
        // The table's own unit names are used as captions. Names beginning with 汉语拼音 are cut back
        // to that caption, the one the program knows pinyin units by.
        const QStringList names = charTableUnitNames(v);
        for (qsizetype u = 0; u < names.size(); ++u)
            volume.units.push_back({names[u].startsWith(QStringLiteral("汉语拼音"))
                                        ? QStringLiteral("汉语拼音")
                                        : names[u],
                                    {},
                                    {},
                                    {volume.file, int(u) + 1}});
        course.push_back(volume);
    }
    QCOMPARE(course[0].units[2].caption, QStringLiteral("汉语拼音"));
    QVERIFY(checkUnits(course).empty());

    // A ninth unit in 一年级上册, 一年级下册 under the other volumes' names, the
    // pinyin caption where the table has none, and 六年级下册 one unit short.
    course[0].units.push_back({QStringLiteral("第九单元"), {}, {}, {course[0].file, 9}});
    course[1].units[0].caption = QStringLiteral("第一单元");
    course[2].units[3].caption = QStringLiteral("汉语拼音");
    course[11].units.pop_back();
    const auto errors = checkUnits(course);
    QCOMPARE(errors.size(), size_t(4));
    QCOMPARE(errors[0].at.toString(), QStringLiteral("book1.txt:9"));
    QVERIFY(errors[0].message.contains(QStringLiteral("never shows this one")));
    QCOMPARE(errors[1].at.toString(), QStringLiteral("book2.txt:1"));
    QVERIFY(errors[1].message.contains(QStringLiteral("unit 1 \"识字(一)\"")));
    QCOMPARE(errors[2].at.toString(), QStringLiteral("book3.txt:4"));
    QVERIFY(errors[2].message.contains(QStringLiteral("unit 4 \"第四单元\"")));
    QCOMPARE(errors[3].at.toString(), QStringLiteral("book12.txt"));
    QVERIFY(errors[3].message.contains(QStringLiteral("unit 5 \"第五单元\", which the volume "
                                                      "lacks")));
}

void DatagenTest::textbookFilesReadBack() {
    DataFixture data;
    // Files are written under Data/ because the readers below expect the generated relative paths
    // beneath that folder.
    for (const GeneratedFile& file : textbookFiles({parsed()}))
        data.writeFile(QStringLiteral("Data/") + file.path, file.bytes);
    const TableOfContents toc =
        readTableOfContents(data.path(QStringLiteral("Data/rj/xml/unit.xml")));
    QVERIFY(toc.error.isEmpty());
    // The index 1 selects the second unit (第一单元), and the last index selects its first lesson,
    // whose caption keeps the number and title.
    QCOMPARE(toc.roots[0].children[0].children[1].children[0].text, QStringLiteral("2 天地"));

    MasterLists master;
    const QString chars = data.path(QStringLiteral("Data/rj/xml/hanzi1.xml"));
    // Both characters of the lesson are listed, but only 长 reaches the master list: its last field
    // is 1, while 天's is 0.
    QCOMPARE(ReadLessonList(chars, lessonKey(2, 1), QStringLiteral("Chinese"), master).value(),
             (QStringList{QStringLiteral("天"), QStringLiteral("长")}));
    QCOMPARE(master.chars, QStringList{QStringLiteral("长")});
    QCOMPARE(ReadWordList(data.path(QStringLiteral("Data/rj/xml/ciyu1.xml")), lessonKey(2, 1),
                          QStringLiteral("Chinese"))
                 .value(),
             (QStringList{QStringLiteral("天地"), QStringLiteral("天空")}));
    // The character file is also read straight with pugixml, to check that a single field (ZuCi3,
    // the seventh field of the char line) reaches the record's attribute.
    pugi::xml_document doc;
    QVERIFY(doc.load_file(chars.toUtf8().constData()));
    QCOMPARE(FindCharAttr(doc, charRecordQuery(lessonKey(2, 1), QStringLiteral("长")),
                          QStringLiteral("ZuCi3")),
             QStringLiteral("成长"));
    QString text;
    QCOMPARE(readLessonInfo(data.path(QStringLiteral("Data/rj/xml/book1_dyzs.xml")),
                            QStringLiteral("lesson2"), text),
             InfoStatus::Found);
    // Summary lines are joined with CRLF in the stored record.
    QCOMPARE(text, QStringLiteral("第一行\r\n第二行"));
    // A unit without a summary has no record.
    QCOMPARE(readLessonInfo(data.path(QStringLiteral("Data/rj/xml/book1_dyzs.xml")),
                            QStringLiteral("lesson1"), text),
             InfoStatus::NoRecord);
}

void DatagenTest::settingsKeepChoices() {
    // A PageRange for every one of the twelve volumes. Only volume 12's is set, and it reads back
    // as first 2, last 40.
    std::array<PageRange, 12> pages{};
    pages[11] = {40, 2};
    // Without a previous settings text, the generated file starts from defaults, for example
    // GBegin 0.
    const QByteArray first = settingsFile(pages, {});
    IniFile ini;
    ini.parse(first);
    QCOMPARE(ini.readString(QStringLiteral("BasicSet"), QStringLiteral("GBegin"), {}),
             QStringLiteral("0"));
    // A user's choice is set on the parsed file. The serialized result is then passed in as the
    // previous settings when regenerating, and the regenerated file must keep it.
    ini.setValue(QStringLiteral("BasicSet"), QStringLiteral("default_xinban"), QStringLiteral("4"));
    IniFile again;
    again.parse(settingsFile(pages, ini.serialize()));
    QCOMPARE(again.readString(QStringLiteral("BasicSet"), QStringLiteral("default_xinban"), {}),
             QStringLiteral("4"));
    // The page line holds one pair per volume, as the program reads it.
    const auto settings = readSettings(again);
    QVERIFY(settings);
    QCOMPARE(settings->pages[11].first, 2);
    QCOMPARE(settings->pages[11].last, 40);
}

void DatagenTest::soundJobs() {
    // An empty volume list asks for jobs from every volume. Asking for volume 2 alone, which this
    // one-volume course lacks, yields no jobs.
    const auto jobs = datagen::soundJobs({parsed()}, {});
    QStringList paths;
    for (const SoundJob& job : jobs)
        paths << job.path;
    // Readings, words, example sentences and narrations, each once.
    QVERIFY(paths.contains(
        QStringLiteral("rj/sound/%1.mp3").arg(SoundFileName(QStringLiteral("tiān")))));
    QVERIFY(paths.contains(
        QStringLiteral("rj/sound/%1.mp3").arg(SoundFileName(QStringLiteral("成长")))));
    QVERIFY(
        paths.contains(QStringLiteral("rj/lj/%1.mp3").arg(SoundFileName(QStringLiteral("长大")))));
    // Narration paths are two digits each for volume, unit and lesson within the unit: the first
    // lesson of the second unit of volume 1 is 010201.
    QVERIFY(paths.contains(QStringLiteral("rj/lessonread/010101.mp3")));
    QVERIFY(paths.contains(QStringLiteral("rj/lessonread/010201.mp3")));
    // 天地 appears both as a word of 天 and on the `words` line, yet gets a single job, so paths are
    // unique.
    QCOMPARE(
        paths.count(QStringLiteral("rj/sound/%1.mp3").arg(SoundFileName(QStringLiteral("天地")))),
        1);
    QCOMPARE(paths.size(), 10);
    QVERIFY(datagen::soundJobs({parsed()}, {2}).empty());
    const auto narration = std::find_if(jobs.begin(), jobs.end(), [](const SoundJob& j) {
        return j.path.endsWith(QStringLiteral("010201.mp3"));
    });
    // The narration of a lesson carries its `text` lines in source order.
    QCOMPARE(narration->texts,
             (QStringList{QStringLiteral("天地人。"), QStringLiteral("你我他。")}));
}

void DatagenTest::pinyinMovies() {
    // The template's @ENTRY@, @SOUND@ and @KIND@ markers are filled in for each syllable. The
    // second argument names one extra file, which comes last in the list.
    const auto files = datagen::pinyinMovies("entry=@ENTRY@ sound=@SOUND@ kind=@KIND@", "blank");
    // 64 files are 63 syllable movies plus blank.swf, matching the 63 pinyin sound jobs checked at
    // the end.
    QCOMPARE(files.size(), size_t(64));
    QCOMPARE(files.back().path, QStringLiteral("Res/pinyin/blank.swf"));
    const auto yuan = std::find_if(files.begin(), files.end(), [](const GeneratedFile& f) {
        // The syllable name contains U+0251 (ɑ), not a plain "a", in both the file name and the
        // substituted text.
        return f.path == QStringLiteral("Res/pinyin/yu\u0251n.swf");
    });
    QVERIFY(yuan != files.end());
    // The sound path is a QML string: its backslashes are escaped.
    QCOMPARE(QString::fromUtf8(yuan->bytes),
             QStringLiteral(
                 "entry=yu\u0251n sound=Data\\\\Res\\\\pinyin\\\\yu\u0251n.mp3 kind=整体认读音节"));
    QCOMPARE(pinyinSoundJobs().size(), size_t(63));
}

void DatagenTest::manifest() {
    DataFixture data;
    Manifest manifest;
    // A manifest maps each output path to the recipe that made it.
    manifest.set(QStringLiteral("rj/sound/a.mp3"), "abc");
    QVERIFY(manifest.save(data.path(QStringLiteral("m"))));
    Manifest loaded;
    QVERIFY(loaded.load(data.path(QStringLiteral("m"))));
    // isCurrent holds only when both the path is known and its stored recipe matches; a changed
    // recipe or an unknown path means the file must be made again.
    QVERIFY(loaded.isCurrent(QStringLiteral("rj/sound/a.mp3"), "abc"));
    QVERIFY(!loaded.isCurrent(QStringLiteral("rj/sound/a.mp3"), "abd"));
    QVERIFY(!loaded.isCurrent(QStringLiteral("rj/sound/b.mp3"), "abc"));
}

void DatagenTest::sentenceIndexRoundTrip() {
    const std::vector<SentenceRange> sentences{{0, 100, QStringLiteral("天地人。")},
                                               {100, 250, QStringLiteral("你\t我他。")}};
    // Three malformed lines are appended to a valid index: one without fields, one with a negative
    // offset and one with zero length. All three are dropped, leaving the two real sentences.
    const auto back = parseSentenceIndex(sentenceIndex(sentences) + "junk\n-5\t3\tx\n7\t0\ty\n");
    QCOMPARE(back.size(), size_t(2));
    QCOMPARE(back[1].offset, 100);
    QCOMPARE(back[1].length, 250);
    // A tab inside a sentence's text survives the round trip, so the text column must be the last
    // one, taking the rest of the line.
    QCOMPARE(back[1].text, QStringLiteral("你\t我他。"));
    // The index file sits next to its MP3 with the extension swapped.
    QCOMPARE(sentenceIndexPath(QStringLiteral("/d/rj/lessonread/010101.mp3")),
             QStringLiteral("/d/rj/lessonread/010101.txt"));
}

void DatagenTest::lessonFilterInLongUnits() {
    const std::vector<VolumeSource> course{longUnit()};
    // One unit of eleven lessons gives three papers, and the first is read below with per-lesson
    // filters.
    const std::vector<TestPaper> papers = testPapers(course);
    QCOMPARE(papers.size(), size_t(3));
    const QByteArray xml = testPaperXml(papers[0]);
    // For lessons 2 to 11, every element taken by a lesson's filter starts with the filter
    // followed by "_", so no lesson takes another's questions.
    for (int lesson = 2; lesson <= 11; ++lesson) {
        const QString filter = lessonFilter(1, lesson);
        std::vector<ReadEntry> taken;
        QVERIFY(readTestFile(xml, filter, taken));
        QVERIFY(!taken.empty());
        for (const ReadEntry& e : taken)
            QVERIFY2(e.element.startsWith(filter + u'_'), qPrintable(filter + " " + e.element));
    }
    // Lesson 1's filter is a prefix of lesson 10's and 11's: the check refuses the
    // course instead of writing a lesson test with other lessons' questions.
    std::vector<ReadEntry> taken;
    QVERIFY(readTestFile(xml, QStringLiteral("c1s1"), taken));
    QVERIFY(std::any_of(taken.begin(), taken.end(),
                        [](const ReadEntry& e) { return e.element.startsWith("c1s10_"); }));
    const QStringList faults = checkTestPapers(papers, course);
    QVERIFY(!faults.isEmpty());
    for (const QString& fault : faults)
        QVERIFY2(fault.contains(QStringLiteral("filter c1s1 also takes c1s1")), qPrintable(fault));
}

// Columns: the paper entry type to pick (its `ty` value), the attribute to change, the new value,
// and text expected in some reported fault. An empty attribute leaves the paper as generated, and
// an empty fault expects none.
void DatagenTest::testFileCheck_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("fault");
    QTest::newRow("as generated") << "1"
                                  << ""
                                  << ""
                                  << "";
    // A leading "+" appends the rest to the existing value, adding an answer with no blank in the
    // question to hold it.
    QTest::newRow("answer without a blank") << "1"
                                            << "item2"
                                            << "+|多"
                                            << "markers for";
    QTest::newRow("underline blank without answer") << "2"
                                                    << "item2"
                                                    << ""
                                                    << "1 markers for 0";
    // Only the type attribute's own value changes here, to "5" with a trailing space, which the
    // check must not accept as type 5.
    QTest::newRow("type with a space") << "5"
                                       << "ty"
                                       << "5 "
                                       << "is not 1 to 15";
    QTest::newRow("letter beyond the options") << "3"
                                               << "item6"
                                               << "D"
                                               << "is not one of 3";
    QTest::newRow("choices out of order") << "4"
                                          << "item8"
                                          << "31"
                                          << "ascending";
    QTest::newRow("link within one column") << "6"
                                            << "item9"
                                            << "132546"
                                            << "pairing";
    QTest::newRow("both words of a pair") << "7"
                                          << "item8"
                                          << "12"
                                          << "one word per pair";
    QTest::newRow("judgement in words") << "8"
                                        << "item2"
                                        << "对|错|对"
                                        << "true-or-false";
    QTest::newRow("phrase not in the passage") << "14"
                                               << "item2"
                                               << "没有的话"
                                               << "not in the passage";
    QTest::newRow("fill without a blank") << "15"
                                          << "item2"
                                          << "+|多"
                                          << "markers for";
    // For item13, "+1" raises the number by one instead of appending text. This makes the paper's
    // points add up to 101, so the total must be exactly 100.
    QTest::newRow("one point too many") << "9"
                                        << "item13"
                                        << "+1"
                                        << "add up to 101";
    QTest::newRow("picture without its place") << "10"
                                               << "item11"
                                               << ""
                                               << "placement word";
    // A name starting with "-" removes that attribute from the written XML.
    QTest::newRow("attribute missing") << "1"
                                       << "-snd_type"
                                       << ""
                                       << "snd_type is missing";
}

void DatagenTest::testFileCheck() {
    QFETCH(QString, type);
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(QString, fault);
    // The second paper of longUnit is the comprehensive one, which holds every question type the
    // rows pick from.
    TestPaper paper = testPapers({longUnit()})[1];
    QVERIFY(paper.comprehensive);
    // The first entry with the row's type is changed; a row whose type is absent fails at the next
    // check.
    auto entry = std::find_if(paper.entries.begin(), paper.entries.end(), [&](const TestEntry& e) {
        return e.value(QStringLiteral("ty")) == type;
    });
    QVERIFY(entry != paper.entries.end());
    // "+" adds to the value (one point to item13); "-name" drops the attribute.
    if (value.startsWith(u'+') && attribute == u"item13")
        entry->values[attribute] = QString::number(entry->value(attribute).toInt() + 1);
    else if (value.startsWith(u'+'))
        entry->values[attribute] += value.mid(1);
    else if (!attribute.isEmpty() && !attribute.startsWith(u'-'))
        entry->values[attribute] = value;
    QByteArray xml = testPaperXml(paper);
    // Dropping happens on the serialized text because removing a key from the entry's values would
    // not reproduce a missing attribute in the written XML. The pattern removes the attribute and
    // its leading space.
    if (attribute.startsWith(u'-'))
        xml =
            QString::fromUtf8(xml)
                .remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(attribute.mid(1))))
                .toUtf8();
    const QStringList faults = checkTestFile(xml, true);
    if (fault.isEmpty())
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    else
        QVERIFY2(std::any_of(faults.begin(), faults.end(),
                             [&](const QString& f) { return f.contains(fault); }),
                 qPrintable(faults.join(u'\n')));
}

void DatagenTest::drillFeedbackJobs() {
    // One Tone job written as WAV and one Speech job written as MP3.
    const auto jobs = drillSoundJobs();
    QCOMPARE(jobs.size(), size_t(2));
    QCOMPARE(jobs[0].path, QStringLiteral("sndsoft/right.wav"));
    QCOMPARE(jobs[0].kind, SoundJob::Kind::Tone);
    QCOMPARE(jobs[1].path, QStringLiteral("sndsoft/think.mp3"));
    QCOMPARE(jobs[1].texts, QStringList{QStringLiteral("再想想")});
    // The same recipes on every run, so a rerun skips both.
    const auto again = drillSoundJobs();
    // Recipes depend only on the job's content, so two calls give equal recipes and an unchanged
    // job is skipped on a rerun.
    for (size_t i = 0; i < jobs.size(); ++i)
        QCOMPARE(again[i].recipe(), jobs[i].recipe());
    // A changed chime or voice is made again.
    SoundJob chime = jobs[0];
    // The last text of the Tone job is one of its parameters; changing it must change the recipe.
    chime.texts.last() = QStringLiteral("-6");
    QVERIFY(chime.recipe() != jobs[0].recipe());
    SoundJob plain = jobs[1];
    // Clearing the voice changes the recipe, so the voice is part of it.
    plain.voice = {};
    QVERIFY(plain.recipe() != jobs[1].recipe());
    // A sound in the lessons' voice keeps the recipe it had before voices could
    // differ, so the thousands of sounds of an existing data set are not made again.
    const SoundJob word{
        QStringLiteral("rj/sound/x.mp3"), SoundJob::Kind::Speech, {QStringLiteral("天地")}, {}, {}};
    QCOMPARE(word.recipe(), QByteArray("ffb30d886da68abd8d599ccd779b0e98bfa88fe1"));
    // The star burst is copied under the name the program loads.
    const auto& movies = movieFiles();
    QVERIFY(std::any_of(movies.begin(), movies.end(), [](const MovieFile& m) {
        return QLatin1String(m.source) == u"lose.qml" &&
               QString::fromUtf8(m.target) == kSuccessMovie;
    }));
}

void DatagenTest::drillFileCheck_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");
    // The baseline row writes nothing extra. Every other row overwrites one valid file, so exactly
    // one fault is expected.
    QTest::newRow("all there") << QString() << QByteArray() << QString();
    QTest::newRow("chime empty") << "sndsoft/right.wav" << QByteArray() << "right.wav is missing";
    QTest::newRow("chime not a WAV")
        << "sndsoft/right.wav" << QByteArray("ID3\3\0\0\0\0\0\0") << "right.wav is not a WAV";
    QTest::newRow("chime without samples")
        << "sndsoft/right.wav" << pcmWavHeader(0, kToneRate, 1, 16) << "right.wav does not play";
    QTest::newRow("hint empty") << "sndsoft/think.mp3" << QByteArray() << "think.mp3 is missing";
    // 2000 bytes of 'x' have no audio the player can decode.
    QTest::newRow("hint unplayable")
        << "sndsoft/think.mp3" << QByteArray(2000, 'x') << "think.mp3 does not play";
    QTest::newRow("movie empty") << "systxt/lose.txt" << QByteArray() << "lose.txt is missing";
}

void DatagenTest::drillFileCheck() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    DataFixture data;
    // A tenth of a second of silence; the hint is played by its content, so a WAV
    // stands in for the MP3 here.
    const QByteArray wav = pcmWavImage(QByteArray(2205 * 2, '\0'), kToneRate, 1, 16);
    data.writeFile(QStringLiteral("Data/sndsoft/right.wav"), wav);
    data.writeFile(QStringLiteral("Data/sndsoft/think.mp3"), wav);
    // The smallest QML the check accepts as the success movie.
    data.writeFile(QStringLiteral("Data/") + kSuccessMovie, "import QtQuick\nItem {}\n");
    if (!file.isEmpty())
        data.writeFile(QStringLiteral("Data/") + file, bytes);
    const QStringList faults = checkDrillFiles(data.path(QStringLiteral("Data")));
    if (fault.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    } else {
        // One fault only: the check reports each file on its own and does not repeat a fault for
        // the valid files.
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults[0].contains(fault), qPrintable(faults[0]));
    }
}

void DatagenTest::dictationJobs() {
    // The dictation prompt and the replay prompt, each spoken from one text.
    const auto jobs = dictationSoundJobs();
    QCOMPARE(jobs.size(), size_t(2));
    QCOMPARE(jobs[0].path, QStringLiteral("sndsoft/tingxie.mp3"));
    QCOMPARE(jobs[0].texts, QStringList{QStringLiteral("我念你写，请准备好纸和笔")});
    QCOMPARE(jobs[1].path, QStringLiteral("sndsoft/replay.mp3"));
    QCOMPARE(jobs[1].texts, QStringList{QStringLiteral("再听一遍")});
    // Stable recipes, so a rerun skips both; one per text.
    const auto again = dictationSoundJobs();
    // Both are Speech jobs with stable recipes.
    for (size_t i = 0; i < jobs.size(); ++i) {
        QCOMPARE(jobs[i].kind, SoundJob::Kind::Speech);
        QCOMPARE(again[i].recipe(), jobs[i].recipe());
    }
    // Different texts must give different recipes, so the two prompts never share an output.
    QVERIFY(jobs[0].recipe() != jobs[1].recipe());
    // The speaker is copied under the name the program loads.
    const auto& movies = movieFiles();
    // laba.qml is copied to kSpeakerMovie, the name the dictation window loads.
    QVERIFY(std::any_of(movies.begin(), movies.end(), [](const MovieFile& m) {
        return QLatin1String(m.source) == u"laba.qml" &&
               QString::fromUtf8(m.target) == kSpeakerMovie;
    }));
}

namespace {

// The smallest speaker the program can drive; rows replace parts of it.
const QByteArray kSpeaker = "import QtQuick\n"
                            "Item {\n"
                            "    property int stageWidth: 250\n"
                            "    property int stageHeight: 250\n"
                            "    property var variables: ({})\n"
                            "    property int currentFrame: 0\n"
                            "    property int frameCount: 24\n"
                            "    property int frameRate: 20\n"
                            "    property string playing: \"0\"\n"
                            "    property string state_text: \"\"\n"
                            "    signal fscommand(string command, string args)\n"
                            "    opacity: playing === \"1\" ? 1 : 0.5\n"
                            "}\n";

// Copies kSpeaker and replaces every occurrence of `from` with `to`. "Width: 250" therefore
// changes stageWidth alone, since stageHeight's line reads "Height: 250".
QByteArray speakerWith(const QByteArray& from, const QByteArray& to) {
    QByteArray movie = kSpeaker;
    return movie.replace(from, to);
}

} // namespace

void DatagenTest::dictationFileCheck_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");
    QTest::newRow("all there") << QString() << QByteArray() << QString();
    QTest::newRow("prompt empty") << "sndsoft/tingxie.mp3" << QByteArray()
                                  << "tingxie.mp3 is missing";
    QTest::newRow("replay unplayable")
        << "sndsoft/replay.mp3" << QByteArray(2000, 'x') << "replay.mp3 does not play";
    // An empty file at the movie path is reported as the .swf the program names.
    QTest::newRow("movie empty") << kSpeakerMovie << QByteArray() << "laba.swf is missing";
    // A file of non-QML bytes is fed to the QML engine and fails with its syntax error.
    QTest::newRow("movie a Flash file")
        << kSpeakerMovie << QByteArray("FWS\x0a\x10\x00\x00\x00", 8) << "Syntax error";
    // Dropping the last three bytes removes the closing brace, so compilation stops with "Expected
    // token".
    QTest::newRow("movie does not compile")
        << kSpeakerMovie << kSpeaker.left(kSpeaker.size() - 3) << "Expected token";
    QTest::newRow("root not an item")
        << kSpeakerMovie
        << speakerWith("Item {", "QtObject {").replace("opacity:", "property real shade:")
        << "not an Item";
    // The stage must be 250 wide; 160 is refused.
    QTest::newRow("stage too small")
        << kSpeakerMovie << speakerWith("Width: 250", "Width: 160") << "not 250";
    QTest::newRow("no playing") << kSpeakerMovie
                                << speakerWith("property string playing: \"0\"", "property int x1")
                                       .replace("playing === \"1\"", "true")
                                << "no property playing";
    QTest::newRow("no command signal")
        << kSpeakerMovie << speakerWith("signal fscommand(string command, string args)", "")
        << "no signal fscommand";
    QTest::newRow("breaks when a reading plays")
        << kSpeakerMovie << speakerWith("? 1 :", "? variables.none.x :") << "TypeError";
}

void DatagenTest::dictationFileCheck() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    DataFixture data;
    // The prompts are played by their content, so a WAV stands in for the MP3s.
    const QByteArray wav = pcmWavImage(QByteArray(2205 * 2, '\0'), kToneRate, 1, 16);
    data.writeFile(QStringLiteral("Data/sndsoft/tingxie.mp3"), wav);
    data.writeFile(QStringLiteral("Data/sndsoft/replay.mp3"), wav);
    data.writeFile(QStringLiteral("Data/") + kSpeakerMovie, kSpeaker);
    if (!file.isEmpty())
        data.writeFile(QStringLiteral("Data/") + file, bytes);
    const QStringList faults = checkDictationFiles(data.path(QStringLiteral("Data")));
    if (fault.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    } else {
        // Only the first fault is compared, so a row's own fault must be reported before any that
        // follow from it.
        QVERIFY2(!faults.isEmpty(), "no fault found");
        QVERIFY2(faults[0].contains(fault), qPrintable(faults.join(u'\n')));
    }
}

namespace {

// Samples of one voice of a piece of music: the lengths of its notes added up.
qint64 voiceSamples(const QString& effects) {
    // Lengths are given as "synth <n>s", counted in samples. The sum of all matches over one voice
    // is its length; for example "synth 100s : synth 200s" gives 300.
    static const QRegularExpression synth(QStringLiteral("synth (\\d+)s"));
    qint64 samples = 0;
    for (auto it = synth.globalMatch(effects); it.hasNext();)
        samples += it.next().captured(1).toLongLong();
    return samples;
}

} // namespace

void DatagenTest::topicJobs() {
    // Background music and the click are Music jobs; the win cheer is Speech.
    const auto jobs = topicSoundJobs();
    QCOMPARE(jobs.size(), size_t(3));
    QCOMPARE(jobs[0].path, QStringLiteral("sndsoft/bg.mp3"));
    QCOMPARE(jobs[0].kind, SoundJob::Kind::Music);
    QCOMPARE(jobs[1].path, QStringLiteral("sndsoft/zhenbang.mp3"));
    QCOMPARE(jobs[1].kind, SoundJob::Kind::Speech);
    QCOMPARE(jobs[1].texts, QStringList{QStringLiteral("真棒！你赢了！")});
    QCOMPARE(jobs[2].path, QStringLiteral("sndsoft/click1.mp3"));
    QCOMPARE(jobs[2].kind, SoundJob::Kind::Music);

    // The tune: a melody over a bass, each voice note by note to the sample, so the
    // two end together and the loop comes round on the beat.
    const QStringList& voices = jobs[0].texts;
    // Two voices, melody then bass. Equal sample totals mean they end on the same sample, so the
    // loop restarts cleanly.
    QCOMPARE(voices.size(), 2);
    const qint64 melody = voiceSamples(voices[0]);
    QCOMPARE(voiceSamples(voices[1]), melody);
    // The loop length in seconds is the sample total over kToneRate, and it must fall between 15
    // and 25.
    const double seconds = double(melody) / kToneRate;
    QVERIFY2(seconds >= 15 && seconds <= 25, qPrintable(QString::number(seconds)));
    // Each note's own chain, each rising from and dying back to silence.
    for (const QString& voice : voices)
        for (const QString& note : voice.split(QStringLiteral(" : "))) {
            QVERIFY2(note.contains(QStringLiteral(" fade ")) ||
                         note.endsWith(QStringLiteral("vol 0")),
                     qPrintable(note));
            QVERIFY2(!note.contains(QStringLiteral("noise")), qPrintable(note));
        }
    // The click: about 60 ms.
    QCOMPARE(jobs[2].texts.size(), 1);
    // 60 ms in samples is kToneRate * 60 / 1000 with integer division; at a rate of 22050 that is
    // 1323.
    QCOMPARE(voiceSamples(jobs[2].texts[0]), qint64(kToneRate * 60 / 1000));

    // Stable recipes, so a rerun skips them; a changed tune is made again, and music
    // is not taken for a tone made from the same effects.
    const auto again = topicSoundJobs();
    for (size_t i = 0; i < jobs.size(); ++i)
        QCOMPARE(again[i].recipe(), jobs[i].recipe());
    SoundJob changed = jobs[0];
    // Swapping one waveform in the bass changes the recipe, so the tune is made again.
    changed.texts[1].replace(QStringLiteral("triangle"), QStringLiteral("square"));
    QVERIFY(changed.recipe() != jobs[0].recipe());
    SoundJob tone = jobs[2];
    // The same effects under the Tone kind give a different recipe, so the kind is part of it.
    tone.kind = SoundJob::Kind::Tone;
    QVERIFY(tone.recipe() != jobs[2].recipe());

    // The wrong-pair movie is copied under the name the game loads.
    const auto& movies = movieFiles();
    // wrong.qml is copied to kWrongMovie, the name the game loads.
    QVERIFY(std::any_of(movies.begin(), movies.end(), [](const MovieFile& m) {
        return QLatin1String(m.source) == u"wrong.qml" &&
               QString::fromUtf8(m.target) == kWrongMovie;
    }));
    // Twenty board backgrounds under the names the game draws from, and the
    // recipes of the pictures tell them apart.
    QSet<QString> paths;
    QSet<QByteArray> recipes;
    // Every picture's path and recipe go into sets; equal set sizes mean no two pictures share a
    // path or a recipe.
    for (const TopicPicture& picture : topicPictures()) {
        paths.insert(picture.path);
        recipes.insert(picture.recipe());
    }
    QCOMPARE(paths.size(), int(topicPictures().size()));
    QCOMPARE(recipes.size(), paths.size());
    // Backgrounds 1 to 20 exist and 21 does not, matching the twenty names the game draws from.
    for (int n = 1; n <= 20; ++n)
        QVERIFY2(paths.contains(QStringLiteral("Res/ddp/%1.png").arg(n)),
                 qPrintable(QString::number(n)));
    QVERIFY(!paths.contains(QStringLiteral("Res/ddp/21.png")));
}

namespace {

// The smallest wrong-pair movie the game can play; rows replace parts of it.
const QByteArray kWrong = "import QtQuick\n"
                          "Item {\n"
                          "    property int stageWidth: 200\n"
                          "    property int stageHeight: 200\n"
                          "    property int currentFrame: 0\n"
                          "    property int frameCount: 24\n"
                          "    property int frameRate: 24\n"
                          "    opacity: 1 - currentFrame / frameCount\n"
                          "}\n";

// Copies kWrong and replaces every occurrence of `from` with `to`, as speakerWith does for the
// speaker.
QByteArray wrongWith(const QByteArray& from, const QByteArray& to) {
    QByteArray movie = kWrong;
    return movie.replace(from, to);
}

} // namespace

void DatagenTest::topicWordJobs() {
    // Both words of every pair of the chosen volume, single characters included, each
    // spoken once under the name the topic windows play.
    QSet<QString> words;
    // Words are collected from both tables over the rows volumeRange gives for volume 2, first to
    // last inclusive.
    for (const WordTable* table : {&AntonymTable(), &SynonymTable()}) {
        const TopicRange range = volumeRange(*table, 2);
        for (int i = range.first; i <= range.last; ++i)
            words << table->at(i).Word1 << table->at(i).Word2;
    }
    QSet<QString> spoken;
    QSet<QString> paths;
    // Each job speaks one word, under the path SoundFileName gives for that word in rj/sound. A
    // repeated path would mean a word is made twice.
    for (const SoundJob& job : topicWordSoundJobs({2})) {
        QCOMPARE(job.kind, SoundJob::Kind::Speech);
        QCOMPARE(job.texts.size(), 1);
        QCOMPARE(job.path, QStringLiteral("rj/sound/") + SoundFileName(job.texts[0]) +
                               QStringLiteral(".mp3"));
        QVERIFY(!paths.contains(job.path));
        paths << job.path;
        spoken << job.texts[0];
    }
    // The spoken set must equal the collected words exactly: nothing missing and nothing extra.
    QCOMPARE(spoken, words);
    // At least one word is a single character, so the jobs must not skip single-character pairs.
    QVERIFY(
        std::any_of(words.begin(), words.end(), [](const QString& w) { return w.size() == 1; }));
    // With no volume named, every volume's.
    QVERIFY(topicWordSoundJobs({}).size() > topicWordSoundJobs({1, 2}).size());
}

void DatagenTest::topicFileCheck_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");
    // A valid picture of the wrong size, so only the size check fails.
    QImage small(100, 100, QImage::Format_RGB32);
    small.fill(Qt::white);
    QTest::newRow("all there") << QString() << QByteArray() << QString();
    QTest::newRow("background missing") << "Res/ddp/7.png" << QByteArray() << "7.png is missing";
    QTest::newRow("background too small")
        << "Res/ddp/20.png" << pngBytes(small) << "20.png is 100 × 100, not 1000 × 700";
    QTest::newRow("picture not a picture")
        << "Res/zhuanti/move.png" << QByteArray("GIF89a, not really")
        << "move.png is not a readable";
    QTest::newRow("music unplayable")
        << "sndsoft/bg.mp3" << QByteArray(2000, 'x') << "bg.mp3 does not play";
    QTest::newRow("win sound empty")
        << "sndsoft/zhenbang.mp3" << QByteArray() << "zhenbang.mp3 is missing";
    QTest::newRow("click unplayable")
        << "sndsoft/click1.mp3" << QByteArray(500, '\0') << "click1.mp3 does not play";
    QTest::newRow("movie empty") << kWrongMovie << QByteArray() << "wrong.swf is missing";
    QTest::newRow("movie a Flash file")
        << kWrongMovie << QByteArray("FWS\x0a\x10\x00\x00\x00", 8) << "Syntax error";
    QTest::newRow("stage of the speaker")
        << kWrongMovie << wrongWith("Width: 200", "Width: 250") << "not 200 × 200";
    QTest::newRow("no frame count")
        << kWrongMovie
        << wrongWith("property int frameCount: 24", "").replace("/ frameCount", "/ 24")
        << "no property frameCount";
    QTest::newRow("outlasts the second")
        << kWrongMovie << wrongWith("frameCount: 24", "frameCount: 48") << "plays 2 s";
    QTest::newRow("breaks on a later frame")
        << kWrongMovie
        << wrongWith("1 - currentFrame / frameCount", "currentFrame < 12 ? 1 : Qt.binding.none.x")
        << "TypeError";
}

void DatagenTest::topicFileCheck() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    DataFixture data;
    // Plain pictures of the right sizes, each size encoded once.
    static std::map<std::pair<int, int>, QByteArray> plain;
    for (const TopicPicture& picture : topicPictures()) {
        QByteArray& png = plain[{picture.size.width(), picture.size.height()}];
        if (png.isEmpty()) {
            QImage image(picture.size, QImage::Format_RGB32);
            image.fill(Qt::white);
            png = pngBytes(image);
        }
        // Every picture is written at its own required size, so the baseline row has no size
        // faults.
        data.writeFile(QStringLiteral("Data/") + picture.path, png);
    }
    // The sounds are played by their content, so a WAV stands in for the MP3s.
    const QByteArray wav = pcmWavImage(QByteArray(2205 * 2, '\0'), kToneRate, 1, 16);
    // Every topic sound job's path is filled with the same short WAV, so the baseline has playable
    // sounds.
    for (const SoundJob& job : topicSoundJobs())
        data.writeFile(QStringLiteral("Data/") + job.path, wav);
    // The minimal valid wrong-pair movie; rows that name kWrongMovie overwrite it.
    data.writeFile(QStringLiteral("Data/") + kWrongMovie, kWrong);
    if (!file.isEmpty())
        data.writeFile(QStringLiteral("Data/") + file, bytes);
    const QStringList faults = checkTopicFiles(data.path(QStringLiteral("Data")));
    if (fault.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    } else {
        QVERIFY2(!faults.isEmpty(), "no fault found");
        QVERIFY2(faults[0].contains(fault), qPrintable(faults.join(u'\n')));
    }
}

// Builds the test executable's main with a QCoreApplication and runs every private slot of
// DatagenTest.
QTEST_GUILESS_MAIN(DatagenTest)
#include "tst_datagen.moc"
