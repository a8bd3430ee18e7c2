// The verdicts of answers and what handing a paper in counts, scores and plays.
#include "testpapers/marking.h"

#include <QTest>

#include <climits>

using namespace linvora;

// Registers PaperKind with the meta-type system so multipleChoice_data can add it as a column and
// multipleChoice can QFETCH it.
Q_DECLARE_METATYPE(linvora::PaperKind)

class MarkingTest : public QObject {
    Q_OBJECT

private slots:
    void blanks_data();
    void blanks();
    void choices();
    void multipleChoice_data();
    void multipleChoice();
    void matching_data();
    void matching();
    void matchingClicks();
    void strikeOut();
    void results_data();
    void results();
    void scoreSounds_data();
    void scoreSounds();
    void clock_data();
    void clock();
};

// The rows fix blankVerdict's rules. Typed text and key that differ only in full-width digits,
// full-width comma, ideographic space or Chinese punctuation forms still give 100. Letter case,
// tone marks, other text and an empty entry give -1.
void MarkingTest::blanks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("verdict");
    QTest::newRow("same") << "天空"
                          << "天空" << 100;
    // Both sides are evened out before they are compared. "１２, 3" and "12，3" end as the same
    // digits and comma, and the space after the typed comma is not counted either, so the verdict
    // is 100.
    QTest::newRow("full-width digits, comma and blanks") << "１２, 3"
                                                         << "12，3" << 100;
    QTest::newRow("ideographic space") << "春　天"
                                       << "春天" << 100;
    QTest::newRow("punctuation forms") << "好！对？是；“啊”。"
                                       << "好!对?是;\"啊\"." << 100;
    QTest::newRow("case counts") << "a"
                                 << "A" << -1;
    QTest::newRow("untouched is wrong") << ""
                                        << "天" << -1;
    QTest::newRow("other text") << "地"
                                << "天" << -1;
    QTest::newRow("tone marks count") << "ba"
                                      << "bà" << -1;
}

void MarkingTest::blanks() {
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(int, verdict);
    QCOMPARE(blankVerdict(typed, answer), verdict);
}

// trueFalseVerdict gives -1 for a wrong or empty mark, whereas singleChoiceVerdict gives 0 for a
// wrong letter. An empty choice against an empty key is also 0, so two empty strings do not count
// as a match.
void MarkingTest::choices() {
    QCOMPARE(trueFalseVerdict(QStringLiteral("√"), QStringLiteral("√")), 100);
    QCOMPARE(trueFalseVerdict(QStringLiteral("×"), QStringLiteral("√")), -1);
    QCOMPARE(trueFalseVerdict(QString(), QStringLiteral("√")), -1);
    QCOMPARE(singleChoiceVerdict(QStringLiteral("B"), QStringLiteral("B")), 100);
    QCOMPARE(singleChoiceVerdict(QStringLiteral("A"), QStringLiteral("B")), 0);
    QCOMPARE(singleChoiceVerdict(QString(), QString()), 0);
}

// Only the exact set of choices counts: one extra or one missing choice gives 0. The key "13" is
// accepted for the checked items "1" and "3" under both LessonTest and Comprehensive.
void MarkingTest::multipleChoice_data() {
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<PaperKind>("kind");
    QTest::addColumn<int>("verdict");
    const auto L = PaperKind::LessonTest;
    const auto C = PaperKind::Comprehensive;
    QTest::newRow("A and C, key 13") << QStringList{"1", "3"} << "13" << L << 100;
    QTest::newRow("A and C, paper") << QStringList{"1", "3"} << "13" << C << 100;
    QTest::newRow("one too many") << QStringList{"1", "3", "4"} << "13" << C << 0;
    QTest::newRow("one too few") << QStringList{"1"} << "13" << L << 0;
    QTest::newRow("nothing checked, paper") << QStringList{} << "13" << C << 0;
}

void MarkingTest::multipleChoice() {
    QFETCH(QStringList, checked);
    QFETCH(QString, answer);
    QFETCH(PaperKind, kind);
    QFETCH(int, verdict);
    QCOMPARE(multipleChoiceVerdict(checked, answer, kind), verdict);
}

