/*
 * Maps each kind of text (Ink) to a font, measures text with those same fonts for the layout,
 * paints a two-page spread with a shaded fold and every placed item, and encodes the spread as
 * JPEG. FontMeasure and paintPicture both get their fonts from inkFont, so a width measured for
 * layout equals the width drawn, and changing a size in inkFont moves both together. Word, Badge
 * and Link items are drawn as a rounded frame with centred text. Every other item is drawn on a
 * baseline: character by character when it carries one cell width per character, otherwise as one
 * run.
 */
#include "page_painter.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

namespace linvora::datagen {

// Picks the family order, pixel size and weight for each ink. Kai inks list the kai family first
// with the hei family as fallback; the others list them the other way round.
QFont inkFont(Ink ink) {
    struct Face {
        bool kai;
        int pixels;
        bool bold;
    };
    const Face face = [ink]() -> Face {
        switch (ink) {
        case Ink::UnitTitle:
            return {true, 60, true};
        case Ink::Summary:
            return {true, 28, false};
        case Ink::Title:
            return {true, 46, true};
        case Ink::Text:
            return {true, 36, false};
        case Ink::Pinyin:
            return {true, 20, false};
        case Ink::Heading:
            return {false, 28, true};
        case Ink::Word:
        case Ink::Sentence:
            return {true, 32, false};
        case Ink::Badge:
            return {false, 20, true};
        case Ink::Link:
            return {false, 22, false};
        case Ink::PageNumber:
            return {false, 20, false};
        case Ink::ContentsTitle:
            return {true, 52, true};
        case Ink::ContentsUnit:
            return {false, 28, true};
        case Ink::ContentsEntry:
            return {true, 30, false};
        }
        // Reached only for a value outside the listed enumerators, so the lambda returns on every
        // path.
        return {true, 30, false};
    }();
    QFont font;
    font.setFamilies(face.kai ? QStringList{kKaiFamily, kHeiFamily}
                              : QStringList{kHeiFamily, kKaiFamily});
    font.setPixelSize(face.pixels);
    font.setBold(face.bold);
    return font;
}

// A new QFontMetrics on each call, built from the same font the painter sets, so layout widths
// match drawn widths.
int FontMeasure::width(Ink ink, const QString& text) const {
    return QFontMetrics(inkFont(ink)).horizontalAdvance(text);
}

int FontMeasure::height(Ink ink) const {
    return QFontMetrics(inkFont(ink)).height();
}

namespace {

const QColor kPaper(0xFB, 0xF6, 0xE8);
const QColor kInk(0x26, 0x22, 0x1E);

// The frame is inset by 1 pixel on each side, half of the 2-pixel pen, so the stroke stays inside
// item.rect; the text is centred in the full rect.
void drawBoxed(QPainter& p, const DrawnText& item, const QColor& fill, const QColor& border,
               const QColor& text) {
    p.setPen(QPen(border, 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(item.rect).adjusted(1, 1, -1, -1), 10, 10);
    p.setPen(text);
    p.drawText(item.rect, Qt::AlignCenter, item.text);
}

} // namespace

QImage paintPicture(const Picture& picture) {
    // The image is the whole spread; the fold is drawn at x = kPageWidth, the right edge of the
    // left page.
    QImage image(kSpreadWidth, kSpreadHeight, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The fold: a soft shadow either side of the spine.
    QLinearGradient fold(kPageWidth - 40, 0, kPageWidth + 40, 0);
    // The gradient runs from 40 pixels left of the spine to 40 pixels right, so its darkest stop
    // at 0.5 falls on the spine line drawn below.
    fold.setColorAt(0, kPaper);
    fold.setColorAt(0.5, kPaper.darker(118));
    fold.setColorAt(1, kPaper);
    // 80 pixels wide, matching the gradient's span, so both sides fade back to plain paper.
    p.fillRect(QRect(kPageWidth - 40, 0, 80, kSpreadHeight), fold);
    p.setPen(QPen(kPaper.darker(135), 1));
    p.drawLine(kPageWidth, 0, kPageWidth, kSpreadHeight);
    for (const DrawnText& item : picture.items) {
        p.setFont(inkFont(item.ink));
        switch (item.ink) {
        case Ink::Word:
            drawBoxed(p, item, QColor(0xFF, 0xF1, 0xD2), QColor(0xC9, 0x8A, 0x2B), kInk);
            // Boxed inks are finished at this point and skip the baseline drawing below.
            continue;
        case Ink::Badge:
            drawBoxed(p, item, QColor(0xD9, 0x45, 0x2B), QColor(0xB0, 0x32, 0x1E), Qt::white);
            continue;
        case Ink::Link:
            drawBoxed(p, item, QColor(0xE3, 0xEE, 0xF9), QColor(0x4A, 0x7B, 0xB7),
                      QColor(0x1F, 0x4E, 0x8C));
            continue;
        case Ink::Title:
        case Ink::UnitTitle:
        case Ink::ContentsTitle:
            p.setPen(QColor(0x7A, 0x2E, 0x12));
            break;
        case Ink::Pinyin:
            p.setPen(QColor(0x1F, 0x5F, 0xA8));
            break;
        case Ink::Heading:
        case Ink::ContentsUnit:
            p.setPen(QColor(0x2E, 0x7D, 0x32));
            break;
        case Ink::PageNumber:
            p.setPen(QColor(0x80, 0x78, 0x6C));
            break;
        default:
            p.setPen(kInk);
            break;
        }
        // The rect's top plus the font's ascent places the top of the glyphs at the rect's top
        // edge.
        const int baseline = item.rect.y() + QFontMetrics(p.font()).ascent();
        // Without exactly one cell per character the text is drawn as one run from the rect's left
        // edge.
        if (item.cells.size() != item.text.size()) {
            p.drawText(QPoint(item.rect.x(), baseline), item.text);
            continue;
        }
        // Each character centred in its cell.
        int left = item.rect.x();
        for (qsizetype k = 0; k < item.text.size(); ++k) {
            const QString c(item.text[k]);
            const int advance = QFontMetrics(p.font()).horizontalAdvance(c);
            // Example: a 40-pixel cell and a 32-pixel advance place the character 4 pixels into
            // its cell. left then moves by the full cell, not by the advance, so the cells stay
            // aligned with the layout.
            p.drawText(QPoint(left + (item.cells[k] - advance) / 2, baseline), c);
            left += item.cells[k];
        }
    }
    // Painting must end before the image is returned, so that every stroke is in the image.
    p.end();
    return image;
}

QByteArray jpegBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    // When the write fails, an empty array is returned instead of any partial bytes the buffer
    // holds.
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace linvora::datagen
