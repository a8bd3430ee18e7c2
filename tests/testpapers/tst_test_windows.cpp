// The two test windows on the generated sample papers: building, handing in
// (counts, score, the key panel, a refused second hand-in), the paper colour,
// closing, and a file that cannot be read.
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_layout.h"
#include "data/data_paths.h"
#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"
#include "testpapers/frm_lessontest.h"
#include "testpapers/frm_shijuan.h"
#include "testpapers/paper_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

using namespace linvora;

// Qt Test runs each private slot as a test in declaration order: initTestCase once first,
// cleanupTestCase once last, and init before every test and every data row. Because init empties
// m_boxes each time, a test's box counts see only the message boxes that test raised.
class TestWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void lessonTest();
    void lessonTestHeader_data();
    void lessonTestHeader();
    void testPaper();
    void paperColour();
    void missingFile();
    void titleClickStopsTheClip();

private:
    // Grabs the widget into a PNG beside the test executable. A failed QVERIFY here returns only
    // from this helper, so the calling test goes on running after a failed save.
    void save(QWidget* window, const QString& name);
    // Every message box request the responder received since the last init, in order; tests check
    // its size and titles.
    QList<ui::BoxRequest> m_boxes;
    // Written only by the paperColourChosen callback that paperColour installs.
    QColor m_chosen;
};

void TestWindowsTest::initTestCase() {
    ui::setUpFonts();
    // absolutePath of a QFileInfo is the folder that holds the LINVORA_TEST_DATA path, so the
    // program folder becomes that path's parent.
    setProgramFolder(QFileInfo(QStringLiteral(LINVORA_TEST_DATA)).absolutePath());
    // Replaces the real dialogs: each request is recorded and answered Ok at once, so no modal box
    // blocks a test and tests can count the boxes raised.
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes.append(request);
        return ui::BoxAnswer::Ok;
    });
}

void TestWindowsTest::init() {
    m_boxes.clear();
}

void TestWindowsTest::cleanupTestCase() {
    // Clears the responder, whose lambda captures this, and the program folder, so nothing that
    // runs after the tests reaches either.
    ui::setBoxResponder({});
    setProgramFolder({});
    // Drawing scaled pictures for print runs on pool threads; they end here,
    // before the leak check walks the threads at exit.
    QThreadPool::globalInstance()->waitForDone();
}

void TestWindowsTest::save(QWidget* window, const QString& name) {
    QVERIFY(window->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(name)));
}

void TestWindowsTest::lessonTest() {
    TestWindowServices services;
    // The window is parented to host, so host's destructor deletes it when the test returns; it
    // fills host's 1000 × 700 rectangle.
    QWidget host;
    host.resize(1000, 700);
    auto* window = new TFrm_Chinese_LessonTest_Preview(
        services, DataLayout(QStringLiteral("rj")),
        {QStringLiteral("【1 天地人】测验"), lessonSectionFilter(1, 1), 1}, &host);
    window->setGeometry(host.rect());
    host.show();
    window->show();
    // The spy must exist before buildPaper, because the one clockText emission counted below
    // happens during the build.
    QSignalSpy clock(window, &TFrm_Chinese_LessonTest_Preview::clockText);
    QVERIFY(window->buildPaper(PaperStyle{}));
    QCOMPARE(clock.size(), 1);
    QVERIFY(window->isInProgress());
    QVERIFY(!window->keyMemo()->toPlainText().isEmpty());
    // Before hand-in the key panel takes no width; hand-in opens it to kKeyPanelWidth.
    QCOMPARE(window->findChild<QWidget*>("pnlkey")->width(), 0);
    // The buttons stand in a row at the paper's top right, 交卷 last.
    auto* key = window->findChild<QToolButton*>("btnkey");
    auto* print = window->findChild<QToolButton*>("btnprint");
    // The key button's top is at y 32 inside its parent, with print fully to its left and the
    // key's right edge inside the window.
    QCOMPARE(key->y(), 32);
    QVERIFY(print->x() + print->width() < key->x());
    QVERIFY(key->x() + key->width() <= window->width());
    save(window, QStringLiteral("lesson_test_window.png"));

    // Hands the paper in; after this the test is no longer in progress and both buttons are
    // hidden.
    window->btnkeyClick();
    QVERIFY(!window->isInProgress());
    QVERIFY(!key->isVisible() && !print->isVisible());
    QCOMPARE(window->findChild<QWidget*>("pnlkey")->width(), TestWindow::kKeyPanelWidth);
    QVERIFY(window->findChild<QLabel*>("lbl_wrong")->text().endsWith(QStringLiteral("题")));
    // For a lesson test the score label stays hidden and the wrong count (ending in 题) shows;
    // testPaper expects a score ending in 分 instead.
    QVERIFY(!window->findChild<QLabel*>("lbl_pingjia")->isVisible());
    // Hand-in raises exactly one box, the hand-in note.
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, handInNoteTitle());
    save(window, QStringLiteral("lesson_test_handed_in.png"));
}

