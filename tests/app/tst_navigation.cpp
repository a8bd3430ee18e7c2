/*
 * Checks the navigation helpers on data built in the test itself: settings read from INI text by
 * readSettings, a small table of contents from tree(), and character and word files written by
 * DataFixture. The cases cover how a lesson position becomes book number, key and codes, which
 * tree row opens for a grade, how lesson lists and report lessons come from a volume's character
 * file, which volume a report row stands for, which mode restarts, and how play arguments and
 * sentence ranges cope with non-numbers and 64-bit overflow. Each *_data table feeds the test of
 * the same name through QFETCH.
 */
#include "app/home_commands.h"
#include "app/navigation.h"
#include "data/ini_file.h"
#include "data_fixture.h"

#include <QStandardItemModel>
#include <QTest>

#include <limits>

using namespace linvora;
using namespace linvora::testing;

Q_DECLARE_METATYPE(linvora::ModeRestart)

namespace {

// The settings of a file with this GBegin, read by the program's own reader.
Settings settingsWith(const QString& gBegin) {
    // Only GBegin differs between callers; the [Book] page list is filled with the entries 0 to 23
    // joined by commas.
    QStringList pages;
    for (int i = 0; i < 24; ++i)
        pages << QString::number(i);
    IniFile ini;
    ini.parse(QStringLiteral("[BasicSet]\nGBegin=%1\n[Book]\npage=%2\n")
                  .arg(gBegin, pages.join(u','))
                  .toUtf8());
    return readSettings(ini).value();
}

// An edition with `volumes` volumes, each of two units of two lessons.
std::vector<TocNode> tree(int volumes) {
    // Each volume gets two units of two lessons, so every volume holds four lessons, the count
    // reportVolumeOfRows expects.
    TocNode edition{QStringLiteral("小学语文"), 0, 0, {}};
    for (int v = 0; v < volumes; ++v) {
        TocNode volume{QStringLiteral("册%1").arg(v + 1), 1, 2, {}};
        for (int u = 0; u < 2; ++u)
            volume.children.push_back(
                {QStringLiteral("单元"),
                 3,
                 4,
                 {{QStringLiteral("甲"), 5, 6, {}}, {QStringLiteral("乙"), 5, 6, {}}}});
        edition.children.push_back(volume);
    }
    return {edition};
}

} // namespace

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    void lessonPlace_data();
    void lessonPlace();
    void startSelection_data();
    void startSelection();
    void lessonListsFromFiles();
    void reportLessons();
    void reportVolumeOfRows();
    void modeRestart_data();
    void modeRestart();
    void lessonPlay_data();
    void lessonPlay();
    void homeSentencesOfHugeRanges();
};

void NavigationTest::lessonPlace_data() {
    QTest::addColumn<QString>("gBegin");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("bookNo");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("codes");
    // With GBegin 0 the book number is the volume, 4; the key joins unit 3 and the two-digit
    // lesson 12 as lesson312, and the codes are two digits each: 04, 03, 12.
    QTest::newRow("all volumes") << "0" << 4 << 3 << 12 << 4 << "lesson312"
                                 << "040312";
    // With GBegin 7 the book number becomes 7 while the codes still come from volume 1: 01, 01,
    // 02.
    QTest::newRow("one volume keeps its number") << "7" << 1 << 1 << 2 << 7 << "lesson102"
                                                 << "010102";
}

void NavigationTest::lessonPlace() {
    QFETCH(QString, gBegin);
    QFETCH(int, volume);
    QFETCH(int, unit);
    QFETCH(int, lesson);
    QFETCH(int, bookNo);
    QFETCH(QString, key);
    QFETCH(QString, codes);
    LessonState state;
    applyLessonPlace(
        state, {volume, unit, lesson, QStringLiteral("一年级上册"), QStringLiteral("1 天地人")},
        settingsWith(gBegin));
    QCOMPARE(state.bookNo, bookNo);
    QCOMPARE(state.lessonKey, key);
    QCOMPARE(state.bookCode + state.unitCode + state.lessonCode, codes);
    QCOMPARE(state.lessonName, QStringLiteral("1 天地人"));
    QCOMPARE(lessonStatusText(state), QStringLiteral("当前课文：一年级上册→【1 天地人】"));
}

