/*
 * A full-window pinyin lesson: a list of pinyin entries beside a movie player that plays the
 * chosen entry's movie, with its own audio stream for the movie's sounds. Showing the window sizes
 * it to the main window and plays the first entry. Closing it stops the movie, loads the blank
 * one, frees the sound and calls the closed callback. Minimising it minimises the other visible
 * top-level windows, and restoring it brings those back.
 */
#include "cards/frm_pinyin.h"

#include "common/look.h"
#include "data/data_paths.h"
#include "data/pinyin_entries.h"
#include "media/audio/audio_engine.h"
#include "media/movie/movie_player.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace linvora {

namespace {

// The player's background is given in red-green-blue order.
const QColor kMovieBackground(0x02, 0xB1, 0xA9);

} // namespace

const QStringList& Tfrmpinyin::entries() {
    // Built once on first use from pinyinEntries, so list rows and entries() indices keep the same
    // order in every window.
    static const QStringList list = [] {
        QStringList names;
        for (const PinyinEntry& e : pinyinEntries())
            names.append(e.entry);
        return names;
    }();
    return list;
}

Tfrmpinyin::Tfrmpinyin(QWidget* mainWindow, std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mainWindow(mainWindow), m_closed(std::move(closed)),
      m_sound(std::make_unique<AudioStream>()) {
    // The main window's frame, taken before the window is shown: changing the flags
    // of a shown window hides it.
    if (m_mainWindow)
        setWindowFlags(m_mainWindow->windowFlags() | Qt::Window);
    setObjectName(QStringLiteral("Tfrmpinyin"));
    setWindowTitle(QStringLiteral("汉语拼音的动画学习"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget* pnl2 = ui::colouredPanel(this, "pnl2", ui::bgr(0x71760A));
    pnl2->setFixedHeight(65);
    auto* top = new QHBoxLayout(pnl2);
    top->setContentsMargins(8, 0, 8, 0);
    m_lbl2 = new QLabel(QStringLiteral("汉语拼音的动画学习课堂"), pnl2);
    m_lbl2->setObjectName(QStringLiteral("lbl2"));
    m_lbl2->setAlignment(Qt::AlignCenter);
    m_lbl2->setWordWrap(true);
    m_lbl2->setFont(ui::pixelFont(QStringLiteral("宋体"), 20));
    ui::setColors(m_lbl2, QColor(), Qt::yellow);
    m_btnexit = new QPushButton(QStringLiteral("关 闭"), pnl2);
    m_btnexit->setObjectName(QStringLiteral("btnexit"));
    m_btnexit->setFixedSize(61, 40);
    m_btnexit->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    top->addWidget(m_lbl2, 1);
    top->addWidget(m_btnexit);
    layout->addWidget(pnl2);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_Flashmain = new MoviePlayer(this);
    m_Flashmain->setObjectName(QStringLiteral("Flashmain"));
    m_Flashmain->PutBackgroundColor(kMovieBackground);
    m_Flashmain->setSoundFunction([this](const QString& path) { m_sound->playFile(path); });
    body->addWidget(m_Flashmain, 1);

    QWidget* pnlbrow = ui::colouredPanel(this, "pnlbrow", ui::bgr(0x505050));
    pnlbrow->setFixedWidth(161);
    auto* side = new QVBoxLayout(pnlbrow);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);
    auto* header = new QLabel(QStringLiteral("拼音列表"), pnlbrow);
    header->setObjectName(QStringLiteral("pnl_mulu"));
    header->setFixedHeight(49);
    header->setAlignment(Qt::AlignCenter);
    header->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 20));
    ui::setColors(header, ui::bgr(0x7A3881), Qt::white);
    side->addWidget(header);
    m_lbList = new QListWidget(pnlbrow);
    m_lbList->setObjectName(QStringLiteral("lbList"));
    m_lbList->setAccessibleName(header->text());
    m_lbList->setFont(ui::pixelFont(QStringLiteral("宋体"), 35));
    m_lbList->setFrameShape(QFrame::NoFrame);
    ui::setColors(m_lbList, ui::bgr(0xCDEBEA), ui::bgr(0x004D00));
    QPalette listPal = m_lbList->palette();
    // Both the active and inactive groups get the highlight, so the chosen row keeps its colour
    // when the list loses focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        listPal.setColor(group, QPalette::Highlight, ui::bgr(0x7A3881));
        listPal.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    m_lbList->setPalette(listPal);
    m_lbList->addItems(entries());
    for (int i = 0; i < m_lbList->count(); ++i)
        m_lbList->item(i)->setSizeHint(QSize(0, 45));
    side->addWidget(m_lbList, 1);
    body->addWidget(pnlbrow);
    layout->addLayout(body, 1);

    connect(m_btnexit, &QPushButton::clicked, this, &Tfrmpinyin::btnexitClick);
    // A new row plays at once (mouse or keys); clicking the row already chosen plays it again.
    connect(m_lbList, &QListWidget::currentRowChanged, this, [this] {
        // Tells the click that follows that this row change has already played the entry.
        m_rowJustChanged = true;
        lbListClick();
    });
    connect(m_lbList, &QListWidget::itemClicked, this, [this] {
        // exchange reads the flag and clears it at once, so only the first click after a row
        // change is skipped; a second click on the same row plays again.
        if (!std::exchange(m_rowJustChanged, false))
            lbListClick();
    });
}

Tfrmpinyin::~Tfrmpinyin() = default;

void Tfrmpinyin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Covers the main window from its top-left corner at its full size.
    if (m_mainWindow)
        setGeometry(0, 0, m_mainWindow->width(), m_mainWindow->height());
    {
        // The blocker keeps setCurrentRow from playing through currentRowChanged and leaves
        // m_rowJustChanged unset, so the call after it plays row 0 exactly once.
        const QSignalBlocker quiet(m_lbList);
        m_lbList->setCurrentRow(0);
    }
    lbListClick();
}

void Tfrmpinyin::lbListClick() {
    // With no current row, currentRow gives -1, and row 0 plays instead.
    const int row = std::max(0, m_lbList->currentRow());
    // value gives an empty string for a row past the list's end.
    const QString entry = entries().value(row);
    m_Flashmain->PutMovie(paths::pinyinMovie(entry));
    m_Flashmain->PutBackgroundColor(kMovieBackground);
    m_Flashmain->Play();
    m_lbl2->setText(QStringLiteral("汉语拼音————当前正在学习【") + entry + QStringLiteral("】"));
}

void Tfrmpinyin::btnexitClick() {
    close();
}

void Tfrmpinyin::closeEvent(QCloseEvent* event) {
    m_Flashmain->Stop();
    m_Flashmain->PutMovie(paths::pinyinMovie(QStringLiteral("blank")));
    m_sound->free();
    // The callback runs before the base close handling, while the window still exists.
    if (m_closed)
        m_closed();
    QWidget::closeEvent(event);
}

void Tfrmpinyin::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Any state change that leaves this window not minimised, maximising included, takes the
    // restore branch, which does nothing when the list is empty.
    if (windowState() & Qt::WindowMinimized) {
        // Minimising this window puts the whole program away, not this window alone.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only windows that this branch minimises are remembered, so a restore leaves alone
            // the ones that were already minimised or hidden.
            if (w != this && w->isVisible() && !w->isMinimized()) {
                w->setWindowState(w->windowState() | Qt::WindowMinimized);
                m_minimisedWithMe.append(w);
            }
        }
    } else {
        // ... and restoring it brings them back.
        for (const QPointer<QWidget>& w : std::exchange(m_minimisedWithMe, {}))
            if (w)
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
}

} // namespace linvora
