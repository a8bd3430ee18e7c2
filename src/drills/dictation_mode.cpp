/*
 * Runs the dictation drill. A start screen offers the three item kinds, a pace and an on-screen
 * option; a running screen shows a speaker movie, a status line, a progress bar and, optionally,
 * writing boxes. start builds the items, and each step goes through tingxie, which asks
 * dictationStep what to play and show and advances the shared DrillRun index. Steps come from the
 * pace timer, from the speaker's "btnnext" command, or from the pen timer after on-screen writing
 * held a step. At the end the results gathered in m_written go to the word list dialog.
 */
#include "drills/dictation_mode.h"

#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/program_random.h"
#include "data/text_codec.h"
#include "handwrite/handwriting_recognizer.h"
#include "handwrite/writing_area.h"
#include "media/audio/audio_engine.h"
#include "media/movie/movie_player.h"
#include "media/movie/stroke_data.h"
#include "tables/frm_wnnx_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>

namespace linvora {

namespace {

// Pixel sizes used by the layout in btn_wnnxshow and layoutBoxes.
constexpr QSize kSpeakerSize{250, 250};
constexpr QSize kStartButtonSize{420, 40};
constexpr int kStateHeight = 24;
constexpr int kProgressHeight = 18;
// Writing boxes: as large as fits, up to this side.
constexpr int kBoxSide = 240;
constexpr int kBoxGap = 16;
constexpr int kClearHeight = 30;
// Light face and dark text, shared by the start buttons and the clear buttons under the writing
// boxes.
const QColor kButtonFace(0xFF, 0xF0, 0xC8);
const QColor kButtonText(0x80, 0x00, 0x00);

} // namespace

// m_index is the drill index the host shares, held by reference; build creates every widget and
// timer up front.
DictationMode::DictationMode(ModeHost& host, DrillRun& index, QObject* parent)
    : QObject(parent), m_host(host), m_index(index) {
    build();
}

DictationMode::~DictationMode() = default;

void DictationMode::build() {
    // The start panel sits in the host's work area and stays hidden until enter shows it.
    m_pnl_wnnx = ui::colouredPanel(m_host.workArea(), "pnl_wnnx", Qt::black);
    m_pnl_wnnx->hide();
    buildStartScreen();
    buildRunningScreen();

    // The timers are children of this object and go with it. tim_tx drives the automatic pace,
    // starting from the same default index the pace combo box shows.
    m_tim_tx = new QTimer(this);
    m_tim_tx->setObjectName(QStringLiteral("tim_tx"));
    m_pace.interval = dictationPaceInterval(kDictationDefaultPace);
    m_tim_tx->setInterval(m_pace.interval);
    connect(m_tim_tx, &QTimer::timeout, this, &DictationMode::tim_txTimer);
    m_Timer4 = new QTimer(this);
    m_Timer4->setObjectName(QStringLiteral("Timer4"));
    // Timer4 is not single-shot, but Timer4Timer stops it on each timeout, so each start gives one
    // repetition.
    m_Timer4->setInterval(kSecondReadingMs);
    connect(m_Timer4, &QTimer::timeout, this, &DictationMode::Timer4Timer);
    m_tim_speaker = new QTimer(this);
    m_tim_speaker->setObjectName(QStringLiteral("tim_speaker"));
    m_tim_speaker->setSingleShot(true);
    connect(m_tim_speaker, &QTimer::timeout, this, &DictationMode::tim_speakerTimer);
    m_tim_pen = new QTimer(this);
    m_tim_pen->setObjectName(QStringLiteral("tim_pen"));
    m_tim_pen->setSingleShot(true);
    connect(m_tim_pen, &QTimer::timeout, this, &DictationMode::tim_penTimer);

    m_wordList = new Tfrm_wnnx_list(
        m_host.voiceStream(),
        [this](const QString& soundName) { return m_host.layout().wordSound(soundName); },
        m_host.dialogParent());
    // A word list open on the screen holds the dictation.
    connect(m_wordList, &Tfrm_wnnx_list::closed, this, [this] {
        // Closing the list turns the pace off, so the automatic steps do not resume by themselves.
        m_pace.on = false;
        applyPace();
    });
}

void DictationMode::buildStartScreen() {
    m_Label2 = new QLabel(QStringLiteral("小朋友，请准备好纸和笔！\n  \n  "), m_pnl_wnnx);
    m_Label2->setObjectName(QStringLiteral("Label2"));
    m_Label2->setAlignment(Qt::AlignCenter);
    m_Label2->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 48, true));
    ui::setColors(m_Label2, Qt::black, Qt::yellow);

    const QFont buttonFont = ui::pixelFont(QStringLiteral("楷体_GB2312"), 22, true);
    // Button i calls entry i and is captioned with DictationKind(i), so the order must match:
    // AllChars, MasterChars, Words.
    const std::array<void (DictationMode::*)(), 3> clicks{&DictationMode::btn_wnnx1Click,
                                                          &DictationMode::btn_wnnx2Click,
                                                          &DictationMode::btn_wnnx3Click};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(dictationButtonCaption(DictationKind(i)), m_pnl_wnnx);
        b->setObjectName(QStringLiteral("btn_wnnx%1").arg(i + 1));
        b->setFont(buttonFont);
        b->resize(kStartButtonSize);
        b->setCursor(Qt::PointingHandCursor);
        // The black panel's colours would hide the button and its caption.
        ui::setColors(b, kButtonFace, kButtonText);
        connect(b, &QPushButton::clicked, this, clicks[size_t(i)]);
        m_btn_wnnx[i] = b;
    }

    m_lbl_timer = new QLabel(QStringLiteral("每词间隔"), m_pnl_wnnx);
    m_lbl_timer->setObjectName(QStringLiteral("lbl_timer"));
    m_lbl_timer->setFont(ui::pixelFont(QStringLiteral("宋体"), 16, true));
    ui::setColors(m_lbl_timer, Qt::black, Qt::white);
    m_lbl_timer->resize(84, 28);
    m_cmb_timer = new QComboBox(m_pnl_wnnx);
    m_cmb_timer->setObjectName(QStringLiteral("cmb_timer"));
    m_cmb_timer->setAccessibleName(QStringLiteral("听写速度"));
    m_cmb_timer->addItems(dictationPaceTexts());
    // The index is set before the connect below, so building does not call cmb_timerChange.
    m_cmb_timer->setCurrentIndex(kDictationDefaultPace);
    m_cmb_timer->resize(90, 28);
    ui::setColors(m_cmb_timer, Qt::white, Qt::black);
    connect(m_cmb_timer, &QComboBox::currentIndexChanged, this, &DictationMode::cmb_timerChange);

    m_chk_screen = new QCheckBox(m_pnl_wnnx);
    m_chk_screen->setObjectName(QStringLiteral("chk_screen"));
    m_chk_screen->resize(20, 20);
    // A light indicator, so that it shows on the black panel.
    ui::setColors(m_chk_screen, Qt::white, Qt::black);
    m_lbl_screen = new QLabel(QStringLiteral("在屏幕上听写"), m_pnl_wnnx);
    m_lbl_screen->setObjectName(QStringLiteral("lbl_screen"));
    m_lbl_screen->setFont(buttonFont);
    ui::setColors(m_lbl_screen, Qt::black, Qt::yellow);
    m_lbl_screen->setCursor(Qt::PointingHandCursor);
    m_chk_screen->setAccessibleName(m_lbl_screen->text());
    m_lbl_screen->resize(m_lbl_screen->sizeHint());
    // The filter lets a click on the caption toggle the checkbox.
    m_lbl_screen->installEventFilter(this);
}

