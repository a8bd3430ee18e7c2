/*
 * Builds and drives one recognition drill panel. The constructor creates four answer buttons with
 * number-key shortcuts, plus an optional question label, an optional replay button and a hidden
 * success movie. For HearPinyin the label is kept hidden and only holds the right answer.
 * setUpQuestion asks the DrillSource for the item's text or sound, draws the captions with
 * drawAnswers and ends with layOut, which places the controls from drillLayout. The question label
 * starts one height above the panel and slideStep brings it down; check compares a clicked caption
 * with correctAnswer and, on a match, hides the buttons and plays the movie until hideSuccess.
 */
#include "drills/drill_panel.h"

#include "common/look.h"
#include "data/data_paths.h"
#include "media/movie/movie_player.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace linvora {

namespace {

// Object names of one kind's controls; a null question or replay name means the constructor
// creates no such control.
struct PanelNames {
    const char* panel;
    const char* buttons;
    const char* question; // the visible question label, or the hidden answer label
    const char* replay;
    const char* success;
};

// HearPinyin falls through to the final return, so any value outside the first three cases gets
// the HearPinyin names.
PanelNames namesOf(DrillKind kind) {
    switch (kind) {
    case DrillKind::HearCharacter:
        return {"pnl_tyrz", "btn_tyrz", nullptr, "btn_tyrz_read", "flash_right1"};
    case DrillKind::PinyinCharacter:
        return {"pnl_kyrz", "btn_kyrz", "lbl_kyrz_pinyin", nullptr, "flash_right2"};
    case DrillKind::CharacterPinyin:
        return {"pnl_kzry", "btn_kzry", "lbl_kzry_zi", nullptr, "flash_right3"};
    case DrillKind::HearPinyin:
        break;
    }
    return {"pnl_tyby", "btn_tyby", "lbl_tyby_pinyin", "btn_tyby_read", "flash_right4"};
}

constexpr int kSuccessSize = 160;
// Pixels the question label moves down per slideStep call.
constexpr int kSlideStep = 30;
constexpr QSize kReplaySize{200, 56};

// Pinyin captions use the pinyin font at 48; character captions use the pixel font at 69.
QFont answerFont(bool pinyin) {
    return pinyin ? ui::pinyinFont(48, true)
                  : ui::pixelFont(QStringLiteral("楷体_GB2312"), 69, true);
}

} // namespace

QString DrillPage::standardEndQuestion() {
    return QStringLiteral("本部分中的内容已经练习完毕，你是否要重新进行练习呢？\r\r"
                          "点击确定，将重新开始本内容的练习，点击取消，将停止练习。");
}

