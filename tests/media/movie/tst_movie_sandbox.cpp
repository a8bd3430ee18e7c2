// Movies are content from anywhere: they open nothing on the desktop, read only
// the data folder, and one that runs away or grows without bound is unloaded.
#include "data/data_paths.h"
#include "media/movie/movie_engine.h"
#include "media/movie/movie_player.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <ctime>

using namespace linvora;

namespace {

// Every test runs with this script time limit. growingMovieIsStopped raises it, and cleanup sets
// it back.
constexpr std::chrono::milliseconds kTestScriptLimit{100};

// A movie that keeps running well: its timer counts on, and its frame script
// answers.
const char* const kGoodMovie = R"(import QtQuick
Item {
    width: 100; height: 100
    property var variables: ({})
    property int ticks: 0
    property int calls: 0
    function callFrame(frame) { calls++ }
    Timer { interval: 10; repeat: true; running: true; onTriggered: ticks++ }
}
)";

// Returns processor time used by the calling thread, not wall time. A loop on it therefore burns
// the requested amount of processor time however the thread is scheduled.
std::chrono::nanoseconds threadTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// Makes the parent folders first. Returns true only when the file opened and every byte was
// written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A 4 × 4 solid red PNG, enough for an Image to reach Ready. Parent folders are created first.
bool writePicture(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image.save(path, "PNG");
}

} // namespace

// init gives each test a fresh temporary program folder and a fresh player. The fake desktop
// programs and the changed PATH last for the whole run.
class MovieSandboxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void openedUrlsGoNowhere_data();
    void openedUrlsGoNowhere();
    void moviesReadOnlyTheDataFolder_data();
    void moviesReadOnlyTheDataFolder();
    void workerScriptsAreShutOut();
    void runawayScriptIsStopped_data();
    void runawayScriptIsStopped();
    void longWorkOfTheProgramLeavesMoviesAlone_data();
    void longWorkOfTheProgramLeavesMoviesAlone();
    void growingMovieIsStopped();

private:
    // A movie file inside the data folder, by its path below it.
    QString dataMovie(const QString& relative, const QByteArray& text);

    // Holds the fake opener scripts under bin and the opened.txt marker they append to.
    std::unique_ptr<QTemporaryDir> m_desktop;
    // PATH as it was at start, put back in cleanupTestCase.
    QByteArray m_path;
    // Per-test temporary root: its home subfolder is the program folder, and home/Data is the data
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;
    // 200 × 200, which matches the runaway movie's size and places the click at (100, 100) in its
    // middle.
    std::unique_ptr<MoviePlayer> m_player;
};

void MovieSandboxTest::initTestCase() {
    setMovieLimits({kTestScriptLimit, kMemoryGrowthLimit});

    // Every program the desktop services may start to open a URL, faked for the
    // whole run: Qt remembers the one it found first.
    m_desktop = std::make_unique<QTemporaryDir>();
    QVERIFY(m_desktop->isValid());
    const QString marker = m_desktop->filePath(QStringLiteral("opened.txt"));
    const QString bin = m_desktop->filePath(QStringLiteral("bin"));
    // Each name gets a shell script that appends one line, its own path and arguments, to the
    // marker. The number of lines therefore equals the number of open attempts that reached a
    // fake.
    for (const char* name :
         {"xdg-open", "gio", "kde-open", "kde-open5", "kfmclient", "gnome-open", "gvfs-open",
          "google-chrome", "firefox", "mozilla", "opera", "x-www-browser", "sensible-browser"}) {
        const QString script = bin + u'/' + QLatin1String(name);
        QVERIFY(writeFile(script, "#!/bin/sh\necho \"$0 $*\" >> '" + marker.toUtf8() + "'\n"));
        // Only the owner may read and run the script.
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner));
    }
    m_path = qgetenv("PATH");
    // Prepended, so the fakes are found before any real program of the same name.
    qputenv("PATH", QFile::encodeName(bin) + ':' + m_path);
    qputenv("BROWSER", QFile::encodeName(bin + QStringLiteral("/firefox")));
}

void MovieSandboxTest::cleanupTestCase() {
    qputenv("PATH", m_path);
    qunsetenv("BROWSER");
}

void MovieSandboxTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    setProgramFolder(m_dir->filePath(QStringLiteral("home")));
    m_data = m_dir->filePath(QStringLiteral("home/Data"));
    m_player = std::make_unique<MoviePlayer>();
    m_player->resize(200, 200);
}

