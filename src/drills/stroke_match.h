// Judging a stroke the pupil wrote against the strokes of a character, and the
// state of writing one character stroke by stroke. Strokes and medians are in
// the stroke data's 1024-unit box (y up, top at y = 900).
#pragma once

#include <QList>
#include <QPointF>

namespace linvora {

using Polyline = QList<QPointF>;

enum class StrokeVerdict {
    Match,      // the expected stroke, in the right direction
    Reversed,   // the expected stroke's place and shape, written backwards
    OutOfOrder, // a later stroke of the character, written too early
    Miss,       // too short, too far, the wrong shape, or a stroke already written
};

struct StrokeMatch {
    StrokeVerdict verdict = StrokeVerdict::Miss;
    // The stroke the writing was taken for: the expected one, or the later one
    // for OutOfOrder; -1 for a miss.
    int stroke = -1;
    // Average distance between the writing and that stroke's median, in box units.
    double distance = 0;
};

// Matches `drawn` against stroke `expected` of a character with these medians;
// strokes before `expected` are already written.
StrokeMatch matchStroke(const Polyline& drawn, const QList<Polyline>& medians, int expected);

// `count` points evenly spaced along the line, both ends included.
Polyline resamplePolyline(const Polyline& line, int count);

double polylineLength(const Polyline& line);

// Whether these strokes write the character with these medians the way a pupil
// writes it without a model to trace: the writing may have any size and place,
// and its strokes any order and direction, but there are as many as the
// character has and each one has the place and shape of a stroke of its own.
bool strokesFormCharacter(const QList<Polyline>& written, const QList<Polyline>& medians);

// Writing one character: strokes must be matched in order; after three misses
// on one stroke its hint is due, and stays due until the stroke is written.
class WritingSession {
public:
    static constexpr int kMissesBeforeHint = 3;

    WritingSession() = default;
    explicit WritingSession(QList<Polyline> medians);

    // Judges the writing against the expected stroke and moves on when it matches;
    // anything else counts as a miss on that stroke. Writing after the last
    // stroke is ignored (a miss with no stroke, not counted).
    StrokeMatch submit(const Polyline& drawn);
    // Back to the first stroke, forgetting every miss.
    void restart();

    int strokeCount() const { return int(m_medians.size()); }
    const QList<Polyline>& medians() const { return m_medians; }
    // The next stroke to write; strokeCount() once done.
    int expectedStroke() const { return m_expected; }
    bool isDone() const { return m_expected >= strokeCount(); }
    int missesOn(int stroke) const;
    int totalMisses() const { return m_totalMisses; }
    // Whether the stroke needed its hint (three misses on it).
    bool neededHint(int stroke) const { return missesOn(stroke) >= kMissesBeforeHint; }
    bool neededAnyHint() const;
    // The hint for the expected stroke is due now.
    bool hintDue() const { return !isDone() && neededHint(m_expected); }

private:
    QList<Polyline> m_medians;
    QList<int> m_misses;
    int m_expected = 0;
    int m_totalMisses = 0;
};

} // namespace linvora
