/*
 * Tests the reader's handling of lesson timing files: page labels for the contents, finding the
 * lesson a page belongs to, reading stored lesson lines from disk, parsing region lines and their
 * times, gathering a page's numbered regions from the current and previous lessons, placing
 * regions on screen and choosing their click and hover behaviour. The helpers in the anonymous
 * namespace build lines in the stored form, a ｛page,x,y,w,h,type｝ header followed by text, so rows
 * can be written briefly. Most slots come in pairs: the _data slot fills a table and its partner
 * fetches each row and compares one call's result. regionsFromStoredFiles runs the whole path in
 * order, from the contents file through lessonOfPage and readLessonLines to pageRegions and
 * withLineBreaks.
 */
#include "data/text_codec.h"
#include "reader/lesson_pages.h"
#include "reader/region_lines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace linvora;

Q_DECLARE_METATYPE(linvora::RegionSet)
Q_DECLARE_METATYPE(linvora::ClickAction)
Q_DECLARE_METATYPE(linvora::HoverStyle)

namespace {

// One stored line: the Base64 of the text on a single line.
QByteArray storedLine(const QString& text) {
    // Any CR LF pairs in the encoded text are removed, so each value fits on one line of the file
    // and the reader's splitting on line ends cannot cut it apart.
    return EncodeValue(text).remove(QStringLiteral("\r\n")).toLatin1();
}

// The geometry is fixed at x 10, y 20, width 30, height 40; only page and type vary, and the f
// helper in parseRegionLine_data relies on these values.
QString header(const QString& page, const QString& type) {
    return QStringLiteral("｛%1,10,20,30,40,%2｝").arg(page, type);
}

// A type 0 region on the contents page that links the page label in angle brackets to a lesson
// file; the text after ＠ is not kept for type 0 lines, as the "page link" row shows.
QString contentsLine(const QString& label, const QString& lesson) {
    return header(kContentsPage, QStringLiteral("0")) + u'<' + label + u'>' + lesson +
           QStringLiteral("＠课文");
}

// The data a region line yields, in one list for table comparisons.
QStringList fieldsOf(const Region& r) {
    // The order matches the rows of parseRegionLine_data: page and x, then y, width, height and
    // type, then the seven text fields.
    return {r.page,
            QString::number(r.x),
            QString::number(r.y),
            QString::number(r.width),
            QString::number(r.height),
            r.type,
            r.target,
            r.lessonFile,
            r.word,
            r.bracketText,
            r.caption,
            r.translation,
            r.commentary};
}

// Each region becomes number:set+x, so a region numbered 2 from the previous lesson with left edge
// 13 reads "2:P13"; x serves as a tag naming the line it came from.
QStringList numbers(const PageRegions& page) {
    QStringList list;
    for (const PageRegion& r : page.regions)
        list << QStringLiteral("%1:%2%3")
                    .arg(r.number)
                    .arg(r.set == RegionSet::Previous ? QStringLiteral("P") : QStringLiteral("C"))
                    .arg(r.region.x);
    return list;
}

// A 10 by 10 type 1 region with the word 字; only the page and the left edge vary, so the left edge
// tells which input line a region came from.
QString regionAt(const QString& page, int x) {
    return QStringLiteral("｛%1,%2,0,10,10,1｝字").arg(page).arg(x);
}

} // namespace

class TimingFilesTest : public QObject {
    Q_OBJECT

private slots:
    void pageLabels_data();
    void pageLabels();
    void pageLabelsStopOnHugeRanges();
    void lessonOfPage_data();
    void lessonOfPage();
    void readLessonLines();
    void unreadableLessonFiles();
    void parseRegionLine_data();
    void parseRegionLine();
    void parseTime_data();
    void parseTime();
    void timePairs_data();
    void timePairs();
    void pageRegions_data();
    void pageRegions();
    void atMost320RegionsPerPage();
    void regionsFromStoredFiles();
    void regionRect_data();
    void regionRect();
    void recordingLessonFile_data();
    void recordingLessonFile();
    void behaviour_data();
    void behaviour();
    void shortCaption_data();
    void shortCaption();
    void lineBreaks();
};

