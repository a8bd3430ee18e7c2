/*
 * Exercises MoviePlayer, which loads QML files as movies and drives them through a Flash-style
 * interface: PutMovie and LoadMovie, SetVariable, TCallFrame, Play, Stop and GotoFrame, and the
 * FSCommand signal that relays the movie's fscommand. Before each test, init gives a fresh
 * temporary folder and a 400 x 400 player, and writeMovie puts QML text into that folder for
 * PutMovie to load. The tests cover the variables map, the frame clock, callFrame dispatch,
 * letterbox scaling and click mapping, and replacing the movie while its own script runs. They
 * also check that unusable files are refused, that a changed file is reloaded, that players share
 * one engine, that sound paths stay inside the program folder, that the network is blocked, and
 * how background colour, resizes and repeated values are handled.
 */
#include "data/data_paths.h"
#include "media/movie/movie_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace linvora;

namespace {

// A QML movie on a 200 x 100 stage with the members the player talks to.
const char* const kStageMovie = R"(import QtQuick
Rectangle {
    color: "white"
    property int stageWidth: 200
    property int stageHeight: 100
    property var variables: ({ preset: "kept" })
    property string shown: (variables.txt_zi || "") + "|" + (variables.preset || "")
    property string txt_book: ""
    property int txt_count: 0
    property int frameCount: 5
    property int frameRate: 50
    property int currentFrame: 0
    property int wraps: 0
    onCurrentFrameChanged: if (currentFrame === 0) wraps++
    signal fscommand(string command, string args)
    MouseArea {
        x: 150; y: 50; width: 50; height: 50
        onClicked: fscommand("btnkwxx", "")
    }
}
)";

// True if any of the application's windows is a QQuickWindow and is visible; the unusable-file
// test uses it to check that a movie whose root is a Window did not open one.
bool anyQuickWindowVisible() {
    const auto windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWindow* w) { return qobject_cast<QQuickWindow*>(w) && w->isVisible(); });
}

} // namespace

// QtTest runs each private slot as a test, calling init before it and cleanup after it; a slot
// ending in _data supplies the rows for the test slot of the same name.
class MoviePlayerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void variablesReachTheMovie();
    void frameClock();
    void callFrameRunsTheMovieScript_data();
    void callFrameRunsTheMovieScript();
    void clicksMapThroughTheLetterbox();
    void commandHandlerMayReplaceTheMovie();
    void unusableFilesLeaveThePlayerEmpty_data();
    void unusableFilesLeaveThePlayerEmpty();
    void changedFileIsReloaded();
    void playersShareOneEngine();
    void moviesPlaySoundsInsideTheProgramFolder_data();
    void moviesPlaySoundsInsideTheProgramFolder();
    void soundAskedForWhileStarting();
    void moviesReachNoNetwork();
    void backgroundColour();
    void shownMovieFollowsEverySize();
    void sameValueIsNotSetAgain();

private:
    QString writeMovie(const QString& name, const QByteArray& text);

    // Folder holding every movie and sound file written during one test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Recreated for each test so that no movie, variable or frame state carries over.
    std::unique_ptr<MoviePlayer> m_player;
};

void MoviePlayerTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_player = std::make_unique<MoviePlayer>();
    // The letterbox numbers in the tests follow from this size: the 200 x 100 stage scales by
    // min(400/200, 400/100) = 2 to 400 x 200, and sits (400 - 200) / 2 = 100 px from the top.
    m_player->resize(400, 400);
}

void MoviePlayerTest::cleanup() {
    // The player is destroyed first, while the movie files it loaded still exist.
    m_player.reset();
    m_dir.reset();
    // The program folder is set through a free function, not through the player, so it is reset
    // here to keep a folder set by the sound tests from reaching later tests.
    setProgramFolder({});
}

