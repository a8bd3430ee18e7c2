#include "testpapers/print_layout.h"

#include <algorithm>

namespace linvora {

QList<PaperSlice> paginate(const QList<PaperSlice>& entries, int paperBottom, int pageHeight) {
    QList<PaperSlice> pages;
    if (pageHeight <= 0 || paperBottom <= 0)
        return pages;
    int pageTop = 0;
    for (const PaperSlice& entry : entries) {
        if (entry.bottom <= pageTop || entry.bottom - pageTop <= pageHeight)
            continue; // fits on the page being filled
        const int top = std::max(entry.top, pageTop);
        if (top > pageTop) {
            // The page ends where this question starts.
            pages.append({pageTop, top});
            pageTop = top;
        }
        // Only a question taller than a page is cut, at whole pages.
        while (entry.bottom - pageTop > pageHeight) {
            pages.append({pageTop, pageTop + pageHeight});
            pageTop += pageHeight;
        }
    }
    while (paperBottom - pageTop > pageHeight) {
        pages.append({pageTop, pageTop + pageHeight});
        pageTop += pageHeight;
    }
    if (paperBottom > pageTop)
        pages.append({pageTop, paperBottom});
    return pages;
}

} // namespace linvora
