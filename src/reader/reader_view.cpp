/*
 * Pure geometry for the reader's page area: zoom percents held in 10–1000, the picture's size and
 * place in its scroll box, drag scrolling, caption sizes and the bottom bar's layout. Only
 * ZoomSteps keeps state, a run of ten-percent steps so a step back retraces them. Sizes are
 * multiplied in qint64 before dividing so large percents do not overflow int.
 */
#include "reader/reader_view.h"

#include <algorithm>

namespace linvora {

namespace {

// The bottom bar's gap to the box's bottom, and the least room left on its sides.
constexpr int kBarGap = 5;
constexpr int kBarSideRoom = 4;

int boundedZoom(qint64 percent) {
    return int(std::clamp<qint64>(percent, kMinZoomPercent, kMaxZoomPercent));
}

} // namespace

int fitZoom(QSize box, QSize designSize) {
    const qint64 bw = box.width(), bh = box.height();
    const qint64 w = designSize.width(), h = designSize.height();
    if (w <= 0 || h <= 0)
        return 100;
    // bw*h < w*bh compares bw/w with bh/h without dividing and picks the tighter side: an 800×600
    // box and a 1000×500 design give 400000 < 600000, so width decides and the zoom is
    // 800*100/1000 = 80, where height alone would allow 120.
    return boundedZoom(bw * h < w * bh ? bw * 100 / w : bh * 100 / h);
}

int zoomInTenPercent(int zoomPercent) {
    return boundedZoom(qint64(zoomPercent) * 110 / 100);
}

int zoomOutTenPercent(int zoomPercent) {
    return boundedZoom(qint64(zoomPercent) * 90 / 100);
}

int ZoomSteps::zoomIn(int zoomPercent) {
    return step(zoomPercent, true);
}

int ZoomSteps::zoomOut(int zoomPercent) {
    return step(zoomPercent, false);
}

// From 60, out gives 54 and records {60,54,out}, out again gives 48 and records {54,48,out}, then
// in pops the last step and returns 54, and in again returns 60.
int ZoomSteps::step(int zoomPercent, bool in) {
    if (!m_steps.empty() && m_steps.back().to == zoomPercent && m_steps.back().in != in) {
        const int back = m_steps.back().from;
        m_steps.pop_back();
        return back;
    }
    // Reached with a last step only when that step does not end at the current percent, as after
    // the zoom was set some other way, or when the same direction continues; only the first case
    // clears.
    if (!m_steps.empty() && (m_steps.back().to != zoomPercent || m_steps.back().in != in))
        m_steps.clear();
    const int next = in ? zoomInTenPercent(zoomPercent) : zoomOutTenPercent(zoomPercent);
    // At a bound the percent stays and nothing is recorded, so the run is kept as it was.
    if (next != zoomPercent)
        m_steps.push_back({zoomPercent, next, in});
    return next;
}

QSize pictureSize(QSize designSize, int zoomPercent) {
    return {int(qint64(designSize.width()) * zoomPercent / 100),
            int(qint64(designSize.height()) * zoomPercent / 100)};
}

QRect pictureRect(QSize box, QSize picture) {
    const int left = (box.width() - picture.width()) / 2;
    // left is 0 or below once the picture is as wide as the box or wider, and the picture is then
    // pinned to the left edge.
    return {QPoint(left < 1 ? 0 : left, 0), picture};
}

ScrollBars scrollBars(QSize box, QSize picture) {
    return {picture.width() > box.width(), picture.height() > box.height(),
            QPoint(std::max(0, picture.width() - box.width()),
                   std::max(0, picture.height() - box.height()))};
}

QPoint dragScroll(QPoint scroll, const ScrollBars& bars, QPoint pressedAt, QPoint at) {
    // Moving the mouse 10 pixels right of the pressed point lowers the scroll by 10, so the
    // picture moves with the mouse; an axis without a bar keeps its old position.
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
    return {QPoint((box.width() - bar.width()) / 2, box.height() - bar.height() - kBarGap), bar};
}

BottomBarLayout bottomBarLayout(int boxWidth, bool compact) {
    struct Design {
        int barWidth, left, buttonWidth, step, fontPixels;
    };
    const Design design = compact ? Design{730, 10, 110, 120, 15} : Design{823, 12, 122, 133, 18};
    BottomBarLayout layout;
    const int room = boxWidth - 2 * kBarSideRoom;
    int left = design.left, buttonWidth = design.buttonWidth, step = design.step;
    layout.fontPixels = design.fontPixels;
    layout.bar = QSize(design.barWidth, kBottomBarHeight);
    if (room < design.barWidth) {
        // Six buttons share what is left after two paddings and five gaps, none narrower than
        // kLeastButton: a 600-pixel box gives room 592, buttons (592-16-30)/6 = 91, step 97, a bar
        // 16 + 5*97 + 91 = 592 wide and a font of (91-10)/5 = 16.
        constexpr int kPadding = 8, kGap = 6, kLeastButton = 24;
        buttonWidth =
            std::max(kLeastButton,
                     (room - 2 * kPadding - (kBottomBarButtons - 1) * kGap) / kBottomBarButtons);
        left = kPadding;
        step = buttonWidth + kGap;
        layout.bar.setWidth(2 * kPadding + (kBottomBarButtons - 1) * step + buttonWidth);
        // The longest caption, "缩放与变速", is five characters wide.
        layout.fontPixels = std::clamp((buttonWidth - 10) / 5, 8, design.fontPixels);
    }
    for (int i = 0; i < kBottomBarButtons; ++i)
        layout.buttons[size_t(i)] = QRect(left + i * step, 10, buttonWidth, 43);
    return layout;
}

QSize fitBox(QSize box) {
    // The band is the bar's height plus a gap above and below it; the box stays at least 1 pixel
    // tall.
    return {box.width(), std::max(1, box.height() - kBottomBarHeight - 2 * kBarGap)};
}

QSize pageAreaSize(QSize picture) {
    return {picture.width(), picture.height() + kBottomBarHeight + 2 * kBarGap};
}

QRect windowedGeometry(QRect screen) {
    // A 1920×1080 screen gives a 1648×972 window placed 136 across and 54 down from the screen's
    // corner.
    const QSize size(screen.width() * 9 / 10 - 80, screen.height() * 9 / 10);
    return {screen.topLeft() +
                QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2),
            size};
}

} // namespace linvora