void NavigationTest::startSelection_data() {
    QTest::addColumn<QString>("gBegin");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<int>("volumes");
    QTest::addColumn<QVariantList>("select"); // empty: nothing selected
    QTest::addColumn<QVariantList>("expand");
    QTest::addColumn<int>("checked"); // 0: no check changes
    QTest::addColumn<bool>("hideMenu");
    // With twelve volumes grade g selects the first lesson of volume index 2(g-1), so grade 1
    // gives 0 and grade 4 gives 6, and that grade is checked.
    QTest::newRow("grade 1") << "0"
                             << "1" << 12 << QVariantList{0, 0, 0, 0} << QVariantList{} << 1
                             << false;
    QTest::newRow("grade 4") << "0"
                             << "4" << 12 << QVariantList{0, 6, 0, 0} << QVariantList{} << 4
                             << false;
    // A grade outside 1 to 6, or one that is not a number, selects nothing and changes no check.
    QTest::newRow("grade outside 1-6")
        << "0"
        << "7" << 12 << QVariantList{} << QVariantList{} << 0 << false;
    QTest::newRow("not a number") << "0"
                                  << "x" << 12 << QVariantList{} << QVariantList{} << 0 << false;
    // With four volumes grade 5 has no volume at index 8: the first lesson is selected, path 0,1
    // expanded and 5 still checked; with two volumes grade 2 selects nothing yet still checks 2.
    QTest::newRow("missing volume, grade 5")
        << "0"
        << "5" << 4 << QVariantList{0, 0, 0, 0} << QVariantList{0, 1} << 5 << false;
    QTest::newRow("missing volume, grade 2")
        << "0"
        << "2" << 2 << QVariantList{} << QVariantList{} << 2 << false;
    // With GBegin 3 and a single volume the selected path has three steps, nothing is checked and
    // the grade menu is hidden.
    QTest::newRow("one volume") << "3"
                                << "4" << 1 << QVariantList{0, 0, 0} << QVariantList{0, 0} << 0
                                << true;
}

void NavigationTest::startSelection() {
    QFETCH(QString, gBegin);
    QFETCH(QString, grade);
    QFETCH(int, volumes);
    QFETCH(QVariantList, select);
    QFETCH(QVariantList, expand);
    QFETCH(int, checked);
    QFETCH(bool, hideMenu);
    // Empty lists become empty paths, so an absent optional, read through value_or, compares equal
    // to an expected empty list.
    const auto toPath = [](const QVariantList& list) {
        TreePath path;
        for (const QVariant& v : list)
            path.push_back(v.toInt());
        return path;
    };
    const StartSelection start =
        linvora::startSelection(tree(volumes), settingsWith(gBegin), grade);
    QCOMPARE(start.select.value_or(TreePath{}), toPath(select));
    QCOMPARE(start.expand.value_or(TreePath{}), toPath(expand));
    QCOMPARE(start.checkedGrade.value_or(0), checked);
    QCOMPARE(start.hideGradeMenu, hideMenu);
    // An empty tree never yields a selection, whatever the grade.
    QVERIFY(!linvora::startSelection({}, settingsWith(gBegin), grade).select);
}

void NavigationTest::lessonListsFromFiles() {
    DataFixture data;
    // Rows give key, character, pinyin and a flag; the character flagged 1 is the only one that
    // lands in masterChars.
    data.writeCharFile(QStringLiteral("rj"), 1,
                       {{"lesson101", "天", "tiān", "0"}, {"lesson101", "地", "dì", "1"}});
    data.writeWordFile(QStringLiteral("rj"), 1, {{"lesson101", "天地"}});
    const QString chars = data.path(QStringLiteral("Data/rj/xml/hanzi1.xml"));
    const QString words = data.path(QStringLiteral("Data/rj/xml/ciyu1.xml"));
    LessonState state;
    state.lessonKey = QStringLiteral("lesson101");
    readLessonLists(state, *VolumeRecords::open(chars), words);
    QCOMPARE(state.lessonChars, (QStringList{"天", "地"}));
    QCOMPARE(state.lessonCharPinyins, (QStringList{"tiān", "dì"}));
    QCOMPARE(state.masterChars, QStringList{"地"});
    QCOMPARE(state.lessonWords, QStringList{"天地"});
    // A character file that cannot be read leaves every character list empty.
    readLessonLists(state, *VolumeRecords::open(data.path(QStringLiteral("none.xml"))), words);
    QVERIFY(state.lessonChars.isEmpty() && state.lessonCharPinyins.isEmpty() &&
            state.masterChars.isEmpty());
    QCOMPARE(state.lessonWords, QStringList{"天地"});
}

