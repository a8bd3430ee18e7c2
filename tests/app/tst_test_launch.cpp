// Starting tests from the main window: the 综合测试 menu built from the paper
// folders, a paper over the whole window and back, the lesson test in the work
// area, and the questions asked while a lesson test runs.
#include "app/frm_main.h"
#include "app/lesson_test_mode.h"
#include "common/message_box.h"
#include "data/curriculum.h"
#include "data/data_paths.h"
#include "data_fixture.h"
#include "testpapers/frm_lessontest.h"
#include "testpapers/frm_shijuan.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace linvora;
using namespace linvora::testing;

namespace {

std::vector<TocVolume> twelveVolumes() {
    std::vector<TocVolume> volumes;
    for (const QString& name : volumeCaptions())
        volumes.push_back(
            {name,
             {{QStringLiteral("第一单元"), {QStringLiteral("1 天地人"), QStringLiteral("2 日月")}},
              {QStringLiteral("第二单元"), {QStringLiteral("3 山水")}}}});
    return volumes;
}

QByteArray sampleFile(const QString& relative) {
    QFile file(QStringLiteral(LINVORA_TEST_DATA "/") + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList captions(const QMenu* menu) {
    QStringList list;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            list << action->text();
    return list;
}

} // namespace

class TestLaunchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paperMenuOfEveryVolume();
    void paperMenuOfOneVolume();
    void paperOverTheWindow();
    void unreadablePaper();
    void lessonTest();
    void lessonTestNeedsALesson();
    void paperHoldsTheLessonClock();
    void questionsWhileATestRuns_data();
    void questionsWhileATestRuns();
    void fontSizeWhileATestRuns();

private:
    std::unique_ptr<Tfrm_Main> start();
    QTreeWidget* tree(Tfrm_Main& w) { return w.findChild<QTreeWidget*>(QStringLiteral("tv_mulu")); }
    // Selects lesson `lesson` of unit `unit` of volume `volume` (all from 0).
    void selectLesson(Tfrm_Main& w, int volume, int unit, int lesson) {
        tree(w)->setCurrentItem(
            tree(w)->topLevelItem(0)->child(volume)->child(unit)->child(lesson));
    }

    std::unique_ptr<DataFixture> m_data;
    QList<ui::BoxRequest> m_boxes;
    ui::BoxAnswer m_answer = ui::BoxAnswer::Ok;
};

void TestLaunchTest::init() {
    m_boxes.clear();
    m_answer = ui::BoxAnswer::Ok;
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return request.kind == ui::BoxKind::OkCancel ? m_answer : ui::BoxAnswer::Ok;
    });
    m_data = std::make_unique<DataFixture>();
    setProgramFolder(m_data->root());
    m_data->writeSettings(DataFixture::defaultSettings());
    m_data->writeToc(QStringLiteral("rj"), QStringLiteral("小学语文"), twelveVolumes());
    m_data->writeFile(QStringLiteral("Data/rj/xml/LessonTest1.xml"),
                      sampleFile(QStringLiteral("rj/xml/LessonTest1.xml")));
    const QByteArray paper = sampleFile(QStringLiteral("rj/ceshi/book1/第一单元测试卷.xml"));
    QVERIFY(!paper.isEmpty());
    // Papers named as people name files, a note and a folder that are no papers,
    // and an empty file.
    for (const char* name : {"第10套.xml", "第2套.xml", "期末 (A) 卷，新版.xml", "UPPER.XML"})
        m_data->writeFile(QStringLiteral("Data/rj/ceshi/book1/") + QString::fromUtf8(name), paper);
    m_data->writeFile(QStringLiteral("Data/rj/ceshi/book1/说明.txt"), "note");
    m_data->writeFile(QStringLiteral("Data/rj/ceshi/book1/目录.xml/inner.xml"), paper);
    m_data->writeFile(QStringLiteral("Data/rj/ceshi/book1/空卷.xml"), QByteArray());
    m_data->writeFile(QStringLiteral("Data/rj/ceshi/book3/单元卷.xml"), paper);
    for (int i = 1; i <= 200; ++i)
        m_data->writeFile(QStringLiteral("Data/rj/ceshi/book2/卷%1.xml").arg(i), paper);
    m_data->writeFile(QStringLiteral("Data/rj/ceshi/book5/五册卷.xml"), paper);
}

void TestLaunchTest::cleanup() {
    ui::setBoxResponder({});
    setProgramFolder({});
    m_data.reset();
}

std::unique_ptr<Tfrm_Main> TestLaunchTest::start() {
    auto window = std::make_unique<Tfrm_Main>();
    window->show();
    window->resize(1261, 679);
    return window;
}

