// The main window on small data folders: start-up, the table of contents, lesson
// selection, the lesson home's commands, the menus and closing.
#include "app/char_study.h"
#include "app/frm_main.h"
#include "app/mode.h"
#include "app/settings_menu.h"
#include "cards/frm_lessoninfo.h"
#include "cards/frm_pinyin.h"
#include "cards/frm_showwrite.h"
#include "cards/frm_unitinfo.h"
#include "common/message_box.h"
#include "data/curriculum.h"
#include "data/data_paths.h"
#include "data/narration_index.h"
#include "data/settings.h"
#include "data/text_codec.h"
#include "data/user_files.h"
#include "data_fixture.h"
#include "media/audio/audio_engine.h"
#include "media/movie/movie_player.h"
#include "reader/frm_lessonclick.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace linvora;
using namespace linvora::testing;

namespace {

// A movie that shows what the program tells it (home and study movies alike).
const QByteArray kHomeMovie = R"(import QtQuick
Rectangle {
    property int stageWidth: 400
    property int stageHeight: 300
    property var variables: ({})
    signal fscommand(string command, string args)
    width: 400; height: 300
    Text { text: variables.lesson_title || "" }
})";

// Builds a table of contents in which every volume caption gets the same two units: the first
// holds "1 天地人" and "2 空课", the second holds "3 日月". The tree therefore runs edition, volume,
// unit, lesson, and an index such as child(0)->child(0)->child(1) reaches "2 空课". The character
// files written in init have no rows for that lesson, so the tests use it as the lesson without
// characters.
std::vector<TocVolume> twelveVolumes() {
    std::vector<TocVolume> volumes;
    // One volume is made for each caption that volumeCaptions() returns, in its order, so child(n)
    // of the edition is the (n+1)th caption; the tests expect child(2) to be 二年级上册.
    for (const QString& name : volumeCaptions())
        volumes.push_back(
            {name,
             {{QStringLiteral("第一单元"), {QStringLiteral("1 天地人"), QStringLiteral("2 空课")}},
              {QStringLiteral("第二单元"), {QStringLiteral("3 日月")}}}});
    // The same unit layout in every volume lets a test move between volumes and still find a
    // lesson keyed lesson101 or lesson201.
    return volumes;
}

// Counts the mouse presses that reach it.
class PressProbe : public QWidget {
public:
    using QWidget::QWidget;
    // Starts at zero and rises by one for each press event delivered, whatever the button; the
    // right-click test compares it before and after.
    int presses = 0;

protected:
    // The event is not inspected: any press that is not stopped before it reaches the widget
    // counts.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

// Qt Test drives each private slot as a test function, with init before and cleanup after each
// one. Every test starts a fresh main window on a data folder freshly built by init and answers
// message boxes through a responder that records them in m_boxes. The recorded boxes are what most
// tests assert on.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test. If it fails, Qt Test runs none of the test functions.
    void initTestCase();
    void init();
    void cleanup();

    void stopsWithoutSettings();
    void noSoundDeviceIsToldOnceShown();
    // Supplies the rows for startsOnDefaultGrade: a grade, the volume caption expected to open,
    // and which of the six grade actions should be checked.
    void startsOnDefaultGrade_data();
    void startsOnDefaultGrade();
    void selectionRules();
    void lessonWithoutCharacters();
    void oneVolumeInstallation();
    void unreadableTableOfContents();
    void homeCommands();
    void readerOpensFromHome();
    void settingsMenus();
    void settingsOnReadOnlyData();
    void characterStudy();
    void characterStudyRefusals();
    void pinyinUnitStudy();
    void cardsAndPinyinWindow();
    void handwritingPad();
    void rightClicksGoNowhere();
    void exitButton();
    void fullScreenPinyinWindow();
    void pinyinWindowMinimisesAndRestoresAll();
    void unitCardFollowsTheChosenUnit();
    void statusLineAfterRestore();
    void homeEntryLeavesTheOtherModes();
    void layoutOfTheWindow();
    void clickedLessonStaysSelected();

private:
    // Defined below; the returned window is destroyed when the test's pointer goes out of scope.
    std::unique_ptr<Tfrm_Main> start();
    // The table-of-contents tree is looked up by its object name on every call, so the helper also
    // works on a window made by a second start().
    QTreeWidget* tree(Tfrm_Main& w) { return w.findChild<QTreeWidget*>(QStringLiteral("tv_mulu")); }
    // The third status-bar label carries both the greeting and the "当前课文：" line. A missing label
    // would crash here rather than fail a check.
    QString statusLine(Tfrm_Main& w) {
        return w.findChild<QLabel*>(QStringLiteral("sb_state_2"))->text();
    }

    // Rebuilt in init and released in cleanup, so files one test writes never reach the next.
    std::unique_ptr<DataFixture> m_data;
    // Every message box the window raises is appended here in order, so a test can check both how
    // many boxes came and what each said.
    QList<ui::BoxRequest> m_boxes;
    // The encoded narration is made once in initTestCase and written into each test's data folder
    // as the lesson recording and as character and word sounds.
    QByteArray m_narration;
};

void MainWindowTest::initTestCase() {
    // Test mode points the standard writable locations at a test-only folder, so the settings user
    // copy that tests create and delete never touches the real user's files.
    QStandardPaths::setTestModeEnabled(true);
    // A two-second narration made with the data set's own tools.
    QTemporaryDir dir;
    // sox synthesises a 2-second 440 Hz sine at 22050 Hz, mono. QProcess::execute returns the exit
    // code, or a negative value if sox cannot be started, so the whole run stops unless sox is on
    // the path.
    const QString wav = dir.filePath(QStringLiteral("n.wav"));
    const QString mp3 = dir.filePath(QStringLiteral("n.mp3"));
    QCOMPARE(
        QProcess::execute(QStringLiteral("sox"),
                          {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("22050"),
                           QStringLiteral("-c"), QStringLiteral("1"), wav, QStringLiteral("synth"),
                           QStringLiteral("2"), QStringLiteral("sine"), QStringLiteral("440")}),
        0);
    // lame encodes the wave at 64 kbit/s. That bit rate is what the byte-to-second checks in
    // homeCommands rely on.
    QCOMPARE(QProcess::execute(QStringLiteral("lame"), {QStringLiteral("-b"), QStringLiteral("64"),
                                                        QStringLiteral("--quiet"), wav, mp3}),
             0);
    QFile file(mp3);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_narration = file.readAll();
    // Two seconds at 64 kbit/s come to about 128,000 bits, that is 16,000 bytes. The 10,000-byte
    // floor catches an empty or cut-short encode while leaving room for the encoder's framing.
    QVERIFY(m_narration.size() > 10000);
}

