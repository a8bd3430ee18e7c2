/*
 * Builds the drills of the drill menu and runs them: four recognition panels on menu entries that
 * already exist, plus a writing page on an added entry, each wrapped in a DrillMode so the host
 * enters and leaves it like any other mode. N18Click is the one way in: it asks about a running
 * test, applies the refusals, has the host press the button and leave the other modes, then starts
 * m_run and shows the page. Answers pass through checkAnswer, which records the first try and
 * starts Timer1. Timer1Timer advances the shared run, asks to restart at the end and sets up the
 * next question, while Timer2 drives the slide of two panels.
 */
#include "drills/drill_board.h"

#include "common/click_label.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/program_random.h"
#include "data/text_codec.h"
#include "drills/drill_panel.h"
#include "drills/write_page.h"
#include "media/audio/audio_engine.h"
#include "media/movie/movie_player.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace linvora {

namespace {

// The pause Timer1 waits after a right answer, a solved page or a skip before the next question.
constexpr int kAdvanceMs = 1200;
// The question label slides in one step per frame.
constexpr int kSlideMs = 16;
// Size of the continuous-practice strip; the caption's geometry is derived from it.
constexpr QSize kStripSize{185, 38};
// Height of the progress bar laid along the bottom edge of the work area.
constexpr int kProgressHeight = 30;

// The mode of one drill: its entry starts the drill, and every drill leaving puts
// the shared controls away.
class DrillMode : public Mode {
public:
    // The board owns this mode through its Drill record, so the reference and pointers held here
    // stay valid for the mode's life.
    DrillMode(DrillBoard& board, QAction* item, DrillPage* page)
        : m_board(board), m_item(item), m_page(page) {}
    void enter() override { m_board.N18Click(m_item); }
    void leave() override { m_board.leave(); }
    // Only the advance stops here; Timer2 is stopped by leave().
    void stopTimers() override { m_board.timer1()->stop(); }
    void resized() override {
        // Every drill's mode shares the one board, so only the mode whose page is on screen passes
        // the resize on, and the layout runs once.
        if (m_board.visiblePage() == m_page)
            m_board.resized();
    }

private:
    DrillBoard& m_board;
    QAction* m_item;
    DrillPage* m_page;
};

} // namespace

// One drill: its menu entry, its page, the fewest lesson characters it needs, and the mode handed
// to the host.
struct DrillBoard::Drill {
    QAction* item;
    DrillPage* page;
    int leastItems;
    std::unique_ptr<DrillMode> mode;
};

DrillBoard::DrillBoard(ModeHost& host, QMenu* popzclx, QObject* parent)
    : QObject(parent), m_host(host), m_popzclx(popzclx) {
    buildSharedControls();
    QWidget* area = m_host.workArea();
    const auto item = [this](const char* name) {
        return m_popzclx->findChild<QAction*>(QString::fromLatin1(name));
    };
    // The order a new lesson looks for the checked entry in.
    const std::pair<const char*, DrillKind> drills[] = {{"N18", DrillKind::CharacterPinyin},
                                                        {"N21", DrillKind::HearCharacter},
                                                        {"N19", DrillKind::PinyinCharacter},
                                                        {"N20", DrillKind::HearPinyin}};
    // Each panel forwards its answer buttons; the handler is chosen by the panel's kind at click
    // time, so hear-character and pinyin-character both go to btn_kyrz1Click.
    for (const auto& [name, kind] : drills) {
        auto* panel = new DrillPanel(kind, *this, area);
        panel->hide();
        connect(panel, &DrillPanel::answerClicked, this, [this, panel](QPushButton* button) {
            if (panel->kind() == DrillKind::CharacterPinyin)
                btn_kzry1Click(button);
            else if (panel->kind() == DrillKind::HearPinyin)
                btn_tyby1Click(button);
            else
                btn_kyrz1Click(button);
        });
        // The recognition drills need at least two lesson characters.
        addDrill(item(name), panel, 2);
    }
    // Writing the characters stroke by stroke; one character is enough to write.
    QAction* write = m_popzclx->addAction(drillCaption(kWritingDrill));
    write->setObjectName(QStringLiteral("mnu_xieyixie"));
    write->setCheckable(true);
    auto* writePage = new WritePage(*this, area);
    writePage->hide();
    // The writing page needs only one character.
    addDrill(write, writePage, 1);

    // The replay buttons are found by name in the work area and connected only if they exist.
    if (QPushButton* read = area->findChild<QPushButton*>(QStringLiteral("btn_tyrz_read")))
        connect(read, &QPushButton::clicked, this, &DrillBoard::CnSpeedButton1Click);
    if (QPushButton* read = area->findChild<QPushButton*>(QStringLiteral("btn_tyby_read")))
        connect(read, &QPushButton::clicked, this, &DrillBoard::btnreplayClick);
    // Raised after all pages are created, so the strip and the bar lie above them.
    m_pnl_lianxu->raise();
    m_pro_hanzi->raise();
}

