/*
 * Runs a review round over the mistakes due today. enter() loads them from the record store, and
 * ask() builds the answer widgets that fit each mistake's form. Every way of answering ends in
 * settle(): a choice button, or the check button for typed, written or several-choice answers.
 * settle() records the review once and shows the verdict. m_current indexes the question asked now
 * and is -1 when no round runs, while m_answered blocks a second answer until next() moves on;
 * clearAnswerArea() must run before each question so the widget lists hold only its items.
 */
#include "record/review_mode.h"

#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/program_random.h"
#include "data/text_codec.h"
#include "drills/drill_questions.h"
#include "drills/written_character.h"
#include "handwrite/handwriting_recognizer.h"
#include "handwrite/writing_area.h"
#include "media/audio/audio_engine.h"
#include "media/movie/stroke_data.h"
#include "record/record_session.h"
#include "topics/word_tables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace linvora::record {

namespace {

// Common characters that fill the choices when the book holds too few.
const QStringList kCommonCharacters =
    QStringLiteral("的 一 是 了 不 人 在 有 大 小 山 水 日 月 口 手 上 下 中 天").split(u' ');

// Names the exercise a mistake came from, for the source line; a value not listed gives an empty
// string.
QString sourceText(Source source) {
    switch (source) {
    case Source::Drill:
        return QStringLiteral("字词练习");
    case Source::Dictation:
        return QStringLiteral("我念你写");
    case Source::LessonTest:
        return QStringLiteral("每课测验");
    case Source::TestPaper:
        return QStringLiteral("综合测试");
    case Source::Quiz:
        return QStringLiteral("近义词、反义词综合训练");
    case Source::Writing:
        return QStringLiteral("写一写");
    case Source::Review:
        return QStringLiteral("错题复习");
    }
    return {};
}

// Empties a layout item by item, recursing into nested layouts; deleting an item that is a layout
// deletes that layout, while the widgets held by widget items are not deleted here.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

// Marks a choice as the right one, to show it after the answer.
constexpr char kRightChoice[] = "rightChoice";
// Shortcut keys run from 1 up to this count; askChoice gives a key hint only to the first this
// many buttons.
constexpr int kChoiceKeys = 6;

QPushButton* bigButton(const QString& text, QWidget* parent, int pixels = 30) {
    auto* b = new QPushButton(text, parent);
    b->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), pixels, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumSize(120, 64);
    return b;
}

} // namespace

// Draws random positions from a copy of each source, so the inputs are untouched. Example: right
// "山", pool {"山","水","水"} leaves only "水" from the pool, and the other two come from fallback. The
// result has fewer than three only when both sources run out.
QStringList reviewChoices(const QString& right, const QStringList& pool,
                          const QStringList& fallback) {
    QStringList choices;
    for (const QStringList* source : {&pool, &fallback}) {
        QStringList candidates = *source;
        candidates.removeAll(right);
        candidates.removeDuplicates();
        while (choices.size() < 3 && !candidates.isEmpty()) {
            const QString pick = candidates.takeAt(chance::below(int(candidates.size())));
            // A fallback entry already taken from the pool is used up without being added twice.
            if (!choices.contains(pick))
                choices << pick;
        }
    }
    return choices;
}

// When called from ask() the round holds the mistake itself; its item is still never offered as a
// wrong choice, because reviewChoices removes the right answer.
QStringList characterChoicePool(const Mistake& mistake, const QList<Mistake>& round,
                                const QStringList& characters, const QStringList& pinyins) {
    QStringList pool;
    for (const Mistake& other : round)
        if (other.form == ReviewForm::PickCharacter && !readAlike(mistake.prompt, other.prompt))
            pool << other.item;
    // pinyins is matched to characters by position; value() gives an empty string past its end
    // instead of indexing out of range.
    for (int i = 0; i < characters.size(); ++i)
        if (!readAlike(mistake.prompt, pinyins.value(i)))
            pool << characters[i];
    return pool;
}

MistakeReviewMode::MistakeReviewMode(ModeHost& host, RecordSession& session, QObject* parent)
    : QObject(parent), m_host(host), m_session(session) {
    // The widgets are built once and stay hidden; enter() shows them and loads the round.
    build();
}

MistakeReviewMode::~MistakeReviewMode() = default;

