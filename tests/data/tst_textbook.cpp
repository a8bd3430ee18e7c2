/*
 * Checks the textbook data readers against XML files that DataFixture writes. The readers covered
 * are lesson lists selected by element-name substring, word lists, character attribute lookups by
 * exact name, unit character selection by mark, the table of contents tree and lesson info. Each
 * slot builds its own files, reads them through the free functions and compares the returned
 * lists, the MasterLists side lists, or a status or error text. The failure cases pin down the
 * rules: a failed list read gives an empty optional and leaves the side lists alone, and a lookup
 * that finds nothing gives a single space. A table of contents read keeps the nodes read before an
 * error. Named pipes and a legacy declared encoding are covered too.
 */
#include "data/ini_file.h"
#include "data/regular_file.h"
#include "data/text_codec.h"
#include "data/textbook.h"
#include "data/xml_file.h"
#include "data_fixture.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <sys/stat.h>

using namespace linvora;
using namespace linvora::testing;

namespace {

// Edition folder name: the fixture's character and word files land under Data/rj/xml, as the paths
// the tests open show.
const QString kRj = QStringLiteral("rj");

// The fields run key, Chinese, PinYin1, bx_shengzi, PinYin2, PinYin3, as the findCharAttr rows
// read them back. xlesson101 and lesson1010 contain lesson101 as a substring, 天 appears twice
// under lesson101 with marks 0 then 1, and only 地 and 长 carry a second or third reading.
std::vector<CharRecord> lessonRows() {
    return {
        {QStringLiteral("lesson101"), QStringLiteral("天"), QStringLiteral("tiān"),
         QStringLiteral("0")},
        {QStringLiteral("lesson101"), QStringLiteral("地"), QStringLiteral("dì"),
         QStringLiteral("1"), QStringLiteral("de")},
        {QStringLiteral("lesson102"), QStringLiteral("人"), QStringLiteral("rén")},
        {QStringLiteral("xlesson101"), QStringLiteral("你"), QStringLiteral("nǐ")},
        {QStringLiteral("lesson101"), QStringLiteral("天"), QStringLiteral("tiān"),
         QStringLiteral("1")},
        {QStringLiteral("lesson1010"), QStringLiteral("长"), QStringLiteral("zhǎng"),
         QStringLiteral("1"), QString(), QStringLiteral("cháng")},
    };
}

} // namespace

class TextbookTest : public QObject {
    Q_OBJECT

private slots:
    void lessonKeys();
    void readLessonListBySubstring();
    void readLessonListFailures();
    void readWordList();
    void findCharAttr_data();
    void findCharAttr();
    void findCharAttrNeedsExactEncoding();
    void readUnitChars_data();
    void readUnitChars();
    void readUnitCharsStopsAtIncompleteRecord();
    void tableOfContents();
    void tableOfContentsErrors();
    void tableOfContentsTooDeep();
    void pipesCountAsMissing();
    void legacyEncodedXml();
    void lessonInfo();
};

// lessonKey appends the unit number and a two-digit lesson number, so (4, 12) gives lesson412 and
// (1, 1) pads to lesson101.
void TextbookTest::lessonKeys() {
    QCOMPARE(lessonKey(1, 1), QStringLiteral("lesson101"));
    QCOMPARE(lessonKey(4, 12), QStringLiteral("lesson412"));
    QCOMPARE(twoDigits(7), QStringLiteral("07"));
}