void TimingFilesTest::pageLabels_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("labels");
    const int max = std::numeric_limits<int>::max();
    // The first label is always 目录; pages then pair up from the first page, and a last page
    // without a partner stands alone, as 10 does here.
    QTest::newRow("ends on a single page")
        << 2 << 10 << QStringList{"目录", "2-3", "4-5", "6-7", "8-9", "10"};
    QTest::newRow("ends on a spread")
        << 2 << 11 << QStringList{"目录", "2-3", "4-5", "6-7", "8-9", "10-11"};
    QTest::newRow("odd first page") << 1 << 4 << QStringList{"目录", "1-2", "3-4"};
    QTest::newRow("first equals last") << 5 << 5 << QStringList{"目录", "5"};
    QTest::newRow("one spread") << 4 << 5 << QStringList{"目录", "4-5"};
    // With first past last, no page label follows the contents label.
    QTest::newRow("first after last") << 7 << 5 << QStringList{"目录"};
    // These two rows check labels at the very end of the int range: max-1 and max make one spread,
    // and max alone makes one single label.
    QTest::newRow("at the largest int")
        << max - 1 << max << QStringList{"目录", "2147483646-2147483647"};
    QTest::newRow("largest int alone") << max << max << QStringList{"目录", "2147483647"};
}

void TimingFilesTest::pageLabels() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, labels);
    QCOMPARE(linvora::pageLabels(first, last), labels);
}

void TimingFilesTest::pageLabelsStopOnHugeRanges() {
    // Starting from 0 the n-th spread is (2n-2)-(2n-1), so a last label of 3998-3999 is the
    // 2000th; both checks hold together only when kMaxPageLabels is 2000.
    const QStringList labels = linvora::pageLabels(0, std::numeric_limits<int>::max());
    QCOMPARE(labels.size(), kMaxPageLabels + 1);
    QCOMPARE(labels.last(), QStringLiteral("3998-3999"));
    // The cap also holds for a range that starts at the smallest int.
    QCOMPARE(linvora::pageLabels(std::numeric_limits<int>::min(), 0).size(), kMaxPageLabels + 1);
}

void TimingFilesTest::lessonOfPage_data() {
    QTest::addColumn<QStringList>("contents");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("badLabel");
    // The three lessons start at 2-3, 6-7 and 10-11.
    const QStringList book{contentsLine("2-3", "第一课"), contentsLine("6-7", "第二课"),
                           contentsLine("10-11", "第三课")};
    // The middle label is not a page number, so any search that reaches it fails.
    const QStringList broken{contentsLine("2-3", "第一课"), contentsLine("第五页", "第二课"),
                             contentsLine("10-11", "第三课")};
    struct Row {
        const char* name;
        QStringList contents;
        QString page;
        QString lesson;
        QString previous;
        bool fails = false;
        QString badLabel;
    };
    // The rows show that a page takes the lesson of the last entry starting at or before it, and
    // that the previous lesson is set only when the page is exactly where a later entry starts. A
    // page before every entry falls back to the last entry, and a broken label fails the call only
    // if the search reaches it before a match.
    const Row rows[] = {
        {"contents page", book, "目录", "目录", "", false, {}},
        {"first lesson starts", book, "2-3", "第一课", "", false, {}},
        {"lesson starts after another", book, "6-7", "第二课", "第一课", false, {}},
        {"between two entries", book, "4-5", "第一课", "", false, {}},
        {"just before an entry", book, "8-9", "第二课", "", false, {}},
        {"last entry", book, "10-11", "第三课", "第二课", false, {}},
        {"after the last entry", book, "12-13", "第三课", "", false, {}},
        {"single page label", book, "12", "第三课", "", false, {}},
        {"before the first entry", book.mid(1), "2-3", "第三课", "", false, {}},
        {"no entries", {}, "2-3", "", "", false, {}},
        {"a label before the page is no number", broken, "4-5", "", "", true, "第五页"},
        {"a match comes before the broken label", broken, "2-3", "第一课", "", false, {}},
        {"a broken line has an empty label",
         {"not a line", contentsLine("6-7", "第二课")},
         "4-5",
         "",
         "",
         true,
         ""},
        {"one line decides nothing", {contentsLine("x", "第一课")}, "4-5", "第一课", "", false, {}},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.contents << r.page << r.lesson << r.previous << r.fails
                              << r.badLabel;
}

void TimingFilesTest::lessonOfPage() {
    QFETCH(QStringList, contents);
    QFETCH(QString, page);
    QFETCH(QString, lesson);
    QFETCH(QString, previous);
    QFETCH(bool, fails);
    QFETCH(QString, badLabel);
    // When badLabel is set, the lesson fields are not compared, because the call has failed.
    const LessonOfPage result = linvora::lessonOfPage(contents, page);
    QCOMPARE(result.badLabel.has_value(), fails);
    if (fails) {
        QCOMPARE(*result.badLabel, badLabel);
        return;
    }
    QCOMPARE(result.lessonFile, lesson);
    QCOMPARE(result.previousLessonFile, previous);
}

void TimingFilesTest::readLessonLines() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("第一课.lrc"));
    // The word line is stored encoded and the second line as plain UTF-8, so both kinds of line
    // must come back as text.
    const QString word = header("2-3", "1") + QStringLiteral("秋天");
    const QString raw = header("2-3", "1") + QStringLiteral("落叶");
    // Eighty characters make the encoded value long; it must still come back whole from one stored
    // line.
    const QString longLine = header("2-3", "3") + QString(80, u'长') + QStringLiteral("＠long");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A line that does not decode is kept as written; CR LF and LF both end lines.
    file.write(storedLine(word) + "\r\n" + raw.toUtf8() + "\n\n" + storedLine(longLine) + "\n");
    file.close();
    const auto lines = linvora::readLessonLines(path);
    QVERIFY(lines);
    // The blank line between "\n\n" yields an empty string, while the final "\n" adds no trailing
    // entry.
    QCOMPARE(*lines, (QStringList{word, raw, QString(), longLine}));
}