void MainWindowTest::init() {
    m_boxes.clear();
    // Every box answers Ok by default. homeEntryLeavesTheOtherModes installs a responder that
    // answers Cancel instead.
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return ui::BoxAnswer::Ok;
    });
    m_data = std::make_unique<DataFixture>();
    // The window under test finds its Data folder under this root, so everything the fixture
    // writes below is what it loads.
    setProgramFolder(m_data->root());
    // A user copy would win over each test's own settings.
    QFile::remove(userFiles::settings().userCopy());
    // Written before any table of contents or character file. stopsWithoutSettings deletes this
    // file again to make start-up fail.
    m_data->writeSettings(DataFixture::defaultSettings());
    // Twelve volumes under the edition, each with the unit layout built by twelveVolumes.
    m_data->writeToc(QStringLiteral("rj"), QStringLiteral("小学语文"), twelveVolumes());
    // Books 1 to 12 get identical character and word files, so moving to any volume still finds
    // lesson101 and lesson201.
    for (int n = 1; n <= 12; ++n) {
        // The fourth field marks the master characters. In lesson101, 天 has "0" and 地 has "1", and
        // startsOnDefaultGrade expects masterChars to be exactly {地}.
        m_data->writeCharFile(QStringLiteral("rj"), n,
                              {{"lesson101", "天", "tiān", "0"},
                               {"lesson101", "地", "dì", "1"},
                               {"lesson201", "日", "rì", "1"}});
        m_data->writeWordFile(QStringLiteral("rj"), n, {{"lesson101", "天地"}});
    }
    // main.dat and zcxx.dat both hold the QML movie above, so the home movie and the study movie
    // each expose the variables property that the tests read.
    m_data->writeFile(QStringLiteral("Data/systxt/main.dat"), kHomeMovie);
    m_data->writeFile(QStringLiteral("Data/systxt/zcxx.dat"), kHomeMovie);
    // 010101 is book 01, unit 01, lesson 01, the lesson opened at start-up; homeCommands plays
    // from this file.
    m_data->writeFile(QStringLiteral("Data/rj/lessonread/010101.mp3"), m_narration);
    // Each entry is a start and a length. homeCommands expects the movie to get "1200,5000" for
    // the second entry, since 1200 + 3800 = 5000.
    m_data->writeFile(QStringLiteral("Data/rj/lessonread/010101.txt"),
                      sentenceIndex({{0, 1200, QStringLiteral("天地人。")},
                                     {1200, 3800, QStringLiteral("你我他。")}}));
}

// Undoes init: the box responder goes first, then the program folder, then the fixture itself.
void MainWindowTest::cleanup() {
    ui::setBoxResponder({});
    setProgramFolder({});
    m_data.reset();
}

// Shows, sizes and creates the long-lived windows only when construction succeeded. A failed
// window is returned unshown, so stopsWithoutSettings can check startupFailed and the single box.
std::unique_ptr<Tfrm_Main> MainWindowTest::start() {
    auto window = std::make_unique<Tfrm_Main>();
    if (!window->startupFailed()) {
        window->show();
        // The fixed size gives the layout and resize checks the same starting geometry in every
        // test.
        window->resize(1261, 679);
        // Called after show because the tests expect the windows made here, such as the
        // handwriting dialog, to exist once start returns.
        window->createLongLivedWindows();
    }
    return window;
}

void MainWindowTest::stopsWithoutSettings() {
    // Without Set.ini the window must report failure through a single box and go no further.
    QFile::remove(m_data->path(QStringLiteral("Data/systxt/Set.ini")));
    const auto window = start();
    QVERIFY(window->startupFailed());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("程序错误！"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("无法载入软件所需资源！"));
}

void MainWindowTest::noSoundDeviceIsToldOnceShown() {
    // The driver variable is saved here and restored at the end, so later tests open sound devices
    // as usual.
    const QByteArray driver = qgetenv("SDL_AUDIODRIVER");
    // Shutting the engine down first makes it open its devices again under the unknown driver when
    // the window starts.
    AudioEngine::instance().shutdown();
    qputenv("SDL_AUDIODRIVER", "linvora-no-such-driver");
    const auto w = start();
    QVERIFY(!w->startupFailed());
    // The devices are opened once the window is up, and the message comes then.
    QVERIFY(m_boxes.isEmpty());
    // QTRY_COMPARE runs the event loop until the box appears, because the devices are opened only
    // after the window is shown.
    QTRY_COMPARE(m_boxes.size(), 1);
    QVERIFY(w->isVisible());
    QCOMPARE(m_boxes[0].text, QStringLiteral("如果课文点读时无声，请重新启动电脑后重试一次!"));
    // No output device was found, yet the engine still runs; the next line checks that.
    QVERIFY(!AudioEngine::instance().hasOutputDevice());
    // Sounds still play on the silent clock.
    QVERIFY(AudioEngine::instance().isRunning());
    AudioEngine::instance().shutdown();
    qputenv("SDL_AUDIODRIVER", driver);
}

void MainWindowTest::startsOnDefaultGrade_data() {
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<int>("checked");
    // Grade "1" should open 一年级上册 with action 1 checked; grade "4" should open 四年级上册 with action 4
    // checked.
    QTest::newRow("grade 1") << "1"
                             << "一年级上册" << 1;
    QTest::newRow("grade 4") << "4"
                             << "四年级上册" << 4;
}

