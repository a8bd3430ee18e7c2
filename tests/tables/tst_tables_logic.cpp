// Rules of the character table and its quick-memory view: unit names, the
// selection of checked units and kinds on a small character file, the texts,
// the grid's rows and sizing, stepping, display modes and type sizes.
#include "data/data_paths.h"
#include "data_fixture.h"
#include "tables/char_table.h"
#include "tables/quick_memory.h"

#include <QTest>

#include <memory>

using namespace linvora;
using namespace linvora::testing;

// Logic tests for the character table and quick-memory helpers, each data-driven slot paired with
// its _data table. The DataFixture built in initTestCase lives for the whole run. Its volume-3
// character file is shared by the selection and broken-file rows.
class TablesLogicTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void unitNames_data();
    void unitNames();
    void selection_data();
    void selection();
    void brokenCharacterFile();
    void gridRows_data();
    void gridRows();
    void gridSizing_data();
    void gridSizing();
    void showModes_data();
    void showModes();
    void stepping_data();
    void stepping();
    void typeSizeLimits();
    void labelLayout_data();
    void labelLayout();

private:
    // Owns the fixture folder for the whole run; initTestCase makes it the program folder, so
    // charTableFile resolves into it.
    std::unique_ptr<DataFixture> m_data;
};

void TablesLogicTest::initTestCase() {
    m_data = std::make_unique<DataFixture>();
    // The program folder must be set before any charTableFile call. The records below are read by
    // lesson name and kind flag: rows with "1" come back for kind 1 (to write), rows with "0" for
    // kind 2 (to recognise). The digit after "lesson" is the unit, so filter "lesson1," takes
    // lesson101 and lesson102 but not lesson801.
    setProgramFolder(m_data->root());
    // The table reads Data\RJ\xml whatever the case of the folder on disk.
    m_data->writeCharFile(QStringLiteral("rj"), 3,
                          {{"lesson101", "天", "tiān", "0"},
                           {"lesson101", "地", "dì", "1"},
                           {"lesson102", "人", "rén", "1"},
                           {"lesson201", "日", "rì", "1"},
                           {"lesson305", "月", "yuè", "0"},
                           {"lesson305", "水", "shuǐ", "1"},
                           {"lesson801", "火", "huǒ", "1"}});
}

void TablesLogicTest::cleanupTestCase() {
    // Resets the program folder to empty once every row has run, so later code does not resolve
    // paths into the fixture.
    setProgramFolder({});
}

// Volumes 1 and 2 have their own unit names, volumes 3 to 11 the eight numbered units, volume 12
// only the first five, and any volume outside 1 to 12 none.
void TablesLogicTest::unitNames_data() {
    QTest::addColumn<int>("volume");
    QTest::addColumn<QStringList>("names");
    const QStringList eight{"第一单元", "第二单元", "第三单元", "第四单元",
                            "第五单元", "第六单元", "第七单元", "第八单元"};
    QTest::newRow("volume 1") << 1 << QStringList{"识字(一)", "汉语拼音(一)", "汉语拼音(二)",
                                                  "课文(一)", "识字(二)",     "课文(二)",
                                                  "课文(三)", "课文(四)"};
    QTest::newRow("volume 2") << 2 << QStringList{"识字(一)", "课文(一)", "课文(二)", "课文(三)",
                                                  "识字(二)", "课文(四)", "课文(五)", "课文(六)"};
    QTest::newRow("volume 3") << 3 << eight;
    QTest::newRow("volume 11") << 11 << eight;
    QTest::newRow("volume 12") << 12 << eight.mid(0, 5);
    // Volumes 0 and 13 lie outside the range, so the result is an empty list, not an error.
    QTest::newRow("no volume 0") << 0 << QStringList();
    QTest::newRow("no volume 13") << 13 << QStringList();
}

void TablesLogicTest::unitNames() {
    QFETCH(int, volume);
    QFETCH(QStringList, names);
    QCOMPARE(charTableUnitNames(volume), names);
    // The parentheses are ASCII.
    QVERIFY(!charTableUnitNames(volume).join(QString()).contains(u'（'));
}

