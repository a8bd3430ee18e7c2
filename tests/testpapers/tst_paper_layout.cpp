// The paper built from a small set of entries: where the answer controls land over
// their markers, their names, answers and verdicts, the mismatch box, wheel
// scrolling, and a picture of the built paper for review.
#include "common/look.h"
#include "common/message_box.h"
#include "testpapers/marking.h"
#include "testpapers/paper_view.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace linvora;
using paper_detail::WrappedText;

namespace {

// Builds one entry with the body in items[1] and the marker that markerFor gives for the type.
// Answers are split by splitList, and the hints in builtControls show that only "|" separates
// them: "12，3|5|7" gives the three answers "12，3", "5" and "7".
TestEntry entry(QuestionType type, const QString& title, const QString& body,
                const QString& answers = {}) {
    TestEntry e;
    e.type = type;
    e.title = title;
    e.items[1] = body;
    e.marker = markerFor(type);
    // A type whose marker is empty keeps markerPositions empty; findMarkers is only asked for a
    // real marker.
    if (!e.marker.isEmpty())
        e.markerPositions = findMarkers(body, e.marker);
    e.answers = splitList(answers);
    return e;
}

// Wraps the entries in a paper with fileOk set; the vector is moved in, so callers hand over their
// entries.
TestPaper paperOf(std::vector<TestEntry> entries) {
    TestPaper paper;
    paper.fileOk = true;
    paper.entries = std::move(entries);
    return paper;
}

// A section heading with a note, then three bracket blanks, two underline blanks and two
// true/false statements. build numbers them 1 to 4 in this order, and the object names in
// builtControls rely on that order.
TestPaper samplePaper() {
    return paperOf({
        entry(QuestionType::SectionHeading, QStringLiteral("一、基础知识"),
              QStringLiteral("认真读题，仔细作答。")),
        entry(QuestionType::BracketBlanks, QStringLiteral("1. 数一数，填一填。"),
              QStringLiteral("树上有(  )只鸟，飞走了(  )只。\n地上还有(  )只。"),
              QStringLiteral("12，3|5|7")),
        entry(QuestionType::UnderlineBlanks, QStringLiteral("2. 看拼音写词语。"),
              QStringLiteral("chūn tiān﹏_ 来了，小草﹏_ 了。"), QStringLiteral("春天|绿")),
        entry(QuestionType::TrueFalse, QStringLiteral("3. 对的画“√”，错的画“×”。"),
              QStringLiteral("太阳从西边升起。(     )\n小鱼在水里游。(     )"),
              QStringLiteral("×|√")),
    });
}

} // namespace

// Each slot builds its own PaperView through makeView; message boxes raised during a build are
// recorded in m_boxes instead of shown.
class PaperLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void builtControls();
    void blankPositions_data();
    void blankPositions();
    void bracketAtLineEnd_data();
    void bracketAtLineEnd();
    void verdicts_data();
    void verdicts();
    void trueFalseVerdicts();
    void mismatchBox_data();
    void mismatchBox();
    void headingWithoutTitle();
    void wheelScrolls();
    void picture();

private:
    std::unique_ptr<PaperView> makeView(const TestPaper& paper, QSize size = {800, 600});
    // Requests seen by the box responder since init, in order; mismatchBox counts and reads them.
    QList<ui::BoxRequest> m_boxes;
};

void PaperLayoutTest::initTestCase() {
    // The program's font names and their mainland glyph forms, as the windows have them.
    ui::setUpFonts();
}

void PaperLayoutTest::init() {
    // Cleared first so each test function sees only the boxes its own build raised.
    m_boxes.clear();
    // Every box is answered Ok at once, so a build that raises one never waits on a modal dialog.
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes.append(request);
        return ui::BoxAnswer::Ok;
    });
}

void PaperLayoutTest::cleanup() {
    // An empty responder removes the capture so it does not outlive this test function.
    ui::setBoxResponder({});
}

// The view is sized and shown before build, so the paper is laid out at the width of a viewport of
// the given size.
std::unique_ptr<PaperView> PaperLayoutTest::makeView(const TestPaper& paper, QSize size) {
    auto view = std::make_unique<PaperView>();
    view->resize(size);
    view->show();
    view->build(paper);
    return view;
}

