// The main window: toolbar of study modes, the textbook's table of contents on
// the left and the work area where each mode shows its content.
#pragma once

#include "char_study.h"
#include "data_layout.h"
#include "home_commands.h"
#include "lesson_state.h"
#include "navigation.h"
#include "settings.h"
#include "volume_records.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace linvora {

class AudioStream;
class MoviePlayer;
class PadLink;
class Tfrm_LessonInfo;
class Tfrm_UnitInfo;
class Tfrm_showwrite;

class Tfrm_Main : public QMainWindow {
    Q_OBJECT

public:
    explicit Tfrm_Main(QWidget* parent = nullptr);
    ~Tfrm_Main() override;

    // "程序错误" after a failed start (the program then ends), "quit" after the exit button.
    QString hint() const { return m_hint; }
    bool startupFailed() const { return m_hint == u"程序错误"; }

    const Settings& settings() const { return m_store.settings(); }
    const LessonState& lesson() const { return m_lesson; }
    bool recordingAvailable() const;
    // Opens the sound devices (once) and says when no sound can be played.
    void startAudio();

    // Mode entries; program code runs them too.
    void TBlessonClick();
    void tb_zcxxClick();
    // Character study: a character button, the group arrows.
    void btn_zc_1Click(QToolButton* button);
    void btn_zc_nextClick();
    void btn_zc_preClick();
    // Acts on the tree's newly selected node.
    void tv_muluChange(QTreeWidgetItem* node);
    // Commands of the lesson home movie.
    void flashbgFSCommand(const QString& command, const QString& args);
    // Test font-size menu items.
    void N12Click(QAction* item);
    void defaultGradeClick(int grade);
    void ToolButton1Click();

    // The long-lived windows made after the main window is shown.
    void createLongLivedWindows();
    Tfrm_LessonInfo* lessonInfo() const { return m_lessonInfo; }
    Tfrm_UnitInfo* unitInfo() const { return m_unitInfo; }
    // The handwriting pad: applying the stored start-up choice, the two menu items.
    void tim_handTimer();
    void N16Click();
    void N17Click();
    PadLink& padLink() { return *m_padLink; }
    Tfrm_showwrite* showwrite() const { return m_frm_showwrite; }

    // Opens a new pinyin window in the main window's place.
    void MenuItem34Click();
    // A unit item of the topic menu: volume v and unit u of the sub-menus' tags.
    void unitItemClick(QAction* item);

    // Windows that replace the main window move it off the screen and back.
    void parkForReader();
    void parkForCharTable(bool opening);

    // Later modes plug in here: whether a lesson test is running (its window and
    // answer-key button visible), and how to hide it.
    void setLessonTestProbe(std::function<bool()> running, std::function<void()> hide);
    // Timers of the modes (drills, quick browse, dictation, topic chooser) and the
    // topic windows: a mode entry stops the timers and closes the windows.
    void addModeTimer(QTimer* timer);
    void addTopicWindow(QWidget* window);

    // Asks before leaving a running lesson test; false when the user stays.
    bool runningTestGuard(const QString& title, const QString& text);

    // The work-area contents; exactly one is visible at a time.
    QWidget* pnlrszc() const { return m_pnlrszc; }
    MoviePlayer* flashbg() const { return m_flashbg; }
    MoviePlayer* FlashPlay_Main() const { return m_FlashPlay_Main; }
    AudioStream& lessonStream() { return *m_lessonStream; }
    AudioStream& voiceStream() { return *m_voiceStream; }

signals:
    // The window has closed for good; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildToolbar();
    void buildMenus();
    void buildWorkArea();
    void buildStatusBar();
    QToolButton* addToolButton(const char* name, const QString& caption, const char* hintKey,
                               bool mode);

    void markFontSize(QAction* item);
    void loadbanben();
    void XML2Tree(const std::vector<TocNode>& roots);
    QTreeWidgetItem* itemAt(const TreePath& path) const;
    LessonPlace placeOf(QTreeWidgetItem* lessonNode) const;
    void expandOnly(QTreeWidgetItem* node);
    void restartActiveMode();
    void showNoCharacters();

