/*
 * Runs the full-screen lesson reader. It shows one page picture of a volume with invisible region
 * labels over it, a side panel with the volume's page list and recording panel, a floating bottom
 * bar, a draggable commentary panel, and sound. The first show loads the volume and its contents
 * page. Every page turn goes through selectCell and GridCharSelectCell, which find the page's
 * lesson timing file and call ShowPage, and which restore the old page when the picture cannot be
 * read. ShowPage stores each region's behaviour by tag for the hover and click handlers. A 10 ms
 * timer stops segment playback at its end.
 */
#include "reader/frm_lessonclick.h"

#include "common/look.h"
#include "common/message_box.h"
#include "data/curriculum.h"
#include "data/picture_file.h"
#include "data/text_codec.h"
#include "reader/hover_styles.h"
#include "reader/lesson_pages.h"
#include "reader/reader_view.h"
#include "reader/recording_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>

namespace linvora {

using reader_detail::RegionLabel;
using reader_detail::Shape;

namespace {

const QString kBrowseTitle = QStringLiteral("浏览说明！");
const QString kAtContents = QStringLiteral("已经是目录了！\r\r\r目录前面没有内容了！");
const QString kAtLastPage = QStringLiteral("已经到最后一页了！\r\r\r请点击其它页进行学习！");
const QString kFontSizeTitle = QStringLiteral("字体大小说明！");
const QString kLargestCaption = QStringLiteral("您调的字体大小已经非常大了。\r\r不能再大了噢！");
const QString kSmallestCaption =
    QStringLiteral("当前提示的字体大小已经非常小了。\r\r不能再小了噢！");
// The full-screen button's caption doubles as the window's state: btnfullClick compares it with
// kFullScreen to choose which way to switch.
const QString kFullScreen = QStringLiteral("全屏显示");
const QString kLeaveFullScreen = QStringLiteral("退出全屏");

// Pixel sizes: the side panel's width, the strip between the page area and the panel, and the page
// list's square cells in four columns.
constexpr int kSidePanelWidth = 262;
constexpr int kStripWidth = 37;
constexpr int kPageColumns = 4;
constexpr int kCellSize = 60;
constexpr int kBookTitleHeight = 44;
const QSize kCommentaryPanel(448, 260);
const QColor kTeal(0, 128, 128);
const QColor kDarkRed(191, 0, 0);

// Reads the datum that ShowPage stored on the label as its "hint" property; a label that was never
// given one yields an empty string.
QString regionHint(const QLabel* label) {
    return label->property("hint").toString();
}

// What a screen reader says of a region: its caption, or what a click on it does.
QString regionName(const RegionBehaviour& behaviour) {
    // The caption of a commentary-hint region is never used as its name; such a region falls
    // through to its click action's wording, e.g. a GoToPage region with datum "12" is read as
    // 翻到12.
    if (!behaviour.text.isEmpty() && behaviour.hover != HoverStyle::CommentaryHint)
        return behaviour.text;
    switch (behaviour.click) {
    case ClickAction::GoToPage:
        return QStringLiteral("翻到%1").arg(behaviour.datum);
    case ClickAction::PlayWord:
        return behaviour.datum;
    case ClickAction::PlayTimePair:
        return QStringLiteral("朗读这一句");
    case ClickAction::OpenCommentary:
        return QStringLiteral("学习解读");
    case ClickAction::None:
        break;
    }
    return {};
}

// One style sheet for all the bottom bar's buttons; it is appended to the bar's own sheet so it
// reaches the bar's child buttons.
QString buttonStyle() {
    return QStringLiteral(
        "QPushButton { color: white; border: 1px solid #7fa7d9; border-radius: 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4f86c6, stop:1 #23508c); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #6aa0df, stop:1 #2f64a8); }"
        "QPushButton:pressed { background: #1b3f70; }"
        "QPushButton:focus { border: 2px solid #ffd54a; }");
}

} // namespace

Tfrm_LessonClick::Tfrm_LessonClick(ReaderContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)) {
    setObjectName(QStringLiteral("frm_LessonClick"));
    setWindowTitle(QStringLiteral("课文学习"));
    setAttribute(Qt::WA_DeleteOnClose);
    ui::setColors(this, Qt::black, Qt::white);
    setAutoFillBackground(true);
    // An out-of-range volume number in the context opens the nearest volume, 1 or kVolumeCount.
    m_book = std::clamp(m_context.bookNo, 1, kVolumeCount);
    m_keepPitch = m_context.settings.keepPitch;

    // The caption size and the bottom bar follow the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window takes a 1440×900 rectangle at the origin.
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1440, 900);
    // The starting size is kept apart so that captionDefault can return to it after the size has
    // been changed.
    m_defaultCaptionSize = m_captionSize = captionSizeForScreen(screenRect.width());

    // buildPageArea must come before buildBottomBar and buildCommentaryPanel, which parent their
    // frames to m_sbox and m_canvas; layoutWindow and zoomFit below need every part to exist.
    buildSidePanel();
    buildPageArea();
    buildBottomBar();
    buildCommentaryPanel();
    buildMenus();

    m_FTimer.setObjectName(QStringLiteral("FTimer"));
    // Polls the stream every 10 ms once PlaySegment starts it, to notice the end of a segment;
    // nothing else starts it.
    m_FTimer.setInterval(10);
    m_FTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_FTimer, &QTimer::timeout, this, &Tfrm_LessonClick::StopAtSegmentEnd);

    // The window opens frameless over the whole screen, matching the full-screen state that
    // FormShow records.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setGeometry(screenRect);
    layoutWindow();
    zoomFit();
}

Tfrm_LessonClick::~Tfrm_LessonClick() {
    m_FTimer.stop();
    m_FHandle.free();
}

