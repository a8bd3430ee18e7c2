/*
 * Unit tests for drill logic that runs without a window. drawAnswers picks answer buttons, alone
 * or with readings compared by readAlike, and drillLayout places the question, button row and
 * replay point. DrillRun steps through items in order or continuously, and BrowseRun handles
 * browse ticks and speeds. drillRefusal and browseRefusal choose the notice a lesson gets. Most
 * slots pair a _data table with a body that fetches its columns, and random draws repeat 200 times
 * per row so that each rule is checked over many placements.
 */
#include "data/program_random.h"
#include "drills/drill_questions.h"
#include "drills/practice_runs.h"

#include <QSet>
#include <QTest>

using namespace linvora;

class TestDrillQuestions : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot, so every drawAnswers call and continuous run below
    // follows from this fixed number passed to chance::pin.
    void initTestCase() { chance::pin(20261213); }

    void answers_data();
    void answers();
    void rightAnswerLandsEverywhere();
    void twoItemsFirstQuestion();
    void homophonesApart_data();
    void homophonesApart();
    void readAlikeRule_data();
    void readAlikeRule();
    void layout_data();
    void layout();
    void orderedRun();
    void continuousRun();
    void browse();
    void refusals_data();
    void refusals();
};

// Answer sets with what every draw must show: how many buttons, and that the texts
// differ and include the right one.
void TestDrillQuestions::answers_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("buttons");
    QTest::newRow("nine characters")
        << QStringList{"日", "月", "水", "火", "山", "石", "田", "禾", "口"} << 4 << 4;
    // Four items give four buttons, the most any row expects; the nine items of the first row are
    // also cut down to four.
    QTest::newRow("four characters") << QStringList{"大", "小", "多", "少"} << 0 << 4;
    // Different characters with one pinyin give fewer different texts than items.
    QTest::newRow("shared pinyin, three texts")
        << QStringList{"tā", "tā", "tā", "zài", "shì"} << 1 << 3;
    // Item 3 is zài; the three tā entries count as one text, so only two buttons can show.
    QTest::newRow("shared pinyin, two texts") << QStringList{"tā", "tā", "tā", "zài"} << 3 << 2;
    QTest::newRow("all one pinyin") << QStringList{"shì", "shì", "shì", "shì"} << 2 << 1;
    // A failed look-up is an empty text: right when it is the item's, never offered else.
    QTest::newRow("failed look-ups") << QStringList{"", "", "mù", "shǒu", ""} << 2 << 2;
    // Here the empty text is the right answer, so it appears as the right button beside four real
    // readings.
    QTest::newRow("failed look-up is the answer")
        << QStringList{"", "mù", "shǒu", "kǒu", "ěr"} << 0 << 4;
    // 口 listed twice counts once, so 口, 耳 and 目 give three buttons.
    QTest::newRow("character twice") << QStringList{"口", "耳", "口", "目"} << 0 << 3;
    // Three different characters still give only two buttons.
    QTest::newRow("three characters") << QStringList{"大", "小", "多"} << 1 << 2;
    QTest::newRow("two characters") << QStringList{"上", "下"} << 0 << 2;
    QTest::newRow("two, one pinyin") << QStringList{"tā", "tā"} << 1 << 1;
    QTest::newRow("three, two share") << QStringList{"tā", "tā", "zài"} << 0 << 2;
    QTest::newRow("one character") << QStringList{"一"} << 0 << 1;
}

void TestDrillQuestions::answers() {
    QFETCH(QStringList, answers);
    QFETCH(int, item);
    QFETCH(int, buttons);
    // Each draw must have exactly the row's button count, the item's text at drawn.correct and no
    // repeated text (the set size equals the count). It must offer only texts from the list, with
    // no empty text except at the right slot.
    for (int round = 0; round < 200; ++round) {
        const AnswerButtons drawn = drawAnswers(answers, item);
        QCOMPARE(drawn.captions.size(), buttons);
        QCOMPARE(drawn.captions[drawn.correct], answers[item]);
        QCOMPARE(QSet<QString>(drawn.captions.begin(), drawn.captions.end()).size(), buttons);
        for (int i = 0; i < drawn.captions.size(); ++i) {
            QVERIFY(answers.contains(drawn.captions[i]));
            if (i != drawn.correct)
                QVERIFY(!drawn.captions[i].isEmpty());
        }
    }
}

