// Judging written strokes against real stroke data: a child's wobbly stroke in
// the right place matches, the same stroke backwards, a later stroke, a retraced
// one, a scribble, a tap and a stroke in the wrong place do not; and the writing
// session's order, misses and hints.
#include "writing_fixture.h"

#include <QTest>

using namespace linvora;
using namespace linvora::testing;

namespace {

enum class Writing { Correct, Backwards, Later, Retrace, Scribble, Tap, Displaced };

// A back-and-forth scribble over the whole box.
const Polyline kBoxScribble{{150, 800}, {850, 700}, {150, 600}, {850, 500}, {150, 400},
                            {850, 300}, {150, 200}, {850, 100}, {150, 0}};

// The expected stroke's place gone over in a zig-zag.
Polyline zigZagAlong(const Polyline& median) {
    // The median is resampled to 13 evenly spaced points. Then points 0, 2, …, 12 are moved by
    // (-120, -120) and points 1, 3, …, 11 by (+120, +120). The result stays over the stroke's
    // place but swings across it, and the tests expect it to miss.
    Polyline line = resamplePolyline(median, 13);
    for (qsizetype i = 0; i < line.size(); ++i)
        line[i] += (i % 2 ? QPointF(120, 120) : QPointF(-120, -120));
    return line;
}

// This gives readable names for the failure message built in verdicts(). A value outside the four
// listed cases falls through to an empty string.
QString verdictName(StrokeVerdict verdict) {
    switch (verdict) {
    case StrokeVerdict::Match:
        return QStringLiteral("Match");
    case StrokeVerdict::Reversed:
        return QStringLiteral("Reversed");
    case StrokeVerdict::OutOfOrder:
        return QStringLiteral("OutOfOrder");
    case StrokeVerdict::Miss:
        return QStringLiteral("Miss");
    }
    return {};
}

} // namespace

// Q_OBJECT and the moc include at the end are needed for QTest to find the private slots as test
// functions. Each `_data` slot fills the table that its same-named test reads row by row.
class StrokeMatchTest : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void dotWithoutLength();
    void nothingToMatch();
    void resampling_data();
    void resampling();
    void sessionInOrder();
    void sessionMissesAndHint();
    void wholeCharacter_data();
    void wholeCharacter();
};

// This builds 5 characters × 7 writings = 35 rows, named like "十 tap". The Writing value is stored
// as an int because that is the column's type, and verdicts() casts it back.
void StrokeMatchTest::verdicts_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("writing");
    const struct {
        Writing writing;
        const char* name;
    } writings[] = {
        {Writing::Correct, "correct"},     {Writing::Backwards, "backwards"},
        {Writing::Later, "later stroke"},  {Writing::Retrace, "retraced"},
        {Writing::Scribble, "scribble"},   {Writing::Tap, "tap"},
        {Writing::Displaced, "displaced"},
    };
    for (const char16_t* ch : {u"大", u"人", u"口", u"十", u"水"}) {
        for (const auto& w : writings)
            QTest::addRow("%s %s", qPrintable(QString::fromUtf16(ch)), w.name)
                << QString::fromUtf16(ch) << int(w.writing);
    }
}

