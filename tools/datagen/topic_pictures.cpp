/*
 * Paints every picture of topic study from code: twenty 1000 × 700 board backgrounds for the
 * matching game, the game window's back, title tab and information strip, and the topic chooser's
 * background, six icons, hover frame, header strip and return button. specs() is a static table
 * that ties each path to a size, an opacity flag and a painter function. topicPictures() lists its
 * paths and sizes, and paintTopicPicture() finds a picture's spec by path and size and runs its
 * painter. Scenes are built from shared helpers such as cloud, hills and sun, and most backgrounds
 * finish with veil. Each scattered layout draws from its own fixed-seed Dice, so every run gives
 * the same pixels.
 */
#include "topic_pictures.h"

#include <QCryptographicHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <random>

namespace linvora::datagen {

namespace {

// The drawings' look; a change to any drawing makes every picture again.
constexpr char kLook[] = "topic pictures 1";

constexpr qreal kPi = 3.14159265358979323846;

// QColor::fromRgb(QRgb) ignores the top byte and gives an opaque colour, so the alpha is set
// afterwards. hex(0x9CCF84) is opaque and hex(0xFFE7A8, 190) is the same tint at 190/255.
QColor hex(QRgb rgb, int alpha = 255) {
    QColor colour = QColor::fromRgb(rgb);
    colour.setAlpha(alpha);
    return colour;
}

// The colour is taken by value, so the caller's colour keeps its alpha and only the returned copy
// changes.
QColor faded(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// Scattered things fall the same way on every run.
class Dice {
public:
    // Each painter makes its own Dice with its own seed, so one picture's layout does not depend
    // on another. The values come in the order the calls are made, so an extra draw or a reordered
    // draw in a painter moves everything scattered after it.
    explicit Dice(quint32 seed) : m_engine(seed) {}
    // mt19937 yields 32-bit values, and dividing by 2^32 maps them into [0, 1). The result
    // therefore lies in [from, to) and never quite reaches `to`. An engine value of 2147483648
    // gives 0.5, so dice(0, 1000) returns 500.
    qreal operator()(qreal from, qreal to) {
        return from + (to - from) * (qreal(m_engine()) / 4294967296.0);
    }
    // The result lies in 0 .. count-1, and count must be positive because it is the divisor.
    int pick(int count) { return int(m_engine() % quint32(count)); }

private:
    std::mt19937 m_engine;
};

using Stops = std::initializer_list<std::pair<qreal, QColor>>;

// Stop positions run from 0 at `from` to 1 at `to`, in the painter's current coordinates, not
// relative to the shape that is filled.
QLinearGradient gradient(QPointF from, QPointF to, Stops stops) {
    QLinearGradient g(from, to);
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

// Beyond the last stop the gradient keeps its last colour, which is Qt's default pad spread. In
// skyAndHills the last stop is at 0.6, so the bottom 40 % of the sky is plain E6F6FF.
void fillVertical(QPainter& p, const QRectF& r, Stops stops) {
    p.fillRect(r, gradient(r.topLeft(), r.bottomLeft(), stops));
}

// A white wash over everything: the last step of each background, so that words on
// the tiles above it stay the brightest, busiest thing on the board.
void veil(QPainter& p, const QSizeF& s, int alpha) {
    // Alpha is out of 255, so the 30 most boards use is about a 12 % white wash. candyStripes,
    // sunburst and gingham skip it and lighten in their own way.
    p.fillRect(QRectF(QPointF(), s), QColor(255, 255, 255, alpha));
}

// A fluffy cloud `w` wide whose flat bottom rests on `c`.
void cloud(QPainter& p, QPointF c, qreal w, int alpha = 235) {
    // The cloud is 0.3w high and its rounded base slab spans the lowest 45 % of that height. Each
    // bump is an ellipse whose vertical radius equals its lift (dy == ry), so its lowest point
    // touches the base line and the bottom stays flat. For w = 200: h = 60, and the slab is 200 ×
    // 27 ending exactly at c.y.
    const qreal h = w * 0.3;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(c.x() - w / 2, c.y() - h * 0.45, w, h * 0.45), h * 0.22, h * 0.22);
    const auto bump = [&](qreal dx, qreal dy, qreal rx, qreal ry) {
        QPainterPath round;
        round.addEllipse(QPointF(c.x() + dx * w, c.y() - dy * h), rx * w, ry * h);
        shape = shape.united(round);
    };
    bump(-0.24, 0.42, 0.2, 0.42);
    bump(0.02, 0.62, 0.24, 0.62);
    bump(0.27, 0.38, 0.18, 0.38);
    p.setPen(Qt::NoPen);
    // A faint blue shade under it gives it body.
    p.setBrush(QColor(150, 185, 220, alpha / 5));
    p.drawPath(shape.translated(0, h * 0.08));
    p.setBrush(QColor(255, 255, 255, alpha));
    p.drawPath(shape);
}

// A rolling line of hills across the width around `y`, filled down to the bottom.
void hills(QPainter& p, const QSizeF& s, qreal y, qreal rise, qreal waves, qreal phase,
           const QBrush& brush) {
    // The path starts at the bottom-left corner, runs through 121 points across the width and
    // comes back along the bottom, so the fill covers everything below the crest. The two sine
    // weights add to 1, so the crest stays within y ± rise. `waves` counts cycles of the main sine
    // across the width, and `phase` shifts both sines so that rows drawn with the same call look
    // different.
    QPainterPath path(QPointF(0, s.height()));
    for (int i = 0; i <= 120; ++i) {
        const qreal t = 2 * kPi * waves * i / 120;
        path.lineTo(s.width() * i / 120,
                    y - rise * (0.65 * std::sin(t + phase) + 0.35 * std::sin(2.7 * t + 2 * phase)));
    }
    path.lineTo(s.width(), s.height());
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path);
}

void flower(QPainter& p, QPointF c, qreal r, const QColor& petal, const QColor& heart) {
    // The stem is drawn before the petals, so the petals hide its top end. Its width grows with r
    // but is at least 1.5 px.
    p.setPen(QPen(hex(0x9CCF84), std::max(1.5, r / 5), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(r * 0.15, r * 1.6));
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int k = 0; k < 5; ++k) {
        // Five petals 72° apart, the first at −90°, which is straight up because y grows downward.
        const qreal a = 2 * kPi * k / 5 - kPi / 2;
        p.drawEllipse(QPointF(c.x() + r * 0.55 * std::cos(a), c.y() + r * 0.55 * std::sin(a)),
                      r * 0.45, r * 0.45);
    }
    p.setBrush(heart);
    p.drawEllipse(c, r * 0.32, r * 0.32);
}

// Corners alternate between the outer and inner radius, 2 × points of them spaced 180°/points
// apart, starting straight up. `turn` is in radians, so the 0.2 in quiz tilts the star by about
// 11°.
QPainterPath starPath(QPointF c, qreal outer, qreal inner, int points, qreal turn = 0) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const qreal a = kPi * i / points - kPi / 2 + turn;
        const qreal d = i % 2 == 0 ? outer : inner;
        const QPointF corner(c.x() + d * std::cos(a), c.y() + d * std::sin(a));
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

void bubble(QPainter& p, QPointF c, qreal r, const QColor& tint) {
    // The body is clear at the centre and tint-coloured toward the rim (alpha 35 at 70 %, 110 at
    // the edge), so it reads as a thin soap film. The outline is r/22 wide, but at least 1 px.
    QRadialGradient body(c, r);
    body.setColorAt(0, QColor(255, 255, 255, 0));
    body.setColorAt(0.7, faded(tint, 35));
    body.setColorAt(1, faded(tint, 110));
    p.setPen(QPen(QColor(255, 255, 255, 170), std::max(1.0, r / 22)));
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 180));
    // The glint is a small ellipse tilted −40° at the upper left. save and restore keep that
    // translate and rotate from reaching what is drawn after the bubble.
    p.save();
    p.translate(c.x() - r * 0.4, c.y() - r * 0.42);
    p.rotate(-40);
    p.drawEllipse(QPointF(), r * 0.24, r * 0.12);
    p.restore();
}

