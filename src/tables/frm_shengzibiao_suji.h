// "生字表——生字速记": the characters chosen in the character table one at a
// time in large type, stepped by hand or by a clock, showing the pinyin, the
// character, both or neither.
#pragma once

#include "data/data_layout.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace linvora {

class AudioStream;

class Tfrm_shengzibiao_suji : public QWidget {
    Q_OBJECT

public:
    // `layout` names the edition's sound folder, where each reading is recorded.
    explicit Tfrm_shengzibiao_suji(DataLayout layout, QWidget* parent = nullptr);
    ~Tfrm_shengzibiao_suji() override;

    // The characters and their pinyin, read at the next showing.
    void setItems(const QStringList& chars, const QStringList& pinyins);
    // Plays a sound file; by default on the window's own stream.
    using SoundFunction = std::function<void(const QString& path)>;
    void setSoundFunction(SoundFunction play) { m_play = std::move(play); }

    void FormShow();
    void FormClose();
    void cmb_showChange();
    void cmb_timerChange();
    void btn_playClick();
    void cxButton3Click();
    void btn_pauseClick();
    void btn_stopClick();
    void cxButton1Click();
    void cxButton2Click();
    void tim_showTimer();
    void pnl_BrowserResize();

    int icur_shengzi() const { return m_icur_shengzi; }
    QTimer* tim_show() const { return m_tim_show; }
    int typeSize() const { return m_typeSize; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCurrent();
    void fillLabels();
    void applyStep(int position, bool timerOn, bool show);
    void applyTypeSize();

    DataLayout m_layout;
    QStringList m_chars;
    QStringList m_pinyins;
    int m_icur_shengzi = 1;
    int m_typeSize;
    int m_pinyinHeight = 10;
    SoundFunction m_play;
    std::unique_ptr<AudioStream> m_sound;

    QWidget* m_pnl_Browser = nullptr;
    QWidget* m_Panel2 = nullptr;
    QComboBox* m_cmb_show = nullptr;
    QComboBox* m_cmb_timer = nullptr;
    QLabel* m_lbl_cur = nullptr;
    QLabel* m_lbl_total = nullptr;
    QLabel* m_lbl_pinyin = nullptr;
    QLabel* m_lbl_hanzi = nullptr;
    QWidget* m_pnl_bottom = nullptr;
    QWidget* m_pnl_button = nullptr;
    QPushButton* m_cxButton3 = nullptr;
    QPushButton* m_btn_play = nullptr;
    QPushButton* m_btn_pause = nullptr;
    QPushButton* m_btn_stop = nullptr;
    QPushButton* m_cxButton1 = nullptr;
    QPushButton* m_cxButton2 = nullptr;
    QProgressBar* m_progress = nullptr;
    QTimer* m_tim_show = nullptr;
};

} // namespace linvora
