/*
 * A full-screen quick-memory window that steps one at a time through the characters and pinyin
 * given to setItems, in large type on a black backdrop. The show combo chooses what is displayed
 * and the step combo whether a timer advances. Next, previous and the timer all go through
 * nextStep or previousStep and then applyStep, which sets the position and decides whether the
 * timer runs and the item is shown. showCurrent refreshes the labels and progress and plays the
 * recording when the mode speaks. setItems must come before a show, since FormShow restarts at
 * item 1 from the stored lists.
 */
#include "tables/frm_shengzibiao_suji.h"

#include "common/look.h"
#include "common/message_box.h"
#include "data/text_codec.h"
#include "media/audio/audio_engine.h"
#include "tables/char_table.h"
#include "tables/quick_memory.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace linvora {

namespace {

constexpr int kButtonRowHeight = 41;
constexpr int kProgressHeight = 19;
constexpr int kButtonWidth = 98;
constexpr int kButtonGap = 9;
const QColor kBarColour(0x30, 0x30, 0x30);

// Centre, and any value the switch does not list, fall back to vertical centring.
Qt::Alignment vertical(VerticalPlace place) {
    switch (place) {
    case VerticalPlace::Top:
        return Qt::AlignTop;
    case VerticalPlace::Bottom:
        return Qt::AlignBottom;
    case VerticalPlace::Centre:
        break;
    }
    return Qt::AlignVCenter;
}

// A panel filled with one colour whose buttons and lists keep their usual look.
QWidget* backdrop(QWidget* parent, const char* name, const QColor& colour) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, colour);
    panel->setPalette(pal);
    // A plain QWidget does not paint its Window colour unless autoFillBackground is on.
    panel->setAutoFillBackground(true);
    return panel;
}

// The current index is set before anything is connected, so building the list runs no handler;
// FormShow applies both modes itself.
QComboBox* modeList(const char* name, const QStringList& items, int current, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    list->setCurrentIndex(current);
    list->setFont(ui::pixelFont(QStringLiteral("宋体"), 15));
    return list;
}

} // namespace

