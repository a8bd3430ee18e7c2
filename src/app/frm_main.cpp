#include "frm_main.h"

#include "audio_engine.h"
#include "char_record.h"
#include "curriculum.h"
#include "data_paths.h"
#include "focus_typing.h"
#include "frm_lessoninfo.h"
#include "frm_pinyin.h"
#include "frm_showwrite.h"
#include "frm_unitinfo.h"
#include "home_commands.h"
#include "icons.h"
#include "look.h"
#include "message_box.h"
#include "movie_player.h"
#include "narration_index.h"
#include "pad_link.h"
#include "regular_file.h"
#include "settings_menu.h"
#include "text_codec.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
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

constexpr int kTreeWidth = 201;
const char* const kHintKey = "hintKey";
const char* const kTag = "tag";

const QString kStartStatus = QStringLiteral("请选择相应的课文，进行每课内容的学习或练习！");
const QString kTimeCaption = QStringLiteral("计时开始");
// A lesson's sentence index has a line per sentence: a few kilobytes.
constexpr qint64 kMaxSentenceIndexBytes = 1024 * 1024;
// How long after the window first appears the sound devices are opened.
constexpr int kAudioStartDelayMs = 200;

QFont windowFont() {
    return ui::pixelFont(QStringLiteral("楷体_GB2312"), 20);
}

int levelOf(const QTreeWidgetItem* item) {
    int level = 0;
    for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

int positionOf(const QTreeWidgetItem* item) {
    return item->parent()
               ? item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item))
               : item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

} // namespace

Tfrm_Main::Tfrm_Main(QWidget* parent)
    : QMainWindow(parent), m_store(paths::settingsFile()),
      m_voiceStream(std::make_unique<AudioStream>()),
      m_lessonStream(std::make_unique<AudioStream>()),
      m_testStream(std::make_unique<AudioStream>()),
      m_gameMusicStream(std::make_unique<AudioStream>()),
      m_flashbgSound(std::make_unique<AudioStream>()) {
    setObjectName(QStringLiteral("Tfrm_Main"));
    setWindowTitle(QStringLiteral("Linvora"));

    // Settings first: without them nothing can be found.
    if (!m_store.isLoaded()) {
        ui::information(nullptr, QStringLiteral("程序错误！"),
                        QStringLiteral("无法载入软件所需资源！"));
        m_hint = QStringLiteral("程序错误");
        return;
    }
    m_layout = DataLayout(settings().banBen);

    buildWindow();

    // Unit-summary menus of a one-volume installation show only that volume.
    for (int v = 1; v <= int(m_unitMenus.size()); ++v)
        m_unitMenus[size_t(v - 1)]->menuAction()->setVisible(settings().unitSummaryMenuVisible(v));

    // Window placement: the whole screen, borderless when asked for.
    const QScreen* screen = QGuiApplication::primaryScreen();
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

    m_lesson.testFontName = QStringLiteral("宋体");
    m_lesson.testFontSizes = testFontSizesAtStart(settings().testFontSize);
    m_lesson.testBackColor = 0xFDF9EE;

    m_movieUrlFolder = movieUrlFolder(programFolder() + u'/');

    // Opening the sound libraries and devices takes several milliseconds: that
    // waits until the window is up (startAudio), unless a sound is asked for first.
    AudioEngine::instance().deferInit();

    // The pad's stored start-up choice is applied a second after creation.
    m_padLink = new PadLink(this);
    connect(m_padLink, &PadLink::textRecognized, this,
            [](const QString& text) { typeIntoFocus(text); });
    m_tim_hand = new QTimer(this);
    m_tim_hand->setObjectName(QStringLiteral("tim_hand"));
    m_tim_hand->setSingleShot(true);
    m_tim_hand->setInterval(1000);
    connect(m_tim_hand, &QTimer::timeout, this, &Tfrm_Main::tim_handTimer);
    m_tim_hand->start();

    // The home movie is loaded by the home entry at the end of loading the contents.
    m_pnlrszc->show();
    m_FlashPlay_Main->hide();
    m_tv_mulu->show();
    loadbanben();
}

Tfrm_Main::~Tfrm_Main() {
    qApp->removeEventFilter(this);
}

void Tfrm_Main::buildWindow() {
    ui::setUpFonts();
    if (!dynamic_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
    // Toolbar, menus and status bar use the window's font.
    setFont(windowFont());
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
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter, 1);

    m_tv_mulu = new QTreeWidget(m_splitter);
    m_tv_mulu->setObjectName(QStringLiteral("tv_mulu"));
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
    connect(m_tv_mulu, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { tv_muluChange(current); });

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
    workLayout->addWidget(m_pnl_rszc, 1);
    m_splitter->addWidget(m_tv_mulu);
    m_splitter->addWidget(workSide);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kTreeWidth, 1060});
    setCentralWidget(central);

    buildStatusBar();

    m_pnltime = new QLabel(kTimeCaption, this);
    m_pnltime->setObjectName(QStringLiteral("pnltime"));
    m_pnltime->setFixedSize(200, 28);
    m_pnltime->setAlignment(Qt::AlignCenter);
    ui::setColors(m_pnltime, ui::bgr(0x0000CA), Qt::yellow);
    m_pnltime->setFont(ui::pixelFont(QStringLiteral("宋体"), 20, true));
    m_pnltime->hide();

    m_pnl_shijuan = ui::colouredPanel(this, "pnl_shijuan", Qt::white);
    m_pnl_shijuan->hide();
}

