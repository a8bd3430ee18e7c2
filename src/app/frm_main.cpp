/*
 * Builds and runs the main window: a toolbar of mode buttons, the lesson tree and the work area
 * side by side in a splitter, and a three-panel status bar. The window also serves as the modes'
 * host: each mode is registered with its toolbar button, restart kind and a predicate saying
 * whether it is chosen, and leaving, resizing, timers and paper cover are passed to every entry of
 * that list. Choosing a lesson node in the tree opens that volume's records, fills m_lesson and
 * restarts the one chosen mode that modeToRestart picks. One application-wide event filter
 * swallows right clicks and context menus, relays work-area resizes, replays the stroke order and
 * plays toolbar voice prompts. Sound devices open shortly after the window first shows.
 */
#include "app/frm_main.h"

#include "app/char_study_mode.h"
#include "app/icons.h"
#include "app/lesson_home_mode.h"
#include "app/lesson_test_mode.h"
#include "app/test_paper_menu.h"
#include "cards/focus_typing.h"
#include "cards/frm_lessoninfo.h"
#include "cards/frm_showwrite.h"
#include "cards/frm_unitinfo.h"
#include "cards/pad_link.h"
#include "common/keyboard.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/user_files.h"
#include "drills/dictation_mode.h"
#include "drills/drill_board.h"
#include "drills/quick_browse_mode.h"
#include "media/audio/audio_engine.h"
#include "media/movie/movie_player.h"
#include "record/record_door.h"
#include "tables/char_table_door.h"
#include "topics/topic_study_mode.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace linvora {

namespace {

// The platform style with the program's own picture for the button of a toolbar
// too narrow for its buttons. The style's own picture is a file whose format is
// found by loading every image plugin, which was a tenth of the start-up time.
class ProgramStyle : public QProxyStyle {
public:
    // Only the toolbar extension picture is replaced; every other request goes to the platform
    // style.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton)
            return toolbarExtensionIcon();
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

// The mode toolbar's background runs from one colour at the top to another below.
class GradientToolBar : public QToolBar {
public:
    GradientToolBar(const QColor& top, const QColor& bottom, QWidget* parent)
        : QToolBar(parent), m_top(top), m_bottom(bottom) {}

protected:
    // The gradient runs over the bar's current height, so the colours stretch when it grows.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, m_top);
        fill.setColorAt(1, m_bottom);
        p.fillRect(rect(), fill);
    }

private:
    QColor m_top;
    QColor m_bottom;
};

// The tree's starting width in the splitter; the work side gets the rest.
constexpr int kTreeWidth = 201;
// Name of the dynamic property that carries a toolbar button's prompt-sound key; eventFilter reads
// it on Enter.
const char* const kHintKey = "hintKey";
// Toolbar captions and status panels are in the window's typeface, at the sizes
// their fixed widths hold: at the window's 20 px "同步学课文" overflows its 93-px
// button and the greeting its 250-px panel.
constexpr int kToolbarPixels = 16;
constexpr int kStatusPixels = 13;

const QString kStartStatus = QStringLiteral("请选择相应的课文，进行每课内容的学习或练习！");
const QString kTimeCaption = QStringLiteral("计时开始");
// How long after the window first appears the sound devices are opened.
constexpr int kAudioStartDelayMs = 200;

// Counts ancestors: a top-level item is 0, and its grandchild's child is 3, the level
// tv_muluChange treats as a lesson. A null item gives 0.
int levelOf(const QTreeWidgetItem* item) {
    int level = 0;
    for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

// Zero-based index among siblings, or among the tree's top-level items when there is no parent.
int positionOf(const QTreeWidgetItem* item) {
    return item->parent()
               ? item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item))
               : item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

} // namespace