// Writes text to a file under the temporary folder and returns its full path, or an empty string
// if the file cannot be opened or the write is short.
QString MoviePlayerTest::writeMovie(const QString& name, const QByteArray& text) {
    const QString path = m_dir->filePath(name);
    // Creates parent folders first, so names such as home/Data/res/Pinyin/a.mp3 can be written in
    // one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

// SetVariable merges each name into the root's variables map, so bindings on that map, like shown,
// are re-evaluated.
void MoviePlayerTest::variablesReachTheMovie() {
    m_player->PutMovie(writeMovie(QStringLiteral("zcxx.dat"), kStageMovie));
    QObject* root = m_player->movieRoot();
    QVERIFY(root);

    m_player->SetVariable(QStringLiteral("txt_zi"), QStringLiteral("字"));
    // The "|kept" half shows that the map's existing preset entry survives the merge.
    QCOMPARE(root->property("shown").toString(), QStringLiteral("字|kept"));

    // A root property of the same name takes the value too, converted to its type.
    m_player->SetVariable(QStringLiteral("txt_book"), QStringLiteral("一年级上册"));
    // The value arrives as the string "3"; the int property txt_count reads back 3, so it is
    // converted to the property's type.
    m_player->SetVariable(QStringLiteral("txt_count"), QStringLiteral("3"));
    QCOMPARE(root->property("txt_book").toString(), QStringLiteral("一年级上册"));
    QCOMPARE(root->property("txt_count").toInt(), 3);

    // A var property can come back wrapped in a QJSValue, so it is unwrapped before toMap, which
    // would otherwise yield an empty map.
    QVariant variables = root->property("variables");
    if (variables.metaType() == QMetaType::fromType<QJSValue>())
        variables = variables.value<QJSValue>().toVariant();
    const QVariantMap map = variables.toMap();
    QCOMPARE(map.value(QStringLiteral("txt_zi")).toString(), QStringLiteral("字"));
    QCOMPARE(map.value(QStringLiteral("txt_book")).toString(), QStringLiteral("一年级上册"));
    QCOMPARE(map.value(QStringLiteral("preset")).toString(), QStringLiteral("kept"));
}

// The stage movie declares frameCount 5 and frameRate 50, so one frame lasts 20 ms and running
// from frame 0 to frame 4 takes about 80 ms.
void MoviePlayerTest::frameClock() {
    m_player->PutMovie(writeMovie(QStringLiteral("main.dat"), kStageMovie));
    QObject* root = m_player->movieRoot();
    QVERIFY(root);
    QCOMPARE(m_player->frameCount(), 5);
    QCOMPARE(m_player->currentFrame(), 0);
    QVERIFY(!m_player->isPlaying());

    // Without looping the clock runs to the last frame and stops there.
    m_player->Play();
    QVERIFY(m_player->isPlaying());
    QTRY_VERIFY(!m_player->isPlaying());
    QCOMPARE(m_player->currentFrame(), 4);
    QCOMPARE(root->property("currentFrame").toInt(), 4);
    // wraps only grows when currentFrame returns to 0, so 0 here shows that the clock did not wrap
    // without looping.
    QCOMPARE(root->property("wraps").toInt(), 0);

    m_player->GotoFrame(2);
    QCOMPARE(root->property("currentFrame").toInt(), 2);
    // GotoFrame clamps to the valid range: 99 becomes 4 (frameCount - 1) and -3 becomes 0.
    m_player->GotoFrame(99);
    QCOMPARE(m_player->currentFrame(), 4);
    m_player->GotoFrame(-3);
    QCOMPARE(m_player->currentFrame(), 0);

    m_player->Play();
    QTRY_VERIFY(m_player->currentFrame() >= 1);
    m_player->Stop();
    const int stoppedAt = m_player->currentFrame();
    // 100 ms at 20 ms per frame is five periods, enough for the frame to move if Stop had not
    // halted the clock.
    QTest::qWait(100); // five frame periods
    QCOMPARE(m_player->currentFrame(), stoppedAt);
    QVERIFY(!m_player->isPlaying());

    // Looping goes from the last frame back to the first and keeps playing.
    m_player->setLoop(true);
    // Starting on the last frame, the first tick has to wrap to 0, which raises wraps.
    m_player->GotoFrame(4);
    m_player->Play();
    QTRY_VERIFY(root->property("wraps").toInt() >= 1);
    QVERIFY(m_player->isPlaying());
    // StopPlay halts the clock just as Stop does.
    m_player->StopPlay();
    QVERIFY(!m_player->isPlaying());

    // A new movie starts at its first frame, not playing.
    m_player->Play();
    m_player->PutMovie(writeMovie(QStringLiteral("other.dat"), kStageMovie));
    QVERIFY(!m_player->isPlaying());
    QCOMPARE(m_player->currentFrame(), 0);
}

// Three forms of the movie's callFrame function: without types, with parameter and return types,
// and without a parameter; TCallFrame must reach each one.
void MoviePlayerTest::callFrameRunsTheMovieScript_data() {
    QTest::addColumn<QByteArray>("function");
    QTest::newRow("untyped") << QByteArray("function callFrame(frame) { run(frame) }");
    QTest::newRow("typed") << QByteArray("function callFrame(frame: int): void { run(frame) }");
    QTest::newRow("no parameter") << QByteArray("function callFrame() { run(0) }");
}

void MoviePlayerTest::callFrameRunsTheMovieScript() {
    QFETCH(QByteArray, function);
    // run records the call and the frame and sends the range variable through fscommand, so one
    // TCallFrame checks SetVariable, the frame argument and FSCommand relaying together.
    const QByteArray movie = "import QtQuick\nItem {\n"
                             "    property var variables: ({})\n"
                             "    property int calls: 0\n"
                             "    property int lastFrame: -1\n"
                             "    signal fscommand(string command, string args)\n"
                             "    function run(frame) { calls++; lastFrame = frame;\n"
                             "        fscommand(\"lesson_play\", variables.range) }\n    " +
                             function + "\n}\n";
    m_player->PutMovie(writeMovie(QStringLiteral("main.dat"), movie));
    QObject* root = m_player->movieRoot();
    QVERIFY(root);
    // The movie's fscommand signal is spied on at the player, so this also checks that the player
    // forwards it as FSCommand.
    QSignalSpy commands(m_player.get(), &MoviePlayer::FSCommand);

    m_player->SetVariable(QStringLiteral("range"), QStringLiteral("1200,5000"));
    // Only the "_root" target runs the movie's callFrame; the "_level1" call below leaves calls at
    // 1.
    m_player->TCallFrame(QStringLiteral("_root"), 0);
    QCOMPARE(root->property("calls").toInt(), 1);
    QCOMPARE(root->property("lastFrame").toInt(), 0);
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands[0][0].toString(), QStringLiteral("lesson_play"));
    QCOMPARE(commands[0][1].toString(), QStringLiteral("1200,5000"));

    m_player->TCallFrame(QStringLiteral("_level1"), 0);
    QCOMPARE(root->property("calls").toInt(), 1);
}

