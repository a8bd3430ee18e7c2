/*
 * Implements the page area's widgets. RegionLabel turns mouse and keyboard input over an invisible
 * region into entered, left and clicked signals that carry its tag. Shape paints a frame or a
 * filled box and lets the mouse pass through. PagePicture paints the scaled page and also lets the
 * mouse through, so presses and drags reach the widget beneath.
 */
#include "reader/page_widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

namespace linvora {

namespace reader_detail {

RegionLabel::RegionLabel(int tag, QWidget* parent) : QLabel(parent), m_tag(tag) {
    // The object name carries the tag, so tag 7 becomes "lbl7"; the label stays hidden until it is
    // placed and shown.
    setObjectName(QStringLiteral("lbl%1").arg(tag));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void RegionLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit entered(m_tag);
}

void RegionLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit left();
}

void RegionLabel::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    // Accepting the press keeps it from propagating to the parent widgets.
    event->accept();
}

void RegionLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release over the same region.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked(m_tag);
}

void RegionLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click belongs to the picture: it pauses and resumes.
    m_pressed = false;
    // Ignoring the event lets Qt pass it to the parent; the cleared flag keeps the release that
    // follows from emitting clicked.
    event->ignore();
}

void RegionLabel::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        emit clicked(m_tag);
        return;
    }
    QLabel::keyPressEvent(event);
}

void RegionLabel::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    // A label focused by the mouse already emitted entered when the pointer came over it, so only
    // focus from other sources continues here.
    if (event->reason() == Qt::MouseFocusReason)
        return;
    for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            // The nearest scroll-area ancestor scrolls the label into view, with an 8 px margin on
            // each side.
            area->ensureWidgetVisible(this, 8, 8);
            break;
        }
    }
    emit entered(m_tag);
}

void RegionLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    // While the pointer still rests on the label the hover marks stay; leaveEvent sends left
    // later.
    if (!underMouse())
        emit left();
}

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Shape::setKind(Kind kind, const QColor& color) {
    m_kind = kind;
    m_color = color;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    switch (m_kind) {
    case Kind::RoundedFrame: {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_color, 3));
        // The 3 px pen is centred on the path, so insetting by half its width keeps the whole
        // stroke inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
        break;
    }
    case Kind::DottedFrame:
        painter.setPen(QPen(m_color, 1, Qt::DotLine));
        // Shrinking by one pixel keeps the right and bottom edges of the 1 px rectangle inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        break;
    case Kind::Filled:
        painter.fillRect(rect(), m_color);
        break;
    }
}

PagePicture::PagePicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgshow"));
    // Opaque painting tells Qt the widget paints every pixel itself, so no background is drawn
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Presses, drags and double clicks go to the page area under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PagePicture::setPixmap(const QPixmap& pixmap) {
    m_pixmap = pixmap;
    update();
}

void PagePicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // A missing or differently sized pixmap is stretched over the whole widget on black; when the
    // sizes match, only the exposed rectangle is copied 1:1.
    if (m_pixmap.isNull() || m_pixmap.size() != size()) {
        painter.fillRect(event->rect(), Qt::black);
        if (!m_pixmap.isNull())
            painter.drawPixmap(rect(), m_pixmap);
        return;
    }
    painter.drawPixmap(event->rect(), m_pixmap, event->rect());
}

} // namespace reader_detail

} // namespace linvora
