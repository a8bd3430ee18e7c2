// The review schedule over a simulated calendar: each row is a story of mistakes
// and reviews, day by day, and the days the item is asked on.
#include "record/review_schedule.h"

#include <QTest>

using namespace linvora::record;

namespace {

const QDate kStart(2026, 9, 1);

} // namespace

class ReviewScheduleTest : public QObject {
    Q_OBJECT

private slots:
    void calendar_data();
    void calendar();
    void notDueChangesNothing();
};

// A story: on day 0 the mistake. Then, each day, the item is asked if it is due,
// and answered with the next letter of `answers` (R right, W wrong); "M" at a day
// in `mistakes` is a new mistake in a drill that day.
void ReviewScheduleTest::calendar_data() {
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QList<int>>("mistakes");
    QTest::addColumn<QList<int>>("askedOn");
    QTest::addColumn<bool>("retired");

    QTest::newRow("three right reviews retire it")
        << "RRR" << QList<int>{} << QList<int>{1, 3, 7} << true;
    QTest::newRow("a wrong review starts over from that day")
        << "RWRRR" << QList<int>{} << QList<int>{1, 3, 4, 6, 10} << true;
    QTest::newRow("wrong at the last review")
        << "RRWRRR" << QList<int>{} << QList<int>{1, 3, 7, 8, 10, 14} << true;
    QTest::newRow("a new mistake starts over")
        << "RRRR" << QList<int>{2} << QList<int>{1, 3, 5, 9} << true;
    QTest::newRow("still in the book") << "RR" << QList<int>{} << QList<int>{1, 3, 7} << false;
}

void ReviewScheduleTest::calendar() {
    QFETCH(QString, answers);
    QFETCH(QList<int>, mistakes);
    QFETCH(QList<int>, askedOn);
    QFETCH(bool, retired);

    ReviewState state = afterMistake(kStart);
    QList<int> asked;
    qsizetype next = 0;
    for (int day = 1; day <= 30; ++day) {
        const QDate date = kStart.addDays(day);
        if (mistakes.contains(day))
            state = afterMistake(date);
        if (!state.isDue(date))
            continue;
        asked << day;
        if (next >= answers.size())
            break; // not answered: it stays due
        state = afterReview(state, date, answers[next++] == u'R');
    }
    QCOMPARE(asked, askedOn);
    QCOMPARE(state.retired, retired);
    QCOMPARE(state.dueDay().isValid(), !retired);
}

// Late or early: an item that is not due is not asked, and a review of it changes
// nothing; an overdue item is asked, and the next review is a day later at the
// earliest, then back on its first mistake's days.
void ReviewScheduleTest::notDueChangesNothing() {
    const ReviewState state = afterMistake(kStart);
    QCOMPARE(state.dueDay(), kStart.addDays(1));
    const ReviewState early = afterReview(state, kStart, true);
    QCOMPARE(early.rightStreak, 0);
    const ReviewState late = afterReview(state, kStart.addDays(5), true);
    QCOMPARE(late.rightStreak, 1);
    QCOMPARE(late.dueDay(), kStart.addDays(6));
    QVERIFY(!late.isDue(kStart.addDays(5)));
    QCOMPARE(afterReview(late, kStart.addDays(6), true).dueDay(), kStart.addDays(7));
}

QTEST_GUILESS_MAIN(ReviewScheduleTest)
#include "tst_review_schedule.moc"
