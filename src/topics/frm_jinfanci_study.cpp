/*
 * A quiz page for one topic. It has a header with the title, a strip of question-count choices and
 * buttons, a scrolling page of questions and a side panel with the answer key that stays hidden
 * until hand-in. showtimu draws the questions and builds one Block per question: a spoken-word
 * label, an answer panel with radio options and, after hand-in, a mark. Choosing an option stores
 * the result in the panel's "Tag" property (100 for right, 0 otherwise). btnkeyClick reads those
 * tags to mark, score and log every question. layOut places the header and side panel, then calls
 * reflow, which stacks the blocks down the page.
 */
#include "topics/frm_jinfanci_study.h"

#include "app/mode.h"
#include "common/click_label.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/picture_file.h"
#include "data/program_random.h"
#include "data/text_codec.h"
#include "media/audio/audio_engine.h"
#include "testpapers/marking.h"
#include "testpapers/paper_print.h"
#include "topics/frm_zhuanti_choice.h"

#include <QColorDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>

namespace linvora {

namespace {

// The answer-panel colour until the player picks another with the 背景 button.
const QColor kStartColor(0xD1, 0xFE, 0xEC);
const QColor kGreen(0x00, 0x80, 0x00);
// Width the answer-key panel takes on the right, but only while it is shown.
constexpr int kKeyWidth = 200;
constexpr int kStripRight = 25;
constexpr int kStripTop = 30;
constexpr int kLabelGap = 20;
constexpr int kBlockGap = 25;
// Pixels scrolled per wheel notch (120 angle units).
constexpr int kWheelStep = 10;
// Point size of the options, which reflow also uses for spacing.
constexpr int kOptionPoints = 21;
constexpr int kTitleHeight = 70;

// Only the background: the options' indicators keep their own white.
void paintBackground(QWidget* w, const QColor& colour) {
    // Without auto-fill the palette's Window colour would not be painted.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

} // namespace

Tfrm_jinfanci_study::Tfrm_jinfanci_study(ModeHost& host, Tfrm_zhuanti_choice& chooser,
                                         QWidget* parent)
    : QWidget(parent), m_host(host), m_chooser(chooser), m_QuizBackColor(kStartColor) {
    setObjectName(QStringLiteral("Tfrm_jinfanci_study"));
    setWindowTitle(QStringLiteral("专项学习"));
    build();
}

Tfrm_jinfanci_study::~Tfrm_jinfanci_study() = default;

void Tfrm_jinfanci_study::build() {
    paintBackground(this, Qt::white);
    m_header = new QWidget(this);
    m_sbox = new QScrollArea(this);
    m_sbox->setObjectName(QStringLiteral("sbox"));
    m_sbox->setAccessibleName(QStringLiteral("试题"));
    m_sbox->setFrameShape(QFrame::NoFrame);
    m_sbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("sboxPage"));
    m_sbox->setWidget(m_page);
    // The viewport's wheel events are handled in eventFilter.
    m_sbox->viewport()->installEventFilter(this);

