// Draws the reader's page pictures: the fonts of each kind of text, their sizes for
// the layout, and the JPEG of a spread.
#pragma once

#include "lesson_book.h"

#include <QFont>
#include <QImage>

#include <map>

namespace linvora::datagen {

// The textbook's 楷体 and, for headings and links, a plain sans face.
inline const QString kKaiFamily = QStringLiteral("AR PL UKai CN");
inline const QString kHeiFamily = QStringLiteral("WenQuanYi Micro Hei");

QFont inkFont(Ink ink);

// Measures with the fonts the painter draws with. Create and use it on one thread.
class FontMeasure : public TextMeasure {
public:
    int width(Ink ink, const QString& text) const override;
    int height(Ink ink) const override;
};

// The spread at the design size: paper pages with a fold and every item drawn.
// Safe to call from several threads at once.
QImage paintPicture(const Picture& picture);

// JPEG file bytes (quality 85); empty when encoding fails.
QByteArray jpegBytes(const QImage& image);

} // namespace linvora::datagen
