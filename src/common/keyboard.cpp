/*
 * Adds keyboard use to the whole application: a focus ring around the focused control while the
 * keyboard is in use, Enter clicking focused buttons, and arrow keys moving between the members of
 * an ArrowGroup. installKeyboardSupport creates the single FocusRing and the Enter filter as
 * application-wide event filters and feeds focus changes to the ring; nothing here acts until it
 * has been called, and later calls do nothing. The ring appears after a navigation key, hides on
 * any mouse, touch or tablet press, and is reparented into whichever window holds the focused
 * control. Each ArrowGroup filters its own members' arrow keys and picks the next member by
 * on-screen geometry.
 */
#include "common/keyboard.h"

#include "common/logging.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <limits>

namespace linvora::ui {

namespace {

// This dynamic property is set by setDrawsOwnFocus and looked up on a widget and its ancestors
// within its window.
constexpr char kOwnFocus[] = "linvoraOwnFocus";
// Space between a control and its ring, and the ring's width.
constexpr int kGap = 1;
// Together with kGap, the ring reaches kGap + kWidth = 4 pixels beyond each side of the control.
constexpr int kWidth = 3;

// There is one ring for the application. installKeyboardSupport sets it and resets it to null when
// it is destroyed, so instance() never returns a dead object.
FocusRing* g_ring = nullptr;

// The ring itself: masked to its frame, so it never hides or takes the mouse from
// what lies inside.
class RingWidget : public QWidget {
public:
    // The ring takes no mouse events and no focus. If it could take focus, focusing it would move
    // the ring onto itself.
    explicit RingWidget(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("linvoraFocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // The mask keeps only a kWidth-wide band. Example: a 108x38 ring keeps its outer rect minus
    // the inner 102x32, so the control shows through the hole.
    void resizeEvent(QResizeEvent*) override {
        const QRect outer = rect();
        setMask(
            QRegion(outer).subtracted(QRegion(outer.adjusted(kWidth, kWidth, -kWidth, -kWidth))));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 1-pixel inset keeps the 2-pixel blue pen inside the widget, where it is not clipped.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        // Blue with a white edge inside, so it shows on light and dark backgrounds.
        p.setPen(QPen(QColor(0x1E, 0x6F, 0xD9), 2));
        p.drawRoundedRect(r, 4, 4);
        p.setPen(QPen(Qt::white, 1));
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
};

// The nearest ancestor in the same window that has the property decides, so an explicit false
// overrides a parent's true. When none has it, text inputs, spin boxes, combo boxes and
// QQuickWidget are assumed to draw their own focus.
bool drawsOwnFocus(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        const QVariant own = p->property(kOwnFocus);
        if (own.isValid())
            return own.toBool();
        if (p->isWindow())
            break;
    }
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || w->inherits("QQuickWidget");
}

// Only these keys switch the ring on; typing letters or pressing Enter does not.
bool isNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// Qt takes the Tab stop from the unchecked buttons of an exclusive group, so that
// Tab lands on the checked one; the arrows still go to them.
bool takesArrowFocus(const QWidget* w) {
    // Any widget that accepts focus at all qualifies; the checkable-button test matters only for
    // widgets set to NoFocus.
    if (w->focusPolicy() != Qt::NoFocus)
        return true;
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && button->isCheckable() && (button->group() || button->autoExclusive());
}

// Enter and Return on a focused push or tool button click it, as Space does. A
// push button that is a dialog's default (or may become one) handles them itself.
class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the application, this filter sees key presses for every receiver. Plain or
    // keypad Return or Enter counts; auto-repeat does not. The focusWidget check limits the action
    // to the widget the key was sent to, so parents receiving the same propagated event do
    // nothing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) || key->isAutoRepeat())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w != QApplication::focusWidget() || !w->isEnabled())
            return false;
        // Default and autoDefault push buttons already react to Enter themselves, so they are left
        // alone. animateClick shows the button pressed for a moment, then emits clicked; returning
        // true consumes the key.
        if (auto* push = qobject_cast<QPushButton*>(w)) {
            if (push->autoDefault() || push->isDefault())
                return false;
            push->animateClick();
            return true;
        }
        if (auto* tool = qobject_cast<QToolButton*>(w)) {
            tool->animateClick();
            return true;
        }
        return false;
    }
};

} // namespace

FocusRing::FocusRing(QObject* parent) : QObject(parent) {}

// The ring and the Enter filter are both parented to the application, so they live as long as it
// does.
void installKeyboardSupport(QApplication* app) {
    if (g_ring)
        return;
    g_ring = new FocusRing(app);
    app->installEventFilter(g_ring);
    QObject::connect(app, &QApplication::focusChanged, g_ring,
                     [](QWidget*, QWidget* now) { g_ring->follow(now); });
    QObject::connect(g_ring, &QObject::destroyed, [] { g_ring = nullptr; });
    app->installEventFilter(new EnterPressesButtons(app));
}

FocusRing* FocusRing::instance() {
    return g_ring;
}

// A null result while the ring is hidden means keyboard mode is off or the target is not ringed.
QWidget* FocusRing::ringedWidget() const {
    return m_ring && m_ring->isVisible() ? m_target.data() : nullptr;
}

// Setting the property does not move or hide the ring at once. That happens at the next focus
// change or the next geometry event that reaches place.
void FocusRing::setDrawsOwnFocus(QWidget* widget, bool own) {
    widget->setProperty(kOwnFocus, own);
}

// Logging happens only when the target changes, but the ring is placed on every call, so calling
// again re-fits it.
void FocusRing::follow(QWidget* now) {
    if (now != m_target) {
        m_target = now;
        if (now) {
            qCDebug(lcLinvora).noquote() << "focus:" << now->metaObject()->className()
                                         << now->objectName() << now->accessibleName();
        }
    }
    place();
}

void FocusRing::place() {
    QWidget* target = m_target;
    // The ring also stays hidden over popup windows.
    const bool show = m_keyboard && target && target->isVisible() && !drawsOwnFocus(target) &&
                      !(target->window()->windowType() == Qt::Popup);
    if (!show) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    QWidget* window = target->window();
    // The ring's frame, cut to what the control's parents let show of it.
    QRect area = QRect(target->mapTo(window, QPoint(0, 0)), target->size())
                     .adjusted(-kGap - kWidth, -kGap - kWidth, kGap + kWidth, kGap + kWidth);
    for (QWidget* p = target->parentWidget(); p && p != window; p = p->parentWidget())
        area &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    area &= window->rect();
    // At 2*kWidth or less there would be no hole inside the band, and the ring would cover the
    // control, so it hides instead.
    if (area.width() <= 2 * kWidth || area.height() <= 2 * kWidth) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    // The ring is created on first use and moved into the target's window, because its geometry is
    // in that window's coordinates. raise() runs every time, since children added later stack
    // above it.
    if (!m_ring)
        m_ring = new RingWidget(window);
    else if (m_ring->parentWidget() != window)
        m_ring->setParent(window);
    m_ring->setGeometry(area);
    m_ring->raise();
    m_ring->show();
}

// This filter never consumes an event; it only watches.
bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!m_keyboard && isNavigationKey(key->key())) {
            m_keyboard = true;
            follow(QApplication::focusWidget());
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        if (m_keyboard) {
            m_keyboard = false;
            if (m_ring)
                m_ring->hide();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // The control or one of its parents moved: the ring follows once the event
        // loop is back, when the layout has settled.
        if (m_keyboard && m_target && watched != m_ring && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if ((w == m_target || w->isAncestorOf(m_target)) && !m_placePending) {
                m_placePending = true;
                QTimer::singleShot(0, this, [this] {
                    m_placePending = false;
                    place();
                });
            }
        }
        break;
    default:
        break;
    }
    return false;
}