QToolButton* Tfrm_Main::addToolButton(const char* name, const QString& caption, const char* hintKey,
                                      bool mode) {
    auto* button = new QToolButton(m_toolbar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setIcon(toolbarIcon(button->objectName()));
    button->setIconSize(QSize(34, 34));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(93, 63);
    button->setAutoRaise(true);
    button->setProperty(kHintKey, QString::fromLatin1(hintKey));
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
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);

    m_TBlesson = addToolButton("TBlesson", QStringLiteral("同步学课文"), "tbxkw", true);
    m_tb_zcxx = addToolButton("tb_zcxx", QStringLiteral(" 字词学习 "), "zcxx", true);
    m_tbtest = addToolButton("tbtest", QStringLiteral(" 每课测验 "), "mkcy", true);
    m_ToolButton5 = addToolButton("ToolButton5", QStringLiteral("综合测试"), "zhcs", false);
    m_toolbar->addSeparator();
    m_tb_zcsj = addToolButton("tb_zcsj", QStringLiteral(" 字词速记 "), "zcsj", true);
    m_TB_zclx = addToolButton("TB_zclx", QStringLiteral(" 字词练习 "), "zclx", true);
    m_TB_listenAndWrite =
        addToolButton("TB_listenAndWrite", QStringLiteral(" 我念你写 "), "wnnx", true);
    m_tb_zxxx = addToolButton("tb_zxxx", QStringLiteral("专项学习"), "zxxx", true);
    m_toolbar->addSeparator();
    m_TB_Szb = addToolButton("TB_Szb", QStringLiteral(" 生字表 "), "szb", false);
    m_toolbar->addSeparator();
    m_ToolButton3 = addToolButton("ToolButton3", QStringLiteral(" 设 置 "), "set", false);
    m_ToolButton1 = addToolButton("ToolButton1", QStringLiteral(" 退  出 "), "home", false);

    m_ToolButton5->setMenu(m_pop_ceshi);
    m_ToolButton5->setPopupMode(QToolButton::InstantPopup);
    m_TB_zclx->setMenu(m_popzclx);
    m_TB_zclx->setPopupMode(QToolButton::InstantPopup);
    m_tb_zxxx->setMenu(m_pmzhuanxiang);
    m_tb_zxxx->setPopupMode(QToolButton::InstantPopup);
    m_ToolButton3->setMenu(m_popset);
    m_ToolButton3->setPopupMode(QToolButton::InstantPopup);

    // Modes whose windows are not part of the program yet stay visible but unusable.
    for (QToolButton* b :
         {m_tbtest, m_ToolButton5, m_tb_zcsj, m_TB_zclx, m_TB_listenAndWrite, m_TB_Szb})
        b->setEnabled(false);

    connect(m_TBlesson, &QToolButton::clicked, this, &Tfrm_Main::TBlessonClick);
    connect(m_tb_zcxx, &QToolButton::clicked, this, &Tfrm_Main::tb_zcxxClick);
    connect(m_ToolButton1, &QToolButton::clicked, this, &Tfrm_Main::ToolButton1Click);
}