// A sun with a wide soft glow.
void sun(QPainter& p, QPointF c, qreal r, const QColor& core) {
    // The glow reaches three times the disc's radius and fades to nothing at its edge. It is drawn
    // before the core, so the disc stays solid.
    QRadialGradient glow(c, r * 3);
    glow.setColorAt(0, faded(core, 160));
    glow.setColorAt(0.35, faded(core, 70));
    glow.setColorAt(1, faded(core, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 3, r * 3);
    p.setBrush(core);
    p.drawEllipse(c, r, r);
}

// A row of hills whose peaks are at `peaks` (x, height above `base`), with snow on
// those higher than `snowAbove`.
void mountains(QPainter& p, const QSizeF& s, qreal base, const std::vector<QPointF>& peaks,
               const QColor& colour, qreal snowAbove) {
    // Each peak is a triangle whose half-base is 0.9 times its height, joined along the base line.
    // The path closes through a 2 px strip under the base. The wide round-joined pen in the fill
    // colour softens the points.
    QPainterPath range(QPointF(0, base));
    for (const QPointF& peak : peaks) {
        range.lineTo(peak.x() - peak.y() * 0.9, base);
        range.lineTo(peak.x(), base - peak.y());
        range.lineTo(peak.x() + peak.y() * 0.9, base);
    }
    range.lineTo(s.width(), base);
    range.lineTo(s.width(), base + 2);
    range.lineTo(0, base + 2);
    range.closeSubpath();
    p.setPen(QPen(colour, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(range);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    // Only peaks at least snowAbove high get a cap. Its depth is 22 % of the peak's height and its
    // lower edge is a zigzag. In mountainLake the far peaks (170, 230, 190, 160 above 150) are all
    // capped, the near ones (150, 170, 120 above 140) only the first two, and the mirrored range
    // passes 1000 so that none are.
    for (const QPointF& peak : peaks) {
        if (peak.y() < snowAbove)
            continue;
        const qreal d = peak.y() * 0.22;
        const QPointF top(peak.x(), base - peak.y());
        QPainterPath cap(top);
        cap.lineTo(top + QPointF(d * 0.9, d));
        cap.lineTo(top + QPointF(d * 0.35, d * 0.8));
        cap.lineTo(top + QPointF(0, d * 1.05));
        cap.lineTo(top + QPointF(-d * 0.4, d * 0.78));
        cap.lineTo(top + QPointF(-d * 0.9, d));
        cap.closeSubpath();
        p.drawPath(cap);
    }
}

// --- The matching game's board backgrounds, 1000 × 700 ---------------------------

void skyAndHills(QPainter& p, const QSizeF& s) {
    // Layers go from back to front: sky, sun, clouds, then three hill rows, each lower and
    // greener. Each row is painted over the one behind it.
    const qreal w = s.width(), h = s.height();
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xBCE3FA)}, {0.6, hex(0xE6F6FF)}});
    sun(p, {w * 0.83, h * 0.18}, 40, hex(0xFFF0A8));
    cloud(p, {w * 0.2, h * 0.22}, 200);
    cloud(p, {w * 0.55, h * 0.14}, 150);
    cloud(p, {w * 0.68, h * 0.36}, 120, 200);
    hills(p, s, h * 0.62, 30, 1.2, 0.5, hex(0xCFEBC2));
    hills(p, s, h * 0.73, 26, 1.6, 2.0, hex(0xBFE4AB));
    hills(p, s, h * 0.86, 18, 1.1, 4.0, hex(0xB0DC99));
    veil(p, s, 30);
}

// The sun is drawn before the water, with its centre 8 px above the horizon. The water rectangle
// then covers its lower part and glow, so it seems to set into the sea.
void seaAndSun(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    const qreal horizon = h * 0.55;
    fillVertical(p, QRectF(0, 0, w, horizon), {{0, hex(0xFFE5C6)}, {1, hex(0xFFF6E6)}});
    sun(p, {w * 0.5, horizon - 8}, 56, hex(0xFFD98A));
    fillVertical(p, QRectF(0, horizon, w, h - horizon), {{0, hex(0xBCE5F1)}, {1, hex(0x9FD3E8)}});
    // The sun's path on the water.
    p.setPen(QPen(hex(0xFFE7A8, 190), 5, Qt::SolidLine, Qt::RoundCap));
    // Seven strokes 16 px apart whose half-width shrinks from 70 to 28, narrowing the reflection
    // as it nears the viewer.
    for (int i = 0; i < 7; ++i) {
        const qreal y = horizon + 14 + i * 16;
        const qreal half = 70 - i * 7;
        p.drawLine(QPointF(w * 0.5 - half, y), QPointF(w * 0.5 + half, y));
    }
    // Gentle waves, each row a little offset.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 130), 3, Qt::SolidLine, Qt::RoundCap));
    // Each wave is a 60 px up-and-down curve repeated every 90 px. Odd rows start 45 px later, so
    // crests interleave between rows, and the −40 start lets the first wave enter from the left
    // edge.
    for (int row = 0; row < 8; ++row) {
        const qreal y = horizon + 40 + row * 38;
        for (qreal x = -40 + (row % 2) * 45; x < w; x += 90) {
            QPainterPath wave(QPointF(x, y));
            wave.quadTo(x + 15, y - 8, x + 30, y);
            wave.quadTo(x + 45, y + 8, x + 60, y);
            p.drawPath(wave);
        }
    }
    // A little sailing boat.
    const QPointF boat(w * 0.2, horizon + 30);
    p.setPen(Qt::NoPen);
    p.setBrush(hex(0xE9C9A3));
    // The hull is a trapezoid 92 px wide on top and 64 at the keel. The main sail and the smaller
    // jib are triangles on either side of the mast line.
    QPainterPath hull(boat + QPointF(-46, 0));
    hull.lineTo(boat + QPointF(46, 0));
    hull.lineTo(boat + QPointF(32, 16));
    hull.lineTo(boat + QPointF(-32, 16));
    hull.closeSubpath();
    p.drawPath(hull);
    p.setBrush(QColor(255, 255, 255, 240));
    QPainterPath sail(boat + QPointF(-2, -6));
    sail.lineTo(boat + QPointF(-2, -78));
    sail.lineTo(boat + QPointF(40, -6));
    sail.closeSubpath();
    p.drawPath(sail);
    p.setBrush(hex(0xFFC9B0));
    QPainterPath jib(boat + QPointF(-8, -6));
    jib.lineTo(boat + QPointF(-8, -62));
    jib.lineTo(boat + QPointF(-36, -6));
    jib.closeSubpath();
    p.drawPath(jib);
    veil(p, s, 25);
}

