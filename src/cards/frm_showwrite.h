// The handwriting-pad start-up settings window "手写板启动设置": asks whether the
// pad should start with the program and stores the answer in the settings store.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace linvora {

class PadLink;
class SettingsStore;

class Tfrm_showwrite : public QDialog {
    Q_OBJECT

public:
    Tfrm_showwrite(PadLink& pad, SettingsStore& store, QWidget* parent = nullptr);

    // "开启鼠标写字": store Start, start the pad, close.
    void btnkeyClick();
    // "我不用鼠标写字": store DontStart, close a running pad, close.
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    PadLink& m_pad;
    SettingsStore& m_store;
    QPushButton* m_Button1 = nullptr;
    QPushButton* m_btnkey = nullptr;
};

} // namespace linvora