void Tfrm_Main::buildMenus() {
    const auto menu = [this](const char* name, const QString& title) {
        auto* m = new QMenu(title, this);
        m->setObjectName(QString::fromLatin1(name));
        // A menu is a window of its own and does not take its parent's font.
        m->setFont(windowFont());
        return m;
    };
    const auto action = [](QMenu* m, const char* name, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    // Settings.
    m_popset = menu("popset", {});
    m_mnu_start_grade = menu("mnu_start_grade", QStringLiteral("软件启动时默认年级"));
    m_mnu_start_grade->menuAction()->setObjectName(QStringLiteral("mnu_start_grade"));
    m_popset->addMenu(m_mnu_start_grade);
    for (int g = 1; g <= 6; ++g) {
        QAction* item = action(m_mnu_start_grade,
                               QStringLiteral("mnu_default_xinban%1").arg(g).toLatin1().constData(),
                               QStringLiteral("%1年级").arg(g));
        item->setCheckable(true);
        item->setChecked(g == 1);
        connect(item, &QAction::triggered, this, [this, g] { defaultGradeClick(g); });
        m_gradeItems.push_back(item);
    }
    m_popset->addSeparator()->setObjectName(QStringLiteral("N2"));
    QMenu* pad = menu("N15", QStringLiteral("手写板"));
    pad->menuAction()->setObjectName(QStringLiteral("N15"));
    connect(action(pad, "N16", QStringLiteral("打开手写板")), &QAction::triggered, this,
            &Tfrm_Main::N16Click);
    connect(action(pad, "N17", QStringLiteral("手写板启动设置")), &QAction::triggered, this,
            &Tfrm_Main::N17Click);
    m_popset->addMenu(pad);
    QMenu* popsize = menu("popsize", QStringLiteral("字体大小（测验）"));
    popsize->menuAction()->setObjectName(QStringLiteral("popsize"));
    for (const FontSizeChoice& choice : kTestFontSizeChoices) {
        QAction* item = action(popsize, choice.objectName, QString::fromUtf8(choice.caption));
        item->setCheckable(true);
        item->setData(choice.size);
        connect(item, &QAction::triggered, this, [this, item] { N12Click(item); });
        m_fontSizeItems.push_back(item);
    }
    m_popset->addMenu(popsize);
    markFontSize(m_fontSizeItems[kDefaultFontSizeChoice]);
    m_popset->addSeparator()->setObjectName(QStringLiteral("N5"));
    m_N1 = action(m_popset, "N1", QStringLiteral("语音提示"));
    m_N1->setCheckable(true);
    m_N1->setVisible(false);

    // Comprehensive test papers, one sub-menu per volume.
    m_pop_ceshi = menu("pop_ceshi", {});
    static const char* const kPaperMenus[] = {
        "MenuItem13", "MenuItem14", "MenuItem15", "MenuItem16",  "N13",         "mnu_ceshi6",
        "mnu_ceshi7", "mnu_ceshi8", "mnu_ceshi9", "mnu_ceshi10", "mnu_ceshi11", "mnu_ceshi12"};
    for (int v = 0; v < kVolumeCount; ++v) {
        QMenu* sub = menu(kPaperMenus[v], volumeCaptions()[v]);
        sub->menuAction()->setObjectName(QString::fromLatin1(kPaperMenus[v]));
        sub->menuAction()->setProperty(kTag, v + 1);
        m_pop_ceshi->addMenu(sub);
    }

    // Drills.
    m_popzclx = menu("popzclx", {});
    for (const auto& [name, caption] :
         {std::pair{"N21", "听发音认汉字"}, std::pair{"N19", "看拼音认汉字"},
          std::pair{"N20", "听发音认拼音"}, std::pair{"N18", "看汉字认拼音"}})
        action(m_popzclx, name, QString::fromUtf8(caption))->setCheckable(true);

    // Topic study and the unit summaries of every volume.
    m_pmzhuanxiang = menu("pmzhuanxiang", {});
    action(m_pmzhuanxiang, "MenuItem34", QStringLiteral("汉语拼音的动画学习"));
    action(m_pmzhuanxiang, "N23", QStringLiteral("近义词、反义词学习"));
    m_pmzhuanxiang->addSeparator()->setObjectName(QStringLiteral("N24"));
    static const char* const kUnitNames[] = {"第一单元", "第二单元", "第三单元", "第四单元",
                                             "第五单元", "第六单元", "第七单元", "第八单元"};
    for (int v = 1; v <= kVolumeCount; ++v) {
        const QString name =
            v == 1 ? QStringLiteral("danyuan") : QStringLiteral("danyuan%1").arg(v);
        QMenu* sub = menu(name.toLatin1().constData(),
                          volumeCaptions()[v - 1] + QStringLiteral("单元知识点归纳"));
        sub->menuAction()->setObjectName(name);
        sub->menuAction()->setProperty(kTag, v);
        for (int u = 1; u <= kMostUnits; ++u) {
            if (!hasUnitSummary(v, u))
                continue;
            QAction* item = sub->addAction(QString::fromUtf8(kUnitNames[u - 1]));
            item->setProperty(kTag, u);
        }
        m_pmzhuanxiang->addMenu(sub);
        m_unitMenus.push_back(sub);
    }
    connect(findChild<QAction*>(QStringLiteral("MenuItem34")), &QAction::triggered, this,
            &Tfrm_Main::MenuItem34Click);
    for (QMenu* sub : m_unitMenus)
        for (QAction* item : sub->actions())
            connect(item, &QAction::triggered, this, [this, item] { unitItemClick(item); });
    // Entries of features that are not part of the program yet.
    for (QAction* a : m_popzclx->actions())
        a->setEnabled(false);
    findChild<QAction*>(QStringLiteral("N23"))->setEnabled(false);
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
    m_FlashPlay_Main->hide();

    m_pnl_zc = ui::colouredPanel(m_pnlrszc, "pnl_zc", ui::bgr(0x03BC80));
    const auto barButton = [this](const QString& name, const QString& caption) {
        auto* b = new QToolButton(m_pnl_zc);
        b->setObjectName(name);
        b->setText(caption);
        b->setGeometry(0, 12, kCharButtonWidth, kCharButtonWidth);
        return b;
    };
    for (int i = 0; i < kGroupSize; ++i) {
        m_charButtons[size_t(i)] = barButton(QStringLiteral("btn_zc_%1").arg(i + 1), {});
        connect(m_charButtons[size_t(i)], &QToolButton::clicked, this,
                [this, i] { btn_zc_1Click(m_charButtons[size_t(i)]); });
    }
    m_btn_zc_pre = barButton(QStringLiteral("btn_zc_pre"), QStringLiteral("◀"));
    m_btn_zc_pre->setToolTip(QStringLiteral("上一组"));
    m_btn_zc_next = barButton(QStringLiteral("btn_zc_next"), QStringLiteral("▶"));
    m_btn_zc_next->setToolTip(QStringLiteral("下一组"));
    connect(m_btn_zc_pre, &QToolButton::clicked, this, &Tfrm_Main::btn_zc_preClick);
    connect(m_btn_zc_next, &QToolButton::clicked, this, &Tfrm_Main::btn_zc_nextClick);
    m_pnl_zc->hide();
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

    m_pro_hanzi = new QProgressBar(m_pnl_rszc);
    m_pro_hanzi->setObjectName(QStringLiteral("pro_hanzi"));
    m_pro_hanzi->setTextVisible(false);
    ui::setColors(m_pro_hanzi, Qt::black, Qt::white);
    QPalette bar = m_pro_hanzi->palette();
    bar.setColor(QPalette::Highlight, Qt::red);
    m_pro_hanzi->setPalette(bar);
    m_pro_hanzi->hide();

    m_pnl_lianxu = ui::colouredPanel(m_pnl_rszc, "pnl_lianxu", Qt::black);
    m_pnl_lianxu->resize(185, 38);
    m_pnl_lianxu->hide();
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
        bar->addWidget(label);
        m_statusPanels.push_back(label);
    }
}

