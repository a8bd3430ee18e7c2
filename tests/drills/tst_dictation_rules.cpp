// The rules of 我念你写: the steps of a dictation, the entry's refusals, the pace,
// the marking of characters written on the screen, and the word list's grid.
#include "drills/dictation_rules.h"
#include "drills/written_character.h"
#include "tables/word_list_layout.h"

#include <QTest>

using namespace linvora;

Q_DECLARE_METATYPE(linvora::SelectedNode)
Q_DECLARE_METATYPE(linvora::WrittenCharacter)

class TestDictationRules : public QObject {
    Q_OBJECT

private slots:
    void wholeRun_data();
    void wholeRun();
    void stepOutsideTheList();
    void refusals_data();
    void refusals();
    void listsOfEachKind();
    void paces();
    void paceClock();
    void writtenItem_data();
    void writtenItem();
    void wordListLayout_data();
    void wordListLayout();
};

// Steps from the start until the end message: what each reads, the progress bar,
// and that the count in the status line never goes past the item count.
void TestDictationRules::wholeRun_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("progress");
    QTest::newRow("3 items") << 3 << QList<int>{33, 66, 100};
    QTest::newRow("2 items") << 2 << QList<int>{50, 100};
    QTest::newRow("7 items") << 7 << QList<int>{14, 28, 42, 57, 71, 85, 100};
}

void TestDictationRules::wholeRun() {
    QFETCH(int, count);
    QFETCH(QList<int>, progress);
    const QString title = QStringLiteral("一年级上册→【1 天地人】");
    int index = 0;
    for (int i = 0; i < count; ++i) {
        const DictationStep step = dictationStep(index, count, title);
        QCOMPARE(step.play, i);
        QCOMPARE(step.secondRead, i);
        QCOMPARE(step.progress, std::optional<int>(progress[i]));
        QCOMPARE(step.status, std::optional<QString>(dictationStatus(i + 1, count, title)));
        QVERIFY(!step.ended);
        QCOMPARE(step.nextIndex, i + 1);
        index = step.nextIndex;
    }
    // The step past the last item reads nothing and ends the dictation.
    const DictationStep last = dictationStep(index, count, title);
    QCOMPARE(last.play, -1);
    QCOMPARE(last.secondRead, count);
    QVERIFY(!last.progress);
    QVERIFY(!last.status);
    QVERIFY(last.ended);
    QCOMPARE(last.nextIndex, 0);
    QCOMPARE(dictationStatus(2, 3, title),
             QStringLiteral("已经听写【2】词，共【3】词_______当前课程：一年级上册→【1 天地人】"));
}

void TestDictationRules::stepOutsideTheList() {
    // "btnread" before the first step asks for item -1: nothing is read.
    const DictationStep before = dictationStep(-1, 3, {});
    QCOMPARE(before.play, -1);
    QVERIFY(!before.ended);
}

void TestDictationRules::refusals_data() {
    QTest::addColumn<SelectedNode>("node");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("characters");
    QTest::addColumn<QString>("boxTitle");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<bool>("pressed");
    const SelectedNode lesson{true, 3, false, QStringLiteral("第一单元"),
                              QStringLiteral("1 天地人")};
    const QString chosen = QStringLiteral("一年级上册→【1 天地人】");
    QTest::newRow("edition node") << SelectedNode{true, 0, true, {}, QStringLiteral("小学语文")}
                                  << chosen << 5 << QStringLiteral("学习说明！")
                                  << QStringLiteral(
                                         "您选择的不是具体的课文！\r请选择具体的课文进行学习。")
                                  << false;
    SelectedNode pinyin = lesson;
    pinyin.unitCaption = QStringLiteral("汉语拼音");
    QTest::newRow("pinyin lesson")
        << pinyin << chosen << 5 << QStringLiteral("练习说明！")
        << QStringLiteral("汉语拼音，不包括在本练习中，请选择“同步学课文”进入汉语拼音的学习！\r"
                          "也可以选择课文（非汉语拼音）进行练习")
        << false;
    QTest::newRow("no lesson yet")
        << SelectedNode{true, 2, true, {}, QStringLiteral("第一单元")} << QString() << 0
        << QStringLiteral("学习说明！")
        << QStringLiteral("请通过左侧目录，先选择用于学习的具体课程！") << true;
    const QString fewer = QStringLiteral("本课程中用于听写练习的字词数量少于2个！\r"
                                         "请选择其它课文进行相关字词的练习！");
    QTest::newRow("one character")
        << lesson << chosen << 1 << QStringLiteral("生字练习说明！") << fewer << true;
    QTest::newRow("no characters")
        << lesson << chosen << 0 << QStringLiteral("生字练习说明！") << fewer << true;
    QTest::newRow("two characters") << lesson << chosen << 2 << QString() << QString() << false;
}

void TestDictationRules::refusals() {
    QFETCH(SelectedNode, node);
    QFETCH(QString, title);
    QFETCH(int, characters);
    QFETCH(QString, boxTitle);
    QFETCH(QString, boxText);
    QFETCH(bool, pressed);
    const auto refusal = dictationRefusal(node, title, characters);
    QCOMPARE(refusal.has_value(), !boxTitle.isEmpty());
    if (!refusal)
        return;
    QCOMPARE(refusal->box.title, boxTitle);
    QCOMPARE(refusal->box.text, boxText);
    QCOMPARE(refusal->pressed, pressed);
}