Tfrm_shengzibiao_suji::Tfrm_shengzibiao_suji(DataLayout layout, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_layout(std::move(layout)),
      m_typeSize(kInitialTypeSize), m_sound(std::make_unique<AudioStream>()) {
    setObjectName(QStringLiteral("frm_shengzibiao_suji"));
    setWindowTitle(QStringLiteral("生字表——生字速记"));
    // The minimum width leaves 10 pixels on each side of the button row.
    setMinimumSize(kButtonRowWidth + 20, 400);
    // Playback goes through m_play, and showCurrent calls it only when it is set.
    m_play = [this](const QString& path) { m_sound->playFile(path); };

    // The black panel fills the window (see resizeEvent) and holds every other child, so
    // pnl_BrowserResize lays all of them out from its size.
    m_pnl_Browser = backdrop(this, "pnl_Browser", Qt::black);

    m_Panel2 = backdrop(m_pnl_Browser, "Panel2", kBarColour);
    m_cmb_show = modeList("cmb_show", showModeTexts(), kInitialShowMode, m_Panel2);
    // The two combos sit side by side in the top bar, each 190 pixels wide and inset 4 pixels top
    // and bottom.
    m_cmb_show->setGeometry(6, 4, 190, kTopBarHeight - 8);
    m_cmb_timer = modeList("cmb_timer", stepModeTexts(), kInitialStepMode, m_Panel2);
    m_cmb_timer->setGeometry(204, 4, 190, kTopBarHeight - 8);
    const QFont positionFont = ui::pixelFont(QStringLiteral("宋体"), 22, true);
    m_lbl_cur = new QLabel(m_Panel2);
    m_lbl_cur->setObjectName(QStringLiteral("lbl_cur"));
    m_lbl_cur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lbl_cur->setFont(positionFont);
    ui::setColors(m_lbl_cur, QColor(), Qt::cyan);
    m_lbl_total = new QLabel(m_Panel2);
    m_lbl_total->setObjectName(QStringLiteral("lbl_total"));
    m_lbl_total->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lbl_total->setFont(positionFont);
    ui::setColors(m_lbl_total, QColor(), Qt::cyan);

    m_lbl_pinyin = new QLabel(m_pnl_Browser);
    m_lbl_pinyin->setObjectName(QStringLiteral("lbl_pinyin"));
    ui::setColors(m_lbl_pinyin, QColor(), Qt::yellow);
    m_lbl_hanzi = new QLabel(m_pnl_Browser);
    m_lbl_hanzi->setObjectName(QStringLiteral("lbl_hanzi"));
    ui::setColors(m_lbl_hanzi, QColor(), QColor(0x00, 0xFF, 0x00));

    m_pnl_bottom = backdrop(m_pnl_Browser, "pnl_bottom", kBarColour);
    m_pnl_button = new QWidget(m_pnl_bottom);
    m_pnl_button->setObjectName(QStringLiteral("pnl_button"));
    // One table drives the creation, naming and placement of the buttons. Each entry writes its
    // new button through the stored pointer, and the buttons run in this order from left to right.
    const struct {
        QPushButton** button;
        const char* name;
        const char* text;
    } buttons[] = {{&m_cxButton3, "cxButton3", "上一个"}, {&m_btn_play, "btn_play", "下一个"},
                   {&m_btn_pause, "btn_pause", "暂停"},   {&m_btn_stop, "btn_stop", "退出"},
                   {&m_cxButton1, "cxButton1", "字放大"}, {&m_cxButton2, "cxButton2", "字缩小"}};
    int left = 0;
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromUtf8(b.text), m_pnl_button);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        (*b.button)->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
        (*b.button)->setGeometry(left, 4, kButtonWidth, kButtonRowHeight - 8);
        (*b.button)->setFocusPolicy(Qt::NoFocus);
        // Each button starts 98 + 9 = 107 pixels right of the previous one, so the sixth starts at
        // x = 535.
        left += kButtonWidth + kButtonGap;
    }
    m_progress = new QProgressBar(m_pnl_bottom);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setTextVisible(false);
    // The maximum is set in FormShow from the item count.
    m_progress->setMinimum(0);

    m_tim_show = new QTimer(this);
    m_tim_show->setObjectName(QStringLiteral("tim_show"));

    connect(m_cmb_show, &QComboBox::currentIndexChanged, this,
            &Tfrm_shengzibiao_suji::cmb_showChange);
    connect(m_cmb_timer, &QComboBox::currentIndexChanged, this,
            &Tfrm_shengzibiao_suji::cmb_timerChange);
    connect(m_btn_play, &QPushButton::clicked, this, &Tfrm_shengzibiao_suji::btn_playClick);
    connect(m_cxButton3, &QPushButton::clicked, this, &Tfrm_shengzibiao_suji::cxButton3Click);
    connect(m_btn_pause, &QPushButton::clicked, this, &Tfrm_shengzibiao_suji::btn_pauseClick);
    connect(m_btn_stop, &QPushButton::clicked, this, &Tfrm_shengzibiao_suji::btn_stopClick);
    connect(m_cxButton1, &QPushButton::clicked, this, &Tfrm_shengzibiao_suji::cxButton1Click);
    connect(m_cxButton2, &QPushButton::clicked, this, &Tfrm_shengzibiao_suji::cxButton2Click);
    connect(m_tim_show, &QTimer::timeout, this, &Tfrm_shengzibiao_suji::tim_showTimer);

    // Fonts are applied once here so the labels have their type before the first show.
    applyTypeSize();
}

Tfrm_shengzibiao_suji::~Tfrm_shengzibiao_suji() = default;

void Tfrm_shengzibiao_suji::setItems(const QStringList& chars, const QStringList& pinyins) {
    // Only stores the lists; FormShow picks them up when the window is next shown.
    m_chars = chars;
    m_pinyins = pinyins;
}