// ---- Table of contents -------------------------------------------------------

void Tfrm_Main::loadbanben() {
    leaveOtherModes();
    m_lessonStream->free();
    m_TBlesson->setChecked(true);

    const TableOfContents toc = readTableOfContents(m_layout.tocFile());
    XML2Tree(toc.roots);
    if (!toc.error.isEmpty())
        ui::information(nullptr, QStringLiteral("课本目录"),
                        (toc.roots.empty()
                             ? QStringLiteral("课本目录文件无法读取，目录中没有可以选择的课文。")
                             : QStringLiteral("课本目录文件无法完整读取，部分课文可能无法选择。")) +
                            QStringLiteral("\r\r%1\r%2").arg(m_layout.tocFile(), toc.error));

    const StartSelection start = startSelection(toc.roots, settings(), settings().defaultGrade);
    m_mnu_start_grade->menuAction()->setVisible(!start.hideGradeMenu);
    if (start.checkedGrade)
        for (int g = 1; g <= 6; ++g)
            m_gradeItems[size_t(g - 1)]->setChecked(g == *start.checkedGrade);
    if (start.select)
        m_tv_mulu->setCurrentItem(itemAt(*start.select));
    if (start.expand)
        if (QTreeWidgetItem* item = itemAt(*start.expand))
            item->setExpanded(true);

    TBlessonClick();
    m_TBlesson->setChecked(true);
}

void Tfrm_Main::XML2Tree(const std::vector<TocNode>& roots) {
    m_tv_mulu->clear();
    const auto& icons = treeIcons();
    const auto icon = [&icons](int index) {
        return index >= 0 && size_t(index) < icons.size() ? icons[size_t(index)] : QIcon();
    };
    std::function<void(QTreeWidgetItem*, const TocNode&)> add = [&](QTreeWidgetItem* item,
                                                                    const TocNode& node) {
        item->setText(0, node.text);
        QIcon both = icon(node.imageIndex);
        both.addPixmap(icon(node.selectedIndex).pixmap(22, 22), QIcon::Selected);
        item->setIcon(0, both);
        for (const TocNode& child : node.children)
            add(new QTreeWidgetItem(item), child);
    };
    for (const TocNode& node : roots)
        add(new QTreeWidgetItem(m_tv_mulu), node);
}

QTreeWidgetItem* Tfrm_Main::itemAt(const TreePath& path) const {
    if (path.empty() || path[0] >= m_tv_mulu->topLevelItemCount())
        return nullptr;
    QTreeWidgetItem* item = m_tv_mulu->topLevelItem(path[0]);
    for (size_t i = 1; i < path.size() && item; ++i)
        item = path[i] < item->childCount() ? item->child(path[i]) : nullptr;
    return item;
}

LessonPlace Tfrm_Main::placeOf(QTreeWidgetItem* lessonNode) const {
    QTreeWidgetItem* unit = lessonNode->parent();
    QTreeWidgetItem* volume = unit->parent();
    return {positionOf(volume) + 1, positionOf(unit) + 1, positionOf(lessonNode) + 1,
            volume->text(0), lessonNode->text(0)};
}

void Tfrm_Main::expandOnly(QTreeWidgetItem* node) {
    // One branch open at a time: close what is open outside the new node's path.
    QSet<QTreeWidgetItem*> path;
    for (QTreeWidgetItem* p = node; p; p = p->parent())
        path.insert(p);
    std::function<void(QTreeWidgetItem*)> collapse = [&](QTreeWidgetItem* item) {
        for (int i = 0; i < item->childCount(); ++i)
            collapse(item->child(i));
        if (item->isExpanded() && !path.contains(item))
            item->setExpanded(false);
    };
    for (int i = 0; i < m_tv_mulu->topLevelItemCount(); ++i)
        collapse(m_tv_mulu->topLevelItem(i));
    for (QTreeWidgetItem* p = node; p; p = p->parent())
        p->setExpanded(true);
}

void Tfrm_Main::tv_muluChange(QTreeWidgetItem* node) {
    if (!node)
        return;
    expandOnly(node);
    const int level = levelOf(node);
    if (level == 0) {
        if (QTreeWidgetItem* first = itemAt({positionOf(node), 0, 0, 0}))
            m_tv_mulu->setCurrentItem(first);
        return;
    }
    if (level != 3)
        return;

    const LessonPlace place = placeOf(node);
    m_volumeRecords = VolumeRecords::open(m_layout.charFile(place.volumePosition));
    applyLessonPlace(m_lesson, place, settings());
    m_statusPanels[2]->setText(lessonStatusText(m_lesson));
    readLessonLists(m_lesson, *m_volumeRecords, m_layout.wordFile(place.volumePosition));
    restartActiveMode();
}

void Tfrm_Main::restartActiveMode() {
    ActiveModes modes;
    modes.lessonHome = m_TBlesson->isChecked();
    modes.lessonTest = m_tbtest->isChecked();
    modes.quickBrowse = m_tb_zcsj->isChecked();
    modes.charStudy = m_tb_zcxx->isChecked();
    modes.dictation = m_TB_listenAndWrite->isChecked();
    for (QAction* a : m_popzclx->actions())
        modes.drillChosen = modes.drillChosen || a->isChecked();
    switch (modeToRestart(modes, !m_lesson.lessonChars.isEmpty())) {
    case ModeRestart::LessonHome:
        TBlessonClick();
        break;
    case ModeRestart::CharStudy:
        tb_zcxxClick();
        break;
    case ModeRestart::NoCharacters:
        showNoCharacters();
        break;
    default:
        // The other modes are not part of the program yet; their buttons stay disabled.
        break;
    }
}

