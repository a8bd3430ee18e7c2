// Stroke-order data of one character (the hanzi-writer-data layout): an outline
// path and a median polyline per stroke, in a 1024-unit box with y pointing up
// and the top of the box at y = 900.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QStringView>

#include <optional>

namespace linvora {

// The box the coordinates are in: its side, and y of its top edge (y points up).
inline constexpr double kStrokeBox = 1024;
inline constexpr double kStrokeBoxTop = 900;

struct StrokeData {
    QList<QPainterPath> outlines;
    QList<QPolygonF> medians;
};

// Bounds on stroke data, so that a hostile file cannot make drawing take minutes.
// The largest real characters stay far inside them: 33 strokes, 45 path segments
// in one stroke and 437 in all, 38 median points, coordinates from -119 to 1023,
// outlines 3,940 units long in one stroke and 17,700 in all, under 9 KB. A segment
// is one command with its numbers (M, L, Q, C or Z). Filling an outline takes
// time with the length of its edges, and more than that when many edges cross
// the same rows, so the length is bounded as well as the number of segments;
// it is measured along the control points, never shorter than the curves.
namespace strokelimits {
inline constexpr qsizetype kMaxBytes = 512 * 1024;
inline constexpr qsizetype kMaxStrokes = 64;
inline constexpr qsizetype kMaxSegmentsPerStroke = 512;
inline constexpr qsizetype kMaxSegments = 4096;
inline constexpr double kMaxLengthPerStroke = 16384;
inline constexpr double kMaxLength = 65536;
inline constexpr qsizetype kMaxMedianPoints = 256;
// Ten boxes away from the box in any direction.
inline constexpr double kMaxCoordinate = 1.0e4;
} // namespace strokelimits

// An SVG path that uses only the absolute commands M, L, Q, C and Z; anything
// else (relative or other commands, missing numbers, a coordinate past the bound)
// or a path past the bounds of one stroke gives no path.
std::optional<QPainterPath> parseStrokePath(QStringView text);

// The JSON object {"strokes": [path, ...], "medians": [[[x, y], ...], ...]}, with
// as many medians as strokes. Bad JSON, any bad stroke or data past one of the
// bounds gives no data.
std::optional<StrokeData> parseStrokeData(const QByteArray& json);

// A character's stroke file read through the regular-file door within the size
// bound, and parsed; no data when it is missing, too large or bad.
std::optional<StrokeData> readStrokeDataFile(const QString& path);

// When each stroke is drawn: strokes follow one another, each taking a time that
// grows with the length of its median, with a short pause in between.
class StrokeTimeline {
public:
    static constexpr int kFrameRate = 30;

    explicit StrokeTimeline(const QList<QPolygonF>& medians);

    int frameCount() const { return m_frameCount; }
    // How much of a stroke is drawn at a frame, from 0 (nothing) to 1 (all).
    double progress(int stroke, int frame) const;

private:
    QList<int> m_startMs;
    QList<int> m_durationMs;
    int m_frameCount = 1;
};

// The first part of a polyline, `fraction` of its length long.
QPolygonF polylinePrefix(const QPolygonF& line, double fraction);

} // namespace linvora
