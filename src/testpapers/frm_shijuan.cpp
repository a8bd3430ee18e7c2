/*
 * Shows one comprehensive test paper below a toolbar that holds the background, handwriting pad,
 * print, scoring help, hand-in and exit buttons, with the clock at its far right. readPaper loads
 * the paper file named by the keys from the edition's volume folder. paperBuilt then starts the
 * clock, and btnkeyClick treats a stopped clock as a paper already handed in. The result's points
 * appear beside "成绩", and resultText gives the same result for printing. placeTitle lays out the
 * toolbar and a title label over the paper's header, and runs again on each resize and after
 * hand-in.
 */
#include "testpapers/frm_shijuan.h"

#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace linvora {

namespace {
constexpr int kToolbarHeight = 55;
} // namespace

Tfrm_shijuan::Tfrm_shijuan(const TestWindowServices& services, const DataLayout& layout,
                           const TestPaperKeys& keys, QWidget* parent)
    : TestWindow(services, parent), m_layout(layout), m_keys(keys) {
    setObjectName(QStringLiteral("Tfrm_shijuan"));
    // m_top takes the toolbar's height, the same 55 pixels the toolbar gets in placeTitle.
    m_top = kToolbarHeight;
    m_Label3->setText(QStringLiteral("成　绩："));
    m_Label3->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), 18));
    m_Label3->setGeometry(20, 160, 90, 40);
    m_lbl_pingjia->show();

    m_TOBzhuanti = new QToolBar(this);
    m_TOBzhuanti->setObjectName(QStringLiteral("TOBzhuanti"));
    m_TOBzhuanti->setMovable(false);
    m_TOBzhuanti->setIconSize(QSize(28, 28));
    m_TOBzhuanti->setAutoFillBackground(true);
    const auto add = [this](const char* name, const QString& caption, const QString& hint,
                            const char* icon) {
        QToolButton* button = makeButton(name, caption, hint, QString::fromLatin1(icon));
        // Buttons are 51 pixels tall, 4 less than the toolbar, so they fit inside it.
        button->setFixedSize(103, kToolbarHeight - 4);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(28, 28));
        m_TOBzhuanti->addWidget(button);
        return button;
    };
    QToolButton* btnbg = add("btnbg", QStringLiteral("  背  景  "), QString(), "background");
    QToolButton* hand =
        add("ToolButton1", QStringLiteral("手 写 板"), QStringLiteral("打开或关闭手写板"), "pad");
    QToolButton* print = add("btnprint", QStringLiteral("  打   印  "), QString(), "print");
    // The print button has no clicked connection; InstantPopup makes any click open m_popprint,
    // and printing runs from that menu's actions.
    print->setMenu(m_popprint);
    print->setPopupMode(QToolButton::InstantPopup);
    QToolButton* help = add("ToolButton2", QStringLiteral("评分说明"), QString(), "help");
    QToolButton* key = add("btnkey", QStringLiteral("   交  卷   "), QString(), "handin");
    m_TOBzhuanti->addSeparator();
    QToolButton* exit = add("btnexit", QStringLiteral("  退  出  "), QString(), "exit");
    m_pnltime = new QLabel(QStringLiteral("计时开始"), m_TOBzhuanti);
    m_pnltime->setObjectName(QStringLiteral("pnltime"));
    m_pnltime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pnltime->setFont(ui::pixelFont(QStringLiteral("宋体"), 20, true));
    ui::setColors(m_pnltime, QColor(), ui::bgr(0x000080));
    // Expanding lets the clock label take the toolbar's remaining width, and the right alignment
    // puts the time at the toolbar's far end.
    m_pnltime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_TOBzhuanti->addWidget(m_pnltime);

    connect(btnbg, &QToolButton::clicked, this, &TestWindow::btnbgClick);
    connect(hand, &QToolButton::clicked, this, &Tfrm_shijuan::ToolButton1Click);
    connect(help, &QToolButton::clicked, this, &Tfrm_shijuan::ToolButton2Click);
    connect(key, &QToolButton::clicked, this, &Tfrm_shijuan::btnkeyClick);
    connect(exit, &QToolButton::clicked, this, &Tfrm_shijuan::btnexitClick);
    // After this the clock label follows every change of the clock's text.
    connect(&m_clock, &PaperClock::textChanged, m_pnltime, &QLabel::setText);

    // The title shown in the space the paper keeps for it, scrolling with the paper.
    m_lblbiaoti_show = new QLabel(keys.visibleTitle, m_header);
    m_lblbiaoti_show->setObjectName(QStringLiteral("lblbiaoti_show"));
    m_lblbiaoti_show->setAlignment(Qt::AlignCenter);
    m_lblbiaoti_show->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), 37));
    // Plain text keeps a paper title from being read as rich text markup.
    m_lblbiaoti_show->setTextFormat(Qt::PlainText);
    // Clicks on the title pass through to the header beneath it.
    m_lblbiaoti_show->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui::setColors(m_lblbiaoti_show, QColor(), Qt::black);
}

