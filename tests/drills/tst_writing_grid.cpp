// The writing grid driven as a pupil drives it: strokes written with the mouse,
// a pen or a finger along the real stroke data, checked by what the grid says
// and by what it shows.
#include "drills/writing_grid.h"
#include "writing_fixture.h"

#include <QPointingDevice>
#include <QSignalSpy>
#include <QTabletEvent>
#include <QTest>

using namespace linvora;
using namespace linvora::testing;

// Device is declared at file scope with Q_DECLARE_METATYPE so that it can be a QTest data column
// and be read back by QFETCH.
enum class Device { Mouse, Pen, Finger };
Q_DECLARE_METATYPE(Device)

namespace {

// These are colour tests on grabbed pixels. Dark means a grey level below 90 and marks matched
// strokes. Red means strong red with weak green and blue and marks flashing missed ink. Hint means
// blue over red by more than 30 without being dark.
bool isDark(const QColor& c) {
    return qGray(c.rgb()) < 90;
}
bool isRed(const QColor& c) {
    return c.red() > 180 && c.green() < 110 && c.blue() < 110;
}
bool isHint(const QColor& c) {
    return c.blue() > c.red() + 30 && !isDark(c);
}

// A point a quarter along the stroke: inside its outline and clear of the
// strokes it meets at its ends.
QPointF insideStroke(const Polyline& median) {
    // Five evenly spaced points include both ends, so index 1 lies a quarter of the way along. For
    // a median from (0, 0) to (400, 0) it is (100, 0).
    return resamplePolyline(median, 5)[1];
}

} // namespace

// initTestCase runs once before every test, so m_touch exists before any Finger writing.
class WritingGridTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writesCharacter_data();
    void writesCharacter();
    void inputDevices_data();
    void inputDevices();
    void reversedStrokeIsRejected();
    void threeMissesShowHint();
    void restartAndClear();

private:
    void write(WritingGrid& grid, const Polyline& boxLine, Device device = Device::Mouse);
    QColor colourAt(WritingGrid& grid, const QPointF& boxPoint);
    StrokeData load(const QString& ch);

    QPointingDevice* m_touch = nullptr;
};

void WritingGridTest::initTestCase() {
    m_touch = QTest::createTouchDevice();
}

// load fails the whole run with qFatal, because QVERIFY returns from its function and cannot be
// used in one that returns a StrokeData.
StrokeData WritingGridTest::load(const QString& ch) {
    const auto data = sampleStrokes(ch);
    if (!data)
        qFatal("stroke data of the sample set is missing: %s", qPrintable(ch));
    return *data;
}

// Box coordinates are mapped to widget pixels with mapFromBox and rounded by toPoint. They are
// then replayed as a press, moves and a release on the chosen device.
void WritingGridTest::write(WritingGrid& grid, const Polyline& boxLine, Device device) {
    QList<QPoint> points;
    for (const QPointF& p : boxLine)
        points.append(grid.mapFromBox(p).toPoint());
    switch (device) {
    case Device::Mouse:
        QTest::mousePress(&grid, Qt::LeftButton, {}, points.first());
        for (qsizetype i = 1; i < points.size(); ++i)
            QTest::mouseMove(&grid, points[i]);
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, points.last());
        break;
    case Device::Pen: {
        // One static pen device serves every call. Tablet events are built by hand and delivered
        // at once with sendEvent.
        static const QPointingDevice pen(
            QStringLiteral("test pen"), 77, QInputDevice::DeviceType::Stylus,
            QPointingDevice::PointerType::Pen,
            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
        for (qsizetype i = 0; i < points.size(); ++i) {
            // The first point is the press and the last the release, with no button held on
            // release. A line of a single point sends only a press, because the i == 0 test comes
            // first.
            const QEvent::Type type = i == 0                   ? QEvent::TabletPress
                                      : i == points.size() - 1 ? QEvent::TabletRelease
                                                               : QEvent::TabletMove;
            const Qt::MouseButtons buttons =
                type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
            QTabletEvent event(type, &pen, QPointF(points[i]), QPointF(grid.mapToGlobal(points[i])),
                               0.5, 0, 0, 0, 0, 0, {}, Qt::LeftButton, buttons);
            QCoreApplication::sendEvent(&grid, &event);
        }
        break;
    }
    case Device::Finger:
        // Every event uses touch point id 0 on the touch device made in initTestCase.
        QTest::touchEvent(&grid, m_touch).press(0, points.first(), &grid);
        for (qsizetype i = 1; i < points.size(); ++i)
            QTest::touchEvent(&grid, m_touch).move(0, points[i], &grid);
        QTest::touchEvent(&grid, m_touch).release(0, points.last(), &grid);
        break;
    }
}

// Each call grabs a fresh rendering of the widget, so the colour reflects the grid's current
// state, and reads the pixel at the mapped box point.
QColor WritingGridTest::colourAt(WritingGrid& grid, const QPointF& boxPoint) {
    const QImage image = grid.grab().toImage();
    return image.pixelColor(grid.mapFromBox(boxPoint).toPoint());
}