void Tfrm_Main::showNoCharacters() {
    stopModeTimers();
    if (!m_pnl_info->isVisible())
        ui::information(this, QStringLiteral("生字说明！"),
                        QStringLiteral("您当前选择的课文，对应的课本中不包含相应的生字内容！\r\r\r"
                                       "请选择其它课文进行相关生字的学习与训练！"));
    showWorkContent(m_pnl_info);
    m_pro_hanzi->hide();
}

// ---- Work area -----------------------------------------------------------------

void Tfrm_Main::showWorkContent(QWidget* content) {
    for (QWidget* w : {m_pnlrszc, m_pnl_info})
        if (w != content)
            w->hide();
    content->show();
    layoutWorkArea();
}

void Tfrm_Main::layoutWorkArea() {
    const QRect area = m_pnl_rszc->rect();
    m_pnlrszc->setGeometry(area);
    m_pnl_info->setGeometry(area);
    const QRect inner = m_pnlrszc->rect();
    const int bar = m_pnl_zc->isVisibleTo(m_pnlrszc) ? 90 : 0;
    m_flashbg->setGeometry(0, 0, inner.width(), inner.height() - bar);
    m_pnl_zc->setGeometry(0, inner.height() - 90, inner.width(), 90);
    m_pro_hanzi->setGeometry(0, area.height() - 30, area.width(), 30);
    m_pnl_lianxu->move(area.width() - m_pnl_lianxu->width() - 20, m_pnl_lianxu->y());
}

// ---- Lesson home ---------------------------------------------------------------

void Tfrm_Main::TBlessonClick() {
    if (!runningTestGuard(
            QStringLiteral("确定要进入同步学课文吗？"),
            QStringLiteral("当前正在进行每课测验，您确定要离开测试页面，进入同步学课文吗？\r\r"
                           "点击确定，进入同步学课文，点击取消，会停留在当前测试的页面中。"))) {
        m_tbtest->setChecked(true);
        return;
    }
    m_pnl_lianxu->hide();
    m_pro_hanzi->hide();
    m_TBlesson->setChecked(true);
    // The narration is not freed: entering the home again lets it go on.
    leaveOtherModes();

    // A lesson node refreshes the numbers; a volume or unit keeps the last lesson's.
    QTreeWidgetItem* node = m_tv_mulu->currentItem();
    if (node && node->childCount() == 0 && levelOf(node) == 3) {
        applyLessonPlace(m_lesson, placeOf(node), settings());
        m_statusPanels[2]->setText(lessonStatusText(m_lesson));
    }

    m_flashbg->show();
    m_FlashPlay_Main->hide();
    // A home movie nobody has touched since it was loaded is still at its start:
    // loading it again would change nothing but the time it takes.
    const QString home = paths::homeMovie();
    if (!m_homeMovieUntouched || m_flashbg->moviePath() != home || m_flashbg->isPlaying() ||
        m_flashbg->currentFrame() != 0) {
        m_flashbg->PutMovie(home);
        m_homeMovieUntouched = true;
    }
    m_flashbg->SetVariable(QStringLiteral("home_commands"), answeredHomeCommands());
    m_pnl_zc->hide();
    layoutWorkArea();
    if (!m_lesson.lessonName.isEmpty()) {
        // The home movie shows the lesson and offers each sentence of the narration.
        const QString narration =
            m_layout.narration(m_lesson.bookCode, m_lesson.unitCode, m_lesson.lessonCode);
        const auto index = readRegularFile(sentenceIndexPath(narration), kMaxSentenceIndexBytes);
        const auto sentences = index ? parseSentenceIndex(*index) : std::vector<SentenceRange>{};
        m_flashbg->SetVariable(QStringLiteral("lesson_title"), m_lesson.lessonName);
        m_flashbg->SetVariable(QStringLiteral("lesson_book"), m_lesson.lessonTitle);
        m_flashbg->SetVariable(QStringLiteral("lesson_sentences"), homeSentences(sentences));
    }

    if (!m_pnlrszc->isVisible())
        showWorkContent(m_pnlrszc);
    m_flashbg->setFocus();
}

void Tfrm_Main::playNarration(const NarrationPart& part) {
    const QString narration =
        m_layout.narration(m_lesson.bookCode, m_lesson.unitCode, m_lesson.lessonCode);
    m_lessonStream->free();
    // A length of 0 reads to the end of the file; an end before the start plays nothing.
    if (part.length >= 0 &&
        m_lessonStream->createFileRange(narration, part.start, part.toEnd ? 0 : part.length))
        m_lessonStream->play(false);
}

