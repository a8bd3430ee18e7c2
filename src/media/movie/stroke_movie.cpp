#include "movie_content.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace linvora {

namespace {

const QColor kGridBorder(0xD6, 0x8A, 0x8A);
const QColor kGridLine(0xE6, 0xB8, 0xB8);
const QColor kOutline(0xDD, 0xDD, 0xDD);
const QColor kInk(0x22, 0x22, 0x22);

// Wide enough to cover any stroke of the data around its median; the outline clips
// it to the stroke's shape.
constexpr double kRevealWidth = 200;
constexpr double kBox = 1024;
constexpr double kTop = 900;

} // namespace

StrokeOrderView::StrokeOrderView(StrokeData data, QWidget* parent)
    : QWidget(parent), m_data(std::move(data)), m_timeline(m_data.medians) {
    // Clicks belong to the player itself, where its owner watches for them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StrokeOrderView::setFrame(int frame) {
    if (frame == m_frame)
        return;
    m_frame = frame;
    update();
}

void StrokeOrderView::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void StrokeOrderView::paintGrid(QPainter& p, const QRectF& square) const {
    const double border = std::max(1.5, square.width() / 160);
    const QRectF box = square.adjusted(border / 2, border / 2, -border / 2, -border / 2);
    const QPointF c = box.center();
    p.setPen(QPen(kGridLine, std::max(1.0, border / 2), Qt::DashLine));
    p.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
    p.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
    p.setPen(QPen(kGridBorder, border));
    p.drawRect(box);
}

void StrokeOrderView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_background);
    const double side = std::min(width(), height());
    if (side <= 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    paintGrid(p, square);

    p.translate(square.topLeft());
    p.scale(side / kBox, side / kBox);
    p.translate(0, kTop);
    p.scale(1, -1);
    p.setPen(Qt::NoPen);
    for (const QPainterPath& outline : std::as_const(m_data.outlines))
        p.fillPath(outline, kOutline);

    for (qsizetype i = 0; i < m_data.outlines.size(); ++i) {
        const double progress = m_timeline.progress(int(i), m_frame);
        if (progress <= 0)
            continue;
        if (progress >= 1) {
            p.fillPath(m_data.outlines[i], kInk);
            continue;
        }
        const QPolygonF drawn = polylinePrefix(m_data.medians[i], progress);
        p.save();
        p.setClipPath(m_data.outlines[i]);
        p.setPen(QPen(kInk, kRevealWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (drawn.size() == 1)
            p.drawPoint(drawn.first());
        else
            p.drawPolyline(drawn);
        p.restore();
    }
}

StrokeMovie::StrokeMovie(StrokeOrderView* view)
    : MovieContent(view->parentWidget()), m_view(view) {}

StrokeMovie::~StrokeMovie() {
    delete m_view.data();
}

StrokeMovie* StrokeMovie::create(const QByteArray& bytes, QWidget* host) {
    auto data = parseStrokeData(bytes);
    if (!data)
        return nullptr;
    auto* view = new StrokeOrderView(std::move(*data), host);
    view->hide();
    return new StrokeMovie(view);
}

int StrokeMovie::frameCount() const {
    return m_view ? m_view->timeline().frameCount() : 1;
}

int StrokeMovie::currentFrame() const {
    return m_view ? m_view->frame() : 0;
}

void StrokeMovie::setCurrentFrame(int frame) {
    if (m_view)
        m_view->setFrame(frame);
}

void StrokeMovie::setBackgroundColor(const QColor& color) {
    if (m_view)
        m_view->setBackgroundColor(color);
}

} // namespace linvora