void TestDrillQuestions::rightAnswerLandsEverywhere() {
    const QStringList answers{"日", "月", "水", "火", "山"};
    int counts[4] = {};
    const int rounds = 4000;
    for (int i = 0; i < rounds; ++i)
        ++counts[drawAnswers(answers, 2).correct];
    for (int c : counts)
        QVERIFY2(c > rounds / 4 - 200 && c < rounds / 4 + 200, qPrintable(QString::number(c)));
}

void TestDrillQuestions::twoItemsFirstQuestion() {
    // Two or three items: when the first button draws the right item itself, the
    // second shows an earlier item, or the last one for the first question.
    const QStringList answers{"大", "小", "多"};
    bool sawRightFirst = false;
    for (int i = 0; i < 300; ++i) {
        const AnswerButtons drawn = drawAnswers(answers, 0);
        if (drawn.correct == 0) {
            sawRightFirst = true;
            // Asked item 0 of three, the other button shows the last item 多, because there is no
            // earlier one.
            QCOMPARE(drawn.captions, (QStringList{"大", "多"}));
        } else {
            // Otherwise the right answer 大 sits on the second button.
            QCOMPARE(drawn.correct, 1);
            QCOMPARE(drawn.captions[1], QStringLiteral("大"));
        }
        // Item 1 has an earlier item, so a right answer on the first button puts 大 on the second.
        const AnswerButtons later = drawAnswers(answers, 1);
        if (later.correct == 0)
            QCOMPARE(later.captions[1], QStringLiteral("大"));
    }
    QVERIFY(sawRightFirst);
}

// A character asked for its reading is never offered beside one read alike
// (禾 and 河 are both hé), which would be right too; a lesson of four or more
// shows fewer buttons when too few others are left.
void TestDrillQuestions::homophonesApart_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("buttons");
    // 河 is read "hé " with a trailing blank and still counts as hé, so only 日, 月, 水 and 火 can fill
    // the three wrong buttons.
    QTest::newRow("six, one pair")
        << QStringList{"禾", "日", "河", "月", "水", "火"}
        << QStringList{"hé", "rì", "hé ", "yuè", "shuǐ", "huǒ"} << 0 << 4;
    // With 河 asked, 禾 is left out, leaving 日 and 月 as candidates; the row expects two buttons.
    QTest::newRow("four, one pair")
        << QStringList{"禾", "日", "河", "月"} << QStringList{"hé", "rì", "hé", "yuè"} << 2 << 2;
    QTest::newRow("three, one pair")
        << QStringList{"禾", "河", "田"} << QStringList{"hé", "hé", "tián"} << 0 << 2;
    QTest::newRow("two read alike") << QStringList{"禾", "河"} << QStringList{"hé", "hé"} << 1 << 1;
    // " shì " with blanks matches the other three, so the right answer stands alone.
    QTest::newRow("all read alike") << QStringList{"是", "事", "市", "试"}
                                    << QStringList{"shì", "shì", "shì", " shì "} << 3 << 1;
    // Another tone is another reading; an unknown reading is like no other.
    QTest::newRow("tones differ") << QStringList{"禾", "喝", "田"}
                                  << QStringList{"hé", "hē", "tián"} << 0 << 2;
    // Empty readings match nothing, so all four characters stay eligible and four buttons show.
    QTest::newRow("unknown readings")
        << QStringList{"禾", "日", "河", "月"} << QStringList{"", "", "", ""} << 0 << 4;
}

void TestDrillQuestions::homophonesApart() {
    QFETCH(QStringList, answers);
    QFETCH(QStringList, readings);
    QFETCH(int, item);
    QFETCH(int, buttons);
    // Each wrong caption is mapped back to its reading through its index in answers; this works
    // because every row lists distinct characters.
    for (int round = 0; round < 200; ++round) {
        const AnswerButtons drawn = drawAnswers(answers, item, readings);
        QCOMPARE(drawn.captions.size(), buttons);
        QCOMPARE(drawn.captions[drawn.correct], answers[item]);
        for (int i = 0; i < drawn.captions.size(); ++i) {
            if (i == drawn.correct)
                continue;
            const QString reading = readings[answers.indexOf(drawn.captions[i])];
            QVERIFY2(!readAlike(readings[item], reading), qPrintable(drawn.captions.join(u' ')));
        }
    }
}

// Readings are alike after trimming blanks and ignoring letter case. A different tone mark keeps
// them apart, and an empty or blank reading matches nothing, not even another blank.
void TestDrillQuestions::readAlikeRule_data() {
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("alike");
    QTest::newRow("same") << "hé"
                          << "hé" << true;
    QTest::newRow("blanks around") << " hé"
                                   << "hé " << true;
    QTest::newRow("capital") << "Hé"
                             << "hé" << true;
    QTest::newRow("another tone") << "hé"
                                  << "hē" << false;
    QTest::newRow("another syllable") << "hé"
                                      << "tián" << false;
    QTest::newRow("both unknown") << ""
                                  << " " << false;
    QTest::newRow("one unknown") << "hé"
                                 << "" << false;
}