void TextbookTest::readLessonListBySubstring() {
    DataFixture data;
    data.writeCharFile(kRj, 1, lessonRows());
    const QString file = data.path(QStringLiteral("Data/rj/xml/hanzi1.xml"));
    // Prefilled with stale entries so the test shows that a successful call replaces the side
    // lists instead of appending to them.
    MasterLists master{{QStringLiteral("旧")}, {QStringLiteral("jiù")}};

    // Selection is by substring: lesson101, xlesson101 and lesson1010 all match, and the
    // characters come back in file order.
    const auto chars =
        ReadLessonList(file, QStringLiteral("lesson101"), QStringLiteral("Chinese"), master);
    QVERIFY(chars);
    // Every name containing the key matches, the repeated character comes twice.
    QCOMPARE(*chars, (QStringList{QStringLiteral("天"), QStringLiteral("地"), QStringLiteral("你"),
                                  QStringLiteral("天"), QStringLiteral("长")}));
    // The side lists hold each character once beside its PinYin1 reading. In this data they come
    // ordered by reading (dì, nǐ, tiān, zhǎng), not file order, and the stale 旧 is gone.
    QCOMPARE(master.chars, (QStringList{QStringLiteral("地"), QStringLiteral("你"),
                                        QStringLiteral("天"), QStringLiteral("长")}));
    QCOMPARE(master.pinyins, (QStringList{QStringLiteral("dì"), QStringLiteral("nǐ"),
                                          QStringLiteral("tiān"), QStringLiteral("zhǎng")}));

    // Asking for PinYin1 still fills master.chars with the characters, so the side lists follow
    // the selected records whatever attribute is returned.
    const auto pinyins =
        ReadLessonList(file, QStringLiteral("lesson102"), QStringLiteral("PinYin1"), master);
    QVERIFY(pinyins);
    QCOMPARE(*pinyins, QStringList{QStringLiteral("rén")});
    QCOMPARE(master.chars, QStringList{QStringLiteral("人")});

    // When no record matches, the call still succeeds with an empty list, and it empties the side
    // lists too.
    const auto none =
        ReadLessonList(file, QStringLiteral("lesson301"), QStringLiteral("Chinese"), master);
    QVERIFY(none && none->isEmpty());
    QVERIFY(master.chars.isEmpty());
}

void TextbookTest::readLessonListFailures() {
    DataFixture data;
    // Two lesson101 records, the second without Chinese; broken.xml below never closes its
    // lesson101 element.
    data.writeRecords(
        QStringLiteral("a.xml"),
        {{QStringLiteral("lesson101"),
          {{QStringLiteral("Chinese"), QStringLiteral("天")},
           {QStringLiteral("bx_shengzi"), QStringLiteral("1")}}},
         {QStringLiteral("lesson101"), {{QStringLiteral("bx_shengzi"), QStringLiteral("1")}}}});
    data.writeFile(QStringLiteral("broken.xml"), "<root><lesson101 Chinese=\"5aSp\"></root>");
    MasterLists master{{QStringLiteral("旧")}, {QStringLiteral("jiù")}};
    // A selected record without the attribute fails the call; the side lists stay.
    QVERIFY(!ReadLessonList(data.path(QStringLiteral("a.xml")), QStringLiteral("lesson101"),
                            QStringLiteral("Chinese"), master));
    // A missing file and a malformed file fail the same way as a missing attribute.
    QVERIFY(!ReadLessonList(data.path(QStringLiteral("missing.xml")), QStringLiteral("lesson101"),
                            QStringLiteral("Chinese"), master));
    QVERIFY(!ReadLessonList(data.path(QStringLiteral("broken.xml")), QStringLiteral("lesson101"),
                            QStringLiteral("Chinese"), master));
    // None of the three failures touched the stale side lists.
    QCOMPARE(master.chars, QStringList{QStringLiteral("旧")});
    // A record without bx_shengzi still counts for the list.
    const auto ok = ReadLessonList(data.path(QStringLiteral("a.xml")), QStringLiteral("lesson101"),
                                   QStringLiteral("bx_shengzi"), master);
    QVERIFY(ok);
    // One entry for each of the two lesson101 records, in file order.
    QCOMPARE(ok->size(), 2);
}

void TextbookTest::readWordList() {
    DataFixture data;
    // The volume number 2 makes the file ciyu2.xml, as the path below shows.
    data.writeWordFile(kRj, 2,
                       {{QStringLiteral("lesson101"), QStringLiteral("天地")},
                        {QStringLiteral("lesson102"), QStringLiteral("人口")},
                        {QStringLiteral("lesson101"), QStringLiteral("大人")}});
    const QString file = data.path(QStringLiteral("Data/rj/xml/ciyu2.xml"));
    const auto words = ReadWordList(file, QStringLiteral("lesson101"), QStringLiteral("Chinese"));
    QVERIFY(words);
    // Only the lesson101 records, in file order; lesson102's 人口 is left out.
    QCOMPARE(*words, (QStringList{QStringLiteral("天地"), QStringLiteral("大人")}));
    // The records were given only a key and a word, so asking for PinYin1 fails the call.
    QVERIFY(!ReadWordList(file, QStringLiteral("lesson101"), QStringLiteral("PinYin1")));
}

