/*
 * Fits a caption into a box by first breaking it into user-visible characters (grapheme clusters),
 * then trying each pixel size from the font's own size down to the minimum. At each size it tries
 * one, two, three… even lines, up to as many as the box height holds, and returns the first split
 * whose widest line fits the width. When no size fits, it falls back to the minimum size and adds
 * lines until the width fits, even if the height then overflows.
 */
#include "topics/fitted_caption.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace linvora {

namespace {

// The caption's characters as the reader sees them (never half a surrogate pair).
QStringList graphemes(const QString& text) {
    QStringList parts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    // Each boundary closes one grapheme, so a combining mark or emoji sequence stays whole.
    while (finder.toNextBoundary() != -1) {
        parts << text.mid(from, finder.position() - from);
        from = finder.position();
    }
    return parts;
}

// `lines` lines whose lengths differ by one at most, the longer ones first.
QStringList evenLines(const QStringList& chars, int lines) {
    QStringList out;
    const int n = int(chars.size());
    int at = 0;
    for (int line = 0; line < lines; ++line) {
        // The first `n % lines` lines take one extra character: 7 characters on 3 lines gives
        // lengths 3, 2, 2.
        const int length = n / lines + (line < n % lines ? 1 : 0);
        out << chars.mid(at, length).join(QString());
        at += length;
    }
    return out;
}

int widest(const QFontMetrics& fm, const QStringList& lines) {
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

} // namespace

FittedCaption fitCaption(const QString& caption, const QFont& font, QSize room, int minPixels) {
    const QStringList chars = graphemes(caption);
    const int n = int(chars.size());
    // An empty caption comes back unchanged, in the font it was given.
    if (n == 0)
        return {font, caption};
    // A font set in points reports pixelSize() as -1, so the size actually resolved for it is used
    // instead.
    const int start = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // Keeps the minimum between 1 and the starting size, so the loop below runs at least once.
    minPixels = std::clamp(minPixels, 1, std::max(1, start));
    for (int pixels = start; pixels >= minPixels; --pixels) {
        QFont f = font;
        f.setPixelSize(pixels);
        const QFontMetrics fm(f);
        // A box 50 px high with 22 px line spacing allows 2 lines; there are never more lines than
        // characters, and never fewer than one.
        const int maxLines = std::clamp(room.height() / std::max(1, fm.lineSpacing()), 1, n);
        for (int lines = 1; lines <= maxLines; ++lines) {
            const QStringList split = evenLines(chars, lines);
            if (widest(fm, split) <= room.width())
                return {f, split.join(u'\n')};
        }
    }
    QFont f = font;
    f.setPixelSize(minPixels);
    const QFontMetrics fm(f);
    int lines = 1;
    // Stops at one character per line even if that is still too wide.
    while (lines < n && widest(fm, evenLines(chars, lines)) > room.width())
        ++lines;
    return {f, evenLines(chars, lines).join(u'\n')};
}

} // namespace linvora
