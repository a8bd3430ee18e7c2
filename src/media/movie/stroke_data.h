// Stroke-order data of one character (the hanzi-writer-data layout): an outline
// path and a median polyline per stroke, in a 1024-unit box with y pointing up
// and the top of the box at y = 900.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringView>

#include <optional>

namespace linvora {

struct StrokeData {
    QList<QPainterPath> outlines;
    QList<QPolygonF> medians;
};

// An SVG path that uses only the absolute commands M, L, Q, C and Z; anything
// else (relative or other commands, missing numbers) gives no path.
std::optional<QPainterPath> parseStrokePath(QStringView text);

// The JSON object {"strokes": [path, ...], "medians": [[[x, y], ...], ...]}, with
// as many medians as strokes. Bad JSON or any bad stroke gives no data.
std::optional<StrokeData> parseStrokeData(const QByteArray& json);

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
