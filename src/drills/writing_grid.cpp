/*
 * Draws a 田字格 and turns mouse, pen or touch input into ink, kept in the stroke data's box units
 * through an inverse of the box-to-widget transform. On release, the ink goes to the
 * WritingSession, which judges it. A matched stroke is then filled with its outline; a miss
 * flashes red for kFlashMs. When the session says a hint is due, the stroke's outline grows on a
 * timer. setCharacter and resizes rebuild the cached transforms and widget-space outlines that
 * paintEvent and the hint path read, so those caches must be refreshed before painting.
 */
#include "drills/writing_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTabletEvent>
#include <QTouchEvent>

#include <algorithm>
#include <utility>

namespace linvora {

namespace {

const QColor kBackground(0xFF, 0xFB, 0xF0);
const QColor kBorder(0xD0, 0x30, 0x30);
const QColor kCentreLine(0xE8, 0x98, 0x98);
const QColor kFaintOutline(0xEC, 0xEC, 0xEC);
const QColor kHint(0xA8, 0xCF, 0xF2);
const QColor kWritten(0x22, 0x22, 0x22);
const QColor kInk(0x30, 0x30, 0x50);
const QColor kMissInk(0xE0, 0x20, 0x20);

constexpr double kInkWidth = 40; // box units, so the ink scales with the grid
// Wide enough to cover any stroke around its median.
constexpr double kRevealWidth = 200;
// A stroke longer than this is a scribble already; the bound keeps a runaway
// pointer from growing the ink without end.
constexpr qsizetype kMaxInkPoints = 4096;
// Pointer moves closer than this (box units) add nothing to the shape.
constexpr double kMinInkStep = 2;

} // namespace

// Accepting touch makes Qt send QTouchEvents here, and paintEvent fills the whole rect, which is
// what the opaque-paint attribute requires. Height-for-width keeps the widget square in layouts.
WritingGrid::WritingGrid(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::CrossCursor);
    m_flashTimer.setSingleShot(true);
    m_flashTimer.setInterval(kFlashMs);
    connect(&m_flashTimer, &QTimer::timeout, this, &WritingGrid::flashTimerTimeout);
    m_hintTimer.setInterval(kHintTickMs);
    connect(&m_hintTimer, &QTimer::timeout, this, &WritingGrid::hintTimerTimeout);
    // The transforms are valid before the first resize, so input or paint that comes early maps
    // sensibly.
    updateGeometryCache();
}

void WritingGrid::setCharacter(const QString& ch, const StrokeData& data) {
    // The outline at index i must pair with median i for painting and hints, so mismatched data
    // clears the grid instead.
    if (data.outlines.isEmpty() || data.outlines.size() != data.medians.size()) {
        clear();
        return;
    }
    m_character = ch;
    m_data = data;
    QList<Polyline> medians;
    medians.reserve(data.medians.size());
    for (const QPolygonF& median : data.medians)
        medians.append(median);
    m_session = WritingSession(std::move(medians));
    // The session is replaced before restart so that ink, flash and hint of the previous character
    // go. The cache comes after m_data so the new outlines are mapped.
    restart();
    updateGeometryCache();
}

void WritingGrid::clear() {
    m_character.clear();
    m_data = {};
    m_session = {};
    restart();
    updateGeometryCache();
}

// Keeps the character and its stroke data; only progress, ink, flash and hint are reset.
void WritingGrid::restart() {
    m_session.restart();
    m_ink.clear();
    m_writing = false;
    m_flashInk.clear();
    m_flashTimer.stop();
    hideHint();
    update();
}

// Schedules no repaint; callers that need one call update themselves.
void WritingGrid::hideHint() {
    m_hintStroke = -1;
    m_hintTimer.stop();
    m_hintPath.clear();
}

void WritingGrid::setShowOutline(bool show) {
    if (show == m_showOutline)
        return;
    m_showOutline = show;
    update();
}

void WritingGrid::flashTimerTimeout() {
    m_flashTimer.stop();
    m_flashInk.clear();
    update();
}

void WritingGrid::hintTimerTimeout() {
    // Each tick adds kHintTickMs / kHintMs = 30 / 600 = 0.05, so about twenty ticks reach the full
    // stroke, clamped at 1.
    m_hintProgress = std::min(1.0, m_hintProgress + double(kHintTickMs) / kHintMs);
    if (m_hintProgress >= 1)
        m_hintTimer.stop();
    updateHintPath();
    update();
}