void meadow(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    // Only the top 30 % of the sky gets the gradient, and the rest pads with the paler stop. The
    // distant hill's gradient is placed in picture coordinates from 25 % of the height down,
    // matching where the hill lies.
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xD6F0FF)}, {0.3, hex(0xEFF9FF)}});
    hills(p, s, h * 0.3, 14, 0.8, 1.0,
          gradient({0, h * 0.25}, {0, h}, {{0, hex(0xDDF3C8)}, {1, hex(0xC3E8A8)}}));
    Dice dice(3);
    // Grass tufts first, then the flowers from the back to the front, larger nearer.
    p.setPen(QPen(hex(0xA9D98C), 2.5, Qt::SolidLine, Qt::RoundCap));
    // 140 tufts of three short strokes each, scattered over the lower 64 % of the picture before
    // any flower, so flowers sit on top of the grass.
    for (int i = 0; i < 140; ++i) {
        const QPointF at(dice(0, w), dice(h * 0.36, h));
        p.drawLine(at, at + QPointF(-5, -12));
        p.drawLine(at, at + QPointF(1, -15));
        p.drawLine(at, at + QPointF(6, -11));
    }
    std::vector<QPointF> places;
    for (int i = 0; i < 70; ++i)
        places.emplace_back(dice(10, w - 10), dice(h * 0.38, h - 10));
    // The flowers are sorted by y, so lower (nearer) ones are painted after and over higher ones.
    // The radius grows with y: 7 + 12 × 0.38 ≈ 11.6 at the top of the field and about 19 at the
    // bottom.
    std::sort(places.begin(), places.end(),
              [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    const QRgb petals[] = {0xFFC2D1, 0xFFF1A8, 0xFFFFFF, 0xE3CCFF, 0xFFD3A8};
    // The colour index follows the sorted order, not the order of the draws, so neighbours in
    // depth get different petals.
    for (size_t i = 0; i < places.size(); ++i)
        flower(p, places[i], 7 + 12 * places[i].y() / h, hex(petals[i % 5]), hex(0xFFCF5C));
    veil(p, s, 30);
}

void starryNight(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    // A soft dusk rather than a dark night: the board must stay light.
    fillVertical(p, QRectF(QPointF(), s),
                 {{0, hex(0xC9CBF2)}, {0.7, hex(0xE6E1F7)}, {1, hex(0xF1E8F6)}});
    // The crescent is a 46 px disc minus a 40 px disc shifted up and right, drawn over a 140 px
    // radial glow.
    const QPointF moon(w * 0.8, h * 0.2);
    QRadialGradient glow(moon, 140);
    glow.setColorAt(0, QColor(255, 250, 220, 150));
    glow.setColorAt(1, QColor(255, 250, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(moon, 140, 140);
    QPainterPath disc;
    disc.addEllipse(moon, 46, 46);
    QPainterPath bite;
    bite.addEllipse(moon + QPointF(22, -14), 40, 40);
    p.setBrush(hex(0xFFF4C4));
    p.drawPath(disc.subtracted(bite));
    Dice dice(4);
    // Stars within 80 px of the moon's centre are skipped after their position is drawn, so fewer
    // than 70 appear. The skipped ones do not draw a radius or alpha, which shifts the values of
    // later stars. Every third index is a four-pointed sparkle and the rest are five-pointed.
    for (int i = 0; i < 70; ++i) {
        const QPointF at(dice(0, w), dice(0, h * 0.72));
        if (QLineF(at, moon).length() < 80)
            continue;
        const qreal r = dice(3, 10);
        p.setBrush(QColor(255, 249, 214, int(dice(170, 240))));
        p.drawPath(i % 3 == 0 ? starPath(at, r, r * 0.3, 4) : starPath(at, r, r * 0.45, 5));
    }
    hills(p, s, h * 0.82, 18, 1.3, 0.3, hex(0xD8D1F0));
    hills(p, s, h * 0.91, 12, 1.9, 1.7, hex(0xCEC5EC));
    veil(p, s, 25);
}

// Centres and radii (12 to 72 px) are random, so bubbles can run off the edges. The four tints
// cycle by index.
void bubbles(QPainter& p, const QSizeF& s) {
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xDDF5FA)}, {1, hex(0xBCE6EF)}});
    Dice dice(5);
    const QRgb tints[] = {0x7FC8E8, 0x9AD9C9, 0xB8B0EE, 0xF2B8D0};
    for (int i = 0; i < 48; ++i)
        bubble(p, {dice(0, s.width()), dice(0, s.height())}, dice(12, 72), hex(tints[i % 4]));
    veil(p, s, 20);
}

void sunsetDunes(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xFFD9C4)}, {0.6, hex(0xFFF0DA)}});
    sun(p, {w * 0.3, h * 0.44}, 60, hex(0xFFE1A0));
    // Three birds far away.
    p.setPen(QPen(hex(0xC9A58A, 200), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Each bird is two quadratic curves meeting at its centre point, a simple open V of wings. The
    // brush is cleared first so the curves are not filled.
    for (const QPointF bird :
         {QPointF(w * 0.62, h * 0.2), QPointF(w * 0.68, h * 0.26), QPointF(w * 0.57, h * 0.28)}) {
        QPainterPath wings(bird + QPointF(-14, -4));
        wings.quadTo(bird + QPointF(-7, -10), bird);
        wings.quadTo(bird + QPointF(7, -10), bird + QPointF(14, -4));
        p.drawPath(wings);
    }
    hills(p, s, h * 0.6, 22, 0.9, 0.2, hex(0xF8E2BC));
    hills(p, s, h * 0.72, 26, 1.2, 2.4, hex(0xF4D6A6));
    hills(p, s, h * 0.86, 20, 0.8, 4.4, hex(0xF0CC96));
    veil(p, s, 30);
}

void snowyHills(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xCFE4F8)}, {1, hex(0xF3F8FD)}});
    hills(p, s, h * 0.6, 26, 1.1, 0.8, hex(0xEEF4FC));
    // Small snowy firs on the far hills.
    for (const QPointF tree :
         {QPointF(w * 0.12, h * 0.62), QPointF(w * 0.17, h * 0.64), QPointF(w * 0.7, h * 0.58),
          QPointF(w * 0.76, h * 0.6), QPointF(w * 0.81, h * 0.59)}) {
        // Each fir has three triangular tiers, each 18 px lower and 5 px wider on each side than
        // the one above. A white dab sits near the top as snow.
        p.setPen(Qt::NoPen);
        p.setBrush(hex(0xAFD3C0));
        for (int tier = 0; tier < 3; ++tier) {
            QPainterPath layer(tree + QPointF(0, -70 + tier * 18));
            layer.lineTo(tree + QPointF(22 + tier * 5, -38 + tier * 18));
            layer.lineTo(tree + QPointF(-22 - tier * 5, -38 + tier * 18));
            layer.closeSubpath();
            p.drawPath(layer);
        }
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(tree + QPointF(0, -64), 6, 4);
    }
    hills(p, s, h * 0.74, 22, 1.5, 2.2, hex(0xE4EEF9));
    hills(p, s, h * 0.88, 16, 1.0, 3.3, hex(0xFAFCFF));
    Dice dice(7);
    // Each flake is a translucent blue-grey disc offset 0.8 px down and right under a white one,
    // so flakes stay visible against the white hills.
    for (int i = 0; i < 130; ++i) {
        const QPointF at(dice(0, w), dice(0, h));
        const qreal r = dice(2, 6);
        p.setBrush(QColor(170, 200, 232, 110));
        p.drawEllipse(at + QPointF(0.8, 0.8), r, r);
        p.setBrush(QColor(255, 255, 255, 235));
        p.drawEllipse(at, r, r);
    }
    veil(p, s, 15);
}

void rainbow(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xCFEAFD)}, {1, hex(0xF2FAFF)}});
    const QPointF centre(w * 0.5, h * 0.98);
    // Seven bands from the outside in: radius 440 down to 296 in steps of 24, with a 25 px pen, so
    // neighbouring bands overlap by 1 px and leave no gap. drawArc takes sixteenths of a degree,
    // so 0 to 180 × 16 is the upper half-circle.
    const QRgb bands[] = {0xFFB3B3, 0xFFD1A3, 0xFFF0A3, 0xC4EFB0, 0xAEDCF5, 0xB9C3F2, 0xD8BDF0};
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        const qreal r = 440 - i * 24;
        p.setPen(QPen(hex(bands[i], 210), 25, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    }
    // The bands' middle radius is about 368, so clouds 300 wide placed 370 px either side of the
    // centre cover both feet of the arc.
    cloud(p, {centre.x() - 370, h * 0.99}, 300, 255);
    cloud(p, {centre.x() + 370, h * 0.99}, 300, 255);
    cloud(p, {w * 0.15, h * 0.2}, 150, 215);
    cloud(p, {w * 0.86, h * 0.15}, 130, 215);
    veil(p, s, 25);
}

void autumnLeaves(QPainter& p, const QSizeF& s) {
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xFFF5E1)}, {1, hex(0xFCE6C6)}});
    Dice dice(9);
    const QRgb colours[] = {0xF7C98B, 0xF4B183, 0xF9DE8E, 0xE9C39B, 0xF6A98E};
    // Each leaf gets its own translate and rotate inside save and restore, so the transforms do
    // not build up from leaf to leaf. The outline is two cubic curves spanning 2l from tip to tip,
    // and the darker vein runs on past the bottom to 1.25l as a stalk.
    for (int i = 0; i < 64; ++i) {
        const qreal l = dice(16, 38);
        p.save();
        p.translate(dice(0, s.width()), dice(0, s.height()));
        p.rotate(dice(0, 360));
        QPainterPath leaf(QPointF(0, -l));
        leaf.cubicTo(l * 0.65, -l * 0.5, l * 0.6, l * 0.5, 0, l);
        leaf.cubicTo(-l * 0.6, l * 0.5, -l * 0.65, -l * 0.5, 0, -l);
        const QColor colour = hex(colours[i % 5], 215);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(leaf);
        p.setPen(QPen(colour.darker(118), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -l * 0.8), QPointF(0, l * 1.25));
        p.restore();
    }
    veil(p, s, 25);
}

