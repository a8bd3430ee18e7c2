/*
 * Sends text to the focused widget as a committed input-method event; empty text or no focused
 * widget sends nothing.
 */
#include "cards/focus_typing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>

namespace linvora {

void typeIntoFocus(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target || text.isEmpty())
        return;
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace linvora