void MoviePlayerTest::clicksMapThroughTheLetterbox() {
    // The 200 x 100 stage shows at scale 2 in the 400 x 400 player, 100 px from
    // the top; the button at (150, 50, 50, 50) covers (300, 200, 100, 100).
    m_player->PutMovie(writeMovie(QStringLiteral("main.dat"), kStageMovie));
    m_player->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    auto* root = qobject_cast<QQuickItem*>(m_player->movieRoot());
    QVERIFY(root);
    // Scale min(400/200, 400/100) = 2 and top offset (400 - 200) / 2 = 100, as the comment above
    // works out.
    QCOMPARE(root->scale(), 2.0);
    QCOMPARE(root->position(), QPointF(0, 100));

    // The child widget at the centre shows the movie, and the clicks are sent to it.
    QWidget* view = m_player->childAt(200, 200);
    QVERIFY(view);
    QSignalSpy commands(m_player.get(), &MoviePlayer::FSCommand);
    // (250, 150) maps to stage (125, 25), left of and above the button at (150, 50), so no command
    // is sent.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(250, 150));
    QCOMPARE(commands.size(), 0);
    // (350, 250) maps to stage (175, 75), inside the button, which sends btnkwxx.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(350, 250));
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands[0][0].toString(), QStringLiteral("btnkwxx"));

    // At 200 x 600 the scale is min(200/200, 600/100) = 1 and the top offset is (600 - 100) / 2 =
    // 250, and this applies without waiting for the event loop.
    m_player->resize(200, 600);
    QCOMPARE(root->scale(), 1.0);
    QCOMPARE(root->position(), QPointF(0, 250));
}

