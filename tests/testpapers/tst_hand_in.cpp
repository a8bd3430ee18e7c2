// Handing a built paper in: which controls are counted, where their marking
// pictures go, the percentage or score and its sound, and a second hand-in.
#include "cards/focus_typing.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "testpapers/hand_in.h"
#include "testpapers/paper_view.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace linvora;

// Registering PaperKind as a metatype lets it serve as a QTest data column, so resultAndSound_data
// can add it and resultAndSound can fetch it.
Q_DECLARE_METATYPE(linvora::PaperKind)

namespace {

// Builds a one-item entry: the body goes in item 1, its markers are located using the type's own
// marker, and the answers come from a "|"-joined string. pointsValid is always set, so the
// caller's points apply even when they are the default 0.
TestEntry entry(QuestionType type, const QString& body, const QString& answers, int points = 0) {
    TestEntry e;
    e.type = type;
    e.title = QStringLiteral("1. 填一填。");
    e.items[1] = body;
    e.marker = markerFor(type);
    e.markerPositions = findMarkers(body, e.marker);
    e.answers = splitList(answers);
    e.points = points;
    e.pointsValid = true;
    return e;
}

// A bracket entry with `count` blanks whose answers are "1", "2", …
TestEntry blanks(QuestionType type, int count, int points = 0) {
    QString body;
    QStringList answers;
    for (int i = 1; i <= count; ++i) {
        // Blank i expects the answer i. For example, a count of 3 gives the answers "1|2|3".
        body += QStringLiteral("第%1空(  )。").arg(i);
        answers << QString::number(i);
    }
    return entry(type, body, answers.join(u'|'), points);
}

// Marking pictures of known sizes in a program folder of the test's own.
void writePicture(const QDir& data, const QString& name, QSize size) {
    // The fill colour does not matter. The tests only check the file name and the pixel size of
    // each picture.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // If the save fails, QVERIFY records the failure and returns from this helper only.
    QVERIFY(image.save(data.filePath(name)));
}

} // namespace

// Each test builds its own PaperView through build(), which replaces m_view. cleanup destroys it,
// so marks never carry over from one test to the next.
class HandInTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void resultAndSound_data();
    void resultAndSound();
    void markPlaces();
    void panelsWordsAndEssays();
    void secondHandIn();
    void missingPictures();
    void texts();
    void padWritesIntoBlank();

private:
    PaperView* build(const TestPaper& paper);
    // Owns the current view, and with it the paper surface that holds the controls and their
    // marks.
    std::unique_ptr<PaperView> m_view;
    // Lives for the whole run. initTestCase fills its Data folder with the pictures that every
    // test except missingPictures relies on.
    QTemporaryDir m_dir;
};

void HandInTest::initTestCase() {
    ui::setUpFonts();
    QVERIFY(m_dir.isValid());
    QDir root(m_dir.path());
    // mkpath creates Data and its sndsoft subfolder in one call.
    QVERIFY(root.mkpath(QStringLiteral("Data/sndsoft")));
    const QDir data(root.filePath(QStringLiteral("Data")));
    // The program's own ticks and crosses are about a line of text tall.
    writePicture(data, QStringLiteral("dsmall.png"), {32, 32});
    writePicture(data, QStringLiteral("csmall.png"), {32, 32});
    writePicture(data, QStringLiteral("hssmall.png"), {40, 22});
    // The 200x60 size reappears as the essay mark's size in panelsWordsAndEssays.
    writePicture(data, QStringLiteral("hslarge.png"), {200, 60});
    // dui.png at 80x80 and cuo.png at 70x70 give the panel marks the sizes that
    // panelsWordsAndEssays checks.
    writePicture(data, QStringLiteral("dui.png"), {80, 80});
    writePicture(data, QStringLiteral("cuo.png"), {70, 70});
}

void HandInTest::init() {
    // Points the program folder back at the shared temporary folder before each test, because
    // missingPictures switches it to an empty one.
    setProgramFolder(m_dir.path());
    // Every message box is answered with Ok, so handIn never stops to wait for a dialog.
    ui::setBoxResponder([](const ui::BoxRequest&) { return ui::BoxAnswer::Ok; });
}

// The view goes first, and then the folder and the box responder are cleared.
void HandInTest::cleanup() {
    m_view.reset();
    setProgramFolder({});
    ui::setBoxResponder({});
}

PaperView* HandInTest::build(const TestPaper& paper) {
    // The view is sized and shown before build, so the tests can read real widget geometry.
    m_view = std::make_unique<PaperView>();
    m_view->resize(900, 700);
    m_view->show();
    m_view->build(paper);
    return m_view.get();
}

