/*
 * Places the reader's hover boxes in scroll-box coordinates, working from a region's rectangle,
 * the picture's rectangle and measured text sizes. Each rule first picks a width, either fixed or
 * tiered by text length. grownToText then raises the height to what the caller's TextHeight
 * reports for that width, so wrapped text is never cut. Placement prefers the space above the
 * region and moves the box beside or below it when that space runs out.
 */
#include "reader/hover_styles.h"

#include "reader/region_lines.h"

#include <algorithm>

namespace linvora {

namespace {

// A caption box is at least this high, and ends this far above the region.
constexpr int kCaptionHeight = 40;
constexpr int kCaptionGap = 2;

// Only the height grows; the width the caller chose stays, since the text is measured wrapping at
// that width.
QSize grownToText(int width, int minimumHeight, const TextHeight& textHeight) {
    return {width, std::max(minimumHeight, textHeight(width))};
}

} // namespace

QRect shortCaptionRect(const QRect& region, const QString& text, const TextHeight& textHeight) {
    // The width comes from the character count, not a measurement: "你好吗" has 3 characters and gets
    // 150; with a region top of 100 and a 40-high box, the box's top is 100 - 40 - 2 = 58.
    const QSize size = grownToText(text.size() < 7 ? 150 : 300, kCaptionHeight, textHeight);
    return {QPoint(region.left(), region.top() - size.height() - kCaptionGap), size};
}

QRect commentaryHintRect(const QRect& region, const TextHeight& textHeight) {
    const QSize size = grownToText(180, kCaptionHeight, textHeight);
    const int above = region.top() - size.height() - kCaptionGap;
    // Example: a region at top 20 with a 40-high hint gives 20 - 40 - 2 = -22, so the hint moves 4
    // px to the right of the region instead.
    if (above < 0)
        return {QPoint(region.left() + region.width() + 4, region.top()), size};
    return {QPoint(region.left(), above), size};
}

QRect translationRect(const QRect& region, QSize text, const QRect& picture,
                      const TextHeight& textHeight) {
    const int w = text.width(), h = text.height();
    const int pw = picture.width();
    QSize size;
    // Example with a 900-wide picture: text measuring 250×20 is under 300, so the box is 280×45;
    // text measuring 700×20 falls in the third tier, giving 278×85 for three lines.
    if (w < pw / 3)
        size = QSize(w + 30, h + 25);
    else if (w < pw * 2 / 3)
        size = QSize(w / 2 + 30, 2 * h + 25);
    else if (w < pw)
        size = QSize(w / 3 + 45, 3 * h + 25);
    else
        size = QSize(w / 4 + 50, 4 * h + 25);
    size = grownToText(size.width(), size.height(), textHeight);

    int left = region.left() + region.width() / 2 - size.width() / 2;
    // A box wider than the picture keeps its start in view.
    if (left + size.width() > picture.left() + pw)
        left = picture.left() + pw - size.width();
    if (left < picture.left())
        left = picture.left();
    int top = region.top() - size.height() - 6;
    // With no room above, a box wholly left of the picture's middle moves 20 px right of the
    // region, and one wholly right of it moves 20 px left; a box across the middle keeps its place
    // above.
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
    // When the panel does not fit left of the region, it drops to just below the region, aligned
    // with its left edge.
    if (at.x() < 0)
        at = QPoint(region.left(), region.top() + region.height());
    // Example: a 600-high picture, a 200-high panel and a region top at 450 give 400 < 450, so the
    // panel is raised to start at 450 - 200 = 250.
    if (pictureHeight - panel.height() < at.y())
        at.setY(region.top() - panel.height());
    return {at, panel};
}

} // namespace linvora
