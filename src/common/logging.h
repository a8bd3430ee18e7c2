// Our own messages go through one logging category, "linvora", so a normal start
// prints nothing on the terminal: the programs turn it off unless the environment
// says LINVORA_DEBUG=1. Tests see every message (they never call setUpLogging).
#pragma once

#include <QLoggingCategory>

namespace linvora {

Q_DECLARE_LOGGING_CATEGORY(lcLinvora)

// Sets the filter rules of our category from LINVORA_DEBUG; the programs call it
// first thing in main(). QT_LOGGING_RULES still has the last word.
void setUpLogging();

} // namespace linvora