    // Hides every work-area content but `content`, which is shown.
    void showWorkContent(QWidget* content);
    void layoutWorkArea();
    // Before a mode shows itself: releases the other modes' buttons, hides the
    // lesson test, closes topic windows and stops the other modes' timers.
    void leaveOtherModes();
    void stopModeTimers();
    void layoutGroupBar();
    void showGroup(const GroupCaptions& group);
    void placeStrokePlayer(const QRect& stageRect);
    void speak(const QString& soundPath);
    QString selectedUnitCaption() const;
    void playNarration(const NarrationPart& part);

    SettingsStore m_store;
    DataLayout m_layout;
    LessonState m_lesson;
    QString m_hint;
    bool m_audioChecked = false;
    bool m_shownOnce = false;

    // The selected volume's character records; none before a lesson is chosen.
    std::shared_ptr<const VolumeRecords> m_volumeRecords =
        std::make_shared<const VolumeRecords>(QString());

    QToolBar* m_toolbar = nullptr;
    QButtonGroup* m_modes = nullptr;
    QToolButton* m_TBlesson = nullptr;
    QToolButton* m_tb_zcxx = nullptr;
    QToolButton* m_tbtest = nullptr;
    QToolButton* m_ToolButton5 = nullptr;
    QToolButton* m_tb_zcsj = nullptr;
    QToolButton* m_TB_zclx = nullptr;
    QToolButton* m_TB_listenAndWrite = nullptr;
    QToolButton* m_tb_zxxx = nullptr;
    QToolButton* m_TB_Szb = nullptr;
    QToolButton* m_ToolButton3 = nullptr;
    QToolButton* m_ToolButton1 = nullptr;

    QMenu* m_popset = nullptr;
    QMenu* m_mnu_start_grade = nullptr;
    std::vector<QAction*> m_gradeItems;
    std::vector<QAction*> m_fontSizeItems;
    QAction* m_N1 = nullptr;
    QMenu* m_pop_ceshi = nullptr;
    QMenu* m_popzclx = nullptr;
    QMenu* m_pmzhuanxiang = nullptr;
    std::vector<QMenu*> m_unitMenus;

    QSplitter* m_splitter = nullptr;
    QTreeWidget* m_tv_mulu = nullptr;
    QWidget* m_pnl_rszc = nullptr;
    QWidget* m_pnlrszc = nullptr;
    MoviePlayer* m_flashbg = nullptr;
    MoviePlayer* m_FlashPlay_Main = nullptr;
    QWidget* m_pnl_info = nullptr;
    QWidget* m_pnl_zc = nullptr;
    std::array<QToolButton*, kGroupSize> m_charButtons{};
    QToolButton* m_btn_zc_pre = nullptr;
    QToolButton* m_btn_zc_next = nullptr;
    // The character studied last and what its movie buttons speak.
    QString m_currentChar;
    QString m_currentReading;
    QString m_currentWords[3];
    QString m_movieUrlFolder;
    bool m_homeMovieUntouched = false;
    QProgressBar* m_pro_hanzi = nullptr;
    QWidget* m_pnl_lianxu = nullptr;
    QLabel* m_pnltime = nullptr;
    QWidget* m_pnl_shijuan = nullptr;
    std::vector<QLabel*> m_statusPanels;

    std::unique_ptr<AudioStream> m_voiceStream;
    std::unique_ptr<AudioStream> m_lessonStream;
    std::unique_ptr<AudioStream> m_testStream;
    std::unique_ptr<AudioStream> m_gameMusicStream;
    std::unique_ptr<AudioStream> m_flashbgSound;

    // Timers of modes and topic windows that a mode entry stops or closes.
    std::vector<QPointer<QTimer>> m_modeTimers;
    std::vector<QPointer<QWidget>> m_topicWindows;
    PadLink* m_padLink = nullptr;
    QTimer* m_tim_hand = nullptr;
    Tfrm_showwrite* m_frm_showwrite = nullptr;
    Tfrm_LessonInfo* m_lessonInfo = nullptr;
    Tfrm_UnitInfo* m_unitInfo = nullptr;
    std::function<bool()> m_lessonTestRunning;
    std::function<void()> m_hideLessonTest;
};

} // namespace linvora
