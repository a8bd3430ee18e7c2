#include "drills/stroke_match.h"

#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace linvora {

namespace {

constexpr int kSamples = 32;

// A child's hand wobbles, starts a little early and stops a little short, so the
// bounds are loose; telling neighbouring strokes apart is left to choosing the
// closest stroke, not to these bounds.
constexpr double kMinLength = 24; // a tap or a slip of the pen
constexpr double kMinLengthShare = 0.4;
constexpr double kMaxLengthShare = 2.0;
constexpr double kMaxLengthSlack = 80; // short dots are often written long
constexpr double kEndsReach = 150;     // how far each end may be off...
constexpr double kEndsShare = 0.15;    // ...plus this share of the stroke's length
constexpr double kMaxEnds = 250;
constexpr double kPlaceReach = 110; // average distance along the stroke, likewise
constexpr double kPlaceShare = 0.1;
constexpr double kMaxPlace = 200;
// Average distance of the shapes, each moved to its centre and scaled to unit
// size: a wobbly line stays well below, a zig-zag or a hook for a line above.
constexpr double kMaxShape = 0.5;

// A whole character written freely is first fitted onto the character's extent;
// then each stroke must lie this close to a stroke of its own. Tried on hands
// simulated from the stroke data (wobble, strokes off their place, squeezed or
// stretched): every character passes, while look-alikes such as 丹 for 月, 几
// for 九, 入 for 人 or 士 for 土 stay out.
constexpr double kFreeEndsReach = 160;
constexpr double kFreePlaceReach = 110;
// A hand squeezes or stretches a character a little; one side scaled this much
// more than the other is still the same character.
constexpr double kMaxStretch = 1.4;
// A side shorter than this share of the other is a line's (一, 丨, 川 piled up)
// and gives no scale of its own.
constexpr double kFlatShare = 0.2;
// Stands for "does not fit" in the assignment of strokes.
constexpr double kNoFit = 1e9;

double distance(const QPointF& a, const QPointF& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

double averageDistance(const Polyline& a, const Polyline& b) {
    double sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        sum += distance(a[i], b[i]);
    return sum / double(a.size());
}

// The line moved so its centre is at the origin and scaled to unit spread;
// a line with no spread stays a point.
Polyline normalised(const Polyline& line) {
    QPointF centre = std::accumulate(line.cbegin(), line.cend(), QPointF());
    centre /= double(line.size());
    double spread = 0;
    for (const QPointF& p : line)
        spread += QPointF::dotProduct(p - centre, p - centre);
    spread = std::sqrt(spread / double(line.size()));
    Polyline out;
    out.reserve(line.size());
    for (const QPointF& p : line)
        out.append(spread > 1e-9 ? (p - centre) / spread : QPointF());
    return out;
}

// One stroke's median, ready for comparing.
struct Template {
    Polyline points;
    Polyline shape;
    double length = 0;
};

// Whether resampled writing fits a template's bounds; `place` is then its
// average distance from the template.
bool fits(const Polyline& drawn, const Polyline& drawnShape, double drawnLength, const Template& t,
          double* place) {
    if (drawnLength < std::max(kMinLength, kMinLengthShare * t.length) ||
        drawnLength > kMaxLengthShare * t.length + kMaxLengthSlack)
        return false;
    const double endsBound = std::min(kMaxEnds, kEndsReach + kEndsShare * t.length);
    if (distance(drawn.first(), t.points.first()) > endsBound ||
        distance(drawn.last(), t.points.last()) > endsBound)
        return false;
    *place = averageDistance(drawn, t.points);
    if (*place > std::min(kMaxPlace, kPlaceReach + kPlaceShare * t.length))
        return false;
    // A median too short to have a shape (a dot given as one point) is judged by
    // its place alone.
    return t.length < kMinLength || averageDistance(drawnShape, t.shape) <= kMaxShape;
}

QRectF extentOf(const QList<Polyline>& lines) {
    QRectF extent;
    bool first = true;
    for (const Polyline& line : lines) {
        for (const QPointF& p : line) {
            if (first) {
                extent = QRectF(p, p);
                first = false;
            }
            extent.setLeft(std::min(extent.left(), p.x()));
            extent.setRight(std::max(extent.right(), p.x()));
            extent.setTop(std::min(extent.top(), p.y()));
            extent.setBottom(std::max(extent.bottom(), p.y()));
        }
    }
    return extent;
}

// The scale that takes a side of `from` to the side of `to`, or 0 when either
// side is a line's.
double sideScale(double from, double fromOther, double to, double toOther) {
    if (from < kFlatShare * fromOther || to < kFlatShare * toOther || from <= 1e-9)
        return 0;
    return to / from;
}

// The writing moved and scaled so that its extent covers `target`, each side
// scaled alike give or take kMaxStretch.
QList<Polyline> fittedTo(const QList<Polyline>& written, const QRectF& target) {
    const QRectF from = extentOf(written);
    double sx = sideScale(from.width(), from.height(), target.width(), target.height());
    double sy = sideScale(from.height(), from.width(), target.height(), target.width());
    if (sx <= 0 && sy <= 0)
        sx = sy = 1;
    else if (sx <= 0)
        sx = sy;
    else if (sy <= 0)
        sy = sx;
    const double mean = std::sqrt(sx * sy);
    sx = std::clamp(sx, mean / kMaxStretch, mean * kMaxStretch);
    sy = std::clamp(sy, mean / kMaxStretch, mean * kMaxStretch);
    QList<Polyline> out;
    out.reserve(written.size());
    for (const Polyline& line : written) {
        Polyline moved;
        moved.reserve(line.size());
        for (const QPointF& p : line)
            moved.append({(p.x() - from.center().x()) * sx + target.center().x(),
                          (p.y() - from.center().y()) * sy + target.center().y()});
        out.append(moved);
    }
    return out;
}

// How far a freely written stroke is from a template, written either way;
// kNoFit when it is too far, too long or short, or of another shape.
double freeStrokeCost(const Polyline& drawn, double drawnLength, const Template& t) {
    if (drawnLength < std::max(kMinLength, kMinLengthShare * t.length) ||
        drawnLength > kMaxLengthShare * t.length + kMaxLengthSlack)
        return kNoFit;
    double best = kNoFit;
    const Polyline backward(drawn.crbegin(), drawn.crend());
    for (const Polyline* way : {&drawn, &backward}) {
        if (distance(way->first(), t.points.first()) > kFreeEndsReach ||
            distance(way->last(), t.points.last()) > kFreeEndsReach)
            continue;
        const double place = averageDistance(*way, t.points);
        if (place > kFreePlaceReach)
            continue;
        if (t.length >= kMinLength && averageDistance(normalised(*way), t.shape) > kMaxShape)
            continue;
        best = std::min(best, place);
    }
    return best;
}

// Whether every row can have a column of its own that it fits, choosing the
// assignment of least total cost (the Hungarian method on a square table).
bool assignable(const std::vector<std::vector<double>>& cost) {
    const size_t n = cost.size();
    std::vector<double> u(n + 1, 0), v(n + 1, 0);
    std::vector<size_t> rowOf(n + 1, 0), way(n + 1, 0);
    for (size_t row = 1; row <= n; ++row) {
        rowOf[0] = row;
        size_t column = 0;
        std::vector<double> least(n + 1, std::numeric_limits<double>::infinity());
        std::vector<bool> used(n + 1, false);
        do {
            used[column] = true;
            const size_t r = rowOf[column];
            double delta = std::numeric_limits<double>::infinity();
            size_t next = 0;
            for (size_t j = 1; j <= n; ++j) {
                if (used[j])
                    continue;
                const double reduced = cost[r - 1][j - 1] - u[r] - v[j];
                if (reduced < least[j]) {
                    least[j] = reduced;
                    way[j] = column;
                }
                if (least[j] < delta) {
                    delta = least[j];
                    next = j;
                }
            }
            for (size_t j = 0; j <= n; ++j) {
                if (used[j]) {
                    u[rowOf[j]] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            column = next;
        } while (rowOf[column] != 0);
        do {
            const size_t previous = way[column];
            rowOf[column] = rowOf[previous];
            column = previous;
        } while (column != 0);
    }
    for (size_t j = 1; j <= n; ++j)
        if (cost[rowOf[j] - 1][j - 1] >= kNoFit)
            return false;
    return true;
}

} // namespace

double polylineLength(const Polyline& line) {
    double length = 0;
    for (qsizetype i = 1; i < line.size(); ++i)
        length += distance(line[i - 1], line[i]);
    return length;
}

Polyline resamplePolyline(const Polyline& line, int count) {
    Polyline out;
    if (line.isEmpty() || count < 1)
        return out;
    out.reserve(count);
    const double total = polylineLength(line);
    if (count == 1 || total <= 0) {
        out.fill(line.first(), count);
        return out;
    }
    const double step = total / (count - 1);
    out.append(line.first());
    qsizetype i = 1;
    double before = 0; // length of the line up to point i - 1
    for (int k = 1; k < count - 1; ++k) {
        const double at = k * step;
        while (i < line.size() - 1 && before + distance(line[i - 1], line[i]) < at) {
            before += distance(line[i - 1], line[i]);
            ++i;
        }
        const double segment = distance(line[i - 1], line[i]);
        const double t = segment > 0 ? std::clamp((at - before) / segment, 0.0, 1.0) : 0.0;
        out.append(QLineF(line[i - 1], line[i]).pointAt(t));
    }
    out.append(line.last());
    return out;
}

StrokeMatch matchStroke(const Polyline& drawn, const QList<Polyline>& medians, int expected) {
    StrokeMatch result;
    if (drawn.isEmpty() || expected < 0 || expected >= medians.size())
        return result;
    const double drawnLength = polylineLength(drawn);
    const Polyline forward = resamplePolyline(drawn, kSamples);
    const Polyline backward(forward.crbegin(), forward.crend());
    const Polyline forwardShape = normalised(forward);
    const Polyline backwardShape(forwardShape.crbegin(), forwardShape.crend());

    // The closest stroke in either direction among those the writing fits.
    double best = std::numeric_limits<double>::infinity();
    int bestStroke = -1;
    bool bestReversed = false;
    for (int j = 0; j < int(medians.size()); ++j) {
        if (medians[j].isEmpty())
            continue;
        Template t;
        t.points = resamplePolyline(medians[j], kSamples);
        t.shape = normalised(t.points);
        t.length = polylineLength(medians[j]);
        double place = 0;
        if (fits(forward, forwardShape, drawnLength, t, &place) && place < best) {
            best = place;
            bestStroke = j;
            bestReversed = false;
        }
        // A median too short to have a direction cannot be written backwards.
        if (t.length >= kMinLength && fits(backward, backwardShape, drawnLength, t, &place) &&
            place < best) {
            best = place;
            bestStroke = j;
            bestReversed = true;
        }
    }
    // Retracing a written stroke, or a later stroke backwards, is simply a miss.
    if (bestStroke == expected) {
        result.verdict = bestReversed ? StrokeVerdict::Reversed : StrokeVerdict::Match;
    } else if (bestStroke > expected && !bestReversed) {
        result.verdict = StrokeVerdict::OutOfOrder;
    } else {
        return result;
    }
    result.stroke = bestStroke;
    result.distance = best;
    return result;
}

WritingSession::WritingSession(QList<Polyline> medians)
    : m_medians(std::move(medians)), m_misses(m_medians.size(), 0) {}

StrokeMatch WritingSession::submit(const Polyline& drawn) {
    if (isDone())
        return {};
    const StrokeMatch match = matchStroke(drawn, m_medians, m_expected);
    if (match.verdict == StrokeVerdict::Match) {
        ++m_expected;
    } else {
        ++m_misses[m_expected];
        ++m_totalMisses;
    }
    return match;
}

void WritingSession::restart() {
    m_misses.fill(0);
    m_expected = 0;
    m_totalMisses = 0;
}

int WritingSession::missesOn(int stroke) const {
    return stroke >= 0 && stroke < m_misses.size() ? m_misses[stroke] : 0;
}

bool WritingSession::neededAnyHint() const {
    return std::any_of(m_misses.cbegin(), m_misses.cend(),
                       [](int misses) { return misses >= kMissesBeforeHint; });
}

bool strokesFormCharacter(const QList<Polyline>& written, const QList<Polyline>& medians) {
    if (medians.isEmpty() || written.size() != medians.size())
        return false;
    const auto empty = [](const Polyline& line) { return line.isEmpty(); };
    if (std::any_of(written.cbegin(), written.cend(), empty) ||
        std::any_of(medians.cbegin(), medians.cend(), empty))
        return false;
    const QList<Polyline> fitted = fittedTo(written, extentOf(medians));
    QList<Template> templates;
    for (const Polyline& median : medians) {
        Template t;
        t.points = resamplePolyline(median, kSamples);
        t.shape = normalised(t.points);
        t.length = polylineLength(median);
        templates.append(t);
    }
    const size_t n = size_t(medians.size());
    std::vector<std::vector<double>> cost(n, std::vector<double>(n, kNoFit));
    for (size_t i = 0; i < n; ++i) {
        const double length = polylineLength(fitted[qsizetype(i)]);
        const Polyline drawn = resamplePolyline(fitted[qsizetype(i)], kSamples);
        for (size_t j = 0; j < n; ++j)
            cost[i][j] = freeStrokeCost(drawn, length, templates[qsizetype(j)]);
    }
    return assignable(cost);
}

} // namespace linvora
