#include "icons.h"

#include "look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace linvora {

namespace {

QPixmap canvas(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon bookIcon(const QColor& cover, bool open) {
    QPixmap pixmap = canvas(32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cover.darker(140), 1.5));
    if (open) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 7, 13, 19), 2, 2);
        p.drawRoundedRect(QRectF(16, 7, 13, 19), 2, 2);
        p.setPen(QPen(cover, 1.2));
        for (int y = 12; y <= 21; y += 4) {
            p.drawLine(QPointF(6, y), QPointF(13, y));
            p.drawLine(QPointF(19, y), QPointF(26, y));
        }
    } else {
        p.setBrush(cover);
        p.drawRoundedRect(QRectF(6, 4, 20, 24), 2, 2);
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(10, 4.5), QPointF(10, 27.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, 9, 9, 4));
    }
    return QIcon(pixmap);
}

QIcon unitIcon(const QColor& color, bool open) {
    QPixmap pixmap = canvas(32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(130), 1.5));
    p.setBrush(open ? color.lighter(130) : color);
    QPainterPath folder;
    folder.moveTo(3, 9);
    folder.lineTo(12, 9);
    folder.lineTo(15, 12);
    folder.lineTo(29, 12);
    folder.lineTo(29, 27);
    folder.lineTo(3, 27);
    folder.closeSubpath();
    p.drawPath(folder);
    return QIcon(pixmap);
}

QIcon lessonIcon(const QColor& color, bool selected) {
    QPixmap pixmap = canvas(32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(140), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7, 4, 18, 24), 2, 2);
    p.setPen(QPen(color, 1.6));
    for (int y = 10; y <= 22; y += 4)
        p.drawLine(QPointF(11, y), QPointF(21, y));
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE0, 0x40, 0x30));
        p.drawEllipse(QPointF(24, 24), 5, 5);
    }
    return QIcon(pixmap);
}

} // namespace

QIcon toolbarIcon(const QString& glyph, const QColor& color) {
    QPixmap pixmap = canvas(64);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, 0, 64);
    fill.setColorAt(0, color.lighter(135));
    fill.setColorAt(1, color);
    p.setPen(QPen(color.darker(130), 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
    p.setPen(Qt::white);
    p.setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 38, true));
    p.drawText(QRectF(4, 2, 56, 58), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

const std::vector<QIcon>& treeIcons() {
    static const std::vector<QIcon> icons{
        bookIcon(QColor(0xC0, 0x39, 0x2B), false),  bookIcon(QColor(0x2E, 0x86, 0xC1), false),
        bookIcon(QColor(0x2E, 0x86, 0xC1), true),   unitIcon(QColor(0xF3, 0x9C, 0x12), false),
        unitIcon(QColor(0xF3, 0x9C, 0x12), true),   lessonIcon(QColor(0x27, 0xAE, 0x60), false),
        lessonIcon(QColor(0x27, 0xAE, 0x60), true),
    };
    return icons;
}

} // namespace linvora
