/*
 * Pins the reader view's layout arithmetic to exact pixels and percents: page zoom fitting and
 * stepping, page placement and scrolling, caption font sizes, the bottom button bar and the window
 * size. It also fixes where hover boxes for captions, commentary hints, translations and
 * commentary panels land beside a region. Every function under test is a free function of sizes
 * and rectangles, except ZoomSteps, which remembers the zooms it passed. Data-driven slots take
 * their cases from their _data twin, and heightAt replaces text measurement so a box's height
 * depends only on the width the layout asks for.
 */
#include "reader/hover_styles.h"
#include "reader/reader_view.h"

#include <QTest>

using namespace linvora;

class ReaderLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void fitZoom_data();
    void fitZoom();
    void zoomSteps_data();
    void zoomSteps();
    void zoomStepsRetrace();
    void zoomPresets();
    void picturePlacement_data();
    void picturePlacement();
    void scrollBars_data();
    void scrollBars();
    void dragScroll_data();
    void dragScroll();
    void captionSizeForScreen_data();
    void captionSizeForScreen();
    void captionSizeSteps();
    void barAndWindow();
    void bottomBarLayout_data();
    void bottomBarLayout();
    void pageClearOfTheBar();
    void shortCaptionRect_data();
    void shortCaptionRect();
    void commentaryHintRect_data();
    void commentaryHintRect();
    void translationRect_data();
    void translationRect();
    void commentaryText();
    void commentaryPanelRect_data();
    void commentaryPanelRect();
};

void ReaderLayoutTest::fitZoom_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("design");
    QTest::addColumn<int>("zoom");
    // The zoom is the smaller of the width and height ratios as a percent: 1000/1000 and 800/1400
    // give 57, while 1600/1200 and 900/1600 give 56. A zero design dimension yields 100, and
    // results are held between 10 and 1000.
    QTest::newRow("height limits") << QSize(1000, 800) << QSize(1000, 1400) << 57;
    QTest::newRow("wide box") << QSize(1600, 900) << QSize(1200, 1600) << 56;
    QTest::newRow("width limits") << QSize(600, 2000) << QSize(1200, 1600) << 50;
    QTest::newRow("same shape uses height") << QSize(1200, 1600) << QSize(600, 800) << 200;
    QTest::newRow("no design size") << QSize(1000, 800) << QSize(0, 800) << 100;
    QTest::newRow("tiny box") << QSize(5, 5) << QSize(1000, 1000) << 10;
    QTest::newRow("huge box") << QSize(100000, 100000) << QSize(10, 10) << 1000;
}

void ReaderLayoutTest::fitZoom() {
    QFETCH(QSize, box);
    QFETCH(QSize, design);
    QFETCH(int, zoom);
    QCOMPARE(linvora::fitZoom(box, design), zoom);
}

void ReaderLayoutTest::zoomSteps_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("zoomedIn");
    QTest::addColumn<int>("zoomedOut");
    // Each step scales by ten percent and drops the fraction: 55 gives 60.5 → 60 in and 49.5 → 49
    // out. Results stay within 10 and 1000, and a zoom below 10 steps in to 10.
    QTest::newRow("100") << 100 << 110 << 90;
    QTest::newRow("50") << 50 << 55 << 45;
    QTest::newRow("55 rounds down") << 55 << 60 << 49;
    QTest::newRow("lowest grows") << 10 << 11 << 10;
    QTest::newRow("out of 11 stops at the lowest") << 11 << 12 << 10;
    QTest::newRow("below the lowest") << 9 << 10 << 10;
    QTest::newRow("near highest") << 995 << 1000 << 895;
    QTest::newRow("highest") << 1000 << 1000 << 900;
}

void ReaderLayoutTest::zoomSteps() {
    QFETCH(int, zoom);
    QFETCH(int, zoomedIn);
    QFETCH(int, zoomedOut);
    QCOMPARE(zoomInTenPercent(zoom), zoomedIn);
    QCOMPARE(zoomOutTenPercent(zoom), zoomedOut);
}