    m_lblbiaoti = new QLabel(m_header);
    m_lblbiaoti->setObjectName(QStringLiteral("lblbiaoti"));
    m_lblbiaoti->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), 33, true));
    m_lblbiaoti->setStyleSheet(QStringLiteral("color: #E10B2B;"));
    m_lblbiaoti->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblbiaoti->setWordWrap(true);
    // Room is kept for the larger of the two mark pictures; markRoom reads this.
    for (const QString& name : {QStringLiteral("dui.png"), QStringLiteral("cuo.png")})
        m_markSize = m_markSize.expandedTo(readPixmapFile(paths::markingPicture(name)).size());

    m_pnl_anniu = new QWidget(this);
    m_pnl_anniu->setObjectName(QStringLiteral("pnl_anniu"));
    const QFont stripFont = ui::pixelFont(QStringLiteral("宋体"), 16, true);
    int x = 84; // the 返回 button covers the strip's left end
    auto* label6 = new QLabel(QStringLiteral("题目数"), m_pnl_anniu);
    label6->setObjectName(QStringLiteral("Label6"));
    label6->setFont(stripFont);
    label6->setGeometry(x, 0, 60, 40);
    x += 60;
    for (int i = 0; i < 3; ++i) {
        const int count = kQuizCounts[size_t(i)];
        auto* rb = new QRadioButton(QStringLiteral("%1题").arg(count), m_pnl_anniu);
        rb->setObjectName(QStringLiteral("rb%1").arg(i + 1));
        // "Tag" carries the question count this choice stands for.
        rb->setProperty("Tag", count);
        rb->setFont(stripFont);
        rb->setGeometry(x, 0, 64, 40);
        x += 66;
        // Clicking a count regenerates the quiz, but only after rb1Click's confirmation.
        connect(rb, &QRadioButton::clicked, this, [this, count] { rb1Click(count); });
        m_rb[i] = rb;
    }
    m_rb[0]->setChecked(true);
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, m_pnl_anniu);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(stripFont);
        // Each button sits 4 px into a 74-px step of the strip.
        b->setGeometry(x + 4, 4, 68, 32);
        x += 74;
        return b;
    };
    m_btnbg = button("btnbg", QStringLiteral("背景"));
    m_btnbg->setToolTip(QStringLiteral("点击我，可以更改练习背景"));
    m_btnprint = button("btnprint", QStringLiteral("打印"));
    m_btnkey = button("btnkey", QStringLiteral("交卷"));
    m_pnl_anniu->resize(x + 6, 40);
    connect(m_btnbg, &QPushButton::clicked, this, &Tfrm_jinfanci_study::btnbgClick);
    connect(m_btnprint, &QPushButton::clicked, this, &Tfrm_jinfanci_study::btnprintClick);
    connect(m_btnkey, &QPushButton::clicked, this, &Tfrm_jinfanci_study::btnkeyClick);

    // Parented to the page rather than the strip; layOut moves it over the strip's left end and
    // raises it.
    m_btnexit = new QPushButton(QStringLiteral("返回"), this);
    m_btnexit->setObjectName(QStringLiteral("btnexit"));
    m_btnexit->setFont(stripFont);
    m_btnexit->resize(72, 32);
    connect(m_btnexit, &QPushButton::clicked, this, &Tfrm_jinfanci_study::btnexitClick);

    m_pnlkey = new QWidget(this);
    m_pnlkey->setObjectName(QStringLiteral("pnlkey"));
    paintBackground(m_pnlkey, QColor(0xF4, 0xF8, 0xFB));
    const QFont keyFont = ui::pixelFont(QStringLiteral("宋体"), 18, true);
    const auto keyLabel = [&](const char* name, const QString& text, QRect where,
                              const QString& colour = QStringLiteral("#333333")) {
        auto* l = new QLabel(text, m_pnlkey);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(keyFont);
        l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
        l->setGeometry(where);
        return l;
    };
    auto* pnlscore = new QWidget(m_pnlkey);
    pnlscore->setObjectName(QStringLiteral("pnlscore"));
    keyLabel("Label4", QStringLiteral("测试情况"), {10, 10, 180, 30}, QStringLiteral("#1F6FB2"));
    keyLabel("Label3", QStringLiteral("成绩："), {10, 50, 70, 30});
    m_lbl_pingjia = keyLabel("lbl_pingjia", {}, {80, 50, 110, 30}, QStringLiteral("#E10B2B"));
    keyLabel("Label5", QStringLiteral("做对："), {10, 86, 70, 30});
    m_lbl_right = keyLabel("lbl_right", {}, {80, 86, 110, 30}, QStringLiteral("#008000"));
    keyLabel("Label1", QStringLiteral("做错："), {10, 122, 70, 30});
    m_lbl_wrong = keyLabel("lbl_wrong", {}, {80, 122, 110, 30}, QStringLiteral("#E10B2B"));
    pnlscore->setGeometry(0, 0, kKeyWidth, 160);
    pnlscore->lower();
    keyLabel("Label2", QStringLiteral("题目答案"), {10, 170, 180, 30}, QStringLiteral("#1F6FB2"));
    m_txtkey = new QPlainTextEdit(m_pnlkey);
    m_txtkey->setObjectName(QStringLiteral("txtkey"));
    m_txtkey->setReadOnly(true);
    m_txtkey->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    // Hidden with no size; layOut gives it kKeyWidth only once it is shown.
    m_pnlkey->resize(0, 0);
    m_pnlkey->hide();

    setQuizBackColor(kStartColor);
}