void underwater(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xCFF1F3)}, {1, hex(0xA9DDE5)}});
    // Light falling through the water.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    // Five rays, each 60 px wide at the top and 100 px at the bottom, slanting right, at 45/255
    // white.
    for (int i = 0; i < 5; ++i) {
        const qreal x = w * (0.1 + 0.2 * i);
        QPainterPath ray(QPointF(x - 25, 0));
        ray.lineTo(x + 35, 0);
        ray.lineTo(x + 160, h);
        ray.lineTo(x + 60, h);
        ray.closeSubpath();
        p.drawPath(ray);
    }
    hills(p, s, h * 0.9, 10, 1.3, 0.7, hex(0xF4E6C4));
    Dice dice(10);
    p.setBrush(Qt::NoBrush);
    // Each weed is a 12-segment line whose sideways sway 12 · sin(k · 0.9 + i) differs per weed
    // through i. Its height (120 to 260) and pen width (7 to 12) come from the dice.
    for (int i = 0; i < 11; ++i) {
        const qreal x = dice(0, w);
        const qreal height = dice(120, 260);
        QPainterPath weed(QPointF(x, h));
        for (int k = 1; k <= 12; ++k)
            weed.lineTo(x + 12 * std::sin(k * 0.9 + i), h - height * k / 12);
        p.setPen(QPen(hex(i % 2 ? 0xA3D6A6 : 0x9FCFB8), dice(7, 12), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.drawPath(weed);
    }
    // Three little fish.
    const QRgb fishColours[] = {0xFFCFA3, 0xF9B9C8, 0xFFE59E};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(w * (0.25 + 0.25 * i), h * (0.3 + 0.17 * (i % 2)));
        // The fish is drawn facing left, with the tail at +x and the eye at −x. scale(−1, 1)
        // mirrors the middle fish so it swims the other way.
        p.scale(i == 1 ? -1 : 1, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(hex(fishColours[i]));
        p.drawEllipse(QPointF(), 34, 20);
        QPainterPath tail(QPointF(28, 0));
        tail.lineTo(54, -16);
        tail.lineTo(54, 16);
        tail.closeSubpath();
        p.drawPath(tail);
        p.setBrush(hex(0x8A8FA0));
        p.drawEllipse(QPointF(-18, -4), 3.5, 3.5);
        p.restore();
    }
    for (int i = 0; i < 26; ++i)
        bubble(p, {dice(0, w), dice(0, h * 0.85)}, dice(4, 14), hex(0x7FC8E8));
    veil(p, s, 20);
}

void polkaDots(QPainter& p, const QSizeF& s) {
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xFFF8F1)}, {1, hex(0xFFF1F4)}});
    const QRgb dots[] = {0xFFD9E2, 0xD8ECFF, 0xFFF0BA, 0xDDF3D3};
    p.setPen(Qt::NoPen);
    // n carries on from row to row, so colours keep cycling across the grid. Rows are 62 px apart
    // and odd rows are shifted by half the 72 px spacing. Both loops run one spacing past the
    // edge, so border dots are cut off rather than left out.
    int n = 0;
    for (int row = 0; row * 62 < s.height() + 62; ++row)
        for (qreal x = (row % 2) * 36; x < s.width() + 72; x += 72) {
            p.setBrush(hex(dots[n++ % 4]));
            p.drawEllipse(QPointF(x, row * 62), 15, 15);
        }
    veil(p, s, 15);
}

void candyStripes(QPainter& p, const QSizeF& s) {
    p.fillRect(QRectF(QPointF(), s), Qt::white);
    p.save();
    p.translate(s.width() / 2, s.height() / 2);
    p.rotate(35);
    // Stripes are laid out around the centre after a 35° turn. Reaching a full diagonal each way
    // (about 1221 px for 1000 × 700) covers every corner. They are 56 px coloured bands every 70
    // px, which leaves 14 px white gaps.
    const qreal reach = std::hypot(s.width(), s.height());
    int n = 0;
    for (qreal x = -reach; x < reach; x += 70)
        p.fillRect(QRectF(x, -reach, 56, 2 * reach), hex(n++ % 2 ? 0xFFE9EF : 0xE8F4FF));
    p.restore();
    // Lighter in the middle, where the tiles are.
    QRadialGradient calm(QPointF(s.width() / 2, s.height() / 2), s.width() * 0.6);
    calm.setColorAt(0, QColor(255, 255, 255, 110));
    calm.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(QPointF(), s), calm);
}

void confetti(QPainter& p, const QSizeF& s) {
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xFFFCEE)}, {1, hex(0xFFF3F7)}});
    Dice dice(13);
    const QRgb colours[] = {0xFFC2CF, 0xBFE3FF, 0xFFE7A3, 0xC9F0C0, 0xE0CCFF, 0xFFD3B0};
    p.setPen(Qt::NoPen);
    // Every fifth piece is a round dot and the rest are rounded bars 6 px thick. A bar's left
    // offset and its length come from separate draws, so bars do not sit centred on their point.
    for (int i = 0; i < 260; ++i) {
        p.save();
        p.translate(dice(0, s.width()), dice(0, s.height()));
        p.rotate(dice(0, 180));
        p.setBrush(hex(colours[i % 6]));
        if (i % 5 == 0)
            p.drawEllipse(QPointF(), 5, 5);
        else
            p.drawRoundedRect(QRectF(-dice(5, 9), -3, dice(10, 18), 6), 2, 2);
        p.restore();
    }
    veil(p, s, 20);
}

void balloons(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xD9F0FF)}, {1, hex(0xF6FBFF)}});
    cloud(p, {w * 0.18, h * 0.78}, 220);
    cloud(p, {w * 0.8, h * 0.3}, 170);
    const QRgb colours[] = {0xFFB8C6, 0xFFD59E, 0xFFF0A0, 0xB9E8B0, 0xA9D8F5, 0xCBBDF2, 0xF9C1E8};
    const QPointF places[] = {{0.12, 0.3},  {0.27, 0.18}, {0.41, 0.35}, {0.55, 0.16},
                              {0.66, 0.42}, {0.9, 0.55},  {0.36, 0.68}};
    // For each balloon the string is drawn first, then the knot, then the body, so the body covers
    // the top of both. Bodies are 0.84r wide and r tall, with r from 48 to 60 px by index. The
    // gradient's centre sits up and left, giving the lighter, shiny side.
    for (int i = 0; i < 7; ++i) {
        const QPointF c(w * places[i].x(), h * places[i].y());
        const qreal r = 48 + 4 * (i % 4);
        const QColor colour = hex(colours[i]);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(hex(0xB6BECB), 2));
        QPainterPath string(c + QPointF(0, r + 8));
        string.cubicTo(c + QPointF(18, r + 50), c + QPointF(-18, r + 90), c + QPointF(6, r + 140));
        p.drawPath(string);
        p.setPen(Qt::NoPen);
        p.setBrush(colour.darker(108));
        QPainterPath knot(c + QPointF(0, r - 2));
        knot.lineTo(c + QPointF(7, r + 9));
        knot.lineTo(c + QPointF(-7, r + 9));
        knot.closeSubpath();
        p.drawPath(knot);
        QRadialGradient shine(c + QPointF(-r * 0.3, -r * 0.35), r * 1.3);
        shine.setColorAt(0, colour.lighter(112));
        shine.setColorAt(1, colour);
        p.setBrush(shine);
        p.drawEllipse(c, r * 0.84, r);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.45), r * 0.14, r * 0.24);
    }
    veil(p, s, 25);
}