void Tfrm_Main::flashbgFSCommand(const QString& command, const QString& args) {
    m_homeMovieUntouched = false;
    if (command == u"read_lx") {
        if (args == u"true") {
            m_lessonStream->free();
            m_lessonStream->playFile(
                m_layout.narration(m_lesson.bookCode, m_lesson.unitCode, m_lesson.lessonCode));
            if (homeMovieFollowsNarration(m_lesson.bookCode)) {
                m_flashbg->GotoFrame(1);
                m_flashbg->Play();
            }
        } else {
            m_voiceStream->stop();
            m_lessonStream->stop();
            m_flashbg->Stop();
        }
    } else if (command == u"lesson_page") {
        if (homeMovieFollowsNarration(m_lesson.bookCode)) {
            m_lessonStream->stop();
            m_flashbg->Stop();
        }
    } else if (command == u"lesson_play") {
        playNarration(parseLessonPlay(args));
        m_flashbg->Stop();
    } else if (command == u"btnhanzi") {
        speak(m_layout.wordSound(SoundFileName(m_currentReading)));
    } else if (command == u"readci1" || command == u"readci2" || command == u"readci3") {
        const int word = command.back().digitValue() - 1;
        speak(m_layout.wordSound(SoundFileName(m_currentWords[word])));
    } else if (command == u"readjuzi") {
        speak(m_layout.sentenceSound(SoundFileName(m_currentWords[0])));
    } else if (command == u"btnbkyd") {
        if (m_lessonInfo) {
            m_lessonInfo->show();
            m_lessonInfo->raise();
            m_lessonInfo->activateWindow();
        }
    }
    // The reader and quick browse join as they are built.
}

// ---- Character study -----------------------------------------------------------

void Tfrm_Main::addModeTimer(QTimer* timer) {
    m_modeTimers.emplace_back(timer);
}

void Tfrm_Main::addTopicWindow(QWidget* window) {
    m_topicWindows.emplace_back(window);
}

void Tfrm_Main::stopModeTimers() {
    for (const QPointer<QTimer>& t : m_modeTimers)
        if (t)
            t->stop();
}

void Tfrm_Main::leaveOtherModes() {
    // The mode buttons release each other through their group.
    if (m_hideLessonTest) {
        m_hideLessonTest();
        m_pnltime->hide();
        m_pnltime->setText(kTimeCaption);
    }
    for (const QPointer<QWidget>& w : m_topicWindows)
        if (w && w->isVisible())
            w->close();
    stopModeTimers();
}

QString Tfrm_Main::selectedUnitCaption() const {
    const QTreeWidgetItem* node = m_tv_mulu->currentItem();
    return node && levelOf(node) == 3 ? node->parent()->text(0) : QString();
}

void Tfrm_Main::speak(const QString& soundPath) {
    m_voiceStream->free();
    m_voiceStream->playFile(soundPath);
}

void Tfrm_Main::tb_zcxxClick() {
    if (!runningTestGuard(
            QStringLiteral("确定要进入字词学习吗？"),
            QStringLiteral("当前正在进行每课测验，您确定要离开测试页面，进入字词学习吗？\r\r"
                           "点击确定，进入字词学习，点击取消，会停留在当前测试的页面中。"))) {
        m_tbtest->setChecked(true);
        return;
    }
    m_tb_zcxx->setChecked(true);
    const QTreeWidgetItem* node = m_tv_mulu->currentItem();
    const QString title = QStringLiteral("字词学习说明！");
    if (node && levelOf(node) == 0) {
        ui::information(this, title,
                        QStringLiteral("您选择的不是具体的课文！\r请选择具体的课文进行学习。"));
        return;
    }
    if (!node || node->childCount() > 0) {
        ui::information(
            this, title,
            QStringLiteral("您选择的不是具体的课文！\r请通过左侧目录，选择用于学习的具体课程！"));
        return;
    }
    if (m_lesson.lessonChars.isEmpty()) {
        stopModeTimers();
        ui::information(this, QStringLiteral("生字说明！"),
                        QStringLiteral("您当前选择的课文，对应的课本中不包含相应的生字内容！\r\r\r"
                                       "请选择其它课文进行相关生字的学习与训练！"));
        showWorkContent(m_pnl_info);
        return;
    }
    leaveOtherModes();
    if (m_pnl_zc->styleSheet().isEmpty())
        // Styled on first use, so that start-up does not pay for it.
        m_pnl_zc->setStyleSheet(
            QStringLiteral("QToolButton { background: #FFFDF5; border: 2px solid #E8C89A; "
                           "border-radius: 8px; color: #7B241C; font: 24px \"楷体_GB2312\"; }"
                           "QToolButton:hover { background: #FFF0D0; border-color: #D68910; }"
                           "QToolButton:pressed { background: #FAD7A0; }"));
    if (!m_pnlrszc->isVisible())
        showWorkContent(m_pnlrszc);
    m_flashbg->PutMovie(paths::studyMovie());
    m_FlashPlay_Main->show();
    m_pnl_zc->show();
    layoutWorkArea();
    layoutGroupBar();
    btn_zc_1Click(m_charButtons[0]);
    m_lessonStream->free();
    m_flashbg->show();
    m_FlashPlay_Main->setVisible(selectedUnitCaption() != u"汉语拼音");
    placeStrokePlayer(kStrokeEntryRect);
    m_pro_hanzi->hide();
    m_FlashPlay_Main->setFocus();
    m_flashbg->setFocus();
}

void Tfrm_Main::layoutGroupBar() {
    const GroupBarLayout bar =
        groupBarLayout(m_lesson.lessonChars, m_pnl_zc->width(), width() > 768);
    for (int i = 0; i < kGroupSize; ++i) {
        QToolButton* b = m_charButtons[size_t(i)];
        b->setText(bar.captions[size_t(i)]);
        b->move(bar.left[size_t(i)], 12);
        b->setVisible(bar.visible[size_t(i)]);
    }
    m_btn_zc_pre->move(bar.previousLeft, 12);
    m_btn_zc_next->move(bar.nextLeft, 12);
    m_btn_zc_pre->setVisible(bar.arrowsVisible);
    m_btn_zc_next->setVisible(bar.arrowsVisible);
}

