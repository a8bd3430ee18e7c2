// Real stroke data of the generated sample set, and strokes written the way a
// child's hand writes them along it.
#pragma once

#include "drills/stroke_match.h"
#include "media/movie/stroke_data.h"

#include <QFile>
#include <QRandomGenerator>

#include <cmath>
#include <optional>

namespace linvora::testing {

inline std::optional<StrokeData> sampleStrokes(const QString& ch) {
    QFile file(QStringLiteral(LINVORA_TEST_DATA "/rj/hzbs/%1.swf").arg(ch));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseStrokeData(file.readAll());
}

inline QList<Polyline> mediansOf(const StrokeData& data) {
    QList<Polyline> medians;
    for (const QPolygonF& median : data.medians)
        medians.append(median);
    return medians;
}

// The median as a pointer reports it: a point every 8 units, moved by `offset`,
// with a slow wobble of `wobble` units and a little jitter.
inline Polyline handWritten(const Polyline& median, QPointF offset = {24, -18}, double wobble = 18,
                            quint32 seed = 7) {
    QRandomGenerator random(seed);
    const double length = polylineLength(median);
    const Polyline dense = resamplePolyline(median, std::max(2, int(length / 8)));
    // About one wave for every 400 units of the stroke, as a hand drifts and corrects.
    const double waves = std::max(0.5, length / 400);
    Polyline line;
    for (qsizetype i = 0; i < dense.size(); ++i) {
        const double t = double(i) / double(dense.size() - 1);
        const QPointF drift(wobble * std::sin(6.2832 * waves * t + 1),
                            wobble * std::sin(6.2832 * waves * t + 2.5));
        const QPointF jitter(random.bounded(4.0) - 2, random.bounded(4.0) - 2);
        line.append(dense[i] + offset + drift + jitter);
    }
    return line;
}

inline Polyline reversed(const Polyline& line) {
    return Polyline(line.crbegin(), line.crend());
}

} // namespace linvora::testing