void MistakeReviewMode::build() {
    // The panel sits in the host's work area and stays hidden until enter() hands it to
    // showWorkContent.
    m_panel = ui::colouredPanel(m_host.workArea(), "pnl_review", QColor(0xFF, 0xF8, 0xE7));
    m_panel->hide();
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(40, 24, 40, 24);
    layout->setSpacing(18);
    m_lbl_progress = new QLabel(m_panel);
    m_lbl_progress->setObjectName(QStringLiteral("lbl_review_progress"));
    m_lbl_progress->setFont(ui::pixelFont(QStringLiteral("黑体"), 26, true));
    ui::setColors(m_lbl_progress, {}, QColor(0x8E, 0x44, 0x0E));
    layout->addWidget(m_lbl_progress);
    m_lbl_source = new QLabel(m_panel);
    m_lbl_source->setObjectName(QStringLiteral("lbl_review_source"));
    m_lbl_source->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    ui::setColors(m_lbl_source, {}, QColor(0x6D, 0x4C, 0x41));
    layout->addWidget(m_lbl_source);
    m_lbl_prompt = new QLabel(m_panel);
    m_lbl_prompt->setObjectName(QStringLiteral("lbl_review_prompt"));
    m_lbl_prompt->setWordWrap(true);
    m_lbl_prompt->setAlignment(Qt::AlignCenter);
    m_lbl_prompt->setFont(ui::pinyinFont(40, true));
    ui::setColors(m_lbl_prompt, {}, QColor(0x1F, 0x61, 0x8D));
    layout->addWidget(m_lbl_prompt);
    m_answerArea = new QWidget(m_panel);
    m_answerArea->setObjectName(QStringLiteral("pnl_review_answer"));
    // This QHBoxLayout is the one ask() and askChoice() cast back to and fill with each question's
    // widgets.
    new QHBoxLayout(m_answerArea);
    layout->addWidget(m_answerArea, 1);
    m_lbl_verdict = new QLabel(m_panel);
    m_lbl_verdict->setObjectName(QStringLiteral("lbl_review_verdict"));
    m_lbl_verdict->setAlignment(Qt::AlignCenter);
    m_lbl_verdict->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 28, true));
    layout->addWidget(m_lbl_verdict);
    auto* buttons = new QHBoxLayout;
    m_btn_listen = bigButton(QStringLiteral("再听一遍"), m_panel, 22);
    m_btn_listen->setObjectName(QStringLiteral("btn_review_listen"));
    m_btn_check = bigButton(QStringLiteral("确定"), m_panel, 22);
    m_btn_check->setObjectName(QStringLiteral("btn_review_check"));
    m_btn_next = bigButton(QStringLiteral("下一题"), m_panel, 22);
    m_btn_next->setObjectName(QStringLiteral("btn_review_next"));
    buttons->addStretch();
    for (QPushButton* b : {m_btn_listen, m_btn_check, m_btn_next})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Replays the current mistake's prompt; does nothing while no round runs.
    connect(m_btn_listen, &QPushButton::clicked, this, [this] {
        if (m_current >= 0)
            speak(m_round[m_current].prompt);
    });
    connect(m_btn_check, &QPushButton::clicked, this, [this] {
        if (m_current < 0 || m_answered)
            return;
        // The widgets present tell the form: a blank for fill-in, writing boxes for a written
        // item, otherwise checkable choices. For choices with one right answer the check button is
        // hidden and each button answers on its own click.
        if (m_blank)
            answer(m_blank->text());
        else if (!m_boxes.isEmpty())
            checkWriting();
        else if (!m_choices.isEmpty())
            answerChecked();
    });
    connect(m_btn_next, &QPushButton::clicked, this, &MistakeReviewMode::next);
    // Keys 1 to 4 pick the choices, as in the drills (a test's choice may have six).
    for (int i = 0; i < kChoiceKeys; ++i) {
        auto* key = new QShortcut(QKeySequence(Qt::Key(Qt::Key_1 + i)), m_panel);
        // The key clicks the choice at its position only when that button exists and is visible;
        // on a checkable button animateClick toggles it as a mouse click would.
        connect(key, &QShortcut::activated, this, [this, i] {
            if (i < m_choices.size() && m_choices[i]->isVisible())
                m_choices[i]->animateClick();
        });
    }
}