void MoviePlayerTest::commandHandlerMayReplaceTheMovie() {
    // The movie sends a command from its frame script and from a frame change;
    // the handler replaces or unloads the movie while that script still runs.
    const QString first = writeMovie(QStringLiteral("main.dat"), R"(import QtQuick
Item {
    property int frameCount: 5
    property int frameRate: 50
    property int currentFrame: 0
    property int after: 0
    signal fscommand(string command, string args)
    onCurrentFrameChanged: if (currentFrame === 2) { fscommand("lesson_page", ""); after++ }
    function callFrame(frame) { fscommand("btnzcsj", ""); after++ }
}
)");
    const QString second = writeMovie(QStringLiteral("zcxx.dat"), kStageMovie);
    QStringList seen;
    // The handler runs synchronously inside the movie's own fscommand call; btnzcsj swaps in the
    // second movie, and any other command unloads the player.
    connect(m_player.get(), &MoviePlayer::FSCommand, this, [&](const QString& command) {
        seen.append(command);
        if (command == QLatin1String("btnzcsj"))
            m_player->PutMovie(second);
        else
            m_player->LoadMovie(0, QString());
    });

    m_player->PutMovie(first);
    // QPointer turns null once the old root is deleted, so the test can see when the deletion
    // happens.
    QPointer<QObject> oldRoot = m_player->movieRoot();
    // callFrame sends btnzcsj, the handler replaces the movie at once, and control then goes back
    // into the old movie's script.
    m_player->TCallFrame(QStringLiteral("_root"), 0);
    QCOMPARE(m_player->moviePath(), second);
    QVERIFY(m_player->movieRoot() != oldRoot);
    // The old root still exists and its after++ ran, so the replaced movie was not destroyed while
    // its script was on the stack.
    QCOMPARE(oldRoot->property("after").toInt(), 1); // its script ran to the end
    // Deletion of the old root follows later, from the event loop.
    QTRY_VERIFY(!oldRoot);

    m_player->PutMovie(first);
    oldRoot = m_player->movieRoot();
    // The clock reaches frame 2 after about 40 ms; that frame change sends lesson_page, and the
    // handler unloads the movie while the frame handler runs.
    m_player->Play();
    QTRY_VERIFY(m_player->isEmpty());
    QVERIFY(!m_player->isPlaying());
    QTRY_VERIFY(!oldRoot);
    // Exactly one command per scenario, in order, so unloading stopped the clock before any
    // further frame.
    QCOMPARE(seen, (QStringList{QStringLiteral("btnzcsj"), QStringLiteral("lesson_page")}));
}

// Special names: an empty name leaves missing.dat unwritten, a trailing slash makes a folder, and
// a leading bar makes a named pipe. Every other row writes its bytes, covering QML that does not
// compile, roots that are not items or are windows, Flash headers, binary and plain text, and an
// empty file.
void MoviePlayerTest::unusableFilesLeaveThePlayerEmpty_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("syntax error") << "a.dat" << QByteArray("import QtQuick\nItem { width: }\n");
    QTest::newRow("unknown type") << "a.dat" << QByteArray("import QtQuick\nNoSuchThing {}\n");
    QTest::newRow("unknown module") << "a.dat" << QByteArray("import No.Such.Module\nItem {}\n");
    QTest::newRow("Controls are not there")
        << "a.dat" << QByteArray("import QtQuick.Controls\nButton {}\n");
    QTest::newRow("root is no item") << "a.dat" << QByteArray("import QtQml\nQtObject {}\n");
    QTest::newRow("root is a window")
        << "a.dat"
        << QByteArray("import QtQuick\nimport QtQuick.Window\nWindow { visible: true }\n");
    // The byte rows pass an explicit length because their content holds NUL bytes, where the plain
    // const char* constructor would stop.
    QTest::newRow("flash") << "laba.swf" << QByteArray("FWS\x0a\x10\x00\x00\x00import QtQuick", 17);
    QTest::newRow("compressed flash")
        << "lose.txt" << QByteArray("CWS\x0a\x00\x00\x00\x00x\x9c", 10);
    QTest::newRow("lzma flash") << "a.swf" << QByteArray("ZWS\x0d\x00\x00\x00\x00", 8);
    QTest::newRow("garbage") << "a.dat" << QByteArray("\x00\xff\x13\x37 import", 10);
    QTest::newRow("plain text") << "a.txt" << QByteArray("import is not the first word here");
    QTest::newRow("unclosed comment") << "a.dat" << QByteArray("/* import QtQuick\nItem {}");
    QTest::newRow("empty") << "a.dat" << QByteArray();
    QTest::newRow("missing") << "" << QByteArray();
    QTest::newRow("folder") << "sub/" << QByteArray();
    // A pipe in place of a movie would block the window when opened.
    QTest::newRow("pipe") << "|pipe.dat" << QByteArray();
}