void HandInTest::resultAndSound_data() {
    QTest::addColumn<PaperKind>("kind");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("points");
    // Compared against value.value_or(-1), so -1 means handIn produced no value at all.
    QTest::addColumn<int>("value"); // -1: none
    QTest::addColumn<QString>("sound");

    // One wrong blank out of ten gives 90. The open blank costs nothing.
    QTest::newRow("lesson test 8/1/1")
        << PaperKind::LessonTest << 8 << 1 << 1 << 0 << 90 << QStringLiteral("test2.mp3");
    QTest::newRow("lesson test all right")
        << PaperKind::LessonTest << 3 << 0 << 0 << 0 << 100 << QStringLiteral("test1.mp3");
    QTest::newRow("lesson test all wrong")
        << PaperKind::LessonTest << 0 << 4 << 0 << 0 << 0 << QStringLiteral("test9.mp3");
    // Test paper: 100 minus 2 wrong blanks at 3 points each gives 94.
    QTest::newRow("two wrong of 3 points")
        << PaperKind::Comprehensive << 5 << 2 << 0 << 3 << 94 << QStringLiteral("test2.mp3");
    QTest::newRow("open blanks lose nothing")
        << PaperKind::Comprehensive << 0 << 0 << 3 << 10 << 100 << QStringLiteral("test1.mp3");
    // 3 wrong blanks at 40 points lose 120. The score stops at 0 instead of going negative.
    QTest::newRow("more than 100 points lost")
        << PaperKind::Comprehensive << 0 << 3 << 0 << 40 << 0 << QStringLiteral("test9.mp3");
    // With no entries there is nothing to count, so there is no value and no sound.
    QTest::newRow("nothing to count")
        << PaperKind::LessonTest << 0 << 0 << 0 << 0 << -1 << QString();
}

// Untouched blanks are wrong and untouched open blanks hand-marked; a test paper
// loses each wrong blank's points, a lesson test counts a percentage.
void HandInTest::resultAndSound() {
    QFETCH(PaperKind, kind);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(int, open);
    QFETCH(int, points);
    QFETCH(int, value);
    QFETCH(QString, sound);

    TestPaper paper;
    paper.fileOk = true;
    paper.kind = kind;
    // An entry is added only for a nonzero count, so the last row's paper has no entries.
    if (right + wrong > 0)
        paper.entries.push_back(blanks(QuestionType::BracketBlanks, right + wrong, points));
    if (open > 0)
        paper.entries.push_back(blanks(QuestionType::OpenBracketBlanks, open, points));
    PaperView* view = build(paper);
    // The bracket entry comes first, so controls 0 to right+wrong-1 are its blanks. Only the first
    // `right` of them get their own number typed in; the rest stay empty and count as wrong.
    for (int i = 0; i < right; ++i) {
        auto* edit = qobject_cast<QLineEdit*>(view->answerControls()[i].widget);
        QVERIFY(edit);
        QTest::keyClicks(edit, QString::number(i + 1));
    }

    const auto result = handIn(*view);
    QVERIFY(result);
    QCOMPARE(result->tally.right, right);
    QCOMPARE(result->tally.wrong, wrong);
    QCOMPARE(result->tally.handMarked, open);
    // Every blank gets a mark, whether it is right, wrong or open.
    QCOMPARE(result->marks.size(), right + wrong + open);
    QCOMPARE(result->value.value_or(-1), value);
    if (sound.isEmpty())
        QVERIFY(result->soundPath.isEmpty());
    else
        QCOMPARE(QFileInfo(result->soundPath).fileName(), sound);
}