void Tfrm_shengzibiao_suji::FormShow() {
    const int count = int(m_chars.size());
    // Progress runs from 0 to the item count, with its value at the 1-based position, so the last
    // item fills the bar.
    m_progress->setMaximum(count);
    m_lbl_total->setText(QStringLiteral("/%1").arg(count));
    m_icur_shengzi = 1;
    m_lbl_cur->setText(QStringLiteral("1"));
    // Order matters: labels and layout for the mode first, then the timer, then the first item
    // with its sound.
    cmb_showChange();
    cmb_timerChange();
    showCurrent();
}

void Tfrm_shengzibiao_suji::FormClose() {
    // Runs on every close; it stops the stepping and frees the audio stream.
    m_tim_show->stop();
    m_sound->free();
}

void Tfrm_shengzibiao_suji::cmb_showChange() {
    fillLabels();
    pnl_BrowserResize();
}

void Tfrm_shengzibiao_suji::cmb_timerChange() {
    // An interval of 0 means manual stepping: the timer stops and only the buttons move the
    // position.
    const int interval = stepInterval(m_cmb_timer->currentIndex());
    if (interval == 0) {
        m_tim_show->stop();
        return;
    }
    m_tim_show->setInterval(interval);
    m_tim_show->start();
}

void Tfrm_shengzibiao_suji::fillLabels() {
    const ShowContent content = showContent(m_cmb_show->currentIndex());
    // A label the mode hides is blanked, so switching modes needs no other clearing.
    m_lbl_pinyin->setText(content.pinyin ? itemAt(m_pinyins, m_icur_shengzi) : QString());
    m_lbl_hanzi->setText(content.character ? itemAt(m_chars, m_icur_shengzi) : QString());
}

void Tfrm_shengzibiao_suji::showCurrent() {
    m_lbl_cur->setText(QString::number(m_icur_shengzi));
    fillLabels();
    m_progress->setValue(m_icur_shengzi);
    // Sound plays only in modes that speak, and only for an item with a non-blank reading. An
    // empty path from the layout plays nothing.
    if (!showContent(m_cmb_show->currentIndex()).speaks)
        return;
    // Each character's recording is named after its reading.
    const QString reading = itemAt(m_pinyins, m_icur_shengzi).trimmed();
    if (reading.isEmpty())
        return;
    const QString path = m_layout.wordSound(SoundFileName(reading));
    if (!path.isEmpty() && m_play)
        m_play(path);
}

// Stops the timer on a shown move or when it should be off. If it should run and is stopped, it
// starts again, so after a shown move the next tick comes a full interval later. The position is
// written back even when show is false.
void Tfrm_shengzibiao_suji::applyStep(int position, bool timerOn, bool show) {
    // A move starts the clock's interval afresh; a refused move leaves it running.
    if (show || !timerOn)
        m_tim_show->stop();
    m_icur_shengzi = position;
    if (timerOn && !m_tim_show->isActive())
        m_tim_show->start();
    if (show)
        showCurrent();
}

void Tfrm_shengzibiao_suji::btn_playClick() {
    const Step step = nextStep(m_icur_shengzi, int(m_chars.size()), m_cmb_timer->currentIndex());
    applyStep(step.position, step.timerOn, step.show);
    // A message, if the step asks for one, appears after the step is applied, so the timer state
    // is already settled while it is open.
    if (step.box != EndBox::None)
        ui::information(this, endBoxTitle(step.box), endBoxText(step.box));
}

void Tfrm_shengzibiao_suji::cxButton3Click() {
    // Unlike the next step, the previous step is given whether the timer is running now, and not
    // the item count.
    const Step step =
        previousStep(m_icur_shengzi, m_cmb_timer->currentIndex(), m_tim_show->isActive());
    applyStep(step.position, step.timerOn, step.show);
    if (step.box != EndBox::None)
        ui::information(this, endBoxTitle(step.box), endBoxText(step.box));
}

void Tfrm_shengzibiao_suji::tim_showTimer() {
    // The clock moves on exactly as "下一个" does.
    btn_playClick();
}

void Tfrm_shengzibiao_suji::btn_pauseClick() {
    // Only the timer stops; position and modes stay as they are.
    m_tim_show->stop();
}