void MainWindowTest::startsOnDefaultGrade() {
    QFETCH(QString, grade);
    QFETCH(QString, volume);
    QFETCH(int, checked);
    // The grade is written straight into Set.ini before start, so it is what the window reads at
    // start-up.
    SettingsStore(m_data->path(QStringLiteral("Data/systxt/Set.ini")))
        .setDefaultGrade(grade.toInt());
    const auto w = start();
    QVERIFY(!w->startupFailed());
    QCOMPARE(w->windowTitle(), QStringLiteral("Linvora"));
    QTreeWidgetItem* current = tree(*w)->currentItem();
    QVERIFY(current);
    // The current item is the first lesson of the chosen grade's volume; its grandparent is the
    // volume node.
    QCOMPARE(current->text(0), QStringLiteral("1 天地人"));
    QCOMPARE(current->parent()->parent()->text(0), volume);
    // The title joins the volume caption and the bracketed lesson name with an arrow.
    QCOMPARE(w->lesson().lessonTitle, volume + QStringLiteral("→【1 天地人】"));
    QCOMPARE(w->lesson().lessonChars, (QStringList{"天", "地"}));
    QCOMPARE(w->lesson().masterChars, QStringList{"地"});
    QCOMPARE(w->lesson().lessonWords, QStringList{"天地"});
    // Showing the window puts the greeting on the status line.
    QCOMPARE(statusLine(*w), QStringLiteral("请选择相应的课文，进行每课内容的学习或练习！"));
    // Exactly one of the six grade actions is checked, the one whose number matches the row's
    // checked value.
    for (int g = 1; g <= 6; ++g)
        QCOMPARE(w->findChild<QAction*>(QStringLiteral("mnu_default_xinban%1").arg(g))->isChecked(),
                 g == checked);
    QVERIFY(w->findChild<QToolButton*>(QStringLiteral("TBlesson"))->isChecked());
    QCOMPARE(w->flashbg()->moviePath(), paths::homeMovie());
    QVERIFY(w->pnlrszc()->isVisible());
    QVERIFY(m_boxes.isEmpty());
    // The pictures compiled into the program: toolbar buttons (the overflow button
    // included) and tree nodes.
    const auto buttons = w->findChild<QToolBar*>(QStringLiteral("TOBzhuanti"))
                             ->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    // More than ten direct tool buttons. Each one, the toolbar's overflow button among them, must
    // carry an icon.
    QVERIFY(buttons.size() > 10);
    for (const QToolButton* button : buttons)
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
    // Walks upward from the lesson through unit and volume to the edition; every node must have an
    // icon.
    for (const QTreeWidgetItem* node = current; node; node = node->parent())
        QVERIFY(!node->icon(0).isNull());
}

void MainWindowTest::selectionRules() {
    const auto w = start();
    QTreeWidget* t = tree(*w);
    QTreeWidgetItem* edition = t->topLevelItem(0);
    // Another lesson fills the state and the status line.
    t->setCurrentItem(edition->child(2)->child(1)->child(0));
    QCOMPARE(w->lesson().lessonKey, QStringLiteral("lesson201"));
    // The lesson code is book 03, unit 02, lesson 01, joined into "030201".
    QCOMPARE(w->lesson().bookCode + w->lesson().unitCode + w->lesson().lessonCode,
             QStringLiteral("030201"));
    QCOMPARE(w->lesson().lessonChars, QStringList{"日"});
    QCOMPARE(statusLine(*w), QStringLiteral("当前课文：二年级上册→【3 日月】"));
    // One branch open at a time.
    QVERIFY(edition->child(2)->isExpanded());
    QVERIFY(!edition->child(0)->isExpanded());
    // A unit keeps the last lesson.
    t->setCurrentItem(edition->child(5)->child(0));
    QCOMPARE(w->lesson().lessonKey, QStringLiteral("lesson201"));
    QCOMPARE(statusLine(*w), QStringLiteral("当前课文：二年级上册→【3 日月】"));
    // The edition moves on to the very first lesson.
    t->setCurrentItem(edition);
    // Choosing the edition itself moves the current item down to the first lesson of the first
    // volume and loads that lesson.
    QCOMPARE(t->currentItem(), edition->child(0)->child(0)->child(0));
    QCOMPARE(w->lesson().lessonTitle, QStringLiteral("一年级上册→【1 天地人】"));
}

void MainWindowTest::lessonWithoutCharacters() {
    const auto w = start();
    // "2 空课" has no rows in any character file.
    QTreeWidgetItem* empty = tree(*w)->topLevelItem(0)->child(0)->child(0)->child(1);
    tree(*w)->setCurrentItem(empty);
    QVERIFY(w->lesson().lessonChars.isEmpty());
    // The lesson home serves lessons without characters without a word.
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(w->pnlrszc()->isVisible());
}

void MainWindowTest::oneVolumeInstallation() {
    // With only one volume in the table of contents, the test expects no lesson chosen at start,
    // the current item on the unit, and only the matching unit menu, danyuan7, left visible.
    m_data->writeSettings(DataFixture::defaultSettings(QStringLiteral("7")));
    m_data->writeToc(QStringLiteral("rj"), QStringLiteral("小学语文"),
                     {{QStringLiteral("四年级上册"),
                       {{QStringLiteral("第一单元"), {QStringLiteral("1 天地人")}}}}});
    const auto w = start();
    QTreeWidgetItem* unit = tree(*w)->topLevelItem(0)->child(0)->child(0);
    QCOMPARE(tree(*w)->currentItem(), unit);
    QVERIFY(w->lesson().lessonName.isEmpty());
    QVERIFY(!w->findChild<QMenu*>(QStringLiteral("mnu_start_grade"))->menuAction()->isVisible());
    QVERIFY(!w->findChild<QMenu*>(QStringLiteral("danyuan6"))->menuAction()->isVisible());
    QVERIFY(w->findChild<QMenu*>(QStringLiteral("danyuan7"))->menuAction()->isVisible());
    // With no lesson chosen yet the key-points card says so, and looks for no file.
    w->flashbgFSCommand(QStringLiteral("btnbkyd"), QString());
    QVERIFY(w->lessonInfo()->isVisible());
    QVERIFY(m_boxes.isEmpty());
    // The key-points card opens even with no lesson chosen; it raises no box and its text begins
    // with the no-lesson notice.
    QVERIFY(w->lessonInfo()->txt_LessonInfo()->toPlainText().startsWith(
        QStringLiteral("还没有选择课文")));
    w->lessonInfo()->hide();
    tree(*w)->setCurrentItem(unit->child(0));
    // The lesson's book number is 7 while its book code is "01".
    QCOMPARE(w->lesson().bookNo, 7);
    QCOMPARE(w->lesson().bookCode, QStringLiteral("01"));
}

void MainWindowTest::unreadableTableOfContents() {
    // The XML is cut off inside an attribute and cannot be parsed. The window must still start
    // with an empty tree and raise exactly one box naming the file.
    m_data->writeFile(QStringLiteral("Data/rj/xml/unit.xml"), "<tree><edition text=");
    const auto w = start();
    QVERIFY(!w->startupFailed());
    QCOMPARE(tree(*w)->topLevelItemCount(), 0);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes[0].text.contains(QStringLiteral("unit.xml")));
    // It says that nothing can be chosen, not that some lessons may be missing.
    QVERIFY(m_boxes[0].text.contains(QStringLiteral("没有可以选择的课文")));
    // The home entry still works on the empty program.
    w->TBlessonClick();
    QVERIFY(w->pnlrszc()->isVisible());
}

