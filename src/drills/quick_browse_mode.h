// " 字词速记 ": the lesson's characters one after another, large, with their pinyin
// and sound, at the pace the pupil chooses, like flash cards.
#pragma once

#include "app/mode.h"
#include "drills/practice_runs.h"

#include <QObject>

#include <functional>
#include <map>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTimer;

namespace linvora {

class QuickBrowseMode : public QObject, public Mode {
    Q_OBJECT
public:
    explicit QuickBrowseMode(ModeHost& host, QObject* parent = nullptr);

    // tb_zcsjClick: checks, then a run from the first item.
    void enter() override;
    void leave() override;
    void resized() override;
    void stopTimers() override;

    void Timer11Timer();
    void Timer21Timer();
    void lblwordClick();
    void rb_easyClick();
    void Label1Click();
    void Label4Click();
    void Label5Click();
    void chkpinyinClick();
    void Label8Click();

    QWidget* pnlmain() const { return m_pnlmain; }
    QTimer* timer11() const { return m_Timer11; }
    QTimer* timer21() const { return m_Timer21; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    BrowseSpeed speed() const;
    // The rest line of the character: the drop-in stops once it is reached.
    int restTop() const;

    ModeHost& m_host;
    QWidget* m_pnlmain = nullptr;
    QLabel* m_lblword = nullptr;
    QLabel* m_lblpinyin = nullptr;
    QLabel* m_lblstate = nullptr;
    QWidget* m_pnl_nandu = nullptr;
    QRadioButton* m_rb_easy = nullptr;
    QRadioButton* m_rb_normal = nullptr;
    QRadioButton* m_rb_hard = nullptr;
    QCheckBox* m_chkpinyin = nullptr;
    QTimer* m_Timer11 = nullptr;
    QTimer* m_Timer21 = nullptr;
    BrowseRun m_run;
    // Labels that act when clicked: the character and pinyin, the option captions.
    std::map<QObject*, std::function<void()>> m_clicks;
};

} // namespace linvora