void MistakeReviewMode::enter() {
    // Leaving a running lesson test needs the pupil's confirmation; if it is refused, nothing
    // below runs and the test page stays.
    if (!m_host.runningTestGuard(
            QStringLiteral("确定要进入错题复习吗？"),
            QStringLiteral("当前正在进行每课测验，您确定要离开测试页面，进入错题复习吗？\r\r"
                           "点击确定，进入错题复习，点击取消，会停留在当前测试的页面中。")))
        return;
    m_host.pressButtonOf(this);
    m_host.leaveOtherModes(this);
    m_host.lessonStream().free();
    RecordWriter& writer = m_session.writer();
    const int profile = writer.profile();
    const QDate today = writer.today();
    // Without an open record the round is empty, and the end page says there is nothing to review.
    m_round = writer.isOpen()
                  ? writer.read([&](RecordStore& s) { return s.dueMistakes(profile, today); })
                  : QList<Mistake>();
    m_right = m_wrong = 0;
    // With -1 the round is over from the start, so the listen, check and next handlers do nothing.
    m_current = m_round.isEmpty() ? -1 : 0;
    m_host.showWorkContent(m_panel);
    // resized() sizes the panel only if it is visible at this point, so it follows
    // showWorkContent.
    resized();
    if (m_current < 0)
        showEnd();
    else
        ask();
}

void MistakeReviewMode::leave() {
    m_panel->hide();
}

void MistakeReviewMode::resized() {
    if (m_panel->isVisible())
        m_panel->setGeometry(m_host.workArea()->rect());
}