// The parent report lists every lesson of the volume under the key its records
// use, with its characters as the character file has them.
void NavigationTest::reportLessons() {
    DataFixture data;
    // Lesson 2 of the first unit has no rows, and the key follows a lesson's place in its unit,
    // not its caption number: the caption 3 口耳目 becomes lesson201.
    data.writeCharFile(QStringLiteral("rj"), 1,
                       {{"lesson101", "天", "tiān", "0"},
                        {"lesson101", "地", "dì", "1"},
                        {"lesson201", "口", "kǒu", "0"}});
    const TocNode volume{
        QStringLiteral("一年级上册"),
        1,
        2,
        {{QStringLiteral("第一单元"),
          3,
          4,
          {{QStringLiteral("1 天地人"), 5, 6, {}}, {QStringLiteral("2 识字"), 5, 6, {}}}},
         {QStringLiteral("第二单元"), 3, 4, {{QStringLiteral("3 口耳目"), 5, 6, {}}}}}};
    const auto listed = [](const QList<record::ReportLesson>& lessons) {
        QStringList seen;
        for (const record::ReportLesson& l : lessons)
            seen << QStringLiteral("%1 %2 %3").arg(l.key, l.caption).arg(l.characters);
        return seen;
    };
    QCOMPARE(listed(linvora::reportLessons(volume, *VolumeRecords::open(data.path(
                                                       QStringLiteral("Data/rj/xml/hanzi1.xml"))))),
             (QStringList{"lesson101 1 天地人 2", "lesson102 2 识字 0", "lesson201 3 口耳目 1"}));
    // Without its character file every lesson is still listed, with no characters.
    QCOMPARE(listed(linvora::reportLessons(
                 volume, *VolumeRecords::open(data.path(QStringLiteral("none.xml"))))),
             (QStringList{"lesson101 1 天地人 0", "lesson102 2 识字 0", "lesson201 3 口耳目 0"}));
}

// The report's volume is the one the chosen row lies in; a course row stands for
// its first volume.
void NavigationTest::reportVolumeOfRows() {
    const std::vector<TocNode> toc = tree(2);
    QStandardItemModel model;
    // The lambda is held in a std::function so it can call itself for each child.
    const std::function<void(QStandardItem*, const TocNode&)> add = [&](QStandardItem* parent,
                                                                        const TocNode& node) {
        auto* item = new QStandardItem(node.text);
        parent->appendRow(item);
        for (const TocNode& child : node.children)
            add(item, child);
    };
    add(model.invisibleRootItem(), toc[0]);
    const Settings settings = settingsWith(QStringLiteral("0"));
    // The rows are the course at the top, the second volume under it, and the second lesson of
    // that volume's first unit.
    const QModelIndex course = model.index(0, 0);
    const QModelIndex second = model.index(1, 0, course);
    const QModelIndex lesson = model.index(1, 0, model.index(0, 0, second));
    const auto volumeOf = [&](const QModelIndex& row) {
        const auto volume = reportVolumeOfRow(row, toc, settings, DataLayout(QStringLiteral("rj")));
        return volume ? QStringLiteral("%1 %2 %3")
                            .arg(volume->book)
                            .arg(volume->caption)
                            .arg(volume->lessons.size())
                      : QString();
    };
    // A course row gives book 1, caption 册1 and four lessons; the second volume's row, its first
    // unit and a lesson in it all give book 2, and an invalid index gives no volume, shown as
    // empty text.
    QCOMPARE(volumeOf(course), QStringLiteral("1 册1 4"));
    QCOMPARE(volumeOf(second), QStringLiteral("2 册2 4"));
    QCOMPARE(volumeOf(second.model()->index(0, 0, second)), QStringLiteral("2 册2 4"));
    QCOMPARE(volumeOf(lesson), QStringLiteral("2 册2 4"));
    QCOMPARE(volumeOf({}), QString());
}