// kind 0 takes both kinds of character, 1 only those to write and 2 only those to recognise;
// checked holds one flag per unit, unit 1 first.
void TablesLogicTest::selection_data() {
    QTest::addColumn<int>("volume");
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("chars");
    QTest::addColumn<QStringList>("pinyins");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");

    // Each checked unit i gives "lesson{i+1}," in unit order, so units 1 and 3 give
    // "lesson1,lesson3,".
    const QList<bool> oneAndThree{true, false, true, false, false, false, false, false};
    // Units 1 and 3 match lesson101, lesson101, lesson102, lesson305 and lesson305: five
    // characters, kept in file order. lesson201 and lesson801 fall outside the filter.
    QTest::newRow("units 1 and 3, all")
        << 3 << oneAndThree << 0 << "lesson1,lesson3," << QStringList{"天", "地", "人", "月", "水"}
        << QStringList{"tiān", "dì", "rén", "yuè", "shuǐ"} << "二年级上——[会写+认读]"
        << "二年级上——所选单元（会写+认读），生字5个";
    QTest::newRow("units 1 and 3, to write")
        << 3 << oneAndThree << 1 << "lesson1,lesson3," << QStringList{"地", "人", "水"}
        << QStringList{"dì", "rén", "shuǐ"} << "二年级上——[会写]"
        << "二年级上——所选单元（会写），生字3个";
    QTest::newRow("units 1 and 3, to recognise")
        << 3 << oneAndThree << 2 << "lesson1,lesson3," << QStringList{"天", "月"}
        << QStringList{"tiān", "yuè"} << "二年级上——[认读]"
        << "二年级上——所选单元（认读），生字2个";
    QTest::newRow("unit 8 only") << 3 << QList<bool>{false, false, false, false,
                                                     false, false, false, true}
                                 << 0 << "lesson8," << QStringList{"火"} << QStringList{"huǒ"}
                                 << "二年级上——[会写+认读]"
                                 << "二年级上——所选单元（会写+认读），生字1个";
    // The list has only two flags, so the filter is built from what is given. The only unit-2
    // record (lesson201) is flagged "1", so kind 2 selects nothing while title and status are
    // still built.
    QTest::newRow("a unit without characters of the kind")
        << 3 << QList<bool>{false, true} << 2 << "lesson2," << QStringList() << QStringList()
        << "二年级上——[认读]"
        << "二年级上——所选单元（认读），生字0个";
    // With nothing checked the filter is the empty string and the selection is empty.
    QTest::newRow("every unit unchecked") << 3 << QList<bool>(8, false) << 0 << "" << QStringList()
                                          << QStringList() << "二年级上——[会写+认读]"
                                          << "二年级上——所选单元（会写+认读），生字0个";
    // No file is written for volume 12; the selection comes back empty but the title and status
    // still name the volume, with a count of 0.
    QTest::newRow("volume without a character file")
        << 12 << QList<bool>(5, true) << 0 << "lesson1,lesson2,lesson3,lesson4,lesson5,"
        << QStringList() << QStringList() << "六年级下——[会写+认读]"
        << "六年级下——所选单元（会写+认读），生字0个";
}

// Chains the pieces as the table uses them: the checked list becomes a filter, the filter selects
// characters from the volume's file, and the selection's count feeds the status text.
void TablesLogicTest::selection() {
    QFETCH(int, volume);
    QFETCH(QList<bool>, checked);
    QFETCH(int, kind);
    QFETCH(QString, filter);
    QFETCH(QStringList, chars);
    QFETCH(QStringList, pinyins);
    QFETCH(QString, title);
    QFETCH(QString, status);
    QCOMPARE(unitFilter(checked), filter);
    // selectUnitChars sees only the filter string, never the checked list, so unitFilter's output
    // must match exactly.
    const CharSelection selection = selectUnitChars(charTableFile(volume), filter, kind);
    QCOMPARE(selection.chars, chars);
    QCOMPARE(selection.pinyins, pinyins);
    QCOMPARE(charTableTitle(volume, kind), title);
    QCOMPARE(charTableStatus(volume, kind, selection.count()), status);
}