void MainWindowTest::homeCommands() {
    const auto w = start();
    // The home movie gets the lesson's title and sentences.
    QObject* root = w->flashbg()->movieRoot();
    QVERIFY(root);
    // The movie root's variables property is where the window hands values to the movie.
    const QVariantMap vars = root->property("variables").toMap();
    QCOMPARE(vars.value(QStringLiteral("lesson_title")).toString(), QStringLiteral("1 天地人"));
    // Each sentence arrives as "start,end", a tab and the text, one per line: the second entry's
    // length of 3800 becomes an end of 5000.
    QCOMPARE(vars.value(QStringLiteral("lesson_sentences")).toString(),
             QStringLiteral("0,1200\t天地人。\n1200,5000\t你我他。"));
    // It learns which of its buttons do something, so it can dim the others.
    const QStringList answered = vars.value(QStringLiteral("home_commands")).toString().split(u',');
    for (const char* command :
         {"read_lx", "lesson_page", "lesson_play", "btnbkyd", "btnkwxx", "btnzcsj"})
        QVERIFY2(answered.contains(QLatin1String(command)), command);

    // An untouched home movie is already at its start and stays; a used one is reloaded.
    w->TBlessonClick();
    QCOMPARE(w->flashbg()->movieRoot(), root);

    AudioStream& lesson = w->lessonStream();
    w->flashbgFSCommand(QStringLiteral("read_lx"), QStringLiteral("true"));
    QCOMPARE(lesson.state(), AudioStream::Playing);
    // The whole file measures about two seconds. The bounds give slack around the synthesised
    // length.
    const double whole = lesson.bytesToSeconds(lesson.length());
    QVERIFY2(whole > 1.8 && whole < 2.3, qPrintable(QString::number(whole)));
    w->flashbgFSCommand(QStringLiteral("read_lx"), QStringLiteral("stop"));
    QVERIFY(lesson.state() != AudioStream::Playing);

    // 3,800 bytes of a 64 kbit/s file are a little under half a second.
    w->flashbgFSCommand(QStringLiteral("lesson_play"), QStringLiteral("1200,5000"));
    QCOMPARE(lesson.state(), AudioStream::Playing);
    // Polled, because the stream's length need not have settled when the command returns.
    QTRY_VERIFY(lesson.bytesToSeconds(lesson.length()) > 0.3);
    QVERIFY(lesson.bytesToSeconds(lesson.length()) < 0.6);
    // A first value that is not a number plays the whole file.
    w->flashbgFSCommand(QStringLiteral("lesson_play"), QStringLiteral("x,5000"));
    QTRY_VERIFY(lesson.bytesToSeconds(lesson.length()) > 1.8);
    // An end before the start plays nothing; unknown commands are ignored.
    w->flashbgFSCommand(QStringLiteral("lesson_play"), QStringLiteral("5000,1200"));
    QCOMPARE(lesson.state(), AudioStream::Stopped);
    w->flashbgFSCommand(QStringLiteral("no_such_command"), QString());
    QVERIFY(m_boxes.isEmpty());
    // A guarded pointer becomes null once the old root is deleted, which shows that the used movie
    // was reloaded and not reused.
    QPointer<QObject> used(root);
    w->TBlessonClick();
    // The old root goes away only after the event loop runs, so the check waits for it.
    QTRY_VERIFY(!used);
    QVERIFY(w->flashbg()->movieRoot());

    // A sentence index changed on disk is read again.
    m_data->writeFile(QStringLiteral("Data/rj/lessonread/010101.txt"),
                      sentenceIndex({{0, 900, QStringLiteral("一句话。")}}));
    w->TBlessonClick();
    QCOMPARE(w->flashbg()
                 ->movieRoot()
                 ->property("variables")
                 .toMap()
                 .value(QStringLiteral("lesson_sentences"))
                 .toString(),
             QStringLiteral("0,900\t一句话。"));
}

void MainWindowTest::readerOpensFromHome() {
    const auto w = start();
    // "课文点读" opens the reader of the lesson's volume and parks the main window
    // until the reader closes.
    const QPoint mainAt = w->pos();
    // btnkwxx opens the reader as a separate top-level window.
    w->flashbgFSCommand(QStringLiteral("btnkwxx"), QString());
    Tfrm_LessonClick* reader = nullptr;
    // The reader is found among the visible top-level widgets; the last visible match wins.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Tfrm_LessonClick*>(top); found && found->isVisible())
            reader = found;
    QVERIFY(reader);
    QCOMPARE(reader->bookNo(), 1);
    QVERIFY(w->isHidden());
    // The main window is hidden and also moved far to the left, so it cannot show while parked.
    QVERIFY(w->x() < -4000);
    reader->close();
    QVERIFY(w->isVisible());
    // Closing the reader brings the main window back to exactly where it was.
    QCOMPARE(w->pos(), mainAt);
}

void MainWindowTest::settingsMenus() {
    const auto w = start();
    // The size menu holds one action per test font size choice, in order, and only the default one
    // is checked.
    const auto sizes = w->findChild<QMenu*>(QStringLiteral("popsize"))->actions();
    QCOMPARE(size_t(sizes.size()), kTestFontSizeChoices.size());
    for (size_t i = 0; i < kTestFontSizeChoices.size(); ++i) {
        QCOMPARE(sizes[qsizetype(i)]->text(), QString::fromUtf8(kTestFontSizeChoices[i].caption));
        QCOMPARE(sizes[qsizetype(i)]->isChecked(), i == size_t(kDefaultFontSizeChoice));
    }
    QCOMPARE(sizes[0]->text(), QStringLiteral("大　字"));
    // Triggering the action named N9 stores these five sizes in the lesson state and moves the
    // check mark to it.
    QAction* big = w->findChild<QAction*>(QStringLiteral("N9"));
    big->trigger();
    QCOMPARE(w->lesson().testFontSizes, (TestFontSizes{32, 32, 31, 31, 31}));
    QVERIFY(big->isChecked());
    QVERIFY(!w->findChild<QAction*>(QStringLiteral("N8"))->isChecked());
    QVERIFY(m_boxes.isEmpty());

    // Changing the default grade writes it to the settings and to Set.ini but does not move the
    // current lesson.
    QTreeWidgetItem* before = tree(*w)->currentItem();
    w->findChild<QAction*>(QStringLiteral("mnu_default_xinban5"))->trigger();
    QCOMPARE(w->settings().defaultGrade, QStringLiteral("5"));
    QCOMPARE(
        SettingsStore(m_data->path(QStringLiteral("Data/systxt/Set.ini"))).settings().defaultGrade,
        QStringLiteral("5"));
    QVERIFY(w->findChild<QAction*>(QStringLiteral("mnu_default_xinban5"))->isChecked());
    QVERIFY(!w->findChild<QAction*>(QStringLiteral("mnu_default_xinban1"))->isChecked());
    QCOMPARE(tree(*w)->currentItem(), before);
}

