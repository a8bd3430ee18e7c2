/*
 * Shows the current lesson's characters one at a time in large type on a black panel, with pinyin
 * above them and their sound played, stepping at the pace the pupil chooses. enter() checks
 * whether browsing may start, then restarts m_run and starts the item timer. Each item tick asks
 * m_run for the item and the next interval, fills the labels, and starts a second, fast timer that
 * slides the character down from above the panel to its rest line. The speed radios and the pinyin
 * box sit on a strip at the top right. Every clickable label goes through one event filter and the
 * m_clicks map.
 */
#include "drills/quick_browse_mode.h"

#include "app/movie_command_table.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/text_codec.h"
#include "media/audio/audio_engine.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

namespace linvora {

namespace {

// Fixed label heights; restTop and the pinyin offset above the character are both worked out from
// these heights.
constexpr int kWordHeight = 200;
constexpr int kPinyinHeight = 70;
// Pixels per drop frame. On a 600-pixel panel the rest line is 205, so a character starting at
// -151 needs 12 steps (about 190 ms at 16 ms each) and stops at 209, just past the line.
constexpr int kDropStep = 30;
// The drop-in moves one step per frame.
constexpr int kDropMs = 16;
// The option strip's size. Its children are laid out from x = 6 with widths adding up to 384,
// which fits inside the 400-pixel width.
constexpr QSize kOptionsSize{400, 36};

} // namespace

QuickBrowseMode::QuickBrowseMode(ModeHost& host, QObject* parent) : QObject(parent), m_host(host) {
    build();
    // The home movie's quick-browse button.
    m_host.movieCommands().add(QStringLiteral("btnzcsj"), [this](const QString&) {
        enter();
        m_host.pressButtonOf(this);
    });
}

void QuickBrowseMode::build() {
    // Stays hidden until enter() shows it as the work area's content.
    m_pnlmain = ui::colouredPanel(m_host.workArea(), "pnlmain", Qt::black);
    m_pnlmain->hide();

    m_lblword = new QLabel(m_pnlmain);
    m_lblword->setObjectName(QStringLiteral("lblword"));
    m_lblword->setAlignment(Qt::AlignCenter);
    m_lblword->setWordWrap(true);
    m_lblword->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 147, true));
    ui::setColors(m_lblword, Qt::black, Qt::yellow);
    m_lblword->setCursor(Qt::PointingHandCursor);
    // The width stays 0 until resized() stretches the label across the panel.
    m_lblword->resize(0, kWordHeight);
    m_lblword->installEventFilter(this);
    // The character and the pinyin both replay the current item's sound when clicked.
    m_clicks[m_lblword] = [this] { lblwordClick(); };

    m_lblpinyin = new QLabel(m_pnlmain);
    m_lblpinyin->setObjectName(QStringLiteral("lblpinyin"));
    m_lblpinyin->setAlignment(Qt::AlignCenter);
    m_lblpinyin->setFont(ui::pinyinFont(48, true));
    ui::setColors(m_lblpinyin, Qt::black, QColor(0x00, 0xFF, 0x00));
    m_lblpinyin->setCursor(Qt::PointingHandCursor);
    m_lblpinyin->resize(0, kPinyinHeight);
    m_lblpinyin->installEventFilter(this);
    m_clicks[m_lblpinyin] = [this] { lblwordClick(); };

    m_lblstate = new QLabel(m_pnlmain);
    m_lblstate->setObjectName(QStringLiteral("lblstate"));
    m_lblstate->setFont(ui::pixelFont(QStringLiteral("宋体"), 14));
    ui::setColors(m_lblstate, Qt::black, Qt::yellow);

    m_pnl_nandu = ui::colouredPanel(m_pnlmain, "pnl_nandu", Qt::black);
    m_pnl_nandu->resize(kOptionsSize);
    const QFont optionFont = ui::pixelFont(QStringLiteral("楷体_GB2312"), 18, true);
    // Running left edge for the strip's children. Each label or radio advances it by the width it
    // takes, so the order of the calls below is the left-to-right order on screen.
    int x = 6;
    const auto label = [&](const char* name, const QString& text, int width,
                           std::function<void()> clicked) {
        auto* l = new QLabel(text, m_pnl_nandu);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(optionFont);
        ui::setColors(l, Qt::black, Qt::yellow);
        l->setGeometry(x, 0, width, kOptionsSize.height());
        if (clicked) {
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
            m_clicks[l] = std::move(clicked);
        }
        x += width;
        return l;
    };
    label("Label3", QStringLiteral("浏览速度："), 96, {});
    const auto radio = [&](const char* name) {
        auto* r = new QRadioButton(m_pnl_nandu);
        r->setObjectName(QString::fromLatin1(name));
        r->setGeometry(x, 8, 20, 20);
        // Light indicators, so that they show on the black strip.
        ui::setColors(r, Qt::white, Qt::black);
        // Every radio runs the same handler, which reads the whole group through speed(), so it
        // does not matter which button was clicked.
        connect(r, &QRadioButton::clicked, this, &QuickBrowseMode::rb_easyClick);
        x += 20;
        return r;
    };
    m_rb_easy = radio("rb_easy");
    label("Label1", QStringLiteral("慢"), 34, [this] { Label1Click(); });
    m_rb_normal = radio("rb_normal");
    label("Label4", QStringLiteral("中"), 34, [this] { Label4Click(); });
    m_rb_hard = radio("rb_hard");
    label("Label5", QStringLiteral("快"), 44, [this] { Label5Click(); });
    // Medium is the default, matching the timer's first interval set below.
    m_rb_normal->setChecked(true);
    m_chkpinyin = new QCheckBox(m_pnl_nandu);
    m_chkpinyin->setObjectName(QStringLiteral("chkpinyin"));
    m_chkpinyin->setGeometry(x, 8, 20, 20);
    ui::setColors(m_chkpinyin, Qt::white, Qt::black);
    // Pinyin starts shown; chkpinyinClick flips the label's visibility, so the label and the box
    // must start in step.
    m_chkpinyin->setChecked(true);
    // The captions stand beside the boxes; a screen reader gets them as names.
    m_rb_easy->setAccessibleName(QStringLiteral("慢"));
    m_rb_normal->setAccessibleName(QStringLiteral("中"));
    m_rb_hard->setAccessibleName(QStringLiteral("快"));
    m_chkpinyin->setAccessibleName(QStringLiteral("开启拼音"));
    connect(m_chkpinyin, &QCheckBox::clicked, this, &QuickBrowseMode::chkpinyinClick);
    x += 20;
    label("Label8", QStringLiteral("开启拼音"), 90, [this] { Label8Click(); });

    m_Timer11 = new QTimer(this);
    m_Timer11->setObjectName(QStringLiteral("Timer11"));
    m_Timer11->setInterval(browseInterval(BrowseSpeed::Medium));
    connect(m_Timer11, &QTimer::timeout, this, &QuickBrowseMode::Timer11Timer);
    m_Timer21 = new QTimer(this);
    m_Timer21->setObjectName(QStringLiteral("Timer21"));
    m_Timer21->setInterval(kDropMs);
    connect(m_Timer21, &QTimer::timeout, this, &QuickBrowseMode::Timer21Timer);
}

