/*
 * Builds the comprehensive-test menu from the paper files listed for each volume, then opens a
 * chosen paper as a window on a panel that covers the main window. A single-shot 300 ms timer
 * started by schedule fills the menu. Each item carries its book and group as properties, which
 * paperItemClick reads back. Opening a paper hides the status bar and time panel and stops the
 * mode timers, and the window's closed signal brings the bars back.
 */
#include "app/test_paper_menu.h"

#include "media/audio/audio_engine.h"
#include "testpapers/test_paper.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

namespace linvora {

namespace {
// Which paper a menu item opens.
constexpr char kPaperBook[] = "paperBook";
constexpr char kPaperGroup[] = "paperGroup";
} // namespace

TestWindowServices testWindowServices(ModeHost& host, AudioStream& stream) {
    TestWindowServices services;
    services.stream = &stream;
    // The lambdas capture host by reference, so the services must not outlive it.
    services.paperColourChosen = [&host](const QColor& colour) { host.setTestBackColor(colour); };
    services.togglePad = [&host] { host.togglePad(); };
    services.icon = [&host](const QString& name) { return host.buttonIcon(name); };
    return services;
}

PaperStyle nextTestStyle(const ModeHost& host) {
    PaperStyle style;
    style.sizes = host.lesson().testFontSizes;
    style.paper = host.testBackColor();
    return style;
}

TestPaperMenu::TestPaperMenu(ModeHost& host, Parts parts, QObject* parent)
    : QObject(parent), m_host(host), m_parts(std::move(parts)) {
    m_tim_menu = new QTimer(this);
    m_tim_menu->setObjectName(QStringLiteral("tim_menu"));
    m_tim_menu->setSingleShot(true);
    m_tim_menu->setInterval(300);
    connect(m_tim_menu, &QTimer::timeout, this, &TestPaperMenu::tim_menuTimer);
}

void TestPaperMenu::schedule() {
    // The menu lists folders on disk; that waits until the window is up.
    m_tim_menu->start();
}

void TestPaperMenu::tim_menuTimer() {
    const auto addPapers = [this](QMenu* menu, int book, const QString& group) {
        for (const QString& name : listComprehensivePapers(m_host.layout(), book)) {
            QAction* item = menu->addAction(name);
            item->setProperty(kPaperBook, book);
            item->setProperty(kPaperGroup, group);
            connect(item, &QAction::triggered, this, [this, item] { paperItemClick(item); });
        }
    };
    const Settings& settings = m_host.settings();
    if (!settings.allVolumes()) {
        // One volume: its papers are the menu's own items.
        m_parts.menu->clear();
        // When no installed volume is set, book 0 is listed.
        addPapers(m_parts.menu, settings.installedVolume.value_or(0), QString());
        return;
    }
    for (size_t p = 0; p < m_parts.volumeMenus.size(); ++p) {
        QMenu* volume = m_parts.volumeMenus[p];
        volume->clear();
        // Sub-menu index p lists book p + 1, and its title becomes the group put before each
        // paper's visible title.
        addPapers(volume, int(p) + 1, volume->title());
    }
}

void TestPaperMenu::paperItemClick(QAction* item) {
    // Only one paper is open at a time; the QPointer is null once an earlier window is destroyed,
    // so that case is skipped.
    if (m_paperWindow)
        m_paperWindow->close();
    TestPaperKeys keys;
    keys.paperName = item->text();
    keys.visibleTitle = item->property(kPaperGroup).toString() + item->text();
    keys.book = item->property(kPaperBook).toInt();

    QWidget* panel = m_parts.panel;
    // The panel waits off screen while the paper window is made, and fit moves it back onto the
    // client area before it is shown.
    panel->move(-5000, 0);
    TestWindowServices services = testWindowServices(m_host, m_host.voiceStream());
    services.lesson = {keys.book, {}};
    services.source = record::Source::TestPaper;
    services.paperName = keys.visibleTitle;
    auto* window = new Tfrm_shijuan(std::move(services), m_host.layout(), keys, panel);
    m_paperWindow = window;
    connect(window, &TestWindow::closed, this, [this] {
        m_parts.panel->hide();
        m_parts.statusBar->show();
        // The time panel returns only if the lesson test button is still down.
        if (m_parts.testButton->isChecked())
            m_parts.timePanel->show();
        m_host.paperCoverChanged(false);
    });
    window->pnltime()->setText(QStringLiteral("计时开始"));
    fit(panel->parentWidget()->rect());
    panel->show();
    panel->raise();
    window->show();
    m_parts.statusBar->hide();
    m_host.stopModeTimers();
    m_host.paperCoverChanged(true);
    m_host.lessonStream().free();
    m_parts.timePanel->hide();

    // The paper takes the focus only when it was built.
    if (window->buildPaper(nextTestStyle(m_host)))
        window->setFocus();
}

void TestPaperMenu::fit(const QRect& clientArea) {
    m_parts.panel->setGeometry(clientArea);
    if (m_paperWindow)
        m_paperWindow->setGeometry(m_parts.panel->rect());
}

} // namespace linvora