void ReaderLayoutTest::zoomStepsRetrace() {
    // Out to the lowest zoom and in again passes the same percents, then goes on by ten
    // percent; the same the other way from the highest.
    ZoomSteps steps;
    QList<int> out{100};
    while (out.last() > kMinZoomPercent)
        out << steps.zoomOut(out.last());
    // At the lowest zoom a further step out stays put.
    QCOMPARE(steps.zoomOut(kMinZoomPercent), kMinZoomPercent);
    QList<int> back{out.last()};
    while (back.size() < out.size())
        back << steps.zoomIn(back.last());
    // Stepping in from the lowest must retrace the outward sequence exactly; reversing lets one
    // list comparison show that.
    std::reverse(back.begin(), back.end());
    QCOMPARE(back, out);
    // Back at 100 the trail is used up, so the next step is a plain ten percent.
    QCOMPARE(steps.zoomIn(100), 110);

    steps.clear();
    QCOMPARE(steps.zoomIn(995), 1000);
    QCOMPARE(steps.zoomIn(1000), 1000);
    // 995 → 1000 was capped, so stepping out returns to 995 rather than 900; from there it is ten
    // percent again, 995 → 895.5 → 895.
    QCOMPARE(steps.zoomOut(1000), 995);
    QCOMPARE(steps.zoomOut(995), 895);

    // A zoom set some other way starts afresh.
    steps.clear();
    QCOMPARE(steps.zoomOut(100), 90);
    // 121·1.1 = 133.1 → 133; out from 133 retraces to 121, but out from 121 has no trail left and
    // gives 108.9 → 108.
    QCOMPARE(steps.zoomIn(121), 133);
    QCOMPARE(steps.zoomOut(133), 121);
    QCOMPARE(steps.zoomOut(121), 108);
}

void ReaderLayoutTest::zoomPresets() {
    QCOMPARE(kZoomPresets, (std::array<int, 6>{121, 133, 146, 150, 180, 200}));
    // Picture sizes scale by the zoom and drop fractions: 1001·1.21 = 1211.21 → 1211 and 333·1.21
    // = 402.93 → 402.
    QCOMPARE(pictureSize(QSize(1001, 333), kZoomPresets[0]), QSize(1211, 402));
    QCOMPARE(pictureSize(QSize(1200, 1600), 57), QSize(684, 912));
    // Two steps in from 50 pass 55 and land on 60.
    QCOMPARE(zoomInTenPercent(zoomInTenPercent(50)), 60);
}

void ReaderLayoutTest::picturePlacement_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("rect");
    // The picture is centred horizontally at y 0 whatever its height, with a half pixel dropped:
    // 1000 − 684 = 316 gives x 158, and a spare of 1 gives 0. A picture wider than the box starts
    // at its left edge.
    QTest::newRow("centred") << QSize(1000, 800) << QSize(684, 912) << QRect(158, 0, 684, 912);
    QTest::newRow("one pixel spare") << QSize(1000, 800) << QSize(998, 10) << QRect(1, 0, 998, 10);
    QTest::newRow("half a pixel spare")
        << QSize(1000, 800) << QSize(999, 10) << QRect(0, 0, 999, 10);
    QTest::newRow("wider than box") << QSize(1000, 800) << QSize(1200, 10) << QRect(0, 0, 1200, 10);
}

void ReaderLayoutTest::picturePlacement() {
    QFETCH(QSize, box);
    QFETCH(QSize, picture);
    QFETCH(QRect, rect);
    QCOMPARE(pictureRect(box, picture), rect);
}

void ReaderLayoutTest::scrollBars_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QPoint>("maximum");
    // Against a 1000×800 box a bar appears on each axis the picture overflows, and the maximum
    // scroll is the overflow: 1200 − 1000 = 200 and 900 − 800 = 100.
    QTest::newRow("both") << QSize(1200, 900) << true << true << QPoint(200, 100);
    QTest::newRow("exact fit") << QSize(1000, 800) << false << false << QPoint(0, 0);
    QTest::newRow("taller only") << QSize(900, 801) << false << true << QPoint(0, 1);
}