void MoviePlayerTest::unusableFilesLeaveThePlayerEmpty() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    // A good movie is loaded first, so each row also checks that a refused file unloads the movie
    // that was already showing.
    m_player->PutMovie(writeMovie(QStringLiteral("good.dat"), kStageMovie));
    QVERIFY(!m_player->isEmpty());

    // Default for the "missing" row: a path that is never written.
    QString path = m_dir->filePath(QStringLiteral("missing.dat"));
    if (name.endsWith(u'/')) {
        path = m_dir->filePath(name);
        QVERIFY(QDir().mkpath(path));
    } else if (name.startsWith(u'|')) {
        path = m_dir->filePath(name.mid(1));
        QVERIFY(QFileInfo::exists(path) ||
                ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (!name.isEmpty()) {
        path = writeMovie(name, content);
    }
    m_player->PutMovie(path);
    QVERIFY(m_player->isEmpty());
    QVERIFY(!m_player->movieRoot());
    QCOMPARE(m_player->frameCount(), 0);
    // The "root is a window" row must not leave a visible window behind, even though its QML asks
    // for visible: true.
    QVERIFY(!anyQuickWindowVisible());

    // Every operation on an empty player is a no-op.
    m_player->Play();
    QVERIFY(!m_player->isPlaying());
    m_player->GotoFrame(3);
    m_player->SetVariable(QStringLiteral("txt_zi"), QStringLiteral("字"));
    m_player->TCallFrame(QStringLiteral("_root"), 0);
    m_player->Stop();
    QCOMPARE(m_player->currentFrame(), 0);
}

// The same path is loaded three times; only after the file's content changes does the player show
// the new movie, so an unchanged file keeps tag "one".
void MoviePlayerTest::changedFileIsReloaded() {
    const QString path = writeMovie(QStringLiteral("main.dat"),
                                    "import QtQuick\nItem { property string tag: \"one\" }\n");
    m_player->PutMovie(path);
    QCOMPARE(m_player->movieRoot()->property("tag").toString(), QStringLiteral("one"));
    m_player->PutMovie(path);
    QCOMPARE(m_player->movieRoot()->property("tag").toString(), QStringLiteral("one"));
    writeMovie(QStringLiteral("main.dat"),
               "import QtQuick\nItem { property string tag: \"two\" }\n");
    m_player->PutMovie(path);
    QCOMPARE(m_player->movieRoot()->property("tag").toString(), QStringLiteral("two"));

    // Level 0 with an empty path unloads the movie and clears moviePath.
    m_player->LoadMovie(0, QString());
    QVERIFY(m_player->isEmpty());
    QVERIFY(m_player->moviePath().isEmpty());
}

// The second player lives on the stack and is destroyed when the test returns, before cleanup
// resets m_player.
void MoviePlayerTest::playersShareOneEngine() {
    MoviePlayer second;
    m_player->PutMovie(writeMovie(QStringLiteral("a.dat"), kStageMovie));
    second.PutMovie(writeMovie(QStringLiteral("b.dat"), kStageMovie));
    QVERIFY(m_player->movieRoot() && second.movieRoot());
    // Both movies report the same QQmlEngine, so one engine serves every player.
    QCOMPARE(qmlEngine(m_player->movieRoot()), qmlEngine(second.movieRoot()));
    // Variables belong to each player's own movie.
    second.SetVariable(QStringLiteral("txt_zi"), QStringLiteral("人"));
    // The first player's movie has no txt_zi, only its own preset.
    QCOMPARE(m_player->movieRoot()->property("shown").toString(), QStringLiteral("|kept"));
    QCOMPARE(second.movieRoot()->property("shown").toString(), QStringLiteral("人|kept"));
}

// The expected path is relative to the program folder, and an empty expected value means the
// request must be refused.
void MoviePlayerTest::moviesPlaySoundsInsideTheProgramFolder_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("expected"); // relative to the program folder; empty: refused
    // Backslashes are treated as separators, and each part is matched to the existing entry
    // whatever its case: Res finds res and pinyin finds Pinyin.
    QTest::newRow("data file") << "Data\\Res\\pinyin\\a.mp3"
                               << "Data/res/Pinyin/a.mp3";
    QTest::newRow("forward slashes") << "DATA/res/PINYIN/a.mp3"
                                     << "Data/res/Pinyin/a.mp3";
    // These rows climb out of the folder, name a drive or an absolute path, or are empty, and none
    // of them may reach the sound function.
    QTest::newRow("parent folders") << "..\\..\\x"
                                    << "";
    QTest::newRow("up and back in") << "Data\\..\\..\\x.mp3"
                                    << "";
    QTest::newRow("drive path") << "C:\\Windows\\x.mp3"
                                << "";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
}