void Tfrm_Main::placeStrokePlayer(const QRect& stageRect) {
    const QRect movie = m_flashbg->geometry();
    m_FlashPlay_Main->setGeometry(
        strokePlayerRect(movie.width(), movie.height(), stageRect).translated(movie.topLeft()));
    m_FlashPlay_Main->raise();
}

void Tfrm_Main::btn_zc_1Click(QToolButton* button) {
    const QString c = button->text().trimmed();
    m_currentChar = c;
    const RecordQuery query = charRecordQuery(m_lesson.lessonKey, c);
    const auto lookup = [&](const char* attribute) {
        return m_volumeRecords->findCharAttr(query, QString::fromLatin1(attribute));
    };
    m_currentReading = lookup(CharRecord::kPinYin1).trimmed();
    if (selectedUnitCaption() == u"汉语拼音") {
        m_flashbg->PutMovie(paths::pinyinUnitMovie());
        m_flashbg->Play();
        // Pinyin lessons have no stroke order; an empty player would cover the movie.
        m_FlashPlay_Main->hide();
    } else {
        const CharacterCard card = characterCard(m_currentReading, lookup);
        m_flashbg->SetVariable(QStringLiteral("str_ziimg"), card.wordCount);
        m_flashbg->SetVariable(QStringLiteral("txt_pinyin"), m_currentReading);
        m_flashbg->SetVariable(QStringLiteral("txt_pinyinall"), card.combinedReading);
        m_flashbg->SetVariable(QStringLiteral("txt_zi"), c);
        m_flashbg->SetVariable(QStringLiteral("txt_book"), QString::number(m_lesson.bookNo));
        m_flashbg->SetVariable(QStringLiteral("txt_zuci1"), card.word1);
        m_flashbg->SetVariable(QStringLiteral("txt_zuci2"), card.word2);
        m_flashbg->SetVariable(QStringLiteral("txt_zuci3"), card.word3);
        m_flashbg->SetVariable(QStringLiteral("txt_juzi"), card.sentence);
        m_flashbg->SetVariable(QStringLiteral("str_path"),
                               QStringLiteral("file:///") + m_movieUrlFolder +
                                   QStringLiteral("Data/") + m_layout.edition() + u'/');
        m_currentWords[0] = card.word1;
        m_currentWords[1] = card.word2;
        m_currentWords[2] = card.word3;
        m_flashbg->TCallFrame(QStringLiteral("_root"), 0);

        m_FlashPlay_Main->show();
        placeStrokePlayer(kStrokeEntryRect);
        m_FlashPlay_Main->PutMovie(
            m_layout.strokeMovie(c, settings().allVolumes(), m_lesson.bookNo));
        m_FlashPlay_Main->SetVariable(QStringLiteral("str_banquan"), QStringLiteral("\u3000"));
        m_FlashPlay_Main->GotoFrame(0);
        m_FlashPlay_Main->Play();
        speak(m_layout.wordSound(SoundFileName(m_currentReading)));
    }
    m_FlashPlay_Main->setFocus();
    m_flashbg->setFocus();
}

void Tfrm_Main::showGroup(const GroupCaptions& group) {
    for (int i = 0; i < kGroupSize; ++i) {
        m_charButtons[size_t(i)]->setText(group.captions[size_t(i)]);
        m_charButtons[size_t(i)]->setVisible(group.visible[size_t(i)]);
    }
}

void Tfrm_Main::btn_zc_nextClick() {
    if (const auto group = nextGroup(m_lesson.lessonChars, m_charButtons[0]->text()))
        showGroup(*group);
    else
        ui::information(this, QStringLiteral("字词学习说明！"),
                        QStringLiteral("当前已经是最后一组！"));
}

void Tfrm_Main::btn_zc_preClick() {
    const QString first = m_charButtons[0]->text();
    if (onFirstGroup(m_lesson.lessonChars, first))
        ui::information(this, QStringLiteral("生字学习说明！"),
                        QStringLiteral("当前已经是第一组！"));
    else if (const auto group = previousGroup(m_lesson.lessonChars, first))
        showGroup(*group);
}

// ---- Cards and the pinyin window -----------------------------------------------

void Tfrm_Main::tim_handTimer() {
    m_tim_hand->stop();
    if (settings().handwriting == HandwritingChoice::Ask)
        N17Click();
    else if (settings().handwriting == HandwritingChoice::Start)
        m_padLink->start();
}

void Tfrm_Main::N16Click() {
    if (!m_padLink->start())
        ui::information(
            this, QStringLiteral("手写板启动失败！"),
            QStringLiteral("没有找到软件中的手写板！\r\r可能是软件安装不完整或手写板被删除的原因"));
}

void Tfrm_Main::N17Click() {
    if (!m_frm_showwrite)
        m_frm_showwrite = new Tfrm_showwrite(*m_padLink, m_store, this);
    m_frm_showwrite->exec();
}

void Tfrm_Main::createLongLivedWindows() {
    m_lessonInfo = new Tfrm_LessonInfo(
        [this] {
            return LessonCardSource{m_layout, m_lesson.bookNo, m_lesson.lessonKey,
                                    m_lesson.lessonName};
        },
        this);
    if (!m_frm_showwrite)
        m_frm_showwrite = new Tfrm_showwrite(*m_padLink, m_store, this);
    m_unitInfo = new Tfrm_UnitInfo(this);
}