void PaperLayoutTest::builtControls() {
    auto view = makeView(samplePaper());
    QWidget* paper = view->paper();
    QCOMPARE(view->objectName(), QStringLiteral("sbox"));
    QCOMPARE(paper->palette().color(QPalette::Window), QColor(Qt::white));

    // Entries are numbered as they are built.
    const QStringList names{"lbl_pnl1", "lbl_note1", "lbl_pnl2", "lbl_body2",
                            "lbl_pnl3", "lbl_body3", "lbl_pnl4", "lbl_body4"};
    // Starts far above any widget, so the first widget's y always passes the strictly-increasing
    // check below.
    int lastTop = -1000;
    for (const QString& name : names) {
        auto* widget = paper->findChild<QWidget*>(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(widget->y() > lastTop, qPrintable(name)); // top to bottom, in file order
        lastTop = widget->y();
    }
    // The first entry's panel sits exactly at the fixed first top; nothing is placed above it.
    QCOMPARE(paper->findChild<QWidget*>("lbl_pnl1")->y(), PaperView::kFirstTop);
    // Four entries give four panels, so no fifth panel exists.
    QVERIFY(!paper->findChild<QWidget*>("lbl_pnl5"));

    // For each answer control: its object name, the hint it must carry (the keyed answer) and
    // whether it is a drop-down list.
    struct Expected {
        QString name;
        QString hint;
        bool list;
    };
    // Names follow txt_key<entry>_<blank>, both counted from 1; entry 4 holds the true/false
    // statements, so it gets lists.
    const QList<Expected> expected{{"txt_key2_1", "12，3", false}, {"txt_key2_2", "5", false},
                                   {"txt_key2_3", "7", false},     {"txt_key3_1", "春天", false},
                                   {"txt_key3_2", "绿", false},    {"txt_key4_1", "×", true},
                                   {"txt_key4_2", "√", true}};
    // Three bracket blanks, two underline blanks and two statements give seven controls, in paper
    // order.
    QCOMPARE(view->answerControls().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QWidget* control = view->answerControls()[i].widget;
        QCOMPARE(control->objectName(), expected[i].name);
        QCOMPARE(control->property(kHintProperty).toString(), expected[i].hint);
        // An untouched control starts marked kBlankWrong and shows no tooltip.
        QCOMPARE(control->property(kVerdictProperty).toInt(), verdict::kBlankWrong);
        QVERIFY(control->toolTip().isEmpty());
        if (expected[i].list) {
            auto* list = qobject_cast<QComboBox*>(control);
            QVERIFY(list);
            QVERIFY(!list->isEditable());
            // A statement list has exactly × then √, cannot be typed into, and has nothing chosen
            // (index -1) until the user picks.
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->itemText(0), QStringLiteral("×"));
            QCOMPARE(list->itemText(1), QStringLiteral("√"));
            QCOMPARE(list->currentIndex(), -1);
        } else {
            auto* edit = qobject_cast<QLineEdit*>(control);
            QVERIFY(edit);
            QVERIFY(edit->text().isEmpty());
            QCOMPARE(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        }
    }
    // entryIndex counts from 0 over all entries, so the bracket entry named "2" in object names
    // has entryIndex 1; answerIndex 2 is its third blank.
    QCOMPARE(view->answerControls()[2].entryIndex, 1);
    QCOMPARE(view->answerControls()[2].answerIndex, 2);
    QCOMPARE(view->answerControls()[3].entryIndex, 2);
}

void PaperLayoutTest::blankPositions_data() {
    // Type 1 rows are bracket blanks, type 2 underline blanks and type 8 statements, as the row
    // names say; the int is cast back to QuestionType.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("answers");
    // Line of each blank, and the text before it on that line up to where it is
    // measured (after the "(" of bracket markers).
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QStringList>("before");

    QTest::newRow("two brackets on one line")
        << 1 << QStringLiteral("树上有(  )只鸟，飞走了(  )只。") << QStringLiteral("5|3")
        << QList<int>{0, 0}
        << QStringList{QStringLiteral("树上有("), QStringLiteral("树上有(  )只鸟，飞走了(")};
    QTest::newRow("bracket after a line break")
        << 1 << QStringLiteral("第一行没有空。\r\n第二(  )行") << QStringLiteral("有")
        << QList<int>{1} << QStringList{QStringLiteral("第二(")};
    QTest::newRow("underlines") << 2 << QStringLiteral("小草﹏_ 了，花儿﹏_ 了。")
                                << QStringLiteral("绿|红") << QList<int>{0, 0}
                                << QStringList{QStringLiteral("小草"),
                                               QStringLiteral("小草﹏_ 了，花儿")};
    QTest::newRow("statements on two lines")
        << 8 << QStringLiteral("太阳从西边升起。(     )\n小鱼在水里游。(     )")
        << QStringLiteral("×|√") << QList<int>{0, 1}
        << QStringList{QStringLiteral("太阳从西边升起。("), QStringLiteral("小鱼在水里游。(")};
}

// Each control's rectangle is taken relative to the wrapped text. Its line comes from y divided by
// the control height, and its left and width are recomputed from the laid-out text's own prefix
// with QFontMetricsF, allowing 1.5 pixels for rounding.
void PaperLayoutTest::blankPositions() {
    QFETCH(int, type);
    QFETCH(QString, body);
    QFETCH(QString, answers);
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, before);

    auto view =
        makeView(paperOf({entry(QuestionType(type), QStringLiteral("标题"), body, answers)}));
    auto* text = view->paper()->findChild<WrappedText*>("lbl_body1");
    QVERIFY(text);
    // The width of one "s" is the padding unit in the expected left and width below.
    const QFontMetricsF metrics(view->style().questionFont());
    const qreal ws = metrics.horizontalAdvance(QLatin1Char('s'));
    const QStringList answerList = answers.split(QLatin1Char('|'));
    QCOMPARE(view->answerControls().size(), lines.size());
    for (int k = 0; k < lines.size(); ++k) {
        const QRect rect = view->answerControls()[k].widget->geometry().translated(-text->pos());
        const int lineHeight = rect.height();
        // Each control is one text line high; the one-pixel slack covers rounding of the font
        // height.
        QVERIFY(lineHeight >= metrics.height() - 1);
        QCOMPARE(rect.y(), lines[k] * lineHeight);
        // The text before the blank on its line, as laid out (blanks earlier on the
        // line have made room for their answers).
        const QString laid = text->text();
        const QString marker = markerFor(QuestionType(type));
        // Starting at -1 and searching from one past each hit finds the k-th marker; for k = 1 in
        // the first row this skips the first "(  )".
        int at = -1;
        for (int i = 0; i <= k; ++i)
            at = laid.indexOf(marker, at + 1);
        QVERIFY(at >= 0);
        // lastIndexOf gives -1 when no newline precedes the marker, so lineStart becomes 0.
        const int lineStart = int(laid.lastIndexOf(QLatin1Char('\n'), at)) + 1;
        QString prefix = laid.mid(lineStart, at - lineStart);
        // Bracket and statement blanks are measured from just after "(", underline blanks from the
        // marker itself.
        if (type != 2)
            prefix += QLatin1Char('(');
        QCOMPARE(prefix.remove(QChar(0x00A0)), before[k]);
        qreal left = metrics.horizontalAdvance(laid.mid(lineStart, at - lineStart) +
                                               (type != 2 ? QStringLiteral("(") : QString()));
        // For an underline blank with answer "绿", the expected width is the advance of "绿" plus
        // two "s" widths.
        qreal width = metrics.horizontalAdvance(answerList[k]) + 2 * ws;
        // A bracket blank starts one "s" left of the "(" end, and its width is the answer followed
        // by three spaces; a statement list starts one "s" to the right.
        if (type == 1) {
            left -= ws;
            width = metrics.horizontalAdvance(answerList[k] + QStringLiteral("   "));
        } else if (type == 8) {
            left += ws;
        }
        QVERIFY2(std::abs(rect.x() - left) <= 1.5,
                 qPrintable(QStringLiteral("left %1, expected %2").arg(rect.x()).arg(left)));
        if (type != 8) { // a list is at least as wide as its arrow needs
            QVERIFY2(std::abs(rect.width() - width) <= 1.5,
                     qPrintable(QString::number(rect.width())));
            // What follows the marker starts clear of the blank.
            int after = at + int(marker.size());
            while (after < laid.size() && (laid[after] == u')' || laid[after] == QChar(0x00A0)))
                ++after;
            // Only when that character is still on the blank's line must its cursor be at or right
            // of the control's right edge, less one pixel.
            if (after < laid.size() && text->lineOf(after) == lines[k])
                QVERIFY(text->cursorRect(after).x() >= rect.x() + rect.width() - 1);
        }
    }
    // Every line of the text is as tall as a control, so the text height is the line count times
    // one control height.
    QCOMPARE(text->height(), text->lineCount() * view->answerControls()[0].widget->height());
}