// The square, wide, tall and large sizes check that the grid keeps a centred square and still
// judges strokes written in each of them.
void WritingGridTest::writesCharacter_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QSize>("size");
    QTest::newRow("十 square") << QStringLiteral("十") << QSize(300, 300);
    QTest::newRow("大 wide") << QStringLiteral("大") << QSize(480, 320);
    QTest::newRow("口 tall") << QStringLiteral("口") << QSize(260, 420);
    QTest::newRow("水 large") << QStringLiteral("水") << QSize(640, 640);
}

void WritingGridTest::writesCharacter() {
    QFETCH(QString, character);
    QFETCH(QSize, size);
    WritingGrid grid;
    grid.resize(size);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const StrokeData data = load(character);
    grid.setCharacter(character, data);
    QCOMPARE(grid.character(), character);

    // The grid is the largest square in the middle, whatever the widget's shape.
    const QRectF square = grid.gridRect();
    // The checks allow 0.01 between the sides, 6 pixels between the side and the widget's smaller
    // dimension, and 1 pixel (Manhattan) between the centres.
    QVERIFY(qAbs(square.width() - square.height()) < 0.01);
    QVERIFY(qAbs(square.width() - qMin(size.width(), size.height())) < 6);
    QVERIFY((square.center() - QRectF(grid.rect()).center()).manhattanLength() < 1);

    const QList<Polyline> medians = mediansOf(data);
    // Before any writing, no stroke shows dark at its quarter point, so the dark checks below come
    // from the writing.
    for (const Polyline& median : medians)
        QVERIFY(!isDark(colourAt(grid, insideStroke(median))));

    QSignalSpy matched(&grid, &WritingGrid::strokeMatched);
    QSignalSpy missed(&grid, &WritingGrid::strokeMissed);
    QSignalSpy finished(&grid, &WritingGrid::characterFinished);
    for (int k = 0; k < medians.size(); ++k) {
        // Each stroke gives no miss, one more strokeMatched carrying index k, and the expected
        // stroke moves on.
        write(grid, handWritten(medians[k]));
        QCOMPARE(missed.size(), 0);
        QCOMPARE(matched.size(), k + 1);
        QCOMPARE(matched.last().at(0).toInt(), k);
        QCOMPARE(grid.expectedStroke(), k + 1);
        // A matched stroke shows as its own outline, filled dark.
        QVERIFY(isDark(colourAt(grid, insideStroke(medians[k]))));
    }
    QVERIFY(grid.isFinished());
    QCOMPARE(finished.size(), 1);
    // In this test and in threeMissesShowHint, the first argument of characterFinished equals the
    // misses made and the second whether a hint was shown.
    QCOMPARE(finished.first().at(0).toInt(), 0);
    QCOMPARE(finished.first().at(1).toBool(), false);

    // A finished character takes no more writing.
    write(grid, handWritten(medians[0]));
    QCOMPARE(missed.size(), 0);
    QCOMPARE(finished.size(), 1);
}

void WritingGridTest::inputDevices_data() {
    QTest::addColumn<Device>("device");
    QTest::newRow("mouse") << Device::Mouse;
    QTest::newRow("pen") << Device::Pen;
    QTest::newRow("finger") << Device::Finger;
}

void WritingGridTest::inputDevices() {
    QFETCH(Device, device);
    WritingGrid grid;
    grid.resize(360, 360);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const StrokeData data = load(QStringLiteral("大"));
    grid.setCharacter(QStringLiteral("大"), data);
    QSignalSpy finished(&grid, &WritingGrid::characterFinished);
    // Every stroke of 大 is written with the chosen device. The character must finish once with no
    // misses, and isWriting must be false after the last release.
    for (const Polyline& median : mediansOf(data))
        write(grid, handWritten(median), device);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(grid.totalMisses(), 0);
    QVERIFY(!grid.isWriting());
}