// Each volume's papers in natural name order, only regular *.xml files (any
// case); a volume without a folder has none. The menu waits for the contents.
void TestLaunchTest::paperMenuOfEveryVolume() {
    const auto w = start();
    QMenu* first = w->findChild<QMenu*>(QStringLiteral("MenuItem13"));
    QVERIFY(first);
    QTRY_VERIFY(!first->actions().isEmpty());
    const QStringList papers = captions(first);
    QCOMPARE(
        QSet<QString>(papers.begin(), papers.end()),
        (QSet<QString>{QStringLiteral("UPPER"), QStringLiteral("第2套"), QStringLiteral("第10套"),
                       QStringLiteral("空卷"), QStringLiteral("期末 (A) 卷，新版")}));
    QVERIFY(papers.indexOf(QStringLiteral("第2套")) < papers.indexOf(QStringLiteral("第10套")));
    const QStringList second = captions(w->findChild<QMenu*>(QStringLiteral("MenuItem14")));
    QCOMPARE(second.size(), 200);
    QCOMPARE(second.value(1), QStringLiteral("卷2"));
    QCOMPARE(captions(w->findChild<QMenu*>(QStringLiteral("MenuItem15"))),
             QStringList{QStringLiteral("单元卷")});
    QVERIFY(captions(w->findChild<QMenu*>(QStringLiteral("MenuItem16"))).isEmpty());
}

void TestLaunchTest::paperMenuOfOneVolume() {
    m_data->writeSettings(DataFixture::defaultSettings(QStringLiteral("5")));
    const auto w = start();
    QMenu* menu = w->findChild<QMenu*>(QStringLiteral("pop_ceshi"));
    QTRY_COMPARE(captions(menu), QStringList{QStringLiteral("五册卷")});
    for (const QAction* action : menu->actions())
        QVERIFY(!action->menu());
}

// A paper covers the window, titled with its volume, with the status bar away
// until it closes.
void TestLaunchTest::paperOverTheWindow() {
    const auto w = start();
    QMenu* third = w->findChild<QMenu*>(QStringLiteral("MenuItem15"));
    QTRY_VERIFY(!third->actions().isEmpty());
    third->actions().first()->trigger();
    Tfrm_shijuan* paper = w->paperWindow();
    QVERIFY(paper);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(paper->findChild<QLabel*>(QStringLiteral("lblbiaoti_show"))->text(),
             QStringLiteral("二年级上册单元卷"));
    QWidget* host = w->findChild<QWidget*>(QStringLiteral("pnl_shijuan"));
    QVERIFY(host->isVisible());
    QCOMPARE(host->geometry(), w->rect());
    QVERIFY(!w->statusBar()->isVisible());
    QVERIFY(paper->clock().isRunning());

    // The title-bar close button closes the paper, not the program.
    w->close();
    QVERIFY(w->isVisible());
    QTRY_VERIFY(!w->paperWindow());
    QVERIFY(!host->isVisible());
    QVERIFY(w->statusBar()->isVisible());
}

void TestLaunchTest::unreadablePaper() {
    const auto w = start();
    QMenu* first = w->findChild<QMenu*>(QStringLiteral("MenuItem13"));
    QTRY_VERIFY(!first->actions().isEmpty());
    for (QAction* action : first->actions())
        if (action->text() == QStringLiteral("空卷"))
            action->trigger();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, testFileErrorTitle());
    QTRY_VERIFY(!w->paperWindow());
    QVERIFY(w->statusBar()->isVisible());
}

void TestLaunchTest::lessonTest() {
    const auto w = start();
    selectLesson(*w, 0, 0, 1);
    auto* button = w->findChild<QToolButton*>(QStringLiteral("tbtest"));
    QVERIFY(button->isEnabled());
    button->click();
    TFrm_Chinese_LessonTest_Preview* test = w->lessonTestMode()->window();
    QVERIFY(test);
    QVERIFY(test->isVisible());
    QVERIFY(button->isChecked());
    QCOMPARE(test->findChild<QLabel*>(QStringLiteral("lblbiaoti"))->text(),
             QStringLiteral("【2 日月】测验"));
    QVERIFY(!test->paperView()->answerControls().isEmpty());
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("pnltime"))->isVisible());

    // Another mode hides the test and stops its clock; closing a paper shown
    // meanwhile brings the test's time back only while the test button is down.
    test->btnkeyClick();
    w->TBlessonClick();
    QVERIFY(!test->isVisible());
    QVERIFY(!test->clock().isRunning());
}

void TestLaunchTest::lessonTestNeedsALesson() {
    const auto w = start();
    tree(*w)->setCurrentItem(tree(*w)->topLevelItem(0)->child(0));
    w->tbtestClick();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("每课测验说明！"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("请通过左侧目录，选择进行每课测验的具体课程！"));
    QVERIFY(!w->lessonTestMode()->window());
}