// Right and wrong blanks and lists are marked at their right edge; a wrong blank
// sits lower in a lesson test than in a test paper. A statement's mark stands on
// its own row, beside its list, even with statements on consecutive lines.
void HandInTest::markPlaces() {
    // The same paper is checked under both kinds, because the offset of the wrong mark differs
    // between them.
    for (const PaperKind kind : {PaperKind::LessonTest, PaperKind::Comprehensive}) {
        TestPaper paper;
        paper.fileOk = true;
        paper.kind = kind;
        paper.entries.push_back(blanks(QuestionType::BracketBlanks, 2));
        // Three statements on consecutive lines, separated by \r\n. Their lists become controls 2
        // to 4.
        paper.entries.push_back(entry(
            QuestionType::TrueFalse,
            QStringLiteral("“日”读 rì。(     )\r\n“木”读 mù。(     )\r\n“明”读 míng。(     )"),
            QStringLiteral("√|√|√")));
        PaperView* view = build(paper);
        const auto& controls = view->answerControls();
        // Two blanks plus three statement lists make five controls.
        QCOMPARE(controls.size(), 5);
        // Only the first blank gets its answer. The second stays empty and is marked wrong.
        QTest::keyClicks(controls[0].widget, QStringLiteral("1"));
        // 日 right, 木 wrong, 明 right.
        qobject_cast<QComboBox*>(controls[2].widget)->setCurrentIndex(1);
        qobject_cast<QComboBox*>(controls[3].widget)->setCurrentIndex(0);
        qobject_cast<QComboBox*>(controls[4].widget)->setCurrentIndex(1);

        const auto result = handIn(*view);
        QVERIFY(result);
        QCOMPARE(result->marks.size(), 5);
        const auto check = [&](int i, const QString& picture, QPoint at) {
            QLabel* mark = result->marks[i];
            QCOMPARE(mark->property("picture").toString(), picture);
            QCOMPARE(mark->pos(), at);
        };
        const QRect right = controls[0].widget->geometry();
        const QRect wrong = controls[1].widget->geometry();
        // A right blank's mark starts at its right edge, two thirds of the way down. For example,
        // a blank at y 100 that is 30 high puts the mark at y 120.
        check(0, QStringLiteral("dsmall.png"),
              QPoint(right.x() + right.width(), right.y() + right.height() * 2 / 3));
        // A wrong blank's mark sits 8 pixels above the bottom edge in a lesson test and 20 above
        // it in a test paper.
        check(1, QStringLiteral("csmall.png"),
              QPoint(wrong.x() + wrong.width(),
                     wrong.y() + wrong.height() - (kind == PaperKind::LessonTest ? 8 : 20)));
        const QStringList pictures{QStringLiteral("dsmall.png"), QStringLiteral("csmall.png"),
                                   QStringLiteral("dsmall.png")};
        for (int i = 2; i < 5; ++i) {
            const QRect list = controls[i].widget->geometry();
            // The lists sit exactly one list height apart, which confirms the statements occupy
            // consecutive rows.
            QCOMPARE(controls[i].widget->y(), controls[2].widget->y() + (i - 2) * list.height());
            const QRect mark = result->marks[i]->geometry();
            QCOMPARE(result->marks[i]->property("picture").toString(), pictures[i - 2]);
            QCOMPARE(mark.x(), list.x() + list.width());
            QVERIFY(!mark.isEmpty());
            // The mark must stay inside its own row and be centred on it to within one pixel, so
            // it cannot drift into the row of a neighbouring statement.
            QVERIFY2(mark.top() >= list.top() && mark.bottom() <= list.bottom(),
                     qPrintable(QStringLiteral("statement %1: mark %2..%3, row %4..%5")
                                    .arg(i - 1)
                                    .arg(mark.top())
                                    .arg(mark.bottom())
                                    .arg(list.top())
                                    .arg(list.bottom())));
            QVERIFY(qAbs(mark.center().y() - list.center().y()) <= 1);
        }
    }
}

// Controls registered as panels, strike-out words and essay boxes: panels are
// right or wrong by their verdict, only the counted word of a pair is marked, an
// essay is always hand-marked; points come off the test paper's score.
void HandInTest::panelsWordsAndEssays() {
    TestPaper paper;
    paper.fileOk = true;
    paper.kind = PaperKind::Comprehensive;
    PaperView* view = build(paper);
    QWidget* surface = view->paper();
    // Each control is a plain widget on the paper surface that carries its verdict and points as
    // properties, and is registered directly with the view.
    const auto control = [&](AnswerKind kind, QRect geometry, int verdict, int points) {
        auto* w = new QWidget(surface);
        w->setGeometry(geometry);
        w->setProperty(kVerdictProperty, verdict);
        w->setProperty(kPointsProperty, points);
        w->show();
        view->addAnswerControl(w, kind, 0);
        return w;
    };
    control(AnswerKind::Panel, {100, 200, 400, 100}, verdict::kRight, 5);
    control(AnswerKind::Panel, {100, 400, 300, 100}, verdict::kPanelWrong, 5);
    control(AnswerKind::Word, {50, 600, 40, 20}, verdict::kRight, 2);
    control(AnswerKind::Word, {90, 600, 40, 20}, verdict::kBlankWrong, 2); // not counted
    control(AnswerKind::Word, {130, 600, 40, 20}, verdict::kFirstOfPair, 2);
    control(AnswerKind::Word, {170, 600, 40, 20}, verdict::kSecondOfPair, 2); // not counted
    // Counted: the right panel and the right word are right; the wrong panel and the first word of
    // the pair are wrong. Score: 100 minus 5 minus 2 gives 93.
    control(AnswerKind::Essay, {60, 800, 600, 100}, 0, 8);

    const auto result = handIn(*view);
    QVERIFY(result);
    QCOMPARE(result->tally.right, 2);
    QCOMPARE(result->tally.wrong, 2);
    QCOMPARE(result->tally.handMarked, 1);
    QCOMPARE(result->value, std::optional<int>(93));
    QCOMPARE(result->marks.size(), 5);
    // The right panel gets the 80x80 tick with its top at 200 - 80 + 20 = 140, and x 300 lies 200
    // left of the panel's right edge at 500.
    QCOMPARE(result->marks[0]->geometry(), QRect(300, 200 - 80 + 20, 80, 80));
    // The wrong panel gets the 70x70 cross with its top at 370, and x 250 lies 150 left of its
    // right edge at 400.
    QCOMPARE(result->marks[1]->geometry(), QRect(250, 400 - 70 + 40, 70, 70));
    // Word marks sit at the word's right edge (50 + 40 = 90), 10 pixels above its top.
    QCOMPARE(result->marks[2]->pos(), QPoint(90, 590));
    // The fourth mark belongs to the counted first word of the pair, whose right edge is 130 + 40
    // = 170.
    QCOMPARE(result->marks[3]->pos(), QPoint(170, 590));
    // The essay gets the 200x60 picture, placed 30 pixels in from its right edge at 660, so x =
    // 430, and 80 pixels above its top, so y = 720.
    QCOMPARE(result->marks[4]->geometry(), QRect(660 - 200 - 30, 720, 200, 60));
}