// An installed program: the data folder is not the user's to write. The settings
// load at start, a stored choice goes to the user's copy, and the next start reads it.
void MainWindowTest::settingsOnReadOnlyData() {
    // The copy inside the data folder must come through the test byte for byte.
    const QString dataCopy = m_data->path(QStringLiteral("Data/systxt/Set.ini"));
    const auto shipped = [&] {
        QFile file(dataCopy);
        // Reads as empty if the file cannot be opened, so a missing file would fail the later
        // comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = shipped();
    const QStringList folders{m_data->path(QStringLiteral("Data/systxt")),
                              m_data->path(QStringLiteral("Data"))};
    // Owner and group keep read and traverse rights, but nobody may write, so no file can be
    // created in or removed from either folder.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup;
    for (const QString& folder : folders)
        QVERIFY(QFile::setPermissions(folder, readOnly));
    // Runs even when a check fails: owner write is given back so the fixture can delete its
    // folder, and the user copy is removed so the next test does not read it.
    const auto writable = qScopeGuard([&] {
        for (const QString& folder : folders)
            QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);
        QFile::remove(userFiles::settings().userCopy());
    });

    auto w = start();
    QVERIFY(!w->startupFailed());
    QCOMPARE(tree(*w)->currentItem()->parent()->parent()->text(0), QStringLiteral("一年级上册"));
    w->findChild<QAction*>(QStringLiteral("mnu_default_xinban4"))->trigger();
    QCOMPARE(w->settings().defaultGrade, QStringLiteral("4"));
    QVERIFY(m_boxes.isEmpty());
    // The window is destroyed before the checks, so anything written at close is included.
    w.reset();
    QCOMPARE(shipped(), before);
    QVERIFY(QFile::exists(userFiles::settings().userCopy()));

    // A second start must read the grade from the user copy and open 四年级上册.
    w = start();
    QVERIFY(!w->startupFailed());
    QCOMPARE(w->settings().defaultGrade, QStringLiteral("4"));
    QCOMPARE(tree(*w)->currentItem()->parent()->parent()->text(0), QStringLiteral("四年级上册"));
}

void MainWindowTest::characterStudy() {
    const QString nine = QStringLiteral("天地人你我他上中下");
    std::vector<CharRecord> rows;
    // Nine characters make one full group of eight and a group of one.
    for (const QChar c : nine)
        rows.push_back(
            {"lesson101", QString(c), "tiān", "1", "", "", "天地", "", "天空", "天上有白云。"});
    // The row for 地 carries a second reading, "de", in its fifth field and the word 大地 in its
    // seventh. The test expects both readings in txt_pinyinall, and the only file in Data/rj/lj is
    // named after 大地.
    rows[1] = {"lesson101", "地", "dì", "1", "de", "", "大地", "地上", "", "地上有小草。"};
    m_data->writeCharFile(QStringLiteral("rj"), 1, rows);
    // The stroke data for 天 is the only one written; the stroke player is expected to load it when
    // 天 is studied.
    m_data->writeFile(QStringLiteral("Data/rj/hzbs/天.swf"), "{\"strokes\": [], \"medians\": []}");
    // The sound for the reading tiān is stored under the name SoundFileName derives from it.
    m_data->writeFile(QStringLiteral("Data/rj/sound/") + SoundFileName(QStringLiteral("tiān")) +
                          QStringLiteral(".mp3"),
                      m_narration);
    m_data->writeFile(QStringLiteral("Data/rj/lj/") + SoundFileName(QStringLiteral("大地")) +
                          QStringLiteral(".mp3"),
                      m_narration);
    const auto w = start();
    tree(*w)->setCurrentItem(tree(*w)->topLevelItem(0)->child(0)->child(0)->child(0));
    auto* study = w->findChild<QToolButton*>(QStringLiteral("tb_zcxx"));
    study->click();
    QVERIFY(study->isChecked());
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(w->flashbg()->moviePath(), paths::studyMovie());

    // Eight buttons and the arrows; the first character is studied and spoken.
    const auto button = [&](int i) {
        return w->findChild<QToolButton*>(QStringLiteral("btn_zc_%1").arg(i));
    };
    QCOMPARE(button(1)->text(), QStringLiteral("天"));
    QCOMPARE(button(8)->text(), QStringLiteral("中"));
    QVERIFY(w->findChild<QToolButton*>(QStringLiteral("btn_zc_next"))->isVisible());
    // The stroke player loads the movie path built for 天 in the rj data.
    QCOMPARE(w->FlashPlay_Main()->moviePath(),
             paths::strokeMovie(QStringLiteral("rj"), QStringLiteral("天"), true, 1));
    QCOMPARE(w->voiceStream().state(), AudioStream::Playing);
    QVariantMap vars = w->flashbg()->movieRoot()->property("variables").toMap();
    QCOMPARE(vars.value(QStringLiteral("txt_zi")).toString(), QStringLiteral("天"));
    QCOMPARE(vars.value(QStringLiteral("str_ziimg")).toString(), QStringLiteral("2"));
    QCOMPARE(vars.value(QStringLiteral("txt_zuci2")).toString(), QStringLiteral("天空"));
    // The movie gets the data folder as a file URL ending in "/Data/rj/".
    QCOMPARE(vars.value(QStringLiteral("str_path")).toString(),
             QStringLiteral("file:///") + m_data->root() + QStringLiteral("/Data/rj/"));

    // Another character: its readings and its sentence sound.
    button(2)->click();
    vars = w->flashbg()->movieRoot()->property("variables").toMap();
    QCOMPARE(vars.value(QStringLiteral("txt_pinyinall")).toString(), QStringLiteral("① dì ② de"));
    QCOMPARE(vars.value(QStringLiteral("str_ziimg")).toString(), QStringLiteral("2"));
    // Freeing the voice stream first means the Playing state below can only come from the readjuzi
    // command.
    w->voiceStream().free();
    w->flashbgFSCommand(QStringLiteral("readjuzi"), QString());
    QCOMPARE(w->voiceStream().state(), AudioStream::Playing);

    // Groups: the ninth alone, then the last-group notice, then back.
    w->findChild<QToolButton*>(QStringLiteral("btn_zc_next"))->click();
    QCOMPARE(button(1)->text(), QStringLiteral("下"));
    QVERIFY(!button(2)->isVisible());
    // There is no group after the last one, so the window raises a box instead of moving on.
    w->findChild<QToolButton*>(QStringLiteral("btn_zc_next"))->click();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, QStringLiteral("当前已经是最后一组！"));
    w->findChild<QToolButton*>(QStringLiteral("btn_zc_pre"))->click();
    QCOMPARE(button(1)->text(), QStringLiteral("天"));
    QVERIFY(button(8)->isVisible());

    // A resize moves the stroke player to the smaller rectangle.
    const QRect before = w->FlashPlay_Main()->geometry();
    w->resize(1000, 600);
    QTRY_VERIFY(w->FlashPlay_Main()->geometry() != before);
    const QRect movie = w->flashbg()->geometry();
    // The expected rectangle is computed inside the movie's size with kStrokeResizeRect, then
    // moved by the movie's top-left corner.
    QCOMPARE(w->FlashPlay_Main()->geometry(),
             strokePlayerRect(movie.width(), movie.height(), kStrokeResizeRect)
                 .translated(movie.topLeft()));

    // A new lesson restarts the mode on its first character.
    tree(*w)->setCurrentItem(tree(*w)->topLevelItem(0)->child(1)->child(0)->child(0));
    QVERIFY(study->isChecked());
    QCOMPARE(button(1)->text(), QStringLiteral("天"));
}