// Transforms apply last-added first: a box point is flipped in y, shifted by kStrokeBoxTop, scaled
// by side / kStrokeBox, then moved to the centred square. So box (0, kStrokeBoxTop) lands on the
// square's top-left corner.
void WritingGrid::updateGeometryCache() {
    const double side = std::min(width(), height());
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    m_boxToWidget = QTransform::fromTranslate(square.left(), square.top());
    m_boxToWidget.scale(side / kStrokeBox, side / kStrokeBox);
    m_boxToWidget.translate(0, kStrokeBoxTop);
    m_boxToWidget.scale(1, -1);
    m_widgetToBox = m_boxToWidget.inverted();
    // The border is at least 2 px. m_grid is inset by half its width so the border pen drawn on
    // m_grid stays inside the square.
    const double border = std::max(2.0, side / 120);
    m_grid = square.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    m_outlines.clear();
    m_outlines.reserve(m_data.outlines.size());
    // Outlines are mapped here once rather than on every paint.
    for (const QPainterPath& outline : std::as_const(m_data.outlines))
        m_outlines.append(m_boxToWidget.map(outline));
    // The hint path is in widget space too, so it is rebuilt with the new transform.
    updateHintPath();
}

void WritingGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateGeometryCache();
}

void WritingGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole rect is covered, as the opaque-paint attribute demands.
    p.fillRect(rect(), palette().window());
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(m_grid, kBackground);

    const double side = m_grid.width();
    const QPointF c = m_grid.center();
    p.setPen(QPen(kCentreLine, std::max(1.0, side / 240), Qt::DashLine));
    p.drawLine(QPointF(c.x(), m_grid.top()), QPointF(c.x(), m_grid.bottom()));
    p.drawLine(QPointF(m_grid.left(), c.y()), QPointF(m_grid.right(), c.y()));
    p.setPen(QPen(kBorder, std::max(2.0, side / 120)));
    p.drawRect(m_grid);

    // Strokes still to write under the hint, and the written ones over both.
    const int written = std::min<int>(m_session.expectedStroke(), m_outlines.size());
    // Only strokes not yet written get the faint outline. The hint is painted over it, and the
    // written strokes over both.
    for (int i = written; m_showOutline && i < m_outlines.size(); ++i)
        p.fillPath(m_outlines[i], kFaintOutline);
    p.fillPath(m_hintPath, kHint);
    for (int i = 0; i < written; ++i)
        p.fillPath(m_outlines[i], kWritten);

    // The pen works in box units through the transform, so kInkWidth scales with the grid. A
    // single-point tap is drawn as a round dot.
    const auto drawInk = [&](const Polyline& ink, const QColor& color) {
        if (ink.isEmpty())
            return;
        p.save();
        p.setTransform(m_boxToWidget, true);
        p.setPen(QPen(color, kInkWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (ink.size() == 1)
            p.drawPoint(ink.first());
        else
            p.drawPolyline(ink.constData(), int(ink.size()));
        p.restore();
    };
    // The fading miss goes first so a new stroke is painted over it.
    drawInk(m_flashInk, kMissInk);
    drawInk(m_ink, kInk);
}

void WritingGrid::updateHintPath() {
    m_hintPath.clear();
    // No hint, or a stroke index beyond the outlines (for example after clear), leaves the path
    // empty.
    if (m_hintStroke < 0 || m_hintStroke >= m_outlines.size())
        return;
    if (m_hintProgress >= 1) {
        m_hintPath = m_outlines[m_hintStroke];
        return;
    }
    // A wide pen along the median so far, cut to the stroke's outline.
    const QPolygonF line = polylinePrefix(m_data.medians[m_hintStroke], m_hintProgress);
    if (line.isEmpty())
        return;
    QPainterPath path(line.first());
    for (qsizetype i = 1; i < line.size(); ++i)
        path.lineTo(line[i]);
    // The stroker works in box units, where kRevealWidth is measured. Its shape is then mapped to
    // the widget and cut to the outline, so the reveal never leaves the stroke's shape.
    QPainterPathStroker stroker;
    stroker.setWidth(kRevealWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    m_hintPath =
        m_outlines[m_hintStroke].intersected(m_boxToWidget.map(stroker.createStroke(path)));
}

void WritingGrid::beginStroke(const QPointF& pos) {
    // With no character, or once it is finished, input is ignored.
    if (m_session.strokeCount() == 0 || m_session.isDone())
        return;
    // A new stroke need not wait for the last miss to fade.
    if (m_flashTimer.isActive())
        flashTimerTimeout();
    m_ink = {m_widgetToBox.map(pos)};
    m_writing = true;
    update();
}

void WritingGrid::extendStroke(const QPointF& pos) {
    // Past the point cap, moves are dropped, but the stroke still ends and is judged normally.
    if (!m_writing || m_ink.size() >= kMaxInkPoints)
        return;
    const QPointF point = m_widgetToBox.map(pos);
    // Distance is from the last kept point, so a slow drag still adds a point once it has moved 2
    // box units.
    if (QLineF(m_ink.last(), point).length() < kMinInkStep)
        return;
    m_ink.append(point);
    update();
}

void WritingGrid::endStroke(const QPointF& pos) {
    if (!m_writing)
        return;
    // The release point goes through the same cap and step filter as any move.
    extendStroke(pos);
    m_writing = false;
    judgeStroke();
}

// Nothing is judged, so a cancelled touch counts as no miss.
void WritingGrid::cancelStroke() {
    m_writing = false;
    m_ink.clear();
    update();
}

void WritingGrid::judgeStroke() {
    // Read before submit, since a match advances the expected stroke.
    const int stroke = m_session.expectedStroke();
    const Polyline ink = std::exchange(m_ink, {});
    const StrokeMatch match = m_session.submit(ink);
    update();
    if (match.verdict == StrokeVerdict::Match) {
        if (m_hintStroke == stroke)
            hideHint();
        // Session state is read before any signal goes out, since a slot may restart or replace
        // the session.
        const bool finished = m_session.isDone();
        const int misses = m_session.totalMisses();
        const bool neededHint = m_session.neededAnyHint();
        emit strokeMatched(stroke);
        if (finished)
            emit characterFinished(misses, neededHint);
        return;
    }
    m_flashInk = ink;
    m_flashTimer.start();
    // A hint starts only once per stroke; more misses while it shows do not restart its growth.
    const bool showHint = m_session.hintDue() && m_hintStroke != stroke;
    if (showHint) {
        m_hintStroke = stroke;
        m_hintProgress = 0;
        m_hintTimer.start();
        updateHintPath();
    }
    // strokeMissed always precedes hintShown for the same miss.
    emit strokeMissed(stroke, match.verdict);
    if (showHint)
        emit hintShown(stroke);
}

bool WritingGrid::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        // One finger writes; the first touch point is that finger.
        auto* touch = static_cast<QTouchEvent*>(event);
        // Later touch points (more fingers) are ignored.
        if (!touch->points().isEmpty()) {
            const QPointF pos = touch->points().first().position();
            if (event->type() == QEvent::TouchBegin)
                beginStroke(pos);
            else if (event->type() == QEvent::TouchUpdate)
                extendStroke(pos);
            else
                endStroke(pos);
        }
        // Accepting the touch stops Qt from making mouse events from it as well.
        event->accept();
        return true;
    }
    case QEvent::TouchCancel:
        cancelStroke();
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void WritingGrid::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts or ends ink. Moves from any button reach extendStroke, which
    // ignores them unless writing.
    if (event->button() == Qt::LeftButton)
        beginStroke(event->position());
}

void WritingGrid::mouseMoveEvent(QMouseEvent* event) {
    extendStroke(event->position());
}

void WritingGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        endStroke(event->position());
}

void WritingGrid::tabletEvent(QTabletEvent* event) {
    switch (event->type()) {
    case QEvent::TabletPress:
        beginStroke(event->position());
        break;
    case QEvent::TabletMove:
        extendStroke(event->position());
        break;
    case QEvent::TabletRelease:
        endStroke(event->position());
        break;
    default:
        break;
    }
    // Taken here, so no mouse events are made from the pen as well.
    event->accept();
}

} // namespace linvora