DrillPanel::DrillPanel(DrillKind kind, DrillSource& source, QWidget* parent)
    : DrillPage(parent), m_kind(kind), m_source(source) {
    const PanelNames names = namesOf(kind);
    setObjectName(QString::fromLatin1(names.panel));
    setAutoFillBackground(true);
    ui::setColors(this, Qt::black, Qt::white);

    const bool pinyin = answersWithPinyin(kind);
    // Pinyin drills use the wider, lower kPinyinButton; character drills use kCharacterButton.
    const QSize size = pinyin ? kPinyinButton : kCharacterButton;
    for (int i = 0; i < kMostAnswers; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(
            QStringLiteral("%1%2").arg(QString::fromLatin1(names.buttons)).arg(i + 1));
        button->resize(size);
        button->setFont(answerFont(pinyin));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: #FFFFFF; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
            "stop:0 #3BB54A, stop:1 #1E7B2C); border: 3px solid #7ED957; border-radius: 12px; }"
            "QPushButton:hover { border-color: #FFE45C; }"
            "QPushButton:pressed { background: #166322; }"
            "QPushButton:focus { border-color: #FFFFFF; }"));
        // The click is re-emitted with its button, so the owner can pass that button to check().
        connect(button, &QPushButton::clicked, this,
                [this, button] { emit answerClicked(button); });
        // Keys 1 to 4 answer with the buttons from left to right; a hidden panel's
        // keys are off, so only the drill on screen answers.
        const auto digit = Qt::Key(Qt::Key_1 + i);
        button->setAccessibleDescription(QStringLiteral("按 %1 键").arg(i + 1));
        for (const QKeySequence& key :
             {QKeySequence(digit), QKeySequence(Qt::KeypadModifier | digit)}) {
            auto* shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, button, [button] {
                // Buttons hidden for a short question, or after a right answer, ignore their key;
                // animateClick shows the press and emits clicked like a mouse click.
                if (button->isVisible())
                    button->animateClick();
            });
        }
        m_buttons[size_t(i)] = button;
    }

    if (names.question) {
        m_question = new QLabel(this);
        m_question->setObjectName(QString::fromLatin1(names.question));
        m_question->setAlignment(Qt::AlignCenter);
        // The question uses the other script from the answers: a drill answered in pinyin shows a
        // character, and the reverse.
        m_question->setFont(pinyin ? ui::pixelFont(QStringLiteral("楷体_GB2312"), 96, true)
                                   : ui::pinyinFont(96, true));
        ui::setColors(m_question, Qt::black, Qt::yellow);
        // The label reaches down behind the answer buttons.
        m_question->lower();
        if (kind == DrillKind::HearPinyin) {
            // It only holds the right answer of a question that is heard, not read.
            m_hiddenAnswer = m_question;
            // With m_question null, layOut and slideStep leave the label alone and correctAnswer
            // reads m_hiddenAnswer instead.
            m_question = nullptr;
            m_hiddenAnswer->hide();
        }
    }
    if (names.replay) {
        m_replay = new QPushButton(QStringLiteral("再读一次"), this);
        m_replay->setObjectName(QString::fromLatin1(names.replay));
        m_replay->setToolTip(QStringLiteral("点击我，可以再读一次"));
        m_replay->resize(kReplaySize);
        m_replay->setCursor(Qt::PointingHandCursor);
        m_replay->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 26, true));
        m_replay->setStyleSheet(QStringLiteral(
            "QPushButton { color: #FFE45C; background: #262626; border: 2px solid #FFE45C; "
            "border-radius: 28px; }"
            "QPushButton:hover { background: #3A3A3A; }"
            "QPushButton:focus { border-color: #FFFFFF; }"));
        connect(m_replay, &QPushButton::clicked, this, &DrillPanel::replay);
    }

    m_success = new MoviePlayer(this);
    m_success->setObjectName(QString::fromLatin1(names.success));
    m_success->resize(kSuccessSize, kSuccessSize);
    m_success->PutBackgroundColor(Qt::black);
    m_success->hide();
}

void DrillPanel::loadSuccessMovie() {
    // Loaded on first use: four movies at start would only slow the start down.
    if (m_movieLoaded)
        return;
    // The flag is set before PutMovie, so the movie is put only once, whatever that call does.
    m_movieLoaded = true;
    m_success->PutMovie(paths::successMovie());
}

int DrillPanel::visibleButtons() const {
    int n = 0;
    // isVisibleTo(this) counts buttons not hidden within the panel, so the count holds even while
    // the panel itself is hidden.
    for (QPushButton* b : m_buttons)
        n += b->isVisibleTo(this) ? 1 : 0;
    return n;
}