// The player is destroyed first, while its movie's files still exist. The limits are reset so that
// a test which changed them cannot affect the next one.
void MovieSandboxTest::cleanup() {
    m_player.reset();
    m_dir.reset();
    setProgramFolder({});
    setMovieLimits({kTestScriptLimit, kMemoryGrowthLimit});
}

// Returns an empty path when the write fails.
QString MovieSandboxTest::dataMovie(const QString& relative, const QByteArray& text) {
    const QString path = m_data + u'/' + relative;
    return writeFile(path, text) ? path : QString();
}

void MovieSandboxTest::openedUrlsGoNowhere_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("file outside the data folder") << "file:///etc/passwd";
    QTest::newRow("web page") << "https://example.org/";
    QTest::newRow("odd scheme") << "zoommtg://join?confno=1";
    QTest::newRow("picture beside the movie") << "pic.png";
    QTest::newRow("program resource")
        << "qrc:/linvora/movie-imports/imports/QtQml/WorkerScript/qmldir";
}

void MovieSandboxTest::openedUrlsGoNowhere() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        QSKIP("This platform opens no URLs; the test runs again on a virtual X screen");
    QFETCH(QString, url);

    const QString marker = m_desktop->filePath(QStringLiteral("opened.txt"));
    // The marker is removed first, so only this row's open attempts are counted.
    QFile::remove(marker);

    // The picture exists, so the relative row names a real file inside the data folder.
    QVERIFY(writePicture(m_data + QStringLiteral("/movies/pic.png")));
    m_player->PutMovie(dataMovie(QStringLiteral("movies/open.qml"), R"(import QtQuick
Item {
    property var variables: ({})
    function callFrame(frame) { Qt.openUrlExternally(variables.url) }
}
)"));
    QVERIFY(m_player->movieRoot());
    m_player->SetVariable(QStringLiteral("url"), url);
    // Runs the movie's callFrame, which passes variables.url to Qt.openUrlExternally.
    m_player->TCallFrame(QStringLiteral("_root"), 0);

    // A URL the program itself opens does reach the fakes; once it has, anything
    // the movie started would have too.
    QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("linvora-test-done:1"))));
    // Reads the whole marker file, or gives an empty string while the file does not exist yet.
    auto opened = [&marker] {
        QFile file(marker);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_VERIFY(opened().contains(QLatin1String("linvora-test-done:1")));
    // Exactly one line, the program's own. A second line would mean the movie's URL reached a
    // fake.
    QCOMPARE(opened().count(u'\n'), 1);
}

void MovieSandboxTest::moviesReadOnlyTheDataFolder_data() {
    QTest::addColumn<QString>("source"); // {data} and {outside} stand for those folders
    QTest::addColumn<bool>("loads");
    QTest::newRow("beside the movie") << "pic.png" << true;
    QTest::newRow("elsewhere in the data folder") << "../pictures/pic.png" << true;
    QTest::newRow("absolute inside") << "file://{data}/pictures/pic.png" << true;
    QTest::newRow("absolute outside") << "file://{outside}/pic.png" << false;
    // From home/Data/movies, three steps up lead to the temporary root, and outside/pic.png is the
    // picture outside the data folder.
    QTest::newRow("up out of the data folder") << "../../../outside/pic.png" << false;
    QTest::newRow("link leading out") << "link.png" << false;
    QTest::newRow("web") << "http://127.0.0.1:9/pic.png" << false;
}

