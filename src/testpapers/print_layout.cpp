#include "testpapers/print_layout.h"

#include <algorithm>

namespace linvora {

QList<PaperSlice> paginate(const QList<PaperSlice>& entries, int paperBottom, int pageHeight,
                           int firstPageHeight) {
    QList<PaperSlice> pages;
    if (pageHeight <= 0 || paperBottom <= 0)
        return pages;
    firstPageHeight = firstPageHeight < 0 ? pageHeight : std::min(firstPageHeight, pageHeight);
    int pageTop = 0;
    const auto room = [&] { return pages.isEmpty() ? firstPageHeight : pageHeight; };
    const auto closePage = [&](int bottom) {
        pages.append({pageTop, bottom});
        pageTop = bottom;
    };
    for (const PaperSlice& entry : entries) {
        if (entry.bottom <= pageTop || entry.bottom - pageTop <= room())
            continue; // fits on the page being filled
        const int top = std::max(entry.top, pageTop);
        // The page ends where this question starts.
        if (top > pageTop)
            closePage(top);
        else if (pages.isEmpty() && firstPageHeight < pageHeight)
            closePage(pageTop); // nothing fits beside the lead: an empty first slice
        // Only a question taller than a page is cut, at whole pages.
        while (entry.bottom - pageTop > room())
            closePage(pageTop + room());
    }
    while (paperBottom - pageTop > room())
        closePage(pageTop + room());
    if (paperBottom > pageTop)
        pages.append({pageTop, paperBottom});
    return pages;
}

} // namespace linvora
