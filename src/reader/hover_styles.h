// Where the reader draws its hover marks and boxes around a region: the frame, the
// short caption above it, the translation box and the commentary panel. All
// rectangles are in the scroll box's coordinates, like the region and the picture.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

namespace linvora {

// The height a box of the given width needs to show its text wrapped, margins
// included. Every caption box is at least as high as its text, so a long caption
// wraps onto more lines instead of losing them.
using TextHeight = std::function<int(int width)>;

// The teal short caption box above the region: 150 wide for up to six characters,
// else 300; 40 high, or higher when the text wraps onto more lines.
QRect shortCaptionRect(const QRect& region, const QString& text, const TextHeight& textHeight);

// "点击查看解读" above the region, or to its right when it would leave the top.
inline const QString kCommentaryHintText = QStringLiteral("点击查看解读");
QRect commentaryHintRect(const QRect& region, const TextHeight& textHeight);

// The translation box for text whose unwrapped size measures `text`: longer text is
// wrapped into up to four lines so the box stays near a third of the picture's
// width. It sits centred above the region within the picture's width, and beside
// the region when above would leave the top.
QRect translationRect(const QRect& region, QSize text, const QRect& picture,
                      const TextHeight& textHeight);

// The memo text of a commentary: indented by two ideographic spaces.
QString commentaryText(const QString& commentary);
// The memo scrolls only from this many lines on.
inline constexpr int kCommentaryScrollLines = 11;

// The commentary panel left of the region, or below it when that leaves the box;
// raised above the region when it would start lower than one panel height above
// the picture's bottom.
QRect commentaryPanelRect(const QRect& region, QSize panel, int pictureHeight);

} // namespace linvora
