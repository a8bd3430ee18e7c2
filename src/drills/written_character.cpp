/*
 * Judges one handwriting box. Empty strokes are dropped and the recogniser ranks candidates. The
 * strokes are then moved into the stroke data's box so isExpectedCharacter can match them against
 * medians or fall back to candidate rank. markWrittenItem combines the per-box verdicts across an
 * item's characters.
 */
#include "drills/written_character.h"

#include <algorithm>

namespace linvora {

namespace {

// The stroke data's box: its side, and y of its top edge (y points up).
constexpr double kDataBox = 1024;
constexpr double kDataBoxTop = 900;

const QString kEmptyBox = QStringLiteral("□");

} // namespace

QList<Polyline> strokesInDataBox(const QList<Stroke>& strokes, const QSizeF& box) {
    const double side = std::min(box.width(), box.height());
    // The smaller side maps to 1024 units; a zero-sized box leaves points unscaled. Example: in a
    // 256 px box, scale is 4 and (64, 32) becomes (256, 900 − 128 = 772).
    const double scale = side > 0 ? kDataBox / side : 1;
    QList<Polyline> lines;
    lines.reserve(strokes.size());
    for (const Stroke& stroke : strokes) {
        Polyline line;
        line.reserve(stroke.size());
        for (const QPointF& p : stroke)
            line.append({p.x() * scale, kDataBoxTop - p.y() * scale});
        lines.append(line);
    }
    return lines;
}

bool isExpectedCharacter(const QString& expected, const QStringList& candidates,
                         const QList<Polyline>& written,
                         const std::optional<QList<Polyline>>& medians) {
    // An empty expected text or no strokes is never right.
    if (expected.isEmpty() || written.isEmpty())
        return false;
    if (medians && !medians->isEmpty())
        return candidates.value(0) == expected || strokesFormCharacter(written, *medians);
    const qsizetype rank = candidates.indexOf(expected);
    return rank >= 0 && rank < kForgivenCandidates;
}

WrittenCharacter judgeWrittenCharacter(const HandwritingRecognizer& recognizer,
                                       const QString& expected, const QList<Stroke>& strokes,
                                       const QSizeF& box,
                                       const std::optional<QList<Polyline>>& medians) {
    QList<Stroke> inked;
    std::copy_if(strokes.cbegin(), strokes.cend(), std::back_inserter(inked),
                 [](const Stroke& s) { return !s.isEmpty(); });
    WrittenCharacter verdict;
    // Only empty strokes: no candidates, and not right.
    if (inked.isEmpty())
        return verdict;
    for (const Candidate& c : recognizer.recognize(inked, box, kRecognisedCandidates))
        verdict.candidates << c.text;
    verdict.right =
        isExpectedCharacter(expected, verdict.candidates, strokesInDataBox(inked, box), medians);
    return verdict;
}

WrittenItem markWrittenItem(const QString& expected, const QList<WrittenCharacter>& boxes) {
    const QStringList chars = itemCharacters(expected);
    WrittenItem item;
    // An item with no characters is never right.
    item.right = !chars.isEmpty();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        // A missing box defaults to no candidates and not right, so it shows as □.
        const WrittenCharacter box = boxes.value(i);
        if (box.right) {
            // A right box shows what was meant, even when the recogniser's first
            // guess was a look-alike.
            item.written += chars[i];
        } else {
            item.right = false;
            item.written += box.candidates.isEmpty() ? kEmptyBox : box.candidates.first();
        }
    }
    return item;
}

QStringList itemCharacters(const QString& item) {
    QStringList chars;
    // Code points, so a character beyond the BMP is one box. Whitespace characters are left out.
    const QList<uint> codes = item.toUcs4();
    for (const uint code : codes) {
        const char32_t c = char32_t(code);
        const QString ch = QString::fromUcs4(&c, 1);
        if (!ch.trimmed().isEmpty())
            chars << ch;
    }
    return chars;
}

} // namespace linvora