void NavigationTest::modeRestart_data() {
    QTest::addColumn<int>("modes"); // bits: home, test, browse, study, dictation, drill
    QTest::addColumn<bool>("hasChars");
    QTest::addColumn<ModeRestart>("restart");
    // Home and test restart even without characters, while study without characters turns into
    // NoCharacters.
    QTest::newRow("home without characters") << 0b000001 << false << ModeRestart::LessonHome;
    QTest::newRow("test without characters") << 0b000010 << false << ModeRestart::LessonTest;
    QTest::newRow("browse") << 0b000100 << true << ModeRestart::QuickBrowse;
    QTest::newRow("study") << 0b001000 << true << ModeRestart::CharStudy;
    QTest::newRow("study without characters") << 0b001000 << false << ModeRestart::NoCharacters;
    QTest::newRow("dictation") << 0b010000 << true << ModeRestart::Dictation;
    QTest::newRow("drill") << 0b100000 << true << ModeRestart::Drill;
    QTest::newRow("no mode") << 0 << true << ModeRestart::Nothing;
}

void NavigationTest::modeRestart() {
    QFETCH(int, modes);
    QFETCH(bool, hasChars);
    QFETCH(ModeRestart, restart);
    // Bit 0 stands for home up to bit 5 for drill, in the field order of ActiveModes.
    const ActiveModes active{bool(modes & 1), bool(modes & 2),  bool(modes & 4),
                             bool(modes & 8), bool(modes & 16), bool(modes & 32)};
    QCOMPARE(modeToRestart(active, hasChars), restart);
}

void NavigationTest::lessonPlay_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("toEnd");
    // The argument is start,end; an end of 0 means play to the end, otherwise the length is end
    // minus start, so 1200,5000 gives 3800.
    QTest::newRow("to the end") << "1200,0" << qint64(1200) << qint64(0) << true;
    QTest::newRow("a part") << "1200,5000" << qint64(1200) << qint64(3800) << false;
    // An unreadable start resets both values and plays to the end; an unreadable end keeps the
    // start and plays to the end.
    QTest::newRow("first not a number") << "x,5000" << qint64(0) << qint64(0) << true;
    QTest::newRow("second not a number") << "1200,y" << qint64(1200) << qint64(0) << true;
    QTest::newRow("one value") << "300" << qint64(300) << qint64(0) << true;
    QTest::newRow("large") << "5000000000,5000000100" << qint64(5000000000) << qint64(100) << false;
    // An end before the start gives a negative length, -300, rather than playing to the end.
    QTest::newRow("end before start") << "500,200" << qint64(500) << qint64(-300) << false;
    // From the lowest to the highest 64-bit value the difference would overflow, and the length
    // comes out as -1.
    QTest::newRow("length too long to count")
        << "-9223372036854775808,9223372036854775807" << std::numeric_limits<qint64>::min()
        << qint64(-1) << false;
    // A start beyond 64 bits is treated like a non-number: 0 and to the end.
    QTest::newRow("past 64 bits") << "99999999999999999999,5" << qint64(0) << qint64(0) << true;
}

void NavigationTest::lessonPlay() {
    QFETCH(QString, argument);
    QFETCH(qint64, start);
    QFETCH(qint64, length);
    QFETCH(bool, toEnd);
    const NarrationPart part = parseLessonPlay(argument);
    QCOMPARE(part.start, start);
    QCOMPARE(part.length, length);
    QCOMPARE(part.toEnd, toEnd);
    // The code 08 lets the home movie follow the narration; 09 does not.
    QVERIFY(homeMovieFollowsNarration(QStringLiteral("08")));
    QVERIFY(!homeMovieFollowsNarration(QStringLiteral("09")));
}

void NavigationTest::homeSentencesOfHugeRanges() {
    // Ranges whose end would not fit are dropped when the index is read.
    const auto sentences =
        parseSentenceIndex("9223372036854775807\t10\tx\n9223372036854775797\t10\ty\n");
    // The first range starts at the 64-bit maximum, so adding its length 10 overflows and it is
    // dropped; the second ends exactly at the maximum and is kept.
    QCOMPARE(sentences.size(), size_t(1));
    // homeSentences writes start and end joined by a comma, then a tab and the text.
    QCOMPARE(homeSentences(sentences),
             QStringLiteral("9223372036854775797,9223372036854775807\ty"));
}

QTEST_GUILESS_MAIN(NavigationTest)
#include "tst_navigation.moc"
