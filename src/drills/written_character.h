// Whether a character the pupil wrote in a box is the one that was asked for:
// the one rule of the dictation on the screen and the mistake review.
#pragma once

#include "drills/stroke_match.h"
#include "handwrite/handwriting_recognizer.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace linvora {

// How many candidates the recogniser is asked for.
constexpr int kRecognisedCandidates = 10;
// Without stroke data the recogniser alone decides, and it confuses look-alikes:
// the expected character among its first few counts.
constexpr int kForgivenCandidates = 3;

// Strokes written in a square box of `box` pixels (y down), in the stroke data's
// box (y up, top at y = 900).
QList<Polyline> strokesInDataBox(const QList<Stroke>& strokes, const QSizeF& box);

// The recogniser ranks some common characters, written cleanly, below its first
// ten (月 comes out as 丹, 九 as 几). So where the expected character's stroke
// data is known, it is written when its strokes form it (in any order) or the
// recogniser's first guess is it; without stroke data, when it is among the
// recogniser's first few guesses. `written` is in the stroke data's box.
bool isExpectedCharacter(const QString& expected, const QStringList& candidates,
                         const QList<Polyline>& written,
                         const std::optional<QList<Polyline>>& medians);

// One box, judged: the recogniser's candidates (best first) and the verdict.
struct WrittenCharacter {
    QStringList candidates;
    bool right = false;
};
WrittenCharacter judgeWrittenCharacter(const HandwritingRecognizer& recognizer,
                                       const QString& expected, const QList<Stroke>& strokes,
                                       const QSizeF& box,
                                       const std::optional<QList<Polyline>>& medians);

// What the pupil wrote for one item: per box the expected character when it was
// right, else the recogniser's best guess ("□" for an empty box), and whether
// every box was right. Missing boxes count as empty.
struct WrittenItem {
    QString written;
    bool right = false;
};
WrittenItem markWrittenItem(const QString& expected, const QList<WrittenCharacter>& boxes);

// The characters of an item, one box each (blanks left out).
QStringList itemCharacters(const QString& item);

} // namespace linvora