void PaperLayoutTest::bracketAtLineEnd_data() {
    // How much of the first bracket fits on the first line, and the line its blank
    // then takes: the blank stays with the "(" as it is drawn.
    QTest::addColumn<QString>("fits");
    QTest::addColumn<int>("line");
    QTest::newRow("whole bracket ends the line") << QStringLiteral("(  )") << 0;
    QTest::newRow("closing bracket wraps") << QStringLiteral("(") << 0;
    QTest::newRow("bracket wraps") << QString() << 1;
}

void PaperLayoutTest::bracketAtLineEnd() {
    QFETCH(QString, fits);
    QFETCH(int, line);
    const QString filler = QStringLiteral("一");
    const QString marker = QStringLiteral("(  )");
    int bodyWidth = 0;
    {
        auto probe = makeView(
            paperOf({entry(QuestionType::BracketBlanks, QString(), marker, QStringLiteral("x"))}));
        bodyWidth = probe->paper()->findChild<WrappedText*>("lbl_body1")->width();
    }
    // A default PaperStyle's question font is used for measuring.
    const QFontMetricsF metrics(PaperStyle().questionFont());
    const qreal fillerWidth = metrics.horizontalAdvance(filler);
    // As many characters as leave room for `fits`, one more when nothing is to fit.
    const int count =
        int((bodyWidth - metrics.horizontalAdvance(fits.isEmpty() ? QStringLiteral("(") : fits)) /
            fillerWidth) +
        (fits.isEmpty() ? 1 : 0);
    const QString lead = filler.repeated(count);
    // Guards the setup: the lead plus a whole bracket must overflow the line, except in the row
    // where the whole bracket is meant to fit.
    QVERIFY(metrics.horizontalAdvance(lead + marker) > bodyWidth || fits == marker);
    auto view = makeView(
        paperOf({entry(QuestionType::BracketBlanks, QString(),
                       lead + marker + QStringLiteral("二二") + marker, QStringLiteral("甲|乙"))}));
    auto* text = view->paper()->findChild<WrappedText*>("lbl_body1");
    QVERIFY(text);
    // Exactly two lines whichever row, so the bracket's line is either 0 or 1.
    QCOMPARE(text->lineCount(), 2);
    // lead.size() is the index of the first "(", so this asks which line the opening bracket was
    // drawn on.
    QCOMPARE(text->lineOf(lead.size()), line);
    const qreal ws = metrics.horizontalAdvance(QLatin1Char('s'));
    const QRect first = view->answerControls()[0].widget->geometry().translated(-text->pos());
    const QRect second = view->answerControls()[1].widget->geometry().translated(-text->pos());
    QCOMPARE(first.y(), line * text->lineHeight());
    // Measured from the start of the bracket's line (the line breaker may take a
    // character or two along with the bracket).
    int lineStart = 0;
    // Walks to the first character of the bracket's line, since the breaker may carry a character
    // or two of the lead along with the bracket.
    while (text->lineOf(lineStart) < line)
        ++lineStart;
    // The same bracket rule as in blankPositions: the prefix on that line plus "(", minus one "s".
    const qreal left = metrics.horizontalAdvance(lead.mid(lineStart) + QLatin1Char('(')) - ws;
    QVERIFY2(std::abs(first.x() - left) <= 1.5,
             qPrintable(QStringLiteral("%1 / %2").arg(first.x()).arg(left)));
    // The second bracket is on the next line in every case.
    QCOMPARE(second.y(), text->lineHeight());
    QVERIFY(second.x() > (line == 0 ? 0 : first.right()));
}

