// The main window: toolbar of study modes, the textbook's table of contents on
// the left and the work area where each mode shows its content.
#pragma once

#include "app/lesson_state.h"
#include "app/mode.h"
#include "app/movie_command_table.h"
#include "app/navigation.h"
#include "data/data_layout.h"
#include "data/settings.h"
#include "data/volume_records.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace linvora {

class AudioStream;
class CharStudyMode;
class DictationMode;
class DrillBoard;
class QuickBrowseMode;
class LessonHomeMode;
class MoviePlayer;
class PadLink;
class LessonTestMode;
class TestPaperMenu;
class Tfrm_shijuan;
class Tfrm_LessonInfo;
class Tfrm_UnitInfo;
class Tfrm_showwrite;
class CharTableDoor;
namespace record {
class RecordDoor;
} // namespace record
class Tfrm_shengzi;

class Tfrm_Main : public QMainWindow, private ModeHost {
    Q_OBJECT

public:
    explicit Tfrm_Main(QWidget* parent = nullptr);
    ~Tfrm_Main() override;

    // "程序错误" after a failed start (the program then ends), "quit" after the exit button.
    QString hint() const { return m_hint; }
    bool startupFailed() const { return m_hint == u"程序错误"; }

    const Settings& settings() const override { return m_store.settings(); }
    const DataLayout& layout() const override { return m_layout; }
    const LessonState& lesson() const override { return m_lesson; }
    bool recordingAvailable() const;
    // Opens the sound devices (once) and says when no sound can be played.
    void startAudio();

    // A mode of the work area and the toolbar button that enters it. `kind` says
    // where it stands in the rules that repeat the active mode for a new lesson.
    // `chosen` says whether a new lesson repeats this mode's entry (by default: its
    // button is down).
    void registerMode(Mode* mode, QAbstractButton* button, ModeRestart kind,
                      std::function<bool()> chosen = {});

    // The toolbar's mode entries; program code runs them too.
    void TBlessonClick();
    void tb_zcxxClick();
    void tbtestClick();
    void tb_zcsjClick();
    void TB_listenAndWriteClick();
    // The comprehensive paper shown over the window, if any.
    Tfrm_shijuan* paperWindow() const;
    LessonTestMode* lessonTestMode() const { return m_lessonTest; }
    // Acts on the tree's newly selected node.
    void tv_muluChange(QTreeWidgetItem* node);
    // Commands of the movie in the work area (home and character study).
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

    // The learning record's menus, marks, review and report.
    record::RecordDoor* recordDoor() const;

    // Windows that replace the main window move it off the screen and back.
    void parkForReader();

    // The new-character table, made at its first opening and kept.
    void TB_SzbClick();
    Tfrm_shengzi* charTable() const;

    // Asks before leaving a running lesson test; false when the user stays.
    bool runningTestGuard(const QString& title, const QString& text) override;

    // The work-area contents; exactly one is visible at a time.
    QWidget* pnlrszc() const { return m_pnlrszc; }
    MoviePlayer* flashbg() override { return m_flashbg; }
    MoviePlayer* FlashPlay_Main() const { return m_FlashPlay_Main; }
    AudioStream& lessonStream() override { return *m_lessonStream; }
    AudioStream& voiceStream() override { return *m_voiceStream; }
    AudioStream& testStream() override { return *m_testStream; }

signals:
    // The window has closed for good; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the modes may ask of the window.
    QWidget* dialogParent() override { return this; }
    QWidget* workArea() override { return m_pnl_rszc; }
    QWidget* moviePanel() override { return m_pnlrszc; }
    MoviePlayer* strokePlayer() override { return m_FlashPlay_Main; }
    void showWorkContent(QWidget* content) override;
    void showInfoPanel() override;
    SelectedNode selectedNode() const override;
    void refreshLessonFromSelection() override;
    QString characterAttribute(const QString& character, const QString& attribute) const override;
    MovieCommandTable& movieCommands() override { return m_movieCommands; }
    bool storeKeepPitch(bool keep) override;
    void leaveOtherModes(Mode* entering) override;
    QColor testBackColor() const override { return m_testBackColor; }
    void setTestBackColor(const QColor& colour) override { m_testBackColor = colour; }
    void togglePad() override;
    bool voicePrompts() const override;
    QIcon buttonIcon(const QString& name) const override;
    void showTimePanel(const QString& text) override;
    void hideTimePanel(const QString& text) override;
    void pressButtonOf(Mode* mode) override;
    void focusWorkArea(QWidget* widget) override;
    void stopModeTimers() override;
    void paperCoverChanged(bool covered) override;
    void showLessonKeyPoints() override;
    void setStrokePlayerPressed(std::function<void()> handler) override;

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
    void layoutWorkArea();

    struct RegisteredMode {
        Mode* mode;
        QAbstractButton* button;
        ModeRestart kind;
        std::function<bool()> chosen;
    };

    SettingsStore m_store;
    DataLayout m_layout;
    LessonState m_lesson;
    QString m_hint;
    bool m_audioChecked = false;
    bool m_shownOnce = false;
    bool m_expandOnRelease = false;

    // The table of contents as read, which the tree shows.
    std::vector<TocNode> m_toc;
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
    QToolButton* m_tb_cuoti = nullptr;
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
    std::vector<QMenu*> m_paperMenus; // pop_ceshi's volume items
    TestPaperMenu* m_paperMenu = nullptr;

    QSplitter* m_splitter = nullptr;
    QTreeWidget* m_tv_mulu = nullptr;
    QWidget* m_pnl_rszc = nullptr;
    QWidget* m_pnlrszc = nullptr;
    MoviePlayer* m_flashbg = nullptr;
    MoviePlayer* m_FlashPlay_Main = nullptr;
    QWidget* m_pnl_info = nullptr;
    QLabel* m_pnltime = nullptr;
    QWidget* m_pnl_shijuan = nullptr;
    std::vector<QLabel*> m_statusPanels;

    std::unique_ptr<AudioStream> m_voiceStream;
    std::unique_ptr<AudioStream> m_lessonStream;
    std::unique_ptr<AudioStream> m_testStream;
    QColor m_testBackColor;
    std::unique_ptr<AudioStream> m_flashbgSound;

    MovieCommandTable m_movieCommands;
    std::vector<RegisteredMode> m_registered;
    LessonHomeMode* m_lessonHome = nullptr;
    LessonTestMode* m_lessonTest = nullptr;
    CharStudyMode* m_charStudy = nullptr;
    QuickBrowseMode* m_quickBrowse = nullptr;
    DrillBoard* m_drills = nullptr;
    DictationMode* m_dictation = nullptr;
    std::function<void()> m_strokePlayerPressed;

    PadLink* m_padLink = nullptr;
    QTimer* m_tim_hand = nullptr;
    Tfrm_showwrite* m_frm_showwrite = nullptr;
    Tfrm_LessonInfo* m_lessonInfo = nullptr;
    Tfrm_UnitInfo* m_unitInfo = nullptr;
    CharTableDoor* m_charTable = nullptr;
    record::RecordDoor* m_record = nullptr;
};

} // namespace linvora