// Every stroke of the character is tried as the expected one.
void StrokeMatchTest::verdicts() {
    QFETCH(QString, character);
    QFETCH(int, writing);
    // sampleStrokes gives a value that is tested as a bool and then dereferenced. QVERIFY2 ends
    // the row if the sample set has no data for the character.
    const auto data = sampleStrokes(character);
    QVERIFY2(data, "stroke data of the sample set is missing");
    const QList<Polyline> medians = mediansOf(*data);
    const int n = int(medians.size());

    // matchStroke is judged against every median with one expected index. Both the verdict and the
    // stroke it names must agree. QVERIFY2 inside the lambda returns only from the lambda, so the
    // loop has to check for failure itself.
    const auto expect = [&](const Polyline& drawn, int expected, StrokeVerdict verdict,
                            int stroke) {
        const StrokeMatch match = matchStroke(drawn, medians, expected);
        const QString where = QStringLiteral("expected stroke %1, got %2 on stroke %3")
                                  .arg(expected)
                                  .arg(verdictName(match.verdict))
                                  .arg(match.stroke);
        QVERIFY2(match.verdict == verdict && match.stroke == stroke, qPrintable(where));
    };
    // Each stroke k of the character is taken in turn as the one expected next.
    for (int k = 0; k < n; ++k) {
        switch (Writing(writing)) {
        case Writing::Correct:
            expect(handWritten(medians[k]), k, StrokeVerdict::Match, k);
            // A second hand-written copy, shifted and made with handWritten's extra arguments,
            // must still match stroke k.
            expect(handWritten(medians[k], {-30, 25}, 25, 11), k, StrokeVerdict::Match, k);
            break;
        case Writing::Backwards:
            expect(reversed(handWritten(medians[k])), k, StrokeVerdict::Reversed, k);
            break;
        case Writing::Later:
            // Every stroke after k, written while k is expected, is reported as OutOfOrder and
            // named by its own index j. For the last stroke this loop does not run.
            for (int j = k + 1; j < n; ++j)
                expect(handWritten(medians[j]), k, StrokeVerdict::OutOfOrder, j);
            break;
        case Writing::Retrace:
            // Writing an earlier stroke again is a plain Miss with stroke -1, not OutOfOrder.
            // Stroke 0 has nothing before it, so it is skipped.
            if (k > 0)
                expect(handWritten(medians[k - 1]), k, StrokeVerdict::Miss, -1);
            break;
        case Writing::Scribble:
            // Both a scribble over the whole box and a zig-zag over the stroke's own place must
            // miss. Covering the right area is not enough.
            expect(kBoxScribble, k, StrokeVerdict::Miss, -1);
            expect(zigZagAlong(medians[k]), k, StrokeVerdict::Miss, -1);
            break;
        case Writing::Tap:
            // A tap is two points (5, 3) apart, about 5.8 units long, starting at the stroke's own
            // start.
            expect({medians[k].first(), medians[k].first() + QPointF(5, 3)}, k, StrokeVerdict::Miss,
                   -1);
            break;
        case Writing::Displaced:
            // The same hand-written shape moved 300 units diagonally either way must miss, so
            // place counts as well as shape.
            expect(handWritten(medians[k], {300, 300}), k, StrokeVerdict::Miss, -1);
            expect(handWritten(medians[k], {-300, -300}), k, StrokeVerdict::Miss, -1);
            break;
        }
        // This stops at the first failing stroke, so one bad case does not bury the rest under
        // repeated failures.
        if (QTest::currentTestFailed())
            return;
    }
}

// A dot given as a single median point has no shape to compare; its place decides.
void StrokeMatchTest::dotWithoutLength() {
    // The single median is one point at (500, 500). A short stroke crossing near it matches; the
    // same stroke moved 300 units left misses.
    const QList<Polyline> medians{{{500, 500}}};
    QCOMPARE(matchStroke({{480, 520}, {515, 485}}, medians, 0).verdict, StrokeVerdict::Match);
    QCOMPARE(matchStroke({{180, 520}, {215, 485}}, medians, 0).verdict, StrokeVerdict::Miss);
}

void StrokeMatchTest::nothingToMatch() {
    const QList<Polyline> medians{{{100, 500}, {900, 500}}};
    // Every degenerate input gives Miss rather than failing: empty writing, an expected index past
    // the one median (1) or below zero (-1), no medians at all, and an empty median.
    QCOMPARE(matchStroke({}, medians, 0).verdict, StrokeVerdict::Miss);
    QCOMPARE(matchStroke(medians[0], medians, 1).verdict, StrokeVerdict::Miss);
    QCOMPARE(matchStroke(medians[0], medians, -1).verdict, StrokeVerdict::Miss);
    QCOMPARE(matchStroke(medians[0], {}, 0).verdict, StrokeVerdict::Miss);
    QCOMPARE(matchStroke(medians[0], {Polyline()}, 0).verdict, StrokeVerdict::Miss);
}