void MistakeReviewMode::clearAnswerArea() {
    // Direct children are this question's buttons, blank or writing boxes; deleteLater removes
    // them once control returns to the event loop.
    for (QWidget* w : m_answerArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->deleteLater();
    // The stretches and rows of the last question go too, or they would pile up
    // and push the next question's answers aside.
    clearLayout(m_answerArea->layout());
    // The lists are emptied with the widgets so the check handler and the shortcut keys never
    // reach the last question's answers.
    m_choices.clear();
    m_blank = nullptr;
    m_boxes.clear();
}

void MistakeReviewMode::speak(const QString& pinyin) {
    // The sound file is looked up by the trimmed pinyin; an empty or blank prompt plays nothing.
    if (!pinyin.trimmed().isEmpty())
        m_host.voiceStream().playFile(m_host.layout().wordSound(SoundFileName(pinyin.trimmed())));
}

void MistakeReviewMode::ask() {
    clearAnswerArea();
    m_answered = false;
    m_lbl_verdict->clear();
    const Mistake& m = m_round[m_current];
    m_lbl_progress->setText(
        QStringLiteral("%1　第 %2 / %3 题").arg(title()).arg(m_current + 1).arg(m_round.size()));
    // Without a caption callback, or when it returns empty, only the book number is shown.
    QString where = m_lessonCaption ? m_lessonCaption(m.lesson) : QString();
    if (where.isEmpty())
        where = QStringLiteral("第%1册").arg(m.lesson.book);
    m_lbl_source->setText(QStringLiteral("来自：%1 · %2　错过 %3 次")
                              .arg(sourceText(m.source), where)
                              .arg(m.wrongCount));
    auto* row = static_cast<QHBoxLayout*>(m_answerArea->layout());
    // Only picked and written characters are heard, so only they get the listen button, and only
    // when there is a prompt to speak.
    const bool sound = m.form == ReviewForm::PickCharacter || m.form == ReviewForm::WriteCharacter;
    // A test's question is a sentence or two; the other prompts are a few large words.
    m_lbl_prompt->setFont(m.form == ReviewForm::ChooseOption
                              ? ui::pixelFont(QStringLiteral("楷体_GB2312"), 30, true)
                              : ui::pinyinFont(40, true));
    m_btn_listen->setVisible(sound && !m.prompt.trimmed().isEmpty());
    m_btn_next->hide();

    const auto addChoices = [&](const QString& right, const QStringList& pool,
                                const QStringList& fallback) {
        QStringList all = reviewChoices(right, pool, fallback);
        // The right answer goes in at a random slot among size() + 1; with three wrong choices
        // there are four slots and four buttons.
        all.insert(chance::below(int(all.size()) + 1), right);
        row->addStretch();
        for (int i = 0; i < all.size(); ++i) {
            QPushButton* b = bigButton(all[i], m_answerArea, 36);
            b->setObjectName(QStringLiteral("btn_review_choice%1").arg(i + 1));
            b->setAccessibleDescription(QStringLiteral("按 %1 键").arg(i + 1));
            // settle() reads this property to colour the right button green after the answer.
            b->setProperty(kRightChoice, all[i] == right);
            // The button's text is the answer given, compared with the mistake's item in answer().
            connect(b, &QPushButton::clicked, this, [this, b] { answer(b->text()); });
            row->addWidget(b);
            b->show();
            m_choices << b;
        }
        row->addStretch();
        m_btn_check->hide();
        // first() needs a button, and the right answer inserted above always gives at least one.
        m_choices.first()->setFocus();
    };

    switch (m.form) {
    case ReviewForm::PickCharacter: {
        m_lbl_prompt->setText(m.prompt.trimmed().isEmpty() ? QStringLiteral("选出正确的字")
                                                           : m.prompt.trimmed());
        const LessonState& lesson = m_host.lesson();
        // The lesson's characters and the round's other pick-the-character mistakes supply the
        // wrong choices, and common characters make up any shortfall.
        addChoices(m.item,
                   characterChoicePool(m, m_round, lesson.lessonChars, lesson.lessonCharPinyins),
                   kCommonCharacters);
        speak(m.prompt);
        break;
    }
    case ReviewForm::PickPartner: {
        const QString topic = promptTopic(m.prompt);
        const QString word = promptWord(m.prompt);
        m_lbl_prompt->setText(QStringLiteral("“%1”的%2是：").arg(word, topic));
        QStringList pool;
        // Only partner words as long as the right one are offered, so length alone does not single
        // out the answer; rows for the prompt's own word are left out. With no table for the topic
        // the pool is empty and there is no fallback, so the right answer may stand alone.
        if (const WordTable* table = tableOfTopic(topic))
            for (const WordPairRecord& r : *table)
                if (r.Word1 != word && r.Word2.size() == m.item.size())
                    pool << r.Word2;
        addChoices(m.item, pool, {});
        break;
    }
    case ReviewForm::FillBlank: {
        m_lbl_prompt->setText(m.prompt.trimmed().isEmpty() ? QStringLiteral("填一填")
                                                           : m.prompt.trimmed());
        m_blank = new QLineEdit(m_answerArea);
        m_blank->setObjectName(QStringLiteral("txt_review_blank"));
        m_blank->setAccessibleName(QStringLiteral("答案"));
        m_blank->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 32));
        m_blank->setMaximumWidth(420);
        // Enter in the blank clicks the check button, which answers with the typed text.
        connect(m_blank, &QLineEdit::returnPressed, m_btn_check, &QPushButton::click);
        row->addStretch();
        row->addWidget(m_blank);
        row->addStretch();
        m_blank->show();
        m_btn_check->show();
        m_blank->setFocus();
        break;
    }
    case ReviewForm::ChooseOption:
        askChoice(m);
        break;
    case ReviewForm::WriteCharacter: {
        // A dictated word is known by its own text, which is heard but not shown;
        // a character by its pinyin, which may be shown.
        const QString prompt = m.prompt.trimmed();
        // A prompt holding any Han character is the dictated word itself. For example, "山水" is
        // only heard, while a pinyin prompt is also shown after the label.
        const bool heardOnly =
            std::ranges::any_of(prompt, [](QChar c) { return c.script() == QChar::Script_Han; });
        // The label asks for a word when the item has more than one character, and for a character
        // otherwise.
        m_lbl_prompt->setText(prompt.isEmpty() || heardOnly
                                  ? (itemCharacters(m.item).size() > 1
                                         ? QStringLiteral("写出听到的词语")
                                         : QStringLiteral("写出听到的字"))
                                  : QStringLiteral("写一写：%1").arg(prompt));
        row->addStretch();
        // There is one writing box per expected character, in order; checkWriting judges box i
        // against character i.
        const QStringList chars = itemCharacters(m.item);
        for (int i = 0; i < chars.size(); ++i) {
            auto* box = new WritingArea(m_answerArea);
            box->setObjectName(QStringLiteral("box_review%1").arg(i + 1));
            box->setFixedSize(220, 220);
            row->addWidget(box);
            box->show();
            m_boxes << box;
        }
        row->addStretch();
        m_btn_check->show();
        speak(m.prompt);
        break;
    }
    }
}

