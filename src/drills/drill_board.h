// The drills of " 字词练习 ": one entry per drill in the toolbar button's menu,
// each a mode of the work area with its own page; the continuous-practice strip,
// the progress bar and the advance after a right answer are shared by all.
#pragma once

#include "app/mode.h"
#include "drills/drill_page.h"
#include "drills/practice_runs.h"

#include <QObject>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;

namespace linvora {

class DrillPanel;

class DrillBoard : public QObject, private DrillSource {
    Q_OBJECT
public:
    // The drill entries join `popzclx`, whose items are already there for the
    // four recognition drills.
    DrillBoard(ModeHost& host, QMenu* popzclx, QObject* parent = nullptr);
    ~DrillBoard() override;

    // A drill's mode and the menu entry that chooses it, in the order a new lesson
    // looks for the checked entry.
    struct Entry {
        Mode* mode;
        QAction* item;
    };
    std::vector<Entry> entries() const;

    // Starts the drill of a menu entry.
    void N18Click(QAction* sender);
    // Question set-up and layout of each recognition drill.
    void btn_tyrzcaption();
    void btn_kyrzcaption();
    void btn_kzrycaption();
    void btn_tybycaption();
    void btn_tyrzshow();
    void btn_kyrzshow();
    void btn_kzryshow();
    void btn_tybyshow();
    // Answer buttons: the character drills share one handler.
    void btn_kyrz1Click(QPushButton* button);
    void btn_kzry1Click(QPushButton* button);
    void btn_tyby1Click(QPushButton* button);
    // Replay buttons.
    void CnSpeedButton1Click();
    void btnreplayClick();
    void chklianxuClick();
    void Label6Click();
    void Timer1Timer();
    void Timer2Timer();

    // Hides every page and the shared strip; the advance stops.
    void leave();
    // Lays out the visible page and places the strip.
    void resized();

    const DrillRun& run() const { return m_run; }
    // Dictation shares the current item.
    DrillRun& run() { return m_run; }
    DrillPage* visiblePage() const;
    QTimer* timer1() const { return m_Timer1; }
    QTimer* timer2() const { return m_Timer2; }

private:
    struct Drill;

    const QStringList& characters() const override;
    QString pinyinOf(const QString& character) const override;
    record::LessonRef lessonRef() const override { return m_host.lesson().recordRef(); }
    void speakItem(int item, bool trimmed) override;
    QString strokeFile(const QString& character) const override;

    DrillPanel* panel(int i) const;
    void buildSharedControls();
    void addDrill(QAction* item, DrillPage* page, int leastItems);
    void checkAnswer(DrillPanel* panel, QPushButton* button);
    // The first answer to a question goes to the learning record.
    void recordFirstAnswer(DrillPanel* panel, bool right);
    // The set-up and the layout of the drill on screen, by its own operation.
    void setUpVisible();
    void showVisible();
    void placeStrip();
    void playPrompt(const QString& file);
    void pageSolved();

    ModeHost& m_host;
    QMenu* m_popzclx;
    std::vector<std::unique_ptr<Drill>> m_drills;
    QWidget* m_pnl_lianxu = nullptr;
    QCheckBox* m_chklianxu = nullptr;
    QLabel* m_Label6 = nullptr;
    QProgressBar* m_pro_hanzi = nullptr;
    QTimer* m_Timer1 = nullptr;
    QTimer* m_Timer2 = nullptr;
    DrillRun m_run;
    // The question whose first answer was recorded, and the run's first answers.
    const DrillPanel* m_countedPanel = nullptr;
    int m_countedAsk = -1;
    int m_runRight = 0;
    int m_runAnswered = 0;
};

} // namespace linvora
