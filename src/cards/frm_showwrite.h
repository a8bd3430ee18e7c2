// The handwriting-pad start-up settings window "手写板启动设置": asks whether the
// pad should start with the program and stores the answer.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace linvora {

class PadLink;

class Tfrm_showwrite : public QDialog {
    Q_OBJECT

public:
    explicit Tfrm_showwrite(PadLink& pad, QWidget* parent = nullptr);

    // "开启鼠标写字": store "1", start the pad, close.
    void btnkeyClick();
    // "我不用鼠标写字": store "0", close a running pad, close.
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    PadLink& m_pad;
    QPushButton* m_Button1 = nullptr;
    QPushButton* m_btnkey = nullptr;
};

} // namespace linvora
