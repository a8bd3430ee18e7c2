// The main window's side of the comprehensive test papers: the 综合测试 menu built
// from the paper files of each volume, and a chosen paper shown over the whole
// window until it is closed.
#include "app/frm_main.h"
#include "app/icons.h"
#include "media/audio/audio_engine.h"
#include "testpapers/frm_shijuan.h"
#include "testpapers/test_paper.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

namespace linvora {

namespace {
// Which paper a menu item opens.
constexpr char kPaperBook[] = "paperBook";
constexpr char kPaperGroup[] = "paperGroup";
} // namespace

void Tfrm_Main::tim_menuTimer() {
    const auto addPapers = [this](QMenu* menu, int book, const QString& group) {
        for (const QString& name : listComprehensivePapers(m_layout, book)) {
            QAction* item = menu->addAction(name);
            item->setProperty(kPaperBook, book);
            item->setProperty(kPaperGroup, group);
            connect(item, &QAction::triggered, this, [this, item] { paperItemClick(item); });
        }
    };
    if (!settings().allVolumes()) {
        // One volume: its papers are the menu's own items.
        m_pop_ceshi->clear();
        addPapers(m_pop_ceshi, settings().installedVolume.value_or(0), QString());
        return;
    }
    for (size_t p = 0; p < m_paperMenus.size(); ++p) {
        QMenu* volume = m_paperMenus[p];
        volume->clear();
        addPapers(volume, int(p) + 1, volume->title());
    }
}

void Tfrm_Main::paperItemClick(QAction* item) {
    if (m_paperWindow)
        m_paperWindow->close();
    TestWindowServices services;
    services.stream = m_voiceStream.get();
    services.paperColourChosen = [this](const QColor& colour) { m_testBackColor = colour; };
    services.togglePad = [this] { togglePad(); };
    services.icon = [](const QString& name) { return toolbarIcon(name); };
    TestPaperKeys keys;
    keys.paperName = item->text();
    keys.visibleTitle = item->property(kPaperGroup).toString() + item->text();
    keys.book = item->property(kPaperBook).toInt();

    m_pnl_shijuan->move(-5000, 0);
    auto* window = new Tfrm_shijuan(services, m_layout, keys, m_pnl_shijuan);
    m_paperWindow = window;
    connect(window, &TestWindow::closed, this, [this] {
        m_pnl_shijuan->hide();
        statusBar()->show();
        if (m_tbtest->isChecked())
            m_pnltime->show();
    });
    window->pnltime()->setText(QStringLiteral("计时开始"));
    m_pnl_shijuan->setGeometry(rect());
    window->setGeometry(m_pnl_shijuan->rect());
    m_pnl_shijuan->show();
    m_pnl_shijuan->raise();
    window->show();
    statusBar()->hide();
    m_lessonStream->free();
    m_pnltime->hide();

    PaperStyle style;
    style.sizes = m_lesson.testFontSizes;
    style.paper = m_testBackColor;
    if (window->buildPaper(style))
        window->setFocus();
}

} // namespace linvora