void ReaderLayoutTest::scrollBars() {
    QFETCH(QSize, picture);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QFETCH(QPoint, maximum);
    const ScrollBars bars = linvora::scrollBars(QSize(1000, 800), picture);
    QCOMPARE(bars.horizontal, horizontal);
    QCOMPARE(bars.vertical, vertical);
    QCOMPARE(bars.maximum, maximum);
}

void ReaderLayoutTest::dragScroll_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("scroll");
    // Starting from scroll (50, 50) with the press at (300, 300), the scroll moves by the press
    // minus the pointer: at (250, 280) it becomes (100, 70). Results clamp between 0 and the
    // maximum, and without a horizontal bar x stays at its start.
    QTest::newRow("drag up left") << true << QPoint(250, 280) << QPoint(100, 70);
    QTest::newRow("past the ends") << true << QPoint(0, 0) << QPoint(200, 100);
    QTest::newRow("past the starts") << true << QPoint(400, 400) << QPoint(0, 0);
    QTest::newRow("no horizontal bar") << false << QPoint(250, 280) << QPoint(50, 70);
}

void ReaderLayoutTest::dragScroll() {
    QFETCH(bool, horizontal);
    QFETCH(QPoint, at);
    QFETCH(QPoint, scroll);
    const ScrollBars bars{horizontal, true, QPoint(horizontal ? 200 : 0, 100)};
    QCOMPARE(linvora::dragScroll(QPoint(50, 50), bars, QPoint(300, 300), at), scroll);
}

void ReaderLayoutTest::captionSizeForScreen_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("size");
    // Width bands: up to 1024 gives 12, up to 1799 gives 14, up to 1999 gives 15, and from 2000 on
    // 17.
    QTest::newRow("800") << 800 << 12;
    QTest::newRow("1024") << 1024 << 12;
    QTest::newRow("1025") << 1025 << 14;
    QTest::newRow("1799") << 1799 << 14;
    QTest::newRow("1800") << 1800 << 15;
    QTest::newRow("1999") << 1999 << 15;
    QTest::newRow("2000") << 2000 << 17;
    QTest::newRow("3840") << 3840 << 17;
}

void ReaderLayoutTest::captionSizeForScreen() {
    QFETCH(int, width);
    QFETCH(int, size);
    QCOMPARE(linvora::captionSizeForScreen(width), size);
}

void ReaderLayoutTest::captionSizeSteps() {
    // Caption sizes stop at 60 and 6; atLimit is set when the size stepped from was already the
    // limit, not when the step reaches it.
    QCOMPARE(largerCaption(59).size, 60);
    QVERIFY(!largerCaption(59).atLimit);
    QCOMPARE(largerCaption(60).size, 60);
    QVERIFY(largerCaption(60).atLimit);
    QCOMPARE(smallerCaption(7).size, 6);
    QVERIFY(!smallerCaption(7).atLimit);
    QCOMPARE(smallerCaption(6).size, 6);
    QVERIFY(smallerCaption(6).atLimit);
}

void ReaderLayoutTest::barAndWindow() {
    // The bar is centred and sits 5 pixels above the bottom: (1658 − 823)/2 = 417.5 → 417 and 1000
    // − 63 − 5 = 932. The window is centred on its screen at 90 % of the screen's height, 1080 →
    // 972 and 768 → 691, offset from that screen's own origin.
    QCOMPARE(bottomBarRect(QSize(1658, 1000), QSize(823, 63)), QRect(417, 932, 823, 63));
    QCOMPARE(windowedGeometry(QRect(0, 0, 1920, 1080)), QRect(136, 54, 1648, 972));
    QCOMPARE(windowedGeometry(QRect(1920, 0, 1024, 768)), QRect(1920 + 91, 38, 841, 691));
}

namespace {

// The text needs `height` at the box's width; any other width asked for gets a height
// that shows in the result.
TextHeight heightAt(int width, int height) {
    // Any width other than the expected one returns 9999, so a layout that measures at the wrong
    // width fails with a very tall box.
    return [width, height](int asked) { return asked == width ? height : 9999; };
}

} // namespace

