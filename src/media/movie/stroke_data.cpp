/*
 * Parses a JSON document of stroke outlines, written in a small path syntax with the absolute
 * commands M, L, Q, C and Z, together with one median polyline per stroke, under bounds on bytes,
 * strokes, segments and length. Then it times the strokes for drawing. parseStrokeData runs
 * parsePath on each stroke with a bound that is the smaller of the per-stroke limit and what is
 * left of the document's total, so each stroke and their sum both stay bounded. StrokeTimeline
 * gives each median a start and a duration from its length. progress and polylinePrefix turn a
 * frame number into how much of a median to draw.
 */
#include "media/movie/stroke_data.h"

#include "data/regular_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace linvora {

namespace {

// Every stroke lasts at least this long, so with kExtraStrokeMs a stroke takes 500 to 800 ms.
constexpr int kMinStrokeMs = 500;
constexpr int kExtraStrokeMs = 300; // added for a median as long as the box
// The gap between the end of one stroke and the start of the next.
constexpr int kPauseMs = 200;

// Rejects NaN, infinities and any magnitude past kMaxCoordinate, so the lengths computed from
// these values stay finite.
bool validCoordinate(double v) {
    return std::isfinite(v) && std::abs(v) <= strokelimits::kMaxCoordinate;
}

// Reads a path string one command letter or one number at a time; whitespace and commas between
// tokens are skipped before each read.
class PathScanner {
public:
    explicit PathScanner(QStringView text) : m_text(text) {}

    // Skips separators; true when the text is used up.
    bool atEnd() {
        while (m_pos < m_text.size() && (m_text[m_pos].isSpace() || m_text[m_pos] == u','))
            ++m_pos;
        return m_pos >= m_text.size();
    }
    // Anything at the current position that does not start like a number is taken as a command
    // letter.
    bool atNumber() {
        if (atEnd())
            return false;
        const QChar c = m_text[m_pos];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }
    // The caller must have checked atEnd; which letter it is gets checked by parsePath.
    QChar command() { return m_text[m_pos++]; }

