// Puts characters from the handwriting pad into the field that has the focus,
// the way an input method commits text.
#pragma once

#include <QString>

namespace linvora {

// Commits `text` into QApplication::focusWidget(); nothing when no widget has
// the focus.
void typeIntoFocus(const QString& text);

} // namespace linvora