void PaperLayoutTest::verdicts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("verdict");
    // The keyed answer is "12，3"; per the row names, full-width digits and an ASCII comma with a
    // space are still judged right, while a different number or only part of the answer is wrong.
    QTest::newRow("full-width digits and blanks") << QStringLiteral("１２, 3") << verdict::kRight;
    QTest::newRow("as keyed") << QStringLiteral("12，3") << verdict::kRight;
    QTest::newRow("wrong number") << QStringLiteral("12，4") << verdict::kBlankWrong;
    QTest::newRow("part of it") << QStringLiteral("12") << verdict::kBlankWrong;
}

// Types into the first bracket blank of the sample paper, then reads the verdict the view stored
// in kVerdictProperty.
void PaperLayoutTest::verdicts() {
    QFETCH(QString, typed);
    QFETCH(int, verdict);
    auto view = makeView(samplePaper());
    auto* edit = view->paper()->findChild<QLineEdit*>("txt_key2_1");
    QVERIFY(edit);
    edit->setFocus();
    // Typed key by key, as a keyboard or the handwriting pad sends the characters.
    for (const QChar c : typed) {
        // Key_unknown with the character as event text reaches QLineEdit as plain text input.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &key);
    }
    QCOMPARE(edit->text(), typed);
    QCOMPARE(edit->property(kVerdictProperty).toInt(), verdict);
    // Every change is marked again, also taking the text back out.
    edit->clear();
    QCOMPARE(edit->property(kVerdictProperty).toInt(), verdict::kBlankWrong);
}