void MovieSandboxTest::moviesReadOnlyTheDataFolder() {
    QFETCH(QString, source);
    QFETCH(bool, loads);
    const QString outside = m_dir->filePath(QStringLiteral("outside"));
    QVERIFY(writePicture(outside + QStringLiteral("/pic.png")));
    QVERIFY(writePicture(m_data + QStringLiteral("/movies/pic.png")));
    QVERIFY(writePicture(m_data + QStringLiteral("/pictures/pic.png")));
    // A symbolic link inside the data folder that points at the outside picture.
    QVERIFY(QFile::link(outside + QStringLiteral("/pic.png"),
                        m_data + QStringLiteral("/movies/link.png")));
    source.replace(QLatin1String("{data}"), m_data).replace(QLatin1String("{outside}"), outside);

    m_player->PutMovie(dataMovie(QStringLiteral("movies/show.qml"), R"(import QtQuick
Item {
    property var variables: ({})
    property alias status: image.status
    Image { id: image; source: variables.source || "" }
}
)"));
    QObject* root = m_player->movieRoot();
    QVERIFY(root);
    m_player->SetVariable(QStringLiteral("source"), source);
    const int expected = loads ? 1 /* Image.Ready */ : 3 /* Image.Error */;
    // Waits, because Image loads asynchronously and only settles on Ready or Error after a while.
    QTRY_COMPARE(root->property("status").toInt(), expected);
}

void MovieSandboxTest::workerScriptsAreShutOut() {
    // A worker runs script on a thread of its own, where no watchdog reaches and
    // Qt.openUrlExternally passes no filter.
    writeFile(m_data + QStringLiteral("/movies/work.js"),
              "WorkerScript.onMessage = function(m) { Qt.openUrlExternally(m) }\n");
    m_player->PutMovie(dataMovie(QStringLiteral("movies/worker.qml"), R"(import QtQuick
Item {
    WorkerScript { source: "work.js"; onReadyChanged: sendMessage("https://example.org/") }
}
)"));
    // A movie that uses WorkerScript is refused, and the player stays empty.
    QVERIFY(m_player->isEmpty());

    // QtQml, which imports the worker module, still loads.
    m_player->PutMovie(dataMovie(QStringLiteral("movies/good.qml"), kGoodMovie));
    QVERIFY(m_player->movieRoot());
}

// member is pasted into the runaway movie's Item body. trigger names the action in
// runawayScriptIsStopped that starts spin.
void MovieSandboxTest::runawayScriptIsStopped_data() {
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("on load") << QByteArray("Component.onCompleted: spin()") << "load";
    QTest::newRow("variable") << QByteArray("onVariablesChanged: if (variables.go) spin()")
                              << "variable";
    QTest::newRow("frame script") << QByteArray("function callFrame(frame) { spin() }") << "frame";
    // Spins only once the frame clock reaches frame 2, which requires Play.
    QTest::newRow("frame clock") << QByteArray(
                                        "onCurrentFrameChanged: if (currentFrame === 2) spin()")
                                 << "play";
    QTest::newRow("timer") << QByteArray(
                                  "Timer { interval: 30; running: true; onTriggered: spin() }")
                           << "load";
    QTest::newRow("click") << QByteArray("MouseArea { anchors.fill: parent; onClicked: spin() }")
                           << "click";
    // The program answers a command with a message box; the movie runs away meanwhile.
    QTest::newRow("timer during a command")
        << QByteArray("Timer { id: timer; interval: 30; onTriggered: spin() }\n"
                      "    function callFrame(frame) { timer.start(); fscommand(\"ask\", \"\") }")
        << "command";
}

void MovieSandboxTest::runawayScriptIsStopped() {
    QFETCH(QByteArray, member);
    QFETCH(QString, trigger);
    // Another movie plays on beside it and must not suffer.
    MoviePlayer bystander;
    bystander.PutMovie(dataMovie(QStringLiteral("movies/good.qml"), kGoodMovie));
    QObject* good = bystander.movieRoot();
    QVERIFY(good);

    // Shown and exposed, so the click row has a window that can receive the mouse event.
    m_player->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    // Also makes the test fail if the watchdog's warning naming runaway.qml never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("script ran too long.*runaway\\.qml"));
    const QString path = dataMovie(QStringLiteral("movies/runaway.qml"),
                                   "import QtQuick\nItem {\n"
                                   "    width: 200; height: 200\n"
                                   "    property var variables: ({})\n"
                                   "    property int frameCount: 5\n"
                                   "    property int frameRate: 50\n"
                                   "    property int currentFrame: 0\n"
                                   "    signal fscommand(string command, string args)\n"
                                   "    function spin() { var i = 0; while (true) ++i }\n    " +
                                       member + "\n}\n");
    m_player->PutMovie(path);
    // "load" rows need no action here: loading the movie or its running timer starts spin by
    // itself.
    if (trigger == QLatin1String("variable")) {
        m_player->SetVariable(QStringLiteral("go"), QStringLiteral("1"));
    } else if (trigger == QLatin1String("frame")) {
        m_player->TCallFrame(QStringLiteral("_root"), 0);
    } else if (trigger == QLatin1String("play")) {
        m_player->Play();
    } else if (trigger == QLatin1String("command")) {
        bool stoppedMeanwhile = false;
        // The handler runs while the movie's callFrame is still inside fscommand. qWaitFor keeps
        // the event loop turning while the timer's spin is stopped and the movie unloaded.
        connect(m_player.get(), &MoviePlayer::FSCommand, this,
                [&] { stoppedMeanwhile = QTest::qWaitFor([&] { return m_player->isEmpty(); }); });
        m_player->TCallFrame(QStringLiteral("_root"), 0);
        QVERIFY(stoppedMeanwhile);
    } else if (trigger == QLatin1String("click")) {
        // Clicks the widget under the player's centre, where the movie's MouseArea fills the
        // stage.
        QTest::mouseClick(m_player->childAt(100, 100), Qt::LeftButton, {}, QPoint(100, 100));
    }

    QTRY_VERIFY(m_player->isEmpty());
    QVERIFY(!m_player->isPlaying());

    // The window goes on, and so does script: the bystander's and a new movie's.
    bool fired = false;
    // A zero timer that fires proves the event loop still runs after the stop.
    QTimer::singleShot(0, this, [&fired] { fired = true; });
    QTRY_VERIFY(fired);
    QVERIFY(!bystander.isEmpty());
    const int ticks = good->property("ticks").toInt();
    // A growing tick count shows the bystander's timer still runs.
    QTRY_VERIFY(good->property("ticks").toInt() > ticks);
    m_player->PutMovie(dataMovie(QStringLiteral("movies/next.qml"), kGoodMovie));
    m_player->TCallFrame(QStringLiteral("_root"), 0);
    // A new movie in the same player has its callFrame run exactly once.
    QCOMPARE(m_player->movieRoot()->property("calls").toInt(), 1);
}

void MovieSandboxTest::longWorkOfTheProgramLeavesMoviesAlone_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("before a call") << "before";
    QTest::newRow("answering a command") << "command";
}

void MovieSandboxTest::longWorkOfTheProgramLeavesMoviesAlone() {
    QFETCH(QString, where);
    // Longer than any limit, the slow one for work outside a movie's events too.
    const auto busy = kTestScriptLimit * (kUnattributedStallFactor + 5);
    m_player->PutMovie(dataMovie(QStringLiteral("movies/main.qml"), R"(import QtQuick
Item {
    property int calls: 0
    property int after: 0
    signal fscommand(string command, string args)
    function callFrame(frame) { calls++; fscommand("lesson", ""); after++ }
}
)"));
    QObject* root = m_player->movieRoot();
    QVERIFY(root);
    // Work that keeps the processor busy, as the program's own can; the watchdog
    // counts the thread's time on the processor.
    auto work = [busy] {
        const auto start = threadTime();
        while (threadTime() - start < busy) {
        }
    };
    // In the "command" row the work runs inside the FSCommand handler, while the movie's callFrame
    // waits between calls++ and after++.
    connect(m_player.get(), &MoviePlayer::FSCommand, this, [&] {
        if (where == QLatin1String("command"))
            work();
    });
    QTest::qWait(200); // let the watchdog see the thread idle

    if (where == QLatin1String("before"))
        work();
    m_player->TCallFrame(QStringLiteral("_root"), 0);
    QCOMPARE(root->property("calls").toInt(), 1);
    // after reaching 1 shows callFrame was allowed to finish past the slow command.
    QCOMPARE(root->property("after").toInt(), 1);
    QTest::qWait(200); // whatever the watchdog made of it has been handled
    QVERIFY(!m_player->isEmpty());
    // The movie is still loaded and answers a second call.
    m_player->TCallFrame(QStringLiteral("_root"), 0);
    QCOMPARE(root->property("after").toInt(), 2);
}

void MovieSandboxTest::growingMovieIsStopped() {
    // Each step of the hoarding takes a while; only its growth is to stop it.
    setMovieLimits({std::chrono::seconds(5), qint64(48) << 20});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("memory bound.*hoard\\.qml"));
    // Eight more megabytes a tick, up to 320: far past the bound, short of harm
    // should the bound not hold.
    m_player->PutMovie(dataMovie(QStringLiteral("movies/hoard.qml"), R"(import QtQuick
Item {
    property var hoard: []
    property int chunks: 0
    Timer {
        interval: 20; repeat: true; running: chunks < 40
        onTriggered: { hoard.push("x".repeat(4 << 20) + chunks); chunks++ }
    }
}
)"));
    QVERIFY(m_player->movieRoot());
    // Gives the unload 15 seconds to happen.
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isEmpty(), 15000);
}

QTEST_MAIN(MovieSandboxTest)
#include "tst_movie_sandbox.moc"