void Tfrm_LessonClick::buildSidePanel() {
    // The strip button shows ">" while the side panel is visible and "<" while it is hidden; a
    // click toggles the panel.
    m_pnlcontrol = new QPushButton(QStringLiteral(">"), this);
    m_pnlcontrol->setObjectName(QStringLiteral("pnlcontrol"));
    m_pnlcontrol->setToolTip(QStringLiteral("点击隐藏或显示“控制区”"));
    m_pnlcontrol->setFont(ui::pixelFont(QStringLiteral("宋体"), 20, true));
    m_pnlcontrol->setStyleSheet(
        QStringLiteral("QPushButton { color: #ffd54a; border: none; background: qlineargradient("
                       "x1:0, y1:0, x2:1, y2:0, stop:0 #101820, stop:1 #26384a); }"
                       "QPushButton:hover { background: #35506a; }"));
    m_pnlcontrol->setFocusPolicy(Qt::NoFocus);
    connect(m_pnlcontrol, &QPushButton::clicked, this, &Tfrm_LessonClick::pnlcontrolClick);

    m_pnlmulu = new QWidget(this);
    m_pnlmulu->setObjectName(QStringLiteral("pnlmulu"));
    ui::setColors(m_pnlmulu, QColor(0x18, 0x22, 0x2e), Qt::white);
    m_pnlmulu->setAutoFillBackground(true);

    m_lbl_book = new QLabel(m_pnlmulu);
    m_lbl_book->setObjectName(QStringLiteral("lbl_book"));
    m_lbl_book->setToolTip(QStringLiteral("点击此处，可以选择课本！"));
    m_lbl_book->setAlignment(Qt::AlignCenter);
    m_lbl_book->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 22, true));
    ui::setColors(m_lbl_book, QColor(), QColor(0xff, 0xd5, 0x4a));
    m_lbl_book->setCursor(Qt::PointingHandCursor);
    // A click on the book title reaches lbl_bookClick through eventFilter.
    m_lbl_book->installEventFilter(this);

    m_GridChar = new QTableWidget(m_pnlmulu);
    m_GridChar->setObjectName(QStringLiteral("GridChar"));
    m_GridChar->setAccessibleName(QStringLiteral("页码"));
    m_GridChar->setColumnCount(kPageColumns);
    m_GridChar->horizontalHeader()->hide();
    m_GridChar->verticalHeader()->hide();
    // Minimum and default section sizes are both kCellSize, which keeps the cells square and lets
    // layoutWindow count whole rows.
    m_GridChar->horizontalHeader()->setMinimumSectionSize(kCellSize);
    m_GridChar->horizontalHeader()->setDefaultSectionSize(kCellSize);
    m_GridChar->verticalHeader()->setMinimumSectionSize(kCellSize);
    m_GridChar->verticalHeader()->setDefaultSectionSize(kCellSize);
    m_GridChar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_GridChar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_GridChar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_GridChar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_GridChar->setFont(ui::pixelFont(QStringLiteral("黑体"), 15, true));
    m_GridChar->setStyleSheet(QStringLiteral(
        "QTableWidget { background: #101820; color: #e8eef5; gridline-color: #2e4257;"
        " border: 1px solid #2e4257; }"
        "QTableWidget::item:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #f0a030, stop:1 #c8641e); color: white; }"
        "QTableWidget::item:hover { background: #2f4a66; }"));
    // Tab leaves the list like any other control; arrows and clicks turn the pages.
    m_GridChar->setTabKeyNavigation(false);
    // Clicks and keys move the current cell; a refused cell leaves the shown one current.
    connect(m_GridChar, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // A row or column of -1 comes from a cleared selection; choosing the cell already shown
        // turns no page.
        if (row < 0 || column < 0 || (row == m_row && column == m_column))
            return;
        if (!GridCharSelectCell(row, column)) {
            showCurrentCell();
            // The view goes on handling the click or key after this signal and would
            // select the refused cell or clear the selection: mark the shown page again
            // once it is done.
            QMetaObject::invokeMethod(this, &Tfrm_LessonClick::showCurrentCell,
                                      Qt::QueuedConnection);
        }
    });

    // The recording panel lives in the side panel, and layoutWindow pins it to the panel's foot.
    m_pnlrec = new RecordingPanel(m_pnlmulu);
}

void Tfrm_LessonClick::buildPageArea() {
    m_sbox = new QScrollArea(this);
    m_sbox->setObjectName(QStringLiteral("sbox"));
    m_sbox->setAccessibleName(QStringLiteral("课本"));
    m_sbox->setFrameShape(QFrame::NoFrame);
    // The canvas keeps the size that resizeCanvas gives it, so the scroll area scrolls over it
    // rather than stretching it.
    m_sbox->setWidgetResizable(false);
    m_sbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both bars start off; updateScrollBars turns them on only when the page area outgrows the
    // box.
    m_sbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::setColors(m_sbox->viewport(), Qt::black, Qt::white);

    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("page_canvas"));
    ui::setColors(m_canvas, Qt::black, Qt::white);
    m_canvas->setAutoFillBackground(true);
    // The canvas filter handles drag scrolling and double clicks on the page.
    m_canvas->installEventFilter(this);
    m_sbox->setWidget(m_canvas);

    m_imgshow = new reader_detail::PagePicture(m_canvas);

    m_shpshow = new Shape(m_canvas);
    m_shpshow->setObjectName(QStringLiteral("shpshow"));
    // The labels are made once and reused for every page, indexed by tag from 1, so slot 0 of
    // m_labels is never filled.
    for (int tag = 1; tag <= kMaxPageRegions; ++tag) {
        auto* label = new RegionLabel(tag, m_canvas);
        connect(label, &RegionLabel::entered, this, &Tfrm_LessonClick::regionEntered);
        connect(label, &RegionLabel::left, this, &Tfrm_LessonClick::HideFrame);
        connect(label, &RegionLabel::clicked, this, &Tfrm_LessonClick::regionClicked);
        m_labels[size_t(tag)] = label;
    }
    m_shpTrans = new Shape(m_canvas);
    m_shpTrans->setObjectName(QStringLiteral("shpTrans"));
    m_lblTrans_chinese = new QLabel(m_canvas);
    m_lblTrans_chinese->setObjectName(QStringLiteral("lblTrans_chinese"));
    m_lblTrans_chinese->setAlignment(Qt::AlignCenter);
    m_lblTrans_chinese->setWordWrap(true);
    // Wrapped lines keep off the box's edges.
    m_lblTrans_chinese->setContentsMargins(6, 4, 6, 4);
    // A caption box that lies over a region lets the mouse through to the labels underneath.
    m_lblTrans_chinese->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblTrans_chinese->hide();

    // Measures a translation as one unwrapped block of text.
    m_lblhint_cankao = new QLabel(this);
    m_lblhint_cankao->setObjectName(QStringLiteral("lblhint_cankao"));
    m_lblhint_cankao->hide();
}

