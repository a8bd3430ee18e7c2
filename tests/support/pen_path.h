// Strokes as a mouse draws them: the corners of a line joined by points 4 pixels
// apart, for recognition tests and benchmarks.
#pragma once

#include "handwrite/handwriting_recognizer.h"

#include <QLineF>

#include <algorithm>
#include <initializer_list>

namespace linvora::testing {

inline Stroke penPath(std::initializer_list<QPointF> corners, qreal scale = 1) {
    Stroke points;
    QPointF previous;
    for (QPointF corner : corners) {
        corner *= scale;
        if (!points.isEmpty()) {
            const int steps = std::max(1, int(QLineF(previous, corner).length() / 4));
            for (int i = 1; i <= steps; ++i)
                points.append(previous + (corner - previous) * (qreal(i) / steps));
        } else {
            points.append(corner);
        }
        previous = corner;
    }
    return points;
}

} // namespace linvora::testing
