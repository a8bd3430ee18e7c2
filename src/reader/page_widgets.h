// The pieces of the reader's page area: the picture, the invisible labels that make
// regions of it active, and the frames and boxes drawn over it on hover.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace linvora {

namespace reader_detail {

// A region of the page: an invisible label with a hand cursor.
class RegionLabel : public QLabel {
    Q_OBJECT
public:
    RegionLabel(int tag, QWidget* parent);
    int tag() const { return m_tag; }

signals:
    void entered(int tag);
    void left();
    void clicked(int tag);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // From the keyboard: focus shows the region as the pointer would, Enter
    // clicks it (Space stays the reader's pause key).
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_tag;
    bool m_pressed = false;
};

// The highlight frame and the box behind a caption; never takes the mouse, so a
// box over another region does not make the regions flicker.
class Shape : public QWidget {
public:
    enum class Kind { RoundedFrame, DottedFrame, Filled };
    explicit Shape(QWidget* parent);
    void setKind(Kind kind, const QColor& color);
    Kind kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind = Kind::RoundedFrame;
    QColor m_color = Qt::red;
};

// The page picture, already scaled to its shown size.
class PagePicture : public QWidget {
public:
    explicit PagePicture(QWidget* parent);
    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
};

} // namespace reader_detail

} // namespace linvora