void ReaderLayoutTest::bottomBarLayout_data() {
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("last");
    QTest::addColumn<int>("fontPixels");
    // Columns: box width, compact mode, expected bar width, first and last button rectangles
    // within the bar, and the button font size.
    QTest::newRow("1920 × 1080") << 1621 << false << 823 << QRect(12, 10, 122, 43)
                                 << QRect(677, 10, 122, 43) << 18;
    // A box only 8 pixels wider than the full bar still gets the full 823-pixel bar and its
    // 122-pixel buttons.
    QTest::newRow("just room") << 831 << false << 823 << QRect(12, 10, 122, 43)
                               << QRect(677, 10, 122, 43) << 18;
    QTest::newRow("1024 × 768") << 725 << true << 712 << QRect(8, 10, 111, 43)
                                << QRect(593, 10, 111, 43) << 15;
    QTest::newRow("1024 × 768 windowed")
        << 542 << true << 532 << QRect(8, 10, 81, 43) << QRect(443, 10, 81, 43) << 14;
    // Without compact mode a narrow window still shrinks the buttons to 41 pixels and the font to
    // 8.
    QTest::newRow("narrow window")
        << 300 << false << 292 << QRect(8, 10, 41, 43) << QRect(243, 10, 41, 43) << 8;
}

void ReaderLayoutTest::bottomBarLayout() {
    QFETCH(int, boxWidth);
    QFETCH(bool, compact);
    QFETCH(int, barWidth);
    QFETCH(QRect, first);
    QFETCH(QRect, last);
    QFETCH(int, fontPixels);
    const BottomBarLayout layout = linvora::bottomBarLayout(boxWidth, compact);
    // The bar's height is 63 in every row.
    QCOMPARE(layout.bar, QSize(barWidth, 63));
    QCOMPARE(layout.buttons.front(), first);
    QCOMPARE(layout.buttons.back(), last);
    QCOMPARE(layout.fontPixels, fontPixels);
    // The bar lies inside the box, and the buttons inside the bar, apart.
    const QRect bar = bottomBarRect(QSize(boxWidth, 768), layout.bar);
    QVERIFY(bar.left() >= 0 && bar.right() < boxWidth);
    for (size_t i = 0; i < layout.buttons.size(); ++i) {
        QVERIFY(QRect(QPoint(), layout.bar).contains(layout.buttons[i]));
        // Each button starts past the previous one's right edge, so no two touch or overlap.
        if (i > 0)
            QVERIFY(layout.buttons[i].left() > layout.buttons[i - 1].right());
    }
}

void ReaderLayoutTest::pageClearOfTheBar() {
    // 1920 × 1080 with the page list: the page fitted above the bar's band, where the
    // bar covered its foot before.
    const QSize box(1621, 1080);
    const QSize design(1530, 1096);
    // The bar's top is 1080 − 63 − 5 = 1012, and at 91 % the 1096-pixel page is 997 tall, within
    // the 1007 that leaves 5 pixels above the bar.
    const int zoom = linvora::fitZoom(fitBox(box), design);
    QCOMPARE(zoom, 91);
    const QRect bar = bottomBarRect(box, QSize(823, 63));
    QVERIFY(pictureSize(design, zoom).height() <= bar.top() - 5);
    // A larger page scrolls until its foot is above the bar.
    const QSize large = pictureSize(design, 150);
    const ScrollBars bars = linvora::scrollBars(box, pageAreaSize(large));
    QVERIFY(bars.vertical);
    QCOMPARE(large.height() - bars.maximum.y(), bar.top() - 5);
}