void MainWindowTest::characterStudyRefusals() {
    const auto w = start();
    auto* study = w->findChild<QToolButton*>(QStringLiteral("tb_zcxx"));
    // child(3) is a volume node, not a lesson, so study mode refuses with an explanation box.
    tree(*w)->setCurrentItem(tree(*w)->topLevelItem(0)->child(3));
    study->click();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("字词学习说明！"));
    QVERIFY(m_boxes[0].text.contains(QStringLiteral("请通过左侧目录")));
    // A lesson without characters: the box once, then the information panel.
    tree(*w)->setCurrentItem(tree(*w)->topLevelItem(0)->child(0)->child(0)->child(1));
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[1].title, QStringLiteral("生字说明！"));
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("pnl_info"))->isVisible());
    QVERIFY(!w->pnlrszc()->isVisible());
    // A second lesson without characters, in another volume, raises no further box: the count
    // stays at 2.
    tree(*w)->setCurrentItem(tree(*w)->topLevelItem(0)->child(1)->child(0)->child(1));
    QCOMPARE(m_boxes.size(), 2);
}

void MainWindowTest::pinyinUnitStudy() {
    // A unit named 汉语拼音 makes the study mode load the pinyin unit movie instead of the character
    // study movie.
    m_data->writeToc(QStringLiteral("rj"), QStringLiteral("小学语文"),
                     {{QStringLiteral("一年级上册"),
                       {{QStringLiteral("汉语拼音"), {QStringLiteral("1 天地人")}}}}});
    const auto w = start();
    w->findChild<QToolButton*>(QStringLiteral("tb_zcxx"))->click();
    QCOMPARE(w->flashbg()->moviePath(), paths::pinyinUnitMovie());
    // No stroke order and no voice for pinyin lessons.
    QVERIFY(w->FlashPlay_Main()->moviePath().isEmpty());
    QVERIFY(!w->FlashPlay_Main()->isVisible());
    QCOMPARE(w->voiceStream().state(), AudioStream::Stopped);
}

void MainWindowTest::cardsAndPinyinWindow() {
    // book1.xml holds the key points of lesson101 under the LessonInfo field.
    m_data->writeRecords(QStringLiteral("Data/rj/xml/book1.xml"),
                         {{QStringLiteral("lesson101"),
                           {{QStringLiteral("LessonInfo"), QStringLiteral("本课要点内容")}}}});
    // A unit's summary lives in the volume's _dyzs file, keyed "lesson" followed by the unit
    // number.
    m_data->writeRecords(QStringLiteral("Data/rj/xml/book4_dyzs.xml"),
                         {{QStringLiteral("lesson2"),
                           {{QStringLiteral("LessonInfo"), QStringLiteral("第二单元归纳")}}}});
    const auto w = start();
    // The home movie's "btnbkyd" opens the key points of the selected lesson.
    w->flashbgFSCommand(QStringLiteral("btnbkyd"), QString());
    QVERIFY(w->lessonInfo()->isVisible());
    QCOMPARE(w->lessonInfo()->txt_LessonInfo()->toPlainText(), QStringLiteral("本课要点内容"));

    // "第二单元" of 二年级下册 reads book4_dyzs.xml, element lesson2.
    auto* volume = w->findChild<QMenu*>(QStringLiteral("danyuan4"));
    // The second action of the volume's unit menu is its second unit.
    QAction* unit = volume->actions().at(1);
    QCOMPARE(unit->text(), QStringLiteral("第二单元"));
    unit->trigger();
    QVERIFY(w->unitInfo()->isVisible());
    QCOMPARE(w->unitInfo()->txt_LessonInfo()->toPlainText(), QStringLiteral("第二单元归纳"));
    QCOMPARE(w->unitInfo()->lbltitle()->text(),
             QStringLiteral("\u3000\u3000\u3000第二单元基础知识点归纳"));
    // 五年级下册 has no unit 3 item; 六年级下册 has five units.
    QCOMPARE(w->findChild<QMenu*>(QStringLiteral("danyuan10"))->actions().size(), 7);
    QCOMPARE(w->findChild<QMenu*>(QStringLiteral("danyuan12"))->actions().size(), 5);
    w->lessonInfo()->hide();
    w->unitInfo()->hide();

    // The pinyin window takes the main window's place and gives it back.
    const int left = w->x();
    w->MenuItem34Click();
    Tfrmpinyin* pinyin = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<Tfrmpinyin*>(top); p && p->isVisible())
            pinyin = p;
    QVERIFY(pinyin);
    // With the pinyin window open the main window sits at -left - 5000; with left at 100 that is
    // -5100.
    QCOMPARE(w->x(), -left - 5000);
    // The list shows 63 entries, and the first one loaded is ɑ.
    QCOMPARE(pinyin->lbList()->count(), 63);
    QCOMPARE(pinyin->Flashmain()->moviePath(), paths::pinyinMovie(QStringLiteral("ɑ")));
    // The row is found through Tfrmpinyin::entries(), so the list order and entries() must match.
    pinyin->lbList()->setCurrentRow(Tfrmpinyin::entries().indexOf(QStringLiteral("yuɑn")));
    QVERIFY(pinyin->Flashmain()->moviePath().endsWith(QStringLiteral("/yu\u0251n.swf")));
    QVERIFY(pinyin->findChild<QLabel*>(QStringLiteral("lbl2"))
                ->text()
                .endsWith(QStringLiteral("【yuɑn】")));
    QPointer<Tfrmpinyin> gone(pinyin);
    pinyin->btnexitClick();
    // Exit puts the main window back at its old x at once; the pinyin window is deleted later.
    QCOMPARE(w->x(), left);
    QTRY_VERIFY(!gone);
}