void MoviePlayerTest::moviesPlaySoundsInsideTheProgramFolder() {
    QFETCH(QString, request);
    QFETCH(QString, expected);
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(!writeMovie(QStringLiteral("home/Data/res/Pinyin/a.mp3"), "ID3").isEmpty());
    // Only a.mp3 exists under home; the movie is placed under home too and asks for sounds through
    // the movie object's playSound.
    setProgramFolder(home);
    m_player->PutMovie(
        writeMovie(QStringLiteral("home/Data/systxt/main.dat"),
                   "import QtQuick\nItem {\n    property var variables: ({})\n"
                   "    function callFrame(frame) { movie.playSound(variables.sound) }\n}\n"));
    QVERIFY(m_player->movieRoot());

    // Without a sound function the request goes nowhere.
    m_player->SetVariable(QStringLiteral("sound"), request);
    m_player->TCallFrame(QStringLiteral("_root"), 0);

    QStringList played;
    // The recorder collects each path the player hands to the sound function.
    m_player->setSoundFunction([&played](const QString& path) { played.append(path); });
    m_player->TCallFrame(QStringLiteral("_root"), 0);
    // An accepted request arrives as one absolute path under home with the file's real case.
    if (expected.isEmpty())
        QCOMPARE(played, QStringList());
    else
        QCOMPARE(played, QStringList{QDir(home).filePath(expected)});
}

// The movie asks for a sound from Component.onCompleted, while PutMovie is still creating it, and
// that request must still reach the sound function.
void MoviePlayerTest::soundAskedForWhileStarting() {
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(!writeMovie(QStringLiteral("home/Data/res/Pinyin/b.mp3"), "ID3").isEmpty());
    setProgramFolder(home);
    QStringList played;
    // The sound function is set before the movie is loaded, because the request comes during
    // loading.
    m_player->setSoundFunction([&played](const QString& path) { played.append(path); });
    // A movie that speaks as soon as it is shown, as the pinyin movies do.
    m_player->PutMovie(writeMovie(QStringLiteral("home/Data/res/Pinyin/b.swf"),
                                  "import QtQuick\nItem { Component.onCompleted: "
                                  "movie.playSound(\"Data/res/Pinyin/b.mp3\") }\n"));
    // This file ends in .swf but holds QML and is loaded, while the Flash-header rows above are
    // refused, so the player decides by content, not by extension.
    QVERIFY(m_player->movieRoot());
    // QTRY_COMPARE allows the request to be delivered later from the event loop instead of during
    // PutMovie.
    QTRY_COMPARE(played, QStringList{QDir(home).filePath(QStringLiteral("Data/res/Pinyin/b.mp3"))});
}

