// Paints the program's toolbar and table-of-contents pictures once at build time
// and stores them as raw premultiplied ARGB pixels with a resource list, so the
// program starts without decoding (or probing the format of) any image.
//
//   linvora-icons <output folder>
#include "common/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Each icon starts from a square pixmap cleared to transparent, so every pixel the painter leaves
// untouched stays see-through in the saved file; a fresh QPixmap's contents are otherwise
// undefined.
QPixmap canvas(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws a 32-pixel book for the tree. Open gives two white pages side by side, each ruled at y 12,
// 16 and 20, because the loop limit of 21 stops it before 24. Closed gives a filled cover with a
// white spine at x 10 and a white label.
QPixmap bookIcon(const QColor& cover, bool open) {
    QPixmap pixmap = canvas(32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // darker(140) is the cover colour at 1/1.4 of its brightness, so the outline shows against
    // both the white pages and the coloured cover.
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
    return pixmap;
}

// The path traces a folder: a tab from x 3 to 12 at y 9, a slanted step down to y 12, then the
// body out to the lower right corner. Open changes only the fill, through lighter(130); the
// outline is the same in both states.
QPixmap unitIcon(const QColor& color, bool open) {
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
    return pixmap;
}

// A white sheet ruled at y 10, 14, 18 and 22. Selected adds a red dot of radius 5 centred at (24,
// 24), so it spills past the sheet's right edge at x 25.
QPixmap lessonIcon(const QColor& color, bool selected) {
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
    return pixmap;
}

// A 64-pixel tile: a rounded square inset 4 pixels, shaded from a lighter tint at the top to the
// given colour at the bottom. The glyph is drawn bold and white at 38 pixels.
QPixmap toolbarIcon(const QString& glyph, const QColor& color) {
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
    QFont font(QStringLiteral("AR PL UKai CN"));
    font.setPixelSize(38);
    font.setBold(true);
    p.setFont(font);
    // The text rectangle spans y 2 to 60 while the tile spans 4 to 60, so the glyph is centred at
    // y 31, one pixel above the tile's centre.
    p.drawText(QRectF(4, 2, 56, 58), Qt::AlignCenter, glyph);
    return pixmap;
}

// The button a toolbar shows when the window is too narrow for all its buttons.
QPixmap extensionIcon() {
    // Two chevrons at x 4 and 9, each pointing 3.5 pixels to the right at y 8, drawn with round
    // caps and joins.
    QPixmap pixmap = canvas(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x4A, 0x4A, 0x4A), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const qreal x : {4.0, 9.0})
        p.drawPolyline(QPolygonF{{x, 4}, {x + 3.5, 8}, {x, 12}});
    return pixmap;
}

} // namespace

int main(int argc, char* argv[]) {
    linvora::ensureRuntimeFolder();
    // QPixmap and font rendering need a QGuiApplication to exist before any icon is painted.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: linvora-icons <output folder>\n");
        // Exit code 2 marks a usage error, kept apart from 1, which marks a failed write.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The result is not checked; if the folder cannot be made, every later file open fails and the
    // program returns 1.
    QDir().mkpath(out.path());
    // Toolbar buttons by object name: the glyph and the tile colour.
    const std::vector<std::pair<const char*, std::pair<const char*, QColor>>> toolbar{
        {"TBlesson", {"课", QColor(0xE6, 0x7E, 0x22)}},
        {"tb_zcxx", {"字", QColor(0x27, 0xAE, 0x60)}},
        {"tbtest", {"测", QColor(0x29, 0x80, 0xB9)}},
        {"ToolButton5", {"试", QColor(0x8E, 0x44, 0xAD)}},
        {"tb_zcsj", {"记", QColor(0x16, 0xA0, 0x85)}},
        {"TB_zclx", {"练", QColor(0xD3, 0x54, 0x00)}},
        {"TB_listenAndWrite", {"写", QColor(0xC0, 0x39, 0x2B)}},
        {"tb_zxxx", {"专", QColor(0x2C, 0x3E, 0x50)}},
        {"tb_cuoti", {"错", QColor(0xE9, 0x1E, 0x63)}},
        {"TB_Szb", {"表", QColor(0x7F, 0x8C, 0x8D)}},
        {"ToolButton3", {"设", QColor(0x5D, 0x6D, 0x7E)}},
        {"ToolButton1", {"退", QColor(0xA9, 0x32, 0x26)}},
        // The buttons of the test windows.
        {"test_background", {"景", QColor(0x1A, 0xBC, 0x9C)}},
        {"test_pad", {"手", QColor(0xE6, 0x7E, 0x22)}},
        {"test_print", {"印", QColor(0x34, 0x98, 0xDB)}},
        {"test_help", {"说", QColor(0x8E, 0x44, 0xAD)}},
        {"test_handin", {"交", QColor(0xC0, 0x39, 0x2B)}},
        {"test_exit", {"出", QColor(0x7F, 0x8C, 0x8D)}},
    };
    // The tree's image list: 0 edition, 1/2 volume (closed/open), 3/4 unit, 5/6 lesson.
    const std::vector<QPixmap> tree{
        bookIcon(QColor(0xC0, 0x39, 0x2B), false),  bookIcon(QColor(0x2E, 0x86, 0xC1), false),
        bookIcon(QColor(0x2E, 0x86, 0xC1), true),   unitIcon(QColor(0xF3, 0x9C, 0x12), false),
        unitIcon(QColor(0xF3, 0x9C, 0x12), true),   lessonIcon(QColor(0x27, 0xAE, 0x60), false),
        lessonIcon(QColor(0x27, 0xAE, 0x60), true),
    };
    // An entry is appended only after its file has been written in full, so the resource list
    // names only files that exist.
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/icons\">\n";
    const auto save = [&](const QPixmap& pixmap, const QString& name) {
        // Converting first guarantees 4 bytes per pixel in premultiplied order, whatever format
        // toImage returned.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // "LVIM", width, height (native 32-bit integers), then the rows of pixels.
        QByteArray bytes("LVIM");
        // Width and height are written in the build machine's byte order.
        const quint32 size[2] = {quint32(image.width()), quint32(image.height())};
        bytes.append(reinterpret_cast<const char*>(size), sizeof size);
        // Rows are copied one by one because a scanline may be padded beyond width*4 bytes. A
        // 64-pixel icon comes to 4 + 8 + 64*64*4 = 16396 bytes.
        for (int y = 0; y < image.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
        QFile file(out.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        qrc += "    <file>" + name.toUtf8() + "</file>\n";
        return true;
    };
    bool ok = true;
    // save comes before && ok, so every icon is still attempted after an earlier one fails; ok &&
    // save would short-circuit and skip the rest.
    for (const auto& [name, look] : toolbar)
        ok = save(toolbarIcon(QString::fromUtf8(look.first), look.second),
                  QStringLiteral("%1.raw").arg(QString::fromLatin1(name))) &&
             ok;
    // The file names tree0.raw to tree6.raw follow the image-list indices of the tree vector.
    for (size_t i = 0; i < tree.size(); ++i)
        ok = save(tree[i], QStringLiteral("tree%1.raw").arg(i)) && ok;
    ok = save(extensionIcon(), QStringLiteral("toolbar-extension.raw")) && ok;
    qrc += "</qresource>\n</RCC>\n";
    QFile list(out.filePath(QStringLiteral("icons.qrc")));
    // The list is written last so that it holds every entry; any failed write earlier makes the
    // exit status 1.
    ok = list.open(QIODevice::WriteOnly) && list.write(qrc) == qrc.size() && ok;
    return ok ? 0 : 1;
}