TestPaper Tfrm_shijuan::readPaper() const {
    TestPaperOptions options;
    options.kind = PaperKind::Comprehensive;
    options.layout = m_layout;
    options.mediaBook = m_keys.book;
    return readTestPaperFile(
        paths::testPaperFile(m_layout.edition(), m_keys.book, m_keys.paperName), options);
}

void Tfrm_shijuan::paperBuilt() {
    m_clock.start();
    // Shows the clock's current text at once, replacing "计时开始" without waiting for the first
    // change.
    m_pnltime->setText(m_clock.text());
    // The base title label is emptied so that only m_lblbiaoti_show carries the title.
    m_lblbiaoti->clear();
    placeTitle();
}

void Tfrm_shijuan::btnkeyClick() {
    // A clock that is not running is taken to mean the paper was already handed in.
    if (!m_clock.isRunning()) {
        ui::information(this, secondHandInTitle(), secondHandInText());
        return;
    }
    const auto result = markPaper();
    if (!result)
        return;
    // With nothing counted there is no value, and the score label keeps its text.
    if (result->value)
        m_lbl_pingjia->setText(QString::number(*result->value) + QStringLiteral("分"));
    // The title's width depends on whether m_pnlkey is visible, so it is placed again after
    // marking.
    placeTitle();
    playScoreSound(*result);
    showHandInNote();
    m_txtkey->setFocus();
}

QString Tfrm_shijuan::resultText() const {
    if (!m_result)
        return {};
    const QString counts = tallyText(m_result->tally);
    return m_result->value ? QStringLiteral("成绩 %1 分　").arg(*m_result->value) + counts : counts;
}

void Tfrm_shijuan::ToolButton1Click() {
    // The pad service is optional; without it the button does nothing.
    if (m_services.togglePad)
        m_services.togglePad();
}

void Tfrm_shijuan::ToolButton2Click() {
    ui::information(this, scoringHelpTitle(), scoringHelpText());
}

void Tfrm_shijuan::btnexitClick() {
    close();
}

void Tfrm_shijuan::placeTitle() {
    m_TOBzhuanti->setGeometry(0, 0, width(), kToolbarHeight);
    const int keyWidth = m_pnlkey->isVisible() ? m_pnlkey->width() : 0;
    // For example, in an 800-pixel window with a visible 200-pixel key panel, the title gets 800 −
    // 200 − 10 = 590. A hidden panel, or one 100 pixels wide or less, leaves 790.
    const int width = keyWidth <= 100 ? this->width() - 10 : this->width() - keyWidth - 10;
    // The title is never wider than the header it sits in.
    m_lblbiaoti_show->setGeometry(0, 0, std::min(width, m_header->width()), titleHeight());
    m_lblbiaoti_show->show();
    m_lblbiaoti_show->raise();
}

void Tfrm_shijuan::resizeEvent(QResizeEvent* event) {
    TestWindow::resizeEvent(event);
    placeTitle();
}

} // namespace linvora