// The sound streams are made in the initializer list, so they exist even when the settings fail to
// load below.
Tfrm_Main::Tfrm_Main(QWidget* parent)
    : QMainWindow(parent), m_store(userFiles::settings()),
      m_voiceStream(std::make_unique<AudioStream>()),
      m_lessonStream(std::make_unique<AudioStream>()),
      m_testStream(std::make_unique<AudioStream>()), m_testBackColor(ui::bgr(0xFDF9EE)),
      m_flashbgSound(std::make_unique<AudioStream>()) {
    setObjectName(QStringLiteral("Tfrm_Main"));
    setWindowTitle(QStringLiteral("Linvora"));

    // Settings first: without them nothing can be found.
    if (!m_store.isLoaded()) {
        // On failure everything below is skipped: the window gets no toolbar, tree or modes, and
        // m_hint is set to 程序错误.
        ui::information(nullptr, QStringLiteral("程序错误！"),
                        QStringLiteral("无法载入软件所需资源！"));
        m_hint = QStringLiteral("程序错误");
        return;
    }
    // The data layout follows the edition chosen in the settings; every data path below goes
    // through it.
    m_layout = DataLayout(settings().banBen);

    // Must come before registering modes, which take the toolbar buttons and panels this creates.
    buildWindow();

    // Unit-summary menus of a one-volume installation show only that volume.
    for (int v = 1; v <= int(m_unitMenus.size()); ++v)
        m_unitMenus[size_t(v - 1)]->menuAction()->setVisible(settings().unitSummaryMenuVisible(v));

    // Window placement: the whole screen, borderless when asked for.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Full screen covers the primary screen borderless; otherwise the window takes the screen's
    // whole width and the available height.
    if (settings().fullScreen) {
        setWindowFlag(Qt::FramelessWindowHint, true);
        setGeometry(QRect(QPoint(0, 0), screen->size()));
    } else {
        const QRect work = screen->availableGeometry();
        setGeometry(0, 0, screen->size().width(), work.height());
    }

    // One application-wide filter sees every widget's events: the right-button
    // filter, the toolbar's voice prompts, work-area resizes, stroke-player clicks.
    qApp->installEventFilter(this);

    // Test font sizes are worked out once from the stored setting.
    m_lesson.testFontSizes = testFontSizesAtStart(settings().testFontSize);

    // The modes of the work area, in the order the toolbar shows them.
    m_lessonHome = new LessonHomeMode(*this, this);
    // The registration order is the order in which leave, resized and the restart search walk the
    // modes.
    registerMode(m_lessonHome, m_TBlesson, ModeRestart::LessonHome);
    m_charStudy = new CharStudyMode(*this, this);
    registerMode(m_charStudy, m_tb_zcxx, ModeRestart::CharStudy);
    m_lessonTest = new LessonTestMode(*this, this);
    registerMode(m_lessonTest, m_tbtest, ModeRestart::LessonTest);
    m_quickBrowse = new QuickBrowseMode(*this, this);
    registerMode(m_quickBrowse, m_tb_zcsj, ModeRestart::QuickBrowse);
    // A drill follows a new lesson while its menu entry is checked.
    m_drills = new DrillBoard(*this, m_popzclx, this);
    // All drills share the 字词练习 button; each counts as chosen only while its own menu item is
    // checked.
    for (const DrillBoard::Entry& drill : m_drills->entries())
        registerMode(drill.mode, m_TB_zclx, ModeRestart::Drill,
                     [item = drill.item] { return item->isChecked(); });
    // Dictation shares the drills' current item.
    m_dictation = new DictationMode(*this, m_drills->run(), this);
    // Dictation gets the drill board's run, so both work on the same current item.
    registerMode(m_dictation, m_TB_listenAndWrite, ModeRestart::Dictation);
    // Topic study follows no lesson: a new lesson leaves it as it is.
    registerMode(new TopicStudyMode(*this, findChild<QAction*>(QStringLiteral("N23")), this),
                 m_tb_zxxx, ModeRestart::Nothing, [] { return false; });
    // The character-table door gets the data layout chosen above.
    m_charTable = new CharTableDoor(this, m_layout);

    // Opening the sound libraries and devices takes several milliseconds: that
    // waits until the window is up (startAudio), unless a sound is asked for first.
    AudioEngine::instance().deferInit();

    // The pad's stored start-up choice is applied a second after creation.
    m_padLink = new PadLink(this);
    // Text recognized by the pad is typed into whichever widget has focus.
    connect(m_padLink, &PadLink::textRecognized, this,
            [](const QString& text) { typeIntoFocus(text); });
    // A single one-second shot after construction, handled by tim_handTimer.
    m_tim_hand = new QTimer(this);
    m_tim_hand->setObjectName(QStringLiteral("tim_hand"));
    m_tim_hand->setSingleShot(true);
    m_tim_hand->setInterval(1000);
    connect(m_tim_hand, &QTimer::timeout, this, &Tfrm_Main::tim_handTimer);
    m_tim_hand->start();

    // The paper menu drives the test-paper popup, panel, status bar, time panel and test button
    // given here.
    m_paperMenu = new TestPaperMenu(
        *this, {m_pop_ceshi, m_paperMenus, m_pnl_shijuan, statusBar(), m_pnltime, m_tbtest}, this);

    // The learning record: its menu entries, the marks of the lessons and the
    // review of mistakes. It opens once the window is up.
    m_record = new record::RecordDoor(
        *this,
        {this, m_popset, m_tv_mulu, m_tb_cuoti,
         [this](const QModelIndex& row) { return lessonRefOfRow(row, settings()); },
         [this](const QModelIndex& row) {
             // The volume for a report is worked out from the row, the stored contents, the
             // settings and the data layout.
             return reportVolumeOfRow(row, m_toc, settings(), m_layout);
         },
         [this] { return toolbarIcon(m_tb_cuoti->objectName()); }},
        this);
    // The review mode is never restarted by a new lesson.
    registerMode(m_record->reviewMode(), m_tb_cuoti, ModeRestart::Nothing, [] { return false; });

    // The home movie is loaded by the home entry at the end of loading the contents.
    m_pnlrszc->show();
    // The stroke player starts hidden; character study shows it.
    m_FlashPlay_Main->hide();
    m_tv_mulu->show();
    // Loading the contents last fills the tree and enters the lesson home mode, which needs every
    // mode registered above.
    loadbanben();
}

Tfrm_Main::~Tfrm_Main() {
    // The filter is installed on the application, so it must be removed before the window is gone.
    qApp->removeEventFilter(this);
}