void MistakeReviewMode::askChoice(const Mistake& m) {
    const ChoiceQuestion question = parseChoicePrompt(m.prompt);
    // An unreadable prompt marks the question as answered, so the check button and answer() do
    // nothing. No review is stored, and the round goes on through the next button.
    if (!question.isValid()) {
        // Only a damaged record gets here: nothing to ask, so nothing is marked.
        m_lbl_prompt->setText(QStringLiteral("这道题读不出来了，请做下一题。"));
        m_answered = true;
        showNextButton();
        return;
    }
    // A true/false statement is recognized by its options being exactly the two marks, in that
    // order; its buttons show the marks alone, in a larger font.
    const bool statement =
        question.options == QStringList{QStringLiteral("√"), QStringLiteral("×")};
    // More than one right index means several options must be chosen: the buttons become checkable
    // and the check button collects them.
    const bool several = question.right.size() > 1;
    QString text = question.question;
    if (statement)
        text += QStringLiteral("\n对的选“√”，错的选“×”。");
    else if (several)
        text += QStringLiteral("\n（可以选几个，选好后按“确定”）");
    m_lbl_prompt->setText(text);

    // Short options stand in a row, longer ones one under another.
    const bool shortOptions = std::ranges::all_of(
        question.options, [](const QString& option) { return option.size() <= 6; });
    // All options of six characters or fewer stand side by side, while a single longer one puts
    // them all in a column. The list is nested in the answer area's layout, so clearAnswerArea
    // removes it with the rest.
    QBoxLayout* list = shortOptions ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                    : static_cast<QBoxLayout*>(new QVBoxLayout);
    auto* row = static_cast<QHBoxLayout*>(m_answerArea->layout());
    row->addStretch();
    row->addLayout(list);
    row->addStretch();
    for (int i = 0; i < question.options.size(); ++i) {
        // Options are lettered from A by position, so the third option carries the letter C.
        const QString caption =
            statement ? question.options[i]
                      : QStringLiteral("%1. %2").arg(QChar(u'A' + i)).arg(question.options[i]);
        QPushButton* b = bigButton(caption, m_answerArea, statement ? 40 : 26);
        b->setObjectName(QStringLiteral("btn_review_choice%1").arg(i + 1));
        // Statement buttons are named by position for screen readers, the first 对 and the second
        // 错.
        b->setAccessibleName(statement ? (i == 0 ? QStringLiteral("对") : QStringLiteral("错"))
                                       : caption);
        if (i < kChoiceKeys)
            b->setAccessibleDescription(QStringLiteral("按 %1 键").arg(i + 1));
        // question.right holds option indices, and these match the buttons' positions in
        // m_choices.
        b->setProperty(kRightChoice, question.right.contains(i));
        b->setCheckable(several);
        if (!several)
            connect(b, &QPushButton::clicked, this,
                    [this, i, question] { answer(question.textOf({i})); });
        list->addWidget(b);
        b->show();
        m_choices << b;
    }
    m_btn_check->setVisible(several);
    m_choices.first()->setFocus();
}

void MistakeReviewMode::answerChecked() {
    // The prompt is parsed again rather than kept. m_choices holds the buttons in option order, so
    // the checked positions are the option indices textOf expects.
    const ChoiceQuestion question = parseChoicePrompt(m_round[m_current].prompt);
    QList<int> chosen;
    for (int i = 0; i < m_choices.size(); ++i)
        if (m_choices[i]->isChecked())
            chosen << i;
    if (chosen.isEmpty())
        return; // nothing chosen yet: 确定 waits
    answer(question.textOf(chosen));
}

void MistakeReviewMode::checkWriting() {
    // The recognizer is made on the first written answer and kept for later ones.
    if (!m_recognizer)
        m_recognizer = std::make_unique<HandwritingRecognizer>();
    const Mistake& m = m_round[m_current];
    const QStringList expected = itemCharacters(m.item);
    QList<WrittenCharacter> boxes;
    for (int i = 0; i < m_boxes.size(); ++i) {
        // value() gives an empty expected character for a box past the end of the item's
        // characters.
        const QString character = expected.value(i);
        boxes << judgeWrittenCharacter(*m_recognizer, character, m_boxes[i]->strokes(),
                                       m_boxes[i]->size(), mediansOf(character, m.lesson.book));
    }
    // Only the verdict on the whole item counts, and settle() records it like any other answer.
    settle(markWrittenItem(m.item, boxes).right);
}

