/*
 * Gives ClickLabel its button-like behaviour by turning mouse, keyboard and focus events into
 * pressed, clicked, entered and left signals. A mouse press emits pressed, and a release inside
 * the label emits clicked. A press key or the accessibility press action emits both, one right
 * after the other. An accessibility factory, installed once when the first label is built,
 * presents each label to assistive tools as a pressable button.
 */
#include "common/click_label.h"

#include "common/keyboard.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace linvora::ui {

namespace {

// What a screen reader sees of a ClickLabel: a button with its caption as name,
// which it can press.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    // The Button role lets a screen reader announce the label as something that can be pressed.
    explicit ClickLabelAccessible(ClickLabel* label)
        : QAccessibleWidget(label, QAccessible::Button) {}

    // The name falls back from accessible name to caption to tooltip. A picture-only label
    // therefore needs one of the other two, or it has no name.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const auto* label = static_cast<const ClickLabel*>(widget());
            if (!label->accessibleName().isEmpty())
                return label->accessibleName();
            if (!label->text().isEmpty())
                return label->text();
            return label->toolTip();
        }
        return QAccessibleWidget::text(t);
    }
    // Press is the only action offered, and doAction emits the same pair of signals, in the same
    // order, as a press key does.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            auto* label = static_cast<ClickLabel*>(widget());
            emit label->pressed();
            emit label->clicked();
        }
    }
};

// The match is on the fully qualified class name, so renaming the class or its namespace would
// silently stop the factory from applying. Returning null leaves every other object to Qt's own
// factories.
QAccessibleInterface* clickLabelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("linvora::ui::ClickLabel") && object->isWidgetType())
        return new ClickLabelAccessible(static_cast<ClickLabel*>(object));
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    init();
}

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    init();
}

// A function-local static is initialised only once, and safely across threads, so the factory is
// installed once however many labels are built. StrongFocus lets both Tab and a click give the
// label focus.
void ClickLabel::init() {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(clickLabelFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// Only the left button emits; every press still reaches QLabel.
void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QLabel::mousePressEvent(event);
}

// Releasing outside the label's rect, after dragging off it, emits nothing, so the press can be
// cancelled.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::enterEvent(QEnterEvent* event) {
    emit entered();
    QLabel::enterEvent(event);
}

void ClickLabel::leaveEvent(QEvent* event) {
    emit left();
    QLabel::leaveEvent(event);
}

// Auto-repeat is ignored, so holding Space or Enter gives one click. A handled key is not passed
// on; any other key reaches QLabel and can propagate further.
void ClickLabel::keyPressEvent(QKeyEvent* event) {
    if (isPressKey(event) && !event->isAutoRepeat()) {
        emit pressed();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::focusInEvent(QFocusEvent* event) {
    // Only focus that comes from the keyboard stands for the pointer: a click
    // already reported its arrival.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
        event->reason() == Qt::ShortcutFocusReason)
        emit entered();
    QLabel::focusInEvent(event);
}

// While the pointer is still over the label, losing focus does not emit left, so a hover highlight
// stays.
void ClickLabel::focusOutEvent(QFocusEvent* event) {
    if (!underMouse())
        emit left();
    QLabel::focusOutEvent(event);
}

} // namespace linvora::ui