// Each row looks up one attribute of the first record whose element name equals key and whose
// Chinese equals character. A single space stands for not found; an empty string means the
// attribute is there but empty.
void TextbookTest::findCharAttr_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    QTest::newRow("reading") << "lesson101"
                             << "地"
                             << "PinYin1"
                             << "dì";
    QTest::newRow("second reading") << "lesson101"
                                    << "地"
                                    << "PinYin2"
                                    << "de";
    // 天 was given no second reading. The expected empty string, unlike the space for NoSuch, shows
    // the attribute is written with an empty value.
    QTest::newRow("empty attribute") << "lesson101"
                                     << "天"
                                     << "PinYin2"
                                     << "";
    // Both lesson101 records for 天 match; the first one, with mark 0, answers.
    QTest::newRow("first of two records") << "lesson101"
                                          << "天"
                                          << "bx_shengzi"
                                          << "0";
    // lesson1010 is matched as a whole name, and 长's third reading comes back.
    QTest::newRow("exact element name") << "lesson1010"
                                        << "长"
                                        << "PinYin3"
                                        << "cháng";
    // 你 sits under xlesson101, which contains lesson101 but does not equal it, so unlike
    // ReadLessonList the lookup finds nothing.
    QTest::newRow("substring name not matched") << "lesson101"
                                                << "你"
                                                << "PinYin1"
                                                << " ";
    QTest::newRow("other lesson") << "lesson102"
                                  << "天"
                                  << "PinYin1"
                                  << " ";
    QTest::newRow("missing attribute") << "lesson101"
                                       << "地"
                                       << "NoSuch"
                                       << " ";
    // Quotes and brackets in the character are matched as plain text, so no record is selected and
    // the not-found space comes back.
    QTest::newRow("quote in value") << "lesson101"
                                    << "\"]|//*[\""
                                    << "PinYin1"
                                    << " ";
    // An apostrophe in the key likewise matches no element.
    QTest::newRow("odd key") << "lesson1'01"
                             << "天"
                             << "PinYin1"
                             << " ";
}

void TextbookTest::findCharAttr() {
    QFETCH(QString, key);
    QFETCH(QString, character);
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    DataFixture data;
    data.writeCharFile(kRj, 1, lessonRows());
    // FindCharAttr works on a loaded document, so the file is parsed first.
    pugi::xml_document doc;
    QVERIFY(loadXmlFile(data.path(QStringLiteral("Data/rj/xml/hanzi1.xml")), doc));
    QCOMPARE(FindCharAttr(doc, charRecordQuery(key, character), attribute), value);
}

void TextbookTest::findCharAttrNeedsExactEncoding() {
    // An empty document gives the single-space not-found value, not an empty string.
    pugi::xml_document empty;
    QCOMPARE(FindCharAttr(empty, charRecordQuery(QStringLiteral("lesson101"), QStringLiteral("天")),
                          QStringLiteral("PinYin1")),
             QStringLiteral(" "));
    // A value stored with a line break is not the encoder's form and is not found.
    pugi::xml_document doc;
    // The first record's Chinese has a line break inside its encoded text, so it does not equal
    // the query and the second record answers.
    QVERIFY(loadXmlText("<r><lesson101 Chinese=\"5a&#10;Sp\" PinYin1=\"dGnEgW4=\"/>"
                        "<lesson101 Chinese=\"5aSp\" PinYin1=\"dGnEgW4=\" PinYin2=\"%%%\"/></r>",
                        doc));
    const RecordQuery q = charRecordQuery(QStringLiteral("lesson101"), QStringLiteral("天"));
    // The stored reading is encoded; the test expects it back decoded as tiān.
    QCOMPARE(FindCharAttr(doc, q, QStringLiteral("PinYin1")), QStringLiteral("tiān"));
    // Not Base64: the stored text as it is.
    QCOMPARE(FindCharAttr(doc, q, QStringLiteral("PinYin2")), QStringLiteral("%%%"));
}

