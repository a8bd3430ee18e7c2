/*
 * Draws a character's stroke order as a movie, frame by frame. StrokeOrderView turns each stroke
 * outline into an alpha mask inside a centred square. It keeps a background image holding the grid
 * and the whole character in grey, and paints each stroke over it in ink as far as the timeline
 * has drawn it at the current frame. Masks are rebuilt only when the widget size or pixel ratio
 * changes; the background is also rebuilt after a colour change. StrokeMovie forwards frames and
 * colours to the view while the view exists.
 */
#include "media/movie/movie_content.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace linvora {

namespace {

const QColor kGridBorder(0xD6, 0x8A, 0x8A);
const QColor kGridLine(0xE6, 0xB8, 0xB8);
const QColor kOutline(0xDD, 0xDD, 0xDD);
const QColor kInk(0x22, 0x22, 0x22);

// Wide enough to cover any stroke of the data around its median; the stroke's
// picture cuts it to the stroke's shape.
constexpr double kRevealWidth = 200;

} // namespace

// m_timeline reads m_data.medians, so this relies on m_data being declared, and therefore
// initialised, before m_timeline.
StrokeOrderView::StrokeOrderView(StrokeData data, QWidget* parent)
    : QWidget(parent), m_data(std::move(data)), m_timeline(m_data.medians) {
    // Clicks belong to the player itself, where its owner watches for them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every paint covers the whole widget with the background image, so Qt need not clear it
    // first.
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
    // Only the background depends on the colour; dropping it makes the next paint rebuild it while
    // the stroke masks stay.
    m_base = QImage();
    update();
}

void StrokeOrderView::paintGrid(QPainter& p, const QRectF& square) const {
    // The border is 1/160 of the square's side but at least 1.5 px (1.5 for a 200 px square, 4 for
    // 640); the box is inset by half of it so the pen stays inside.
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

void StrokeOrderView::updatePictures() {
    const qreal ratio = devicePixelRatioF();
    // Masks depend on both size and device pixel ratio; when either changes they are rebuilt, and
    // the background, which was drawn from them, is dropped as well.
    if (size() != m_pictureSize || ratio != m_pictureRatio) {
        m_pictureSize = size();
        m_pictureRatio = ratio;
        renderStrokes();
        m_base = QImage();
    }
    if (m_base.isNull())
        renderBase();
}

void StrokeOrderView::renderStrokes() {
    m_strokes.clear();
    const double side = std::min(width(), height());
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    // The layer is the whole-pixel rectangle around the square in device pixels; an empty square
    // leaves a null layer, which the painting steps test for.
    const QRectF deviceSquare(square.topLeft() * m_pictureRatio, square.size() * m_pictureRatio);
    m_layerRect = deviceSquare.toAlignedRect();
    m_layer = m_layerRect.isEmpty()
                  ? QImage()
                  : QImage(m_layerRect.size(), QImage::Format_ARGB32_Premultiplied);
    // The last step applies first: y is flipped, shifted by kStrokeBoxTop, then scaled, so y = 900
    // lands on the square's top and y = -124 on its bottom (900 + 124 = 1024); the rounding offset
    // of the layer is added at the end.
    m_toLayer = QTransform::fromTranslate(deviceSquare.left() - m_layerRect.left(),
                                          deviceSquare.top() - m_layerRect.top());
    m_toLayer.scale(deviceSquare.width() / kStrokeBox, deviceSquare.height() / kStrokeBox);
    m_toLayer.translate(0, kStrokeBoxTop);
    m_toLayer.scale(1, -1);

    const QRect layerArea(QPoint(0, 0), m_layerRect.size());
    for (const QPainterPath& outline : std::as_const(m_data.outlines)) {
        const QPainterPath mapped = m_toLayer.map(outline);
        // Antialiasing reaches a pixel past the path; nothing shows outside the square.
        const QRect area = mapped.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1) & layerArea;
        StrokePicture picture{QImage(), area.topLeft()};
        // A stroke lying wholly outside the layer keeps a null mask, and composeLayer skips it.
        if (!area.isEmpty()) {
            picture.mask = QImage(area.size(), QImage::Format_Alpha8);
            picture.mask.fill(0);
            QPainter p(&picture.mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(-area.topLeft());
            p.fillPath(mapped, Qt::black);
        }
        ++m_strokeRenders;
        m_strokes.append(std::move(picture));
    }
}

void StrokeOrderView::renderBase() {
    const QSize deviceSize = (QSizeF(size()) * m_pictureRatio).toSize();
    m_base = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
    m_base.fill(m_background);
    if (m_layer.isNull())
        return;
    QPainter p(&m_base);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(m_pictureRatio, m_pictureRatio);
    const double side = std::min(width(), height());
    paintGrid(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
    // The grid is drawn in widget units under the ratio scale; the layer is already in device
    // pixels, so the scale is removed before it is drawn.
    p.resetTransform();
    // The last frame has every stroke complete: the whole character in grey.
    if (composeLayer(kOutline, m_timeline.frameCount() - 1))
        p.drawImage(m_layerRect.topLeft(), m_layer);
}

bool StrokeOrderView::composeLayer(const QColor& color, int frame) {
    m_layer.fill(Qt::transparent);
    QPainter p(&m_layer);
    bool drawn = false;
    for (qsizetype i = 0; i < m_strokes.size(); ++i) {
        const StrokePicture& picture = m_strokes[i];
        const double progress = m_timeline.progress(int(i), frame);
        // Strokes not yet begun, and strokes with no mask, add nothing to the layer.
        if (progress <= 0 || picture.mask.isNull())
            continue;
        drawn = true;
        if (progress >= 1) {
            p.drawImage(picture.offset, picture.mask);
            continue;
        }
        // A wide pen along the median so far, cut to the stroke's shape by its mask.
        QImage reveal(picture.mask.size(), QImage::Format_Alpha8);
        reveal.fill(0);
        QPainter r(&reveal);
        r.setRenderHint(QPainter::Antialiasing);
        r.translate(-picture.offset);
        r.setTransform(m_toLayer, true);
        r.setPen(QPen(Qt::black, kRevealWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPolygonF line = polylinePrefix(m_data.medians[i], progress);
        // A one-point prefix is drawn as a point, which the round 200-unit pen turns into a disc
        // at the start of the stroke.
        if (line.size() == 1)
            r.drawPoint(line.first());
        else
            r.drawPolyline(line);
        r.resetTransform();
        // DestinationIn keeps the pen only where the mask has alpha, so the reveal never spills
        // outside the outline.
        r.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        r.drawImage(0, 0, picture.mask);
        r.end();
        p.drawImage(picture.offset, reveal);
    }
    // When nothing was drawn, the callers leave the layer out entirely.
    if (!drawn)
        return false;
    // The masks gave the shape; the colour goes on once for the whole layer.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(m_layer.rect(), color);
    return true;
}

void StrokeOrderView::paintEvent(QPaintEvent*) {
    updatePictures();
    QPainter p(this);
    // The pictures are in device pixels; draw them one to one.
    p.scale(1 / m_pictureRatio, 1 / m_pictureRatio);
    p.drawImage(0, 0, m_base);
    // The same layer image that gave the grey character in the background is composed again here,
    // in ink, for the current frame.
    if (!m_layer.isNull() && composeLayer(kInk, m_frame))
        p.drawImage(m_layerRect.topLeft(), m_layer);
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
    // The view starts hidden as a child of host, and the movie takes the same parent.
    view->hide();
    return new StrokeMovie(view);
}

int StrokeMovie::frameCount() const {
    // Without a view the movie reads as a single frame, at frame 0.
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