void MainWindowTest::handwritingPad() {
    const auto w = start();
    // Data/hand holds no pad here: the menu says so.
    w->findChild<QAction*>(QStringLiteral("N16"))->trigger();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("手写板启动失败！"));
    // With the choice still open ("-1") the start-up settings window asks.
    m_data->writeSettings(DataFixture::defaultSettings().replace(
        QStringLiteral("Use_HandWrite=0"), QStringLiteral("Use_HandWrite=-1")));
    const auto asking = start();
    // The dialog belongs to the second window and runs modally, so the test answers it from a
    // timer.
    Tfrm_showwrite* dialog = asking->showwrite();
    QSignalSpy shown(dialog, &QDialog::finished);
    // Whenever the window opens (it runs modally), the pupil answers it: first
    // "我不用鼠标写字", after that by closing it.
    bool answered = false;
    QTimer pupil;
    // Polls every 10 ms. std::exchange returns the old flag and sets it, so the first visible
    // check clicks Button1 and every later one rejects.
    connect(&pupil, &QTimer::timeout, dialog, [&] {
        if (!dialog->isVisible())
            return;
        if (std::exchange(answered, true))
            dialog->reject();
        else
            dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    pupil.start(10);
    // Waits until the dialog has finished once.
    QTRY_COMPARE(shown.count(), 1);
    // The main window's settings show the choice at once, and the file keeps it;
    QCOMPARE(asking->settings().handwriting, HandwritingChoice::DontStart);
    QCOMPARE(loadSettings(m_data->path(QStringLiteral("Data/systxt/Set.ini")))->handwriting,
             HandwritingChoice::DontStart);
    // so applying the start-up choice again asks no more.
    asking->tim_handTimer();
    QCoreApplication::processEvents();
    QCOMPARE(shown.count(), 1);
}

void MainWindowTest::rightClicksGoNowhere() {
    const auto w = start();
    // The probe is a child of the lesson home panel. A right press must never reach it, while a
    // left press does.
    auto* probe = new PressProbe(w->pnlrszc());
    probe->setGeometry(0, 0, 50, 50);
    probe->show();
    QTest::mousePress(probe, Qt::RightButton);
    QCOMPARE(probe->presses, 0);
    QTest::mousePress(probe, Qt::LeftButton);
    QCOMPARE(probe->presses, 1);
}

void MainWindowTest::exitButton() {
    const auto w = start();
    // The spy counts the window's closed signal.
    QSignalSpy closed(w.get(), &Tfrm_Main::closed);
    w->findChild<QToolButton*>(QStringLiteral("ToolButton1"))->click();
    // The exit button leaves the hint "quit" and hides the window.
    QCOMPARE(w->hint(), QStringLiteral("quit"));
    QVERIFY(!w->isVisible());
    QCOMPARE(closed.count(), 1);
}

namespace {

// Opens the pinyin window through the menu handler and returns the first visible one, or nullptr
// if none opened.
Tfrmpinyin* openPinyinWindow(Tfrm_Main& w) {
    w.MenuItem34Click();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<Tfrmpinyin*>(top); p && p->isVisible())
            return p;
    return nullptr;
}

} // namespace