void WritingGridTest::reversedStrokeIsRejected() {
    WritingGrid grid;
    grid.resize(400, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const StrokeData data = load(QStringLiteral("十"));
    grid.setCharacter(QStringLiteral("十"), data);
    const QList<Polyline> medians = mediansOf(data);
    QSignalSpy missed(&grid, &WritingGrid::strokeMissed);
    QSignalSpy matched(&grid, &WritingGrid::strokeMatched);

    // The missed signal carries the expected stroke 0 and the verdict Reversed. The order does not
    // move.
    const Polyline backwards = reversed(handWritten(medians[0]));
    write(grid, backwards);
    QCOMPARE(matched.size(), 0);
    QCOMPARE(missed.size(), 1);
    QCOMPARE(missed.first().at(0).toInt(), 0);
    QCOMPARE(missed.first().at(1).value<StrokeVerdict>(), StrokeVerdict::Reversed);
    QCOMPARE(grid.expectedStroke(), 0);
    QCOMPARE(grid.totalMisses(), 1);

    // The missed ink flashes red, then goes.
    const QPointF onInk = backwards[backwards.size() / 4];
    QVERIFY(grid.isFlashing());
    QVERIFY(isRed(colourAt(grid, onInk)));
    grid.flashTimerTimeout();
    QVERIFY(!grid.isFlashing());
    QVERIFY(!isRed(colourAt(grid, onInk)));

    // Reversing the backwards line gives back the hand-written stroke, which then matches.
    write(grid, reversed(backwards));
    QCOMPARE(matched.size(), 1);
    QCOMPARE(grid.expectedStroke(), 1);
}

void WritingGridTest::threeMissesShowHint() {
    WritingGrid grid;
    grid.resize(400, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const StrokeData data = load(QStringLiteral("十"));
    grid.setCharacter(QStringLiteral("十"), data);
    const QList<Polyline> medians = mediansOf(data);
    QSignalSpy hint(&grid, &WritingGrid::hintShown);
    QSignalSpy missed(&grid, &WritingGrid::strokeMissed);
    QSignalSpy finished(&grid, &WritingGrid::characterFinished);

    // A tap, a scribble and the second stroke first: three misses on stroke 0,
    // each written while the last one still flashes.
    const QPointF tap = medians[0].first();
    write(grid, {tap, tap});
    write(grid, {{200, 700}, {800, 600}, {200, 500}, {800, 400}, {200, 300}});
    QCOMPARE(hint.size(), 0);
    QCOMPARE(grid.hintStroke(), -1);
    write(grid, handWritten(medians[1]));
    QCOMPARE(missed.size(), 3);
    QCOMPARE(missed.last().at(1).value<StrokeVerdict>(), StrokeVerdict::OutOfOrder);
    QCOMPARE(hint.size(), 1);
    QCOMPARE(hint.first().at(0).toInt(), 0);
    QCOMPARE(grid.hintStroke(), 0);
    grid.flashTimerTimeout();

    // The hint grows from the stroke's start to its end.
    const QPointF nearEnd = resamplePolyline(medians[0], 11)[9];
    QVERIFY(grid.isHintGrowing());
    QVERIFY(!isHint(colourAt(grid, insideStroke(medians[0]))));
    // The tick count is an integer division. After half the ticks the hint reaches the quarter
    // point but not the 90% point. After all of them, growth stops with the end reached.
    const int ticks = WritingGrid::kHintMs / WritingGrid::kHintTickMs;
    for (int i = 0; i < ticks / 2; ++i)
        grid.hintTimerTimeout();
    QVERIFY(isHint(colourAt(grid, insideStroke(medians[0]))));
    QVERIFY(!isHint(colourAt(grid, nearEnd)));
    for (int i = ticks / 2; i < ticks; ++i)
        grid.hintTimerTimeout();
    QVERIFY(!grid.isHintGrowing());
    QVERIFY(isHint(colourAt(grid, nearEnd)));

    // The hint is shown once, and goes when the stroke is written.
    write(grid, {tap, tap});
    QCOMPARE(hint.size(), 1);
    write(grid, handWritten(medians[0]));
    QCOMPARE(grid.hintStroke(), -1);
    QVERIFY(isDark(colourAt(grid, insideStroke(medians[0]))));
    write(grid, handWritten(medians[1]));
    QCOMPARE(finished.size(), 1);
    // The 4 misses are the tap, the scribble, the early stroke 1 and the tap written after the
    // hint.
    QCOMPARE(finished.first().at(0).toInt(), 4);
    QCOMPARE(finished.first().at(1).toBool(), true);
}

void WritingGridTest::restartAndClear() {
    WritingGrid grid;
    grid.resize(300, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const StrokeData data = load(QStringLiteral("大"));
    grid.setCharacter(QStringLiteral("大"), data);
    const QList<Polyline> medians = mediansOf(data);
    // Stroke 0 matches and reversed stroke 1 misses, leaving stroke 1 expected with one miss.
    write(grid, handWritten(medians[0]));
    write(grid, reversed(handWritten(medians[1])));
    QCOMPARE(grid.expectedStroke(), 1);
    QCOMPARE(grid.totalMisses(), 1);

    // restart keeps the character but resets the order, misses and flash, and stops drawing stroke
    // 0 as written.
    grid.restart();
    QCOMPARE(grid.character(), QStringLiteral("大"));
    QCOMPARE(grid.expectedStroke(), 0);
    QCOMPARE(grid.totalMisses(), 0);
    QVERIFY(!grid.isFlashing());
    QVERIFY(!isDark(colourAt(grid, insideStroke(medians[0]))));
    write(grid, handWritten(medians[0]));
    QCOMPARE(grid.expectedStroke(), 1);

    // Without a character, or with data that has no strokes, writing does nothing.
    QSignalSpy missed(&grid, &WritingGrid::strokeMissed);
    grid.clear();
    QCOMPARE(grid.strokeCount(), 0);
    QVERIFY(grid.character().isEmpty());
    write(grid, handWritten(medians[0]));
    grid.setCharacter(QStringLiteral("大"), StrokeData());
    QCOMPARE(grid.strokeCount(), 0);
    write(grid, handWritten(medians[0]));
    QCOMPARE(missed.size(), 0);
    QVERIFY(!grid.isFinished());
}

// This creates an application object, which the widgets shown, grabbed and sent events here need.
QTEST_MAIN(WritingGridTest)
#include "tst_writing_grid.moc"