void garden(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xDDF2FF)}, {0.55, hex(0xF3FAFF)}});
    sun(p, {w * 0.12, h * 0.14}, 36, hex(0xFFEBA0));
    hills(p, s, h * 0.6, 10, 0.7, 1.2,
          gradient({0, h * 0.55}, {0, h}, {{0, hex(0xDDF3C8)}, {1, hex(0xCBEAB0)}}));
    // A path winding to the horizon, narrower as it goes.
    QPolygonF left;
    QPolygonF right;
    // The path's centre line sways sideways as it climbs from the bottom edge (t = 0) to 60 % of
    // the height (t = 1). Its half-width shrinks quadratically from 76 to 6 px. Left edge points
    // are appended bottom to top and right edge points prepended, so left + right traces one
    // closed outline.
    for (int i = 0; i <= 40; ++i) {
        const qreal t = i / 40.0;
        const QPointF centre(w * (0.52 + 0.06 * std::sin(2.4 * kPi * t)), h - t * h * 0.4);
        const qreal half = 6 + 70 * (1 - t) * (1 - t);
        left << centre - QPointF(half, 0);
        right.prepend(centre + QPointF(half, 0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(hex(0xF5E8CC));
    p.drawPolygon(left + right);
    const QRgb crowns[] = {0xB7E2A0, 0xA9DB97, 0xC6E9A8};
    const QPointF trees[] = {{0.08, 0.62}, {0.22, 0.66}, {0.34, 0.6},  {0.72, 0.61},
                             {0.84, 0.66}, {0.95, 0.6},  {0.15, 0.86}, {0.86, 0.9}};
    for (int i = 0; i < 8; ++i) {
        const QPointF foot(w * trees[i].x(), h * trees[i].y());
        // The last two trees stand in the foreground and are drawn 1.4 times larger. Trunk, crown
        // and four pink blossoms all scale with them.
        const qreal scale = i >= 6 ? 1.4 : 1.0;
        const qreal r = (40 + 8 * (i % 3)) * scale;
        p.setBrush(hex(0xDCC3A4));
        p.drawRoundedRect(
            QRectF(foot.x() - 7 * scale, foot.y() - 60 * scale, 14 * scale, 62 * scale), 4, 4);
        p.setBrush(hex(crowns[i % 3]));
        p.drawEllipse(foot + QPointF(0, -60 * scale - r * 0.7), r, r);
        p.setBrush(hex(0xFFC6BC));
        for (int k = 0; k < 4; ++k)
            p.drawEllipse(foot + QPointF(r * 0.5 * std::cos(k * 1.7 + i),
                                         -60 * scale - r * 0.7 + r * 0.5 * std::sin(k * 1.7 + i)),
                          4 * scale, 4 * scale);
    }
    veil(p, s, 25);
}

void mountainLake(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    // The sky is filled only down to the shore. The mountains' base strip and pen then spill just
    // below it, and the water fill afterwards covers that spill.
    const qreal shore = h * 0.62;
    fillVertical(p, QRectF(0, 0, w, shore), {{0, hex(0xD5E9FB)}, {1, hex(0xF3F8FE)}});
    cloud(p, {w * 0.3, h * 0.18}, 160, 220);
    const std::vector<QPointF> far{
        {w * 0.15, 170}, {w * 0.42, 230}, {w * 0.7, 190}, {w * 0.95, 160}};
    const std::vector<QPointF> near{{w * 0.28, 150}, {w * 0.58, 170}, {w * 0.84, 120}};
    mountains(p, s, shore, far, hex(0xD6E0F1), 150);
    mountains(p, s, shore, near, hex(0xC3D4EB), 140);
    fillVertical(p, QRectF(0, shore, w, h - shore), {{0, hex(0xCFE8F5)}, {1, hex(0xB8DEEF)}});
    // The mountains mirrored in the water, faint.
    p.save();
    // translate(0, 2 · shore) followed by scale(1, −1) maps each y to 2 · shore − y, which mirrors
    // the range about the shore line. It is drawn at 16 % opacity on top of the water.
    p.setOpacity(0.16);
    p.translate(0, 2 * shore);
    p.scale(1, -1);
    mountains(p, s, shore, near, hex(0xA9C2E2), 1000);
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 150), 3, Qt::SolidLine, Qt::RoundCap));
    Dice dice(16);
    for (int i = 0; i < 24; ++i) {
        const QPointF at(dice(0, w), dice(shore + 10, h * 0.9));
        p.drawLine(at, at + QPointF(dice(30, 90), 0));
    }
    hills(p, s, h * 0.95, 8, 1.4, 0, hex(0xCDE8BC));
    veil(p, s, 25);
}

void sunburst(QPainter& p, const QSizeF& s) {
    const QPointF c(s.width() / 2, s.height() / 2);
    p.fillRect(QRectF(QPointF(), s), hex(0xFFF8E6));
    const qreal reach = std::hypot(s.width(), s.height());
    p.setPen(Qt::NoPen);
    p.setBrush(hex(0xFFEBC0));
    // Only even i get a wedge, and each spans 15° (360/24), so 12 wedges alternate with 12
    // background gaps. The reach is the full diagonal, more than the half-diagonal needed from the
    // centre.
    for (int i = 0; i < 24; i += 2) {
        QPainterPath ray(c);
        const qreal a = 2 * kPi * i / 24;
        const qreal b = 2 * kPi * (i + 1) / 24;
        ray.lineTo(c + reach * QPointF(std::cos(a), std::sin(a)));
        ray.lineTo(c + reach * QPointF(std::cos(b), std::sin(b)));
        ray.closeSubpath();
        p.drawPath(ray);
    }
    QRadialGradient calm(c, s.width() * 0.55);
    calm.setColorAt(0, QColor(255, 255, 255, 190));
    calm.setColorAt(0.6, QColor(255, 255, 255, 60));
    calm.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(QPointF(), s), calm);
}

