/*
 * Implements the window both test windows share: the constructor builds the header (title and
 * dotted line), the right-hand score and answer-key panel, the report button and the print-size
 * menu, and the subclass supplies the file, title height and buttons through its virtual hooks.
 * buildPaper clears any earlier result, reads the paper through readPaper, places the header on
 * the PaperView and fills the key. markPaper later opens the key panel, hands the paper in,
 * records the answers and fills the counts. Printing and PDF export work from a separate hidden
 * copy or from the marked paper. layoutParts places everything from m_top and m_keyWidth and runs
 * on every resize and state change.
 */
#include "testpapers/test_window.h"

#include "common/look.h"
#include "common/message_box.h"
#include "media/audio/audio_engine.h"
#include "testpapers/paper_mistakes.h"
#include "testpapers/paper_print.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace linvora {

namespace {

const QColor kKeyPanel = ui::bgr(0x0000CA);
const QColor kLine = ui::bgr(0x9E7710);

// The dotted separator under the title.
class DottedLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws one 1-pixel dotted line across the full width at half the height; buildPaper gives the
    // line a height of 3, so it falls at y = 1.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(kLine, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawLine(0, height() / 2, width(), height() / 2);
    }
};

// Makes a label owned by `parent` with a pixel-sized font and a text colour; the object name is
// set only when `name` is given, so plain captions stay unnamed.
QLabel* panelLabel(QWidget* parent, const char* name, const QString& text, int pixels,
                   const QColor& colour, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), pixels, bold));
    ui::setColors(label, QColor(), colour);
    return label;
}

} // namespace

