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
    QTest::newRow("height limits") << QSize(1000, 800) << QSize(1000, 1400) << 57;
    QTest::newRow("wide box") << QSize(1600, 900) << QSize(1200, 1600) << 56;
    QTest::newRow("width limits") << QSize(600, 2000) << QSize(1200, 1600) << 50;
    QTest::newRow("same shape uses height") << QSize(1200, 1600) << QSize(600, 800) << 200;
    QTest::newRow("no design size") << QSize(1000, 800) << QSize(0, 800) << 100;
    QTest::newRow("tiny box") << QSize(5, 5) << QSize(1000, 1000) << 1;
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
    QTest::newRow("100") << 100 << 110 << 90;
    QTest::newRow("50") << 50 << 55 << 45;
    QTest::newRow("55 rounds down") << 55 << 60 << 49;
    QTest::newRow("below 10 in stays") << 9 << 9 << 8;
    QTest::newRow("lowest") << 1 << 1 << 1;
    QTest::newRow("2") << 2 << 2 << 1;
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

void ReaderLayoutTest::zoomPresets() {
    QCOMPARE(kZoomPresets, (std::array<int, 6>{121, 133, 146, 150, 180, 200}));
    QCOMPARE(pictureSize(QSize(1001, 333), kZoomPresets[0]), QSize(1211, 402));
    QCOMPARE(pictureSize(QSize(1200, 1600), 57), QSize(684, 912));
    QCOMPARE(zoomInTenPercent(zoomInTenPercent(50)), 60);
}

void ReaderLayoutTest::picturePlacement_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("rect");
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
    QCOMPARE(bottomBarRect(QSize(1658, 1000), QSize(823, 63)), QRect(417, 932, 823, 63));
    QCOMPARE(windowedGeometry(QRect(0, 0, 1920, 1080)), QRect(136, 54, 1648, 972));
    QCOMPARE(windowedGeometry(QRect(1920, 0, 1024, 768)), QRect(1920 + 91, 38, 841, 691));
}

void ReaderLayoutTest::shortCaptionRect_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("short") << QRect(100, 200, 50, 30) << "我们" << QRect(100, 158, 150, 40);
    QTest::newRow("six characters")
        << QRect(100, 200, 50, 30) << "一二三四五六" << QRect(100, 158, 150, 40);
    QTest::newRow("seven characters")
        << QRect(100, 200, 50, 30) << "一二三四五六七" << QRect(100, 158, 300, 40);
    QTest::newRow("near the top stays above")
        << QRect(100, 10, 50, 30) << "我们" << QRect(100, -32, 150, 40);
}

void ReaderLayoutTest::shortCaptionRect() {
    QFETCH(QRect, region);
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    QCOMPARE(linvora::shortCaptionRect(region, text), rect);
}

void ReaderLayoutTest::commentaryHintRect_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("above") << QRect(100, 200, 50, 30) << QRect(100, 158, 180, 40);
    QTest::newRow("top 0 still above") << QRect(100, 42, 50, 30) << QRect(100, 0, 180, 40);
    QTest::newRow("right of the region") << QRect(100, 41, 50, 30) << QRect(154, 41, 180, 40);
}

void ReaderLayoutTest::commentaryHintRect() {
    QFETCH(QRect, region);
    QFETCH(QRect, rect);
    QCOMPARE(linvora::commentaryHintRect(region), rect);
}

void ReaderLayoutTest::translationRect_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QRect>("rect");
    const QRect picture(100, 0, 900, 1200); // thirds at 300 and 600, middle at 550
    const QRect region(500, 400, 100, 40);
    QTest::newRow("one line") << region << QSize(120, 20) << picture << QRect(475, 349, 150, 45);
    QTest::newRow("just one line")
        << region << QSize(299, 20) << picture << QRect(386, 349, 329, 45);
    QTest::newRow("two lines") << region << QSize(300, 20) << picture << QRect(460, 329, 180, 65);
    QTest::newRow("three lines") << region << QSize(600, 20) << picture << QRect(428, 309, 245, 85);
    QTest::newRow("four lines") << region << QSize(900, 20) << picture << QRect(413, 289, 275, 105);
    QTest::newRow("held at the picture's left")
        << QRect(110, 400, 20, 40) << QSize(120, 20) << picture << QRect(100, 349, 150, 45);
    QTest::newRow("held at the picture's right")
        << QRect(980, 400, 20, 40) << QSize(120, 20) << picture << QRect(850, 349, 150, 45);
    QTest::newRow("wider than the picture keeps its start")
        << QRect(150, 400, 20, 40) << QSize(1000, 20) << QRect(100, 0, 200, 1200)
        << QRect(100, 289, 300, 105);
    QTest::newRow("top, left half goes right")
        << QRect(200, 30, 40, 20) << QSize(120, 20) << picture << QRect(260, 25, 150, 45);
    QTest::newRow("top, right half goes left")
        << QRect(800, 30, 40, 20) << QSize(120, 20) << picture << QRect(630, 25, 150, 45);
    QTest::newRow("top, across the middle stays")
        << QRect(530, 30, 40, 20) << QSize(120, 20) << picture << QRect(475, -21, 150, 45);
    QTest::newRow("top 0 stays above")
        << QRect(200, 51, 40, 20) << QSize(120, 20) << picture << QRect(145, 0, 150, 45);
}

void ReaderLayoutTest::translationRect() {
    QFETCH(QRect, region);
    QFETCH(QSize, text);
    QFETCH(QRect, picture);
    QFETCH(QRect, rect);
    QCOMPARE(linvora::translationRect(region, text, picture), rect);
}

void ReaderLayoutTest::commentaryText() {
    QCOMPARE(linvora::commentaryText(QStringLiteral("第一行#13 第二行")),
             QStringLiteral("\u3000\u3000第一行\n第二行"));
}

void ReaderLayoutTest::commentaryPanelRect_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("left of the region") << QRect(600, 300, 100, 40) << QPoint(137, 300);
    QTest::newRow("left edge exactly") << QRect(463, 300, 100, 40) << QPoint(0, 300);
    QTest::newRow("below the region") << QRect(400, 300, 100, 40) << QPoint(400, 340);
    QTest::newRow("left, raised above") << QRect(600, 1000, 100, 40) << QPoint(137, 740);
    QTest::newRow("below, raised above") << QRect(400, 920, 100, 40) << QPoint(400, 660);
    QTest::newRow("bottom exactly fits") << QRect(600, 940, 100, 40) << QPoint(137, 940);
}

void ReaderLayoutTest::commentaryPanelRect() {
    QFETCH(QRect, region);
    QFETCH(QPoint, topLeft);
    QCOMPARE(linvora::commentaryPanelRect(region, QSize(448, 260), 1200),
             QRect(topLeft, QSize(448, 260)));
}

QTEST_GUILESS_MAIN(ReaderLayoutTest)
#include "tst_reader_layout.moc"
