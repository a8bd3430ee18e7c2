/*
 * Checks the stroke-order support from three sides: parsing of outline path strings and of JSON
 * files that pair each outline with a median line, the size bounds those files must keep, and how
 * a MoviePlayer shows them. StrokeFile builds JSON of a chosen shape, so each bound from
 * strokelimits can be hit exactly and then missed by one. StrokeTimeline and polylinePrefix are
 * tested as pure functions of frame and fraction. The player tests write the data into a file
 * ending in .swf, load it with PutMovie, and judge what is drawn by grabbing the widget and
 * counting pixels with countPixels. A movie like this has no QML root.
 */
#include "media/movie/movie_content.h"
#include "media/movie/movie_player.h"
#include "media/movie/stroke_data.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace linvora;

namespace {

// Two strokes of a made-up character: a horizontal bar, then a vertical one drawn
// from the top down, in data coordinates (y up, top of the box at 900).
const char* const kStrokes = R"({
  "strokes": [
    "M 112 480 L 912 480 L 912 560 L 112 560 Z",
    "M 472 100 Q 512 90 552 100 L 552 800 C 540 810 484 810 472 800 Z"
  ],
  "medians": [
    [[130, 520], [900, 520]],
    [[512, 780], [512, 400], [512, 120]]
  ]
})";

// The shape of a made-up stroke file, to put each bound just in or just out of reach.
struct StrokeFile {
    // Number of strokes; each one gets its own outline and its own median.
    int strokes = 1;
    int segments = 4;        // in each outline: a move, then lines
    int firstSegments = 0;   // in the first outline instead, when not 0
    QByteArray outline = {}; // every outline instead, when set
    // Points in each median; point i is written as [x, 150 + i].
    int medianPoints = 2;
    QByteArray medianNumber = "100"; // one coordinate in the first median
    bool implicitLines = false;      // lines as repeated numbers after one "L"
    qsizetype paddedTo = 0;          // total size, made up with spaces

    // With the defaults this gives {"strokes": ["M 100 100 L 101 200 L 102 200 L 103 200"],
    // "medians": [[[100, 150], [150, 151]]]}. The move counts as one of the four segments.
    QByteArray json() const {
        QByteArrayList outlines;
        QByteArrayList medians;
        for (int s = 0; s < strokes; ++s) {
            QByteArray path = "M 100 100";
            const int count = s == 0 && firstSegments > 0 ? firstSegments : segments;
            // The loop is skipped entirely when outline is set. Taking i % 800 keeps every x
            // between 100 and 899, so even 300,000 segments stay inside the coordinate bound.
            for (int i = 1; i < count && outline.isEmpty(); ++i)
                path += (implicitLines && i > 1 ? " " : " L ") + QByteArray::number(100 + i % 800) +
                        " 200";
            outlines << '"' + (outline.isEmpty() ? path : outline) + '"';
            QByteArrayList points;
            for (int i = 0; i < medianPoints; ++i)
                points << "[" + (s == 0 && i == 0 ? medianNumber : QByteArray("150")) + ", " +
                              QByteArray::number(150 + i) + "]";
            medians << "[" + points.join(", ") + "]";
        }
        QByteArray text = R"({"strokes": [)" + outlines.join(", ") + R"(], "medians": [)" +
                          medians.join(", ") + "]}";
        // Spaces go after the closing brace, where JSON allows whitespace, so only the byte count
        // changes.
        if (text.size() < paddedTo)
            text += QByteArray(paddedTo - text.size(), ' ');
        return text;
    }
};

// Returns the full path, or an empty string when the file cannot be opened or is written short.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return file.fileName();
}

// Pixel tallies from one grabbed image; countPixels fills them in.
struct Pixels {
    int dark = 0;
    int outline = 0;
    int darkOutsideSquare = 0;
};

// Counts ink and outline pixels; the grid's soft red counts as neither.
Pixels countPixels(const QImage& image, const QRect& square) {
    // A pixel is ink when its gray value is below 96. It is outline when it is grey, meaning all
    // channels are within 8 of each other, and its red lies between 201 and 234.
    Pixels n;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool grey = std::abs(c.red() - c.blue()) < 8 && std::abs(c.red() - c.green()) < 8;
            if (qGray(c.rgb()) < 96) {
                ++n.dark;
                if (!square.contains(x, y))
                    ++n.darkOutsideSquare;
            } else if (grey && c.red() > 200 && c.red() < 235) {
                ++n.outline;
            }
        }
    }
    return n;
}

} // namespace

