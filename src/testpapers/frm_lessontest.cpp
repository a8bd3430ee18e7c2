/*
 * A lesson-test window that reads its paper from the lesson test file for the layout's edition and
 * the keys' book, with a section filter. Four header tool buttons are created hidden and are shown
 * only when paperBuilt runs. paperBuilt also makes clicks on certain question titles stop the
 * playing clip, places the buttons and starts the clock. Handing in hides all four buttons, marks
 * the paper and re-centres the title; isInProgress relies on that hiding. Resizing re-places the
 * buttons and title, hiding stops the clock and closing frees the audio stream.
 */
#include "testpapers/frm_lessontest.h"

#include "common/look.h"
#include "data/data_paths.h"
#include "media/audio/audio_engine.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace linvora {

// The buttons get their parent, height and size here but stay hidden until the paper exists.
TFrm_Chinese_LessonTest_Preview::TFrm_Chinese_LessonTest_Preview(const TestWindowServices& services,
                                                                 const DataLayout& layout,
                                                                 const LessonTestKeys& keys,
                                                                 QWidget* parent)
    : TestWindow(services, parent), m_layout(layout), m_keys(keys) {
    setObjectName(QStringLiteral("TFrm_Chinese_LessonTest_Preview"));
    m_lblbiaoti->setText(keys.title);
    ui::setColors(m_lblbiaoti, QColor(), Qt::black);
    m_Label3->setText(QStringLiteral("(核实题目请根据答案人工评分)"));
    ui::setColors(m_Label3, QColor(), QColor(0xFF, 0x00, 0xFF));

    m_btnhand = makeButton("btnhand", QStringLiteral("手写板"), QStringLiteral("打开或关闭手写板"),
                           QStringLiteral("pad"));
    m_btnbg = makeButton("btnbg", QStringLiteral("背景"),
                         QStringLiteral("点击我，可以更改试卷背景"), QStringLiteral("background"));
    m_btnprint = makeButton("btnprint", QStringLiteral("打印"), QString(), QStringLiteral("print"));
    m_btnkey = makeButton("btnkey", QStringLiteral("交卷"), QString(), QStringLiteral("handin"));
    ui::setColors(m_btnkey, QColor(), ui::bgr(0x000080));
    // The buttons stand on the paper beside its title and scroll with it, so they
    // never cover a question.
    for (QToolButton* button : {m_btnhand, m_btnbg, m_btnprint, m_btnkey}) {
        button->setParent(m_header);
        button->setFixedHeight(40);
        button->adjustSize();
        button->hide();
    }
    connect(m_btnhand, &QToolButton::clicked, this, &TFrm_Chinese_LessonTest_Preview::btnhandClick);
    connect(m_btnbg, &QToolButton::clicked, this, &TestWindow::btnbgClick);
    connect(m_btnkey, &QToolButton::clicked, this, &TFrm_Chinese_LessonTest_Preview::btnkeyClick);
    connect(m_btnprint, &QToolButton::clicked, this,
            &TFrm_Chinese_LessonTest_Preview::btnprintClick);
    connect(&m_clock, &PaperClock::textChanged, this, &TFrm_Chinese_LessonTest_Preview::clockText);
}

// True only while the window is shown and the hand-in button has not yet been hidden by
// btnkeyClick.
bool TFrm_Chinese_LessonTest_Preview::isInProgress() const {
    return isVisible() && m_btnkey->isVisible();
}

TestPaper TFrm_Chinese_LessonTest_Preview::readPaper() const {
    TestPaperOptions options;
    options.kind = PaperKind::LessonTest;
    options.sectionFilter = m_keys.sectionFilter;
    options.layout = m_layout;
    options.mediaBook = m_keys.book;
    return readTestPaperFile(paths::lessonTestFile(m_layout.edition(), m_keys.book), options);
}

void TFrm_Chinese_LessonTest_Preview::paperBuilt() {
    // A click on the title of a question without its own listening button stops
    // the clip that is playing.
    for (QLabel* title : m_sbox->paper()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        switch (QuestionType(title->property(kEntryTypeProperty).toInt())) {
        case QuestionType::MultipleChoiceRows:
        case QuestionType::MultipleChoiceRow:
        case QuestionType::LineMatching:
        case QuestionType::StrikeOut:
        case QuestionType::WrittenAnswer:
        case QuestionType::SectionHeading:
            // A label without the property reads as 0, so this check keeps only titles tagged by
            // buildTitle. Presses on them then reach eventFilter.
            if (title->property(kEntryTypeProperty).isValid())
                title->installEventFilter(this);
            break;
        default:
            break;
        }
    }
    for (QToolButton* button : {m_btnhand, m_btnbg, m_btnprint, m_btnkey}) {
        button->show();
        button->raise();
    }
    // Placing must follow show, because placeTitle only keeps clear of the buttons when the
    // hand-pad button is not hidden.
    placeButtons();
    m_clock.start();
    // Sends the clock's starting text at once rather than waiting for its first change.
    emit clockText(m_clock.text());
}