DrillBoard::~DrillBoard() = default;

// Enables the entry, builds its mode and routes three signals: the entry's trigger starts the
// drill, a solved page plays the right sound and advances, and a skipped page starts Timer1
// directly, with no sound and no record.
void DrillBoard::addDrill(QAction* item, DrillPage* page, int leastItems) {
    item->setEnabled(true);
    auto drill = std::make_unique<Drill>(Drill{item, page, leastItems, nullptr});
    drill->mode = std::make_unique<DrillMode>(*this, item, page);
    connect(item, &QAction::triggered, this, [this, item] { N18Click(item); });
    connect(page, &DrillPage::solved, this, &DrillBoard::pageSolved);
    connect(page, &DrillPage::skipped, m_Timer1, qOverload<>(&QTimer::start));
    m_drills.push_back(std::move(drill));
}

void DrillBoard::buildSharedControls() {
    QWidget* area = m_host.workArea();
    m_pnl_lianxu = ui::colouredPanel(area, "pnl_lianxu", Qt::black);
    m_pnl_lianxu->resize(kStripSize);
    m_chklianxu = new QCheckBox(m_pnl_lianxu);
    m_chklianxu->setObjectName(QStringLiteral("chklianxu"));
    m_chklianxu->setToolTip(QStringLiteral("开启连续练习，将一直可以测试"));
    m_chklianxu->setGeometry(8, 9, 20, 20);
    // A light box, so that it shows on the black strip.
    ui::setColors(m_chklianxu, Qt::white, Qt::black);
    connect(m_chklianxu, &QCheckBox::clicked, this, &DrillBoard::chklianxuClick);
    // The caption beside the check box toggles it, as a label of a check box does.
    auto* label6 = new ui::ClickLabel(QStringLiteral("开启连续练习模式"), m_pnl_lianxu);
    connect(label6, &ui::ClickLabel::clicked, this, &DrillBoard::Label6Click);
    m_Label6 = label6;
    m_Label6->setObjectName(QStringLiteral("Label6"));
    m_Label6->setToolTip(m_chklianxu->toolTip());
    // The box takes the keyboard and the caption as its name; the caption is only
    // a larger place to click.
    m_Label6->setFocusPolicy(Qt::NoFocus);
    m_chklianxu->setAccessibleName(label6->text());
    m_Label6->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 18, true));
    ui::setColors(m_Label6, Qt::black, Qt::yellow);
    m_Label6->setGeometry(30, 0, kStripSize.width() - 32, kStripSize.height());
    m_pnl_lianxu->hide();

    m_pro_hanzi = new QProgressBar(area);
    m_pro_hanzi->setObjectName(QStringLiteral("pro_hanzi"));
    m_pro_hanzi->setTextVisible(false);
    m_pro_hanzi->setStyleSheet(
        QStringLiteral("QProgressBar { background: #000000; border: 1px solid #333333; }"
                       "QProgressBar::chunk { background: #D62828; }"));
    m_pro_hanzi->hide();

    // Timer1 gives one advance per start: Timer1Timer stops it first, and each right answer or
    // skip starts it again.
    m_Timer1 = new QTimer(this);
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(kAdvanceMs);
    connect(m_Timer1, &QTimer::timeout, this, &DrillBoard::Timer1Timer);
    m_Timer2 = new QTimer(this);
    m_Timer2->setObjectName(QStringLiteral("Timer2"));
    // Timer2 repeats each frame until the sliding panel reports that its slide has finished.
    m_Timer2->setInterval(kSlideMs);
    connect(m_Timer2, &QTimer::timeout, this, &DrillBoard::Timer2Timer);
}