// ---- Showing and drawing the questions ----

void Tfrm_jinfanci_study::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    setQuizBackColor(m_QuizBackColor);
    // Every showing starts again with the first question count.
    m_QuestionCount = kQuizCounts[0];
    m_rb[0]->setChecked(true);
    m_lblbiaoti->setText(quizTitle(m_chooser.TopicTitle()));
    layOut();
    showtimu();
}

void Tfrm_jinfanci_study::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_chooser.stopQuizClock();
}

void Tfrm_jinfanci_study::showtimu() {
    // Removes the previous quiz's widgets; `mark` is null until a hand-in.
    for (const Block& b : std::as_const(m_blocks)) {
        delete b.label;
        delete b.panel;
        delete b.mark;
    }
    m_blocks.clear();
    m_questions.clear();
    m_handedIn = false;
    m_pnlkey->hide();
    m_txtkey->clear();
    // Laying out now, with the key hidden, gives the questions the full width again.
    layOut();

    m_host.showTimePanel(QStringLiteral("计时开始"));
    m_chooser.startQuizClock();
    m_pnl_anniu->show();
    chance::reseedFromClock();

    m_questions = drawQuiz(m_chooser.topicTable(), m_chooser.topicRange(), m_QuestionCount);
    QStringList key;
    for (int i = 0; i < m_questions.size(); ++i) {
        addQuestion(i + 1, m_questions[i]);
        key << quizKeyLine(i + 1, m_questions[i].letter());
    }
    m_txtkey->setPlainText(key.join(u'\n'));
    // Positions are set only after every block exists.
    reflow();
    m_sbox->verticalScrollBar()->setValue(0);
}

void Tfrm_jinfanci_study::addQuestion(int number, const QuizQuestion& question) {
    Block block;
    auto* label = new ui::ClickLabel(quizQuestionText(number, question.word), m_page);
    label->setObjectName(QStringLiteral("lblq%1").arg(number));
    label->setFont(ui::pointFont(QStringLiteral("宋体"), 22, true));
    label->setWordWrap(true);
    // Colours through the palette: style sheets on every control of a long quiz
    // make building its page several times slower.
    ui::setColors(label, {}, kGreen);
    label->setProperty("hint", SoundFileName(question.word).trimmed() + QStringLiteral(".mp3"));
    // Resolved when clicked: finding a file in the large sound folder takes a
    // while, and most words are never clicked.
    const QString soundName = SoundFileName(question.word).trimmed();
    connect(label, &ui::ClickLabel::clicked, this, [this, soundName] {
        m_host.voiceStream().playFile(m_host.layout().wordSound(soundName));
    });
    connect(label, &ui::ClickLabel::entered, label, [label] { ui::setColors(label, {}, Qt::red); });
    connect(label, &ui::ClickLabel::left, label, [label] { ui::setColors(label, {}, kGreen); });
    block.label = label;

    auto* panel = new QWidget(m_page);
    panel->setObjectName(QStringLiteral("pnl%1").arg(number));
    paintBackground(panel, m_QuizBackColor);
    // The correct letter is kept on the panel; the tag starts at 0, so an unanswered question
    // counts as wrong.
    panel->setProperty("hint", QString(question.letter()));
    panel->setProperty("Tag", 0);
    const QFont font = ui::pointFont(QStringLiteral("宋体"), kOptionPoints, false);
    const int fontHeight = QFontMetrics(font).height();
    for (int slot = 0; slot < question.options.size(); ++slot) {
        const QString caption = quizOptionText(slot, question.options[slot]);
        auto* rb = new QRadioButton(caption, panel);
        rb->setObjectName(QStringLiteral("rb%1_%2").arg(number).arg(QChar(u'A' + slot)));
        rb->setFont(font);
        ui::setColors(rb, {}, kGreen);
        rb->setProperty("hint", QString(QChar(u'A' + slot)));
        // Room for the indicator as well as the characters.
        block.optionWidths << std::max(int(caption.size()) * fontHeight,
                                       rb->sizeHint().width() + fontHeight / 2);
        block.options << rb;
        connect(rb, &QRadioButton::clicked, this, [this, number, slot] { answer(number, slot); });
    }
    block.panel = panel;
    label->show();
    panel->show();
    m_blocks << block;
}