class StrokeOrderTest : public QObject {
    Q_OBJECT

private slots:
    void parsesPaths_data();
    void parsesPaths();
    void rejectsBadPaths_data();
    void rejectsBadPaths();
    void rejectsBadData_data();
    void rejectsBadData();
    void boundsStrokeData_data();
    void boundsStrokeData();
    void timelineRunsStrokesInTurn();
    void polylinePrefixFollowsTheLine();
    void playerDrawsStrokesOverTime();
    void strokesRenderedOncePerSize();
    void refusedFileLeavesPlayerEmpty_data();
    void refusedFileLeavesPlayerEmpty();
};

// Element counts include the LineTo that Z adds to return to the start. For example, "M 0 0 10 0
// 10 10 Z" is move, line, line, close, which makes 4.
void StrokeOrderTest::parsesPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QRectF>("bounds");
    QTest::newRow("lines") << "M 100 200 L 300 400 L 100 400 Z" << 4 << QRectF(100, 200, 200, 200);
    // A quadratic is one curve element plus one data element, a cubic two.
    QTest::newRow("curves, commas")
        << "M 0,0 Q 50,100 100,0 C 100,-50 0,-50 0,0 Z" << 7 << QRectF(0, -37.5, 100, 87.5);
    QTest::newRow("implicit repeats") << "M 0 0 10 0 10 10 Z" << 4 << QRectF(0, 0, 10, 10);
    // "1e2" is 100 and ".5" is 0.5, so x spans 0.5 to 100 (width 99.5) and y spans −5.5 to 3
    // (height 8.5).
    QTest::newRow("number forms") << "M 1e2 -5.5 L .5 +3 Z" << 3 << QRectF(0.5, -5.5, 99.5, 8.5);
    QTest::newRow("no spaces") << "M1 2L3-4Z" << 3 << QRectF(1, -4, 2, 6);
}

void StrokeOrderTest::parsesPaths() {
    QFETCH(QString, path);
    QFETCH(int, elements);
    QFETCH(QRectF, bounds);
    const auto parsed = parseStrokePath(path);
    QVERIFY(parsed);
    QCOMPARE(parsed->elementCount(), elements);
    QCOMPARE(parsed->boundingRect(), bounds);
}

// Each row has to come back empty. The rows cover lowercase relative commands, the A and H
// commands, numbers out of place, malformed numbers, a huge value and digits outside ASCII.
void StrokeOrderTest::rejectsBadPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << "";
    QTest::newRow("relative commands") << "m 0 0 l 10 10 z";
    QTest::newRow("arc") << "M 0 0 A 5 5 0 0 1 10 10";
    QTest::newRow("horizontal line") << "M 0 0 H 10";
    QTest::newRow("no move first") << "L 10 10";
    QTest::newRow("numbers first") << "10 10 M 0 0";
    QTest::newRow("odd number count") << "M 0 0 L 10";
    QTest::newRow("missing curve point") << "M 0 0 Q 1 1";
    QTest::newRow("not a number") << "M 0 0 L 1 x";
    QTest::newRow("lone dot") << "M . 0";
    QTest::newRow("bad exponent") << "M 1e 0";
    QTest::newRow("huge value") << "M 1e300 0";
    QTest::newRow("numbers after Z") << "M 0 0 L 1 1 Z 5 5";
    QTest::newRow("arabic digits") << "M ٣ 0";
}

void StrokeOrderTest::rejectsBadPaths() {
    QFETCH(QString, path);
    QVERIFY(!parseStrokePath(path));
}