// Each row gives unit prefixes joined by commas and a UnitCharMode as an int. In these rows 0
// selects every record, 1 those marked 1 and 2 those marked 0. The expected characters and
// readings follow in file order.
void TextbookTest::readUnitChars_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("chars");
    QTest::addColumn<QStringList>("pinyins");
    QTest::newRow("all of units 1 and 3")
        << "lesson1,lesson3," << 0 << QStringList{"天", "地", "山", "水"}
        << QStringList{"tiān", "dì", "shān", "shuǐ"};
    // Mark 1 records: 地 (lesson102) and 水 (lesson312).
    QTest::newRow("must write") << "lesson1,lesson3," << 1 << QStringList{"地", "水"}
                                << QStringList{"dì", "shuǐ"};
    QTest::newRow("recognise only")
        << "lesson1,lesson3," << 2 << QStringList{"天", "山"} << QStringList{"tiān", "shān"};
    // The prefix lesson2 matches only lesson201.
    QTest::newRow("unit 2 only") << "lesson2," << 0 << QStringList{"人"} << QStringList{"rén"};
    // No lesson5 records: the count is zero and both lists end empty.
    QTest::newRow("none") << "lesson5," << 0 << QStringList{} << QStringList{};
}

void TextbookTest::readUnitChars() {
    QFETCH(QString, filter);
    QFETCH(int, mode);
    QFETCH(QStringList, chars);
    QFETCH(QStringList, pinyins);
    DataFixture data;
    data.writeCharFile(kRj, 1,
                       {{"lesson101", "天", "tiān", "0"},
                        {"lesson102", "地", "dì", "1"},
                        {"lesson201", "人", "rén", "1"},
                        {"lesson301", "山", "shān", "0"},
                        {"lesson312", "水", "shuǐ", "1"}});
    // first starts with stale content that no expected list contains, so ReadUnitChars must clear
    // its outputs before filling them.
    QStringList first{QStringLiteral("stale")};
    QStringList second;
    const int count = ReadUnitChars(data.path(QStringLiteral("Data/rj/xml/hanzi1.xml")), filter,
                                    UnitCharMode(mode), QStringLiteral("Chinese"),
                                    QStringLiteral("PinYin1"), first, second);
    // The return value is the number of characters gathered, equal to the list lengths.
    QCOMPARE(count, chars.size());
    QCOMPARE(first, chars);
    QCOMPARE(second, pinyins);
}

void TextbookTest::readUnitCharsStopsAtIncompleteRecord() {
    DataFixture data;
    // lesson102 is marked 1 but has no PinYin1, and sits between two complete records.
    data.writeRecords(QStringLiteral("u.xml"),
                      {textbookRecord({"lesson101", "天", "tiān", "1"}),
                       {QStringLiteral("lesson102"),
                        {{QStringLiteral("Chinese"), QStringLiteral("地")},
                         {QStringLiteral("bx_shengzi"), QStringLiteral("1")}}},
                       textbookRecord({"lesson103", "人", "rén", "1"})});
    QStringList first;
    QStringList second;
    // Reading stops at lesson102: 天 is kept, 人 after the incomplete record is not reached, so the
    // count is 1.
    QCOMPARE(ReadUnitChars(data.path(QStringLiteral("u.xml")), QStringLiteral("lesson1,"),
                           UnitCharMode::MustWrite, QStringLiteral("Chinese"),
                           QStringLiteral("PinYin1"), first, second),
             1);
    QCOMPARE(first, QStringList{QStringLiteral("天")});
    // A missing file returns 0 and still clears the 天 left in first.
    QCOMPARE(ReadUnitChars(data.path(QStringLiteral("none.xml")), QStringLiteral("lesson1,"),
                           UnitCharMode::All, QStringLiteral("Chinese"), QStringLiteral("PinYin1"),
                           first, second),
             0);
    QVERIFY(first.isEmpty());
}