void TimingFilesTest::unreadableLessonFiles() {
    QTemporaryDir dir;
    // A missing file and a directory both give no value, while an empty file gives an empty list;
    // callers can tell a failed read from a file without lines.
    QVERIFY(!linvora::readLessonLines(dir.filePath(QStringLiteral("missing.lrc"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.lrc")));
    QVERIFY(!linvora::readLessonLines(dir.filePath(QStringLiteral("folder.lrc"))));
    QFile empty(dir.filePath(QStringLiteral("empty.lrc")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QCOMPARE(linvora::readLessonLines(empty.fileName()), QStringList());
}

void TimingFilesTest::parseRegionLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields"); // empty: the line is skipped
    // y, width and height are always 20, 30 and 40, the values header writes.
    const auto f = [](QString page, QString x, QString type, QStringList rest) {
        QStringList list{page, x, "20", "30", "40", type};
        list.append(rest);
        return list;
    };
    // target, lesson file, word, bracket text, caption, translation, commentary
    QTest::newRow("page link") << "｛目录,10,20,30,40,0｝<2-3>第一课＠秋天"
                               << f("目录", "10", "0", {"2-3", "第一课", "", "", "", "", ""});
    // Without ＠ the rest after > is still not taken as the lesson file; with ＠ before >, the text
    // before > is not taken as the lesson file either.
    QTest::newRow("page link without ＠") << "｛目录,10,20,30,40,0｝<2-3>第一课"
                                          << f("目录", "10", "0", {"2-3", "", "", "", "", "", ""});
    QTest::newRow("page link with ＠ before >")
        << "｛目录,10,20,30,40,0｝第一课＠<2-3>"
        << f("目录", "10", "0", {"2-3", "", "", "", "", "", ""});
    QTest::newRow("word trimmed") << "｛2-3,10,20,30,40,1｝ 秋天  "
                                  << f("2-3", "10", "1", {"", "", "秋天", "", "", "", ""});
    // Type 2 keeps the text between square brackets, without the brackets, and takes the caption
    // after ＠; the text before [ is dropped.
    QTest::newRow("timed segment")
        << "｛2-3,10,20,30,40,2｝读[0:01.5,0:04.0]课文＠第一段"
        << f("2-3", "10", "2", {"", "", "", "0:01.5,0:04.0", "第一段", "", ""});
    QTest::newRow("timed sentence")
        << "｛2-3,10,20,30,40,3｝[0:10.0,0:12.5]＠Autumn#13 is here."
        << f("2-3", "10", "3",
             {"", "", "", "0:10.0,0:12.5", "", "Autumn#13 is here.", ""});
    // With empty brackets, the text before ＠ becomes the word of a type 3 line.
    QTest::newRow("sentence naming a word")
        << "｛2-3,10,20,30,40,3｝[]苹果＠apple"
        << f("2-3", "10", "3", {"", "", "苹果", "", "", "apple", ""});
    // Type 4 keeps everything after the first ＠ as commentary, later ＠ signs included.
    QTest::newRow("commentary") << "｛2-3,10,20,30,40,4｝解读＠写秋天＠景色"
                                << f("2-3", "10", "4", {"", "", "", "", "", "", "写秋天＠景色"});
    // Reversed brackets give no bracket text, though the caption is still read.
    QTest::newRow("reversed square brackets")
        << "｛2-3,10,20,30,40,2｝读]0:01,0:02[＠第一段"
        << f("2-3", "10", "2", {"", "", "", "", "第一段", "", ""});
    // A > before < gives no target, and everything after > up to ＠ becomes the lesson file.
    QTest::newRow("reversed angle brackets")
        << "｛目录,10,20,30,40,0｝>2-3<第一课＠x"
        << f("目录", "10", "0", {"", "2-3<第一课", "", "", "", "", ""});
    // Types other than 0 to 4 keep the header only and drop all text.
    QTest::newRow("other type") << "｛2-3,10,20,30,40,7｝<a>b[c]＠d"
                                << f("2-3", "10", "7", {"", "", "", "", "", "", ""});
    // Blanks inside and around the numbers are ignored, so " 1 0" reads as 10.
    QTest::newRow("blanks in the header")
        << "｛2-3, 1 0,20 ,30,40, 1｝字" << f("2-3", "10", "1", {"", "", "字", "", "", "", ""});
    QTest::newRow("negative left")
        << "｛2-3,-5,20,30,40,1｝字" << f("2-3", "-5", "1", {"", "", "字", "", "", "", ""});
    // Each of the rows below is rejected whole: a header not closed by ｝, a number with a letter,
    // sign or $, a value beyond int, a field count other than six, or an empty field.
    QTest::newRow("empty line") << "" << QStringList();
    QTest::newRow("no ｝") << "｛2-3,10,20,30,40,1 字" << QStringList();
    QTest::newRow("reversed braces") << "｝2-3,10,20,30,40,1｛字" << QStringList();
    QTest::newRow("letter in a number") << "｛2-3,1O,20,30,40,1｝字" << QStringList();
    QTest::newRow("plus sign") << "｛2-3,+10,20,30,40,1｝字" << QStringList();
    QTest::newRow("hexadecimal") << "｛2-3,$A,20,30,40,1｝字" << QStringList();
    QTest::newRow("beyond int") << "｛2-3,9999999999,20,30,40,1｝字" << QStringList();
    QTest::newRow("four fields") << "｛2-3,10,20,30,1｝字" << QStringList();
    QTest::newRow("six fields") << "｛2-3,10,20,30,40,50,1｝字" << QStringList();
    QTest::newRow("no type") << "｛2-3,10,20,30,40,｝字" << QStringList();
    QTest::newRow("empty number") << "｛2-3,10,,30,40,1｝字" << QStringList();
    QTest::newRow("undecoded garbage") << "!!!@@@" << QStringList();
}

void TimingFilesTest::parseRegionLine() {
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    const auto region = linvora::parseRegionLine(line);
    // An empty expected list marks a row the parser must skip, so presence is compared first and
    // fields only for parsed lines.
    QCOMPARE(region.has_value(), !fields.isEmpty());
    if (region)
        QCOMPARE(fieldsOf(*region), fields);
}

void TimingFilesTest::parseTime_data() {
    QTest::addColumn<QString>("text");
    // parseTime returns an optional; value_or(-1.0) turns a refusal into -1 so each row compares
    // one double.
    QTest::addColumn<double>("seconds"); // negative: not a time
    // Minutes times 60 plus seconds: 1:05.5 gives 60 + 5.5 = 65.5, and 10:3 gives 600 + 3 = 603.
    QTest::newRow("minutes and seconds") << "1:05.5" << 65.5;
    QTest::newRow("zero") << "0:00.0" << 0.0;
    QTest::newRow("whole seconds") << "10:3" << 603.0;
    QTest::newRow("fraction only") << "1:.5" << 60.5;
    QTest::newRow("blanks around") << " 0:12.5 " << 12.5;
    // Without a colon, the whole text is read as seconds.
    QTest::newRow("seconds alone") << "0" << 0.0;
    QTest::newRow("seconds alone with fraction") << "7.25" << 7.25;
    QTest::newRow("letters for seconds") << "1:xx" << -1.0;
    QTest::newRow("no minutes") << ":05" << -1.0;
    QTest::newRow("no seconds") << "1:" << -1.0;
    QTest::newRow("only a point") << "1:." << -1.0;
    QTest::newRow("two points") << "1:5.5.5" << -1.0;
    QTest::newRow("negative minutes") << "-1:05" << -1.0;
    QTest::newRow("negative seconds") << "1:-5" << -1.0;
    QTest::newRow("exponent") << "0:1e3" << -1.0;
    QTest::newRow("two colons") << "1:2:3" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    // Four hundred nines are far beyond the range of a double, so the time is refused.
    QTest::newRow("huge seconds") << "0:" + QString(400, u'9') << -1.0;
}

void TimingFilesTest::parseTime() {
    QFETCH(QString, text);
    QFETCH(double, seconds);
    QCOMPARE(linvora::parseTime(text).value_or(-1.0), seconds);
}

void TimingFilesTest::timePairs_data() {
    QTest::addColumn<QString>("bracketText");
    QTest::addColumn<bool>("parses");
    // A pair can parse and still not play, so the two are checked apart.
    QTest::addColumn<bool>("plays");
    QTest::newRow("ordinary") << "0:01.0,0:03.5" << true << true;
    // An end of 0 plays from a later start, yet a pair that is zero at both ends does not play,
    // nor does one whose end is at or before its start.
    QTest::newRow("to the end") << "0:12.5,0" << true << true;
    QTest::newRow("from the start") << "0:00,0:05" << true << true;
    QTest::newRow("nothing") << "0:00.0,0:00.0" << true << false;
    QTest::newRow("end before start") << "0:03.0,0:01.0" << true << false;
    QTest::newRow("empty stretch") << "0:05,0:05" << true << false;
    QTest::newRow("blank after the comma") << "1:00, 1:30" << true << true;
    QTest::newRow("no comma") << "0:05" << false << false;
    QTest::newRow("bad start") << "1:xx,0:05" << false << false;
    QTest::newRow("bad end") << "0:01,end" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TimingFilesTest::timePairs() {
    QFETCH(QString, bracketText);
    QFETCH(bool, parses);
    QFETCH(bool, plays);
    const auto pair = linvora::parseTimePair(bracketText);
    QCOMPARE(pair.has_value(), parses);
    // plays is asked only of a pair that parsed, which keeps every row that fails to parse at
    // false.
    QCOMPARE(pair && linvora::plays(*pair), plays);
}

void TimingFilesTest::pageRegions_data() {
    QTest::addColumn<QStringList>("lesson");
    QTest::addColumn<QString>("previousLesson");
    QTest::addColumn<QStringList>("previous");
    QTest::addColumn<QStringList>("regions"); // number:set+left
    QTest::addColumn<QString>("keptPrevious");
    // On page 6-7 only x 1 and x 3 survive: one line is on another page, one does not parse and
    // one has a letter for a number.
    const QStringList lesson{regionAt("6-7", 1), regionAt("16-17", 2), "broken", regionAt("6-7", 3),
                             "｛6-7,x,0,10,10,1｝"};
    // The line tagged 13 is for page 4-5 but contains the text 6-7, and the "anywhere in the line"
    // row keeps it; "6-7 broken" also contains 6-7 but is dropped because it does not parse.
    const QStringList before{regionAt("6-7", 11), regionAt("4-5", 12),
                             "｛4-5,13,0,10,10,1｝见6-7页", "6-7 broken"};
    QTest::newRow("current lesson only")
        << lesson << "" << before << QStringList{"1:C1", "2:C3"} << "";
    // Regions from the previous lesson come first, and numbering runs from 1 across both lessons.
    QTest::newRow("previous lesson first, anywhere in the line")
        << lesson << "第一课" << before << QStringList{"1:P11", "2:P13", "3:C1", "4:C3"}
        << "第一课";
    // A previous lesson named by one character is dropped along with its regions, and no name is
    // kept.
    QTest::newRow("one-character previous lesson is ignored")
        << lesson << "一" << before << QStringList{"1:C1", "2:C3"} << "";
    // When none of the previous lesson's lines yields a region on this page, the previous lesson
    // name is cleared.
    QTest::newRow("previous lesson without a region is cleared")
        << lesson << "第一课" << QStringList{regionAt("4-5", 12), "6-7 broken"}
        << QStringList{"1:C1", "2:C3"} << "";
    QTest::newRow("no regions at all")
        << QStringList() << "第一课" << QStringList() << QStringList() << "";
}

void TimingFilesTest::pageRegions() {
    QFETCH(QStringList, lesson);
    QFETCH(QString, previousLesson);
    QFETCH(QStringList, previous);
    QFETCH(QStringList, regions);
    QFETCH(QString, keptPrevious);
    const PageRegions page =
        linvora::pageRegions(QStringLiteral("6-7"), lesson, previousLesson, previous);
    QCOMPARE(numbers(page), regions);
    QCOMPARE(page.previousLessonFile, keptPrevious);
}

void TimingFilesTest::atMost320RegionsPerPage() {
    QStringList previous;
    QStringList lesson;
    // 100 previous regions at x 0 to 99, then 300 current ones at x 100 to 399, each after a
    // broken line.
    for (int i = 0; i < 100; ++i)
        previous << regionAt("2-3", i);
    for (int i = 100; i < 400; ++i)
        lesson << "｛2-3,broken｝" << regionAt("2-3", i);
    const PageRegions page =
        linvora::pageRegions(QStringLiteral("2-3"), lesson, QStringLiteral("第一课"), previous);
    QCOMPARE(page.regions.size(), kMaxPageRegions);
    // Region i has x i and number i+1, so broken lines use up no numbers and the cut keeps the
    // earliest regions.
    for (int i = 0; i < kMaxPageRegions; ++i) {
        QCOMPARE(page.regions[i].number, i + 1);
        QCOMPARE(page.regions[i].region.x, i);
    }
    // Previous regions come first, so the cut falls among the current lesson's regions.
    QCOMPARE(page.regions.last().set, RegionSet::Current);
}

void TimingFilesTest::regionsFromStoredFiles() {
    QTemporaryDir dir;
    const auto write = [&dir](const QString& name, const QList<QByteArray>& lines) {
        QFile file(dir.filePath(name + QStringLiteral(".lrc")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Lines are joined with CR LF and no line end follows the last one.
        file.write(lines.join("\r\n"));
    };
    // The read below opens 目录.lrc, so this relies on kContentsPage naming that file.
    write(kContentsPage,
          {storedLine(contentsLine("2-3", "第一课")), storedLine(contentsLine("6-7", "第二课"))});
    // Only the second line of the previous lesson is on page 6-7; the one on 4-5 must be dropped.
    write(QStringLiteral("第一课"), {storedLine(header("4-5", "2") + "[0:01,0:02]＠上一页"),
                                     storedLine(header("6-7", "2") + "[0:40.5,0]＠第一课的结尾")});
    // A header with four fields and an undecodable "%%%" line sit between two good regions;
    // readLessonLines keeps "%%%" as written, and pageRegions skips both bad lines.
    write(QStringLiteral("第二课"),
          {storedLine(header("6-7", "1") + "秋天"), storedLine("｛6-7,1,2,3｝坏行"), "%%%",
           storedLine(header("6-7", "4") + "解读＠秋天#13 来了")});

    const auto contents = linvora::readLessonLines(dir.filePath("目录.lrc"));
    QVERIFY(contents);
    const LessonOfPage lesson = linvora::lessonOfPage(*contents, QStringLiteral("6-7"));
    QCOMPARE(lesson.lessonFile, QStringLiteral("第二课"));
    QCOMPARE(lesson.previousLessonFile, QStringLiteral("第一课"));
    const auto current = linvora::readLessonLines(dir.filePath(lesson.lessonFile + ".lrc"));
    const auto previous =
        linvora::readLessonLines(dir.filePath(lesson.previousLessonFile + ".lrc"));
    QVERIFY(current && previous);
    QCOMPARE(current->at(2), QStringLiteral("%%%"));

    const PageRegions page =
        linvora::pageRegions(QStringLiteral("6-7"), *current, lesson.previousLessonFile, *previous);
    QCOMPARE(page.previousLessonFile, QStringLiteral("第一课"));
    // One previous region plus two current ones; the two bad lines are numbered nowhere.
    QCOMPARE(page.regions.size(), 3);
    QCOMPARE(page.regions[0].set, RegionSet::Previous);
    QCOMPARE(page.regions[0].region.caption, QStringLiteral("第一课的结尾"));
    QCOMPARE(page.regions[1].region.word, QStringLiteral("秋天"));
    QCOMPARE(page.regions[2].number, 3);
    // "#13" followed by a blank turns into a line break, so the stored commentary "秋天#13 来了" shows
    // as two lines.
    QCOMPARE(withLineBreaks(page.regions[2].region.commentary), QStringLiteral("秋天\n来了"));
}

void TimingFilesTest::regionRect_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("pictureTopLeft");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("design size") << "｛2-3,100,200,50,40,1｝" << 100 << QPoint(0, 0)
                                 << QRect(100, 200, 50, 40);
    // Values scale by zoom/100 and round down before the picture's offset is added: 101 × 1.33 =
    // 134.33 → 134, 99 → 131, 33 → 43, 7 → 9.
    QTest::newRow("rounded down") << "｛2-3,101,99,33,7,1｝" << 133 << QPoint(12, 5)
                                  << QRect(134 + 12, 131 + 5, 43, 9);
    QTest::newRow("half size") << "｛2-3,101,99,33,7,1｝" << 50 << QPoint(-20, 0)
                               << QRect(50 - 20, 49, 16, 3);
    // -101 × 0.5 = -50.5 gives -50, so the rounding is toward zero and not downward.
    QTest::newRow("negative left truncates toward zero")
        << "｛2-3,-101,0,10,10,1｝" << 50 << QPoint(0, 0) << QRect(-50, 0, 5, 5);
    const int limit = std::numeric_limits<int>::max() / 4;
    // 999999999 × 2 would still fit an int, yet both left and width come back as int max / 4,
    // which shows the cap applies to each value.
    QTest::newRow("huge values are held") << "｛2-3,999999999,0,999999999,10,1｝" << 200
                                          << QPoint(0, 0) << QRect(limit, 0, limit, 20);
}

void TimingFilesTest::regionRect() {
    QFETCH(QString, line);
    QFETCH(int, zoom);
    QFETCH(QPoint, pictureTopLeft);
    QFETCH(QRect, rect);
    const auto region = linvora::parseRegionLine(line);
    QVERIFY(region);
    QCOMPARE(linvora::regionRect(*region, zoom, pictureTopLeft), rect);
}

void TimingFilesTest::recordingLessonFile_data() {
    QTest::addColumn<QString>("previous");
    QTest::addColumn<int>("regionLeft");
    QTest::addColumn<QString>("recording");
    // The picture starts at 100 and is 1001 pixels wide: its half ends at 600.5.
    QTest::newRow("no previous lesson") << "" << 150 << "第二课";
    QTest::newRow("left edge of the picture") << "第一课" << 100 << "第一课";
    QTest::newRow("last pixel of the left half") << "第一课" << 600 << "第一课";
    QTest::newRow("right half") << "第一课" << 601 << "第二课";
    QTest::newRow("left of the picture") << "第一课" << 50 << "第一课";
}

void TimingFilesTest::recordingLessonFile() {
    QFETCH(QString, previous);
    QFETCH(int, regionLeft);
    QFETCH(QString, recording);
    // The current lesson is always 第二课, with a picture whose left edge is 100 and whose width is
    // 1001.
    QCOMPARE(
        linvora::recordingLessonFile(QStringLiteral("第二课"), previous, regionLeft, 100, 1001),
        recording);
}

void TimingFilesTest::behaviour_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<RegionSet>("set");
    QTest::addColumn<ClickAction>("click");
    QTest::addColumn<HoverStyle>("hover");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("datum");
    const auto C = RegionSet::Current;
    const auto P = RegionSet::Previous;
    // Each line uses the header's fixed geometry on page 6-7; only the type and the text differ.
    const QString link = header("6-7", "0") + "<10-11>第三课＠";
    const QString segment = header("6-7", "2") + "[0:01,0:02]＠第一段";
    const QString timed = header("6-7", "3") + "[0:01,0:02]＠It is autumn.";
    const QString word = header("6-7", "3") + "苹果＠apple";
    const QString silent = header("6-7", "3") + "[]＠apple";
    const QString note = header("6-7", "4") + "＠写秋天";
    QTest::newRow("link") << link << C << ClickAction::GoToPage << HoverStyle::Frame << "第三课"
                          << "10-11";
    QTest::newRow("link, previous lesson")
        << link << P << ClickAction::GoToPage << HoverStyle::FrameAndCaption << "第三课"
        << "10-11";
    QTest::newRow("word") << header("6-7", "1") + " 秋天" << P << ClickAction::PlayWord
                          << HoverStyle::Frame << ""
                          << "秋天";
    // For a time pair, the datum keeps the square brackets, unlike the bracketText field the
    // parser fills.
    QTest::newRow("segment") << segment << P << ClickAction::PlayTimePair
                             << HoverStyle::FrameAndCaption << "第一段"
                             << "[0:01,0:02]";
    QTest::newRow("timed sentence")
        << timed << C << ClickAction::PlayTimePair << HoverStyle::Translation << "It is autumn."
        << "[0:01,0:02]";
    // A timed sentence from the previous lesson still shows its translation but does not play.
    QTest::newRow("timed sentence, previous lesson")
        << timed << P << ClickAction::None << HoverStyle::Translation << "It is autumn."
        << "[0:01,0:02]";
    QTest::newRow("sentence naming a word")
        << word << C << ClickAction::PlayWord << HoverStyle::Translation << "apple"
        << "苹果";
    QTest::newRow("sentence with empty brackets and no word")
        << silent << C << ClickAction::None << HoverStyle::Translation << "apple"
        << "";
    QTest::newRow("sentence without word or brackets")
        << header("6-7", "3") + "＠apple" << C << ClickAction::None << HoverStyle::Translation
        << "apple"
        << "";
    // Commentary opens in both sets; only the hover differs, a hint for the current lesson and a
    // plain frame for the previous one.
    QTest::newRow("commentary") << note << C << ClickAction::OpenCommentary
                                << HoverStyle::CommentaryHint << ""
                                << "写秋天";
    QTest::newRow("commentary, previous lesson")
        << note << P << ClickAction::OpenCommentary << HoverStyle::Frame << ""
        << "写秋天";
    QTest::newRow("other type") << header("6-7", "5") + "＠x" << C << ClickAction::None
                                << HoverStyle::None << ""
                                << "";
}

void TimingFilesTest::behaviour() {
    QFETCH(QString, line);
    QFETCH(RegionSet, set);
    QFETCH(ClickAction, click);
    QFETCH(HoverStyle, hover);
    QFETCH(QString, text);
    QFETCH(QString, datum);
    const auto region = linvora::parseRegionLine(line);
    QVERIFY(region);
    const RegionBehaviour b = linvora::regionBehaviour(*region, set);
    QCOMPARE(b.click, click);
    QCOMPARE(b.hover, hover);
    QCOMPARE(b.text, text);
    QCOMPARE(b.datum, datum);
}

void TimingFilesTest::shortCaption_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    // A caption shows only with two or more characters and no letter u in either case.
    QTest::newRow("two characters") << "秋天" << true;
    QTest::newRow("one character") << "秋" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("capital U") << "Unit 1" << false;
    QTest::newRow("small u") << "第一段 bu" << false;
    QTest::newRow("other letters") << "Lesson 1" << true;
}

void TimingFilesTest::shortCaption() {
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QCOMPARE(linvora::showsShortCaption(text), shown);
}

void TimingFilesTest::lineBreaks() {
    // Only "#13" followed by a blank is replaced, blank included; "#13三" stays as written, and a
    // trailing "#13 " becomes a final line break.
    QCOMPARE(linvora::withLineBreaks(QStringLiteral("一#13 二#13三#13 ")),
             QStringLiteral("一\n二#13三\n"));
}

// Creates no GUI application and runs the private slots in order, each _data slot before its
// partner.
QTEST_GUILESS_MAIN(TimingFilesTest)
#include "tst_timing_files.moc"