void MarkingTest::matching_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("links");
    QTest::addColumn<int>("verdict");
    // Clicks 3 and 2 link first, then 1 and 4, so the links read "2314". The verdict is 100
    // because 23 and 14 are the key's pairs, whatever order they were made in.
    QTest::newRow("pairs in any order") << QList<int>{3, 2, 1, 4} << "1423"
                                        << "2314" << 100;
    QTest::newRow("a wrong pair") << QList<int>{1, 2, 3, 4} << "1423"
                                  << "1234" << 0;
    // Only 1 and 4 are linked, so the key's pair 23 is missing and the verdict is 0 even though
    // the one link made is right.
    QTest::newRow("not all linked") << QList<int>{1, 4} << "1423"
                                    << "14" << 0;
    // 2-3 stands across the key's pairs 12 and 34: it is not one of them.
    QTest::newRow("across two keyed pairs") << QList<int>{2, 3, 1, 4} << "1234"
                                            << "2314" << 0;
    // Trace: 1 is selected, then 3 from the same column replaces it, and 4 links with 3 to give
    // "34". Then 1 and 2 give "12". The key 1234 holds both pairs, so the verdict is 100.
    QTest::newRow("same column moves the selection") << QList<int>{1, 3, 4, 1, 2} << "1234"
                                                     << "3412" << 100;
}

// Each row builds a four-item panel, replays the clicks in order, and checks both the link text
// and the verdict.
void MarkingTest::matching() {
    QFETCH(QList<int>, clicks);
    QFETCH(QString, answer);
    QFETCH(QString, links);
    QFETCH(int, verdict);
    MatchingPanel panel(4, answer);
    for (int item : clicks)
        panel.click(item);
    QCOMPARE(panel.linkText(), links);
    QCOMPARE(panel.verdict(), verdict);
}

// Walks one six-item panel through selecting, linking and a refused click on a linked item. It
// then calls relink, which empties the links, frees the items and drops the verdict back to 0.
void MarkingTest::matchingClicks() {
    MatchingPanel panel(6, QStringLiteral("142536"));
    // A first click only selects, so click returns no link; the second click, from the other
    // column, returns the link with its left and right items.
    QVERIFY(!panel.click(1));
    QCOMPARE(panel.item(1), MatchingPanel::Item::Selected);
    const auto link = panel.click(4);
    QVERIFY(link);
    QCOMPARE(link->left, 1);
    QCOMPARE(link->right, 4);
    QCOMPARE(panel.item(4), MatchingPanel::Item::Linked);
    // A linked item takes no more clicks.
    QVERIFY(!panel.click(4));
    QCOMPARE(panel.item(4), MatchingPanel::Item::Linked);
    panel.click(6);
    panel.click(5); // the link is written smaller first: 56
    QCOMPARE(panel.linkText(), QStringLiteral("1456"));
    panel.relink();
    QCOMPARE(panel.linkText(), QString());
    QCOMPARE(panel.links().size(), 0);
    QCOMPARE(panel.item(1), MatchingPanel::Item::Free);
    QCOMPARE(panel.verdict(), 0);
}

void MarkingTest::strikeOut() {
    // Untouched: the first word counts as wrong, the second is not counted.
    StrikeOutPair pair(false);
    QCOMPARE(pair.firstVerdict(), -2);
    QCOMPARE(pair.secondVerdict(), -3);
    pair.strike(true); // the wrong word
    QCOMPARE(pair.firstVerdict(), -1);
    QCOMPARE(pair.secondVerdict(), -2);
    pair.strike(false); // changed to the right one
    // A second strike moves the stroke to the partner instead of adding one. Afterwards only the
    // second word is struck and it scores 100, while the first keeps -1.
    QVERIFY(pair.secondStruck() && !pair.firstStruck());
    QCOMPARE(pair.secondVerdict(), 100);
    QCOMPARE(pair.firstVerdict(), -1);
}

