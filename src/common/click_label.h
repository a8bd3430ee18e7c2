// A label that acts like a button: a picture or caption the pupil clicks, with
// the pointer's arrival and departure reported for highlights.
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
};

} // namespace linvora::ui
