// A label that acts like a button: a picture or caption the pupil clicks, with
// the pointer's arrival and departure reported for highlights. The keyboard
// reaches it too: focus counts as the pointer's arrival, Enter or Space as a click,
// and a screen reader sees a button named after its caption (or its accessible
// name, for a picture).
#pragma once

#include <QLabel>

namespace linvora::ui {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    ClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void pressed();
    // Released over the label after a press on it.
    void clicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void init();
};

} // namespace linvora::ui