// Percent and score come from the same tally. The percent counts answers; the score starts at 100,
// subtracts the points of wrong answers and is held at 0 from below.
void MarkingTest::results_data() {
    QTest::addColumn<QList<int>>("marks"); // Mark values
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<int>("percent"); // -1: none
    QTest::addColumn<int>("score");
    const int R = int(Mark::Right), W = int(Mark::Wrong), H = int(Mark::HandMarked),
              N = int(Mark::NotCounted);
    // 90 percent is 9 of 10, with the hand-marked answer going with the right ones. The score
    // loses only the wrong answer's 10 points, not the hand-marked 10.
    QTest::newRow("8 right, 1 wrong, 1 hand-marked")
        << QList<int>{R, R, R, R, R, R, R, R, W, H} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 10, 10}
        << 90 << 90;
    // Two of four right is 50 percent, and 100 − 3 − 3 = 94.
    QTest::newRow("two wrong blanks of 3 points")
        << QList<int>{R, W, W, R} << QList<int>{3, 3, 3, 3} << 50 << 94;
    // With only NotCounted marks there is no percent, so value_or gives -1, and nothing is taken
    // from 100.
    QTest::newRow("nothing to count") << QList<int>{N, N} << QList<int>{5, 5} << -1 << 100;
    // The wrong answer still halves the percent, but its 0 points take nothing off the score.
    QTest::newRow("a wrong answer without valid points")
        << QList<int>{W, R} << QList<int>{0, 4} << 50 << 100;
    // A paper whose points add up to more than 100: nothing answered is 0, not −195.
    QTest::newRow("more points lost than there are")
        << QList<int>{W, W, W} << QList<int>{95, 100, 100} << 0 << 0;
    // Points that would overflow the sum still leave 0.
    QTest::newRow("huge points") << QList<int>{W, W, W} << QList<int>{INT_MAX, INT_MAX, INT_MAX}
                                 << 0 << 0;
}

void MarkingTest::results() {
    QFETCH(QList<int>, marks);
    QFETCH(QList<int>, points);
    QFETCH(int, percent);
    QFETCH(int, score);
    Tally tally;
    // marks and points are read in step, so each row must give both lists the same length.
    for (qsizetype i = 0; i < marks.size(); ++i)
        tally.add(Mark(marks[i]), points[i]);
    QCOMPARE(lessonTestPercent(tally).value_or(-1), percent);
    QCOMPARE(testPaperScore(tally), score);
}

// The rows sit at the edges of the score bands. 100 has its own file, and 99 and 90 share one; 59
// to 41, 40 to 21 and 20 to 2 share one each, while 89, 70 and 60 are checked alone. 1 and
// negative scores get no file, while 0 gets test9.mp3.
void MarkingTest::scoreSounds_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("file"); // empty: none
    QTest::newRow("100") << 100 << "test1.mp3";
    QTest::newRow("99") << 99 << "test2.mp3";
    QTest::newRow("90") << 90 << "test2.mp3";
    QTest::newRow("89") << 89 << "test3.mp3";
    QTest::newRow("70") << 70 << "test4.mp3";
    QTest::newRow("60") << 60 << "test5.mp3";
    QTest::newRow("59") << 59 << "test6.mp3";
    QTest::newRow("41") << 41 << "test6.mp3";
    QTest::newRow("40") << 40 << "test7.mp3";
    QTest::newRow("21") << 21 << "test7.mp3";
    QTest::newRow("20") << 20 << "test8.mp3";
    QTest::newRow("2") << 2 << "test8.mp3";
    QTest::newRow("1") << 1 << "";
    QTest::newRow("0") << 0 << "test9.mp3";
    QTest::newRow("negative") << -6 << "";
}

void MarkingTest::scoreSounds() {
    QFETCH(int, value);
    QFETCH(QString, file);
    QCOMPARE(scoreSoundFile(value).value_or(QString()), file);
}

// 65 seconds reads 01分05秒. 125 minutes 9 seconds (7509 seconds) reads 25分09秒, so only the last two
// digits of the minutes are shown and no hours.
void MarkingTest::clock_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0 << "用时：00分00秒";
    QTest::newRow("a minute and five") << 65 << "用时：01分05秒";
    QTest::newRow("125 minutes show 25") << 125 * 60 + 9 << "用时：25分09秒";
}

void MarkingTest::clock() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(elapsedTimeText(seconds), text);
}

// Marking needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(MarkingTest)
#include "tst_marking.moc"