void waves(QPainter& p, const QSizeF& s) {
    const QColor top = hex(0xEEF8FF);
    const QColor bottom = hex(0xBDE2F5);
    p.fillRect(QRectF(QPointF(), s), top);
    // The bands are painted top to bottom, and each fills from its crest to the bottom edge, so
    // each band hides the lower part of the one before. t = (band + 1)/7 mixes the two colours, so
    // the first band is already a seventh of the way down and the last is exactly `bottom`.
    for (int band = 0; band < 7; ++band) {
        const qreal t = (band + 1) / 7.0;
        const QColor colour = QColor::fromRgbF(top.redF() + (bottom.redF() - top.redF()) * t,
                                               top.greenF() + (bottom.greenF() - top.greenF()) * t,
                                               top.blueF() + (bottom.blueF() - top.blueF()) * t);
        const qreal y = s.height() * (0.08 + 0.13 * band);
        QPainterPath crest(QPointF(0, s.height()));
        QPainterPath edge;
        for (int i = 0; i <= 100; ++i) {
            // 2.5 sine cycles across the width, 16 px high, shifted 1.3 radians per band so that
            // the crests do not line up.
            const QPointF at(s.width() * i / 100,
                             y + 16 * std::sin(2 * kPi * 2.5 * i / 100 + band * 1.3));
            crest.lineTo(at);
            if (i == 0)
                edge.moveTo(at);
            else
                edge.lineTo(at);
        }
        crest.lineTo(s.width(), s.height());
        crest.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(crest);
        p.setPen(QPen(QColor(255, 255, 255, 140), 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(edge);
    }
    veil(p, s, 15);
}

void cloudField(QPainter& p, const QSizeF& s) {
    fillVertical(p, QRectF(QPointF(), s), {{0, hex(0xC9E5FB)}, {1, hex(0xEEF7FF)}});
    Dice dice(19);
    std::vector<std::pair<qreal, QPointF>> clouds;
    for (int i = 0; i < 26; ++i)
        clouds.emplace_back(dice(90, 260),
                            QPointF(dice(-40, s.width() + 40), dice(60, s.height())));
    // Small, far clouds first.
    std::sort(clouds.begin(), clouds.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [width, at] : clouds)
        cloud(p, at, width, int(170 + width / 4));
    veil(p, s, 20);
}

void gingham(QPainter& p, const QSizeF& s) {
    p.fillRect(QRectF(QPointF(), s), Qt::white);
    const QColor mint = hex(0xCDEBC4, 120);
    // The vertical and horizontal bands are both translucent, so where they cross the two
    // alpha-120 layers stack into darker squares, giving the checked weave.
    for (qreal x = 20; x < s.width(); x += 80)
        p.fillRect(QRectF(x, 0, 40, s.height()), mint);
    for (qreal y = 20; y < s.height(); y += 80)
        p.fillRect(QRectF(0, y, s.width(), 40), mint);
    // Fine threads across the bands.
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    // The +0.5 puts each 1 px line on a pixel centre, so it stays one crisp pixel row.
    for (qreal y = 0; y < s.height(); y += 8)
        p.drawLine(QPointF(0, y + 0.5), QPointF(s.width(), y + 0.5));
}

// --- The topic chooser, Res/zhuanti ---------------------------------------------

void chooserBack(QPainter& p, const QSizeF& s) {
    const qreal w = s.width(), h = s.height();
    fillVertical(p, QRectF(QPointF(), s),
                 {{0, hex(0xCBE9FC)}, {0.55, hex(0xEAF7FF)}, {0.7, hex(0xF4FBFF)}});
    sun(p, {w * 0.07, h * 0.09}, 54, hex(0xFFEFA8));
    cloud(p, {w * 0.3, h * 0.14}, 240);
    cloud(p, {w * 0.62, h * 0.1}, 180);
    cloud(p, {w * 0.86, h * 0.24}, 220);
    cloud(p, {w * 0.46, h * 0.34}, 140, 180);
    hills(p, s, h * 0.72, 24, 1.3, 0.4, hex(0xD8EFCB));
    hills(p, s, h * 0.81, 20, 1.8, 2.1, hex(0xC9E8B6));
    hills(p, s, h * 0.91, 12, 1.1, 3.9, hex(0xBDE2A5));
    Dice dice(21);
    const QRgb petals[] = {0xFFC2D1, 0xFFF1A8, 0xFFFFFF, 0xE3CCFF};
    // 44 flowers in the strip below 93 % of the height, in front of the nearest hills.
    for (int i = 0; i < 44; ++i)
        flower(p, {dice(10, w - 10), dice(h * 0.93, h - 12)}, dice(6, 10), hex(petals[i % 4]),
               hex(0xFFCF5C));
    veil(p, s, 20);
}

// Colours of one row of the chooser: warm for 反义词, cool for 近义词.
struct Palette {
    QColor paper;  // sheets and card faces
    QColor lines;  // writing on them
    QColor main;   // header bands, card edges
    QColor second; // bullets and ticks
    QColor third;  // the pencil, the second card's sign
};
// Each palette gives colours in the order the fields are declared: paper, lines, main, second,
// third.
const Palette kWarm{hex(0xFFF8EC), hex(0xF2C8A0), hex(0xF28C38), hex(0xE8574A), hex(0xFFC94D)};
const Palette kCool{hex(0xF1F8FF), hex(0xB5CFEA), hex(0x3E8EDE), hex(0x2BB3A3), hex(0x8A7CE0)};

// A soft shadow under a shape, as if it lay a little above the background.
void shadow(QPainter& p, const QPainterPath& shape) {
    // Three copies, each shifted a further (0.7, 1.2), stack their alpha-22 fill, so the shadow is
    // darkest close to the shape. The caller draws the shape afterwards, covering the overlap.
    p.setPen(Qt::NoPen);
    for (int i = 1; i <= 3; ++i) {
        p.setBrush(QColor(40, 60, 90, 22));
        p.drawPath(shape.translated(i * 0.7, i * 1.2));
    }
}

// A sheet of paper `size` big, centred on `c` and turned by `angle` degrees; the
// painter is left in the sheet's frame (origin at its centre) for what goes on it.
QRectF sheet(QPainter& p, QPointF c, QSizeF size, qreal angle, const Palette& colours, qreal band) {
    // The translate and rotate are not undone here, so callers wrap sheet in save and restore. The
    // returned rectangle is in the sheet's own frame, centred on the origin.
    p.translate(c);
    p.rotate(angle);
    const QRectF r(QPointF(-size.width() / 2, -size.height() / 2), size);
    QPainterPath shape;
    shape.addRoundedRect(r, 9, 9);
    shadow(p, shape);
    p.setBrush(colours.paper);
    p.setPen(QPen(colours.main.lighter(125), 2));
    p.drawPath(shape);
    // The band is clipped to the rounded outline so its top corners follow the rounding. The
    // outline is then stroked again in a darker shade so it lies over the band's edge.
    if (band > 0) {
        p.save();
        p.setClipPath(shape);
        p.fillRect(QRectF(r.left(), r.top(), r.width(), band),
                   gradient(r.topLeft(), r.topLeft() + QPointF(0, band),
                            {{0, colours.main.lighter(115)}, {1, colours.main}}));
        p.restore();
        p.setPen(QPen(colours.main.darker(110), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
    return r;
}

void tick(QPainter& p, QPointF at, qreal size, const QColor& colour) {
    QPainterPath mark(at + QPointF(-size * 0.5, 0));
    mark.lineTo(at + QPointF(-size * 0.15, size * 0.38));
    mark.lineTo(at + QPointF(size * 0.55, -size * 0.45));
    p.setPen(QPen(colour, size * 0.26, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
}

void wordList(QPainter& p, const Palette& colours) {
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    // The back sheet is a darker, band-less copy of the palette, tilted 8° the other way, so it
    // shows as a second page behind the pad.
    sheet(p, {84, 72}, {84, 106}, 8,
          {colours.paper.darker(104), colours.lines, colours.main, colours.second, colours.third},
          0);
    p.restore();
    p.save();
    const QRectF r = sheet(p, {70, 79}, {90, 112}, -4, colours, 24);
    // Rings of a pad along the band.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    // Three rings sit on the centre line of the 24 px band, at its half-height of 12.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(r.left() + 24 + i * 21, r.top() + 12), 4.5, 4.5);
    for (int row = 0; row < 5; ++row) {
        const qreal y = r.top() + 40 + row * 15;
        p.setPen(Qt::NoPen);
        p.setBrush(colours.second);
        p.drawEllipse(QPointF(r.left() + 15, y), 4, 4);
        p.setPen(QPen(colours.lines, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + 26, y), QPointF(r.right() - 14 - (row % 2) * 14, y));
    }
    p.restore();
}

// A pencil with its point at `tip`, lying along `angle` degrees (0: pointing right).
void pencil(QPainter& p, QPointF tip, qreal angle, const QColor& body) {
    p.save();
    p.translate(tip);
    p.rotate(angle);
    // Drawn pointing right from its eraser, the tip at the origin.
    QPainterPath outline;
    // The outline covers the body from the eraser to the start of the wooden cone, so the shadow
    // falls under the body but not the point.
    outline.addRoundedRect(QRectF(-84, -8, 72, 16), 3, 3);
    shadow(p, outline);
    p.setPen(Qt::NoPen);
    // From the back: pink eraser (−84 to −71), grey ferrule (−73 to −66), body (−66 to −16) with a
    // lighter top strip, wooden cone to the tip at 0, and the dark lead over its last 6 px.
    p.setBrush(hex(0xF7A8B5));
    p.drawRoundedRect(QRectF(-84, -8, 13, 16), 4, 4);
    p.setBrush(hex(0xC9CED6));
    p.drawRect(QRectF(-73, -8, 7, 16));
    p.setBrush(body);
    p.drawRect(QRectF(-66, -8, 50, 16));
    p.setBrush(body.lighter(125));
    p.drawRect(QRectF(-66, -8, 50, 5));
    QPainterPath wood(QPointF(-16, -8));
    wood.lineTo(0, 0);
    wood.lineTo(-16, 8);
    wood.closeSubpath();
    p.setBrush(hex(0xF5D7A8));
    p.drawPath(wood);
    QPainterPath lead(QPointF(-6, -3));
    lead.lineTo(0, 0);
    lead.lineTo(-6, 3);
    lead.closeSubpath();
    p.setBrush(hex(0x5A5A66));
    p.drawPath(lead);
    p.restore();
}

void quiz(QPainter& p, const Palette& colours) {
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    // Four rows 22 px apart, each a tick followed by a line. Odd rows end 12 px short.
    const QRectF r = sheet(p, {68, 76}, {94, 116}, -3, colours, 14);
    for (int row = 0; row < 4; ++row) {
        const qreal y = r.top() + 34 + row * 22;
        tick(p, QPointF(r.left() + 17, y - 2), 15, colours.second);
        p.setPen(QPen(colours.lines, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + 32, y), QPointF(r.right() - 14 - (row % 2) * 12, y));
    }
    // A star sticker for a paper well done.
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colours.third);
    p.drawPath(starPath(QPointF(r.right() - 14, r.top() + 26), 12, 5.5, 5, 0.2));
    p.restore();
    // Writing near the foot of the paper, its end up to the right.
    pencil(p, {88, 118}, 128, colours.third);
}

// A playing card centred on `c`, turned by `angle`, its face tinted; the painter is
// left at the card's centre.
void card(QPainter& p, QPointF c, qreal angle, const Palette& colours, const QColor& tint) {
    // Like sheet, this leaves the painter in the card's frame, so game saves and restores around
    // each card. The inner rounded rectangle is inset 7 px and tinted at alpha 50.
    p.translate(c);
    p.rotate(angle);
    const QRectF r(-36, -48, 72, 96);
    QPainterPath shape;
    shape.addRoundedRect(r, 10, 10);
    shadow(p, shape);
    p.setBrush(colours.paper);
    p.setPen(QPen(colours.main, 3.5));
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(faded(tint, 50));
    p.drawRoundedRect(r.adjusted(7, 7, -7, -7), 6, 6);
}

void game(QPainter& p, const Palette& colours, bool opposites) {
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    // The back card gets the palette's third colour for opposites and its second for the alike
    // pair, so the two rows' back cards differ.
    card(p, {50, 84}, -13, colours, opposites ? colours.third : colours.second);
    // The sign sits up and to the left, clear of the card in front.
    p.translate(-5, -14);
    if (opposites) {
        // The sun …
        p.setPen(QPen(colours.third.darker(108), 3, Qt::SolidLine, Qt::RoundCap));
        // Eight rays from radius 14 to 20 around a 10.5 px disc.
        for (int k = 0; k < 8; ++k) {
            const qreal a = 2 * kPi * k / 8;
            p.drawLine(QPointF(14 * std::cos(a), 14 * std::sin(a)),
                       QPointF(20 * std::cos(a), 20 * std::sin(a)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(colours.third);
        p.drawEllipse(QPointF(), 10.5, 10.5);
    } else {
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colours.second);
        p.drawPath(starPath(QPointF(), 20, 8.8, 5));
    }
    p.restore();
    p.save();
    // The front card is drawn after the back one and overlaps it, tilted 11° against the back
    // card's −13°.
    card(p, {100, 68}, 11, colours, colours.main);
    if (opposites) {
        // … and the moon.
        QPainterPath disc;
        disc.addEllipse(QPointF(), 22, 22);
        QPainterPath bite;
        bite.addEllipse(QPointF(10, -8), 19, 19);
        p.setPen(Qt::NoPen);
        p.setBrush(colours.main);
        p.drawPath(disc.subtracted(bite));
    } else {
        // Alike: the same star in another colour.
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colours.main);
        p.drawPath(starPath(QPointF(), 24, 10.5, 5));
    }
    p.restore();
    // A sparkle above where the two meet.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A small white four-point star with a smaller coloured one on top, so the sparkle has a white
    // rim.
    p.drawPath(starPath({74, 16}, 11, 3, 4));
    p.setBrush(colours.third);
    p.drawPath(starPath({74, 16}, 7, 2, 4));
}

// These six icon painters ignore the size and draw in fixed coordinates made for the 150 × 150
// icons.
void antonymList(QPainter& p, const QSizeF&) {
    wordList(p, kWarm);
}
void antonymQuiz(QPainter& p, const QSizeF&) {
    quiz(p, kWarm);
}
void antonymGame(QPainter& p, const QSizeF&) {
    game(p, kWarm, true);
}
void synonymList(QPainter& p, const QSizeF&) {
    wordList(p, kCool);
}
void synonymQuiz(QPainter& p, const QSizeF&) {
    quiz(p, kCool);
}
void synonymGame(QPainter& p, const QSizeF&) {
    game(p, kCool, false);
}

// The highlight over a picture under the pointer: a glowing rounded frame, clear
// in the middle so the picture shows through.
void highlight(QPainter& p, const QSizeF& s) {
    // The frame is inset 9 px so the glow fits inside the picture. Seven strokes of alpha 20 go
    // from the widest (20.8 px) to the narrowest (6.4 px), and their overlap makes the glow
    // strongest at the frame line.
    const QRectF frame = QRectF(QPointF(), s).adjusted(9, 9, -9, -9);
    p.setBrush(Qt::NoBrush);
    for (int i = 7; i >= 1; --i) {
        p.setPen(QPen(QColor(255, 205, 60, 20), 4 + 2.4 * i));
        p.drawRoundedRect(frame, 22, 22);
    }
    p.setPen(QPen(hex(0xFFBF1F, 235), 4));
    p.drawRoundedRect(frame, 22, 22);
    p.setPen(QPen(QColor(255, 255, 255, 210), 1.5));
    // Inset 3 px with the radius cut from 22 to 19, the white inner line stays parallel to the
    // orange one.
    p.drawRoundedRect(frame.adjusted(3, 3, -3, -3), 19, 19);
    for (const auto& [at, r] : {std::pair{QPointF(s.width() - 18, 18), 11.0},
                                std::pair{QPointF(18, s.height() - 18), 8.0}}) {
        p.setPen(QPen(hex(0xFFBF1F), 1.5));
        p.setBrush(Qt::white);
        p.drawPath(starPath(at, r, r * 0.3, 4));
    }
}

// The header strip of the word list: a mid blue on which both dark and white
// words read.
void listTop(QPainter& p, const QSizeF& s) {
    const QRectF all(QPointF(), s);
    fillVertical(p, all, {{0, hex(0x6AB2EA)}, {1, hex(0x3F8FD6)}});
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    p.drawLine(QPointF(0, 1), QPointF(s.width(), 1));
    p.setPen(QPen(hex(0x2E74B8), 2));
    p.drawLine(QPointF(0, s.height() - 1), QPointF(s.width(), s.height() - 1));
    p.setPen(Qt::NoPen);
    Dice dice(31);
    // The first seven dots go near the left end and the other seven near the right, leaving the
    // middle clear. Each y is drawn between r and height − r, so dots stay inside the strip.
    for (int i = 0; i < 14; ++i) {
        const qreal r = dice(4, 14);
        p.setBrush(QColor(255, 255, 255, int(dice(25, 50))));
        const qreal x = i < 7 ? dice(8, 120) : dice(s.width() - 140, s.width() - 8);
        p.drawEllipse(QPointF(x, dice(r, s.height() - r)), r, r);
    }
}

// A round-ended orange button with a white arrow pointing left.
void returnButton(QPainter& p, const QSizeF& s) {
    // The bottom inset is 2 px larger than the others, leaving room for the drop shadow drawn 2 px
    // lower. For 96 × 40 the face is 93 × 35, its corner radius 17.5 makes fully round ends, and
    // cy is 19.
    const QRectF face = QRectF(QPointF(), s).adjusted(1.5, 1.5, -1.5, -3.5);
    QPainterPath pill;
    pill.addRoundedRect(face, face.height() / 2, face.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 60, 10, 70));
    p.drawPath(pill.translated(0, 2));
    p.setBrush(
        gradient(face.topLeft(), face.bottomLeft(), {{0, hex(0xFFC46E)}, {1, hex(0xF2862A)}}));
    p.setPen(QPen(hex(0xCF6C16), 1.5));
    p.drawPath(pill);
    p.save();
    // The gloss is clipped to the pill so its top corners do not spill past the round ends.
    p.setClipPath(pill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(
        QRectF(face.left() + 6, face.top() + 2, face.width() - 12, face.height() * 0.42), 8, 8);
    p.restore();
    const qreal cy = face.center().y();
    // The arrow is in fixed pixels from x 20 to 74, made to fit the 96 px button. Its head is 24
    // px tall and its shaft 10.
    QPainterPath arrow(QPointF(20, cy));
    arrow.lineTo(38, cy - 12);
    arrow.lineTo(38, cy - 5);
    arrow.lineTo(74, cy - 5);
    arrow.lineTo(74, cy + 5);
    arrow.lineTo(38, cy + 5);
    arrow.lineTo(38, cy + 12);
    arrow.closeSubpath();
    p.setPen(QPen(hex(0xB85E12, 160), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

// --- The matching game's window, Res/ddp ----------------------------------------

void gameBack(QPainter& p, const QSizeF& s) {
    const QRectF all(QPointF(), s);
    // A diagonal gradient from the top left to the bottom right, then 34 large translucent
    // circles, and a white centre wash painted last.
    p.fillRect(all, gradient(all.topLeft(), all.bottomRight(),
                             {{0, hex(0xDDF0FF)}, {0.5, hex(0xEEF8FB)}, {1, hex(0xE2F6E4)}}));
    Dice dice(41);
    const QRgb tints[] = {0xFFFFFF, 0xCFE8FF, 0xD4F1E0, 0xFFFFFF};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 34; ++i) {
        const qreal r = dice(40, 170);
        p.setBrush(hex(tints[i % 4], int(dice(45, 95))));
        p.drawEllipse(QPointF(dice(0, s.width()), dice(0, s.height())), r, r);
    }
    // Lighter in the middle, where the board lies.
    QRadialGradient calm(all.center(), s.width() * 0.45);
    calm.setColorAt(0, QColor(255, 255, 255, 130));
    calm.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(all, calm);
}

// The title's tab at the top left: deep enough a blue for the white title, ending
// in a curve well before the buttons at the top right.
void gameTop(QPainter& p, const QSizeF& s) {
    const qreal h = s.height();
    // The tab runs straight for 420 px, then a cubic curve drops to the bottom edge at 486. The
    // picture is not opaque, so the rest of the strip stays transparent for what lies behind it.
    QPainterPath tab(QPointF(0, 0));
    tab.lineTo(420, 0);
    tab.cubicTo(452, 0, 448, h, 486, h);
    tab.lineTo(0, h);
    tab.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 50, 90, 50));
    // The shadow is the same tab shifted 3 px right, drawn first so only a sliver shows past the
    // curve.
    p.drawPath(tab.translated(3, 0));
    p.setBrush(gradient({0, 0}, {0, h}, {{0, hex(0x4C8FD8)}, {1, hex(0x2D69B0)}}));
    p.drawPath(tab);
    p.save();
    p.setClipPath(tab);
    // The highlight line runs the full width but is clipped to the tab, so it stops where the
    // curve starts.
    p.setPen(QPen(QColor(255, 255, 255, 110), 2));
    p.drawLine(QPointF(0, 2), QPointF(s.width(), 2));
    p.restore();
    p.setBrush(QColor(255, 255, 255, 150));
    for (const auto& [at, r] : {std::pair{QPointF(340, 20), 7.0}, std::pair{QPointF(372, 38), 5.0},
                                std::pair{QPointF(398, 16), 4.0}})
        p.drawPath(starPath(at, r, r * 0.45, 5));
}

// The information strip: a middle tone, so that both the yellow prompt and the
// maroon record line on it read.
void gameBottom(QPainter& p, const QSizeF& s) {
    const QRectF all(QPointF(), s);
    fillVertical(p, all, {{0, hex(0x5AAB9C)}, {1, hex(0x468F80)}});
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    p.drawLine(QPointF(0, 1), QPointF(s.width(), 1));
    p.setPen(Qt::NoPen);
    Dice dice(43);
    // Odd indices place dots near the left and even ones near the right, keeping the centre free
    // for text.
    for (int i = 0; i < 24; ++i) {
        const qreal r = dice(4, 16);
        const qreal x = i % 2 ? dice(10, 260) : dice(s.width() - 260, s.width() - 10);
        p.setBrush(QColor(255, 255, 255, int(dice(20, 45))));
        p.drawEllipse(QPointF(x, dice(r, s.height() - r)), r, r);
    }
}

using Painter = void (*)(QPainter&, const QSizeF&);

struct Spec {
    QString path;
    QSize size;
    // Chooses the output format: opaque pictures lose their alpha channel, the others keep
    // straight alpha.
    bool opaque;
    Painter paint;
};

const std::vector<Spec>& specs() {
    // Built once, on the first call, as a function-local static. Boards are numbered 1 to 20 in
    // the order of this array, so reordering it renames their files.
    static const std::vector<Spec> list = [] {
        const Painter boards[] = {skyAndHills,  seaAndSun,    meadow,   starryNight,  bubbles,
                                  sunsetDunes,  snowyHills,   rainbow,  autumnLeaves, underwater,
                                  polkaDots,    candyStripes, confetti, balloons,     garden,
                                  mountainLake, sunburst,     waves,    cloudField,   gingham};
        std::vector<Spec> out;
        int n = 0;
        for (Painter paint : boards)
            out.push_back({QStringLiteral("Res/ddp/%1.png").arg(++n), {1000, 700}, true, paint});
        // Every chooser icon and the hover frame share this size, so the frame fits over any icon.
        const QSize icon(150, 150);
        out.push_back({QStringLiteral("Res/ddp/back.png"), {1600, 1000}, true, gameBack});
        out.push_back({QStringLiteral("Res/ddp/top.png"), {1000, 60}, false, gameTop});
        out.push_back({QStringLiteral("Res/ddp/bottom.png"), {1600, 60}, true, gameBottom});
        out.push_back({QStringLiteral("Res/zhuanti/back.png"), {1600, 1000}, true, chooserBack});
        out.push_back({QStringLiteral("Res/zhuanti/fanyi_list.png"), icon, false, antonymList});
        out.push_back({QStringLiteral("Res/zhuanti/fanyi_quiz.png"), icon, false, antonymQuiz});
        out.push_back({QStringLiteral("Res/zhuanti/fanyi_game.png"), icon, false, antonymGame});
        out.push_back({QStringLiteral("Res/zhuanti/jinyi_list.png"), icon, false, synonymList});
        out.push_back({QStringLiteral("Res/zhuanti/jinyi_quiz.png"), icon, false, synonymQuiz});
        out.push_back({QStringLiteral("Res/zhuanti/jinyi_game.png"), icon, false, synonymGame});
        out.push_back({QStringLiteral("Res/zhuanti/move.png"), icon, false, highlight});
        out.push_back({QStringLiteral("Res/zhuanti/list_top.png"), {1000, 56}, true, listTop});
        out.push_back({QStringLiteral("Res/zhuanti/return.png"), {96, 40}, false, returnButton});
        return out;
    }();
    return list;
}

} // namespace

QByteArray TopicPicture::recipe() const {
    // Only kLook, the path and the size are hashed, never pixels. For board 1 the hashed text is
    // "topic pictures 1", a newline, "Res/ddp/1.png", a newline and "1000x700". The result is 40
    // hex characters.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(kLook);
    hash.addData("\n" + path.toUtf8());
    hash.addData(QStringLiteral("\n%1x%2").arg(size.width()).arg(size.height()).toUtf8());
    return hash.result().toHex();
}

const std::vector<TopicPicture>& topicPictures() {
    // Built once from specs() in the same order, keeping only path and size.
    static const std::vector<TopicPicture> list = [] {
        std::vector<TopicPicture> out;
        for (const Spec& spec : specs())
            out.push_back({spec.path, spec.size});
        return out;
    }();
    return list;
}

// A picture is painted only when both its path and its size match a spec. Any other picture yields
// a null QImage.
QImage paintTopicPicture(const TopicPicture& picture) {
    for (const Spec& spec : specs()) {
        if (spec.path != picture.path || spec.size != picture.size)
            continue;
        // The image starts transparent, so anything a non-opaque painter leaves untouched stays
        // clear. QPainter draws fastest into the premultiplied format.
        QImage image(spec.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        spec.paint(p, QSizeF(spec.size));
        // Painting is ended before conversion so that every stroke is in the image when it is
        // converted.
        p.end();
        // Pictures that cover their place need no alpha, and PNG keeps the straight
        // alpha the program composes the others with.
        return image.convertToFormat(spec.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    }
    return {};
}

} // namespace linvora::datagen
