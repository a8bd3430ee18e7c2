/*
 * Computes, without touching widgets, where the character buttons of a bar go and what they show,
 * how a caller pages through a character list in groups of eight, what a character card displays,
 * where a stroke player sits inside a window, and a slash-rewritten folder path. The paging
 * functions carry no state: the caller passes the caption of the first button shown. currentGroup
 * finds that caption at a multiple of eight, and nextGroup and previousGroup derive the
 * neighbouring group's captions from it. Card text is built only through the supplied attribute
 * lookup.
 */
#include "app/char_study.h"

#include "data/char_record.h"

namespace linvora {

namespace {

constexpr int kGap = 20;
// Start positions for the narrow bar, indexed by character count; only entries 2 to 8 are read.
// For example, 3 characters start at 236 and step 70, giving 236, 306 and 376.
constexpr int kNarrowStarts[] = {0, 263, 236, 207, 180, 151, 124, 95, 82}; // by count, narrow bar

// Slots past the end of the list get an empty caption and are visible only when allVisible is set.
GroupCaptions captionsFrom(const QStringList& chars, int first, bool allVisible) {
    GroupCaptions g;
    for (int i = 0; i < kGroupSize; ++i) {
        const int index = first + i;
        g.captions[size_t(i)] = index < chars.size() ? chars[index] : QString();
        g.visible[size_t(i)] = allVisible || index < chars.size();
    }
    return g;
}

} // namespace

GroupBarLayout groupBarLayout(const QStringList& chars, int barWidth, bool wide) {
    GroupBarLayout bar;
    const int n = int(chars.size());
    const int b = kCharButtonWidth;
    // Nine or more characters show the arrows and the first group. In the wide case, ten slots of
    // b + kGap are centred: the previous arrow in slot 0, the buttons from slot 1 and the next
    // arrow in slot 9.
    if (n >= 9) {
        bar.arrowsVisible = true;
        if (wide) {
            bar.previousLeft = (barWidth - 10 * (b + kGap)) / 2;
            for (int i = 0; i < kGroupSize; ++i)
                bar.left[size_t(i)] = bar.previousLeft + (i + 1) * (b + kGap);
            bar.nextLeft = bar.previousLeft + 9 * (b + kGap);
        } else {
            // Narrow windows overlap neighbouring buttons by 12 pixels.
            bar.previousLeft = 12;
            for (int i = 0; i < kGroupSize; ++i)
                bar.left[size_t(i)] = 68 + 56 * i;
            bar.nextLeft = 516;
        }
        for (int i = 0; i < kGroupSize; ++i) {
            bar.visible[size_t(i)] = true;
            bar.captions[size_t(i)] = chars[i];
        }
        return bar;
    }
    // An empty list returns the default layout unchanged.
    if (n == 0)
        return bar;
    int left = 0;
    if (n == 1)
        left = wide ? (barWidth - b) / 2 : 263;
    else
        left = wide ? (barWidth - n * b - kGap * n) / 2 : kNarrowStarts[n];
    const int step = wide ? b + kGap : 70;
    for (int i = 0; i < n; ++i) {
        bar.visible[size_t(i)] = true;
        bar.captions[size_t(i)] = chars[i];
        bar.left[size_t(i)] = left + i * step;
    }
    return bar;
}

// Searches from the highest reachable group down and returns -1 when the caption starts none of
// them; groups beyond kReachableGroups are never matched.
int currentGroup(const QStringList& chars, const QString& firstCaption) {
    for (int k = kReachableGroups - 1; k >= 0; --k)
        if (8 * k < chars.size() && chars[8 * k] == firstCaption)
            return k;
    return -1;
}

std::optional<GroupCaptions> nextGroup(const QStringList& chars, const QString& firstCaption) {
    // An unknown caption counts as group 0. For example, with 20 characters and group 1 shown, 20
    // > 16, so captions come from index 16: four filled slots, the rest hidden.
    const int k = std::max(0, currentGroup(chars, firstCaption));
    if (k == kReachableGroups - 1 || chars.size() <= 8 * (k + 1))
        return std::nullopt;
    return captionsFrom(chars, 8 * (k + 1), false);
}

bool onFirstGroup(const QStringList& chars, const QString& firstCaption) {
    // An empty list is never on its first group.
    return !chars.isEmpty() && chars[0] == firstCaption;
}

std::optional<GroupCaptions> previousGroup(const QStringList& chars, const QString& firstCaption) {
    // The group before a matched one is complete, so all its slots are shown. A caption at index
    // 16 yields captions from index 8.
    if (onFirstGroup(chars, firstCaption))
        return std::nullopt;
    for (int k = 1; k < kReachableGroups; ++k)
        if (8 * k < chars.size() && chars[8 * k] == firstCaption)
            return captionsFrom(chars, 8 * (k - 1), true);
    // An unknown caption yields no previous group, whereas nextGroup falls back to group 0.
    return std::nullopt;
}

CharacterCard characterCard(const QString& reading, const AttributeLookup& lookup) {
    CharacterCard card;
    // A second word shorter than two characters counts as absent, and a longer third word moves up
    // in its place. For example, w2 "" and w3 "天空" give count "2" and word2 "天空". The count is at
    // least "1", even for an empty first word.
    QString w1 = lookup(CharRecord::kZuCi1).trimmed();
    QString w2 = lookup(CharRecord::kZuCi2).trimmed();
    QString w3 = lookup(CharRecord::kZuCi3).trimmed();
    card.wordCount = QStringLiteral("1");
    if (w2.size() < 2) {
        if (w3.size() > 1) {
            card.wordCount = QStringLiteral("2");
            w2 = w3;
            w3.clear();
        }
    } else {
        card.wordCount = w3.size() < 2 ? QStringLiteral("2") : QStringLiteral("3");
    }
    card.word1 = w1;
    card.word2 = w2;
    card.word3 = w3;

    const QString r3 = lookup(CharRecord::kPinYin3).trimmed();
    if (r3.isEmpty()) {
        // Deliberately untrimmed: a record without PinYin2 at all reads " " and shows
        // the numbered form, one with an empty PinYin2 shows the reading alone.
        const QString r2 = lookup(CharRecord::kPinYin2);
        card.combinedReading =
            r2.isEmpty() ? reading
                         : QStringLiteral("① ") + reading + QStringLiteral(" ② ") + r2.trimmed();
    } else {
        // With a third reading, an empty PinYin2 shows PinYin3 as the second numbered reading,
        // with no ③.
        const QString r2 = lookup(CharRecord::kPinYin2).trimmed();
        card.combinedReading = QStringLiteral("① ") + reading + QStringLiteral(" ② ") +
                               (r2.isEmpty() ? r3 : r2 + QStringLiteral(" ③ ") + r3);
    }
    card.sentence = lookup(CharRecord::kZaoJu).trimmed();
    return card;
}

// The stage is given in a 576 × 304 frame, scaled to fit and centred along the spare axis. For
// example, w 1152 and h 304: 175104 < 350208, so the scale is 1 and the x offset is (1152 − 576) /
// 2 = 288.
QRect strokePlayerRect(int w, int h, const QRect& stage) {
    const int x = stage.x();
    const int y = stage.y();
    const int cw = stage.width();
    const int ch = stage.height();
    if (h * 576 < w * 304)
        return {(w - h * 576 / 304) / 2 + h * x / 304, h * y / 304, h * cw / 304, h * ch / 304};
    return {w * x / 576, (h - w * 304 / 576) / 2 + w * y / 576, w * cw / 576, w * ch / 576};
}

// Turns ":\" into "|/" first, then every remaining backslash into "/": "C:\prog\app" becomes
// "C|/prog/app".
QString movieUrlFolder(const QString& programFolder) {
    return QString(programFolder)
        .replace(QStringLiteral(":\\"), QStringLiteral("|/"))
        .replace(u'\\', u'/');
}

} // namespace linvora