void Tfrm_Main::buildWindow() {
    ui::setUpFonts();
    // The proxy style is installed only once, even if another main window is built.
    if (!dynamic_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
    // Toolbar, menus and status bar use the window's font.
    setFont(ui::mainWindowFont());
    // Smallest window size allowed.
    setMinimumSize(600, 450);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::bgr(0xEFD3C6));
    setPalette(pal);

    buildMenus();
    buildToolbar();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* shape1 = new QFrame(central);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setFrameShape(QFrame::HLine);
    shape1->setFixedHeight(1);
    layout->addWidget(shape1);

    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setHandleWidth(4);
    // Neither the tree nor the work side can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter, 1);

    m_tv_mulu = new QTreeWidget(m_splitter);
    m_tv_mulu->setObjectName(QStringLiteral("tv_mulu"));
    m_tv_mulu->setAccessibleName(QStringLiteral("课文目录"));
    // The header is hidden; left unset, its minimum width would be worked out from
    // the widest glyph of every fallback font, which loads them all.
    m_tv_mulu->header()->setMinimumSectionSize(20);
    m_tv_mulu->setHeaderHidden(true);
    m_tv_mulu->setRootIsDecorated(false);
    m_tv_mulu->setFont(ui::pixelFont(QStringLiteral("宋体"), 19));
    m_tv_mulu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tv_mulu->setIconSize(QSize(22, 22));
    m_tv_mulu->setIndentation(14);
    m_tv_mulu->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Contents-sized columns with no stretch let a long lesson name widen the column and bring up
    // the horizontal scroll bar.
    m_tv_mulu->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tv_mulu->header()->setStretchLastSection(false);
    // The selection stays highlighted when the tree loses the focus.
    QPalette treePal = m_tv_mulu->palette();
    treePal.setColor(QPalette::Inactive, QPalette::Highlight,
                     treePal.color(QPalette::Active, QPalette::Highlight));
    treePal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     treePal.color(QPalette::Active, QPalette::HighlightedText));
    m_tv_mulu->setPalette(treePal);
    m_tv_mulu->hide();
    // Each change of the current item, by mouse, keys or code, goes through tv_muluChange.
    connect(m_tv_mulu, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { tv_muluChange(current); });

    // The work area must exist before it is put into the work side below.
    buildWorkArea();
    // A one-pixel line between the splitter and the work area.
    auto* workSide = new QWidget(m_splitter);
    auto* workLayout = new QHBoxLayout(workSide);
    workLayout->setContentsMargins(0, 0, 0, 0);
    workLayout->setSpacing(0);
    auto* shape2 = new QFrame(workSide);
    shape2->setObjectName(QStringLiteral("Shape2"));
    shape2->setFrameShape(QFrame::VLine);
    shape2->setFixedWidth(1);
    workLayout->addWidget(shape2);
    // The work area moves from the splitter into workSide, next to the one-pixel line.
    workLayout->addWidget(m_pnl_rszc, 1);
    // The tree is splitter index 0 with stretch 0, so extra width goes to the work side.
    m_splitter->addWidget(m_tv_mulu);
    m_splitter->addWidget(workSide);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kTreeWidth, 1060});
    setCentralWidget(central);

    buildStatusBar();

    // The time panel is a direct child of the window and floats above the layout; resizeEvent
    // keeps it in the bottom-right corner.
    m_pnltime = new QLabel(kTimeCaption, this);
    m_pnltime->setObjectName(QStringLiteral("pnltime"));
    m_pnltime->setFixedSize(200, 28);
    m_pnltime->setAlignment(Qt::AlignCenter);
    ui::setColors(m_pnltime, ui::bgr(0x0000CA), Qt::yellow);
    m_pnltime->setFont(ui::pixelFont(QStringLiteral("宋体"), 20, true));
    m_pnltime->hide();

    // The paper panel covers the window; resizeEvent fits it while it is visible.
    m_pnl_shijuan = ui::colouredPanel(this, "pnl_shijuan", Qt::white);
    m_pnl_shijuan->hide();
}