void Tfrm_Main::unitItemClick(QAction* item) {
    if (!m_unitInfo)
        return;
    const auto* volumeMenu = qobject_cast<QMenu*>(item->parent());
    const int volume = volumeMenu ? volumeMenu->menuAction()->property(kTag).toInt() : 0;
    m_unitInfo->setUnit(m_layout, QString::number(volume), item->property(kTag).toString());
    m_unitInfo->lbltitle()->setText(Tfrm_UnitInfo::titleFor(item->text()));
    m_unitInfo->show();
    m_unitInfo->raise();
    m_unitInfo->activateWindow();
}

void Tfrm_Main::MenuItem34Click() {
    auto* pinyin = new Tfrmpinyin(this, [this] {
        parkForReader();
        // Minimised together with the pinyin window, it comes back with its closing.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    });
    pinyin->show();
    parkForReader();
}

// ---- Settings menu -------------------------------------------------------------

void Tfrm_Main::markFontSize(QAction* item) {
    // The chosen size is checked and shown in bold, as a menu's default item.
    for (QAction* a : m_fontSizeItems) {
        a->setChecked(a == item);
        QFont f = a->font();
        f.setBold(a == item);
        a->setFont(f);
    }
}

void Tfrm_Main::N12Click(QAction* item) {
    markFontSize(item);
    // The next lesson test uses the new sizes.
    m_lesson.testFontSizes = testFontSizesForChoice(item->data().toInt());
}

void Tfrm_Main::defaultGradeClick(int grade) {
    m_store.setDefaultGrade(grade);
    for (int g = 1; g <= 6; ++g)
        m_gradeItems[size_t(g - 1)]->setChecked(g == grade);
}

// ---- Guards, parking, closing --------------------------------------------------

void Tfrm_Main::setLessonTestProbe(std::function<bool()> running, std::function<void()> hide) {
    m_lessonTestRunning = std::move(running);
    m_hideLessonTest = std::move(hide);
}

bool Tfrm_Main::runningTestGuard(const QString& title, const QString& text) {
    if (!m_lessonTestRunning || !m_lessonTestRunning())
        return true;
    return ui::askOkCancel(this, title, text);
}

void Tfrm_Main::parkForReader() {
    move(-x() - 5000, y());
}

void Tfrm_Main::parkForCharTable(bool opening) {
    const int shift = QGuiApplication::primaryScreen()->size().width() + 2000;
    move(x() + (opening ? shift : -shift), y());
}

void Tfrm_Main::ToolButton1Click() {
    m_hint = QStringLiteral("quit");
    close();
}

void Tfrm_Main::closeEvent(QCloseEvent* event) {
    // The title-bar button closes an open test paper first; the exit button always quits.
    if (m_hint != u"quit" && m_pnl_shijuan->isVisible() && !m_pnl_shijuan->children().isEmpty()) {
        m_pnl_shijuan->hide();
        event->ignore();
        return;
    }
    hide();
    m_padLink->quit();
    m_voiceStream->free();
    m_lessonStream->free();
    m_testStream->free();
    m_gameMusicStream->free();
    m_flashbgSound->free();
    AudioEngine::instance().shutdown();
    event->accept();
    emit closed();
}

void Tfrm_Main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_audioChecked)
        QTimer::singleShot(kAudioStartDelayMs, this, &Tfrm_Main::startAudio);
    setWindowTitle(QStringLiteral("Linvora"));
    // Only the first showing; a window restored later keeps its lesson's line.
    if (!std::exchange(m_shownOnce, true))
        m_statusPanels[2]->setText(kStartStatus);
}

bool Tfrm_Main::recordingAvailable() const {
    return AudioEngine::instance().recordingAvailable();
}

void Tfrm_Main::startAudio() {
    if (m_audioChecked)
        return;
    m_audioChecked = true;
    if (!AudioEngine::instance().init().outputDevice)
        ui::information(this, QStringLiteral("Linvora"),
                        QStringLiteral("如果课文点读时无声，请重新启动电脑后重试一次!"));
}

void Tfrm_Main::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_pnl_shijuan && m_pnl_shijuan->isVisible())
        m_pnl_shijuan->setGeometry(rect());
    if (m_pnltime)
        m_pnltime->move(width() - m_pnltime->width() - 8, height() - 36 + 4);
}

bool Tfrm_Main::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        // Right clicks reach no window of the program.
        if (button == Qt::RightButton)
            return true;
        // A click on the stroke order replays it and speaks the character again.
        if (event->type() == QEvent::MouseButtonPress && button == Qt::LeftButton &&
            watched->isWidgetType() && m_FlashPlay_Main->isVisible() &&
            (watched == m_FlashPlay_Main ||
             m_FlashPlay_Main->isAncestorOf(static_cast<QWidget*>(watched)))) {
            m_FlashPlay_Main->GotoFrame(0);
            m_FlashPlay_Main->Play();
            speak(m_layout.wordSound(SoundFileName(m_currentReading)));
        }
        break;
    }
    case QEvent::ContextMenu:
        return true;
    case QEvent::Resize:
        if (watched == m_pnl_rszc || watched == m_pnlrszc) {
            layoutWorkArea();
            if (m_tb_zcxx->isChecked()) {
                layoutGroupBar();
                placeStrokePlayer(kStrokeResizeRect);
            }
        }
        break;
    case QEvent::Enter:
        if (m_N1 && m_N1->isChecked()) {
            const QString key = watched->property(kHintKey).toString();
            if (!key.isEmpty())
                m_voiceStream->playFile(paths::promptSound(key + QStringLiteral(".mp3")));
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace linvora