void DictationMode::buildRunningScreen() {
    m_pnl_wnnx_main = ui::colouredPanel(m_pnl_wnnx, "pnl_wnnx_main", Qt::black);
    m_pnl_wnnx_main->hide();
    // The speaker movie itself is loaded only by ensureSpeakerLoaded.
    m_flash_laba = new MoviePlayer(m_pnl_wnnx_main);
    m_flash_laba->setObjectName(QStringLiteral("flash_laba"));
    m_flash_laba->setAccessibleName(QStringLiteral("听写喇叭"));
    m_flash_laba->resize(kSpeakerSize);
    // The speaker stands on the black running screen.
    m_flash_laba->PutBackgroundColor(Qt::black);
    m_flash_laba->setSoundFunction(
        [this](const QString& path) { m_host.voiceStream().playFile(path); });
    connect(m_flash_laba, &MoviePlayer::FSCommand, this, &DictationMode::flash_labaHandleFSCommand);

    m_lbl_wnnx_state = new QLabel(m_pnl_wnnx_main);
    m_lbl_wnnx_state->setObjectName(QStringLiteral("lbl_wnnx_state"));
    m_lbl_wnnx_state->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    ui::setColors(m_lbl_wnnx_state, Qt::black, Qt::yellow);
    m_lbl_wnnx_state->resize(0, kStateHeight);
    m_prog_In = new QProgressBar(m_pnl_wnnx_main);
    m_prog_In->setObjectName(QStringLiteral("prog_In"));
    m_prog_In->setRange(0, 100);
    m_prog_In->setValue(0);
    m_prog_In->setTextVisible(false);
    QPalette red = m_prog_In->palette();
    red.setColor(QPalette::Highlight, Qt::red);
    red.setColor(QPalette::Base, Qt::black);
    m_prog_In->setPalette(red);
    m_prog_In->resize(0, kProgressHeight);

    // The panel that holds the writing boxes is shown by start only for on-screen runs.
    m_pnl_screen = ui::colouredPanel(m_pnl_wnnx_main, "pnl_screen", Qt::black);
    m_pnl_screen->hide();
}