QToolButton* Tfrm_Main::addToolButton(const char* name, const QString& caption, const char* hintKey,
                                      bool mode) {
    auto* button = new QToolButton(m_toolbar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    // The captions are spaced out for the eye; a screen reader gets the word.
    button->setAccessibleName(QString(caption).remove(u' '));
    button->setIcon(toolbarIcon(button->objectName()));
    button->setIconSize(QSize(34, 34));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The fixed 63-pixel height matches the toolbar's fixed height.
    button->setFixedSize(93, 63);
    button->setAutoRaise(true);
    button->setFont(ui::pixelFont(ui::mainWindowFont().family(), kToolbarPixels));
    // The hint key stays on the button so a hovered button can play its prompt.
    button->setProperty(kHintKey, QString::fromLatin1(hintKey));
    // Mode buttons are checkable and join the exclusive group, so pressing one releases the rest.
    if (mode) {
        button->setCheckable(true);
        m_modes->addButton(button);
    }
    m_toolbar->addWidget(button);
    return button;
}

void Tfrm_Main::buildToolbar() {
    m_toolbar = new GradientToolBar(ui::bgr(0xF7F0CD), ui::bgr(0xEFD3C6), this);
    m_toolbar->setObjectName(QStringLiteral("TOBzhuanti"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setFixedHeight(63);
    m_toolbar->setIconSize(QSize(34, 34));
    // No context menu appears on the toolbar.
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);

    m_TBlesson = addToolButton("TBlesson", QStringLiteral("同步学课文"), "tbxkw", true);
    m_tb_zcxx = addToolButton("tb_zcxx", QStringLiteral(" 字词学习 "), "zcxx", true);
    m_tbtest = addToolButton("tbtest", QStringLiteral(" 每课测验 "), "mkcy", true);
    // 综合测试 is not a mode: it only opens its menu.
    m_ToolButton5 = addToolButton("ToolButton5", QStringLiteral("综合测试"), "zhcs", false);
    m_toolbar->addSeparator();
    m_tb_zcsj = addToolButton("tb_zcsj", QStringLiteral(" 字词速记 "), "zcsj", true);
    m_TB_zclx = addToolButton("TB_zclx", QStringLiteral(" 字词练习 "), "zclx", true);
    m_TB_listenAndWrite =
        addToolButton("TB_listenAndWrite", QStringLiteral(" 我念你写 "), "wnnx", true);
    m_tb_zxxx = addToolButton("tb_zxxx", QStringLiteral("专项学习"), "zxxx", true);
    m_tb_cuoti = addToolButton("tb_cuoti", QStringLiteral("错题复习"), "cuoti", true);
    m_toolbar->addSeparator();
    m_TB_Szb = addToolButton("TB_Szb", QStringLiteral(" 生字表 "), "szb", false);
    m_toolbar->addSeparator();
    m_ToolButton3 = addToolButton("ToolButton3", QStringLiteral(" 设 置 "), "set", false);
    m_ToolButton1 = addToolButton("ToolButton1", QStringLiteral(" 退  出 "), "home", false);

    // InstantPopup opens the menu on a plain click; these four buttons have no clicked handler of
    // their own here.
    m_ToolButton5->setMenu(m_pop_ceshi);
    m_ToolButton5->setPopupMode(QToolButton::InstantPopup);
    m_TB_zclx->setMenu(m_popzclx);
    m_TB_zclx->setPopupMode(QToolButton::InstantPopup);
    m_tb_zxxx->setMenu(m_pmzhuanxiang);
    m_tb_zxxx->setPopupMode(QToolButton::InstantPopup);
    m_ToolButton3->setMenu(m_popset);
    m_ToolButton3->setPopupMode(QToolButton::InstantPopup);
    // Left and Right walk the whole toolbar; the mode buttons alone would move like
    // radio buttons and enter each mode on the way.
    new ui::ArrowGroup(m_toolbar,
                       m_toolbar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));

    // Only the mode buttons without menus, the character table and exit get click handlers.
    connect(m_TBlesson, &QToolButton::clicked, this, &Tfrm_Main::TBlessonClick);
    connect(m_tb_zcxx, &QToolButton::clicked, this, &Tfrm_Main::tb_zcxxClick);
    connect(m_tbtest, &QToolButton::clicked, this, &Tfrm_Main::tbtestClick);
    connect(m_tb_zcsj, &QToolButton::clicked, this, &Tfrm_Main::tb_zcsjClick);
    connect(m_TB_Szb, &QToolButton::clicked, this, &Tfrm_Main::TB_SzbClick);
    connect(m_TB_listenAndWrite, &QToolButton::clicked, this, &Tfrm_Main::TB_listenAndWriteClick);
    connect(m_ToolButton1, &QToolButton::clicked, this, &Tfrm_Main::ToolButton1Click);
}

void Tfrm_Main::buildWorkArea() {
    m_pnl_rszc = new QWidget(m_splitter);
    m_pnl_rszc->setObjectName(QStringLiteral("pnl_rszc"));

    m_pnlrszc = ui::colouredPanel(m_pnl_rszc, "pnlrszc", Qt::white);
    m_flashbg = new MoviePlayer(m_pnlrszc);
    m_flashbg->setObjectName(QStringLiteral("flashbg"));
    m_flashbg->setSoundFunction([this](const QString& path) { m_flashbgSound->playFile(path); });
    connect(m_flashbg, &MoviePlayer::FSCommand, this, &Tfrm_Main::flashbgFSCommand);
    m_FlashPlay_Main = new MoviePlayer(m_pnlrszc);
    m_FlashPlay_Main->setObjectName(QStringLiteral("FlashPlay_Main"));
    m_flashbg->setAccessibleName(QStringLiteral("学习内容"));
    // A press on the stroke order restarts it; Enter and Space do the same.
    m_FlashPlay_Main->setFocusPolicy(Qt::StrongFocus);
    m_FlashPlay_Main->setAccessibleName(QStringLiteral("笔顺动画"));
    m_FlashPlay_Main->setAccessibleDescription(QStringLiteral("按回车键重新播放笔顺"));
    m_FlashPlay_Main->hide();

    m_pnlrszc->hide();

    m_pnl_info = ui::colouredPanel(m_pnl_rszc, "pnl_info", Qt::black);
    auto* infoLayout = new QVBoxLayout(m_pnl_info);
    auto* infoTitle =
        new QLabel(QStringLiteral("有效、全面、易用的同步课文学习与测试软件！"), m_pnl_info);
    infoTitle->setObjectName(QStringLiteral("lbl_info"));
    infoTitle->setAlignment(Qt::AlignCenter);
    infoTitle->setWordWrap(true);
    infoTitle->setFont(ui::pixelFont(QStringLiteral("仿宋_GB2312"), 32, true));
    ui::setColors(infoTitle, QColor(), Qt::yellow);
    auto* infoLine = new QLabel(QStringLiteral("同步课文朗读、生字词学习、听写与练习、每课测验和综"
                                               "合测试，陪伴小学一至六年级的语文学习。"),
                                m_pnl_info);
    infoLine->setObjectName(QStringLiteral("lbl_info2"));
    infoLine->setAlignment(Qt::AlignCenter);
    infoLine->setWordWrap(true);
    infoLine->setFont(ui::pixelFont(QStringLiteral("宋体"), 14));
    ui::setColors(infoLine, QColor(), QColor(0x00, 0xD0, 0x00));
    infoLayout->addStretch(1);
    infoLayout->addWidget(infoTitle);
    infoLayout->addStretch(1);
    infoLayout->addWidget(infoLine);
    m_pnl_info->hide();
}

void Tfrm_Main::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sb_state"));
    bar->setFixedHeight(36);
    bar->setSizeGripEnabled(false);
    const QStringList texts{QStringLiteral("无任何广告，给您一个纯净的学习环境！"),
                            QStringLiteral("Linvora 小学语文同步学习"), QString()};
    const int widths[] = {250, 250, 350};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(texts[i], bar);
        label->setObjectName(QStringLiteral("sb_state_%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(widths[i]);
        label->setFont(ui::pixelFont(ui::mainWindowFont().family(), kStatusPixels));
        bar->addWidget(label);
        m_statusPanels.push_back(label);
    }
}

// ---- Table of contents -------------------------------------------------------

void Tfrm_Main::loadbanben() {
    // Every mode is left before the tree is rebuilt, since the current lesson will change.
    leaveOtherModes(nullptr);
    m_lessonStream->free();
    m_TBlesson->setChecked(true);

    // The tree is built from whatever was read, so a partly read file still gives its lessons.
    const TableOfContents toc = readTableOfContents(m_layout.tocFile());
    m_toc = toc.roots;
    XML2Tree(toc.roots);
    // The message tells apart an empty tree from a partly read one and adds the file name and the
    // error.
    if (!toc.error.isEmpty())
        ui::information(nullptr, QStringLiteral("课本目录"),
                        (toc.roots.empty()
                             ? QStringLiteral("课本目录文件无法读取，目录中没有可以选择的课文。")
                             : QStringLiteral("课本目录文件无法完整读取，部分课文可能无法选择。")) +
                            QStringLiteral("\r\r%1\r%2").arg(m_layout.tocFile(), toc.error));

    // The start choice decides whether the grade menu shows, which grade is checked, and which
    // node is selected and expanded.
    const StartSelection start = startSelection(toc.roots, settings(), settings().defaultGrade);
    m_mnu_start_grade->menuAction()->setVisible(!start.hideGradeMenu);
    // Exactly one of the six grade items ends up checked.
    if (start.checkedGrade)
        for (int g = 1; g <= 6; ++g)
            m_gradeItems[size_t(g - 1)]->setChecked(g == *start.checkedGrade);
    // Selecting a node here runs tv_muluChange as for a click.
    if (start.select)
        m_tv_mulu->setCurrentItem(itemAt(*start.select));
    if (start.expand)
        if (QTreeWidgetItem* item = itemAt(*start.expand))
            item->setExpanded(true);

    // The home mode is entered and its button pressed again after selection.
    TBlessonClick();
    m_TBlesson->setChecked(true);
    // The paper menu is scheduled once the contents are in place.
    m_paperMenu->schedule();
}

void Tfrm_Main::XML2Tree(const std::vector<TocNode>& roots) {
    // Old items are removed first; each node then becomes an item with its children added depth
    // first.
    m_tv_mulu->clear();
    const auto& icons = treeIcons();
    // An index outside the icon list gives an empty icon.
    const auto icon = [&icons](int index) {
        return index >= 0 && size_t(index) < icons.size() ? icons[size_t(index)] : QIcon();
    };
    std::function<void(QTreeWidgetItem*, const TocNode&)> add = [&](QTreeWidgetItem* item,
                                                                    const TocNode& node) {
        item->setText(0, node.text);
        QIcon both = icon(node.imageIndex);
        // The selected-state picture is added at 22 × 22, the tree's icon size.
        both.addPixmap(icon(node.selectedIndex).pixmap(22, 22), QIcon::Selected);
        item->setIcon(0, both);
        for (const TocNode& child : node.children)
            add(new QTreeWidgetItem(item), child);
    };
    for (const TocNode& node : roots)
        add(new QTreeWidgetItem(m_tv_mulu), node);
}

QTreeWidgetItem* Tfrm_Main::itemAt(const TreePath& path) const {
    // Gives nullptr when the path is empty or any index is out of range: with two top-level items,
    // {2, 0, 0, 0} gives null.
    if (path.empty() || path[0] >= m_tv_mulu->topLevelItemCount())
        return nullptr;
    QTreeWidgetItem* item = m_tv_mulu->topLevelItem(path[0]);
    for (size_t i = 1; i < path.size() && item; ++i)
        item = path[i] < item->childCount() ? item->child(path[i]) : nullptr;
    return item;
}

LessonPlace Tfrm_Main::placeOf(QTreeWidgetItem* lessonNode) const {
    // The node must have a parent and a grandparent. Positions are one-based: the third lesson of
    // the first unit in the second volume gives 2, 1, 3.
    QTreeWidgetItem* unit = lessonNode->parent();
    QTreeWidgetItem* volume = unit->parent();
    return {positionOf(volume) + 1, positionOf(unit) + 1, positionOf(lessonNode) + 1,
            volume->text(0), lessonNode->text(0)};
}

void Tfrm_Main::expandOnly(QTreeWidgetItem* node) {
    // One branch open at a time: close what is open outside the new node's path.
    QSet<QTreeWidgetItem*> path;
    // Every item from the node up to the root stays open.
    for (QTreeWidgetItem* p = node; p; p = p->parent())
        path.insert(p);
    // Children are handled before their parent, so a whole closed branch is walked first.
    std::function<void(QTreeWidgetItem*)> collapse = [&](QTreeWidgetItem* item) {
        for (int i = 0; i < item->childCount(); ++i)
            collapse(item->child(i));
        if (item->isExpanded() && !path.contains(item))
            item->setExpanded(false);
    };
    for (int i = 0; i < m_tv_mulu->topLevelItemCount(); ++i)
        collapse(m_tv_mulu->topLevelItem(i));
    // Every ancestor of the node is opened, the node included.
    for (QTreeWidgetItem* p = node; p; p = p->parent())
        p->setExpanded(true);
}

void Tfrm_Main::tv_muluChange(QTreeWidgetItem* node) {
    if (!node)
        return;
    // Closing other branches moves the rows under a pressed mouse button; the
    // release would then select whatever row came under it. A click closes them
    // once the button is up.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        m_expandOnRelease = true;
    else
        expandOnly(node);
    // A level-0 node jumps to its first lesson; levels 1 and 2 only expand.
    const int level = levelOf(node);
    if (level == 0) {
        // Selecting the first lesson below runs this method again at level 3; with no such lesson
        // nothing more happens.
        if (QTreeWidgetItem* first = itemAt({positionOf(node), 0, 0, 0}))
            m_tv_mulu->setCurrentItem(first);
        return;
    }
    if (level != 3)
        return;

    const LessonPlace place = placeOf(node);
    // The volume's character records are opened anew for every lesson chosen.
    m_volumeRecords = VolumeRecords::open(m_layout.charFile(place.volumePosition));
    // Lesson numbers are filled before the status line and the character and word lists that
    // depend on them.
    applyLessonPlace(m_lesson, place, settings());
    m_statusPanels[2]->setText(lessonStatusText(m_lesson));
    readLessonLists(m_lesson, *m_volumeRecords, m_layout.wordFile(place.volumePosition));
    record::learningEvents().lessonOpened(m_lesson.recordRef());
    // Only the mode in use is told about the new lesson.
    restartActiveMode();
}

void Tfrm_Main::restartActiveMode() {
    // Every chosen mode marks its kind; modeToRestart then picks one kind, or NoCharacters for a
    // lesson without characters.
    ActiveModes active;
    for (const RegisteredMode& r : m_registered)
        if (r.chosen())
            markActive(active, r.kind);
    const ModeRestart restart = modeToRestart(active, !m_lesson.lessonChars.isEmpty());
    if (restart == ModeRestart::NoCharacters) {
        showNoCharacters();
        return;
    }
    // The first registered mode of that kind that is still chosen restarts; for drills this is the
    // one whose menu item is checked.
    for (const RegisteredMode& r : m_registered) {
        if (r.kind == restart && r.chosen()) {
            r.mode->lessonChanged();
            return;
        }
    }
}

void Tfrm_Main::showNoCharacters() {
    // Every mode is left, the chosen one included.
    for (const RegisteredMode& r : m_registered)
        r.mode->leave();
    // The notice shows only when the info panel is not already up, so going through several
    // lessons without characters does not repeat it.
    if (!m_pnl_info->isVisible()) {
        const EntryRefusal notice = noCharactersNotice();
        ui::information(this, notice.title, notice.text);
    }
    showInfoPanel();
}

// ---- Modes and the work area ---------------------------------------------------

void Tfrm_Main::registerMode(Mode* mode, QAbstractButton* button, ModeRestart kind,
                             std::function<bool()> chosen) {
    // Without a predicate a mode counts as chosen while its toolbar button is checked.
    if (!chosen)
        chosen = [button] { return button->isChecked(); };
    m_registered.push_back({mode, button, kind, std::move(chosen)});
}

void Tfrm_Main::TBlessonClick() {
    m_lessonHome->enter();
}

// The paper window belongs to the paper menu.
Tfrm_shijuan* Tfrm_Main::paperWindow() const {
    return m_paperMenu->paperWindow();
}

void Tfrm_Main::tbtestClick() {
    m_lessonTest->enter();
}

void Tfrm_Main::tb_zcsjClick() {
    m_quickBrowse->enter();
}

void Tfrm_Main::TB_listenAndWriteClick() {
    m_dictation->enter();
}

void Tfrm_Main::tb_zcxxClick() {
    m_charStudy->enter();
}

void Tfrm_Main::flashbgFSCommand(const QString& command, const QString& args) {
    // Commands nobody answers are ignored.
    m_movieCommands.dispatch(command, args);
}

void Tfrm_Main::showWorkContent(QWidget* content) {
    // Only one of the movie panel and the info panel is visible at a time.
    for (QWidget* w : {m_pnlrszc, m_pnl_info})
        if (w != content)
            w->hide();
    content->show();
    // Layout follows so the newly shown panel gets the current size.
    layoutWorkArea();
}

void Tfrm_Main::showInfoPanel() {
    showWorkContent(m_pnl_info);
}

void Tfrm_Main::layoutWorkArea() {
    // Both panels fill the work area and the movie fills its panel; the modes resize after that,
    // so character study can shrink the movie for its bar.
    const QRect area = m_pnl_rszc->rect();
    m_pnlrszc->setGeometry(area);
    m_pnl_info->setGeometry(area);
    m_flashbg->setGeometry(m_pnlrszc->rect());
    for (const RegisteredMode& r : m_registered)
        r.mode->resized();
}

void Tfrm_Main::leaveOtherModes(Mode* entering) {
    for (const RegisteredMode& r : m_registered)
        if (r.mode != entering)
            r.mode->leave();
    // Entering any mode hides the time panel and resets its caption.
    m_pnltime->hide();
    m_pnltime->setText(kTimeCaption);
}

void Tfrm_Main::togglePad() {
    // The button toggles the pad between running and stopped.
    if (m_padLink->isRunning())
        m_padLink->quit();
    else
        m_padLink->start(); // a pad that cannot start leaves nothing to do
}

bool Tfrm_Main::voicePrompts() const {
    // False when the voice-prompt item does not exist.
    return m_N1 && m_N1->isChecked();
}

QIcon Tfrm_Main::buttonIcon(const QString& name) const {
    return toolbarIcon(name);
}

// Raised so the panel stays above the work area.
void Tfrm_Main::showTimePanel(const QString& text) {
    m_pnltime->setText(text);
    m_pnltime->show();
    m_pnltime->raise();
}

void Tfrm_Main::hideTimePanel(const QString& text) {
    m_pnltime->hide();
    m_pnltime->setText(text);
}

void Tfrm_Main::stopModeTimers() {
    for (const RegisteredMode& r : m_registered)
        r.mode->stopTimers();
}

void Tfrm_Main::paperCoverChanged(bool covered) {
    for (const RegisteredMode& r : m_registered)
        r.mode->coveredByPaper(covered);
}

void Tfrm_Main::focusWorkArea(QWidget* widget) {
    // While the tree has the focus it keeps it, so keyboard travel through the lessons is not
    // broken.
    if (widget && !m_tv_mulu->hasFocus())
        widget->setFocus();
}

void Tfrm_Main::pressButtonOf(Mode* mode) {
    // The mode buttons release each other through their group.
    for (const RegisteredMode& r : m_registered)
        if (r.mode == mode)
            r.button->setChecked(true);
}

bool Tfrm_Main::runningTestGuard(const QString& title, const QString& text) {
    // Only the first mode running a test is asked about: OK lets the caller go on, Cancel
    // re-checks that test's button and refuses. With no test running the caller goes on.
    for (const RegisteredMode& r : m_registered) {
        if (!r.mode->isRunningTest())
            continue;
        if (ui::askOkCancel(this, title, text))
            return true;
        // The toolbar goes on showing the test the pupil stays in.
        r.button->setChecked(true);
        return false;
    }
    return true;
}

SelectedNode Tfrm_Main::selectedNode() const {
    // With no current item the result says nothing exists.
    SelectedNode selected;
    const QTreeWidgetItem* node = m_tv_mulu->currentItem();
    if (!node)
        return selected;
    selected.exists = true;
    selected.level = levelOf(node);
    selected.hasChildren = node->childCount() > 0;
    selected.text = node->text(0);
    // The unit caption is filled only for a lesson node.
    if (selected.level == 3)
        selected.unitCaption = node->parent()->text(0);
    return selected;
}

void Tfrm_Main::refreshLessonFromSelection() {
    // A lesson node refreshes the numbers; a volume or unit keeps the last lesson's.
    QTreeWidgetItem* node = m_tv_mulu->currentItem();
    // Only a childless node at level 3 updates the lesson's numbers and status line.
    if (node && node->childCount() == 0 && levelOf(node) == 3) {
        applyLessonPlace(m_lesson, placeOf(node), settings());
        m_statusPanels[2]->setText(lessonStatusText(m_lesson));
    }
}

QString Tfrm_Main::characterAttribute(const QString& character, const QString& attribute) const {
    // m_volumeRecords is opened when a lesson is chosen; the lookup needs that to have happened.
    return m_volumeRecords->findCharAttr(charRecordQuery(m_lesson.lessonKey, character), attribute);
}

void Tfrm_Main::showLessonKeyPoints() {
    // Does nothing until createLongLivedWindows has made the card.
    if (m_lessonInfo) {
        m_lessonInfo->show();
        m_lessonInfo->raise();
        m_lessonInfo->activateWindow();
    }
}

bool Tfrm_Main::storeKeepPitch(bool keep) {
    return m_store.setKeepPitch(keep);
}

void Tfrm_Main::setStrokePlayerPressed(std::function<void()> handler) {
    m_strokePlayerPressed = std::move(handler);
}

// ---- Cards and the pinyin window -----------------------------------------------

void Tfrm_Main::createLongLivedWindows() {
    // The source is read on each call, so the card follows the current lesson.
    m_lessonInfo = new Tfrm_LessonInfo(
        [this] {
            return LessonCardSource{m_layout, m_lesson.bookNo, m_lesson.lessonKey,
                                    m_lesson.lessonName};
        },
        this);
    // The writing window is made only once.
    if (!m_frm_showwrite)
        m_frm_showwrite = new Tfrm_showwrite(*m_padLink, m_store, this);
    m_unitInfo = new Tfrm_UnitInfo(this);
    // The record starts with the lesson in place when the windows are made.
    m_record->start(m_lesson.recordRef());
}

record::RecordDoor* Tfrm_Main::recordDoor() const {
    return m_record;
}

// ---- Parking, closing ----------------------------------------------------------

void Tfrm_Main::parkForReader() {
    // Moves the window far off to the left: x 0 becomes -5000, x 100 becomes -5100.
    move(-x() - 5000, y());
}

Tfrm_shengzi* Tfrm_Main::charTable() const {
    return m_charTable->table();
}

void Tfrm_Main::TB_SzbClick() {
    // Mode timers and the lesson reading stop before the table opens.
    stopModeTimers();
    m_lessonStream->free();
    m_charTable->open(settings().charTableFixedVolume());
}

void Tfrm_Main::ToolButton1Click() {
    // The hint tells closeEvent to quit even with a paper open.
    m_hint = QStringLiteral("quit");
    close();
}

void Tfrm_Main::closeEvent(QCloseEvent* event) {
    // The title-bar button closes an open test paper first; the exit button always quits.
    if (m_hint != u"quit" && m_pnl_shijuan->isVisible() && m_paperMenu->paperWindow()) {
        // The close is ignored, so the window stays open and only the paper closes.
        m_paperMenu->paperWindow()->close();
        event->ignore();
        return;
    }
    // The window hides first, then the pad stops and every stream is freed before the audio engine
    // shuts down.
    hide();
    m_padLink->quit();
    m_voiceStream->free();
    m_lessonStream->free();
    m_testStream->free();
    m_flashbgSound->free();
    AudioEngine::instance().shutdown();
    event->accept();
    // Sent only once the close has been accepted.
    emit closed();
}

void Tfrm_Main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The audio start is scheduled only until it has run once.
    if (!m_audioChecked)
        QTimer::singleShot(kAudioStartDelayMs, this, &Tfrm_Main::startAudio);
    // The title is set again on each showing.
    setWindowTitle(QStringLiteral("Linvora"));
    // Only the first showing; a window restored later keeps its lesson's line.
    if (!std::exchange(m_shownOnce, true))
        m_statusPanels[2]->setText(kStartStatus);
}