void Tfrm_jinfanci_study::reflow() {
    const int width = m_sbox->viewport()->width();
    // Questions and options wrap before the marks' column, so a mark never
    // covers them and never leaves the page.
    const int textWidth = std::max(100, std::min(width - 50, width - markRoom()));
    const int optionLeft =
        2 * QFontMetrics(ui::pointFont(QStringLiteral("宋体"), kOptionPoints, false)).height();
    int y = kBlockGap;
    for (const Block& b : std::as_const(m_blocks)) {
        b.label->setGeometry(0, y, textWidth, b.label->heightForWidth(textWidth));
        const QList<QRect> places =
            quizOptionPlaces(b.optionWidths, optionLeft, textWidth, kOptionPoints + 18);
        int bottom = 0;
        for (int i = 0; i < places.size(); ++i) {
            b.options[i]->setGeometry(places[i]);
            bottom = std::max(bottom, places[i].bottom() + 1);
        }
        // The answer panel sits kLabelGap below its question and is as tall as its lowest option
        // plus 2.
        b.panel->setGeometry(0, b.label->geometry().bottom() + 1 + kLabelGap, textWidth + 10,
                             bottom + 2);
        // After hand-in, marks follow their blocks when the page reflows.
        if (b.mark)
            placeMark(b);
        y = b.panel->geometry().bottom() + 1 + kBlockGap;
    }
    // The end of the content, used as the bottom of the printed paper.
    m_bottom = y;
    // The page is at least as tall as the viewport, so its background fills the view.
    m_page->resize(width, std::max(y, m_sbox->viewport()->height()));
}

int Tfrm_jinfanci_study::markRoom() const {
    return m_markSize.width() + 10;
}

QWidget* Tfrm_jinfanci_study::answerPanel(int number) const {
    return number >= 1 && number <= m_blocks.size() ? m_blocks[number - 1].panel : nullptr;
}

void Tfrm_jinfanci_study::answer(int number, int slot) {
    QWidget* panel = answerPanel(number);
    // `number` is 1-based; an unknown question or option is ignored.
    if (!panel || slot < 0 || slot >= m_blocks[number - 1].options.size())
        return;
    const QString letter(QChar(u'A' + slot));
    m_blocks[number - 1].options[slot]->setChecked(true);
    // Answering again overwrites the result, so only the last choice counts.
    panel->setProperty("Tag", letter == panel->property("hint").toString() ? 100 : 0);
}

void Tfrm_jinfanci_study::rb1Click(int count) {
    // On cancel, the count and the questions stay as they were.
    if (!ui::askOkCancel(this, QStringLiteral("确定生成测试题目吗？"),
                         QStringLiteral("是否生成所选题目数量的测试内容吗？\r\r"
                                        "点击确定，将重新生成测试题。")))
        return;
    m_QuestionCount = count;
    showtimu();
}

// ---- Handing in ----