void Tfrm_LessonClick::buildBottomBar() {
    // The bar floats over the page inside the scroll area; placeBottomBar raises it above the
    // canvas.
    m_pnlbot = new QFrame(m_sbox);
    m_pnlbot->setObjectName(QStringLiteral("pnlbot"));
    m_pnlbot->setStyleSheet(
        QStringLiteral(
            "QFrame#pnlbot { background: rgba(16, 24, 32, 215); border-radius: 12px; }") +
        buttonStyle());
    // The compact bar is chosen once, here, from the primary screen's width, and is not looked at
    // again when the window moves.
    m_compactBar =
        (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width()
                                          : 1440) <= kCompactScreenWidth;
    // The table's order fixes each button's index in m_barButtons, and with it the slot that
    // bottomBarLayout gives it.
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
    } buttons[] = {
        {&m_btnzoom, "btnzoom", "缩放与变速"}, {&m_btnfull, "btnfull", "退出全屏"},
        {&m_btnmulu, "btnmulu", "目录"},       {&m_btnpre, "btnpre", "上一页"},
        {&m_btnnext, "btnnext", "下一页"},     {&m_btnexit, "btnexit", " 返回"},
    };
    static_assert(std::size(buttons) == kBottomBarButtons);
    for (size_t i = 0; i < std::size(buttons); ++i) {
        auto* button = new QPushButton(QString::fromUtf8(buttons[i].caption), m_pnlbot);
        button->setObjectName(QString::fromUtf8(buttons[i].name));
        button->setCursor(Qt::PointingHandCursor);
        *buttons[i].button = m_barButtons[i] = button;
    }
    // The zoom and speed menu pops up at a fixed point 11 px into the bar.
    connect(m_btnzoom, &QPushButton::clicked, this,
            [this] { m_pmpoplist->popup(m_pnlbot->mapToGlobal(QPoint(11, 11))); });
    connect(m_btnfull, &QPushButton::clicked, this, &Tfrm_LessonClick::btnfullClick);
    connect(m_btnmulu, &QPushButton::clicked, this, &Tfrm_LessonClick::btnmuluClick);
    connect(m_btnpre, &QPushButton::clicked, this, &Tfrm_LessonClick::btnpreClick);
    connect(m_btnnext, &QPushButton::clicked, this, &Tfrm_LessonClick::btnnextClick);
    connect(m_btnexit, &QPushButton::clicked, this, &Tfrm_LessonClick::btnexitClick);

    // The keyboard reaches what the buttons and the picture do.
    const auto key = [this](QKeySequence sequence, auto handler) {
        // Each shortcut belongs to the window, so it lives and dies with it.
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    key(QKeySequence(Qt::Key_PageUp), [this] { btnpreClick(); });
    key(QKeySequence(Qt::Key_PageDown), [this] { btnnextClick(); });
    key(QKeySequence(Qt::Key_Home), [this] { btnmuluClick(); });
    key(QKeySequence(Qt::Key_F11), [this] { btnfullClick(); });
    // Esc closes the commentary, then leaves full screen.
    key(QKeySequence(Qt::Key_Escape), [this] {
        if (m_pnl_info->isVisible())
            m_pnl_info->hide();
        else if (m_fullScreen)
            btnfullClick();
    });
    // Space acts as a double click on the picture does, pausing or resuming the sound.
    key(QKeySequence(Qt::Key_Space), [this] { pictureDoubleClick(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { zoomIn(); });
    // Ctrl+= is bound too, since on common keyboards + needs Shift as well.
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomIn(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { zoomOut(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { zoomFit(); });
}

void Tfrm_LessonClick::buildCommentaryPanel() {
    // As a child of the canvas the panel scrolls with the page; it has a fixed size and starts
    // hidden.
    m_pnl_info = new QFrame(m_canvas);
    m_pnl_info->setObjectName(QStringLiteral("pnl_info"));
    m_pnl_info->resize(kCommentaryPanel);
    m_pnl_info->setStyleSheet(
        QStringLiteral("QFrame#pnl_info { background: #fffbe8; border: 2px solid #8a5a1e; }"));
    m_pnl_info->hide();

    // The title row drags the panel, through eventFilter.
    m_Panel8 = new QLabel(QStringLiteral("  学习解读"), m_pnl_info);
    m_Panel8->setObjectName(QStringLiteral("Panel8"));
    m_Panel8->setGeometry(2, 2, kCommentaryPanel.width() - 4, 32);
    m_Panel8->setFont(ui::pixelFont(QStringLiteral("黑体"), 17, true));
    m_Panel8->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b5762c, stop:1 #8a5a1e);"
        " color: white;"));
    m_Panel8->setCursor(Qt::SizeAllCursor);
    m_Panel8->installEventFilter(this);

    // The "×" turns red under the mouse and closes the panel on release, both through eventFilter.
    m_Label2 = new QLabel(QStringLiteral("×"), m_pnl_info);
    m_Label2->setObjectName(QStringLiteral("Label2"));
    m_Label2->setToolTip(QStringLiteral("关闭本窗口"));
    m_Label2->setAlignment(Qt::AlignCenter);
    m_Label2->setGeometry(kCommentaryPanel.width() - 36, 2, 32, 32);
    m_Label2->setFont(ui::pixelFont(QStringLiteral("黑体"), 24, true));
    m_Label2->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_Label2->setCursor(Qt::PointingHandCursor);
    m_Label2->installEventFilter(this);

    m_txtinfo = new QPlainTextEdit(m_pnl_info);
    m_txtinfo->setObjectName(QStringLiteral("txtinfo"));
    m_txtinfo->setReadOnly(true);
    // The memo sits below the 40 px title row with an 8 px margin on each side.
    m_txtinfo->setGeometry(8, 40, kCommentaryPanel.width() - 16, kCommentaryPanel.height() - 48);
    m_txtinfo->setFont(ui::pixelFont(QStringLiteral("仿宋_GB2312"), 18));
    m_txtinfo->setFrameShape(QFrame::NoFrame);
    m_txtinfo->setStyleSheet(QStringLiteral("background: #fffbe8; color: #2b1a05;"));
    // A commentary is read here, not taken away: no menu, no copying.
    m_txtinfo->setContextMenuPolicy(Qt::NoContextMenu);
    m_txtinfo->setTextInteractionFlags(Qt::NoTextInteraction);
    // The filter swallows the copy, cut, paste and select-all keys.
    m_txtinfo->installEventFilter(this);
}

void Tfrm_LessonClick::buildMenus() {
    m_popbook = new QMenu(this);
    m_popbook->setObjectName(QStringLiteral("popbook"));
    m_popbook->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 20));
    // With fewer captions than volumes, value() gives an empty caption for the missing ones.
    const QStringList& captions = volumeCaptions();
    for (int book = 1; book <= kVolumeCount; ++book) {
        QAction* item = m_popbook->addAction(captions.value(book - 1));
        item->setData(QString::number(book));
        // Each item captures its own book number and calls chooseVolume with it.
        connect(item, &QAction::triggered, this, [this, book] { chooseVolume(book); });
    }

    m_pmpoplist = new QMenu(this);
    m_pmpoplist->setObjectName(QStringLiteral("pmpoplist"));
    m_pmpoplist->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 18));
    const auto add = [this](const QString& caption, auto handler) {
        QAction* item = m_pmpoplist->addAction(caption);
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    // The captions are read at the same index as kZoomPresets, so kZoomPresets must not hold more
    // entries than this list.
    const char* presets[] = {"原始图片放大20%", "原始图片放大30%", "原始图片放大40%",
                             "原始图片放大50%", "原始图片放大80%", "原始图片放大100%"};
    for (size_t i = 0; i < kZoomPresets.size(); ++i) {
        const int percent = kZoomPresets[i];
        add(QString::fromUtf8(presets[i]), [this, percent] { setZoom(percent); })->setData(percent);
    }
    add(QStringLiteral("图片放大10%"), [this] { zoomIn(); });
    add(QStringLiteral("图片缩小10%"), [this] { zoomOut(); });
    add(QStringLiteral("默认图片大小"), [this] { zoomFit(); });
    m_pmpoplist->addSeparator();
    add(QStringLiteral("提示字号变大"), [this] { captionLarger(); });
    add(QStringLiteral("提示字号变小"), [this] { captionSmaller(); });
    add(QStringLiteral("默认提示字号"), [this] { captionDefault(); });
    m_pmpoplist->addSeparator();
    add(QStringLiteral("停止播放"), [this] { stopPlayback(); });
    add(QStringLiteral("暂停播放（也可双击图片）"), [this] { pausePlayback(); });
    add(QStringLiteral("继续播放（也可双击图片）"), [this] { resumePlayback(); });
    m_pmpoplist->addSeparator();
    add(QStringLiteral("语速变快10%"), [this] { speedFaster(); });
    add(QStringLiteral("语速变慢10%"), [this] { speedSlower(); });
    add(QStringLiteral("正常语速"), [this] { speedNormal(); });
    m_keepPitchAction =
        add(QStringLiteral("保持音调"), [this] { setKeepPitch(m_keepPitchAction->isChecked()); });
    m_keepPitchAction->setCheckable(true);
    // The check mark starts from the stored setting carried in the context.
    m_keepPitchAction->setChecked(m_keepPitch);
}

// ---- showing and layout ----------------------------------------------------------