void TablesLogicTest::brokenCharacterFile() {
    // A file cut off after its first records keeps what could be read, or nothing.
    m_data->writeFile(QStringLiteral("Data/rj/xml/hanzi4.xml"), "<root><lesson101 Chinese=");
    QCOMPARE(selectUnitChars(charTableFile(4), QStringLiteral("lesson1,"), 0).count(), 0);
    m_data->writeFile(QStringLiteral("Data/rj/xml/hanzi4.xml"), "not xml at all");
    QCOMPARE(selectUnitChars(charTableFile(4), QStringLiteral("lesson1,"), 0).count(), 0);
}

// The grid has ten columns. For example 25 items fill two rows and put 5 in a third, and 433 items
// give 43 full rows plus 3.
void TablesLogicTest::gridRows_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lastRowFilled");
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("one") << 1 << 1 << 1;
    QTest::newRow("a full row") << 10 << 1 << 10;
    QTest::newRow("one more") << 11 << 2 << 1;
    QTest::newRow("25") << 25 << 3 << 5;
    QTest::newRow("a volume") << 433 << 44 << 3;
}

void TablesLogicTest::gridRows() {
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, lastRowFilled);
    // The row count is count divided by ten, rounded up: 11 items give 2 rows.
    QCOMPARE(gridRowCount(count), rows);
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(i);
    int filled = 0;
    // Counts the filled cells of the last row. With no items rows − 1 is −1, so cellText must
    // return empty for row −1 for the count to stay 0.
    for (int c = 0; c < kCharTableColumns; ++c)
        filled += cellText(items, c, rows - 1).isEmpty() ? 0 : 1;
    QCOMPARE(filled, lastRowFilled);
    if (count > 0)
        QCOMPARE(cellText(items, (count - 1) % 10, (count - 1) / 10), items.last());
    // Columns outside 0 to 9 give an empty cell rather than reaching into the next row.
    QCOMPARE(cellText(items, 10, 0), QString());
    QCOMPARE(cellText(items, -1, 0), QString());
}

// The cell side is mainWidth / 11 with integer division: 549 gives 49 and 550 gives 50. The font
// steps up at the boundaries these rows pin (49/50, 69/70, 119/120, 199/200), and a cell of 200
// leaves the font unset.
void TablesLogicTest::gridSizing_data() {
    QTest::addColumn<int>("mainWidth");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("fontSize"); // 0: unchanged
    QTest::newRow("1100") << 1100 << 100 << 40;
    QTest::newRow("minimum window") << 707 << 64 << 25;
    QTest::newRow("49") << 549 << 49 << 15;
    QTest::newRow("50") << 550 << 50 << 20;
    QTest::newRow("69") << 769 << 69 << 25;
    QTest::newRow("70") << 770 << 70 << 30;
    QTest::newRow("80") << 880 << 80 << 36;
    QTest::newRow("99") << 1099 << 99 << 36;
    QTest::newRow("119") << 1319 << 119 << 40;
    QTest::newRow("120") << 1320 << 120 << 46;
    QTest::newRow("150") << 1650 << 150 << 50;
    QTest::newRow("180") << 1980 << 180 << 56;
    QTest::newRow("199") << 2199 << 199 << 56;
    QTest::newRow("200 keeps the font") << 2200 << 200 << 0;
    // −5 / 11 truncates to 0, so a missing width gives a zero cell and the smallest font, 15.
    QTest::newRow("no width") << -5 << 0 << 15;
}