void TextbookTest::tableOfContents() {
    DataFixture data;
    // Edition 人教版 holds two volumes. The first has units 汉语拼音 (two lessons) and 第一单元; the second
    // has none.
    data.writeToc(
        kRj, QStringLiteral("人教版"),
        {{QStringLiteral("一年级上册"),
          {{QStringLiteral("汉语拼音"), {QStringLiteral("1 a o e"), QStringLiteral("2 i u ü")}},
           {QStringLiteral("第一单元"), {QStringLiteral("1 天地人")}}}},
         {QStringLiteral("一年级下册"), {}}});
    const TableOfContents toc =
        readTableOfContents(data.path(QStringLiteral("Data/rj/xml/unit.xml")));
    QVERIFY2(toc.error.isEmpty(), qPrintable(toc.error));
    // One root for the edition, with volumes, units and lessons nested below it.
    QCOMPARE(toc.roots.size(), size_t(1));
    const TocNode& edition = toc.roots[0];
    QCOMPARE(edition.text, QStringLiteral("人教版"));
    QCOMPARE(edition.children.size(), size_t(2));
    // First volume, then its first unit.
    const TocNode& unit = edition.children[0].children[0];
    QCOMPARE(unit.text, QStringLiteral("汉语拼音"));
    QCOMPARE(unit.children[1].text, QStringLiteral("2 i u ü"));
    // ImageIndex and SelectedIndex are expected to read back as the numbers 3 and 4 for this
    // lesson.
    QCOMPARE(unit.children[1].imageIndex, 3);
    QCOMPARE(unit.children[1].selectedIndex, 4);
}

void TextbookTest::tableOfContentsErrors() {
    DataFixture data;
    // The second v has the non-numeric ImageIndex x.
    data.writeFile(QStringLiteral("bad.xml"),
                   "<t><e text=\"版\" ImageIndex=\"0\" SelectedIndex=\"0\">"
                   "<v text=\"一\" ImageIndex=\"1\" SelectedIndex=\"1\"/>"
                   "<v text=\"二\" ImageIndex=\"x\" SelectedIndex=\"1\"/>"
                   "<v text=\"三\" ImageIndex=\"1\" SelectedIndex=\"1\"/></e></t>");
    const TableOfContents partial = readTableOfContents(data.path(QStringLiteral("bad.xml")));
    // Reading stops at the bad node. The error is set, yet 版 and its first child 一 are kept, while
    // 三 after the bad node is never added.
    QVERIFY(!partial.error.isEmpty());
    QCOMPARE(partial.roots.size(), size_t(1));
    QCOMPARE(partial.roots[0].children.size(), size_t(1));

    // e is never closed, so the parse fails at </t> on the third line.
    data.writeFile(QStringLiteral("broken.xml"),
                   "<t>\n<e text=\"a\" ImageIndex=\"0\" SelectedIndex=\"0\">\n</t>");
    const TableOfContents broken = readTableOfContents(data.path(QStringLiteral("broken.xml")));
    QVERIFY(broken.roots.empty());
    QVERIFY(broken.error.contains(QStringLiteral("line 3")));

    // A missing file is an error with no roots, not an empty table.
    const TableOfContents missing = readTableOfContents(data.path(QStringLiteral("none.xml")));
    QVERIFY(missing.roots.empty());
    QVERIFY(!missing.error.isEmpty());
}

void TextbookTest::tableOfContentsTooDeep() {
    // Far deeper than any table of contents; read recursively it exhausted the stack.
    constexpr int kDepth = 17000;
    // 17000 nested n elements, each with the three attributes a node needs.
    QByteArray xml = "<t>";
    for (int i = 0; i < kDepth; ++i)
        xml += "<n text=\"x\" ImageIndex=\"0\" SelectedIndex=\"0\">";
    for (int i = 0; i < kDepth; ++i)
        xml += "</n>";
    xml += "</t>";
    DataFixture data;
    data.writeFile(QStringLiteral("deep.xml"), xml);
    const TableOfContents toc = readTableOfContents(data.path(QStringLiteral("deep.xml")));
    // The depth is reported as an error that mentions nesting, rather than ending the process.
    QVERIFY(toc.error.contains(QStringLiteral("nested")));
    // The levels a real table has are kept.
    const TocNode* node = &toc.roots.at(0);
    // Three steps down from the root reach the fourth level, which still holds x.
    for (int level = 1; level < 4; ++level)
        node = &node->children.at(0);
    QCOMPARE(node->text, QStringLiteral("x"));
}

