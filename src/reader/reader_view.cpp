#include "reader/reader_view.h"

#include <algorithm>

namespace linvora {

namespace {

int boundedZoom(qint64 percent) {
    return int(std::clamp<qint64>(percent, kMinZoomPercent, kMaxZoomPercent));
}

} // namespace

int fitZoom(QSize box, QSize designSize) {
    const qint64 bw = box.width(), bh = box.height();
    const qint64 w = designSize.width(), h = designSize.height();
    if (w <= 0 || h <= 0)
        return 100;
    return boundedZoom(bw * h < w * bh ? bw * 100 / w : bh * 100 / h);
}

int zoomInTenPercent(int zoomPercent) {
    return boundedZoom(qint64(zoomPercent) * 110 / 100);
}

int zoomOutTenPercent(int zoomPercent) {
    return boundedZoom(qint64(zoomPercent) * 90 / 100);
}

QSize pictureSize(QSize designSize, int zoomPercent) {
    return {int(qint64(designSize.width()) * zoomPercent / 100),
            int(qint64(designSize.height()) * zoomPercent / 100)};
}

QRect pictureRect(QSize box, QSize picture) {
    const int left = (box.width() - picture.width()) / 2;
    return {QPoint(left < 1 ? 0 : left, 0), picture};
}

ScrollBars scrollBars(QSize box, QSize picture) {
    return {picture.width() > box.width(), picture.height() > box.height(),
            QPoint(std::max(0, picture.width() - box.width()),
                   std::max(0, picture.height() - box.height()))};
}

QPoint dragScroll(QPoint scroll, const ScrollBars& bars, QPoint pressedAt, QPoint at) {
    const QPoint moved = scroll + pressedAt - at;
    return {bars.horizontal ? std::clamp(moved.x(), 0, bars.maximum.x()) : scroll.x(),
            bars.vertical ? std::clamp(moved.y(), 0, bars.maximum.y()) : scroll.y()};
}

int captionSizeForScreen(int screenWidth) {
    if (screenWidth <= kCompactScreenWidth)
        return 12;
    if (screenWidth < 1800)
        return 14;
    if (screenWidth < 2000)
        return 15;
    return 17;
}

CaptionSizeStep largerCaption(int size) {
    if (size < kMaxCaptionSize)
        return {size + 1, false};
    return {size, true};
}

CaptionSizeStep smallerCaption(int size) {
    if (size > kMinCaptionSize)
        return {size - 1, false};
    return {size, true};
}

QRect bottomBarRect(QSize box, QSize bar) {
    return {QPoint((box.width() - bar.width()) / 2, box.height() - bar.height() - 5), bar};
}

QRect windowedGeometry(QRect screen) {
    const QSize size(screen.width() * 9 / 10 - 80, screen.height() * 9 / 10);
    return {screen.topLeft() +
                QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2),
            size};
}

} // namespace linvora