// Resampling spaces points evenly by length along the line. Corner: length 200 and 5 points gives
// one every 50, turning the corner at (100, 0). Uneven: length 90 and 4 points gives one every 30.
// Repeated points add no length. One point is repeated count times. Empty stays empty.
void StrokeMatchTest::resampling_data() {
    QTest::addColumn<Polyline>("line");
    QTest::addColumn<int>("count");
    QTest::addColumn<Polyline>("expected");
    QTest::newRow("corner") << Polyline{{0, 0}, {100, 0}, {100, 100}} << 5
                            << Polyline{{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}};
    QTest::newRow("uneven points") << Polyline{{0, 0}, {10, 0}, {11, 0}, {90, 0}} << 4
                                   << Polyline{{0, 0}, {30, 0}, {60, 0}, {90, 0}};
    QTest::newRow("repeated points")
        << Polyline{{0, 0}, {0, 0}, {60, 0}, {60, 0}} << 3 << Polyline{{0, 0}, {30, 0}, {60, 0}};
    QTest::newRow("one point") << Polyline{{7, 8}} << 3 << Polyline{{7, 8}, {7, 8}, {7, 8}};
    QTest::newRow("empty") << Polyline{} << 3 << Polyline{};
}

void StrokeMatchTest::resampling() {
    QFETCH(Polyline, line);
    QFETCH(int, count);
    QFETCH(Polyline, expected);
    QCOMPARE(resamplePolyline(line, count), expected);
}

// 水 has 4 strokes in the sample data. Writing each in order matches and moves expectedStroke up by
// one. The character ends done, with no misses and no hint needed.
void StrokeMatchTest::sessionInOrder() {
    const auto data = sampleStrokes(QStringLiteral("水"));
    QVERIFY(data);
    WritingSession session(mediansOf(*data));
    QCOMPARE(session.strokeCount(), 4);
    for (int k = 0; k < 4; ++k) {
        QVERIFY(!session.isDone());
        QCOMPARE(session.submit(handWritten(session.medians()[k])).verdict, StrokeVerdict::Match);
        QCOMPARE(session.expectedStroke(), k + 1);
    }
    QVERIFY(session.isDone());
    QCOMPARE(session.totalMisses(), 0);
    QVERIFY(!session.neededAnyHint());
}

void StrokeMatchTest::sessionMissesAndHint() {
    const auto data = sampleStrokes(QStringLiteral("十"));
    QVERIFY(data);
    const QList<Polyline> medians = mediansOf(*data);
    WritingSession session(medians);
    // This tap is two points (3, 2) apart.
    const Polyline tap{{500, 500}, {503, 502}};

    // Two taps are two misses on stroke 0, which is not yet enough for a hint. The reversed first
    // stroke is the third miss and makes the hint due.
    session.submit(tap);
    session.submit(tap);
    QVERIFY(!session.hintDue());
    QCOMPARE(session.submit(reversed(handWritten(medians[0]))).verdict, StrokeVerdict::Reversed);
    QCOMPARE(session.missesOn(0), 3);
    QVERIFY(session.hintDue());
    // Any writing that is not the expected stroke leaves the order where it was.
    QCOMPARE(session.submit(handWritten(medians[1])).verdict, StrokeVerdict::OutOfOrder);
    QCOMPARE(session.expectedStroke(), 0);
    QCOMPARE(session.missesOn(0), 4);

    // Matching stroke 0 clears hintDue, but neededHint(0) stays true. The total of 5 is the 4
    // misses on stroke 0 plus the one tap on stroke 1.
    QCOMPARE(session.submit(handWritten(medians[0])).verdict, StrokeVerdict::Match);
    QVERIFY(!session.hintDue());
    QVERIFY(session.neededHint(0));
    QVERIFY(!session.neededHint(1));
    session.submit(tap);
    QCOMPARE(session.submit(handWritten(medians[1])).verdict, StrokeVerdict::Match);
    QVERIFY(session.isDone());
    QCOMPARE(session.totalMisses(), 5);
    QCOMPARE(session.missesOn(1), 1);
    QVERIFY(session.neededAnyHint());

    // Writing on a finished character counts for nothing.
    const StrokeMatch after = session.submit(handWritten(medians[1]));
    QCOMPARE(after.verdict, StrokeVerdict::Miss);
    QCOMPARE(after.stroke, -1);
    QCOMPARE(session.totalMisses(), 5);

    // restart resets the order, the miss counts, the hint record and the done state.
    session.restart();
    QCOMPARE(session.expectedStroke(), 0);
    QCOMPARE(session.totalMisses(), 0);
    QVERIFY(!session.neededAnyHint());
    QVERIFY(!session.isDone());
}

