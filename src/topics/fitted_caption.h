// A caption fitted into a box too small for it on one line at its own size: it
// is split into even lines first and made smaller only when that is not enough.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace linvora {

struct FittedCaption {
    QFont font;
    QString text; // the caption with "\n" between its lines
};

// The largest size from `font`'s down to `minPixels` at which `caption`, split
// into one, two, three … lines of as even a length as its characters allow,
// fits `room`. When nothing fits, the smallest size on the fewest lines that
// fit the width.
FittedCaption fitCaption(const QString& caption, const QFont& font, QSize room, int minPixels);

} // namespace linvora