void Tfrm_jinfanci_study::btnkeyClick() {
    m_chooser.stopQuizClock();
    // Hiding the strip removes the count choices and the hand-in button until the quiz is drawn
    // again.
    m_pnl_anniu->hide();
    m_handedIn = true;
    m_pnlkey->show();
    // Laying out first narrows the page for the key panel, so the marks below are placed against
    // the final width.
    layOut();
    int right = 0;
    int wrong = 0;
    const record::LessonRef volume{m_chooser.TopicBook(), {}};
    for (Block& b : m_blocks) {
        const bool ok = b.panel->property("Tag").toInt() == 100;
        ok ? ++right : ++wrong;
        // The event is logged only for blocks that have a question; the correct option is the
        // partner to recall.
        if (const qsizetype n = &b - m_blocks.data(); n < m_questions.size()) {
            // A wrong partner comes back in review: the word, and its partner to pick.
            const QuizQuestion& q = m_questions[n];
            record::learningEvents().answered(
                {volume, record::Source::Quiz, record::ReviewForm::PickPartner,
                 q.options.value(q.correctSlot),
                 record::partnerPrompt(m_chooser.TopicTitle(), q.word), ok});
        }
        // Replaces the mark from any earlier hand-in.
        delete b.mark;
        b.mark = new QLabel(m_page);
        b.mark->setObjectName(QStringLiteral("mark%1").arg(&b - m_blocks.data() + 1));
        // placeMark reads this property to choose how far the mark reaches down.
        b.mark->setProperty("right", ok);
        b.mark->setAttribute(Qt::WA_TranslucentBackground);
        b.mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPixmap pic(
            paths::markingPicture(ok ? QStringLiteral("dui.png") : QStringLiteral("cuo.png")));
        b.mark->setPixmap(pic);
        // A missing picture leaves a zero-sized mark.
        b.mark->resize(pic.isNull() ? QSize(0, 0) : pic.size());
        placeMark(b);
        b.mark->show();
        b.mark->raise();
    }
    const int score = quizScore(right, wrong);
    record::learningEvents().testScored(volume, record::Source::Quiz, m_chooser.TopicTitle(),
                                        score);
    m_lbl_right->setText(QStringLiteral("%1题").arg(right));
    m_lbl_wrong->setText(QStringLiteral("%1题").arg(wrong));
    m_lbl_pingjia->setText(QStringLiteral("%1分").arg(score));
    // A sound plays only for scores that have one.
    if (const std::optional<QString> sound = scoreSoundFile(score))
        m_host.voiceStream().playFile(paths::promptSound(*sound));
}

void Tfrm_jinfanci_study::placeMark(const Block& b) {
    const bool ok = b.mark->property("right").toBool();
    const QRect panel = b.panel->geometry();
    // The mark's bottom reaches this far into the panel. A panel at y 300 with a 60-px mark and
    // reach 20 puts the mark's top at 260.
    const int reach = ok ? 20 : 40; // how far the mark reaches into the panel
    // From the middle of the panel, but never over the question or the options
    // the mark reaches down to.
    int left = panel.x() + std::min(panel.width(), m_sbox->viewport()->width()) / 2;
    const QFontMetrics fm(b.label->font());
    // Pushed right past the end of the question's text, at most to the label's full width.
    left = std::max(left, b.label->x() +
                              std::min(b.label->width(), fm.horizontalAdvance(b.label->text())));
    // Also past any option whose top lies within the mark's reach.
    for (const QRadioButton* rb : b.options)
        if (rb->y() < reach)
            left = std::max(left, panel.x() + rb->geometry().right() + 1);
    // A 4-px gap, then clamped so the mark stays inside the viewport and not left of 0.
    left = std::min(left + 4, m_sbox->viewport()->width() - b.mark->width());
    b.mark->move(std::max(0, left), panel.y() - b.mark->height() + reach);
}

// ---- Background, printing, leaving ----

void Tfrm_jinfanci_study::btnbgClick() {
    const QColor colour = QColorDialog::getColor(m_QuizBackColor, this, QStringLiteral("背景"));
    // A cancelled dialog returns an invalid colour, which leaves the background as it was.
    if (!colour.isValid())
        return;
    setQuizBackColor(colour);
}