// The first statement is keyed "×", which is item 0 of the list, so picking √ (item 1) is wrong
// and × is right. Each switch is re-marked.
void PaperLayoutTest::trueFalseVerdicts() {
    auto view = makeView(samplePaper());
    auto* wrong = view->paper()->findChild<QComboBox*>("txt_key4_1"); // keyed ×
    QVERIFY(wrong);
    wrong->setCurrentIndex(1);
    QCOMPARE(wrong->property(kVerdictProperty).toInt(), verdict::kBlankWrong);
    wrong->setCurrentIndex(0);
    QCOMPARE(wrong->property(kVerdictProperty).toInt(), verdict::kRight);
    wrong->setCurrentIndex(1);
    QCOMPARE(wrong->property(kVerdictProperty).toInt(), verdict::kBlankWrong);
}

// Each row has a different number of markers and answers.
void PaperLayoutTest::mismatchBox_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("answers");
    QTest::newRow("two brackets, one answer")
        << 1 << QStringLiteral("(  )和(  )") << QStringLiteral("一");
    QTest::newRow("one underline, two answers")
        << 2 << QStringLiteral("小草﹏_ 了") << QStringLiteral("绿|红");
    QTest::newRow("one statement, two verdicts")
        << 8 << QStringLiteral("地球是圆的。(     )") << QStringLiteral("√|×");
}

// The entry is flagged MarkerCountMismatch directly. build must raise one Information box with
// this exact title and text, add no controls for it and skip its panel.
void PaperLayoutTest::mismatchBox() {
    QFETCH(int, type);
    QFETCH(QString, body);
    QFETCH(QString, answers);
    TestEntry broken =
        entry(QuestionType(type), QStringLiteral("1. 答案不对的题。"), body, answers);
    broken.problem = EntryProblem::MarkerCountMismatch;
    auto view = makeView(paperOf(
        {broken, entry(QuestionType::SectionHeading, QStringLiteral("二、阅读"), QString())}));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].kind, ui::BoxKind::Information);
    QCOMPARE(m_boxes[0].title, QStringLiteral("特别说明！"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("题目的答案数量和括号数量不匹配，请核实一下！"));
    QVERIFY(view->answerControls().isEmpty());
    QVERIFY(!view->paper()->findChild<QWidget*>("lbl_pnl1"));
    // The skipped entry leaves the running top where it was.
    auto* heading = view->paper()->findChild<QLabel*>("lbl_pnl2");
    QVERIFY(heading);
    QCOMPARE(heading->y(), PaperView::kFirstTop);
}