// Null members are skipped by add. The group is owned by `owner`.
ArrowGroup::ArrowGroup(QObject* owner, const QList<QWidget*>& members) : QObject(owner) {
    for (QWidget* m : members)
        add(m);
}

void ArrowGroup::add(QWidget* member) {
    if (!member)
        return;
    m_members.append(member);
    member->installEventFilter(this);
}

// QPointer skips members already deleted; the filter is removed only from live ones.
void ArrowGroup::clear() {
    for (const QPointer<QWidget>& m : m_members)
        if (m)
            m->removeEventFilter(this);
    m_members.clear();
}

// Positions are compared in global coordinates, so members under different parents can be
// compared. Example: pressing Right from a centre at (100,100), an in-line member centred at
// (160,110) scores 60 + 20 = 80. An off-line member centred at (130,200) scores 2^32 + 30 + 200,
// so the in-line one wins despite being farther along.
QWidget* ArrowGroup::neighbour(QWidget* from, int key) const {
    if (!from)
        return nullptr;
    const QRect a(from->mapToGlobal(QPoint(0, 0)), from->size());
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : -1;
    QWidget* best = nullptr;
    long long bestScore = std::numeric_limits<long long>::max();
    for (const QPointer<QWidget>& m : m_members) {
        if (!m || m == from || !m->isVisible() || !m->isEnabled() || !takesArrowFocus(m))
            continue;
        const QRect b(m->mapToGlobal(QPoint(0, 0)), m->size());

        const QPoint d = b.center() - a.center();
        const int along = sign * (horizontal ? d.x() : d.y());
        // Members that are level with or behind the direction of travel are never candidates.
        if (along <= 0)
            continue;
        // Members in the same row (or column) come first, the nearest of them.
        const bool inLine = horizontal ? (b.top() <= a.bottom() && b.bottom() >= a.top())
                                       : (b.left() <= a.right() && b.right() >= a.left());
        const int across = std::abs(horizontal ? d.y() : d.x());
        const long long score = (inLine ? 0LL : 1LL << 32) + along + 2LL * across;
        if (score < bestScore) {
            bestScore = score;
            best = m;
        }
    }
    return best;
}

// Arrows with Shift or Ctrl pass through untouched. When no neighbour is found, the key goes on to
// the widget itself. TabFocusReason makes a ClickLabel emit entered, just as Tab would.
bool ArrowGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (QWidget* next = neighbour(static_cast<QWidget*>(watched), key->key())) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Only plain or keypad Return, Enter and Space count; any other modifier disqualifies the key.
bool isPressKey(const QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
           event->key() == Qt::Key_Space;
}

} // namespace linvora::ui