void TestWindowsTest::lessonTestHeader_data() {
    // Each row is a work-area width for host; 818 is the row named after a 1024 × 768 window.
    QTest::addColumn<int>("width");
    QTest::newRow("work area of a 1024 × 768 window") << 818;
    QTest::newRow("wide work area") << 1100;
}

// The buttons and the title belong to the paper's top: they scroll away with it
// rather than cover its questions, and the title keeps clear of the buttons.
void TestWindowsTest::lessonTestHeader() {
    QFETCH(int, width);
    const QString title = QStringLiteral("【2 i u ü y w】测验");
    TestWindowServices services;
    QWidget host;
    host.resize(width, 700);
    auto* window = new TFrm_Chinese_LessonTest_Preview(
        services, DataLayout(QStringLiteral("rj")), {title, lessonSectionFilter(1, 1), 1}, &host);
    window->setGeometry(host.rect());
    host.show();
    window->show();
    QVERIFY(window->buildPaper(PaperStyle{}));
    save(window, QStringLiteral("lesson_test_header_%1.png").arg(width));
    QWidget* paper = window->paperView()->paper();
    auto* label = window->findChild<QLabel*>("lblbiaoti");
    auto* first = paper->findChild<QWidget*>("lbl_pnl1");
    QVERIFY(label && first);
    QList<QToolButton*> buttons;
    // The order matters: buttons[0] is btnhand, the one the title must end before, and buttons[3]
    // is btnkey, used for the scroll check.
    for (const char* name : {"btnhand", "btnbg", "btnprint", "btnkey"}) {
        auto* button = window->findChild<QToolButton*>(name);
        QVERIFY2(button && button->isVisible(), name);
        // Each button is inside the paper, and its bottom edge is at or above the first question
        // panel's top.
        QVERIFY2(paper->isAncestorOf(button), name);
        QVERIFY2(button->mapTo(paper, QPoint(0, button->height())).y() <= first->y(), name);
        // Each button's right edge, in window coordinates, stays within the scroll view's
        // viewport, so no scroll bar covers it.
        QVERIFY2(button->mapTo(window, QPoint(button->width(), 0)).x() <=
                     window->paperView()->viewport()->width(),
                 name);
        buttons << button;
    }
    // The whole title shows, centred in its label and left of the buttons.
    QCOMPARE(label->parentWidget(), buttons[0]->parentWidget());
    QCOMPARE(label->text(), title);
    const QFontMetrics metrics(label->font());
    const int textWidth = metrics.horizontalAdvance(label->text());
    QVERIFY(textWidth <= label->width());
    // Right edge of text centred in the label: x + (width + textWidth) / 2. Example: a label at x
    // 100, 600 wide, holding 300 pixels of text, ends its text at 100 + 450 = 550.
    const int textRight = label->x() + (label->width() + textWidth) / 2;
    QVERIFY2(textRight <= buttons[0]->x(),
             qPrintable(QStringLiteral("title ends at %1, 手写板 starts at %2")
                            .arg(textRight)
                            .arg(buttons[0]->x())));
    QVERIFY(label->font().pixelSize() >= 20);

    QScrollBar* bar = window->paperView()->verticalScrollBar();
    // Needs at least 100 of scroll range, or setValue would clamp and the 100-pixel shift below
    // could not hold.
    QVERIFY(bar->maximum() >= 100);
    const int top = buttons[3]->mapTo(window, QPoint()).y();
    // Scrolling by 100 moves the key button up by exactly 100 in window coordinates, which holds
    // only if it scrolls with the paper.
    bar->setValue(100);
    QCOMPARE(buttons[3]->mapTo(window, QPoint()).y(), top - 100);
}

void TestWindowsTest::testPaper() {
    const QStringList papers = listComprehensivePapers(DataLayout(QStringLiteral("rj")), 1);
    QVERIFY(!papers.isEmpty());
    TestWindowServices services;
    // The window has no parent and frees itself on exit; QPointer turns null when it is deleted,
    // so the final check can watch for that.
    QPointer<Tfrm_shijuan> window =
        new Tfrm_shijuan(services, DataLayout(QStringLiteral("rj")),
                         {papers[0], QStringLiteral("一年级上册") + papers[0], 1}, nullptr);
    window->resize(1024, 740);
    window->show();
    QVERIFY(window->buildPaper(PaperStyle{}));
    QVERIFY(window->clock().isRunning());
    // A test paper leaves lblbiaoti empty and shows its title in lblbiaoti_show instead.
    QVERIFY(window->findChild<QLabel*>("lblbiaoti")->text().isEmpty());
    QCOMPARE(window->findChild<QLabel*>("lblbiaoti_show")->text(),
             QStringLiteral("一年级上册") + papers[0]);
    save(window, QStringLiteral("test_paper_window.png"));

    window->btnkeyClick();
    QVERIFY(!window->clock().isRunning());
    QVERIFY(window->findChild<QLabel*>("lbl_pingjia")->text().endsWith(QStringLiteral("分")));
    QCOMPARE(m_boxes.size(), 1);
    save(window, QStringLiteral("test_paper_handed_in.png"));

    // A second hand-in is refused and marks nothing more.
    const int children = window->paperView()->paper()->children().size();
    window->btnkeyClick();
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[1].title, secondHandInTitle());
    QCOMPARE(window->paperView()->paper()->children().size(), children);

    // The spy is made before btnexitClick so the one closed emission is counted.
    QSignalSpy closed(window.data(), &TestWindow::closed);
    window->btnexitClick();
    QCOMPARE(closed.size(), 1);
    // QTRY_VERIFY keeps processing events until the condition holds or its timeout passes, which
    // gives a deferred deletion a chance to run.
    QTRY_VERIFY(window.isNull()); // the window frees itself
}

