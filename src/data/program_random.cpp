/*
 * Keeps one generator for the whole program, seeded from the clock on first use; a pinned seed
 * stops later clock reseeding from changing what is drawn.
 */
#include "data/program_random.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace linvora::chance {

namespace {

struct Source {
    // The milliseconds since the epoch are cut to 32 bits to form the first seed.
    QRandomGenerator generator{quint32(QDateTime::currentMSecsSinceEpoch())};
    bool pinned = false;
};

Source& source() {
    static Source s;
    return s;
}

} // namespace

// With n zero or negative nothing is drawn, so the sequence is not advanced.
int below(int n) {
    return n > 0 ? int(source().generator.bounded(quint32(n))) : 0;
}

void reseedFromClock() {
    Source& s = source();
    if (!s.pinned)
        s.generator.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
}

void pin(quint32 seed) {
    Source& s = source();
    s.generator.seed(seed);
    s.pinned = true;
}

} // namespace linvora::chance