// In the order the drills were added: the four recognition drills, then writing.
std::vector<DrillBoard::Entry> DrillBoard::entries() const {
    std::vector<Entry> list;
    for (const auto& d : m_drills)
        list.push_back({d->mode.get(), d->item});
    return list;
}

// Maps a position from 0 to 3 to the panel of that kind by searching the drills on every call; i
// must lie in that range.
DrillPanel* DrillBoard::panel(int i) const {
    // The recognition drills in the order of their operations: tyrz, kyrz, kzry, tyby.
    static const DrillKind order[] = {DrillKind::HearCharacter, DrillKind::PinyinCharacter,
                                      DrillKind::CharacterPinyin, DrillKind::HearPinyin};
    for (const auto& d : m_drills)
        if (auto* p = qobject_cast<DrillPanel*>(d->page); p && p->kind() == order[i])
            return p;
    return nullptr;
}

// The recognition panels are searched first, then every page; isVisibleTo finds the shown page
// even while the window itself is hidden.
DrillPage* DrillBoard::visiblePage() const {
    // Shown in the work area, whether or not the window itself is on screen.
    QWidget* area = m_host.workArea();
    for (int i = 0; i < 4; ++i)
        if (DrillPanel* p = panel(i); p->isVisibleTo(area))
            return p;
    for (const auto& d : m_drills)
        if (d->page->isVisibleTo(area))
            return d->page;
    return nullptr;
}

// The four recognition panels are set up through their named operations, two of which also start
// the slide; any other visible page sets itself up from the run's index, and with no page visible
// nothing happens.
void DrillBoard::setUpVisible() {
    DrillPage* page = visiblePage();
    if (page == panel(0))
        btn_tyrzcaption();
    else if (page == panel(1))
        btn_kyrzcaption();
    else if (page == panel(2))
        btn_kzrycaption();
    else if (page == panel(3))
        btn_tybycaption();
    else if (page)
        page->setUpQuestion(m_run.index());
}

void DrillBoard::showVisible() {
    DrillPage* page = visiblePage();
    if (page == panel(0))
        btn_tyrzshow();
    else if (page == panel(1))
        btn_kyrzshow();
    else if (page == panel(2))
        btn_kzryshow();
    else if (page == panel(3))
        btn_tybyshow();
    else if (page)
        page->layOut();
}

// ---- Starting a drill -----------------------------------------------------------

void DrillBoard::N18Click(QAction* sender) {
    // The sender is matched to its drill; an action that addDrill did not register is ignored.
    Drill* drill = nullptr;
    for (const auto& d : m_drills)
        if (d->item == sender)
            drill = d.get();
    if (!drill)
        return;
    const QString caption = sender->text();
    const EntryRefusal question = runningTestQuestion(caption);
    // When a test is running the host may ask to stop it; a refusal leaves everything as it was,
    // before any entry is checked.
    if (!m_host.runningTestGuard(question.title, question.text))
        return;

    // Exactly the chosen entry becomes checked, even if the drill is then refused.
    for (const auto& d : m_drills)
        d->item->setChecked(d.get() == drill);
    for (int i = 0; i < 4; ++i)
        panel(i)->hideSuccess();

    const LessonState& lesson = m_host.lesson();
    const auto refusal = drillRefusal(m_host.selectedNode(), lesson.lessonTitle,
                                      int(lesson.lessonChars.size()), drill->leastItems);
    // A refusal not tied to the pressed button shows its box and returns before the host presses
    // the button; when it calls for the info panel, the other modes and this board are left first
    // and the panel appears after the box.
    if (refusal && !refusal->pressed) {
        if (refusal->box.showsInfoPanel) {
            m_host.leaveOtherModes(drill->mode.get());
            leave();
            ui::information(m_host.dialogParent(), refusal->box.title, refusal->box.text);
            m_host.showInfoPanel();
        } else {
            ui::information(m_host.dialogParent(), refusal->box.title, refusal->box.text);
        }
        return;
    }

    // From here the button is pressed, the other modes are left and the background movie and
    // lesson stream are cleared; a pressed refusal is shown only after that and returns.
    m_host.pressButtonOf(drill->mode.get());
    m_host.leaveOtherModes(drill->mode.get());
    m_host.flashbg()->LoadMovie(0, QString());
    m_host.lessonStream().free();
    if (refusal) {
        ui::information(m_host.dialogParent(), refusal->box.title, refusal->box.text);
        return;
    }

    leave();
    chance::reseedFromClock();
    const int count = int(lesson.lessonChars.size());
    // The run is sized to the lesson's characters and takes the continuous flag as it stands now;
    // the right and answered counts for the record restart at zero.
    m_run.start(count, m_chklianxu->isChecked());
    m_runRight = m_runAnswered = 0;
    m_pnl_lianxu->show();
    // The bar is shown only outside continuous practice, with a range of 0 to the character count.
    m_pro_hanzi->setVisible(!m_run.continuous());
    m_pro_hanzi->setRange(0, count);
    m_pro_hanzi->setValue(m_run.progress());

    m_host.showWorkContent(drill->page);
    m_pnl_lianxu->raise();
    m_pro_hanzi->raise();
    // The page is shown and started, resized sets its geometry before the question is set up, and
    // focus comes last.
    drill->page->started();
    resized();
    setUpVisible();
    m_host.focusWorkArea(drill->page);
}