// JSON that parses but breaks the file's shape: strokes and medians must both be present,
// non-empty and of equal length. Each median point must be exactly two numbers.
void StrokeOrderTest::rejectsBadData_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not json") << QByteArray("{ strokes: [");
    QTest::newRow("array") << QByteArray("[]");
    QTest::newRow("no medians") << QByteArray(R"({"strokes": ["M 0 0 L 1 1"]})");
    QTest::newRow("no strokes") << QByteArray(R"({"strokes": [], "medians": []})");
    QTest::newRow("count mismatch")
        << QByteArray(R"({"strokes": ["M 0 0 L 1 1"], "medians": [[[0,0]], [[1,1]]]})");
    QTest::newRow("stroke not text") << QByteArray(R"({"strokes": [5], "medians": [[[0,0]]]})");
    QTest::newRow("bad stroke path")
        << QByteArray(R"({"strokes": ["M 0 0 a 1 1 0 0 1 2 2"], "medians": [[[0,0]]]})");
    QTest::newRow("empty median") << QByteArray(R"({"strokes": ["M 0 0 L 1 1"], "medians": [[]]})");
    QTest::newRow("three coordinates")
        << QByteArray(R"({"strokes": ["M 0 0 L 1 1"], "medians": [[[0,0,0]]]})");
    QTest::newRow("text coordinate")
        << QByteArray(R"({"strokes": ["M 0 0 L 1 1"], "medians": [[["0",0]]]})");
}

void StrokeOrderTest::rejectsBadData() {
    QFETCH(QByteArray, json);
    QVERIFY(!parseStrokeData(json));
}

// Each bound gets two rows, one exactly at it (accepted) and one just past it (refused). The
// static_assert guarantees that whole strokes sum exactly to kMaxSegments.
void StrokeOrderTest::boundsStrokeData_data() {
    using namespace strokelimits;
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("accepted");
    const int maxStrokes = int(kMaxStrokes);
    const int perStroke = int(kMaxSegmentsPerStroke);
    const int inAll = int(kMaxSegments);
    const int medianPoints = int(kMaxMedianPoints);
    const QByteArray edge = QByteArray::number(kMaxCoordinate);
    const QByteArray past = QByteArray::number(kMaxCoordinate + 0.5, 'f', 1);
    static_assert(kMaxSegments % kMaxSegmentsPerStroke == 0, "full strokes reach the bound");
    const auto row = [](const char* name, const StrokeFile& file, bool accepted) {
        QTest::newRow(name) << file.json() << accepted;
    };
    row("strokes at the bound", {.strokes = maxStrokes}, true);
    row("one stroke too many", {.strokes = maxStrokes + 1}, false);
    row("stroke segments at the bound", {.segments = perStroke}, true);
    row("one stroke segment too many", {.segments = perStroke + 1}, false);
    row("repeated numbers count as segments", {.segments = perStroke + 1, .implicitLines = true},
        false);
    // inAll / perStroke strokes of perStroke segments each add up to exactly inAll.
    row("segments in all at the bound", {.strokes = inAll / perStroke, .segments = perStroke},
        true);
    // One more stroke whose first outline is a single move: (inAll / perStroke) · perStroke + 1 =
    // inAll + 1 segments.
    row("one segment too many in all",
        {.strokes = inAll / perStroke + 1, .segments = perStroke, .firstSegments = 1}, false);
    // Out along the x axis and back: twice the length of the line.
    static_assert(kMaxLengthPerStroke == 16384 && kMaxLength == 4 * kMaxLengthPerStroke);
    // Out to 8192 and back is 16384, exactly kMaxLengthPerStroke. At 8192.5 the length becomes
    // 16385.
    row("stroke length at the bound", {.outline = "M 0 0 L 8192 0 Z"}, true);
    row("stroke length past the bound", {.outline = "M 0 0 L 8192.5 0 Z"}, false);
    row("an open outline is closed by the fill", {.outline = "M 0 0 L 8192.5 0"}, false);
    row("each subpath is closed by the fill", {.outline = "M 0 0 L 8192.5 0 M 0 0 L 1 0 Z"}, false);
    // 8 strokes · 2 · 4096 = 65536 = kMaxLength. With 4096.25 the total is 65540, which is past
    // it.
    row("length in all at the bound", {.strokes = 8, .outline = "M 0 0 L 4096 0 Z"}, true);
    row("length in all past the bound", {.strokes = 8, .outline = "M 0 0 L 4096.25 0 Z"}, false);
    // The control polygons measure 4096 + 0 + 4096 for the cubic and 4096.25 + 4096.25 for the
    // quadratic, 16384.5 in all.
    row("curves count their control points",
        {.outline = "M 0 0 C 4096 0 4096 0 0 0 Q 4096.25 0 0 0"}, false);
    row("median points at the bound", {.medianPoints = medianPoints}, true);
    row("one median point too many", {.medianPoints = medianPoints + 1}, false);
    row("outline coordinate at the bound", {.outline = "M -" + edge + " 0 L -9999 0 Z"}, true);
    row("outline coordinate past the bound", {.outline = "M 0 " + past + " L 0 9999 Z"}, false);
    row("median coordinate at the bound", {.medianNumber = edge}, true);
    row("median coordinate past the bound", {.medianNumber = '-' + past}, false);
    // A literal far beyond the range of a double.
    row("median coordinate overflowing", {.medianNumber = "1e999"}, false);
    row("size at the bound", {.paddedTo = kMaxBytes}, true);
    row("one byte too many", {.paddedTo = kMaxBytes + 1}, false);
}

void StrokeOrderTest::boundsStrokeData() {
    QFETCH(QByteArray, json);
    QFETCH(bool, accepted);
    QCOMPARE(parseStrokeData(json).has_value(), accepted);
}

// progress(stroke, frame) runs from 0 to 1. The loop records the first frame at which stroke 0 is
// finished and the first frame at which stroke 1 moves, and checks that stroke 0 never goes
// backwards.
void StrokeOrderTest::timelineRunsStrokesInTurn() {
    const auto data = parseStrokeData(kStrokes);
    QVERIFY(data);
    QCOMPARE(data->outlines.size(), 2);
    const StrokeTimeline timeline(data->medians);
    const int last = timeline.frameCount() - 1;
    QCOMPARE(timeline.progress(0, 0), 0.0);
    QCOMPARE(timeline.progress(1, 0), 0.0);
    QCOMPARE(timeline.progress(0, last), 1.0);
    QCOMPARE(timeline.progress(1, last), 1.0);

    int firstDone = -1;
    int secondStarts = -1;
    double previous = 0;
    for (int f = 0; f <= last; ++f) {
        const double p = timeline.progress(0, f);
        QVERIFY(p >= previous);
        previous = p;
        if (firstDone < 0 && p >= 1)
            firstDone = f;
        if (secondStarts < 0 && timeline.progress(1, f) > 0)
            secondStarts = f;
    }
    // Half a second to 0.8 s a stroke, then a short pause before the next.
    const int fps = StrokeTimeline::kFrameRate;
    QVERIFY2(firstDone >= fps / 2 && firstDone <= fps * 8 / 10 + 1,
             qPrintable(QString::number(firstDone)));
    // The gap of more than one frame means at least one frame passes in which neither stroke
    // advances.
    QVERIFY(secondStarts > firstDone + 1);
    // All strokes together finish within three seconds of frames.
    QVERIFY(last < 3 * fps);
}

// Fractions are of total length. The corner is 200 long, so 0.25 reaches (50, 0), and 0.75 turns
// the corner and reaches (100, 50). Anything above 1 gives the whole line, 0 gives nothing, and a
// single point stays as it is.
void StrokeOrderTest::polylinePrefixFollowsTheLine() {
    const QPolygonF corner{{0, 0}, {100, 0}, {100, 100}};
    QCOMPARE(polylinePrefix(corner, 0.25), (QPolygonF{{0, 0}, {50, 0}}));
    QCOMPARE(polylinePrefix(corner, 0.75), (QPolygonF{{0, 0}, {100, 0}, {100, 50}}));
    QCOMPARE(polylinePrefix(corner, 2.0), corner);
    QCOMPARE(polylinePrefix(corner, 0.0), QPolygonF());
    QCOMPARE(polylinePrefix(QPolygonF{{5, 5}}, 0.5), (QPolygonF{{5, 5}}));
}

void StrokeOrderTest::playerDrawsStrokesOverTime() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("人.swf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kStrokes);
    file.close();

    MoviePlayer player;
    // The test relies on the stage being a square fitted into the middle of the widget.
    player.resize(400, 200); // the square stage is the middle 200 x 200
    const QRect square(100, 0, 200, 200);
    player.PutMovie(file.fileName());
    QVERIFY(!player.isEmpty());
    QVERIFY(!player.movieRoot());
    QVERIFY(!player.isPlaying());
    QVERIFY(player.frameCount() > 1);

    player.GotoFrame(0);
    // Frame 0 shows the grey outline of the character and no ink at all.
    const Pixels start = countPixels(player.grab().toImage(), square);
    QCOMPARE(start.dark, 0);
    QVERIFY(start.outline > 500);

    // Part way through the first stroke only some of its ink is down.
    player.GotoFrame(8);
    const Pixels partial = countPixels(player.grab().toImage(), square);
    QVERIFY(partial.dark > 100);

    player.GotoFrame(0);
    player.Play();
    QVERIFY(player.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
    QCOMPARE(player.currentFrame(), player.frameCount() - 1);
    const Pixels done = countPixels(player.grab().toImage(), square);
    QVERIFY2(done.dark > partial.dark * 2,
             qPrintable(QStringLiteral("%1 vs %2").arg(done.dark).arg(partial.dark)));
    QCOMPARE(done.darkOutsideSquare, 0);
    // The outline count falls below a quarter of its starting value, which shows that ink now
    // covers most of the outline.
    QVERIFY(done.outline < start.outline / 4);

    // Going back to the first frame takes the ink away again.
    player.GotoFrame(0);
    QCOMPARE(countPixels(player.grab().toImage(), square).dark, 0);
}

// strokeRenderCount counts how often a stroke's picture is rendered. Going to frames, playing and
// changing the background must each reuse the pictures made for the current size.
void StrokeOrderTest::strokesRenderedOncePerSize() {
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("人.swf"), kStrokes);
    MoviePlayer player;
    player.resize(400, 200);
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    player.PutMovie(path);
    auto* view = player.findChild<StrokeOrderView*>();
    QVERIFY(view);
    const int strokes = 2;

    // Every frame, played or gone to, is drawn from the pictures of the first.
    QList<int> darkPerFrame;
    for (const int frame : {0, 5, 8, 12, 20, player.frameCount() - 1}) {
        player.GotoFrame(frame);
        darkPerFrame << countPixels(player.grab().toImage(), QRect(100, 0, 200, 200)).dark;
        QCOMPARE(view->strokeRenderCount(), strokes);
    }
    QCOMPARE(darkPerFrame.first(), 0);
    // Index 2 holds frame 8.
    QVERIFY(darkPerFrame.last() > darkPerFrame[2]);
    player.GotoFrame(0);
    player.Play();
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 10000);
    player.grab();
    player.PutBackgroundColor(Qt::yellow);
    // Pixel (2, 2) lies left of the square stage, so it shows the background colour. Setting that
    // colour must not render the strokes again.
    QCOMPARE(player.grab().toImage().pixelColor(2, 2), QColor(Qt::yellow));
    QCOMPARE(view->strokeRenderCount(), strokes);

    // A new size draws them again, once.
    player.resize(300, 300);
    player.grab();
    player.GotoFrame(10);
    player.grab();
    QCOMPARE(view->strokeRenderCount(), 2 * strokes);
}