void TablesLogicTest::gridSizing() {
    QFETCH(int, mainWidth);
    QFETCH(int, cell);
    QFETCH(int, fontSize);
    const GridSizing sizing = linvora::gridSizing(mainWidth);
    QCOMPARE(sizing.columnWidth, cell);
    QCOMPARE(sizing.rowHeight, cell);
    // An unset font size becomes 0 so the "keeps the font" row can state it.
    QCOMPARE(sizing.fontSize.value_or(0), fontSize);
}

// Each row's data tag is the mode's display text, checked against showModeTexts in showModes.
void TablesLogicTest::showModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pinyin");
    QTest::addColumn<bool>("character");
    QTest::addColumn<bool>("speaks");
    QTest::newRow("仅显示拼音") << 0 << true << false << true;
    QTest::newRow("仅显示汉字") << 1 << false << true << true;
    QTest::newRow("拼音和汉字都显示") << 2 << true << true << true;
    QTest::newRow("拼音和汉字不显示") << 3 << false << false << true;
    // Mode 4 shows pinyin like mode 0 but without speaking.
    QTest::newRow("显示拼音（不发音）") << 4 << true << false << false;
}

void TablesLogicTest::showModes() {
    QFETCH(int, mode);
    QFETCH(bool, pinyin);
    QFETCH(bool, character);
    QFETCH(bool, speaks);
    const ShowContent content = showContent(mode);
    QCOMPARE(content.pinyin, pinyin);
    QCOMPARE(content.character, character);
    QCOMPARE(content.speaks, speaks);
    QCOMPARE(showModeTexts().size(), 5);
    // The data tag doubles as the expected text, so renaming a row here breaks the comparison.
    QCOMPARE(showModeTexts()[mode], QString::fromUtf8(QTest::currentDataTag()));
}

// Positions are 1-based over five items. Step mode 0 is stepping by hand; the other modes in these
// rows run or restart the clock. At either end the position stays, nothing is shown and an end box
// is named.
void TablesLogicTest::stepping_data() {
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("stepMode");
    QTest::addColumn<bool>("timerOn");
    QTest::addColumn<int>("newPosition");
    QTest::addColumn<bool>("newTimerOn");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("box");
    const int none = int(EndBox::None);
    const int finished = int(EndBox::Finished);
    const int first = int(EndBox::AtFirst);
    // Five items throughout.
    QTest::newRow("next by hand") << true << 2 << 0 << false << 3 << false << true << none;
    QTest::newRow("next on the clock") << true << 2 << 2 << true << 3 << true << true << none;
    QTest::newRow("next after a pause") << true << 2 << 3 << false << 3 << true << true << none;
    // Stepping past item 5 keeps position 5, stops the clock and asks for the Finished box.
    QTest::newRow("next at the end") << true << 5 << 2 << true << 5 << false << false << finished;
    QTest::newRow("previous") << false << 3 << 1 << true << 2 << true << true << none;
    QTest::newRow("previous by hand") << false << 3 << 0 << false << 2 << false << true << none;
    // At item 1 going back keeps the position, shows nothing and keeps the clock as it was,
    // whether on or off.
    QTest::newRow("previous at the start, clock on")
        << false << 1 << 4 << true << 1 << true << false << first;
    QTest::newRow("previous at the start, clock off")
        << false << 1 << 4 << false << 1 << false << false << first;
}

void TablesLogicTest::stepping() {
    QFETCH(bool, forward);
    QFETCH(int, position);
    QFETCH(int, stepMode);
    QFETCH(bool, timerOn);
    QFETCH(int, newPosition);
    QFETCH(bool, newTimerOn);
    QFETCH(bool, shown);
    QFETCH(int, box);
    const Step step =
        forward ? nextStep(position, 5, stepMode) : previousStep(position, stepMode, timerOn);
    QCOMPARE(step.position, newPosition);
    QCOMPARE(step.timerOn, newTimerOn);
    QCOMPARE(step.show, shown);
    QCOMPARE(int(step.box), box);
    // itemAt is 1-based: position 3 of three gives "c", while 0 and 4 give empty.
    QCOMPARE(itemAt({"a", "b", "c"}, 3), QStringLiteral("c"));
    QCOMPARE(itemAt({"a", "b", "c"}, 4), QString());
    QCOMPARE(itemAt({"a", "b", "c"}, 0), QString());
}