void ReaderLayoutTest::shortCaptionRect_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QRect>("rect");
    // Short captions take 150 pixels for up to six characters and 300 from seven on, are at least
    // 40 tall, and sit 2 pixels above the region: 200 − 40 − 2 = 158. Near the top they stay above
    // even at y −32, and taller text grows upward.
    QTest::newRow("short") << QRect(100, 200, 50, 30) << "我们" << 30 << QRect(100, 158, 150, 40);
    QTest::newRow("six characters")
        << QRect(100, 200, 50, 30) << "一二三四五六" << 30 << QRect(100, 158, 150, 40);
    QTest::newRow("seven characters")
        << QRect(100, 200, 50, 30) << "一二三四五六七" << 30 << QRect(100, 158, 300, 40);
    QTest::newRow("near the top stays above")
        << QRect(100, 10, 50, 30) << "我们" << 30 << QRect(100, -32, 150, 40);
    QTest::newRow("two lines grow upwards")
        << QRect(100, 200, 50, 30) << "小鸟在树上唱歌，小鱼在水里游来游去。" << 62
        << QRect(100, 136, 300, 62);
    QTest::newRow("short text, large font")
        << QRect(100, 200, 50, 30) << "ā á ǎ à" << 90 << QRect(100, 108, 300, 90);
}

void ReaderLayoutTest::shortCaptionRect() {
    QFETCH(QRect, region);
    QFETCH(QString, text);
    QFETCH(int, textHeight);
    QFETCH(QRect, rect);
    // The expected width goes to heightAt, tying the measured height to the width the layout
    // should choose.
    QCOMPARE(linvora::shortCaptionRect(region, text, heightAt(rect.width(), textHeight)), rect);
}

void ReaderLayoutTest::commentaryHintRect_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QRect>("rect");
    // Hints are 180 wide and at least 40 tall, 2 pixels above the region while that keeps y at 0
    // or more: top 42 gives 42 − 40 − 2 = 0. At 41 it would be −1, so the hint goes 4 pixels right
    // of the region at its top, x 150 + 4 = 154.
    QTest::newRow("above") << QRect(100, 200, 50, 30) << 30 << QRect(100, 158, 180, 40);
    QTest::newRow("top 0 still above") << QRect(100, 42, 50, 30) << 30 << QRect(100, 0, 180, 40);
    QTest::newRow("right of the region") << QRect(100, 41, 50, 30) << 30 << QRect(154, 41, 180, 40);
    QTest::newRow("two lines above") << QRect(100, 200, 50, 30) << 70 << QRect(100, 128, 180, 70);
    QTest::newRow("two lines beside") << QRect(100, 71, 50, 30) << 70 << QRect(154, 71, 180, 70);
}

void ReaderLayoutTest::commentaryHintRect() {
    QFETCH(QRect, region);
    QFETCH(int, textHeight);
    QFETCH(QRect, rect);
    QCOMPARE(linvora::commentaryHintRect(region, heightAt(180, textHeight)), rect);
}