void MainWindowTest::fullScreenPinyinWindow() {
    // bFullScreen=1 makes the main window frameless; the pinyin window must copy both that flag
    // and the main window's size.
    m_data->writeSettings(DataFixture::defaultSettings().replace(QStringLiteral("bFullScreen=0"),
                                                                 QStringLiteral("bFullScreen=1")));
    const auto w = start();
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    const int left = w->x();
    Tfrmpinyin* pinyin = openPinyinWindow(*w);
    // Shown, borderless like the main window, and in its place.
    QVERIFY(pinyin);
    QVERIFY(pinyin->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(pinyin->size(), w->size());
    QCOMPARE(w->x(), -left - 5000);
    pinyin->btnexitClick();
    QCOMPARE(w->x(), left);
    QVERIFY(w->isVisible());
}

void MainWindowTest::pinyinWindowMinimisesAndRestoresAll() {
    const auto w = start();
    Tfrmpinyin* pinyin = openPinyinWindow(*w);
    QVERIFY(pinyin);
    // Minimising the pinyin window minimises the main window too, and restoring it brings both
    // back.
    pinyin->setWindowState(pinyin->windowState() | Qt::WindowMinimized);
    QVERIFY(w->isMinimized());
    pinyin->setWindowState(pinyin->windowState() & ~Qt::WindowMinimized);
    QVERIFY(!w->isMinimized());
    // Minimised and closed straight away: the main window still comes back.
    pinyin->setWindowState(pinyin->windowState() | Qt::WindowMinimized);
    pinyin->btnexitClick();
    QVERIFY(!w->isMinimized());
}

void MainWindowTest::unitCardFollowsTheChosenUnit() {
    m_data->writeRecords(QStringLiteral("Data/rj/xml/book4_dyzs.xml"),
                         {{QStringLiteral("lesson2"),
                           {{QStringLiteral("LessonInfo"), QStringLiteral("第二单元归纳")}}},
                          {QStringLiteral("lesson3"),
                           {{QStringLiteral("LessonInfo"), QStringLiteral("第三单元归纳")}}}});
    const auto w = start();
    const auto items = w->findChild<QMenu*>(QStringLiteral("danyuan4"))->actions();
    // The second unit first; the third is then chosen while the card is still open.
    items.at(1)->trigger();
    QCOMPARE(w->unitInfo()->txt_LessonInfo()->toPlainText(), QStringLiteral("第二单元归纳"));
    // Another unit chosen while the card is open: title and text both change.
    items.at(2)->trigger();
    QCOMPARE(w->unitInfo()->lbltitle()->text(),
             QStringLiteral("\u3000\u3000\u3000第三单元基础知识点归纳"));
    QCOMPARE(w->unitInfo()->txt_LessonInfo()->toPlainText(), QStringLiteral("第三单元归纳"));
}

void MainWindowTest::statusLineAfterRestore() {
    const auto w = start();
    // A lesson is chosen so the status line shows the lesson line and not the greeting.
    tree(*w)->setCurrentItem(tree(*w)->topLevelItem(0)->child(1)->child(0)->child(0));
    const QString lessonLine = statusLine(*w);
    QVERIFY(lessonLine.startsWith(QStringLiteral("当前课文：")));
    // Showing the window puts the greeting on the status line, as startsOnDefaultGrade checks, but
    // showing it again after minimise and hide must keep the lesson line.
    w->showMinimized();
    w->hide();
    w->showNormal();
    QCOMPARE(statusLine(*w), lessonLine);
}

namespace {

// A mode with a timer and a window of its own, as the drills and topic study have.
class TimedMode : public Mode {
public:
    // Left running to show whether leaving the mode stopped it.
    QTimer timer;
    // Shown to show whether leaving the mode closed it.
    QWidget window;
    // When true, switching away needs the pupil's consent in a box.
    bool runningTest = false;
    int entries = 0;

    void enter() override { ++entries; }
    // Stopping the timer and closing the window are the two effects the test checks after each
    // switch.
    void leave() override {
        timer.stop();
        window.close();
    }
    bool isRunningTest() const override { return runningTest; }
};

} // namespace

void MainWindowTest::homeEntryLeavesTheOtherModes() {
    const auto w = start();
    TimedMode other;
    QToolButton button;
    button.setCheckable(true);
    // The mode is registered with its own checkable button and ModeRestart::Drill.
    w->registerMode(&other, &button, ModeRestart::Drill);
    other.timer.start(60000);
    other.window.show();
    // The home entry leaves the registered mode without asking, because no test is running.
    w->TBlessonClick();
    QVERIFY(!other.timer.isActive());
    QVERIFY(!other.window.isVisible());
    QVERIFY(m_boxes.isEmpty());

    // A running test is left only when the pupil agrees; otherwise its button
    // stays down and nothing else happens.
    other.runningTest = true;
    other.timer.start(60000);
    // From now on every box is answered Cancel.
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return ui::BoxAnswer::Cancel;
    });
    w->tb_zcxxClick();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("确定要进入字词学习吗？"));
    // The refused switch leaves the other mode's button down, its timer running and the study
    // button up.
    QVERIFY(button.isChecked());
    QVERIFY(other.timer.isActive());
    QVERIFY(!w->findChild<QToolButton*>(QStringLiteral("tb_zcxx"))->isChecked());
}

void MainWindowTest::layoutOfTheWindow() {
    const auto w = start();
    w->resize(1400, 700);
    // qWait(0) runs pending events, so the resize has been laid out before the widths are read.
    QTest::qWait(0);
    // Three status panels of fixed widths, a line beside the splitter, and the
    // window's own font on the toolbar, its menus and the status bar.
    for (const auto& [name, width] :
         {std::pair{"sb_state_0", 250}, std::pair{"sb_state_1", 250}, std::pair{"sb_state_2", 350}})
        QCOMPARE(w->findChild<QLabel*>(QString::fromLatin1(name))->width(), width);
    const auto* shape2 = w->findChild<QFrame*>(QStringLiteral("Shape2"));
    QVERIFY(shape2 && shape2->isVisible());
    // Shape2 is the one-pixel line beside the splitter.
    QCOMPARE(shape2->width(), 1);
    const QFont windowFont = w->font();
    QCOMPARE(windowFont.pixelSize(), 20);
    QCOMPARE(w->findChild<QMenu*>(QStringLiteral("popset"))->font(), windowFont);
    // Toolbar and status bar in the window's typeface, every text whole.
    for (QToolButton* button :
         w->findChild<QToolBar*>(QStringLiteral("TOBzhuanti"))->findChildren<QToolButton*>()) {
        // Buttons without text, which show only an icon, are skipped.
        if (button->text().isEmpty())
            continue;
        QCOMPARE(button->font().family(), windowFont.family());
        // Each label must fit with 6 pixels to spare inside its button.
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 6,
                 qPrintable(button->text()));
    }
    // The last volume's "3 日月", so the status labels carry a full lesson line before their fit is
    // checked.
    tree(*w)->setCurrentItem(tree(*w)->topLevelItem(0)->child(11)->child(1)->child(0));
    for (const char* name : {"sb_state_0", "sb_state_1", "sb_state_2"}) {
        const auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
        QCOMPARE(label->font().family(), windowFont.family());
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->text()));
    }
}

// A click on a lesson of another unit closes the unit above it, which moves the
// rows under the mouse: the lesson clicked is still the one selected after the
// button comes up, and the other branch closes then.
void MainWindowTest::clickedLessonStaysSelected() {
    const auto w = start();
    QTreeWidget* t = tree(*w);
    QTreeWidgetItem* volume = t->topLevelItem(0)->child(0);
    QTreeWidgetItem* firstUnit = volume->child(0);
    QTreeWidgetItem* secondUnit = volume->child(1);
    // The start-up lesson is in the first unit, so that unit is open before the click.
    QVERIFY(firstUnit->isExpanded());
    // The second unit is opened so its lesson has an on-screen rectangle to click.
    secondUnit->setExpanded(true);
    QTreeWidgetItem* lesson = secondUnit->child(0);
    // The click point is taken before the press, while both units are open.
    const QPoint at = t->visualItemRect(lesson).center();
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, at);
    // The first unit closes only after the button is released, so the check waits for it.
    QTRY_VERIFY(!firstUnit->isExpanded());
    QCOMPARE(t->currentItem(), lesson);
    QCOMPARE(t->selectedItems(), QList<QTreeWidgetItem*>{lesson});
    // The lesson state follows the clicked row: its name is the item's text, "3 日月".
    QCOMPARE(w->lesson().lessonName, lesson->text(0));
}

// QTEST_MAIN creates the application object that the widgets need and runs every test slot in
// order.
QTEST_MAIN(MainWindowTest)
#include "tst_frm_main.moc"
