// " 我念你写 ": the lesson's characters or words read aloud one by one, each twice,
// at the pace the pupil chooses or on the speaker's buttons, while the pupil
// writes them on paper or in boxes on the screen; at the end the word list shows
// what should have been written.
#pragma once

#include "app/mode.h"
#include "drills/dictation_rules.h"
#include "drills/practice_runs.h"
#include "drills/written_character.h"

#include <QObject>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace linvora {

class HandwritingRecognizer;
class MoviePlayer;
class Tfrm_wnnx_list;
class WritingArea;

class DictationMode : public QObject, public Mode {
    Q_OBJECT
public:
    // `index` is the drills' run, whose current item the dictation shares.
    DictationMode(ModeHost& host, DrillRun& index, QObject* parent = nullptr);
    ~DictationMode() override;

    // TB_listenAndWriteClick: checks, then the start screen.
    void enter() override;
    void leave() override;
    void stopTimers() override;
    void resized() override;

    void btn_wnnx1Click();
    void btn_wnnx2Click();
    void btn_wnnx3Click();
    // One step: the next item read, or the end after the last.
    void tingxie();
    void tim_txTimer();
    void Timer4Timer();
    void flash_labaHandleFSCommand(const QString& command, const QString& args);
    void cmb_timerChange();
    void btn_wnnxshow();
    // The reading has ended: the speaker stops pulsing.
    void tim_speakerTimer();
    // The pen has been up for a pause: an item held for the writing moves on.
    void tim_penTimer();

    QWidget* pnl_wnnx() const { return m_pnl_wnnx; }
    QWidget* pnl_wnnx_main() const { return m_pnl_wnnx_main; }
    QTimer* tim_tx() const { return m_tim_tx; }
    QTimer* Timer4() const { return m_Timer4; }
    QTimer* tim_pen() const { return m_tim_pen; }
    MoviePlayer* flash_laba() const { return m_flash_laba; }
    Tfrm_wnnx_list* wordList() const { return m_wordList; }
    DictationKind kind() const { return m_kind; }
    // The pace clock is switched on (it may still wait for a pace other than manual).
    bool paceOn() const { return m_pace.on; }

    // Dictation on the screen: the boxes of the item being written, and what the
    // pupil wrote for each item so far.
    const QList<WritingArea*>& writingBoxes() const { return m_boxes; }
    const QList<WrittenItem>& writtenItems() const { return m_written; }
    // The recogniser's candidates for a finished box (empty until it is finished).
    QStringList boxCandidates(int box) const { return m_boxVerdicts.value(box).candidates; }
    bool onScreen() const { return m_onScreen; }
    // The pace has run out while the pupil writes: the next item waits for the pen.
    bool stepHeld() const { return m_stepHeld; }

private:
    void build();
    void buildStartScreen();
    void buildRunningScreen();
    void start(DictationKind kind);
    void applyPace();
    // Reads item `index` of the running dictation on VoiceStream, if there is one.
    void playItem(int index);
    void setSpeakerPlaying(bool playing);
    void ensureSpeakerLoaded();
    void finishDictation();

    // Boxes on the screen.
    void setUpBoxes(int item);
    void clearBoxes();
    void boxWritten(int box);
    void recogniseBox(int box);
    // The pen is down in a box, or was lifted less than a pause ago.
    bool writingGoesOn() const;
    // The median lines of the character's stroke data, if it has any.
    std::optional<QList<Polyline>> mediansOf(const QString& character) const;
    void markItem(int item);
    void layoutBoxes();

    ModeHost& m_host;
    DrillRun& m_index;
    DictationKind m_kind = DictationKind::AllChars;
    DictationItems m_items;
    PaceClock m_pace;

    QWidget* m_pnl_wnnx = nullptr;
    QLabel* m_Label2 = nullptr;
    QPushButton* m_btn_wnnx[3] = {};
    QLabel* m_lbl_timer = nullptr;
    QComboBox* m_cmb_timer = nullptr;
    QCheckBox* m_chk_screen = nullptr;
    QLabel* m_lbl_screen = nullptr;

    QWidget* m_pnl_wnnx_main = nullptr;
    MoviePlayer* m_flash_laba = nullptr;
    bool m_speakerLoaded = false;
    QLabel* m_lbl_wnnx_state = nullptr;
    QProgressBar* m_prog_In = nullptr;
    QWidget* m_pnl_screen = nullptr;

    QTimer* m_tim_tx = nullptr;
    QTimer* m_Timer4 = nullptr;
    QTimer* m_tim_speaker = nullptr;
    QTimer* m_tim_pen = nullptr;
    bool m_stepHeld = false;
    Tfrm_wnnx_list* m_wordList = nullptr;

    bool m_onScreen = false;
    std::unique_ptr<HandwritingRecognizer> m_recognizer;
    QList<WritingArea*> m_boxes;
    QList<QPushButton*> m_clearButtons;
    QList<WrittenCharacter> m_boxVerdicts;
    QList<bool> m_boxDirty;
    int m_boxItem = -1;
    int m_activeBox = -1;
    QList<WrittenItem> m_written;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace linvora