// A whole character written at once, as a dictation box hands it over: any
// order, direction, size and place, but every stroke where it belongs.
void StrokeMatchTest::wholeCharacter_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("writes");
    // This covers 2 characters × 11 changes. The first five changes must still be accepted as the
    // character; the last six must be rejected.
    for (const char* ch : {"水", "口"}) {
        const QString c = QString::fromUtf8(ch);
        QTest::addRow("%s as written", ch) << c << QString() << true;
        QTest::addRow("%s two strokes swapped", ch) << c << QStringLiteral("swapped") << true;
        QTest::addRow("%s one stroke backwards", ch) << c << QStringLiteral("backwards") << true;
        QTest::addRow("%s small and low", ch) << c << QStringLiteral("small") << true;
        QTest::addRow("%s squeezed", ch) << c << QStringLiteral("squeezed") << true;
        QTest::addRow("%s stroke missing", ch) << c << QStringLiteral("missing") << false;
        QTest::addRow("%s stroke added", ch) << c << QStringLiteral("extra") << false;
        QTest::addRow("%s one stroke twice", ch) << c << QStringLiteral("twice") << false;
        QTest::addRow("%s a stroke out of place", ch) << c << QStringLiteral("displaced") << false;
        QTest::addRow("%s a scribble for a stroke", ch) << c << QStringLiteral("scribble") << false;
        QTest::addRow("%s nothing written", ch) << c << QStringLiteral("empty") << false;
    }
}

void StrokeMatchTest::wholeCharacter() {
    QFETCH(QString, character);
    QFETCH(QString, change);
    QFETCH(bool, writes);
    const auto data = sampleStrokes(character);
    QVERIFY(data);
    const QList<Polyline> medians = mediansOf(*data);
    // Every stroke starts as a hand-written copy of its median, in order, before one change is
    // applied. An empty change matches no branch and leaves it as written.
    QList<Polyline> written;
    for (const Polyline& median : medians)
        written << handWritten(median);
    // Each point is scaled about the origin and then shifted. With "small", (500, 500) becomes
    // (550, 0). With "squeezed", (500, y) becomes (460, y).
    const auto transformed = [&](double sx, double sy, QPointF shift) {
        for (Polyline& line : written)
            for (QPointF& p : line)
                p = QPointF(p.x() * sx, p.y() * sy) + shift;
    };
    // "twice" keeps the stroke count but replaces the last stroke with a shifted copy of the
    // first. "missing" and "extra" change the count.
    if (change == QLatin1String("missing"))
        written.removeLast();
    else if (change == QLatin1String("extra"))
        written << handWritten(medians.first());
    else if (change == QLatin1String("twice"))
        written.last() = handWritten(medians.first(), {-20, 15});
    else if (change == QLatin1String("swapped"))
        written.swapItemsAt(0, 1);
    else if (change == QLatin1String("backwards"))
        written[1] = reversed(written[1]);
    else if (change == QLatin1String("small"))
        transformed(0.5, 0.5, {300, -250});
    else if (change == QLatin1String("squeezed"))
        transformed(0.8, 1.0, {60, 0});
    else if (change == QLatin1String("displaced"))
        written[1] = handWritten(medians[1], {250, -250});
    else if (change == QLatin1String("scribble"))
        written[1] = zigZagAlong(medians[1]);
    else if (change == QLatin1String("empty"))
        written.clear();
    QCOMPARE(strokesFormCharacter(written, medians), writes);
    // Without medians no writing forms a character, whatever was written.
    QVERIFY(!strokesFormCharacter(written, {}));
}

// This runs without creating an application object, because these tests show no widgets and send
// no events.
QTEST_APPLESS_MAIN(StrokeMatchTest)
#include "tst_stroke_match.moc"