void TestDictationRules::listsOfEachKind() {
    LessonState lesson;
    lesson.lessonChars = {"日", "月", "水"};
    lesson.lessonCharPinyins = {"rì", "yuè", "shuǐ"};
    lesson.masterChars = {"日"};
    lesson.masterCharPinyins = {"rì"};
    lesson.lessonWords = {"日月", "山水"};
    QCOMPARE(dictationItems(lesson, DictationKind::AllChars).soundTexts, lesson.lessonCharPinyins);
    QCOMPARE(dictationItems(lesson, DictationKind::MasterChars).items, lesson.masterChars);
    QCOMPARE(dictationItems(lesson, DictationKind::MasterChars).soundTexts,
             lesson.masterCharPinyins);
    // A word is read from a recording named after the word itself.
    QCOMPARE(dictationItems(lesson, DictationKind::Words).soundTexts, lesson.lessonWords);

    QVERIFY(!dictationEmptyList(DictationKind::AllChars));
    QCOMPARE(dictationEmptyList(DictationKind::MasterChars)->text,
             QStringLiteral("本课没有“必需掌握”的生字！\r"
                            "可以进行“全部生字”的默写试一下你的水平吧！"));
    QCOMPARE(dictationEmptyList(DictationKind::Words)->text,
             QStringLiteral("本课没有要听写的词语！\r\r"
                            "可以进行“全部生字”的默写试一下你的水平吧！"));
    QVERIFY(dictationButtonCaption(DictationKind::MasterChars).endsWith(QChar(0x3000)));
}

void TestDictationRules::paces() {
    QCOMPARE(dictationPaceTexts(),
             (QStringList{"6秒", "8秒", "10秒", "15秒", "20秒", "30秒", "60秒", "手动"}));
    const QList<int> intervals{6000, 8000, 10000, 15000, 20000, 30000, 60000, 0};
    for (int i = 0; i < intervals.size(); ++i)
        QCOMPARE(dictationPaceInterval(i), intervals[i]);
    QCOMPARE(dictationPaceTexts()[kDictationDefaultPace], QStringLiteral("8秒"));
}

void TestDictationRules::paceClock() {
    // Started at a timed pace, switched to manual and back: it ticks again.
    PaceClock clock{true, 6000};
    QVERIFY(clock.ticks());
    clock.interval = dictationPaceInterval(7);
    QVERIFY(!clock.ticks());
    clock.interval = 10000;
    QVERIFY(clock.ticks());
    // Started in manual: a timed pace chosen later does not start it.
    PaceClock manual{false, 0};
    manual.interval = 6000;
    QVERIFY(!manual.ticks());
}

// Each box judged (its recogniser's guesses and verdict): what the word list
// shows for the item, and whether the whole item was right.
void TestDictationRules::writtenItem_data() {
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<WrittenCharacter>>("boxes");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("right");
    // A right box shows the expected character, though the recogniser's first
    // guess was a look-alike.
    QTest::newRow("word right") << QStringLiteral("山水")
                                << QList<WrittenCharacter>{{{"山", "出"}, true},
                                                           {{"永", "水"}, true}}
                                << QStringLiteral("山水") << true;
    QTest::newRow("right though the recogniser missed it")
        << QStringLiteral("月") << QList<WrittenCharacter>{{{"丹", "匀"}, true}}
        << QStringLiteral("月") << true;
    QTest::newRow("one box wrong")
        << QStringLiteral("山日") << QList<WrittenCharacter>{{{"山"}, true}, {{"目", "日"}, false}}
        << QStringLiteral("山目") << false;
    QTest::newRow("one box empty")
        << QStringLiteral("山水") << QList<WrittenCharacter>{{{"山"}, true}, {}}
        << QStringLiteral("山□") << false;
    QTest::newRow("boxes missing")
        << QStringLiteral("山水") << QList<WrittenCharacter>{} << QStringLiteral("□□") << false;
    QTest::newRow("blanks are not boxes")
        << QStringLiteral(" 大 ") << QList<WrittenCharacter>{{{"大"}, true}} << QStringLiteral("大")
        << true;
    QTest::newRow("no characters")
        << QStringLiteral(" ") << QList<WrittenCharacter>{} << QString() << false;
}

void TestDictationRules::writtenItem() {
    QFETCH(QString, expected);
    QFETCH(QList<WrittenCharacter>, boxes);
    QFETCH(QString, written);
    QFETCH(bool, right);
    const WrittenItem item = markWrittenItem(expected, boxes);
    QCOMPARE(item.written, written);
    QCOMPARE(item.right, right);
}

void TestDictationRules::wordListLayout_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<int>("fontPoints");
    QTest::addColumn<int>("capacity");
    QTest::newRow("all characters") << 0 << 6 << 80 << 489 << 45 << 42;
    QTest::newRow("characters to master") << 1 << 6 << 80 << 489 << 45 << 42;
    QTest::newRow("words") << 2 << 5 << 150 << 760 << 26 << 35;
}

void TestDictationRules::wordListLayout() {
    QFETCH(int, mode);
    QFETCH(int, columns);
    QFETCH(int, columnWidth);
    QFETCH(int, gridWidth);
    QFETCH(int, fontPoints);
    QFETCH(int, capacity);
    const WordListLayout layout = linvora::wordListLayout(mode);
    QCOMPARE(layout.columns, columns);
    QCOMPARE(layout.columnWidth, columnWidth);
    QCOMPARE(layout.gridWidth, gridWidth);
    QCOMPARE(layout.fontPoints, fontPoints);
    QCOMPARE(layout.capacity(), capacity);
    QCOMPARE(layout.itemAt(0, 0), 0);
    QCOMPARE(layout.itemAt(1, 0), columns);
    QCOMPARE(layout.itemAt(6, columns - 1), capacity - 1);
    QCOMPARE(layout.itemAt(7, 0), -1);
    QCOMPARE(layout.itemAt(0, columns), -1);
    QCOMPARE(layout.itemAt(-1, 0), -1);
}

QTEST_GUILESS_MAIN(TestDictationRules)
#include "tst_dictation_rules.moc"