// Turns a left-button release on a registered label into its click action. A release after
// dragging off the label does nothing, and all other events pass on unchanged.
bool QuickBrowseMode::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto found = m_clicks.find(watched);
        if (found != m_clicks.end() && mouse->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
            found->second();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Start ---------------------------------------------------------------------------

void QuickBrowseMode::enter() {
    const QString caption = QStringLiteral(" 字词速记 ");
    // A running test may refuse entry; when the host's guard returns false, nothing has been
    // changed.
    const EntryRefusal question = runningTestQuestion(caption);
    if (!m_host.runningTestGuard(question.title, question.text))
        return;
    const LessonState& lesson = m_host.lesson();
    const auto refusal =
        browseRefusal(m_host.selectedNode(), lesson.lessonTitle, int(lesson.lessonChars.size()));
    // A refusal not marked as pressed is only reported, leaving the mode buttons and other modes
    // alone. A refusal marked as pressed first switches to this mode, then leaves it again before
    // reporting.
    if (refusal && !refusal->pressed) {
        ui::information(m_host.dialogParent(), refusal->box.title, refusal->box.text);
        return;
    }
    m_host.pressButtonOf(this);
    m_host.leaveOtherModes(this);
    m_host.lessonStream().free();
    if (refusal) {
        leave();
        ui::information(m_host.dialogParent(), refusal->box.title, refusal->box.text);
        if (refusal->box.showsInfoPanel)
            m_host.showInfoPanel();
        return;
    }

    if (!m_pnlmain->isVisible())
        m_host.showWorkContent(m_pnlmain);
    // m_run restarts from the first item. The labels and the hint are cleared, so a click before
    // the first tick plays nothing.
    m_run.start();
    m_lblword->clear();
    m_lblpinyin->clear();
    m_lblword->setProperty("hint", QString());
    m_Timer11->setInterval(m_run.interval());
    m_Timer11->start();
    // Lays the panel over the work area before the labels are placed, because their positions use
    // its height.
    resized();
    const int H = m_pnlmain->height();
    // The empty character waits just below the centre, with the pinyin 15 pixels above it, until
    // the first tick.
    m_lblword->move(0, H / 2 - m_lblword->height() / 2 + 10);
    m_lblpinyin->move(0, m_lblword->y() - m_lblpinyin->height() - 15);
    m_lblstate->setText(browseStatus(lesson.lessonTitle, 1, int(lesson.lessonChars.size())));
    m_host.focusWorkArea(m_pnlmain);
}

void QuickBrowseMode::leave() {
    stopTimers();
    m_pnlmain->hide();
}

void QuickBrowseMode::stopTimers() {
    m_Timer11->stop();
    m_Timer21->stop();
}

void QuickBrowseMode::resized() {
    m_pnlmain->setGeometry(m_host.workArea()->rect());
    // The panel always follows the work area, but its children are laid out only while it is
    // visible.
    if (!m_pnlmain->isVisible())
        return;
    const int W = m_pnlmain->width();
    const int H = m_pnlmain->height();
    m_lblword->resize(W, m_lblword->height());
    m_lblpinyin->resize(W, m_lblpinyin->height());
    m_pnl_nandu->move(W - m_pnl_nandu->width() - 3, 8);
    m_lblstate->setGeometry(10, H - 26, W - 20, 22);
}

// ---- Running ---------------------------------------------------------------------------

BrowseSpeed QuickBrowseMode::speed() const {
    if (m_rb_easy->isChecked())
        return BrowseSpeed::Slow;
    return m_rb_hard->isChecked() ? BrowseSpeed::Fast : BrowseSpeed::Medium;
}

int QuickBrowseMode::restTop() const {
    // With a 600-pixel panel and a 200-pixel word this gives 300 − 100 + 5 = 205.
    return m_pnlmain->height() / 2 - m_lblword->height() / 2 + 5;
}

// m_run picks the item and the next interval from the item count and the current speed. The
// interval is applied first, so it holds whether or not the run ended.
void QuickBrowseMode::Timer11Timer() {
    const LessonState& lesson = m_host.lesson();
    const int n = int(lesson.lessonChars.size());
    const BrowseRun::Tick tick = m_run.tick(n, speed());
    m_Timer11->setInterval(tick.interval);
    if (tick.ended) {
        m_Timer11->stop();
        // At the end the timer stays stopped unless OK is chosen; in that case it starts again,
        // and the next item is left to m_run.
        if (ui::askOkCancel(
                m_host.dialogParent(), QStringLiteral("字词速记学习完毕！"),
                QStringLiteral(
                    "本课中的字词已经全部学习完毕，您是否要重新进行字词速记学习呢？\r\r"
                    "点击确定，将重新开始字词速记的学习，点击取消，将停止字词速记学习。")))
            m_Timer11->start();
        return;
    }
    // Each item starts above the panel's top, with the pinyin kept 15 pixels above it, and Timer21
    // slides both down to restTop.
    m_lblword->move(0, -151);
    m_lblpinyin->move(0, m_lblword->y() - m_lblpinyin->height() - 15);
    m_Timer21->start();

    // A missing pinyin gives an empty reading, which also empties the click hint so that a click
    // plays nothing.
    const QString reading = tick.item < lesson.lessonCharPinyins.size()
                                ? lesson.lessonCharPinyins[tick.item]
                                : QString();
    m_lblword->setText(lesson.lessonChars[tick.item]);
    m_lblpinyin->setText(reading);
    m_lblword->setProperty("hint", reading);
    // The pinyin label's visibility is reset from the box on every item.
    m_lblpinyin->setVisible(m_chkpinyin->isChecked());
    m_lblstate->setText(browseStatus(lesson.lessonTitle, tick.item + 1, n));
    m_host.voiceStream().playFile(m_host.layout().wordSound(SoundFileName(reading)));
}

void QuickBrowseMode::Timer21Timer() {
    // Both labels move together, so the gap between them stays fixed. The timer stops on the first
    // frame at or below restTop.
    if (m_lblword->y() < restTop()) {
        m_lblword->move(0, m_lblword->y() + kDropStep);
        m_lblpinyin->move(0, m_lblpinyin->y() + kDropStep);
    } else {
        m_Timer21->stop();
    }
}

void QuickBrowseMode::lblwordClick() {
    const QString reading = m_lblword->property("hint").toString();
    // The hint is empty before the first item and for items without pinyin.
    if (reading.isEmpty())
        return;
    m_host.voiceStream().playFile(m_host.layout().wordSound(SoundFileName(reading)));
}

void QuickBrowseMode::rb_easyClick() {
    const int interval = browseInterval(speed());
    m_run.setInterval(interval);
    // A running browse waits the whole new interval from now on.
    m_Timer11->setInterval(interval);
}

// setChecked does not emit clicked, so each caption applies the new speed itself.
void QuickBrowseMode::Label1Click() {
    m_rb_easy->setChecked(true);
    rb_easyClick();
}

void QuickBrowseMode::Label4Click() {
    m_rb_normal->setChecked(true);
    rb_easyClick();
}

void QuickBrowseMode::Label5Click() {
    m_rb_hard->setChecked(true);
    rb_easyClick();
}

void QuickBrowseMode::chkpinyinClick() {
    // Flips the label instead of reading the box. This relies on the label's visibility matching
    // the box, as set in build() and on each tick.
    m_lblpinyin->setVisible(!m_lblpinyin->isVisible());
}

void QuickBrowseMode::Label8Click() {
    // toggle() does not emit clicked, so chkpinyinClick runs only once here.
    m_chkpinyin->toggle();
    chkpinyinClick();
}

} // namespace linvora