void Tfrm_jinfanci_study::setQuizBackColor(const QColor& colour) {
    // Answer panels made already keep the colour they were made with.
    m_QuizBackColor = colour;
    paintBackground(m_page, colour);
    paintBackground(m_header, colour);
    paintBackground(m_pnl_anniu, colour);
    m_page->update();
}

PrintedPaper Tfrm_jinfanci_study::printedPaper() const {
    PrintedPaper paper;
    // The page's widgets are printed as they stand; each question's slice runs from its label's
    // top (or its mark's, if higher) down to its panel's bottom.
    paper.surface = m_page;
    paper.lead = m_lblbiaoti;
    paper.title = m_chooser.TopicTitle() + QStringLiteral("练习");
    paper.bottom = m_bottom;
    for (const Block& b : m_blocks) {
        int top = b.label->y();
        if (b.mark)
            top = std::min(top, b.mark->y());
        paper.entries << PaperSlice{top, b.panel->geometry().bottom() + 1};
    }
    return paper;
}

void Tfrm_jinfanci_study::btnprintClick() {
    m_sbox->verticalScrollBar()->setValue(0);
    showPaperPreview(this, printedPaper());
}

bool Tfrm_jinfanci_study::exportPdf(const QString& path, QString* error) const {
    return exportPaperPdf(path, printedPaper(), error);
}

void Tfrm_jinfanci_study::btnexitClick() {
    m_chooser.stopQuizClock();
    hide();
    // Returns to the chooser, and the page deletes itself once control is back in the event loop.
    m_chooser.show();
    deleteLater();
}

// ---- Layout and the wheel ----

void Tfrm_jinfanci_study::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void Tfrm_jinfanci_study::layOut() {
    // The key panel takes width only while shown, so before hand-in the questions have the full
    // width.
    const int keyWidth = m_pnlkey->isVisibleTo(this) ? kKeyWidth : 0;
    const int contentWidth = std::max(0, width() - keyWidth);
    m_pnlkey->setGeometry(contentWidth, 0, keyWidth, height());
    m_txtkey->setGeometry(10, 206, kKeyWidth - 20, std::max(40, height() - 216));

    // The title stands left of the strip when it fits there, else above it.
    const int stripLeft = std::max(0, width() - m_pnl_anniu->width() - kStripRight);
    const int naturalTitle =
        QFontMetrics(m_lblbiaoti->font()).horizontalAdvance(m_lblbiaoti->text());
    int stripTop = kStripTop;
    // With a 1000-px width and a 400-px strip, stripLeft is 575, so a title up to 565 px wide
    // stays on the strip's line.
    if (naturalTitle <= stripLeft - 10) {
        m_lblbiaoti->setGeometry(0, 0, stripLeft - 10, kTitleHeight);
    } else {
        const int w = std::max(100, contentWidth);
        m_lblbiaoti->setGeometry(0, 0, w, std::max(kTitleHeight, m_lblbiaoti->heightForWidth(w)));
        // Otherwise the title wraps across the full content width and the strip moves below it.
        stripTop = m_lblbiaoti->geometry().bottom() + 1;
    }
    m_pnl_anniu->move(stripLeft, stripTop);
    m_btnexit->move(stripLeft + 4, stripTop + 4);
    const int headerHeight =
        std::max(m_lblbiaoti->geometry().bottom() + 1, m_pnl_anniu->geometry().bottom() + 1) + 8;
    m_header->setGeometry(0, 0, contentWidth, headerHeight);
    m_sbox->setGeometry(0, headerHeight, contentWidth, std::max(0, height() - headerHeight));
    // The header widget covers the same area, so the strip and the exit button are raised above
    // it.
    m_pnl_anniu->raise();
    m_btnexit->raise();
    reflow();
}

bool Tfrm_jinfanci_study::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_sbox->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = m_sbox->verticalScrollBar();
        // One notch up (+120) scrolls back 10 px; returning true stops the scroll area from
        // scrolling by its own larger step as well.
        bar->setValue(bar->value() - wheel->angleDelta().y() * kWheelStep / 120);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace linvora