void MoviePlayerTest::moviesReachNoNetwork() {
    QTcpServer server;
    // A local server that must never see a connection; its port goes into every URL below.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());

    // Components from the network are not fetched: the movie does not load.
    m_player->PutMovie(
        writeMovie(QStringLiteral("remote.dat"),
                   "import QtQuick\nimport \"" + url.toUtf8() + "\" as Remote\nRemote.Thing {}\n"));
    // A QML import from an http URL makes loading fail, so the player stays empty.
    QVERIFY(m_player->isEmpty());

    m_player->PutMovie(writeMovie(QStringLiteral("main.dat"), R"(import QtQuick
Item {
    property var variables: ({})
    property bool xhrDone: false
    property int xhrStatus: -1
    property string xhrText: ""
    property alias imageStatus: image.status
    Image { id: image }
    function callFrame(frame) {
        image.source = variables.url + "pic.png"
        var request = new XMLHttpRequest()
        request.onreadystatechange = function() {
            if (request.readyState === XMLHttpRequest.DONE) {
                xhrStatus = request.status
                xhrText = request.responseText
                xhrDone = true
            }
        }
        request.open("GET", variables.url + "data.txt")
        request.send()
    }
}
)"));
    QObject* root = m_player->movieRoot();
    QVERIFY(root);
    m_player->SetVariable(QStringLiteral("url"), url);
    m_player->TCallFrame(QStringLiteral("_root"), 0);
    // The request completes without reaching the server: status 0 and an empty response text.
    QTRY_VERIFY(root->property("xhrDone").toBool());
    QCOMPARE(root->property("xhrStatus").toInt(), 0);
    QCOMPARE(root->property("xhrText").toString(), QString());
    // The image load from the same server also ends in the error status.
    QTRY_COMPARE(root->property("imageStatus").toInt(), int(3 /* Image.Error */));
    // The server did not receive a single connection in 200 ms.
    QVERIFY(!server.waitForNewConnection(200));
}

void MoviePlayerTest::backgroundColour() {
    const QColor teal = QColor::fromRgb(0x02B1A9);

    m_player->PutBackgroundColor(teal);
    m_player->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    // With no movie loaded, the player's centre shows the background colour.
    QCOMPARE(m_player->grab().toImage().pixelColor(200, 200), teal);

    // Around a movie's stage (200 x 100 at y 100..300) the player's colour shows.
    m_player->PutMovie(writeMovie(QStringLiteral("main.dat"), kStageMovie));
    // Once the movie is shown its white stage covers the centre; QTRY_COMPARE waits for the first
    // frame to be drawn.
    QTRY_COMPARE(m_player->grab().toImage().pixelColor(200, 200), QColor(Qt::white));
    const QImage image = m_player->grab().toImage();
    // y 50 and y 350 lie above and below the stage band from y 100 to y 300.
    QCOMPARE(image.pixelColor(200, 50), teal);
    QCOMPARE(image.pixelColor(200, 350), teal);
}

void MoviePlayerTest::shownMovieFollowsEverySize() {
    const QColor teal = QColor::fromRgb(0x02B1A9);
    m_player->PutBackgroundColor(teal);
    m_player->PutMovie(writeMovie(QStringLiteral("main.dat"), kStageMovie));
    m_player->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));

    // Sizes that follow each other before the event loop runs: the last one counts.
    m_player->resize(400, 200);
    m_player->resize(200, 600);
    // The 200 x 100 stage unscaled in the middle: white at y 250..350.
    QTRY_COMPARE(m_player->grab().toImage().pixelColor(100, 300), QColor(Qt::white));
    QImage image = m_player->grab().toImage();
    QCOMPARE(image.size(), QSize(200, 600));
    QCOMPARE(image.pixelColor(100, 200), teal);
    QCOMPARE(image.pixelColor(100, 400), teal);

    // Hidden right after a resize, it is drawn at that size once shown again.
    m_player->resize(400, 100);
    // Hiding before the new size is drawn; after being shown again the player must still use 400 x
    // 100.
    m_player->hide();
    QCoreApplication::processEvents();
    m_player->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    // Stage scaled by 1 (height-bound) and centred: white at x 100..300.
    QTRY_COMPARE(m_player->grab().toImage().pixelColor(200, 50), QColor(Qt::white));
    image = m_player->grab().toImage();
    // x 50 and x 350 lie left and right of the stage, so the background shows there.
    QCOMPARE(image.pixelColor(50, 50), teal);
    QCOMPARE(image.pixelColor(350, 50), teal);
}

// onVariablesChanged counts each time the map is assigned, which shows whether SetVariable skips
// values that have not changed.
void MoviePlayerTest::sameValueIsNotSetAgain() {
    m_player->PutMovie(writeMovie(QStringLiteral("main.dat"), R"(import QtQuick
Item {
    property var variables: ({})
    property int changes: 0
    onVariablesChanged: changes++
}
)"));
    QObject* root = m_player->movieRoot();
    QVERIFY(root);
    // The count is read first, because loading the movie may already have assigned variables.
    const int before = root->property("changes").toInt();
    m_player->SetVariable(QStringLiteral("lesson_title"), QStringLiteral("天地人"));
    // The second call repeats the same value and must not assign the map again.
    m_player->SetVariable(QStringLiteral("lesson_title"), QStringLiteral("天地人"));
    QCOMPARE(root->property("changes").toInt(), before + 1);
    m_player->SetVariable(QStringLiteral("lesson_title"), QStringLiteral("日月"));
    QCOMPARE(root->property("changes").toInt(), before + 2);
}

// QTEST_MAIN supplies main, which creates the application object and runs every slot; the moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(MoviePlayerTest)
#include "tst_movie_player.moc"
