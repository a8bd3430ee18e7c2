// Keyboard use of the windows: a visible focus ring, arrow keys across a group of
// controls, and a key that presses a control.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QApplication;
class QKeyEvent;

namespace linvora::ui {

// What the whole program does for the keyboard, once, after the QApplication
// exists: the focus ring below, and Enter pressing the focused button as Space
// does (Qt leaves Enter to a dialog's default button only).
void installKeyboardSupport(QApplication* app);

// Draws a ring around the control that has the keyboard focus while the keyboard
// is in use; a mouse press hides it until the next key. Many controls here are
// styled pictures or labels that draw no focus frame of their own. With
// LINVORA_DEBUG=1 each focus change is logged.
class FocusRing : public QObject {
    Q_OBJECT
public:
    // The program's ring; null before installKeyboardSupport.
    static FocusRing* instance();

    // The control the ring is drawn around, null while it is hidden.
    QWidget* ringedWidget() const;

    // Controls that show their own focus (text fields, the movies' own buttons)
    // are left without a ring.
    static void setDrawsOwnFocus(QWidget* widget, bool own = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void installKeyboardSupport(QApplication* app);
    explicit FocusRing(QObject* parent);
    void follow(QWidget* now);
    void place();

    QPointer<QWidget> m_target;
    QPointer<QWidget> m_ring;
    bool m_keyboard = false;
    // A move of the control or its parents is followed once per pass of the loop.
    bool m_placePending = false;
};

// The arrow keys move the focus among `members` to the nearest visible, enabled
// one in the arrow's direction (a row, a column or a grid alike). The filter
// belongs to `owner`. Members may be added later with add().
class ArrowGroup : public QObject {
    Q_OBJECT
public:
    explicit ArrowGroup(QObject* owner, const QList<QWidget*>& members = {});
    template <typename W> ArrowGroup(QObject* owner, const QList<W*>& members) : ArrowGroup(owner) {
        for (W* m : members)
            add(m);
    }
    void add(QWidget* member);
    void clear();

    // The member reached from `from` by an arrow key, or null.
    QWidget* neighbour(QWidget* from, int key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> m_members;
};

// Enter, Return and Space on a control that acts on a click.
bool isPressKey(const QKeyEvent* event);

} // namespace linvora::ui