void DrillBoard::btn_tyrzcaption() {
    panel(0)->setUpQuestion(m_run.index());
}
void DrillBoard::btn_kyrzcaption() {
    panel(1)->setUpQuestion(m_run.index());
    // These two panels slide their question in, and Timer2 steps the slide.
    m_Timer2->start();
}
void DrillBoard::btn_kzrycaption() {
    panel(2)->setUpQuestion(m_run.index());
    m_Timer2->start();
}
void DrillBoard::btn_tybycaption() {
    panel(3)->setUpQuestion(m_run.index());
}
void DrillBoard::btn_tyrzshow() {
    panel(0)->layOut();
}
void DrillBoard::btn_kyrzshow() {
    panel(1)->layOut();
}
void DrillBoard::btn_kzryshow() {
    panel(2)->layOut();
}
void DrillBoard::btn_tybyshow() {
    panel(3)->layOut();
}

// ---- Answers ----------------------------------------------------------------------

void DrillBoard::btn_kyrz1Click(QPushButton* button) {
    // Hear-character and pinyin-character share this handler, so the visible page decides which
    // panel checks the button.
    checkAnswer(visiblePage() == panel(0) ? panel(0) : panel(1), button);
}

void DrillBoard::btn_kzry1Click(QPushButton* button) {
    checkAnswer(panel(2), button);
}

void DrillBoard::btn_tyby1Click(QPushButton* button) {
    checkAnswer(panel(3), button);
}

// A question is counted once, identified by the panel and its asked counter, so a wrong answer
// followed by a right one on the same question counts as one wrong.
void DrillBoard::recordFirstAnswer(DrillPanel* panel, bool right) {
    // Only the first answer shows what the pupil knew; the rest is finding it.
    if (panel == m_countedPanel && panel->asked() == m_countedAsk)
        return;
    m_countedPanel = panel;
    m_countedAsk = panel->asked();
    ++m_runAnswered;
    m_runRight += right ? 1 : 0;
    const LessonState& lesson = m_host.lesson();
    const int item = panel->item();
    // Records the lesson's character and pinyin at the panel's item; value() gives empty strings
    // for an item outside the lists.
    record::learningEvents().answered(
        {lesson.recordRef(), record::Source::Drill, record::ReviewForm::PickCharacter,
         lesson.lessonChars.value(item), lesson.lessonCharPinyins.value(item), right});
}

// A wrong answer plays a prompt and waits for another try; only a right one starts the advance.
void DrillBoard::checkAnswer(DrillPanel* panel, QPushButton* button) {
    const bool right = panel->check(button);
    recordFirstAnswer(panel, right);
    if (!right) {
        playPrompt(QStringLiteral("think.mp3"));
        return;
    }
    playPrompt(QStringLiteral("right.wav"));
    m_Timer1->start();
}

void DrillBoard::pageSolved() {
    playPrompt(QStringLiteral("right.wav"));
    m_Timer1->start();
}

void DrillBoard::CnSpeedButton1Click() {
    panel(0)->replay();
}

void DrillBoard::btnreplayClick() {
    panel(3)->replay();
}

// ---- Advancing ----------------------------------------------------------------------