void Tfrm_LessonClick::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show runs FormShow; the show() inside btnfullClick after a frame change
    // leaves the page as it is.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void Tfrm_LessonClick::FormShow() {
    // The constructor already made the window full screen; the caption and flag are set to match
    // it.
    m_btnfull->setText(kLeaveFullScreen);
    m_fullScreen = true;
    raise();
    activateWindow();
    m_sideShown = true;
    m_pnlmulu->show();
    m_pnlcontrol->setText(QStringLiteral(">"));
    m_pnlrec->setVisible(m_pnlrec->shouldShow());
    // The page list's height depends on whether the recording panel is shown, so layout follows
    // the change in its visibility.
    layoutWindow();
    setVolume(m_book);
    m_previousLessonFile.clear();
    // The contents page sits in cell 0,0 and has no previous lesson.
    m_page = m_lessonFile = kContentsPage;
    m_row = m_column = 0;
    showCurrentCell();
    hideScrollBars();
    centrePicture();
    ShowPage();
    // The main window is hidden while the reader is open; restoreMainWindow brings it back on
    // close.
    if (m_context.mainWindow)
        m_context.mainWindow->hide();
}

void Tfrm_LessonClick::setVolume(int book) {
    m_book = std::clamp(book, 1, kVolumeCount);
    // After the clamp, m_book - 1 is a valid index into the per-volume page ranges.
    const PageRange range = m_context.settings.pages[size_t(m_book - 1)];
    m_firstPage = range.first;
    m_lastPage = range.last;
    showBookTitle();
    fillPageList();
}

void Tfrm_LessonClick::showBookTitle() {
    m_lbl_book->setText(QStringLiteral("《") + volumeCaptions().value(m_book - 1) +
                        QStringLiteral("》▼"));
}

void Tfrm_LessonClick::fillPageList() {
    const QStringList labels = pageLabels(m_firstPage, m_lastPage);
    // Blocking signals stops clearing and refilling the list from reaching currentCellChanged and
    // turning pages.
    const QSignalBlocker block(m_GridChar);
    m_GridChar->clearContents();
    // Four cells of two pages each to a row, with room for the contents page.
    const int rows =
        std::max(1, int(std::min<qint64>((qint64(m_lastPage) - m_firstPage + 10) / 8,
                                         (kMaxPageLabels + kPageColumns - 1) / kPageColumns)));
    // Pages 1 to 30 give (30 - 1 + 10) / 8 = 4 rows, or 16 cells; the count is capped at enough
    // rows for kMaxPageLabels and never falls below 1.
    m_GridChar->setRowCount(rows);
    for (int i = 0; i < rows * kPageColumns; ++i) {
        auto* item = new QTableWidgetItem(labels.value(i));
        item->setTextAlignment(Qt::AlignCenter);
        // Cells without a label are enabled but not selectable, and GridCharSelectCell refuses
        // them.
        if (labels.value(i).isEmpty())
            item->setFlags(Qt::ItemIsEnabled);
        m_GridChar->setItem(i / kPageColumns, i % kPageColumns, item);
    }
}

void Tfrm_LessonClick::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutWindow();
    centrePicture();
    // Only a windowed reader shows its page again on resize, which also lays its regions out anew.
    if (m_shown && !m_fullScreen)
        ShowPage();
}

void Tfrm_LessonClick::layoutWindow() {
    // A hidden side panel takes no width; the strip then sits at the window's right edge.
    const int sideWidth = m_sideShown ? kSidePanelWidth : 0;
    const int right = width() - sideWidth;
    m_pnlmulu->setGeometry(right, 0, kSidePanelWidth, height());
    m_pnlcontrol->setGeometry(right - kStripWidth, 0, kStripWidth, height());
    m_sbox->setGeometry(0, 0, std::max(0, right - kStripWidth), height());

    m_lbl_book->setGeometry(0, 0, kSidePanelWidth, kBookTitleHeight);
    const int recordingHeight = m_pnlrec->isVisibleTo(m_pnlmulu) ? m_pnlrec->height() : 0;
    const int gridTop = kBookTitleHeight + 2;
    // Whole rows only, so no row of pages shows cut at the list's foot.
    const int frame = 2 * m_GridChar->frameWidth();
    // Height 900 with a 1 px frame gives (900 - 46 - 0 - 6 - 2) / 60 = 14 rows, so the list is 14
    // × 60 + 2 = 842 px tall.
    const int rows = std::max(1, (height() - gridTop - recordingHeight - 6 - frame) / kCellSize);
    m_GridChar->setGeometry(2, gridTop, kSidePanelWidth - 4, rows * kCellSize + frame);
    // The recording panel is pinned to the window's foot, under the page list.
    m_pnlrec->move(0, height() - recordingHeight);
    placeBottomBar();
}

void Tfrm_LessonClick::placeBottomBar() {
    const BottomBarLayout layout = bottomBarLayout(m_sbox->width(), m_compactBar);
    for (size_t i = 0; i < m_barButtons.size(); ++i) {
        m_barButtons[i]->setGeometry(layout.buttons[i]);
        // The font is replaced only when its pixel size changes, so repeated layouts leave the
        // buttons alone.
        if (m_barButtons[i]->font().pixelSize() != layout.fontPixels)
            m_barButtons[i]->setFont(
                ui::pixelFont(QStringLiteral("黑体"), layout.fontPixels, true));
    }
    m_pnlbot->setGeometry(bottomBarRect(m_sbox->size(), layout.bar));
    m_pnlbot->raise();
}

QSize Tfrm_LessonClick::boxSize() const {
    return m_sbox->size();
}

QSize Tfrm_LessonClick::designSize() const {
    return {m_context.settings.bookWidth, m_context.settings.bookHeight};
}

QRect Tfrm_LessonClick::pictureRect() const {
    return m_imgshow->geometry();
}

void Tfrm_LessonClick::resizePicture() {
    m_imgshow->resize(pictureSize(designSize(), m_zoom));
}

void Tfrm_LessonClick::centrePicture() {
    // The free function pictureRect places the picture within the box; the canvas then follows it.
    const QRect at = linvora::pictureRect(boxSize(), m_imgshow->size());
    m_imgshow->move(at.topLeft());
    resizeCanvas();
}

void Tfrm_LessonClick::resizeCanvas() {
    const QSize area = pageAreaSize(m_imgshow->size());
    // The canvas is at least the size of the box, and wide enough to reach from the picture's left
    // edge across the whole page area.
    m_canvas->resize(std::max(boxSize().width(), m_imgshow->x() + area.width()),
                     std::max(boxSize().height(), area.height()));
}