std::optional<QList<Polyline>> MistakeReviewMode::mediansOf(const QString& character,
                                                            int book) const {
    // The stroke movie file is chosen by the all-volumes setting and the mistake's book; its
    // medians are passed to judgeWrittenCharacter.
    const QString file =
        m_host.layout().strokeMovie(character, m_host.settings().allVolumes(), book);
    const auto data = readStrokeDataFile(file);
    // A missing or unreadable file gives no medians, and the judge then receives nullopt.
    if (!data)
        return std::nullopt;
    return QList<Polyline>(data->medians.cbegin(), data->medians.cend());
}

void MistakeReviewMode::answer(const QString& given) {
    if (m_current < 0 || m_answered)
        return;
    // The answer is right only when it equals the item after both are trimmed: "山 " matches "山",
    // but any other text or a partial answer does not.
    settle(given.trimmed() == m_round[m_current].item.trimmed());
}

void MistakeReviewMode::settle(bool right) {
    // This blocks a second verdict on one question, such as a key press after a click, so the
    // review is stored once and counted once.
    if (m_current < 0 || m_answered)
        return;
    m_answered = true;
    const Mistake& m = m_round[m_current];
    right ? ++m_right : ++m_wrong;
    RecordWriter& writer = m_session.writer();
    const QDate today = writer.today();
    // The store's review() gets the mistake's id, today and the verdict; the value it returns is
    // not used here.
    writer.read([&](RecordStore& s) { return s.review(m.id, today, right); });
    m_lbl_verdict->setText(right ? QStringLiteral("答对了！")
                                 : QStringLiteral("答错了，正确答案是：%1").arg(m.item));
    ui::setColors(m_lbl_verdict, {}, right ? QColor(0x2E, 0x7D, 0x32) : QColor(0xC6, 0x28, 0x28));
    m_host.voiceStream().playFile(
        paths::promptSound(right ? QStringLiteral("right.wav") : QStringLiteral("think.mp3")));
    // Every choice button is disabled so the answer cannot change, and the right ones turn green
    // so the pupil sees which was meant.
    for (QPushButton* b : m_choices) {
        b->setEnabled(false);
        if (b->property(kRightChoice).toBool())
            ui::setColors(b, {}, QColor(0x2E, 0x7D, 0x32));
    }
    showNextButton();
    m_session.refresh();
}

void MistakeReviewMode::showNextButton() {
    m_btn_check->hide();
    // On the last question the button reads 完成; clicking it still goes through next(), which ends
    // the round.
    m_btn_next->setText(m_current + 1 < m_round.size() ? QStringLiteral("下一题")
                                                       : QStringLiteral("完成"));
    m_btn_next->show();
    m_btn_next->setFocus();
}

void MistakeReviewMode::next() {
    if (m_current < 0)
        return;
    // Moving past the last mistake sets m_current back to -1 before showEnd, so every handler
    // stops answering.
    if (++m_current >= m_round.size()) {
        m_current = -1;
        showEnd();
        return;
    }
    ask();
}

QString MistakeReviewMode::title() const {
    const QString name = m_session.profileName();
    // Without a profile name the plain mode title is used.
    return name.isEmpty() ? QStringLiteral("错题复习") : QStringLiteral("%1的错题复习").arg(name);
}

void MistakeReviewMode::showEnd() {
    clearAnswerArea();
    m_btn_listen->hide();
    m_btn_check->hide();
    m_btn_next->hide();
    m_lbl_source->clear();
    m_lbl_verdict->clear();
    m_lbl_progress->setText(title());
    // An empty round gets the nothing-due message. Otherwise the page shows the right and wrong
    // counts kept by settle(), which leaves out unreadable questions.
    m_lbl_prompt->setText(m_round.isEmpty()
                              ? QStringLiteral("今天没有要复习的错题，真棒！")
                              : QStringLiteral("今天的错题复习完了！\n答对 %1 题，答错 %2 题。")
                                    .arg(m_right)
                                    .arg(m_wrong));
}

} // namespace linvora::record
