// How a paper is cut into printed pages: page breaks fall between questions, so
// no question is split over two pages unless it is taller than a page itself.
#pragma once

#include <QList>

namespace linvora {

// A vertical stretch of the paper, top inclusive, bottom exclusive.
struct PaperSlice {
    int top = 0;
    int bottom = 0;
    int height() const { return bottom - top; }
    bool operator==(const PaperSlice&) const = default;
};

// Cuts the paper from 0 to `paperBottom` into pages of at most `pageHeight`
// (paper pixels). `entries` are the questions' stretches, top to bottom; the
// space before the first one (the title) and between them goes with the page
// before it. A question taller than a page is cut at the page height.
// The first page may hold less (`firstPageHeight`, when something is printed
// above the paper there).
QList<PaperSlice> paginate(const QList<PaperSlice>& entries, int paperBottom, int pageHeight,
                           int firstPageHeight = -1);

} // namespace linvora