TestWindow::TestWindow(const TestWindowServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    // With this attribute, close() also deletes the window, including the close() calls in
    // buildPaper and makePrintCopy after a read failure.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    ui::setColors(this, Qt::white, Qt::black);

    m_sbox = new PaperView(this);
    // A clip is played only when the services supply a stream; without one, listening buttons do
    // nothing.
    connect(m_sbox, &PaperView::clipRequested, this, [this](const QString& path) {
        if (m_services.stream)
            m_services.stream->playFile(path);
    });

    // Title and separator line ride at the top of the paper and scroll with it.
    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("header"));
    m_lblbiaoti = new QLabel(m_header);
    m_lblbiaoti->setObjectName(QStringLiteral("lblbiaoti"));
    m_lblbiaoti->setAlignment(Qt::AlignCenter);
    m_lblbiaoti->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), 37));
    m_lblbiaoti->setTextFormat(Qt::PlainText);
    m_shpline = new DottedLine(m_header);
    m_shpline->setObjectName(QStringLiteral("shpline"));

    m_pnlkey = ui::colouredPanel(this, "pnlkey", kKeyPanel);
    m_pnlscore = ui::colouredPanel(m_pnlkey, "pnlscore", kKeyPanel);
    // The score panel covers the top 215 pixels of the key panel; the "题目答案" heading starts just
    // below it, at 218.
    m_pnlscore->setGeometry(0, 0, kKeyPanelWidth, 215);
    panelLabel(m_pnlscore, nullptr, QStringLiteral("测试情况"), 22, Qt::yellow, true)
        ->setGeometry(0, 8, kKeyPanelWidth, 34);
    // At this point the caption is the only child of the score panel, so findChild returns that
    // caption.
    m_pnlscore->findChild<QLabel*>()->setAlignment(Qt::AlignCenter);
    const QStringList rows{QStringLiteral("做　对："), QStringLiteral("做　错："),
                           QStringLiteral("需核实：")};
    // These are addresses of the member pointers, so the loop fills m_lbl_right, m_lbl_wrong and
    // m_lbl_heshi. Their rows fall at y = 52, 86 and 120.
    QLabel** values[] = {&m_lbl_right, &m_lbl_wrong, &m_lbl_heshi};
    const char* names[] = {"lbl_right", "lbl_wrong", "lbl_heshi"};
    for (int i = 0; i < 3; ++i) {
        panelLabel(m_pnlscore, nullptr, rows[i], 18, Qt::white)
            ->setGeometry(20, 52 + i * 34, 90, 30);
        *values[i] = panelLabel(m_pnlscore, names[i], QString(), 18, Qt::yellow, true);
        (*values[i])->setGeometry(110, 52 + i * 34, 80, 30);
    }
    m_Label3 = panelLabel(m_pnlscore, "Label3", QString(), 14, Qt::white);
    m_Label3->setGeometry(10, 156, kKeyPanelWidth - 20, 50);
    m_Label3->setWordWrap(true);
    // This label shares the strip at y = 156 with Label3, starting at x = 100, and starts hidden.
    m_lbl_pingjia = panelLabel(m_pnlscore, "lbl_pingjia", QString(), 26, Qt::yellow, true);
    m_lbl_pingjia->setGeometry(100, 156, 95, 50);
    m_lbl_pingjia->hide();

    auto* keyHeading =
        panelLabel(m_pnlkey, nullptr, QStringLiteral("题目答案"), 18, Qt::white, true);
    keyHeading->setGeometry(0, 218, kKeyPanelWidth, 30);
    keyHeading->setAlignment(Qt::AlignCenter);
    // Its geometry depends on the window height, so layoutParts sets it.
    m_txtkey = new QPlainTextEdit(m_pnlkey);
    m_txtkey->setObjectName(QStringLiteral("txtkey"));
    m_txtkey->setReadOnly(true);
    m_txtkey->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), 16));
    m_txtkey->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtkey->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The parent's copy of the handed-in paper.
    m_btnreport = new QPushButton(QStringLiteral("导出成绩单"), m_pnlkey);
    m_btnreport->setObjectName(QStringLiteral("btnreport"));
    m_btnreport->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), 16));
    m_btnreport->setToolTip(QStringLiteral("把答过的试卷、成绩和答案保存成PDF文件"));
    m_btnreport->setCursor(Qt::PointingHandCursor);
    connect(m_btnreport, &QPushButton::clicked, this, &TestWindow::btnreportClick);

    // Print sizes; each item keeps its size in points.
    m_popprint = new QMenu(this);
    m_popprint->setObjectName(QStringLiteral("popprint"));
    m_popprint->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), 16));
    // Each size has the object name, the menu caption and the point size that printAt receives
    // through the action's data.
    const struct {
        const char* name;
        const char* caption;
        int points;
    } sizes[] = {{"N8", "采用默认字号", 13},
                 {"N26", "采用较小字号", 11},
                 {"N1", "采用小字号", 9},
                 {"N5", "采用稍大字号", 15},
                 {"popshengci", "采用大字号", 18}};
    for (int i = 0; i < 5; ++i) {
        QAction* item = m_popprint->addAction(QString::fromUtf8(sizes[i].caption));
        item->setObjectName(QString::fromLatin1(sizes[i].name));
        item->setData(sizes[i].points);
        // The action is captured so its stored point size is read when it fires.
        connect(item, &QAction::triggered, this, [this, item] { printAt(item->data().toInt()); });
        // Separators follow the first and the third size, so the menu reads: default | smaller,
        // small | larger, large.
        if (i == 0 || i == 2)
            m_popprint->addSeparator()->setObjectName(QString::fromLatin1(i == 0 ? "N25" : "N39"));
    }
}

TestWindow::~TestWindow() {
    // The header lives on the paper once one is built; before that it is ours.
    if (!m_header->parent())
        delete m_header;
}