    // Takes an optional sign, ASCII digits with an optional fraction, and an optional exponent
    // that has at least one digit. For example "-1.5e3" gives -1500, while ".", "+" and "1e" fail.
    bool number(double* value) {
        if (!atNumber())
            return false;
        const qsizetype start = m_pos;
        if (m_text[m_pos] == u'-' || m_text[m_pos] == u'+')
            ++m_pos;
        const qsizetype digitsStart = m_pos;
        skipDigits();
        if (m_pos < m_text.size() && m_text[m_pos] == u'.') {
            ++m_pos;
            skipDigits();
        }
        // At least one digit is needed in the mantissa, so a lone "." or a bare sign is refused;
        // "1." is accepted.
        if (m_pos == digitsStart || (m_pos == digitsStart + 1 && m_text[digitsStart] == u'.'))
            return false;
        if (m_pos < m_text.size() && (m_text[m_pos] == u'e' || m_text[m_pos] == u'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == u'-' || m_text[m_pos] == u'+'))
                ++m_pos;
            const qsizetype expStart = m_pos;
            skipDigits();
            if (m_pos == expStart)
                return false;
        }
        bool ok = false;
        *value = m_text.sliced(start, m_pos - start).toDouble(&ok);
        // A value that overflows, such as "1e400", fails here or in validCoordinate.
        return ok && validCoordinate(*value);
    }

    bool point(QPointF* p) {
        double x = 0;
        double y = 0;
        if (!number(&x) || !number(&y))
            return false;
        *p = {x, y};
        return true;
    }

private:
    void skipDigits() {
        // The check against 128 keeps digits from other scripts, which isDigit also accepts, out
        // of the span that is converted.
        while (m_pos < m_text.size() && m_text[m_pos].isDigit() && m_text[m_pos].unicode() < 128)
            ++m_pos;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

// Needs 1 to kMaxMedianPoints points, each an array of exactly two JSON numbers that pass
// validCoordinate; one bad point rejects the whole median.
std::optional<QPolygonF> parseMedian(const QJsonValue& value) {
    const QJsonArray points = value.toArray();
    if (points.isEmpty() || points.size() > strokelimits::kMaxMedianPoints)
        return std::nullopt;
    QPolygonF line;
    line.reserve(points.size());
    for (const QJsonValue& p : points) {
        const QJsonArray xy = p.toArray();
        if (xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble())
            return std::nullopt;
        const double x = xy[0].toDouble();
        const double y = xy[1].toDouble();
        if (!validCoordinate(x) || !validCoordinate(y))
            return std::nullopt;
        line.append({x, y});
    }
    return line;
}

double polylineLength(const QPolygonF& line) {
    double length = 0;
    for (qsizetype i = 1; i < line.size(); ++i)
        length += QLineF(line[i - 1], line[i]).length();
    return length;
}

// How much filling a path costs.
struct PathSize {
    // Each set of a command's numbers counts as one segment, and each Z counts as one too.
    qsizetype segments = 0;
    // Straight distances between successive points, control points included, plus each subpath's
    // closing edge; for a curve this is never less than the curve's own length.
    double length = 0;
};

// Parses a path no larger than `bound` and says how large it is; reading stops
// as soon as the path grows past the bound.
std::optional<QPainterPath> parsePath(QStringView text, const PathSize& bound, PathSize* size) {
    PathScanner scan(text);
    PathSize used;
    QPointF current;
    QPointF subpathStart;
    const auto edgeTo = [&](const QPointF& p) {
        used.length += QLineF(current, p).length();
        current = p;
    };
    QPainterPath path;
    bool started = false;
    while (!scan.atEnd()) {
        if (scan.atNumber())
            return std::nullopt; // numbers without a command
        const QChar cmd = scan.command();
        // A path must start with M; any letter other than M, L, Q, C or Z is refused below.
        if (cmd != u'M' && !started)
            return std::nullopt;
        // A command's numbers may repeat (an implicit repetition of the command,
        // a line after a move); at least one set is required except for Z.
        int sets = 0;
        for (;;) {
            QPointF a;
            QPointF b;
            QPointF c;
            // After the first set, another set is read only when a number follows, so "L 1 2 3 4"
            // draws two lines.
            if (sets > 0 && !scan.atNumber())
                break;
            // Counted before the numbers are read, so an oversized path is refused as soon as it
            // passes the bound.
            if (++used.segments > bound.segments)
                return std::nullopt;
            if (cmd == u'Z') {
                path.closeSubpath();
                // Z adds the edge back to the subpath's start and moves the current point there.
                edgeTo(subpathStart);
            } else if (cmd == u'M') {
                if (!scan.point(&a))
                    return std::nullopt;
                if (sets == 0) {
                    // For the first M, current and subpathStart are both (0,0), so this adds
                    // nothing.
                    edgeTo(subpathStart); // the fill closes an open subpath
                    path.moveTo(a);
                    current = subpathStart = a;
                } else {
                    // As in SVG, further pairs after a move are lines.
                    path.lineTo(a);
                    edgeTo(a);
                }
            } else if (cmd == u'L') {
                if (!scan.point(&a))
                    return std::nullopt;
                path.lineTo(a);
                edgeTo(a);
            } else if (cmd == u'Q') {
                if (!scan.point(&a) || !scan.point(&b))
                    return std::nullopt;
                path.quadTo(a, b);
                edgeTo(a);
                edgeTo(b);
            } else if (cmd == u'C') {
                if (!scan.point(&a) || !scan.point(&b) || !scan.point(&c))
                    return std::nullopt;
                path.cubicTo(a, b, c);
                edgeTo(a);
                edgeTo(b);
                edgeTo(c);
            } else {
                return std::nullopt;
            }
            // Checked after every set, so reading stops early once the path is too long.
            if (used.length > bound.length)
                return std::nullopt;
            if (cmd == u'Z')
                break;
            ++sets;
        }
        started = true;
    }
    // The last subpath's closing edge also counts, which is why the length is checked once more
    // after it.
    edgeTo(subpathStart);
    if (!started || used.length > bound.length)
        return std::nullopt;
    *size = used;
    return path;
}

} // namespace

std::optional<QPainterPath> parseStrokePath(QStringView text) {
    PathSize size;
    // A stroke parsed on its own gets only the per-stroke bounds.
    return parsePath(text, {strokelimits::kMaxSegmentsPerStroke, strokelimits::kMaxLengthPerStroke},
                     &size);
}

std::optional<StrokeData> parseStrokeData(const QByteArray& json) {
    // The size is checked before any JSON is parsed.
    if (json.size() > strokelimits::kMaxBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    const QJsonArray strokes = root.value(QLatin1String("strokes")).toArray();
    const QJsonArray medians = root.value(QLatin1String("medians")).toArray();
    // Strokes and medians pair up by index; a missing key reads as an empty array and is refused.
    if (strokes.isEmpty() || strokes.size() > strokelimits::kMaxStrokes ||
        strokes.size() != medians.size())
        return std::nullopt;
    StrokeData data;
    PathSize left{strokelimits::kMaxSegments, strokelimits::kMaxLength};
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        if (!strokes[i].isString())
            return std::nullopt;
        // For example, if 100 segments are left of the document's total, a stroke may use at most
        // 100, even when the per-stroke limit is larger.
        const PathSize bound{std::min(strokelimits::kMaxSegmentsPerStroke, left.segments),
                             std::min(strokelimits::kMaxLengthPerStroke, left.length)};
        PathSize size;
        auto outline = parsePath(strokes[i].toString(), bound, &size);
        left.segments -= size.segments;
        left.length -= size.length;
        auto median = parseMedian(medians[i]);
        // A bad outline or a bad median rejects the whole document.
        if (!outline || !median)
            return std::nullopt;
        data.outlines.append(std::move(*outline));
        data.medians.append(std::move(*median));
    }
    return data;
}

StrokeTimeline::StrokeTimeline(const QList<QPolygonF>& medians) {
    int t = 0;
    for (const QPolygonF& median : medians) {
        // Length as a share of 1024 units, capped at 1. A median 512 long gives 0.5, so it lasts
        // 500 + 150 = 650 ms.
        const double share = std::min(1.0, polylineLength(median) / 1024.0);
        const int duration = kMinStrokeMs + int(std::lround(kExtraStrokeMs * share));
        m_startMs.append(t);
        m_durationMs.append(duration);
        t += duration + kPauseMs;
    }
    // The pause after the last stroke is dropped; with no medians the total is 0. The frame count
    // then rounds up and adds one frame, so the last frame falls at or after the end.
    const int totalMs = std::max(0, t - kPauseMs);
    // The last frame shows every stroke complete.
    m_frameCount = (totalMs * kFrameRate + 999) / 1000 + 1;
}

// Gives 0 before the stroke starts, 1 once it ends, and a linear ramp in between; a stroke index
// out of range gives 0.
double StrokeTimeline::progress(int stroke, int frame) const {
    if (stroke < 0 || stroke >= m_startMs.size())
        return 0;
    const double ms = frame * 1000.0 / kFrameRate;
    return std::clamp((ms - m_startMs[stroke]) / m_durationMs[stroke], 0.0, 1.0);
}

// Returns the start of the line that covers `fraction` of its length. For (0,0)-(10,0)-(10,10)
// with 0.25, 5 units remain, giving (0,0),(5,0).
QPolygonF polylinePrefix(const QPolygonF& line, double fraction) {
    if (line.isEmpty() || fraction <= 0)
        return {};
    double remaining = polylineLength(line) * std::min(fraction, 1.0);
    QPolygonF prefix{line.first()};
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QLineF segment(line[i - 1], line[i]);
        const double length = segment.length();
        if (length >= remaining) {
            // A zero-length segment takes its end point instead of dividing by zero.
            prefix.append(length > 0 ? segment.pointAt(remaining / length) : line[i]);
            return prefix;
        }
        prefix.append(line[i]);
        remaining -= length;
    }
    // Reached when rounding leaves a little length unspent; the whole line is returned.
    return prefix;
}

std::optional<StrokeData> readStrokeDataFile(const QString& path) {
    // When readRegularFile yields no bytes, the result is nullopt.
    const auto bytes = readRegularFile(path, strokelimits::kMaxBytes);
    return bytes ? parseStrokeData(*bytes) : std::nullopt;
}

} // namespace linvora