bool DictationMode::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the caption is consumed; every other event goes on as usual.
    if (watched == m_lbl_screen && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_chk_screen->toggle();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- Entering and leaving ---------------------------------------------------------------

void DictationMode::enter() {
    const EntryRefusal question = runningTestQuestion(QStringLiteral(" 我念你写 "));
    // A refusal from the guard leaves everything as it was.
    if (!m_host.runningTestGuard(question.title, question.text))
        return;
    const LessonState& lesson = m_host.lesson();
    const auto refusal =
        dictationRefusal(m_host.selectedNode(), lesson.lessonTitle, int(lesson.lessonChars.size()));
    // A refusal without a pressed button only shows its message. With a pressed button, the host
    // switches to this mode first, the mode then leaves at once, and the message follows.
    if (refusal && !refusal->pressed) {
        ui::information(m_host.dialogParent(), refusal->box.title, refusal->box.text);
        return;
    }
    m_host.pressButtonOf(this);
    m_host.leaveOtherModes(this);
    // The background movie and the lesson sound are stopped so that they do not run over the
    // dictation.
    m_host.flashbg()->LoadMovie(0, QString());
    m_host.lessonStream().free();
    if (refusal) {
        leave();
        ui::information(m_host.dialogParent(), refusal->box.title, refusal->box.text);
        return;
    }

    // Clears timers and a held step left from an earlier run before the start screen shows.
    stopTimers();
    chance::reseedFromClock();
    if (m_host.voicePrompts())
        m_host.voiceStream().playFile(paths::promptSound(QStringLiteral("tingxie.mp3")));
    m_pnl_wnnx_main->hide();
    clearBoxes();
    m_host.showWorkContent(m_pnl_wnnx);
    resized();
}

void DictationMode::leave() {
    // Taken before hiding: the voice is freed only when this mode was on screen, so leaving a
    // hidden mode does not cut another mode's sound.
    const bool shown = m_pnl_wnnx->isVisible();
    stopTimers();
    clearBoxes();
    m_pnl_wnnx_main->hide();
    m_pnl_wnnx->hide();
    // The reading of an item must not run on into the next mode.
    if (shown)
        m_host.voiceStream().free();
}

void DictationMode::stopTimers() {
    m_pace.on = false;
    applyPace();
    m_Timer4->stop();
    m_tim_speaker->stop();
    m_tim_pen->stop();
    m_stepHeld = false;
    // The speaker variable is reset only once the movie has been loaded.
    if (m_speakerLoaded)
        setSpeakerPlaying(false);
}

void DictationMode::resized() {
    m_pnl_wnnx->setGeometry(m_host.workArea()->rect());
    if (m_pnl_wnnx->isVisible())
        btn_wnnxshow();
}

// ---- Starting ----------------------------------------------------------------------------

void DictationMode::btn_wnnx1Click() {
    start(DictationKind::AllChars);
}

void DictationMode::btn_wnnx2Click() {
    start(DictationKind::MasterChars);
}

void DictationMode::btn_wnnx3Click() {
    start(DictationKind::Words);
}

void DictationMode::ensureSpeakerLoaded() {
    // Loaded on first use: most runs of the program never dictate.
    if (m_speakerLoaded)
        return;
    // The flag is set before loading, so the movie is loaded once whatever the load gives.
    m_speakerLoaded = true;
    m_flash_laba->PutMovie(paths::speakerMovie());
    // The waves pulse with the frame clock; at rest the movie stands still anyway.
    m_flash_laba->setLoop(true);
    m_flash_laba->Play();
}

void DictationMode::start(DictationKind kind) {
    DictationItems items = dictationItems(m_host.lesson(), kind);
    // When dictationEmptyList gives no message, the run starts with the empty list.
    if (items.items.isEmpty()) {
        if (const auto box = dictationEmptyList(kind)) {
            ui::information(m_host.dialogParent(), box->title, box->text);
            return;
        }
    }
    m_kind = kind;
    m_items = std::move(items);
    m_index.setIndex(0);
    m_onScreen = m_chk_screen->isChecked();
    // One default entry per item, so markItem can store each result at its item's index.
    m_written = QList<WrittenItem>(m_items.items.size());
    clearBoxes();
    // The recogniser is created on the first on-screen run and kept for later runs.
    if (m_onScreen && !m_recognizer)
        m_recognizer = std::make_unique<HandwritingRecognizer>();
    m_pnl_wnnx_main->setProperty("Tag", int(kind));
    m_prog_In->setValue(0);
    m_lbl_wnnx_state->clear();
    ensureSpeakerLoaded();
    m_pnl_wnnx_main->show();
    m_pnl_wnnx_main->raise();
    m_pnl_screen->setVisible(m_onScreen);
    // Laid out before the first step, so the boxes set up by tingxie fit the running screen.
    btn_wnnxshow();
    // The first item is read at once; the pace starts after it, so the next step comes one full
    // interval later. For an interval of 0 the pace stays off.
    tingxie();
    m_pace.on = m_pace.interval != 0;
    applyPace();
}

void DictationMode::applyPace() {
    if (m_pace.ticks()) {
        m_tim_tx->setInterval(m_pace.interval);
        m_tim_tx->start();
    } else {
        m_tim_tx->stop();
    }
}

// ---- Running -----------------------------------------------------------------------------

void DictationMode::playItem(int index) {
    AudioStream& voice = m_host.voiceStream();
    // The previous sound is freed first, so readings never overlap. An index out of range, such as
    // -1 from a step with nothing to play, only stills the speaker.
    voice.free();
    if (index < 0 || index >= m_items.soundTexts.size()) {
        setSpeakerPlaying(false);
        return;
    }
    const QString path = m_host.layout().wordSound(SoundFileName(m_items.soundTexts[index]));
    if (!voice.playFile(path)) {
        setSpeakerPlaying(false);
        return;
    }
    setSpeakerPlaying(true);
    const double seconds = voice.bytesToSeconds(voice.length());
    // The speaker timer runs for the sound's length, at least 100 ms: 1.25 s gives 1250 ms, and a
    // zero length gives 100.
    m_tim_speaker->start(std::max(100, int(seconds * 1000)));
}

void DictationMode::setSpeakerPlaying(bool playing) {
    m_flash_laba->SetVariable(QStringLiteral("playing"),
                              playing ? QStringLiteral("1") : QStringLiteral("0"));
}

void DictationMode::tim_speakerTimer() {
    // The length of a sound still being decoded is an estimate: look again shortly.
    if (m_host.voiceStream().state() == AudioStream::Playing) {
        // Polls every 200 ms until the stream stops playing.
        m_tim_speaker->start(200);
        return;
    }
    setSpeakerPlaying(false);
}

void DictationMode::tingxie() {
    // i is the next item, so i - 1 is the item just read. It must be marked here, before
    // setUpBoxes replaces its boxes and verdicts.
    const int i = m_index.index();
    const int n = int(m_items.items.size());
    if (m_onScreen)
        markItem(i - 1);
    const DictationStep step = dictationStep(i, n, m_host.lesson().lessonTitle);
    playItem(step.play);
    // The tag carries the item for Timer4Timer to repeat; a negative value repeats nothing.
    m_Timer4->setProperty("Tag", step.secondRead);
    m_Timer4->start();
    if (step.progress)
        m_prog_In->setValue(*step.progress);
    if (step.status) {
        m_lbl_wnnx_state->setText(*step.status);
        m_flash_laba->SetVariable(QStringLiteral("state_text"), *step.status);
    }
    m_index.setIndex(step.nextIndex);
    // Boxes are set up only for an item that is actually read.
    if (m_onScreen && step.play >= 0)
        setUpBoxes(step.play);
    if (step.ended)
        finishDictation();
}

void DictationMode::finishDictation() {
    m_pace.on = false;
    applyPace();
    // The last item was already marked by tingxie, so its boxes can go.
    clearBoxes();
    ui::information(m_host.dialogParent(), QStringLiteral("听写练习说明！"),
                    dictationEndMessage(m_kind));
    m_wordList->setGeometry(m_host.dialogParent()->geometry());
    m_pnl_wnnx_main->hide();
    m_host.showWorkContent(m_pnl_wnnx);
    btn_wnnxshow();
    QList<Tfrm_wnnx_list::Written> written;
    int right = 0;
    // Results are counted and recorded only for on-screen runs; otherwise the word list gets an
    // empty written list.
    if (m_onScreen) {
        for (const WrittenItem& item : m_written) {
            written.append({item.written, item.right});
            right += item.right ? 1 : 0;
        }
        record::learningEvents().dictationFinished(m_host.lesson().recordRef(), right,
                                                   int(m_written.size()));
    }
    m_wordList->setContent(int(m_kind), m_items.items, m_items.soundTexts, written);
    m_wordList->show();
    m_wordList->raise();
}

void DictationMode::Timer4Timer() {
    m_Timer4->stop();
    // Skipped once the mode has left or the run has finished, when one of the panels is hidden.
    if (!m_pnl_wnnx->isVisible() || !m_pnl_wnnx_main->isVisible())
        return;
    const int item = m_Timer4->property("Tag").toInt();
    if (item >= 0 && item < m_items.items.size())
        playItem(item);
}

void DictationMode::tim_txTimer() {
    // An open word list turns the pace off instead of stepping.
    if (m_wordList->isVisible()) {
        m_pace.on = false;
        applyPace();
    } else if (m_pnl_wnnx_main->isVisible()) {
        if (m_onScreen && writingGoesOn()) {
            // The pen decides when the item ends; the pace starts again after it.
            m_stepHeld = true;
            // m_stepHeld marks the step that tim_penTimer will run once the pen rests.
            m_tim_tx->stop();
            return;
        }
        tingxie();
    }
}

void DictationMode::tim_penTimer() {
    m_tim_pen->stop();
    // Runs the held step only when no new writing started since. applyPace then restarts the pace,
    // so the step after it is a full interval later.
    if (!m_stepHeld || !m_pnl_wnnx_main->isVisible() || writingGoesOn())
        return;
    m_stepHeld = false;
    tingxie();
    applyPace();
}

void DictationMode::flash_labaHandleFSCommand(const QString& command, const QString&) {
    if (command == u"btnread") {
        // tingxie has already advanced the index, so index - 1 is the item last read.
        playItem(m_index.index() - 1);
    } else if (command == u"btnnext") {
        if (m_pace.on) {
            m_pace.on = false;
            applyPace();
            tingxie();
            // The next automatic step a full interval from now, unless that was the end.
            if (m_pnl_wnnx_main->isVisible()) {
                m_pace.on = true;
                applyPace();
            }
        } else {
            tingxie();
        }
    }
}

void DictationMode::cmb_timerChange() {
    // Takes effect at once, even in the middle of a run.
    m_pace.interval = dictationPaceInterval(m_cmb_timer->currentIndex());
    // 手动 stops the automatic steps, one held for the writing as well.
    if (!m_pace.ticks())
        m_stepHeld = false;
    applyPace();
}

void DictationMode::btn_wnnxshow() {
    if (m_pnl_wnnx_main->isVisible()) {
        m_pnl_wnnx_main->setGeometry(m_pnl_wnnx->rect());
        const int W = m_pnl_wnnx_main->width();
        const int H = m_pnl_wnnx_main->height();
        // The state line sits just above the progress bar at the bottom.
        m_lbl_wnnx_state->setGeometry(10, H - kProgressHeight - kStateHeight, W - 20, kStateHeight);
        m_prog_In->setGeometry(0, H - kProgressHeight, W, kProgressHeight);
        const int left = (W - m_flash_laba->width()) / 2;
        if (m_onScreen) {
            // The speaker moves up to leave the middle to the writing boxes.
            m_flash_laba->move(left, 10);
            layoutBoxes();
        } else {
            m_flash_laba->move(left,
                               (H - kStateHeight - kProgressHeight - m_flash_laba->height()) / 2);
        }
        return;
    }
    const int W = m_pnl_wnnx->width();
    const int H = m_pnl_wnnx->height();
    m_Label2->setGeometry(0, 0, W, H);
    const int left = W / 2 - kStartButtonSize.width() / 2;
    // The buttons stack 40 px apart from just below the middle: for H = 600 their tops are 320,
    // 400 and 480, and the checkbox row comes at 560.
    int top = H / 2 - kStartButtonSize.height() / 2 + 40;
    for (QPushButton* b : m_btn_wnnx) {
        b->move(left, top);
        top += b->height() + 40;
    }
    m_chk_screen->move(left, top + (m_lbl_screen->height() - m_chk_screen->height()) / 2);
    m_lbl_screen->move(left + m_chk_screen->width() + 6, top);
    m_cmb_timer->move(W - m_cmb_timer->width() - 5, 5);
    // The pace caption overlaps the combo box by 3 px, and the box is raised above it.
    m_lbl_timer->move(m_cmb_timer->x() - m_lbl_timer->width() + 3, 5);
    m_cmb_timer->raise();
}

// ---- Writing on the screen -----------------------------------------------------------------

void DictationMode::clearBoxes() {
    // The widgets are deleted and every list emptied together, so box k and its clear button,
    // verdict and dirty flag always share one index.
    qDeleteAll(m_boxes);
    qDeleteAll(m_clearButtons);
    m_boxes.clear();
    m_clearButtons.clear();
    m_boxVerdicts.clear();
    m_boxDirty.clear();
    // An item held for the writing ends with its boxes.
    m_tim_pen->stop();
    m_stepHeld = false;
    // A box item of -1 makes markItem skip items that had no boxes.
    m_boxItem = -1;
    m_activeBox = -1;
}

void DictationMode::setUpBoxes(int item) {
    clearBoxes();
    m_boxItem = item;
    const QStringList chars = itemCharacters(m_items.items[item]);
    // One box per character of the item.
    for (int k = 0; k < chars.size(); ++k) {
        auto* box = new WritingArea(m_pnl_screen);
        box->setObjectName(QStringLiteral("box_%1").arg(k));
        // The pen pause is counted from the end of the last stroke, because a new stroke stops the
        // timer.
        connect(box, &WritingArea::strokeStarted, m_tim_pen, &QTimer::stop);
        connect(box, &WritingArea::strokesChanged, this, [this, k] { boxWritten(k); });
        auto* clear = new QPushButton(QStringLiteral("清除"), m_pnl_screen);
        clear->setObjectName(QStringLiteral("btn_clear_%1").arg(k));
        ui::setColors(clear, kButtonFace, kButtonText);
        connect(clear, &QPushButton::clicked, box, &WritingArea::clear);
        box->show();
        clear->show();
        m_boxes << box;
        m_clearButtons << clear;
    }
    // Default verdicts stand for boxes left empty or not yet judged.
    m_boxVerdicts = QList<WrittenCharacter>(chars.size());
    m_boxDirty = QList<bool>(chars.size(), false);
    layoutBoxes();
}

void DictationMode::layoutBoxes() {
    if (!m_onScreen)
        return;
    const int W = m_pnl_wnnx_main->width();
    // The boxes take the band between the speaker and the state line, with 10 px margins.
    const int top = m_flash_laba->y() + m_flash_laba->height() + 10;
    const int bottom = m_lbl_wnnx_state->y() - 10;
    m_pnl_screen->setGeometry(0, top, W, std::max(0, bottom - top));
    const int count = int(m_boxes.size());
    if (count == 0)
        return;
    const int fitsWide = (W - 40 - kBoxGap * (count - 1)) / count;
    const int fitsHigh = m_pnl_screen->height() - kClearHeight - 8;
    // Worked example for W = 800, 3 boxes and a 300 px band: fitsWide is (800 - 40 - 32) / 3 = 242
    // and fitsHigh is 262, so side is 240. The row is 752 px wide and starts at x = 24. The side
    // never drops below 60, even when that overflows.
    const int side = std::max(60, std::min({kBoxSide, fitsWide, fitsHigh}));
    const int rowWidth = count * side + (count - 1) * kBoxGap;
    int x = (W - rowWidth) / 2;
    for (int k = 0; k < count; ++k) {
        m_boxes[k]->setFixedSize(side, side);
        m_boxes[k]->move(x, 0);
        // Each clear button is half a box wide, centred under its box and 6 px below it.
        m_clearButtons[k]->setGeometry(x + side / 4, side + 6, side / 2, kClearHeight);
        x += side + kBoxGap;
    }
}

void DictationMode::boxWritten(int box) {
    if (box < 0 || box >= m_boxDirty.size())
        return;
    // A changed box must be judged again; recogniseBox skips boxes that have not changed.
    m_boxDirty[box] = true;
    // Writing in another box finishes the one before; going back to it later
    // makes it unfinished again.
    if (m_activeBox >= 0 && m_activeBox != box)
        recogniseBox(m_activeBox);
    m_activeBox = box;
    const int written = int(std::count_if(m_boxes.cbegin(), m_boxes.cend(),
                                          [](WritingArea* a) { return !a->strokes().isEmpty(); }));
    // The pause before the step goes on depends on how many boxes hold strokes out of all of them.
    m_tim_pen->start(writingPauseMs(written, int(m_boxes.size())));
}

bool DictationMode::writingGoesOn() const {
    // Writing goes on while the pause timer runs or while any box has a stroke in progress.
    return m_tim_pen->isActive() ||
           std::any_of(m_boxes.cbegin(), m_boxes.cend(),
                       [](const WritingArea* a) { return a->isDrawing(); });
}

void DictationMode::recogniseBox(int box) {
    if (box < 0 || box >= m_boxes.size() || !m_boxDirty[box] || !m_recognizer)
        return;
    // Cleared before judging, so one change is judged once.
    m_boxDirty[box] = false;
    const WritingArea* area = m_boxes[box];
    // value() gives an empty expected character when the item or box index is out of range.
    const QString expected = itemCharacters(m_items.items.value(m_boxItem)).value(box);
    m_boxVerdicts[box] = judgeWrittenCharacter(*m_recognizer, expected, area->strokes(),
                                               area->size(), mediansOf(expected));
}

std::optional<QList<Polyline>> DictationMode::mediansOf(const QString& character) const {
    // Medians come from the character's stroke movie for the current book. When that file cannot
    // be read, the judgement gets none.
    const QString file = m_host.layout().strokeMovie(character, m_host.settings().allVolumes(),
                                                     m_host.lesson().bookNo);
    const auto data = readStrokeDataFile(file);
    if (!data)
        return std::nullopt;
    return QList<Polyline>(data->medians.cbegin(), data->medians.cend());
}

void DictationMode::markItem(int item) {
    // Only the item whose boxes are on screen can be marked.
    if (item < 0 || item >= m_written.size() || item != m_boxItem)
        return;
    // Judges any boxes changed since they were last judged, including the one still being written.
    for (int k = 0; k < m_boxes.size(); ++k)
        recogniseBox(k);
    m_written[item] = markWrittenItem(m_items.items[item], m_boxVerdicts);
    // Each marked item is also recorded as one answered dictation question.
    record::learningEvents().answered({m_host.lesson().recordRef(), record::Source::Dictation,
                                       record::ReviewForm::WriteCharacter, m_items.items[item],
                                       m_items.soundTexts.value(item), m_written[item].right});
}

} // namespace linvora