// The icon is looked up as "test_" + `icon` only when the services provide an icon function; the
// tooltip is set only for a non-empty hint.
QToolButton* TestWindow::makeButton(const char* name, const QString& caption, const QString& hint,
                                    const QString& icon) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    button->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), 16));
    button->setCursor(Qt::PointingHandCursor);
    if (m_services.icon)
        button->setIcon(m_services.icon(QStringLiteral("test_") + icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

bool TestWindow::buildPaper(const PaperStyle& style) {
    // A key width of 0 hides the key panel. Running layoutParts before the read gives the paper
    // view its full width, because the header is sized to that viewport below.
    m_keyWidth = 0;
    m_result.reset();
    m_txtkey->clear();
    m_lbl_right->clear();
    m_lbl_wrong->clear();
    m_lbl_heshi->clear();
    m_lbl_pingjia->clear();
    layoutParts();
    const TestPaper paper = readPaper();
    // The reader has logged why a file could not be read or where it stopped.
    if (!paper.fileOk) {
        ui::error(this, testFileErrorTitle(), testFileErrorText());
        // With WA_DeleteOnClose the window is gone after this, so callers must not use it once
        // buildPaper returns false.
        close();
        return false;
    }

    m_sbox->setStyle(style);
    // The header is 4 pixels taller than the line's top. For a title height of 70, the line sits
    // at 78 and the header is 82 high.
    const int lineTop = titleHeight() + 8;
    m_header->resize(m_sbox->viewport()->width(), lineTop + 4);
    m_lblbiaoti->setGeometry(0, 0, m_header->width(), titleHeight());
    m_shpline->setGeometry(10, lineTop, m_header->width() - 20, 3);
    // build places the header on the paper; the destructor relies on that new parent to know who
    // deletes it.
    m_sbox->build(paper, m_header, lineTop);
    // A copy is kept because `paper` is local; recordResult looks entries up by index in this
    // copy.
    m_entries = paper.entries;
    m_txtkey->setPlainText(answerKeyText(paper));
    m_txtkey->setFocus();
    // Runs last, so the subclass's hook (clock, buttons) sees a built paper and a filled key.
    paperBuilt();
    return true;
}

void TestWindow::btnbgClick() {
    // The dialog opens on the current paper colour; an invalid colour means the dialog was
    // cancelled.
    const QColor chosen = QColorDialog::getColor(m_sbox->style().paper, this, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return; // cancelled: the colour stays
    m_sbox->setPaperColour(chosen);
    if (m_services.paperColourChosen)
        m_services.paperColourChosen(chosen);
}

std::optional<HandInResult> TestWindow::markPaper() {
    // The clock stops and the key panel opens before marking, even when handIn returns nothing. In
    // that case m_result and the counts keep their previous state.
    m_clock.stop();
    m_keyWidth = kKeyPanelWidth;
    layoutParts();
    auto result = handIn(*m_sbox);
    if (!result)
        return result;
    // Stored before the labels are filled, since exportAnswerSheet refuses to run while m_result
    // is empty.
    m_result = result;
    recordResult(*result);
    m_lbl_right->setText(QString::number(result->tally.right) + QStringLiteral("题"));
    m_lbl_wrong->setText(QString::number(result->tally.wrong) + QStringLiteral("题"));
    m_lbl_heshi->setText(QString::number(result->tally.handMarked) + QStringLiteral("题"));
    return result;
}

void TestWindow::recordResult(const HandInResult& result) {
    record::LearningEvents& events = record::learningEvents();
    const auto answered = [&](record::ReviewForm form, const QString& item, const QString& prompt,
                              bool right) {
        events.answered({m_services.lesson, m_services.source, form, item, prompt, right});
    };
    // Only answers judged Right or Wrong are recorded; Word and Essay kinds are passed over below
    // even when judged.
    for (const auto& [answer, mark] : result.judged) {
        // Answers marked by hand, and what a review cannot ask away from the paper
        // (matching, striking out words, questions with a picture or a recording),
        // count in the score only.
        if (mark != Mark::Right && mark != Mark::Wrong)
            continue;
        const bool right = mark == Mark::Right;
        // An index outside m_entries gives a null entry. Blanks and choice panels then record
        // nothing, while statements still can, since they need only the widget.
        const TestEntry* entry = answer.entryIndex >= 0 && answer.entryIndex < int(m_entries.size())
                                     ? &m_entries[std::size_t(answer.entryIndex)]
                                     : nullptr;
        // The expected answer comes from the widget's hint property, trimmed; a blank with an
        // empty hint is not recorded.
        const QString expected = answer.widget->property(kHintProperty).toString().trimmed();
        switch (answer.kind) {
        case AnswerKind::Blank: {
            const QString prompt =
                entry ? blankMistakePrompt(*entry, answer.widget->accessibleDescription())
                      : QString();
            if (!expected.isEmpty() && !prompt.isEmpty())
                answered(record::ReviewForm::FillBlank, expected, prompt, right);
            break;
        }
        case AnswerKind::Statement:
        case AnswerKind::Panel: {
            record::ChoiceQuestion question;
            if (answer.kind == AnswerKind::Statement)
                question = statementQuestion(answer.widget->accessibleDescription(), expected);
            else if (entry)
                question = choiceQuestionOf(*entry);
            // Only a question that reports itself valid is recorded, with its right option's text
            // as the item.
            if (question.isValid())
                answered(record::ReviewForm::ChooseOption, question.rightText(),
                         record::choicePrompt(question), right);
            break;
        }
        case AnswerKind::Word:
        case AnswerKind::Essay:
            break;
        }
    }
    // The paper's score is recorded only when the result carries a value.
    if (result.value)
        events.testScored(m_services.lesson, m_services.source, m_services.paperName,
                          *result.value);
}

// Nothing plays when there is no stream or the result names no sound.
void TestWindow::playScoreSound(const HandInResult& result) {
    if (m_services.stream && !result.soundPath.isEmpty())
        m_services.stream->playFile(result.soundPath);
}

void TestWindow::showHandInNote() {
    ui::information(this, handInNoteTitle(), handInNoteText());
}

void TestWindow::layoutParts() {
    // The paper area starts at m_top, below any toolbar.
    const QRect area(0, m_top, width(), height() - m_top);
    // This pins the panel to the right edge: with a width of 1000 and a key width of 200, it
    // starts at x = 800.
    m_pnlkey->setGeometry(area.right() + 1 - m_keyWidth, area.top(), m_keyWidth, area.height());
    m_pnlkey->setVisible(m_keyWidth > 0);
    // The key memo starts at 250 and ends 54 pixels above the panel bottom, never less than 40
    // high. That leaves room for the report button, 46 pixels from the bottom and 38 high.
    m_txtkey->setGeometry(4, 250, kKeyPanelWidth - 8, std::max(40, area.height() - 304));
    m_btnreport->setGeometry(20, area.height() - 46, kKeyPanelWidth - 40, 38);
    m_sbox->setGeometry(area.left(), area.top(), area.width() - m_keyWidth, area.height());
    // The title and line follow the paper's width; the questions keep their places.
    if (QWidget* paper = m_sbox->paper()) {
        // The paper is widened to the viewport but never narrowed, so a wider paper keeps its
        // width and scrolls.
        if (paper->width() < m_sbox->viewport()->width())
            paper->resize(m_sbox->viewport()->width(), paper->height());
        const int width = paper->width();
        m_header->resize(width, m_header->height());
        m_lblbiaoti->resize(width, m_lblbiaoti->height());
        m_shpline->resize(width - 20, m_shpline->height());
    }
}

// The file is read again and laid out in a second PaperView at the print width and point size. A
// read failure shows the error box and closes the window, as buildPaper does.
std::unique_ptr<PaperView> TestWindow::makePrintCopy(int points) {
    const TestPaper paper = readPaper();
    if (!paper.fileOk) {
        ui::error(this, testFileErrorTitle(), testFileErrorText());
        close();
        return nullptr;
    }
    // A separate copy, never shown: the paper on screen is not touched.
    auto copy = std::make_unique<PaperView>(this, BuilderRegistry::standard());
    copy->hide();
    copy->setStyle(PaperStyle::forPrint(points));
    copy->setPaperWidth(kPrintWidth);
    // The title label has no parent here; build puts it on the copy's paper, as buildPaper does
    // with m_header.
    auto* header = new QLabel(printTitle());
    header->setObjectName(QStringLiteral("lblbiaoti"));
    header->setFont(ui::pixelFont(QStringLiteral("宋体"), PaperStyle::pixels(points + 2)));
    header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::setColors(header, QColor(), Qt::black);
    header->resize(kPrintWidth, header->sizeHint().height() + 8);
    // The line goes below the title, but never above kPrintTop − kFirstTop, so the first question
    // does not start higher than kPrintTop.
    const int lineTop = std::max(header->height(), kPrintTop - PaperView::kFirstTop);
    copy->build(paper, header, lineTop);
    return copy;
}

void TestWindow::printAt(int points) {
    // The copy lives only for this call and is destroyed when printAt returns.
    const std::unique_ptr<PaperView> copy = makePrintCopy(points);
    if (copy)
        showPaperPreview(this, printedPaper(*copy, printTitle()));
}

PrintedPaper TestWindow::printedPaper(const PaperView& view, const QString& title) {
    PrintedPaper printed;
    printed.surface = view.paper();
    printed.title = title;
    printed.bottom = 0;
    bool heading = false;
    // Bands become page slices. A slice that follows a section heading is merged into the
    // heading's slice: a heading at 100–130 followed by a question at 130–300 becomes one slice,
    // 100–300.
    for (const EntryBand& band : view.entryBands()) {
        // A section heading stays on the page of the question that follows it.
        if (heading && !printed.entries.isEmpty())
            printed.entries.last().bottom = std::max(printed.entries.last().bottom, band.bottom);
        else
            printed.entries.append({band.top, band.bottom});
        heading = band.type == QuestionType::SectionHeading;
        // The paper's bottom is 10 pixels below the lowest band, then pushed down to the lowest
        // visible direct child of the surface.
        printed.bottom = std::max(printed.bottom, band.bottom + 10);
    }
    if (printed.surface)
        for (QWidget* child : printed.surface->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden())
                printed.bottom = std::max(printed.bottom, child->y() + child->height());
    return printed;
}

bool TestWindow::exportAnswerSheet(const QString& path, QString* error) {
    // Exporting needs both a handed-in result and a built paper; otherwise it fails with this
    // message.
    if (!m_result || !m_sbox->paper()) {
        if (error)
            *error = QStringLiteral("the paper has not been handed in");
        return false;
    }
    PrintedPaper printed = printedPaper(*m_sbox, printTitle());
    // A marking picture belongs to the question it stands beside, so a page
    // break never separates them.
    for (QLabel* mark : std::as_const(m_result->marks)) {
        // A mark joins the slice that holds its vertical middle. For a slice at 120–300, a mark at
        // y = 110 and 30 high (middle 125) moves the slice's top to 110.
        const int middle = mark->y() + mark->height() / 2;
        for (PaperSlice& entry : printed.entries) {
            if (middle >= entry.top && middle < entry.bottom) {
                entry.top = std::min(entry.top, mark->y());
                entry.bottom = std::max(entry.bottom, mark->y() + mark->height());
            }
        }
    }
    // Widened slices may change order, so they are sorted by top again.
    std::sort(printed.entries.begin(), printed.entries.end(),
              [](const PaperSlice& a, const PaperSlice& b) { return a.top < b.top; });

    const int width = m_sbox->paper()->width();
    const QFont font = ui::pixelFont(QStringLiteral("宋体"), 22);
    // Above the paper: the result and the time taken.
    QLabel lead(resultText() + QStringLiteral("　　") + m_clock.text());
    lead.setFont(font);
    ui::setColors(&lead, QColor(), ui::bgr(0x0000CA));
    lead.setAlignment(Qt::AlignCenter);
    lead.resize(width, lead.sizeHint().height() + 16);
    printed.lead = &lead;
    // After it, on a page of its own: the answer key.
    QLabel key(QStringLiteral("题目答案\n\n") + m_txtkey->toPlainText());
    key.setFont(font);
    ui::setColors(&key, QColor(), Qt::black);
    key.setWordWrap(true);
    key.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    key.setMargin(20);
    // With word wrap on, the key's height comes from the paper width, so the whole key fits on its
    // appended page.
    key.resize(width, key.heightForWidth(width));
    PrintedPaper keyPage;
    keyPage.surface = &key;
    keyPage.title = printed.title;
    printed.appendix.append(keyPage);

    // Printed on white, whatever colour the pupil chose for the screen.
    const QColor colour = m_sbox->style().paper;
    // The chosen colour is restored after export whether or not the PDF was written.
    m_sbox->setPaperColour(Qt::white);
    const bool written = exportPaperPdf(path, printed, error);
    m_sbox->setPaperColour(colour);
    return written;
}

void TestWindow::btnreportClick() {
    // The file name offered is the print title followed by "成绩单"; writing goes through
    // exportAnswerSheet.
    saveAsPdf(
        this, QStringLiteral("导出成绩单"), printTitle() + QStringLiteral("成绩单"),
        [this](const QString& path, QString* error) { return exportAnswerSheet(path, error); });
}

void TestWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

void TestWindow::closeEvent(QCloseEvent* event) {
    // The clock stops on every close. `closed` is emitted after the base class has handled the
    // event.
    m_clock.stop();
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace linvora
