// The comprehensive test papers: the 综合测试 menu built from each volume's paper
// files once the contents are loaded, and a chosen paper shown over the whole
// main window until it closes. Also what both kinds of test take from the host.
#pragma once

#include "app/mode.h"
#include "testpapers/frm_shijuan.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;

namespace linvora {

// A test window's sounds, paper colour, pad and button pictures, from the host.
TestWindowServices testWindowServices(ModeHost& host, AudioStream& stream);
// The fonts and paper colour the next test is built with.
PaperStyle nextTestStyle(const ModeHost& host);

class TestPaperMenu : public QObject {
    Q_OBJECT
public:
    // The main window's parts a paper uses: the menu (pop_ceshi) and its volume
    // sub-menus, the panel the paper covers the window with (pnl_shijuan), the
    // status bar it hides, and the lesson test's time panel and button.
    struct Parts {
        QMenu* menu = nullptr;
        std::vector<QMenu*> volumeMenus;
        QWidget* panel = nullptr;
        QStatusBar* statusBar = nullptr;
        QLabel* timePanel = nullptr;
        QAbstractButton* testButton = nullptr;
    };

    TestPaperMenu(ModeHost& host, Parts parts, QObject* parent);

    // The menu is built once, 300 ms after the contents are loaded (tim_menu).
    void schedule();
    void tim_menuTimer();
    // A paper item: the paper over the whole window.
    void paperItemClick(QAction* item);

    Tfrm_shijuan* paperWindow() const { return m_paperWindow; }
    // The main window changed size: the panel and the paper follow.
    void fit(const QRect& clientArea);

private:
    ModeHost& m_host;
    Parts m_parts;
    QTimer* m_tim_menu = nullptr;
    QPointer<Tfrm_shijuan> m_paperWindow;
};

} // namespace linvora