void DrillPanel::setUpQuestion(int item) {
    const QStringList& chars = m_source.characters();
    // An out-of-range item changes nothing and leaves the previous question standing.
    if (item < 0 || item >= chars.size())
        return;
    m_item = item;
    // Grows even when the same item is set up again, so a repeat counts as a new question.
    ++m_asked;
    const QString character = chars[item];
    switch (m_kind) {
    case DrillKind::HearCharacter:
        m_source.speakItem(item, false);
        break;
    case DrillKind::PinyinCharacter:
        // Parks the label one full height above the top; slideStep then brings it into view.
        m_question->move(0, -m_question->height());
        m_question->setText(m_source.pinyinOf(character));
        break;
    case DrillKind::CharacterPinyin:
        m_question->move(0, -m_question->height());
        m_question->setText(character);
        // The pinyin is kept on the label as "hint", and correctAnswer returns it for this kind.
        m_question->setProperty("hint", m_source.pinyinOf(character));
        break;
    case DrillKind::HearPinyin:
        // The pinyin is written into the hidden label as the answer, and the sound is played with
        // its pinyin trimmed.
        m_hiddenAnswer->setText(m_source.pinyinOf(character));
        m_source.speakItem(item, true);
        break;
    }

    const QStringList answers =
        answerTexts(m_kind, chars, [this](const QString& c) { return m_source.pinyinOf(c); });
    // Characters offered for a reading: none read alike the one asked.
    QStringList readings;
    // Readings are gathered only when the answers are characters, so that drawAnswers can leave
    // out characters read like the asked one.
    if (!answersWithPinyin(m_kind))
        for (const QString& c : chars)
            readings << m_source.pinyinOf(c);
    const AnswerButtons drawn = drawAnswers(answers, item, readings);
    for (int i = 0; i < kMostAnswers; ++i) {
        QPushButton* button = m_buttons[size_t(i)];
        // Buttons past the drawn captions are hidden and cleared; the visible ones are always the
        // first indices.
        button->setVisible(i < drawn.captions.size());
        button->setText(i < drawn.captions.size() ? drawn.captions[i] : QString());
    }
    // Runs after the visibility changes, because layOut picks the row from visibleButtons().
    layOut();
}

void DrillPanel::layOut() {
    const DrillLayout layout = drillLayout(m_kind, size(), visibleButtons(), kReplaySize);
    if (m_question) {
        // The label keeps its place while it slides; only its size follows the panel.
        m_question->resize(layout.question.size());
    }
    // layout.buttonLefts has one entry per visible button, which matches the first visible
    // indices.
    for (int i = 0; i < layout.buttonLefts.size(); ++i)
        m_buttons[size_t(i)]->move(layout.buttonLefts[i], layout.rowTop);
    if (m_replay)
        m_replay->move(layout.replay);
}

// Example with a label 100 high: its top goes −100, −70, −40, −10, then snaps to 0, and the next
// call returns false.
bool DrillPanel::slideStep() {
    if (!m_question)
        return false;
    const int top = m_question->y();
    if (top < -(kSlideStep - 1)) {
        m_question->move(0, top + kSlideStep);
        return true;
    }
    if (top < 0) {
        m_question->move(0, 0);
        return true;
    }
    return false;
}

QString DrillPanel::correctAnswer() const {
    switch (m_kind) {
    case DrillKind::HearCharacter:
    case DrillKind::PinyinCharacter:
        // Only the upper bound is checked; m_item is set only from a range-checked item in
        // setUpQuestion.
        return m_item < m_source.characters().size() ? m_source.characters()[m_item] : QString();
    case DrillKind::CharacterPinyin:
        return m_question->property("hint").toString();
    case DrillKind::HearPinyin:
        break;
    }
    return m_hiddenAnswer->text();
}

bool DrillPanel::check(QPushButton* button) {
    if (button->text() != correctAnswer())
        return false;
    // Every button is hidden so no second answer can be given, and the movie is raised over the
    // clicked button's top-left corner.
    for (QPushButton* b : m_buttons)
        b->hide();
    loadSuccessMovie();
    m_success->move(button->pos());
    m_success->show();
    m_success->raise();
    // Rewinds to the first frame so each right answer plays the movie from its start.
    m_success->GotoFrame(0);
    m_success->Play();
    return true;
}

void DrillPanel::hideSuccess() {
    // Stops playback before hiding, so the next check() starts it again from frame 0.
    m_success->Stop();
    m_success->hide();
}

void DrillPanel::replay() {
    m_source.speakItem(m_item, false);
}

} // namespace linvora
