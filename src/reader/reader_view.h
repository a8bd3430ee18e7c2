// The page area of the lesson reader: the zoom percent and the menu that sets it,
// where the picture sits in its scroll box, and the sizes taken from the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <vector>

namespace linvora {

// The "原始图片放大" items carry these percents, each a little above its caption.
inline constexpr std::array<int, 6> kZoomPresets = {121, 133, 146, 150, 180, 200};

// Zooming is held in this range: from 10 % on, "图片放大10%" in whole percents always
// grows the picture (below it 9 × 110 div 100 is 9 again); far above 1000 % a page
// picture is larger than a scroll box can show.
inline constexpr int kMinZoomPercent = 10;
inline constexpr int kMaxZoomPercent = 1000;

// The percent at which the whole design size fits the box, or 100 without a design
// size.
int fitZoom(QSize box, QSize designSize);
// "图片放大10%" and "图片缩小10%", in whole percents rounded down.
int zoomInTenPercent(int zoomPercent);
int zoomOutTenPercent(int zoomPercent);

// "图片放大10%" and "图片缩小10%" as the pupil presses them: a step back the other way
// returns to the percent the last step came from, so zooming out and in again retraces
// the same percents (ten-percent steps alone would come back lower: 60, 54, 59).
class ZoomSteps {
public:
    int zoomIn(int zoomPercent);
    int zoomOut(int zoomPercent);
    // The zoom was set some other way: the steps start afresh.
    void clear() { m_steps.clear(); }

private:
    struct Step {
        int from;
        int to;
        bool in;
    };
    int step(int zoomPercent, bool in);

    // Only the last run of steps in one direction is kept, at most one per percent.
    std::vector<Step> m_steps;
};

// The picture at `zoomPercent` of its design size.
QSize pictureSize(QSize designSize, int zoomPercent);

// The picture in the box: at the top, centred across while it is narrower than the
// box, at the left edge otherwise.
QRect pictureRect(QSize box, QSize picture);

// Each scroll bar shows only when the picture is larger than the box that way.
struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
    QPoint maximum; // the largest scroll position across and down
};
ScrollBars scrollBars(QSize box, QSize picture);

// Dragging the picture with the left button: it follows the mouse, so the box
// scrolls by the distance from the pressed point (both in picture coordinates).
QPoint dragScroll(QPoint scroll, const ScrollBars& bars, QPoint pressedAt, QPoint at);

// The default caption font size for a screen this wide.
int captionSizeForScreen(int screenWidth);
// Screens this narrow get the compact bottom bar.
inline constexpr int kCompactScreenWidth = 1024;

// "提示字号变大" and "提示字号变小" step by one inside these bounds; at a bound the
// size stays and the reader says so.
inline constexpr int kMinCaptionSize = 6;
inline constexpr int kMaxCaptionSize = 60;
struct CaptionSizeStep {
    int size = 0;
    bool atLimit = false;
};
CaptionSizeStep largerCaption(int size);
CaptionSizeStep smallerCaption(int size);

// The bottom bar, centred across the box 5 pixels above its bottom.
QRect bottomBarRect(QSize box, QSize bar);

// The bottom bar's six buttons, `btnzoom` to `btnexit`, and their font. The bar has its
// designed width (823, or 730 with the compact buttons of a small screen) while the box
// has room for it; in a narrower box the bar and its buttons narrow so that all of them
// stay inside the box.
inline constexpr int kBottomBarHeight = 63;
inline constexpr int kBottomBarButtons = 6;
struct BottomBarLayout {
    QSize bar;
    std::array<QRect, kBottomBarButtons> buttons;
    int fontPixels = 0;
};
BottomBarLayout bottomBarLayout(int boxWidth, bool compact);

// The bar keeps a band of its own at the foot of the page area, so the foot of a page
// (where its numbers are printed) is never under it: a fitted page fits the box above
// the band, and a larger one scrolls far enough to bring its foot above the bar.
QSize fitBox(QSize box);
QSize pageAreaSize(QSize picture);

// The reader's window outside full screen, centred on the screen.
QRect windowedGeometry(QRect screen);

} // namespace linvora