void TestWindowsTest::paperColour() {
    // The colour dialog is not driven here; the chosen colour's effects are.
    TestWindowServices services;
    services.paperColourChosen = [this](const QColor& c) { m_chosen = c; };
    // Built on the stack, so deletion on close is turned off below, or closing would delete a
    // stack object.
    Tfrm_shijuan window(
        services, DataLayout(QStringLiteral("rj")),
        {listComprehensivePapers(DataLayout(QStringLiteral("rj")), 1).value(0), QString(), 1},
        nullptr);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1024, 740);
    window.show();
    PaperStyle style;
    style.paper = QColor(0xFF, 0xF8, 0xDC);
    QVERIFY(window.buildPaper(style));
    QWidget* paper = window.paperView()->paper();
    QCOMPARE(paper->palette().color(QPalette::Window), style.paper);
    // Calling setPaperColour directly does what the colour dialog's choice would do.
    window.paperView()->setPaperColour(Qt::cyan);
    QCOMPARE(paper->palette().color(QPalette::Window), QColor(Qt::cyan));
    // A paper built later keeps the colour.
    QVERIFY(window.buildPaper(window.paperView()->style()));
    QCOMPARE(window.paperView()->paper()->palette().color(QPalette::Window), QColor(Qt::cyan));
}

void TestWindowsTest::missingFile() {
    TestWindowServices services;
    QPointer<Tfrm_shijuan> window =
        new Tfrm_shijuan(services, DataLayout(QStringLiteral("rj")),
                         {QStringLiteral("没有这套卷"), QString(), 1}, nullptr);
    window->show();
    // The spy must exist before buildPaper, because the failed build itself raises the error box,
    // emits closed and schedules the window's deletion.
    QSignalSpy closed(window.data(), &TestWindow::closed);
    QVERIFY(!window->buildPaper(PaperStyle{}));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, testFileErrorTitle());
    QCOMPARE(closed.size(), 1);
    QTRY_VERIFY(window.isNull());
}

void TestWindowsTest::titleClickStopsTheClip() {
    QVERIFY(AudioEngine::instance().init().outputDevice); // the tests' dummy device
    // stream is declared before host, so host and the window it owns are destroyed first, while
    // the stream they were given still exists.
    AudioStream stream;
    TestWindowServices services;
    services.stream = &stream;
    QWidget host;
    host.resize(1000, 700);
    auto* window = new TFrm_Chinese_LessonTest_Preview(
        services, DataLayout(QStringLiteral("rj")),
        {QStringLiteral("【10 咏鹅】测验"), lessonSectionFilter(1, 1), 1}, &host);
    window->setGeometry(host.rect());
    host.show();
    window->show();
    QVERIFY(window->buildPaper(PaperStyle{}));
    QLabel* matching = nullptr;
    QLabel* blanks = nullptr;
    // Finds the question titles by their kEntryTypeProperty value; if several titles share a type,
    // the last one found is kept.
    for (QLabel* title : window->paperView()->paper()->findChildren<QLabel*>()) {
        const int type = title->property(kEntryTypeProperty).toInt();
        if (type == int(QuestionType::LineMatching))
            matching = title;
        else if (type == int(QuestionType::BracketBlanks))
            blanks = title;
    }
    QVERIFY(matching && blanks);
    // A clip of constant-valued bytes wrapped as a WAV image in memory.
    const QByteArray tone = pcmWavImage(QByteArray(44100 * 4 * 5, '\x10'));
    QVERIFY(stream.createFromMemory(tone));
    QVERIFY(stream.play(true));
    // Clicking a bracket-blanks title leaves the clip playing; clicking the line-matching title
    // then stops it.
    QTest::mouseClick(blanks, Qt::LeftButton);
    QCOMPARE(stream.state(), AudioStream::State::Playing);
    QTest::mouseClick(matching, Qt::LeftButton);
    QCOMPARE(stream.state(), AudioStream::State::Stopped);
    // The stream is freed before the engine shuts down.
    stream.free();
    // The device thread ends here, not while the leak check runs at exit.
    AudioEngine::instance().shutdown();
}

QTEST_MAIN(TestWindowsTest)
#include "tst_test_windows.moc"