// Two files the parser refuses: one uses an arc command, the other has a single outline of 300,000
// segments.
void StrokeOrderTest::refusedFileLeavesPlayerEmpty_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("unknown command")
        << QByteArray(R"({"strokes": ["M 0 0 A 1 1 0 0 1 2 2"], "medians": [[[0, 0]]]})");
    // The size of outline that used to hold the window for minutes.
    QTest::newRow("300,000 segments") << StrokeFile{.segments = 300'000}.json();
}

void StrokeOrderTest::refusedFileLeavesPlayerEmpty() {
    QFETCH(QByteArray, json);
    QTemporaryDir dir;
    const QString good = writeFile(dir, QStringLiteral("人.swf"), kStrokes);
    const QString refused = writeFile(dir, QStringLiteral("a.swf"), json);
    QVERIFY(!good.isEmpty() && !refused.isEmpty());
    MoviePlayer player;
    player.resize(200, 200);
    // A good movie is loaded first, so the refusal has something to take away.
    player.PutMovie(good);
    QVERIFY(!player.isEmpty());
    // A refused file also takes away the movie shown before.
    player.PutMovie(refused);
    QVERIFY(player.isEmpty());
    player.Play();
    QVERIFY(!player.isPlaying());
}

QTEST_MAIN(StrokeOrderTest)
#include "tst_stroke_order.moc"