// A paper opened over a running lesson test holds the test's clock, out of
// sight; closing the paper lets it go on from the same time. A test handed in
// before keeps its clock stopped.
void TestLaunchTest::paperHoldsTheLessonClock() {
    const auto w = start();
    selectLesson(*w, 0, 0, 1);
    w->tbtestClick();
    TFrm_Chinese_LessonTest_Preview* test = w->lessonTestMode()->window();
    QVERIFY(test && test->clock().isRunning());
    QTRY_VERIFY(test->clock().seconds() >= 1);
    auto* time = w->findChild<QLabel*>(QStringLiteral("pnltime"), Qt::FindDirectChildrenOnly);
    QVERIFY(time && time->isVisible());
    QMenu* first = w->findChild<QMenu*>(QStringLiteral("MenuItem13"));
    QTRY_VERIFY(!first->actions().isEmpty());
    QAction* paper = nullptr;
    for (QAction* action : first->actions())
        if (action->text() == QStringLiteral("第2套"))
            paper = action;
    QVERIFY(paper);

    paper->trigger();
    QVERIFY(w->paperWindow());
    QVERIFY(!test->clock().isRunning());
    QVERIFY(!time->isVisible());
    const int held = test->clock().seconds();
    w->paperWindow()->btnexitClick();
    QTRY_VERIFY(!w->paperWindow());
    QVERIFY(test->clock().isRunning());
    QCOMPARE(test->clock().seconds(), held);
    QVERIFY(time->isVisible());

    test->btnkeyClick();
    paper->trigger();
    QVERIFY(w->paperWindow());
    w->paperWindow()->btnexitClick();
    QTRY_VERIFY(!w->paperWindow());
    QVERIFY(!test->clock().isRunning());
}

void TestLaunchTest::questionsWhileATestRuns_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    QTest::newRow("home") << QStringLiteral("TBlesson")
                          << QStringLiteral("确定要进入同步学课文吗？");
    QTest::newRow("characters") << QStringLiteral("tb_zcxx")
                                << QStringLiteral("确定要进入字词学习吗？");
    QTest::newRow("new test") << QStringLiteral("tbtest")
                              << QStringLiteral("确定要开始新的测试吗？");
    QTest::newRow("quick browse") << QStringLiteral("tb_zcsj")
                                  << QStringLiteral("确定要取消当前课文的测试吗？");
    QTest::newRow("drill") << QStringLiteral("N19")
                           << QStringLiteral("确定要取消当前课文的测试吗？");
}

// While a lesson test is in progress every entry asks first; Cancel keeps the
// test, OK leaves it. Once handed in, nothing is asked.
void TestLaunchTest::questionsWhileATestRuns() {
    QFETCH(QString, entry);
    QFETCH(QString, title);
    const auto w = start();
    selectLesson(*w, 0, 0, 1);
    w->tbtestClick();
    TFrm_Chinese_LessonTest_Preview* test = w->lessonTestMode()->window();
    QVERIFY(test && test->isInProgress());
    auto* button = w->findChild<QToolButton*>(entry);
    // The drills are entries of the 字词练习 menu.
    auto* item = w->findChild<QAction*>(entry);
    const auto choose = [&] { button ? button->click() : item->trigger(); };

    m_boxes.clear();
    m_answer = ui::BoxAnswer::Cancel;
    choose();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, title);
    if (item)
        QCOMPARE(m_boxes[0].text,
                 QStringLiteral(
                     "当前正在进行每课测验，您确定要离开测试页面，进入[看拼音认汉字]？"
                     "\r\r点击确定，进入[看拼音认汉字]，点击取消，会停留在当前测试的页面中。"));
    QCOMPARE(w->lessonTestMode()->window(), test);
    QVERIFY(test->isInProgress());
    QVERIFY(w->findChild<QToolButton*>(QStringLiteral("tbtest"))->isChecked());

    m_boxes.clear();
    m_answer = ui::BoxAnswer::Ok;
    choose();
    QVERIFY(!m_boxes.isEmpty()); // the mode entered may have its own word to say
    QCOMPARE(m_boxes[0].title, title);
    if (entry == QStringLiteral("tbtest")) {
        QTRY_VERIFY(w->lessonTestMode()->window() != test); // a new test
        test = w->lessonTestMode()->window();
        test->btnkeyClick();
        m_boxes.clear();
        button->click();
        QCOMPARE(m_boxes.size(), 0); // handed in: nothing to ask
    } else {
        QVERIFY(!test->isVisible());
    }
}

// A new test font size while the test button is down: asked; OK rebuilds the
// test at the new size (asking the restart question of a test in progress).
void TestLaunchTest::fontSizeWhileATestRuns() {
    const auto w = start();
    selectLesson(*w, 0, 0, 1);
    w->tbtestClick();
    TFrm_Chinese_LessonTest_Preview* before = w->lessonTestMode()->window();
    QAction* large = w->findChild<QAction*>(QStringLiteral("N9"));
    QVERIFY(large);
    m_boxes.clear();
    w->N12Click(large);
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[0].title, QStringLiteral("是否立即应用所选的试卷字体？"));
    QCOMPARE(m_boxes[1].title, QStringLiteral("确定要开始新的测试吗？"));
    QTRY_VERIFY(w->lessonTestMode()->window() != before);
    QCOMPARE(w->lessonTestMode()->window()->paperView()->style().sizes[1], 32);

    m_boxes.clear();
    m_answer = ui::BoxAnswer::Cancel;
    w->N12Click(w->findChild<QAction*>(QStringLiteral("N11")));
    QCOMPARE(m_boxes.size(), 1); // Cancel: the sizes wait for the next test
    QCOMPARE(w->lesson().testFontSizes[1], 18);
}

QTEST_MAIN(TestLaunchTest)
#include "tst_test_launch.moc"
