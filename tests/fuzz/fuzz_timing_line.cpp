/*
 * Splits the input into lines, decodes each, and parses each as a region line. A parsed line must
 * parse again to the same non-empty type, then feeds geometry, behaviour and time-pair playback.
 * Finally all lines become page regions, which must stay within the limit and be numbered 1, 2, 3…
 * in order.
 */
#include "data/text_codec.h"
#include "fuzz_options.h"
#include "reader/lesson_pages.h"
#include "reader/region_lines.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

using namespace linvora;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::useDefaultMaxLen(argc, argv);
    return 0;
}

// The input is a timing file: lines as stored, each decoded before it is read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = DecodeValue(line);

    for (const QString& line : lines) {
        const auto region = parseRegionLine(line);
        if (!region)
            continue;
        // A parsed line parses again to the same region.
        if (parseRegionLine(line)->type != region->type || region->type.isEmpty())
            __builtin_trap();
        regionRect(*region, 200, {-5, 7});
        for (RegionSet set : {RegionSet::Current, RegionSet::Previous})
            regionBehaviour(*region, set);
        if (const auto pair = parseTimePair(region->bracketText))
            plays(*pair);
    }

    // split always yields at least one line, even for empty input, so first() is valid; the page
    // name is its first eight characters.
    const QString page = lines.first().left(8);
    const PageRegions regions = pageRegions(page, lines, QStringLiteral("前课"), lines);
    if (regions.regions.size() > kMaxPageRegions)
        __builtin_trap();
    for (qsizetype i = 0; i < regions.regions.size(); ++i)
        if (regions.regions[i].number != i + 1)
            __builtin_trap();
    lessonOfPage(lines, page);
    return 0;
}