void Tfrm_LessonClick::hideScrollBars() {
    m_sbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Tfrm_LessonClick::updateScrollBars() {
    const ScrollBars bars = scrollBars(boxSize(), pageAreaSize(m_imgshow->size()));
    m_sbox->setHorizontalScrollBarPolicy(bars.horizontal ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
    m_sbox->setVerticalScrollBarPolicy(bars.vertical ? Qt::ScrollBarAlwaysOn
                                                     : Qt::ScrollBarAlwaysOff);
}

// ---- pages -------------------------------------------------------------------------

bool Tfrm_LessonClick::GridCharSelectCell(int row, int column) {
    const QTableWidgetItem* cell = m_GridChar->item(row, column);
    // A cell with no item reads as empty text.
    const QString text = cell ? cell->text() : QString();
    if (text.isEmpty()) {
        // An empty cell is always refused; the note appears only when row × 8 + column + 3 of the
        // shown cell reaches m_lastPage, e.g. row 3, column 1 gives 28.
        if (qint64(m_row) * 8 + m_column + 3 >= m_lastPage)
            ui::information(this, kBrowseTitle, kAtLastPage);
        return false;
    }
    QString lessonFile = kContentsPage;
    QString previousLessonFile;
    // The contents page needs no lookup; any other page finds its lesson and previous lesson
    // through the contents timing file.
    if (text != kContentsPage) {
        const QString contents = m_context.layout.lessonTimingFile(m_book, kContentsPage);
        const auto lines = readLessonLines(contents);
        if (!lines) {
            pageFailure(contents);
            // An unreadable contents file is reported and turns no page.
            return false;
        }
        const LessonOfPage lesson = lessonOfPage(*lines, text);
        if (lesson.badLabel) {
            ui::error(this, windowTitle(),
                      QStringLiteral("目录文件中的页码“%1”不是有效的页码：\r%2")
                          .arg(*lesson.badLabel, QDir::toNativeSeparators(contents)));
            return false;
        }
        lessonFile = lesson.lessonFile;
        previousLessonFile = lesson.previousLessonFile;
    }
    // A page whose picture does not show is not turned to: the page shown stays
    // current, so the list and the page buttons go on from it.
    const int shownRow = m_row, shownColumn = m_column;
    // The old values are kept so that a failed ShowPage can put them back exactly as they were.
    QString shownPage = std::exchange(m_page, text);
    QString shownLessonFile = std::exchange(m_lessonFile, lessonFile);
    QString shownPreviousLessonFile = std::exchange(m_previousLessonFile, previousLessonFile);
    m_row = row;
    m_column = column;
    // ShowPage fails only when the picture cannot be read; missing timing files still count as a
    // turned page.
    if (ShowPage())
        return true;
    m_row = shownRow;
    m_column = shownColumn;
    m_page = std::move(shownPage);
    m_lessonFile = std::move(shownLessonFile);
    m_previousLessonFile = std::move(shownPreviousLessonFile);
    return false;
}

void Tfrm_LessonClick::selectCell(int row, int column) {
    // Cells outside the list are ignored, so callers may step past its edges.
    if (row < 0 || column < 0 || row >= m_GridChar->rowCount() || column >= kPageColumns)
        return;
    // The list is marked only after a successful turn, so it never shows a page that failed to
    // load.
    if (GridCharSelectCell(row, column))
        showCurrentCell();
}

void Tfrm_LessonClick::showCurrentCell() {
    // Without the blocker, setting the cell would run the currentCellChanged handler again and try
    // to turn to the same page.
    const QSignalBlocker block(m_GridChar);
    m_GridChar->setCurrentCell(m_row, m_column, QItemSelectionModel::ClearAndSelect);
    m_GridChar->scrollToItem(m_GridChar->item(m_row, m_column));
}

void Tfrm_LessonClick::pageFailure(const QString& file) {
    ui::error(
        this, windowTitle(),
        QStringLiteral("找不到文件，或文件无法读取：\r%1").arg(QDir::toNativeSeparators(file)));
}

bool Tfrm_LessonClick::ShowPage() {
    // A commentary belongs to one page, so it closes whenever a page is shown.
    m_pnl_info->hide();
    const QString picturePath = m_context.layout.lessonPicture(m_book, m_page);
    // The picture is read at the size it will be shown, the design size scaled by m_zoom.
    const QSize shown = pictureSize(designSize(), m_zoom);
    const QImage picture = picturePath.isEmpty() ? QImage() : readPictureFile(picturePath, shown);
    if (picture.isNull()) {
        // With no path for the page, the message names the page label with ".jpg" appended.
        pageFailure(picturePath.isEmpty() ? m_page + QStringLiteral(".jpg") : picturePath);
        return false;
    }
    m_imgshow->setPixmap(QPixmap::fromImage(picture));
    m_imgshow->resize(shown);
    const int left = (boxSize().width() - shown.width()) / 2;
    // The picture is centred across the box, and its left edge never goes below 0 when it is wider
    // than the box.
    m_imgshow->move(left < 1 ? 0 : left, 0);
    resizeCanvas();

    // Regions and frames of the old page go before the new ones are placed.
    clearRegions();

    // Without its timing files the page still shows, without regions.
    QStringList lessonLines;
    QStringList previousLines;
    if (m_lessonFile.size() >= 1) {
        const QString file = m_context.layout.lessonTimingFile(m_book, m_lessonFile);
        const auto lines = file.isEmpty() ? std::nullopt : readLessonLines(file);
        if (!lines) {
            pageFailure(file.isEmpty() ? m_lessonFile + QStringLiteral(".lrc") : file);
            // The picture is already shown, so this still counts as a turned page, only without
            // regions.
            return true;
        }
        lessonLines = *lines;
    }
    // A previous lesson name is read only when it has at least two characters.
    if (m_previousLessonFile.size() >= 2) {
        const QString file = m_context.layout.lessonTimingFile(m_book, m_previousLessonFile);
        const auto lines = file.isEmpty() ? std::nullopt : readLessonLines(file);
        if (!lines) {
            pageFailure(file.isEmpty() ? m_previousLessonFile + QStringLiteral(".lrc") : file);
            return true;
        }
        previousLines = *lines;
    }
    const PageRegions regions =
        pageRegions(m_page, lessonLines, m_previousLessonFile, previousLines);
    // pageRegions may replace the previous lesson's name, and later playback uses the replaced
    // one.
    m_previousLessonFile = regions.previousLessonFile;
    const QPoint origin = m_imgshow->pos();
    for (const PageRegion& found : regions.regions) {
        // found.number indexes the label arrays directly, so pageRegions must give numbers from 1
        // to kMaxPageRegions.
        RegionLabel* label = m_labels[size_t(found.number)];
        const RegionBehaviour behaviour = regionBehaviour(found.region, found.set);
        // The region's design rectangle is scaled by the zoom and shifted to the picture's
        // position on the canvas.
        label->setGeometry(regionRect(found.region, m_zoom, origin));
        label->setProperty("hint", behaviour.datum);
        m_regionTexts[size_t(found.number)] = behaviour.text;
        m_behaviours[size_t(found.number)] = behaviour;
        // Tab reaches the regions that do something on a click, in page order.
        label->setFocusPolicy(behaviour.click == ClickAction::None ? Qt::NoFocus : Qt::StrongFocus);
        label->setAccessibleName(regionName(behaviour));
        label->show();
        label->raise();
    }
    // The commentary panel is raised last so that the new labels never cover it.
    m_pnl_info->raise();
    return true;
}

void Tfrm_LessonClick::clearRegions() {
    HideFrame();
    for (int tag = 1; tag <= kMaxPageRegions; ++tag) {
        m_labels[size_t(tag)]->hide();
        m_regionTexts[size_t(tag)].clear();
        m_behaviours[size_t(tag)] = {};
    }
}

QString Tfrm_LessonClick::regionText(int tag) const {
    // Tags outside 1..kMaxPageRegions give an empty text.
    return tag >= 1 && tag <= kMaxPageRegions ? m_regionTexts[size_t(tag)] : QString();
}

QList<QLabel*> Tfrm_LessonClick::visibleRegions() const {
    QList<QLabel*> shown;
    for (int tag = 1; tag <= kMaxPageRegions; ++tag)
        if (m_labels[size_t(tag)]->isVisibleTo(m_canvas))
            shown << m_labels[size_t(tag)];
    return shown;
}

// ---- navigation --------------------------------------------------------------------

void Tfrm_LessonClick::btnpreClick() {
    // Steps back one cell, wrapping to the last column of the row above; at cell 0,0 a note says
    // the contents page is first.
    if (m_column > 0)
        selectCell(m_row, m_column - 1);
    else if (m_row == 0)
        ui::information(this, kBrowseTitle, kAtContents);
    else
        selectCell(m_row - 1, kPageColumns - 1);
}

void Tfrm_LessonClick::btnnextClick() {
    // Steps forward one cell, wrapping to the next row; empty cells along the way are refused by
    // GridCharSelectCell, which may show the last-page note.
    if (m_column < kPageColumns - 1)
        selectCell(m_row, m_column + 1);
    else if (m_row >= m_GridChar->rowCount() - 1)
        ui::information(this, kBrowseTitle, kAtLastPage);
    else
        selectCell(m_row + 1, 0);
}

void Tfrm_LessonClick::btnmuluClick() {
    selectCell(0, 0);
}

void Tfrm_LessonClick::JumpToPage(const RegionLabel* label) {
    // The target's lesson comes from the contents when its cell is selected; a target
    // the list does not have changes nothing.
    const QString target = regionHint(label);
    // Searches row by row for the first cell whose label equals the region's datum.
    for (int row = 0; row < m_GridChar->rowCount(); ++row)
        for (int column = 0; column < kPageColumns; ++column) {
            const QTableWidgetItem* cell = m_GridChar->item(row, column);
            if (cell && cell->text() == target) {
                selectCell(row, column);
                return;
            }
        }
}

void Tfrm_LessonClick::lbl_bookClick() {
    // The volume menu opens only when the settings allow every volume.
    if (!m_context.settings.allVolumes())
        return;
    // The menu opens 60 px right of the strip and 4 px above the foot of the book title, in window
    // coordinates.
    const QPoint at(m_pnlcontrol->geometry().right() + 1 + 60,
                    m_lbl_book->geometry().bottom() + 1 - 4);
    m_popbook->popup(mapToGlobal(at));
}

void Tfrm_LessonClick::chooseVolume(int book) {
    if (book < 1 || book > kVolumeCount)
        return;
    setVolume(book);
    // The old volume's page went with its list: the new contents page is the current
    // one even when its picture cannot show, and then nothing of the old page stays.
    m_row = m_column = 0;
    m_page = m_lessonFile = kContentsPage;
    m_previousLessonFile.clear();
    showCurrentCell();
    if (!ShowPage()) {
        m_imgshow->setPixmap(QPixmap());
        clearRegions();
    }
}

void Tfrm_LessonClick::pnlcontrolClick() {
    const bool show = !m_sideShown;
    m_sideShown = show;
    m_pnlmulu->setVisible(show);
    m_pnlcontrol->setText(show ? QStringLiteral(">") : QStringLiteral("<"));
    // The box width has changed, so the picture is fitted to it again.
    layoutWindow();
    zoomFit();
}

// ---- zoom, captions, full screen -----------------------------------------------------

void Tfrm_LessonClick::setZoom(int percent) {
    // Clearing the steps makes later zoomIn and zoomOut start from this value.
    m_zoomSteps.clear();
    applyZoom(percent);
}

void Tfrm_LessonClick::applyZoom(int percent) {
    // Scroll bars go off first so that sizing and showing use the whole box; they come back as the
    // new size needs.
    m_zoom = std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
    hideScrollBars();
    resizePicture();
    centrePicture();
    // Before the first show only the size is set; FormShow shows the page later.
    if (m_shown)
        ShowPage();
    updateScrollBars();
}

void Tfrm_LessonClick::zoomFit() {
    hideScrollBars();
    setZoom(fitZoom(fitBox(boxSize()), designSize()));
    // The bar is placed again after fitting.
    placeBottomBar();
}

void Tfrm_LessonClick::zoomIn() {
    // Unlike setZoom, stepping keeps m_zoomSteps, so repeated steps follow its sequence.
    applyZoom(m_zoomSteps.zoomIn(m_zoom));
}

void Tfrm_LessonClick::zoomOut() {
    applyZoom(m_zoomSteps.zoomOut(m_zoom));
}

void Tfrm_LessonClick::captionLarger() {
    const CaptionSizeStep step = largerCaption(m_captionSize);
    // At the limit the note appears and the size from step is still stored; the new size applies
    // to captions shown from then on.
    if (step.atLimit)
        ui::information(this, kFontSizeTitle, kLargestCaption);
    m_captionSize = step.size;
}

void Tfrm_LessonClick::captionSmaller() {
    const CaptionSizeStep step = smallerCaption(m_captionSize);
    if (step.atLimit)
        ui::information(this, kFontSizeTitle, kSmallestCaption);
    m_captionSize = step.size;
}

void Tfrm_LessonClick::captionDefault() {
    m_captionSize = m_defaultCaptionSize;
}

void Tfrm_LessonClick::btnfullClick() {
    // The window's own screen is preferred; without one, the primary screen or a 1440×900
    // rectangle is used.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1440, 900);
    const bool visible = isVisible();
    // The button's caption, not m_fullScreen, decides which way the window switches.
    if (m_btnfull->text() == kFullScreen) {
        setWindowFlag(Qt::FramelessWindowHint, true);
        setGeometry(screenRect);
        m_btnfull->setText(kLeaveFullScreen);
        m_fullScreen = true;
    } else {
        setWindowFlag(Qt::FramelessWindowHint, false);
        setGeometry(windowedGeometry(screenRect));
        m_btnfull->setText(kFullScreen);
        m_fullScreen = false;
    }
    // Changing the frame hides a window; it comes back at once.
    if (visible) {
        show();
        raise();
        activateWindow();
    }
    layoutWindow();
    hideScrollBars();
    // The fit zoom is set directly rather than through setZoom, so the page is shown once below
    // instead of twice.
    m_zoomSteps.clear();
    m_zoom = fitZoom(fitBox(boxSize()), designSize());
    resizePicture();
    centrePicture();
    // On the contents cell the page state is reset to the contents page with no previous lesson.
    if (m_row == 0 && m_column == 0) {
        m_previousLessonFile.clear();
        m_page = m_lessonFile = kContentsPage;
    }
    ShowPage();
    updateScrollBars();
}

// ---- closing -----------------------------------------------------------------------

void Tfrm_LessonClick::btnexitClick() {
    // Closing goes through closeEvent, where the recording panel may refuse it.
    close();
}

void Tfrm_LessonClick::closeEvent(QCloseEvent* event) {
    // m_closing makes the teardown run once, even if close is called again.
    if (!m_closing) {
        // The recording panel can refuse the close; the event is ignored and the reader stays
        // open.
        if (!m_pnlrec->readerMayClose()) {
            event->ignore();
            return;
        }
        m_closing = true;
        m_pnlrec->readerClosing();
        // The timer stops before the sound so that StopAtSegmentEnd no longer polls it.
        m_FTimer.stop();
        m_FHandle.stop();
        restoreMainWindow();
    }
    event->accept();
}

void Tfrm_LessonClick::restoreMainWindow() {
    QWidget* main = m_context.mainWindow;
    if (!main)
        return;
    // The main window went off screen to the left when the reader opened; the same
    // move brings it back.
    main->move(-main->x() - 5000, main->y());
    main->show();
    main->raise();
    main->activateWindow();
}

// ---- regions -----------------------------------------------------------------------

void Tfrm_LessonClick::regionClicked(int tag) {
    // Tags come from the labels' signals; anything outside the label range is ignored.
    if (tag < 1 || tag > kMaxPageRegions)
        return;
    const RegionLabel* label = m_labels[size_t(tag)];
    const RegionBehaviour& behaviour = m_behaviours[size_t(tag)];
    switch (behaviour.click) {
    case ClickAction::GoToPage:
        JumpToPage(label);
        break;
    case ClickAction::PlayWord:
        PlayWord(regionHint(label));
        break;
    case ClickAction::PlayTimePair:
        PlayTimePair(regionHint(label), label->geometry());
        break;
    case ClickAction::OpenCommentary:
        OpenCommentary(regionHint(label), label->geometry());
        break;
    case ClickAction::None:
        break;
    }
}

void Tfrm_LessonClick::regionEntered(int tag) {
    if (tag < 1 || tag > kMaxPageRegions)
        return;
    const QRect region = m_labels[size_t(tag)]->geometry();
    const QString& text = m_regionTexts[size_t(tag)];
    // The hover style stored by ShowPage picks the decoration; its text comes from m_regionTexts
    // under the same tag.
    switch (m_behaviours[size_t(tag)].hover) {
    case HoverStyle::Frame:
        ShowFrame(region, Shape::Kind::RoundedFrame);
        break;
    case HoverStyle::FrameAndCaption:
        ShowFrameAndCaption(region, text);
        break;
    case HoverStyle::Translation:
        ShowTranslation(region, text);
        break;
    case HoverStyle::CommentaryHint:
        ShowCommentaryHint(region);
        break;
    case HoverStyle::None:
        break;
    }
}

void Tfrm_LessonClick::ShowFrame(const QRect& region, Shape::Kind kind) {
    // A plain frame hides any caption box, so only one hover decoration shows at a time.
    m_shpshow->setKind(kind, Qt::red);
    m_shpshow->setGeometry(region);
    m_shpshow->show();
    m_shpshow->raise();
    m_shpTrans->hide();
    m_lblTrans_chinese->hide();
}

QFont Tfrm_LessonClick::captionFont() const {
    // Captions and translations of the pinyin lessons are pinyin: the face must draw
    // every toned vowel.
    return ui::pinyinFont(m_captionSize * 4 / 3);
}

TextHeight Tfrm_LessonClick::captionTextHeight(const QString& text) {
    // The label keeps the font and text, and showCaptionBox then shows them; the returned function
    // measures that label's wrapped height at any width.
    m_lblTrans_chinese->setFont(captionFont());
    m_lblTrans_chinese->setText(text);
    return [label = m_lblTrans_chinese](int width) { return label->heightForWidth(width); };
}

void Tfrm_LessonClick::showCaptionBox(const QRect& box, const QColor& background,
                                      const QColor& textColour) {
    // The label and the filled shape share one box, with the label raised above the shape that
    // gives the background.
    ui::setColors(m_lblTrans_chinese, QColor(), textColour);
    m_lblTrans_chinese->setGeometry(box);
    m_shpTrans->setKind(Shape::Kind::Filled, background);
    m_shpTrans->setGeometry(box);
    m_shpTrans->show();
    m_shpTrans->raise();
    m_lblTrans_chinese->show();
    m_lblTrans_chinese->raise();
}

void Tfrm_LessonClick::ShowFrameAndCaption(const QRect& region, const QString& text) {
    ShowFrame(region, Shape::Kind::RoundedFrame);
    // A caption appears only for text of two or more characters that showsShortCaption accepts.
    if (text.size() >= 2 && showsShortCaption(text))
        showCaptionBox(shortCaptionRect(region, text, captionTextHeight(text)), kTeal, Qt::white);
}

void Tfrm_LessonClick::ShowCommentaryHint(const QRect& region) {
    ShowFrame(region, Shape::Kind::RoundedFrame);
    showCaptionBox(commentaryHintRect(region, captionTextHeight(kCommentaryHintText)), kTeal,
                   Qt::white);
}

void Tfrm_LessonClick::ShowTranslation(const QRect& region, const QString& text) {
    ShowFrame(region, Shape::Kind::DottedFrame);
    if (text.isEmpty())
        return;
    const QString shown = withLineBreaks(text);
    m_lblhint_cankao->setFont(captionFont());
    m_lblhint_cankao->setText(shown);
    // The hidden label measures the text unwrapped, and translationRect gets that size together
    // with the picture's rectangle and a wrapped-height function.
    const QSize measured = m_lblhint_cankao->sizeHint();
    showCaptionBox(
        translationRect(region, measured, m_imgshow->geometry(), captionTextHeight(shown)),
        kDarkRed, Qt::yellow);
}

void Tfrm_LessonClick::HideFrame() {
    m_shpshow->hide();
    m_shpTrans->hide();
    m_lblTrans_chinese->hide();
}

void Tfrm_LessonClick::OpenCommentary(const QString& hint, const QRect& region) {
    // A region without a datum opens no commentary.
    if (hint.isEmpty())
        return;
    const QString text = commentaryText(hint);
    m_txtinfo->setPlainText(text);
    // Lines as the memo shows them, wrapped ones included.
    const QFontMetrics metrics(m_txtinfo->font());
    // The width left for text: the memo's width, less both document margins and the width of a
    // scroll bar.
    const int width = m_txtinfo->width() - 2 * int(m_txtinfo->document()->documentMargin()) -
                      m_txtinfo->verticalScrollBar()->sizeHint().width();
    // Lines are the wrapped text height divided by the line spacing, e.g. 540 px at 27 px spacing
    // gives 20 lines, compared with kCommentaryScrollLines.
    const int lines =
        metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, text)
            .height() /
        std::max(1, metrics.lineSpacing());
    m_txtinfo->setVerticalScrollBarPolicy(lines >= kCommentaryScrollLines ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAlwaysOff);
    // An open panel keeps the place it was dragged to; only a closed one is placed beside the
    // region.
    if (!m_pnl_info->isVisible())
        m_pnl_info->setGeometry(
            commentaryPanelRect(region, m_pnl_info->size(), m_imgshow->height()));
    m_pnl_info->show();
    m_pnl_info->raise();
}

// ---- sound -------------------------------------------------------------------------

void Tfrm_LessonClick::startSound() {
    // Keeping pitch changes the tempo; otherwise the frequency is scaled, e.g. 44100 × 1.1 = 48510
    // Hz.
    if (m_keepPitch)
        m_FHandle.setTempo(m_speed);
    else
        m_FHandle.setFrequency(float(m_FHandle.sampleRate()) * m_speed);
}

void Tfrm_LessonClick::PlayWord(const QString& hint) {
    // Any earlier sound is freed and the segment is cleared, so a word always plays whole and
    // StopAtSegmentEnd leaves it alone.
    m_FTimer.stop();
    m_FHandle.free();
    m_segment = {};
    const QString path = m_context.layout.wordSound(SoundFileName(hint.trimmed()));
    // A word without a sound file plays nothing.
    if (path.isEmpty() || !m_FHandle.createFile(path))
        return;
    startSound();
    m_FHandle.play(false);
}

void Tfrm_LessonClick::PlayTimePair(const QString& hint, const QRect& region) {
    // The start is the text between "[" and ",", and the end the text between "," and "]"; either
    // failing to parse stops here.
    const auto start = parseTime(textBetween(hint, u"[", u","));
    const auto end = parseTime(textBetween(hint, u",", u"]"));
    if (!start || !end)
        return;
    // recordingLessonFile chooses between the page's lesson and the previous one from the region's
    // left edge and the picture's position and width.
    const QString lesson = recordingLessonFile(m_lessonFile, m_previousLessonFile, region.left(),
                                               m_imgshow->x(), m_imgshow->width());
    PlaySegment(m_context.layout.lessonRecording(m_book, lesson), {*start, *end});
}

void Tfrm_LessonClick::PlaySegment(const QString& file, const TimePair& pair) {
    // A missing recording leaves the sound already playing untouched.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    m_FTimer.stop();
    m_FHandle.free();
    m_segment = {};
    if (!m_FHandle.createFile(file))
        return;
    startSound();
    // When plays rejects the pair, the file is loaded at the current speed but not played.
    if (!plays(pair))
        return;
    // The seconds of the pair are turned into byte positions through the stream's own conversion.
    m_segment = segmentBytes(pair, [this](double s) { return m_FHandle.secondsToBytes(s); });
    m_FHandle.setPosition(m_segment.start);
    // The mixer stops the sound exactly at the segment's end; the timer only sees that
    // the end was reached and switches itself off.
    if (m_segment.end != 0)
        m_FHandle.setEndPosition(m_segment.end);
    // The timer starts only when playback starts.
    if (m_FHandle.play(false))
        m_FTimer.start();
    // The recording panel takes this segment as its reference once the file has loaded.
    m_pnlrec->setReference(file, pair.start, pair.end);
}

void Tfrm_LessonClick::StopAtSegmentEnd() {
    if (m_segment.end != 0 && reachedSegmentEnd(m_segment, m_FHandle.position())) {
        m_FHandle.stop();
        m_FTimer.stop();
    }
}

StreamState Tfrm_LessonClick::streamState() const {
    // No valid stream reads as NoSound; any state other than playing or paused reads as Stopped.
    if (!m_FHandle.isValid())
        return StreamState::NoSound;
    switch (m_FHandle.state()) {
    case AudioStream::Playing:
        return StreamState::Playing;
    case AudioStream::Paused:
        return StreamState::Paused;
    default:
        return StreamState::Stopped;
    }
}

void Tfrm_LessonClick::stopPlayback() {
    if (m_FHandle.isValid())
        m_FHandle.stop();
}

// Any third action leaves the stream as it is.
static void runPause(AudioStream& stream, PauseAction action) {
    if (action == PauseAction::Pause)
        stream.pause();
    else if (action == PauseAction::Resume)
        stream.play(false);
}

void Tfrm_LessonClick::pausePlayback() {
    runPause(m_FHandle, pauseCommand(streamState()));
}

void Tfrm_LessonClick::resumePlayback() {
    runPause(m_FHandle, resumeCommand(streamState()));
}

void Tfrm_LessonClick::pictureDoubleClick() {
    runPause(m_FHandle, linvora::pictureDoubleClick(streamState()));
}

void Tfrm_LessonClick::applySpeedToStream() {
    if (!m_FHandle.isValid())
        return;
    // The new rate comes from the current one, with a base of 1 for tempo and the sample rate for
    // frequency.
    if (m_keepPitch)
        m_FHandle.setTempo(rateAfterSpeedChange(m_FHandle.tempo(), m_speed, 1.0f));
    else
        m_FHandle.setFrequency(
            rateAfterSpeedChange(m_FHandle.frequency(), m_speed, float(m_FHandle.sampleRate())));
}

void Tfrm_LessonClick::changeSpeed(float factor) {
    // At a bound the button does nothing more, to the playing sound neither.
    if (factor == m_speed)
        return;
    m_speed = factor;
    applySpeedToStream();
}

void Tfrm_LessonClick::speedFaster() {
    changeSpeed(fasterSpeed(m_speed));
}

void Tfrm_LessonClick::speedSlower() {
    changeSpeed(slowerSpeed(m_speed));
}

void Tfrm_LessonClick::speedNormal() {
    // Unlike changeSpeed, this always reapplies the speed to the sound, even when it is already
    // normal.
    m_speed = kNormalSpeed;
    applySpeedToStream();
}

void Tfrm_LessonClick::setKeepPitch(bool keep) {
    if (keep == m_keepPitch)
        return;
    // The playing sound changes over at the speed it has now.
    if (m_FHandle.isValid()) {
        // The speed carries across: a frequency of 48510 at 44100 gives 1.1, which becomes the
        // tempo; going back, a tempo of 1.1 becomes 1 with a frequency of 48510.
        const float speed =
            keep ? m_FHandle.frequency() / float(m_FHandle.sampleRate()) : m_FHandle.tempo();
        if (keep) {
            m_FHandle.setFrequency(0);
            m_FHandle.setTempo(speed);
        } else {
            m_FHandle.setTempo(1.0f);
            m_FHandle.setFrequency(float(m_FHandle.sampleRate()) * speed);
        }
    }
    m_keepPitch = keep;
    m_keepPitchAction->setChecked(keep);
    // The choice is stored only when the context supplies a way to store it.
    if (m_context.storeKeepPitch)
        m_context.storeKeepPitch(keep);
}

// ---- mouse -------------------------------------------------------------------------

bool Tfrm_LessonClick::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_canvas) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // A left press on the canvas starts a drag from that point.
                m_dragging = true;
                m_dragFrom = mouse->position().toPoint();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_dragging || !(mouse->buttons() & Qt::LeftButton))
                break;
            const ScrollBars bars = scrollBars(boxSize(), pageAreaSize(m_imgshow->size()));
            // A page that fits the box has nothing to scroll, so the drag does nothing.
            if (!bars.horizontal && !bars.vertical)
                break;
            const QPoint scroll(m_sbox->horizontalScrollBar()->value(),
                                m_sbox->verticalScrollBar()->value());
            const QPoint to = dragScroll(scroll, bars, m_dragFrom, mouse->position().toPoint());
            m_sbox->horizontalScrollBar()->setValue(to.x());
            m_sbox->verticalScrollBar()->setValue(to.y());
            // The move is consumed so that the canvas sees no drag of its own.
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        case QEvent::MouseButtonDblClick:
            // A double click on the page pauses or resumes the sound and goes no further.
            pictureDoubleClick();
            return true;
        default:
            break;
        }
    } else if (watched == m_lbl_book) {
        if (event->type() == QEvent::MouseButtonRelease) {
            lbl_bookClick();
            return true;
        }
    } else if (watched == m_Panel8) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // Keeps the cursor's offset from the panel's corner; moving the panel by that
                // offset makes it follow the cursor.
                m_infoDragFrom = mouse->globalPosition().toPoint() - m_pnl_info->pos();
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                m_pnl_info->move(mouse->globalPosition().toPoint() - m_infoDragFrom);
                return true;
            }
        }
    } else if (watched == m_Label2) {
        if (event->type() == QEvent::Enter)
            m_Label2->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
        else if (event->type() == QEvent::Leave)
            m_Label2->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        else if (event->type() == QEvent::MouseButtonRelease) {
            m_pnl_info->hide();
            return true;
        }
    } else if (watched == m_txtinfo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // These keys are swallowed; all other keys reach the memo for scrolling.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace linvora