void TextbookTest::pipesCountAsMissing() {
    // A pipe in place of a data file would block the window when opened.
    DataFixture data;
    const QString pipe = data.path(QStringLiteral("unit.xml"));
    // mkfifo creates a named pipe at the path a reader would open; 0 means it was made.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    pugi::xml_document doc;
    // Every reader fails on the pipe and returns: XML loading, the table of contents, raw reads,
    // INI loading and the word list.
    QVERIFY(!loadXmlFile(pipe, doc));
    QVERIFY(!readTableOfContents(pipe).error.isEmpty());
    QVERIFY(!readRegularFile(pipe, 100));
    IniFile ini;
    QVERIFY(!ini.load(pipe));
    QVERIFY(!ReadWordList(pipe, QStringLiteral("lesson1"), QStringLiteral("Chinese")));
    // A path that is not a regular file, here Data, also yields no content.
    QVERIFY(readRegularFile(data.path(QStringLiteral("Data")), 100) == std::nullopt);
}

void TextbookTest::legacyEncodedXml() {
    // The element is encoded as GB18030 while the declaration names gb2312. The reader is expected
    // to decode by the declaration.
    QStringEncoder gb("GB18030");
    QVERIFY(gb.isValid());
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<t>";
    bytes += gb.encode(QStringLiteral("<e text=\"人教版\" ImageIndex=\"0\" SelectedIndex=\"0\"/>"));
    bytes += "</t>";
    DataFixture data;
    data.writeFile(QStringLiteral("unit.xml"), bytes);
    const TableOfContents toc = readTableOfContents(data.path(QStringLiteral("unit.xml")));
    QCOMPARE(toc.roots.size(), size_t(1));
    // The declared legacy encoding is honoured, and the text comes back as 人教版.
    QCOMPARE(toc.roots[0].text, QStringLiteral("人教版"));

    // A UTF-8 BOM and CRLF line ends read as usual.
    data.writeFile(QStringLiteral("bom.xml"),
                   "\xEF\xBB\xBF<t>\r\n<e text=\"\xE7\x89\x88\" ImageIndex=\"1\" "
                   "SelectedIndex=\"2\"/>\r\n</t>\r\n");
    const TableOfContents bom = readTableOfContents(data.path(QStringLiteral("bom.xml")));
    QCOMPARE(bom.roots.size(), size_t(1));
    QCOMPARE(bom.roots[0].text, QStringLiteral("版"));
}

void TextbookTest::lessonInfo() {
    DataFixture data;
    // lesson4012 does not contain lesson412 as a substring; the two lesson412 records carry
    // different text.
    data.writeRecords(QStringLiteral("book4.xml"),
                      {{QStringLiteral("lesson4012"),
                        {{QStringLiteral("LessonInfo"), QStringLiteral("不是这一课")}}},
                       {QStringLiteral("lesson412"),
                        {{QStringLiteral("LessonInfo"), QStringLiteral("第一行\n第二行")}}},
                       {QStringLiteral("lesson412"),
                        {{QStringLiteral("LessonInfo"), QStringLiteral("第二条")}}}});
    QString text;
    // Found, and text receives the first lesson412 record's text with its line break kept.
    QCOMPARE(
        readLessonInfo(data.path(QStringLiteral("book4.xml")), QStringLiteral("lesson412"), text),
        InfoStatus::Found);
    QCOMPARE(text, QStringLiteral("第一行\n第二行"));
    // lesson41 is a prefix of lesson412 yet finds no record, so the whole element name must match.
    QCOMPARE(
        readLessonInfo(data.path(QStringLiteral("book4.xml")), QStringLiteral("lesson41"), text),
        InfoStatus::NoRecord);
    // A missing file gives FileError, kept apart from NoRecord.
    QCOMPARE(
        readLessonInfo(data.path(QStringLiteral("book5.xml")), QStringLiteral("lesson412"), text),
        InfoStatus::FileError);
}

QTEST_GUILESS_MAIN(TextbookTest)
#include "tst_textbook.moc"
