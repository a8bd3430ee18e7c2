/*
 * Records mouse strokes as lists of points and paints them, smoothed, over a grid. A left press
 * starts m_current, moves add points that are far enough from the last, and the release moves
 * m_current into m_strokes and emits strokesChanged; undoStroke and clear remove finished strokes
 * and emit the same signal. The number of strokes and of points per stroke is capped, and every
 * point is clamped into the widget.
 */
#include "handwrite/writing_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace linvora {

namespace {

// Points closer than this to the previous one add nothing but noise.
constexpr qreal kMinStep = 2.0;
// Enough for any character a pupil writes; keeps a runaway drag bounded.
constexpr qsizetype kMaxPointsPerStroke = 4000;
// At this many finished strokes, presses are ignored until a stroke is undone or the area is
// cleared.
constexpr qsizetype kMaxStrokes = 64;
constexpr qreal kPenWidth = 9.0;

// A smooth line through the points: quadratic pieces between their midpoints.
QPainterPath smoothPath(const Stroke& points) {
    // Called only with two or more points. For points A, B, C the path is a quadratic from A,
    // pulled by B, to the midpoint of B and C, then a straight line to C.
    QPainterPath path(points.first());
    if (points.size() == 2) {
        path.lineTo(points.last());
        return path;
    }
    for (qsizetype i = 1; i + 1 < points.size(); ++i)
        path.quadTo(points[i], (points[i] + points[i + 1]) / 2);
    path.lineTo(points.last());
    return path;
}

void drawStroke(QPainter& painter, const Stroke& points) {
    if (points.isEmpty())
        return;
    // A press and release without movement leaves one point, drawn as a dot that the round cap
    // makes round.
    if (points.size() == 1)
        painter.drawPoint(points.first());
    else
        painter.drawPath(smoothPath(points));
}

} // namespace

WritingArea::WritingArea(QWidget* parent) : QWidget(parent) {
    setFixedSize(kSide, kSide);
    // Declaring the widget opaque is backed by paintEvent filling the whole rect with white first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void WritingArea::clear() {
    m_strokes.clear();
    m_current.clear();
    m_drawing = false;
    update();
    emit strokesChanged();
}

void WritingArea::undoStroke() {
    if (m_strokes.isEmpty())
        return;
    m_strokes.removeLast();
    update();
    emit strokesChanged();
}

void WritingArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);

    // The 1.5 px inset keeps the 3 px border wholly inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const QColor gridRed(205, 60, 50);
    QPen dashed(gridRed.lighter(140), 1, Qt::DashLine);
    painter.setPen(dashed);
    const QPointF c = box.center();
    painter.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
    painter.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    painter.setPen(QPen(gridRed, 3));
    painter.drawRect(box);

    painter.setPen(QPen(QColor(20, 20, 20), kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const Stroke& stroke : m_strokes)
        drawStroke(painter, stroke);
    drawStroke(painter, m_current);
}

QPointF WritingArea::clamped(const QPointF& p) const {
    return {std::clamp(p.x(), 0.0, qreal(width())), std::clamp(p.y(), 0.0, qreal(height()))};
}

void WritingArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_strokes.size() >= kMaxStrokes)
        return;
    m_drawing = true;
    // A new press replaces m_current, so m_current is never empty while m_drawing is true.
    m_current = {clamped(event->position())};
    update();
    emit strokeStarted();
}

void WritingArea::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drawing || m_current.size() >= kMaxPointsPerStroke)
        return;
    const QPointF p = clamped(event->position());
    const QPointF step = p - m_current.last();
    // The step is measured as |dx| + |dy|: a move of (1, 0.5) sums to 1.5, below 2, and is
    // dropped.
    if (std::abs(step.x()) + std::abs(step.y()) < kMinStep)
        return;
    m_current.append(p);
    update();
}

void WritingArea::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_drawing || event->button() != Qt::LeftButton)
        return;
    m_drawing = false;
    const QPointF p = clamped(event->position());
    // The release point is added unless it repeats the last point or the stroke is already at its
    // point cap.
    if (m_current.last() != p && m_current.size() < kMaxPointsPerStroke)
        m_current.append(p);
    m_strokes.append(m_current);
    m_current.clear();
    update();
    emit strokesChanged();
}

} // namespace linvora