void HandInTest::secondHandIn() {
    TestPaper paper;
    paper.fileOk = true;
    paper.kind = PaperKind::Comprehensive;
    paper.entries.push_back(blanks(QuestionType::BracketBlanks, 2, 3));
    PaperView* view = build(paper);
    QVERIFY(handIn(*view));
    // The child count is taken after the first hand-in, so any extra mark from a second hand-in
    // would show up as a difference.
    const int children = view->paper()->children().size();
    // A second hand-in of the same built paper returns nothing.
    QVERIFY(!handIn(*view));
    QCOMPARE(view->paper()->children().size(), children); // nothing marked twice
    // Rebuilding the view makes the paper ready to be handed in again.
    view->build(paper);
    QVERIFY(handIn(*view)); // a new paper can be handed in
}

// Without the pictures the marks are empty and the counting is the same.
void HandInTest::missingPictures() {
    QTemporaryDir empty;
    // An empty folder has no pictures. init restores the shared folder before the next test.
    setProgramFolder(empty.path());
    TestPaper paper;
    paper.fileOk = true;
    // All three blanks are left untouched, so all are wrong and the value is 0.
    paper.entries.push_back(blanks(QuestionType::BracketBlanks, 3));
    PaperView* view = build(paper);
    const auto result = handIn(*view);
    QVERIFY(result);
    QCOMPARE(result->tally.wrong, 3);
    QCOMPARE(result->marks.size(), 3);
    // A mark without its picture still exists and is still counted; it is just zero-sized.
    QCOMPARE(result->marks[0]->size(), QSize(0, 0));
    QCOMPARE(result->value, std::optional<int>(0));
}

void HandInTest::texts() {
    // The note is four paragraphs separated by "\r\r".
    QCOMPARE(handInNoteText().split(QStringLiteral("\r\r")).size(), 4);
    QVERIFY(handInNoteText().endsWith(QStringLiteral("再确定最后得分。")));
    // Checks that three \r characters separate this sentence from the next numbered point.
    QVERIFY(scoringHelpText().contains(
        QStringLiteral("答案区标上“核实”或“请人工给此题判分”。\r\r\r２、")));
}

// A character written on the handwriting pad lands in the blank with the focus,
// and the blank marks it like typed text.
void HandInTest::padWritesIntoBlank() {
    TestPaper paper;
    paper.fileOk = true;
    paper.entries.push_back(
        entry(QuestionType::BracketBlanks, QStringLiteral("小(  )在唱歌。"), QStringLiteral("鸟")));
    PaperView* view = build(paper);
    QWidget* blank = view->answerControls()[0].widget;
    // The window is activated and focus is awaited with QTRY, so typeIntoFocus finds the blank as
    // the focus widget.
    view->activateWindow();
    blank->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), blank);
    typeIntoFocus(QStringLiteral("鸟"));
    QCOMPARE(qobject_cast<QLineEdit*>(blank)->text(), QStringLiteral("鸟"));
    // The blank sets its own verdict property when its text matches the answer, exactly as it does
    // for typed text.
    QCOMPARE(blank->property(kVerdictProperty).toInt(), verdict::kRight);
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot.
QTEST_MAIN(HandInTest)
#include "tst_hand_in.moc"