bool Tfrm_Main::recordingAvailable() const {
    return AudioEngine::instance().recordingAvailable();
}

void Tfrm_Main::startAudio() {
    // Runs at most once, whether started by the timer or before it.
    if (m_audioChecked)
        return;
    m_audioChecked = true;
    // With no output device the pupil is told to restart the computer if readings are silent.
    if (!AudioEngine::instance().init().outputDevice)
        ui::information(this, QStringLiteral("Linvora"),
                        QStringLiteral("如果课文点读时无声，请重新启动电脑后重试一次!"));
}

void Tfrm_Main::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The open paper is refitted to the window's new rectangle.
    if (m_pnl_shijuan && m_pnl_shijuan->isVisible())
        m_paperMenu->fit(rect());
    // The time panel sits 8 pixels from the right, 4 pixels into the 36-pixel status bar: a
    // 1280-pixel window puts the 200-pixel panel at x 1072.
    if (m_pnltime)
        m_pnltime->move(width() - m_pnltime->width() - 8, height() - 36 + 4);
}

bool Tfrm_Main::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // Every mouse button event, in every window of the program, passes here first.
        const auto button = static_cast<QMouseEvent*>(event)->button();
        // Right clicks reach no window of the program.
        if (button == Qt::RightButton)
            return true;
        // The flag is cleared by this release; the expansion waits a zero-length timer so the tree
        // handles the release first.
        if (event->type() == QEvent::MouseButtonRelease && std::exchange(m_expandOnRelease, false))
            QTimer::singleShot(0, this, [this] {
                if (QTreeWidgetItem* current = m_tv_mulu->currentItem())
                    expandOnly(current);
            });
        // A left press on the visible stroke player or any widget inside it replays it; the press
        // still goes on to its widget.
        if (event->type() == QEvent::MouseButtonPress && button == Qt::LeftButton &&
            m_strokePlayerPressed && watched->isWidgetType() && m_FlashPlay_Main->isVisible() &&
            (watched == m_FlashPlay_Main ||
             m_FlashPlay_Main->isAncestorOf(static_cast<QWidget*>(watched))))
            m_strokePlayerPressed();
        break;
    }
    case QEvent::KeyPress:
        // Press keys replay the stroke order only when the player itself has the focus, and the
        // key goes no further.
        if (watched == m_FlashPlay_Main && m_strokePlayerPressed &&
            ui::isPressKey(static_cast<QKeyEvent*>(event))) {
            m_strokePlayerPressed();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        // Context menus are swallowed everywhere.
        return true;
    case QEvent::Resize:
        // A resize of either work panel lays out the whole work area again.
        if (watched == m_pnl_rszc || watched == m_pnlrszc)
            layoutWorkArea();
        break;
    case QEvent::Enter:
        // With voice prompts on, hovering any widget that carries a hint key plays its prompt
        // sound.
        if (m_N1 && m_N1->isChecked()) {
            const QString key = watched->property(kHintKey).toString();
            if (!key.isEmpty())
                m_voiceStream->playFile(paths::promptSound(key + QStringLiteral(".mp3")));
        }
        break;
    default:
        break;
    }
    // Everything not swallowed above goes on to the base filter.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace linvora