void TestDrillQuestions::readAlikeRule() {
    QFETCH(QString, reading);
    QFETCH(QString, other);
    QFETCH(bool, alike);
    // Both argument orders are checked, so the rule must give the same answer either way round.
    QCOMPARE(readAlike(reading, other), alike);
    QCOMPARE(readAlike(other, reading), alike);
}

void TestDrillQuestions::layout_data() {
    // Each row gives a drill kind and button count, then the expected question rectangle, top of
    // the button row, left edges and replay point.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QRect>("question");
    QTest::addColumn<int>("rowTop");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QPoint>("replay");
    // A 1200 x 660 panel: W/12 = 100, H/11 = 60.
    QTest::newRow("hear, four") << int(DrillKind::HearCharacter) << 4 << QRect() << 285
                                << QList<int>{240, 440, 640, 840} << QPoint(500, 179);
    QTest::newRow("hear, two") << int(DrillKind::HearCharacter) << 2 << QRect() << 285
                               << QList<int>{430, 650} << QPoint(500, 179);
    // Drills that show a question get a non-empty question rectangle and (-1, -1) as the replay
    // point; the listening drills get an empty rectangle and a real replay point.
    QTest::newRow("pinyin shown, four")
        << int(DrillKind::PinyinCharacter) << 4 << QRect(0, 0, 1200, 480) << 405
        << QList<int>{240, 440, 640, 840} << QPoint(-1, -1);
    // With the character shown, the four lefts step by 240 rather than 200, and the row starts at
    // 336 below a 420-high question.
    QTest::newRow("character shown, four")
        << int(DrillKind::CharacterPinyin) << 4 << QRect(0, 0, 1200, 420) << 336
        << QList<int>{160, 400, 640, 880} << QPoint(-1, -1);
    QTest::newRow("character shown, two")
        << int(DrillKind::CharacterPinyin) << 2 << QRect(0, 0, 1200, 420) << 336
        << QList<int>{370, 670} << QPoint(-1, -1);
    // Hearing pinyin moves both the row and the replay point down by 9 pixels (294 against 285,
    // 188 against 179).
    QTest::newRow("hear pinyin, two") << int(DrillKind::HearPinyin) << 2 << QRect() << 294
                                      << QList<int>{370, 670} << QPoint(500, 188);
    QTest::newRow("hear, three") << int(DrillKind::HearCharacter) << 3 << QRect() << 285
                                 << QList<int>{340, 540, 740} << QPoint(500, 179);
    QTest::newRow("hear pinyin, one")
        << int(DrillKind::HearPinyin) << 1 << QRect() << 294 << QList<int>{520} << QPoint(500, 188);
}

void TestDrillQuestions::layout() {
    QFETCH(int, kind);
    QFETCH(int, buttons);
    // Panel and button sizes are fixed here; QTEST compares each field with the data column of the
    // same name.
    const DrillLayout got = drillLayout(DrillKind(kind), QSize(1200, 660), buttons, QSize(200, 56));
    QTEST(got.question, "question");
    QTEST(got.rowTop, "rowTop");
    QTEST(got.buttonLefts, "lefts");
    QTEST(got.replay, "replay");
}

void TestDrillQuestions::orderedRun() {
    DrillRun run;
    // start(3, false) begins at index 0; progress is the index plus one, so 1 for the first item
    // and 3 for the last.
    run.start(3, false);
    QCOMPARE(run.index(), 0);
    QCOMPARE(run.progress(), 1);
    QCOMPARE(run.advance(), DrillRun::Step::Next);
    QCOMPARE(run.advance(), DrillRun::Step::Next);
    QCOMPARE(run.index(), 2);
    QCOMPARE(run.progress(), 3);
    // The end question comes right after the last item; the index stands past it.
    QCOMPARE(run.advance(), DrillRun::Step::EndQuestion);
    QVERIFY(!run.hasItem());
    // restart puts the run back at its first item, with progress 1.
    run.restart();
    QCOMPARE(run.index(), 0);
    QCOMPARE(run.progress(), 1);
    // The continuous mode switched off midway restarts; the advance then asks the second.
    run.advance();
    run.setContinuous(true);
    run.setContinuous(false);
    QCOMPARE(run.advance(), DrillRun::Step::Next);
    QCOMPARE(run.index(), 1);
    QCOMPARE(run.progress(), 2);
}