void ReaderLayoutTest::translationRect_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QRect>("rect");
    const QRect picture(100, 0, 900, 1200); // thirds at 300 and 600, middle at 550
    const QRect region(500, 400, 100, 40);
    // For one line the box is the text plus 30 wide and the height plus 17 tall, centred over the
    // region's middle at x 550 and 6 pixels above it: 550 − 75 = 475 and 400 − 45 − 6 = 349.
    QTest::newRow("one line") << region << QSize(120, 20) << picture << 28
                              << QRect(475, 349, 150, 45);
    QTest::newRow("just one line")
        << region << QSize(299, 20) << picture << 28 << QRect(386, 349, 329, 45);
    QTest::newRow("two lines") << region << QSize(300, 20) << picture << 48
                               << QRect(460, 329, 180, 65);
    QTest::newRow("two lines that wrap onto three")
        << region << QSize(300, 20) << picture << 68 << QRect(460, 326, 180, 68);
    QTest::newRow("three lines") << region << QSize(600, 20) << picture << 68
                                 << QRect(428, 309, 245, 85);
    QTest::newRow("four lines") << region << QSize(900, 20) << picture << 88
                                << QRect(413, 289, 275, 105);
    // Boxes are held inside the picture: one centred near its left starts at 100, one near its
    // right ends at 1000, so 1000 − 150 = 850.
    QTest::newRow("held at the picture's left")
        << QRect(110, 400, 20, 40) << QSize(120, 20) << picture << 28 << QRect(100, 349, 150, 45);
    QTest::newRow("held at the picture's right")
        << QRect(980, 400, 20, 40) << QSize(120, 20) << picture << 28 << QRect(850, 349, 150, 45);
    // A box wider than the picture starts at the picture's left edge.
    QTest::newRow("wider than the picture keeps its start")
        << QRect(150, 400, 20, 40) << QSize(1000, 20) << QRect(100, 0, 200, 1200) << 88
        << QRect(100, 289, 300, 105);
    // When the box would rise above y 0 (30 − 45 − 6 = −21), a region wholly left of the middle
    // gets it 20 pixels to its right, 240 + 20 = 260. A region wholly right of the middle gets it
    // 20 pixels to its left, 800 − 20 − 150 = 630, while one across the middle keeps it above at
    // −21.
    QTest::newRow("top, left half goes right")
        << QRect(200, 30, 40, 20) << QSize(120, 20) << picture << 28 << QRect(260, 25, 150, 45);
    QTest::newRow("top, right half goes left")
        << QRect(800, 30, 40, 20) << QSize(120, 20) << picture << 28 << QRect(630, 25, 150, 45);
    QTest::newRow("top, across the middle stays")
        << QRect(530, 30, 40, 20) << QSize(120, 20) << picture << 28 << QRect(475, -21, 150, 45);
    // Here 51 − 45 − 6 = 0, which still counts as room above.
    QTest::newRow("top 0 stays above")
        << QRect(200, 51, 40, 20) << QSize(120, 20) << picture << 28 << QRect(145, 0, 150, 45);
}

void ReaderLayoutTest::translationRect() {
    QFETCH(QRect, region);
    QFETCH(QSize, text);
    QFETCH(QRect, picture);
    QFETCH(int, textHeight);
    QFETCH(QRect, rect);
    QCOMPARE(linvora::translationRect(region, text, picture, heightAt(rect.width(), textHeight)),
             rect);
}

void ReaderLayoutTest::commentaryText() {
    // "#13 " becomes a line break, and only the text's start is indented by two ideographic
    // spaces.
    QCOMPARE(linvora::commentaryText(QStringLiteral("第一行#13 第二行")),
             QStringLiteral("\u3000\u3000第一行\n第二行"));
}

void ReaderLayoutTest::commentaryPanelRect_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QPoint>("topLeft");
    // A 448×260 panel goes 15 pixels left of the region when it fits there: 600 − 448 − 15 = 137,
    // and a region at 463 gives exactly 0. Otherwise the panel sits just below the region at its
    // left edge.
    QTest::newRow("left of the region") << QRect(600, 300, 100, 40) << QPoint(137, 300);
    QTest::newRow("left edge exactly") << QRect(463, 300, 100, 40) << QPoint(0, 300);
    QTest::newRow("below the region") << QRect(400, 300, 100, 40) << QPoint(400, 340);
    // When the panel would pass the height of 1200, it moves up to end at the region's top: 1000 −
    // 260 = 740 and 920 − 260 = 660. A bottom of exactly 1200 still counts as fitting.
    QTest::newRow("left, raised above") << QRect(600, 1000, 100, 40) << QPoint(137, 740);
    QTest::newRow("below, raised above") << QRect(400, 920, 100, 40) << QPoint(400, 660);
    QTest::newRow("bottom exactly fits") << QRect(600, 940, 100, 40) << QPoint(137, 940);
}

void ReaderLayoutTest::commentaryPanelRect() {
    QFETCH(QRect, region);
    QFETCH(QPoint, topLeft);
    // Every row uses the same 448×260 panel and a height limit of 1200, so only the top-left
    // corner varies.
    QCOMPARE(linvora::commentaryPanelRect(region, QSize(448, 260), 1200),
             QRect(topLeft, QSize(448, 260)));
}

QTEST_GUILESS_MAIN(ReaderLayoutTest)
#include "tst_reader_layout.moc"
