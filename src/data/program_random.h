// The program's one source of chance (answer slots, drawn questions). Tests pin a
// seed so that what is drawn is known; reseeding from the clock then keeps it.
#pragma once

#include <QtGlobal>

namespace linvora::chance {

// A uniformly drawn integer in [0, n); 0 when n is not positive.
int below(int n);
// A fresh seed from the clock, unless a test has pinned one.
void reseedFromClock();
// Fixes the sequence from here on; reseeding no longer changes it.
void pin(quint32 seed);

} // namespace linvora::chance