void DrillBoard::Timer1Timer() {
    // Stopped first, because only the next right answer or skip should restart it.
    m_Timer1->stop();
    DrillPage* page = visiblePage();
    // At the end of the run the bar is capped at its maximum, the totals are recorded if anything
    // was answered, and the counters are reset before the pupil is asked; Cancel returns with no
    // new question, while OK restarts the run.
    if (m_run.advance() == DrillRun::Step::EndQuestion) {
        m_pro_hanzi->setValue(qMin(m_run.progress(), m_pro_hanzi->maximum()));
        if (m_runAnswered > 0) {
            const auto* drillPanel = qobject_cast<const DrillPanel*>(page);
            record::learningEvents().drillFinished(m_host.lesson().recordRef(),
                                                   drillPanel ? drillNumber(drillPanel->kind())
                                                              : kWritingDrill,
                                                   m_runRight, m_runAnswered);
        }
        m_runRight = m_runAnswered = 0;
        const QString text = page ? page->endQuestionText() : DrillPage::standardEndQuestion();
        if (!ui::askOkCancel(m_host.dialogParent(), QStringLiteral("练习完毕！"), text))
            return;
        m_run.restart();
    }
    m_pro_hanzi->setValue(m_run.progress());
    if (!page)
        return;
    setUpVisible();
    page->hideSuccess();
}

void DrillBoard::Timer2Timer() {
    // Steps the pinyin-character panel when it is on screen, otherwise the character-pinyin panel;
    // a false result from slideStep ends the slide.
    DrillPanel* sliding = visiblePage() == panel(1) ? panel(1) : panel(2);
    if (!sliding->slideStep())
        m_Timer2->stop();
}

// The new setting applies to the run already going, and Timer1 starts so that a new question
// follows after the usual pause.
void DrillBoard::chklianxuClick() {
    const bool on = m_chklianxu->isChecked();
    m_run.setContinuous(on);
    m_pro_hanzi->setVisible(!on);
    if (!on)
        m_pro_hanzi->setValue(m_run.progress());
    m_Timer1->start();
}

void DrillBoard::Label6Click() {
    // The caption toggles the box itself, because a toggle() call does not emit clicked, so the
    // handler is called directly.
    m_chklianxu->toggle();
    chklianxuClick();
}

// ---- Leaving and layout ------------------------------------------------------------

void DrillBoard::leave() {
    // The advance belongs to the drill on screen: a drill that is left asks nothing.
    m_Timer1->stop();
    m_Timer2->stop();
    // Every page is hidden, not only the visible one, and its success display is cleared.
    for (const auto& d : m_drills) {
        d->page->hideSuccess();
        d->page->hide();
    }
    m_pnl_lianxu->hide();
    m_pro_hanzi->hide();
}

void DrillBoard::resized() {
    const QRect area = m_host.workArea()->rect();
    // Every page takes the whole work area, hidden ones included, so the next page shown is
    // already sized.
    for (const auto& d : m_drills)
        d->page->setGeometry(area);
    showVisible();
    placeStrip();
}

void DrillBoard::placeStrip() {
    const QRect area = m_host.workArea()->rect();
    // The strip sits 20 px from the right edge and 10 px from the top: a work area 800 wide puts
    // it at x 595.
    m_pnl_lianxu->move(area.width() - m_pnl_lianxu->width() - 20, 10);
    m_pro_hanzi->setGeometry(0, area.height() - kProgressHeight, area.width(), kProgressHeight);
}

// ---- Items and sounds ------------------------------------------------------------------

const QStringList& DrillBoard::characters() const {
    return m_host.lesson().lessonChars;
}

QString DrillBoard::pinyinOf(const QString& character) const {
    return m_host.characterAttribute(character, QStringLiteral("PinYin1")).trimmed();
}

// Speaks the pinyin at the item; an item outside the list is ignored, and trimmed strips spaces
// before the sound-file name is formed.
void DrillBoard::speakItem(int item, bool trimmed) {
    const QStringList& readings = m_host.lesson().lessonCharPinyins;
    if (item < 0 || item >= readings.size())
        return;
    const QString reading = trimmed ? readings[item].trimmed() : readings[item];
    m_host.voiceStream().playFile(m_host.layout().wordSound(SoundFileName(reading)));
}

QString DrillBoard::strokeFile(const QString& character) const {
    // The stroke movie path depends on the all-volumes setting and the lesson's book number.
    return m_host.layout().strokeMovie(character, m_host.settings().allVolumes(),
                                       m_host.lesson().bookNo);
}

void DrillBoard::playPrompt(const QString& file) {
    m_host.voiceStream().playFile(paths::promptSound(file));
}

} // namespace linvora