// The heading title "一" is one character long; the note then starts at kFirstTop - 20.
void PaperLayoutTest::headingWithoutTitle() {
    // A one-character heading shows nothing and pulls the note 40 pixels up.
    auto view = makeView(paperOf({
        entry(QuestionType::SectionHeading, QStringLiteral("一"), QStringLiteral("说明文字。")),
        entry(QuestionType::SectionHeading, QStringLiteral("二、写"), QString()),
    }));
    QVERIFY(!view->paper()->findChild<QWidget*>("lbl_pnl1"));
    auto* note = view->paper()->findChild<QLabel*>("lbl_note1");
    QVERIFY(note);
    QCOMPARE(note->y(), PaperView::kFirstTop - 20);
    auto* next = view->paper()->findChild<QLabel*>("lbl_pnl2");
    QVERIFY(next);
    // QRect::bottom is top + height - 1, so bottom() + 1 is the first row below the note; the next
    // panel starts 40 below that.
    QCOMPARE(next->y(), note->geometry().bottom() + 1 + 40);
}

void PaperLayoutTest::wheelScrolls() {
    // Alternates sample entries 1 and 3 (i % 2 * 2 gives 0, 2, …): odd-numbered entries are
    // bracket blanks with line edits, even ones statements with lists. At 600×300 they overflow
    // the viewport and give a scroll range.
    std::vector<TestEntry> entries;
    for (int i = 0; i < 12; ++i)
        entries.push_back(samplePaper().entries[std::size_t(1 + (i % 2) * 2)]);
    auto view = makeView(paperOf(std::move(entries)), {600, 300});
    QScrollBar* bar = view->verticalScrollBar();
    QVERIFY(bar->maximum() > 100);
    QCOMPARE(bar->value(), 0);

    // Sends an angle delta at the centre of the target; 120 is one notch.
    auto turn = [](QWidget* target, int delta) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &wheel);
    };
    // Each -120 notch moves the paper down one kScrollStep.
    turn(view->viewport(), -120); // towards the user: down one step
    QCOMPARE(bar->value(), PaperView::kScrollStep);
    // A wheel over a line edit still scrolls the paper: three notches take it from one step to
    // four.
    turn(view->paper()->findChild<QLineEdit*>("txt_key1_1"), -360);
    QCOMPARE(bar->value(), 4 * PaperView::kScrollStep);
    auto* list = view->paper()->findChild<QComboBox*>("txt_key2_1");
    QVERIFY(list);
    turn(list, 120); // a list under the pointer scrolls the paper, its choice stays
    QCOMPARE(bar->value(), 3 * PaperView::kScrollStep);
    QCOMPARE(list->currentIndex(), -1);
    // 60 alone moves nothing; the second 60 completes a notch and scrolls one step up.
    turn(view->viewport(), 60); // half a notch waits for the other half
    QCOMPARE(bar->value(), 3 * PaperView::kScrollStep);
    turn(view->viewport(), 60);
    QCOMPARE(bar->value(), 2 * PaperView::kScrollStep);
}

// Fills one blank and picks √ on the second statement, then saves a grab of the paper next to the
// test binary for viewing by eye.
void PaperLayoutTest::picture() {
    auto view = makeView(samplePaper());
    view->paper()->findChild<QLineEdit*>("txt_key2_1")->setText(QStringLiteral("12，3"));
    view->paper()->findChild<QComboBox*>("txt_key4_2")->setCurrentIndex(1);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("paper_layout.png");
    QVERIFY(view->paper()->grab().save(path));
    qInfo("paper written to %s", qPrintable(path));
}

QTEST_MAIN(PaperLayoutTest)
#include "tst_paper_layout.moc"