void TestDrillQuestions::continuousRun() {
    DrillRun run;
    // In continuous mode each of the 200 advances returns Next and leaves an item, and across the
    // run all five indices must appear.
    run.start(5, true);
    QSet<int> seen;
    for (int i = 0; i < 200; ++i) {
        QCOMPARE(run.advance(), DrillRun::Step::Next);
        QVERIFY(run.hasItem());
        seen.insert(run.index());
    }
    QCOMPARE(seen.size(), 5);
}

void TestDrillQuestions::browse() {
    BrowseRun run;
    run.start();
    // Right after start the interval is kFirstItemMs; the first tick then shows item 0 and takes
    // the Slow interval of 8000 ms.
    QCOMPARE(run.interval(), BrowseRun::kFirstItemMs);
    BrowseRun::Tick tick = run.tick(2, BrowseSpeed::Slow);
    QCOMPARE(tick.item, 0);
    QCOMPARE(tick.interval, 8000);
    // A speed chosen later does not replace the interval already set.
    tick = run.tick(2, BrowseSpeed::Fast);
    QCOMPARE(tick.item, 1);
    QCOMPARE(tick.interval, 8000);
    // With two items the third tick ends the run; next() then returns 0, and the following tick
    // shows item 0 again.
    tick = run.tick(2, BrowseSpeed::Fast);
    QVERIFY(tick.ended);
    QCOMPARE(run.next(), 0);
    QCOMPARE(run.tick(2, BrowseSpeed::Fast).item, 0);
    QCOMPARE(browseInterval(BrowseSpeed::Medium), 4000);
    QCOMPARE(browseInterval(BrowseSpeed::Fast), 2000);
    // The status line wraps the lesson title in 【】 and gives the 1-based position and the total
    // count.
    QCOMPARE(browseStatus(QStringLiteral("一年级上册→【7 日月山水】"), 1, 6),
             QStringLiteral("学习内容：【一年级上册→【7 日月山水】】，当前是第1个，字词总量：6"));
}

void TestDrillQuestions::refusals_data() {
    // Each row gives the node level, lesson title and character count. It then gives the expected
    // drill notice title (empty for none), that notice's pressed flag, and the browse notice
    // title.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("characters");
    QTest::addColumn<QString>("drillBox");
    QTest::addColumn<bool>("drillPressed");
    QTest::addColumn<QString>("browseBox");
    const QString lesson = QStringLiteral("一年级上册→【7 日月山水】");
    QTest::newRow("edition node") << 0 << lesson << 6 << "练习说明！" << false << "字词速记说明！";
    QTest::newRow("no characters") << 3 << lesson << 0 << "生字说明！" << false << "生字说明！";
    QTest::newRow("no lesson yet") << 2 << QString() << 0 << "生字说明！" << false << "练习说明！";
    QTest::newRow("no lesson, chars")
        << 2 << QStringLiteral("一年级") << 3 << "学习说明！" << true << "练习说明！";
    // One character refuses the drills but not the browse.
    QTest::newRow("one character") << 3 << lesson << 1 << "生字练习说明！" << true << "";
    // Two characters pass both checks, so neither notice appears.
    QTest::newRow("two characters") << 3 << lesson << 2 << "" << false << "";
}

void TestDrillQuestions::refusals() {
    QFETCH(int, level);
    QFETCH(QString, title);
    QFETCH(int, characters);
    QFETCH(QString, drillBox);
    QFETCH(bool, drillPressed);
    QFETCH(QString, browseBox);
    SelectedNode node;
    node.exists = true;
    node.level = level;
    // The refusal is tested for presence, and pressed is compared only when a refusal exists.
    const auto drill = drillRefusal(node, title, characters);
    QCOMPARE(drill ? drill->box.title : QString(), drillBox);
    if (drill)
        QCOMPARE(drill->pressed, drillPressed);
    const auto browse = browseRefusal(node, title, characters);
    QCOMPARE(browse ? browse->box.title : QString(), browseBox);
    // Writing needs only one character.
    const auto write = drillRefusal(node, title, characters, 1);
    // With a minimum of 1, a one-character lesson is not refused; other rows are not checked for
    // this call.
    if (characters == 1)
        QVERIFY(!write);
}

// Runs the slots under a core application without a GUI, since no slot here creates a widget.
QTEST_GUILESS_MAIN(TestDrillQuestions)
#include "tst_drill_questions.moc"