void Tfrm_shengzibiao_suji::btn_stopClick() {
    close();
}

void Tfrm_shengzibiao_suji::cxButton1Click() {
    // Enlarging has no limit message. Shrinking reports through type.box when it reaches the
    // smallest size.
    m_typeSize = largerType(m_typeSize).size;
    applyTypeSize();
}

void Tfrm_shengzibiao_suji::cxButton2Click() {
    const TypeSize type = smallerType(m_typeSize);
    m_typeSize = type.size;
    applyTypeSize();
    if (type.box)
        ui::information(this, smallestTypeTitle(), smallestTypeText());
}

void Tfrm_shengzibiao_suji::applyTypeSize() {
    // Both labels use one point size converted at 96 dpi; for example, 40 points gives (3840 + 36)
    // / 72 = 53 pixels.
    const int pixels = pointsToPixels(m_typeSize);
    // Pinyin needs every tone-marked vowel (ǎ ǒ ǔ ǚ), which the sans-serif face
    // the design names lacks here.
    m_lbl_pinyin->setFont(ui::pinyinFont(pixels));
    // The character label uses a Kai face, while pinyin uses the tone-mark font.
    m_lbl_hanzi->setFont(ui::pixelFont(QStringLiteral("楷体"), pixels));
}

void Tfrm_shengzibiao_suji::pnl_BrowserResize() {
    const int w = m_pnl_Browser->width();
    const int h = m_pnl_Browser->height();
    m_Panel2->setGeometry(0, 0, w, kTopBarHeight);
    // The position labels sit at the right of the top bar. In a 1280-wide panel, lbl_cur covers x
    // 1120..1199 and lbl_total 1200..1273, so "12" and "/40" read as one text.
    m_lbl_total->setGeometry(w - 80, 0, 74, kTopBarHeight);
    m_lbl_cur->setGeometry(w - 160, 0, 80, kTopBarHeight);
    m_pnl_bottom->setGeometry(0, h - kBottomBarHeight, w, kBottomBarHeight);
    // The button row is placed by buttonRowLeft but never left of x = 0 when the window is
    // narrower than the row; the progress bar lies under the buttons in the bottom bar.
    m_pnl_button->setGeometry(std::max(0, buttonRowLeft(w)), 0, kButtonRowWidth, kButtonRowHeight);
    m_progress->setGeometry(0, kButtonRowHeight, w, kProgressHeight);

    const LabelLayout labels = labelLayout(m_cmb_show->currentIndex(), h);
    // Alignments and the pinyin share change only when the layout reports a change; otherwise the
    // last pinyin height is kept.
    if (labels.changes) {
        m_pinyinHeight = labels.pinyinHeight;
        m_lbl_pinyin->setAlignment(Qt::AlignHCenter | vertical(labels.pinyin));
        m_lbl_hanzi->setAlignment(Qt::AlignHCenter | vertical(labels.character));
    }
    // The space between the bars is split: pinyin gets its stored height, capped at what exists,
    // and the character label the rest. On a window too short for both bars, both labels get zero
    // height rather than a negative one.
    const int between = std::max(0, h - kTopBarHeight - kBottomBarHeight);
    const int pinyinHeight = std::min(m_pinyinHeight, between);
    m_lbl_pinyin->setGeometry(0, kTopBarHeight, w, pinyinHeight);
    m_lbl_hanzi->setGeometry(0, kTopBarHeight + pinyinHeight, w, between - pinyinHeight);
}

void Tfrm_shengzibiao_suji::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming back from the task bar is not a new showing: the position stays.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_shengzibiao_suji::closeEvent(QCloseEvent* event) {
    // FormClose runs before the base handler on every close, whether from the 退出 button, the
    // window frame or the table closing it.
    FormClose();
    QWidget::closeEvent(event);
}

void Tfrm_shengzibiao_suji::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The black panel takes the whole client area, and its children are then laid out from its new
    // size.
    m_pnl_Browser->setGeometry(rect());
    pnl_BrowserResize();
}

} // namespace linvora