void TablesLogicTest::typeSizeLimits() {
    // Intervals in milliseconds by step mode; mode 0 (by hand) has none.
    const int intervals[] = {0, 3000, 5000, 10000, 20000, 30000, 60000};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(stepInterval(i), intervals[i]);
    // An index past the table gives 0, not an out-of-range read.
    QCOMPARE(stepInterval(7), 0);
    QCOMPARE(stepModeTexts()[kInitialStepMode], QStringLiteral("自动播放，间隔5秒"));

    int size = kInitialTypeSize;
    // The initial type size converts to 107 pixels.
    QCOMPARE(pointsToPixels(size), 107);
    // Ten smaller steps from the initial size end exactly at 30 without a box; an eleventh stays
    // at 30 and asks for one.
    for (int i = 0; i < 10; ++i) {
        const TypeSize t = smallerType(size);
        QVERIFY(!t.box);
        size = t.size;
    }
    QCOMPARE(size, 30);
    QCOMPARE(smallerType(size).size, 30);
    QVERIFY(smallerType(size).box);
    // A size below the floor, such as 12, is raised to 30 and also asks for the box.
    QCOMPARE(smallerType(12).size, 30);
    QVERIFY(smallerType(12).box);

    // Fifty larger steps are enough to reach the 240 cap from 30; at 240 the result asks for no
    // box.
    for (int i = 0; i < 50; ++i)
        size = largerType(size).size;
    QCOMPARE(size, 240);
    QVERIFY(!largerType(240).box);
    QCOMPARE(largerType(238).size, 243); // below the cap it still grows by a step
    // A size above the cap, such as 300, comes back down to 240.
    QCOMPARE(largerType(300).size, 240);
}

// At height 900, pinyin alone gets 796 pixels centred, the character alone leaves pinyin 10, and
// both split with pinyin at the bottom of its part and the character at the top of its own. Mode 3
// reports no change, and height 50 leaves pinyin no height.
void TablesLogicTest::labelLayout_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<int>("pinyinHeight");
    QTest::addColumn<int>("pinyinPlace");
    QTest::addColumn<int>("charPlace");
    const int top = int(VerticalPlace::Top);
    const int centre = int(VerticalPlace::Centre);
    const int bottom = int(VerticalPlace::Bottom);
    QTest::newRow("pinyin only") << 0 << 900 << true << 796 << centre << centre;
    QTest::newRow("silent pinyin") << 4 << 900 << true << 796 << centre << centre;
    QTest::newRow("character only") << 1 << 900 << true << 10 << centre << centre;
    QTest::newRow("both") << 2 << 900 << true << 403 << bottom << top;
    QTest::newRow("neither") << 3 << 900 << false << 0 << centre << centre;
    QTest::newRow("too small") << 0 << 50 << true << 0 << centre << centre;
}

void TablesLogicTest::labelLayout() {
    QFETCH(int, mode);
    QFETCH(int, height);
    QFETCH(bool, changes);
    QFETCH(int, pinyinHeight);
    QFETCH(int, pinyinPlace);
    QFETCH(int, charPlace);
    const LabelLayout layout = linvora::labelLayout(mode, height);
    QCOMPARE(layout.changes, changes);
    // When nothing changes the other fields carry no meaning, so they are not compared.
    if (!changes)
        return;
    QCOMPARE(layout.pinyinHeight, pinyinHeight);
    QCOMPARE(int(layout.pinyin), pinyinPlace);
    QCOMPARE(int(layout.character), charPlace);
    // buttonRowLeft takes no row data; a 1440-wide row puts the buttons at 403.
    QCOMPARE(buttonRowLeft(1440), 403);
}

// The functions under test need no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TablesLogicTest)
#include "tst_tables_logic.moc"