void TFrm_Chinese_LessonTest_Preview::placeTitle() {
    const QString& title = m_keys.title;
    QFont font = ui::pixelFont(QStringLiteral("微软雅黑"), kTitlePixels);
    QRect room(0, 0, m_header->width(), titleHeight());
    // Centred over the paper while it keeps clear of the buttons; otherwise centred
    // in the room left of them, in smaller type, and cut short as a last resort.
    if (!m_btnhand->isHidden()) {
        const int limit = m_btnhand->x() - kTitleGap;
        // The centred title's right edge is (room width + text width) / 2. On a 1000-wide header
        // with a 400-wide title that is 700, so a limit of 600 narrows the room to 600.
        if ((room.width() + QFontMetrics(font).horizontalAdvance(title)) / 2 > limit)
            room.setWidth(std::max(1, limit));
    }
    const int fits = std::max(1, room.width() - 2 * kTitleGap);
    // Shrinks the font to no less than kSmallestTitlePixels, then elides whatever still does not
    // fit.
    while (font.pixelSize() > kSmallestTitlePixels &&
           QFontMetrics(font).horizontalAdvance(title) > fits)
        font.setPixelSize(font.pixelSize() - 1);
    m_lblbiaoti->setFont(font);
    m_lblbiaoti->setText(QFontMetrics(font).elidedText(title, Qt::ElideRight, fits));
    m_lblbiaoti->setGeometry(room);
}

// The buttons are hidden before placeTitle, so the title is centred over the whole header again.
// An empty marking result ends here without a note or score sound.
void TFrm_Chinese_LessonTest_Preview::btnkeyClick() {
    for (QToolButton* button : {m_btnkey, m_btnprint, m_btnbg, m_btnhand})
        button->hide();
    const auto result = markPaper();
    placeTitle();
    if (!result)
        return;
    showHandInNote();
    playScoreSound(*result);
    m_txtkey->setFocus();
}

void TFrm_Chinese_LessonTest_Preview::btnprintClick() {
    // Opens the print menu just below the button's left edge.
    m_popprint->popup(m_btnprint->mapToGlobal(QPoint(4, m_btnprint->height() + 2)));
}

// Empty before marking; the percentage is added only when the result carries a value.
QString TFrm_Chinese_LessonTest_Preview::resultText() const {
    if (!m_result)
        return {};
    QString text = tallyText(m_result->tally);
    if (m_result->value)
        text += QStringLiteral("　正确率 %1%").arg(*m_result->value);
    return text;
}

void TFrm_Chinese_LessonTest_Preview::btnhandClick() {
    if (m_services.togglePad)
        m_services.togglePad();
}

void TFrm_Chinese_LessonTest_Preview::placeButtons() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Screens 1024 pixels wide or less get tighter gaps and a smaller right margin.
    const bool narrow = screen && screen->geometry().width() <= 1024;
    const int gap = narrow ? 8 : 20;
    // In the paper's coordinates, which are the window's until the key panel opens;
    // 交卷 stays clear of the scroll bar.
    int left = std::min(m_sbox->width() - (narrow ? 100 : 125),
                        m_sbox->viewport()->width() - m_btnkey->width() - 4);
    m_btnkey->move(left, 32);
    for (QToolButton* button : {m_btnprint, m_btnbg, m_btnhand}) {
        left -= gap + button->width();
        button->move(left, 32);
    }
    placeTitle();
}

void TFrm_Chinese_LessonTest_Preview::resizeEvent(QResizeEvent* event) {
    TestWindow::resizeEvent(event);
    placeButtons();
}

bool TFrm_Chinese_LessonTest_Preview::eventFilter(QObject* watched, QEvent* event) {
    // Any press on a filtered title stops the stream, and the event is still passed on.
    if (event->type() == QEvent::MouseButtonPress && m_services.stream)
        m_services.stream->stop();
    return TestWindow::eventFilter(watched, event);
}

void TFrm_Chinese_LessonTest_Preview::closeEvent(QCloseEvent* event) {
    // The test's clips and score sound end with it.
    if (m_services.stream)
        m_services.stream->free();
    TestWindow::closeEvent(event);
}

// The clock stops whenever the window is hidden, not only when it closes.
void TFrm_Chinese_LessonTest_Preview::hideEvent(QHideEvent* event) {
    m_clock.stop();
    TestWindow::hideEvent(event);
}

} // namespace linvora
