#include "reader/hover_styles.h"

#include "reader/region_lines.h"

namespace linvora {

namespace {

// Boxes above a region leave this gap between their top and the region's.
constexpr int kAboveRegion = 42;

} // namespace

QRect shortCaptionRect(const QRect& region, const QString& text) {
    return {region.left(), region.top() - kAboveRegion, text.size() < 7 ? 150 : 300, 40};
}

QRect commentaryHintRect(const QRect& region) {
    const QSize size(180, 40);
    if (region.top() - kAboveRegion < 0)
        return {QPoint(region.left() + region.width() + 4, region.top()), size};
    return {QPoint(region.left(), region.top() - kAboveRegion), size};
}

QRect translationRect(const QRect& region, QSize text, const QRect& picture) {
    const int w = text.width(), h = text.height();
    const int pw = picture.width();
    QSize size;
    if (w < pw / 3)
        size = QSize(w + 30, h + 25);
    else if (w < pw * 2 / 3)
        size = QSize(w / 2 + 30, 2 * h + 25);
    else if (w < pw)
        size = QSize(w / 3 + 45, 3 * h + 25);
    else
        size = QSize(w / 4 + 50, 4 * h + 25);

    int left = region.left() + region.width() / 2 - size.width() / 2;
    // A box wider than the picture keeps its start in view.
    if (left + size.width() > picture.left() + pw)
        left = picture.left() + pw - size.width();
    if (left < picture.left())
        left = picture.left();
    int top = region.top() - size.height() - 6;
    if (top < 0) {
        const int middle = picture.left() + pw / 2;
        if (left + size.width() <= middle) {
            left = region.left() + region.width() + 20;
            top = region.top() - 5;
        } else if (left >= middle) {
            left = region.left() - 20 - size.width();
            top = region.top() - 5;
        }
    }
    return {QPoint(left, top), size};
}

QString commentaryText(const QString& commentary) {
    return QStringLiteral("\u3000\u3000") + withLineBreaks(commentary);
}

QRect commentaryPanelRect(const QRect& region, QSize panel, int pictureHeight) {
    QPoint at(region.left() - panel.width() - 15, region.top());
    if (at.x() < 0)
        at = QPoint(region.left(), region.top() + region.height());
    if (pictureHeight - panel.height() < at.y())
        at.setY(region.top() - panel.height());
    return {at, panel};
}

} // namespace linvora
