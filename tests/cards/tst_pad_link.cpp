/*
 * Tests the channel between the program and its handwriting pad: parsing of the line protocol and
 * reading lines from chunks, peer-credential checks, the PadLink client against raw QLocalServer
 * pads and real PadServer pads, the choice and vetting of the socket's fallback folder, the client
 * cap, and how the pad executable is found and started. The helpers leaveStaleSocket and plant
 * prepare the socket path or the fallback folder before padchannel::serverName() is asked, because
 * that call inspects the folder and logs why it refuses one. A single PadFixture lives for the
 * whole run; cleanup uses it to kill any pad process a test left and clears the program folder.
 */
#include "cards/pad_link.h"
#include "data/data_paths.h"
#include "data_fixture.h"
#include "handwrite/pad_channel.h"
#include "handwrite/pad_server.h"
#include "pad_fixture.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace linvora;
using namespace linvora::testing;
using padchannel::Message;

namespace {

// A pad that starts slowly under the sanitizers still answers within this.
constexpr int kPadTimeoutMs = 20000;

// Leaves the socket file of a server that is gone, as a crashed pad would.
bool leaveStaleSocket(const QString& path) {
    // encodeName gives the local 8-bit bytes the kernel will see as the socket path.
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // sun_path must also hold a terminating zero, so a name that fills it is refused. address{}
    // has already zeroed the rest of the struct.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // Binding creates the socket file. Closing without listen or unlink leaves a file that no
    // server answers.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    // Success needs both a successful bind and the file actually present afterwards.
    return bound && QFileInfo::exists(path);
}

// What is found at the channel's fallback folder before anything asks for it.
enum class Planted {
    Nothing,
    PrivateFolder,
    OpenToOthers,
    OpenToGroup,
    WorldWritableSticky,
    LinkToPrivateFolder,
    OtherUsersFolder,
    File,
    OpenRuntimeFolder, // the runtime folder is set but open to others
};

// Sets up `folder` as `planted` says; the test's own temporary folder holds
// everything else it needs.
bool plant(Planted planted, const QString& folder, const QString& temp) {
    const QByteArray path = QFile::encodeName(folder);
    // mkdir's mode is masked by the umask, so the folder is made 0700 and then chmod sets the
    // exact bits, for example 01777 with the sticky bit.
    const auto privateFolderAt = [](const QByteArray& at, mode_t mode) {
        return ::mkdir(at.constData(), 0700) == 0 && ::chmod(at.constData(), mode) == 0;
    };
    switch (planted) {
    case Planted::Nothing:
        return true;
    case Planted::PrivateFolder:
        return privateFolderAt(path, 0700);
    case Planted::OpenToOthers:
        return privateFolderAt(path, 0777);
    case Planted::OpenToGroup:
        return privateFolderAt(path, 0750);
    case Planted::WorldWritableSticky:
        return privateFolderAt(path, 01777);
    // The link's target is a private folder, so only the link itself can be the reason the channel
    // refuses it.
    case Planted::LinkToPrivateFolder: {
        const QByteArray target = QFile::encodeName(temp + QStringLiteral("/elsewhere"));
        return privateFolderAt(target, 0700) &&
               ::symlink(target.constData(), path.constData()) == 0;
    }
    case Planted::OtherUsersFolder:
        // chown to uid 4242 succeeds only as root; fallbackFolder skips this row otherwise.
        return privateFolderAt(path, 0700) && ::chown(path.constData(), 4242, 4242) == 0;
    case Planted::File:
        // Opening for writing creates an empty regular file where the folder would be.
        return QFile(folder).open(QIODevice::WriteOnly);
    // The fallback folder itself stays absent here. Only XDG_RUNTIME_DIR points at an open 0777
    // folder, and that variable is not restored afterwards.
    case Planted::OpenRuntimeFolder: {
        const QByteArray runtime = QFile::encodeName(temp + QStringLiteral("/runtime"));
        if (!privateFolderAt(runtime, 0777))
            return false;
        qputenv("XDG_RUNTIME_DIR", runtime);
        return true;
    }
    }
    return false;
}

} // namespace

// Registered with the meta-type system so Planted can be a QTest data column.
Q_DECLARE_METATYPE(Planted)

class PadLinkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void parseLine_data();
    void parseLine();
    void linesAcrossChunks();
    void peerCredentials();

    void linkTalksToPad();
    void linkFindsPadStartedLater();
    void padServerObeysQuitOnly();
    void secondPadSeesFirst();
    void staleNameTakenOver();
    void fallbackFolder_data();
    void fallbackFolder();
    void padRefusesForeignFolder();
    void padServerCapsConnections();

    void startFails_data();
    void startFails();
    void padProgramOfLayout_data();
    void padProgramOfLayout();
    void realPadStartsOnceAndQuits();

private:
    // Created once in initTestCase. cleanup calls killPads after every test so no pad process
    // outlives the test that started it.
    std::unique_ptr<PadFixture> m_pads;
};

// A failed QVERIFY here stops the whole run, since every later test relies on the fixture.
void PadLinkTest::initTestCase() {
    m_pads = std::make_unique<PadFixture>();
    QVERIFY(m_pads->isValid());
}

void PadLinkTest::cleanup() {
    m_pads->killPads();
    setProgramFolder({});
}

// The rows pin the protocol. "quit" must be exact and lower case; a trailing CR is tolerated.
// "text " needs a single space and a non-empty rest. Anything else is Unknown with empty text. Bad
// UTF-8 becomes U+FFFD instead of rejecting the line.
void PadLinkTest::parseLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const int quit = int(Message::Kind::Quit);
    const int text = int(Message::Kind::Text);
    const int unknown = int(Message::Kind::Unknown);
    QTest::newRow("quit") << QByteArray("quit") << quit << QString();
    QTest::newRow("quit crlf") << QByteArray("quit\r") << quit << QString();
    QTest::newRow("one character") << QByteArray("text 十") << text << QStringLiteral("十");
    QTest::newRow("several") << QByteArray("text 你 好") << text << QStringLiteral("你 好");
    QTest::newRow("empty text") << QByteArray("text ") << unknown << QString();
    QTest::newRow("no space") << QByteArray("text十") << unknown << QString();
    QTest::newRow("upper case") << QByteArray("QUIT") << unknown << QString();
    QTest::newRow("quit with more") << QByteArray("quit now") << unknown << QString();
    QTest::newRow("empty") << QByteArray() << unknown << QString();
    QTest::newRow("bad utf-8") << QByteArray("text \xff") << text << QStringLiteral("\uFFFD");
}

void PadLinkTest::parseLine() {
    QFETCH(QByteArray, line);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const Message message = padchannel::parseLine(line);
    QCOMPARE(int(message.kind), kind);
    QCOMPARE(message.text, text);
}

// The reader keeps partial bytes between feeds, even half a UTF-8 character: e5 8d, then 81, gives
// 十. The blank line between two newlines comes out as an empty entry, and the trailing "te" stays
// buffered.
void PadLinkTest::linesAcrossChunks() {
    padchannel::LineReader reader;
    QCOMPARE(reader.feed("te"), QList<QByteArray>());
    QCOMPARE(reader.feed("xt \xe5\x8d"), QList<QByteArray>());
    QCOMPARE(reader.feed("\x81\nquit\n\nte"), (QList<QByteArray>{"text 十", "quit", ""}));

    // An endless line is dropped whole; the reader recovers at the next line.
    const QByteArray flood(padchannel::LineReader::kMaxLine, 'x');
    // Together with the buffered "te", this exceeds kMaxLine, so it is thrown away rather than
    // returned.
    QCOMPARE(reader.feed(flood), QList<QByteArray>());
    // "quit" has no newline before it, so it still belongs to the overlong line and is dropped
    // with it. Only "text 人" after that newline is kept, and it waits for its own "\n".
    QCOMPARE(reader.feed(flood + "quit\ntext 人"), QList<QByteArray>());
    QCOMPARE(reader.feed("\n"), QList<QByteArray>{"text 人"});

    // The text a pad sends survives the trip, line breaks included.
    const QList<QByteArray> sent = reader.feed(padchannel::textLine(QStringLiteral("上\n下")));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(padchannel::parseLine(sent.first()).text, QStringLiteral("上下"));
}

// Both ends of a socketpair belong to this process, so each peer's uid is our own. value_or(~0u)
// turns a missing value into a failed comparison.
void PadLinkTest::peerCredentials() {
    int pair[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    QCOMPARE(padchannel::peerUid(pair[0]).value_or(~0u), unsigned(::getuid()));
    QVERIFY(padchannel::peerIsOwnUser(pair[1]));
    ::close(pair[0]);
    ::close(pair[1]);

    // Descriptors that are no socket tell nothing, and are not trusted.
    int pipeEnds[2];
    QCOMPARE(::pipe(pipeEnds), 0);
    QVERIFY(!padchannel::peerUid(pipeEnds[0]).has_value());
    QVERIFY(!padchannel::peerIsOwnUser(pipeEnds[0]));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    // An invalid descriptor is refused like the pipe.
    QVERIFY(!padchannel::peerIsOwnUser(-1));
}

// The listening pad exists before PadLink is built, so the link is already connected right after
// construction. "hello" and the pad's own "quit" are ignored, and 十 is split across two writes, so
// exactly two texts arrive.
void PadLinkTest::linkTalksToPad() {
    // A stand-in pad that sends raw lines, including ones the link must ignore.
    QLocalServer pad;
    QVERIFY(pad.listen(padchannel::serverName()));
    PadLink link;
    QSignalSpy texts(&link, &PadLink::textRecognized);
    QVERIFY(link.isRunning());
    QVERIFY(pad.waitForNewConnection(kPadTimeoutMs));
    QLocalSocket* toLink = pad.nextPendingConnection();
    QVERIFY(toLink);

    toLink->write("hello\ntext \xe5\x8d");
    toLink->flush();
    toLink->write("\x81\nquit\ntext 人\n");
    toLink->flush();
    QTRY_COMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0).at(0).toString(), QStringLiteral("十"));
    QCOMPARE(texts.at(1).at(0).toString(), QStringLiteral("人"));

    link.quit();
    // 5 is the length of "quit\n", the only thing link.quit() sends.
    QTRY_COMPARE(toLink->bytesAvailable(), 5);
    QCOMPARE(toLink->readAll(), QByteArray("quit\n"));

    // Once the pad is gone, the link says so.
    toLink->abort();
    pad.close();
    // Checked with no event-loop wait, so isRunning must see the closed pad at once. The second
    // quit() runs with no pad there.
    QVERIFY(!link.isRunning());
    link.quit();
}

// The link exists before any pad and is never told to connect. QTRY's wait gives it time to find
// the pad on its own.
void PadLinkTest::linkFindsPadStartedLater() {
    PadLink link;
    QVERIFY(!link.isRunning());
    PadServer pad;
    QCOMPARE(pad.start(), PadServer::StartResult::Listening);
    // The link connects by itself; a pad then reaches it without being asked.
    QSignalSpy texts(&link, &PadLink::textRecognized);
    QTRY_COMPARE(pad.clientCount(), 1);
    pad.sendText(QStringLiteral("字"));
    QTRY_COMPARE(texts.size(), 1);
    QCOMPARE(texts.at(0).at(0).toString(), QStringLiteral("字"));
}

// The half line "qu" must not count as a quit; the 50 ms wait gives a wrong early match the chance
// to show. Only "it\n" completes it.
void PadLinkTest::padServerObeysQuitOnly() {
    PadServer pad;
    QCOMPARE(pad.start(), PadServer::StartResult::Listening);
    QSignalSpy quits(&pad, &PadServer::quitRequested);
    QLocalSocket client;
    client.connectToServer(padchannel::serverName());
    QVERIFY(client.waitForConnected(kPadTimeoutMs));
    QTRY_COMPARE(pad.clientCount(), 1);

    client.write("nonsense\ntext 十\nqu");
    client.flush();
    QTest::qWait(50);
    QCOMPARE(quits.size(), 0);
    client.write("it\n");
    client.flush();
    QTRY_COMPARE(quits.size(), 1);

    pad.sendText(QStringLiteral("好"));
    // 9 bytes are "text " (5), the three UTF-8 bytes of 好, and "\n".
    QTRY_COMPARE(client.bytesAvailable(), 9);
    QCOMPARE(client.readAll(), QByteArray("text \xe5\xa5\xbd\n"));
}

// A second server on the same name finds the first answering, reports AlreadyRunning and stays
// non-listening.
void PadLinkTest::secondPadSeesFirst() {
    PadServer first;
    QCOMPARE(first.start(), PadServer::StartResult::Listening);
    PadServer second;
    QCOMPARE(second.start(), PadServer::StartResult::AlreadyRunning);
    QVERIFY(!second.isListening());
}

// A socket file with no server behind it keeps the link disconnected. The pad then takes the name
// over, and the link reports running right after start with no wait.
void PadLinkTest::staleNameTakenOver() {
    QVERIFY(leaveStaleSocket(padchannel::serverName()));
    PadLink link;
    QVERIFY(!link.isRunning());
    PadServer pad;
    QCOMPARE(pad.start(), PadServer::StartResult::Listening);
    QVERIFY(link.isRunning());
}

// logged is a regular-expression fragment, with parentheses escaped, matched after "does not use
// <path>: ". Modes are written in octal without the leading zero, so 01777 appears as "1777".
void PadLinkTest::fallbackFolder_data() {
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("logged"); // why a folder is refused
    const QString open = QStringLiteral("other users may use it \\(mode %1\\)");
    QTest::newRow("nothing yet") << Planted::Nothing << true << QString();
    QTest::newRow("a private folder") << Planted::PrivateFolder << true << QString();
    QTest::newRow("runtime folder open to others")
        << Planted::OpenRuntimeFolder << true << open.arg(QStringLiteral("0777"));
    QTest::newRow("open to others")
        << Planted::OpenToOthers << false << open.arg(QStringLiteral("0777"));
    QTest::newRow("open to the group")
        << Planted::OpenToGroup << false << open.arg(QStringLiteral("0750"));
    QTest::newRow("world-writable and sticky")
        << Planted::WorldWritableSticky << false << open.arg(QStringLiteral("1777"));
    QTest::newRow("a symbolic link")
        << Planted::LinkToPrivateFolder << false << QStringLiteral("it is a symbolic link");
    QTest::newRow("another user's")
        << Planted::OtherUsersFolder << false << QStringLiteral("it belongs to user 4242");
    QTest::newRow("a file") << Planted::File << false << QStringLiteral("it is not a folder");
}

// When the folder is refused, serverName returns empty and a server started on that name fails
// without creating anything, even where a link leads. When it is used, the name lies in the
// folder, which is then a real directory of exactly 0700.
void PadLinkTest::fallbackFolder() {
    QFETCH(Planted, planted);
    QFETCH(bool, used);
    QFETCH(QString, logged);
    if (planted == Planted::OtherUsersFolder && ::geteuid() != 0)
        QSKIP("giving a folder to another user needs root");
    FallbackFolder fallback;
    QVERIFY(fallback.isValid());
    QVERIFY(plant(planted, fallback.path(), fallback.temp()));
    // Registers the expected warning before the call that will log it. With an empty logged value
    // nothing is expected, so any warning fails the test.
    const auto expectLog = [&logged] {
        if (!logged.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("does not use .*: ") + logged));
    };

    expectLog();
    const QString name = padchannel::serverName();
    if (!used) {
        QVERIFY2(name.isEmpty(), qPrintable(name));
        PadServer pad;
        QCOMPARE(pad.start(name), PadServer::StartResult::Failed);
        // Nothing was put in the folder, nor where a link leads.
        QVERIFY(QDir(fallback.path()).isEmpty());
        return;
    }
    QCOMPARE(QFileInfo(name).absolutePath(), fallback.path());
    struct stat info {};
    // lstat, not stat, so a symbolic link to a directory would fail S_ISDIR.
    QCOMPARE(::lstat(QFile::encodeName(fallback.path()).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    // Masking with 07777 keeps the setuid, setgid and sticky bits, so a sticky 01700 folder would
    // not pass.
    QCOMPARE(info.st_mode & 07777, mode_t(0700));

    // Both ends find each other there.
    PadServer pad;
    QCOMPARE(pad.start(name), PadServer::StartResult::Listening);
    // The link looks the name up itself and logs the same refusal again.
    expectLog();
    PadLink link;
    QVERIFY(link.isRunning());
    QTRY_COMPARE(pad.clientCount(), 1);
}

// Runs the real pad program. Both the fallback folder and the runtime-<user> folder under
// fallback.temp() are open 0777, so the pad has nowhere to listen and must exit with code 1. It
// explains why on stderr only because LINVORA_DEBUG is set to 1.
void PadLinkTest::padRefusesForeignFolder() {
    FallbackFolder fallback;
    QVERIFY(fallback.isValid());
    QVERIFY(plant(Planted::OpenToOthers, fallback.path(), fallback.temp()));
    // The runtime folder the pad's start would give Qt is open to others as well,
    // so the channel falls back to its own folder.
    const passwd* user = ::getpwuid(::geteuid());
    QVERIFY(user);
    QVERIFY(plant(Planted::OpenToOthers,
                  fallback.temp() + QStringLiteral("/runtime-") + QFile::decodeName(user->pw_name),
                  fallback.temp()));
    QProcess pad;
    // The pad tells why only when asked to.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LINVORA_DEBUG"), QStringLiteral("1"));
    pad.setProcessEnvironment(environment);
    pad.start(QStringLiteral(LINVORA_PAD_EXE), {});
    QVERIFY(pad.waitForFinished(kPadTimeoutMs));
    QCOMPARE(pad.exitStatus(), QProcess::NormalExit);
    QCOMPARE(pad.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(pad.readAllStandardError());
    QVERIFY2(errors.contains(fallback.path() + QStringLiteral(": other users may use it")),
             qPrintable(errors));
}

// All kMaxClients + 4 sockets connect at the socket level, but the server keeps only kMaxClients
// and drops the rest, which end up unconnected.
void PadLinkTest::padServerCapsConnections() {
    PadServer pad;
    QCOMPARE(pad.start(), PadServer::StartResult::Listening);
    const int extra = 4;
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (int i = 0; i < PadServer::kMaxClients + extra; ++i) {
        clients.push_back(std::make_unique<QLocalSocket>());
        clients.back()->connectToServer(padchannel::serverName());
        QVERIFY(clients.back()->waitForConnected(kPadTimeoutMs));
    }
    QTRY_COMPARE(pad.clientCount(), PadServer::kMaxClients);
    for (int i = PadServer::kMaxClients; i < PadServer::kMaxClients + extra; ++i)
        QTRY_COMPARE(clients[i]->state(), QLocalSocket::UnconnectedState);

    // Those let in are still served, and one that leaves makes room for another.
    pad.sendText(QStringLiteral("好"));
    // 9 bytes, the same "text 好\n" line as in padServerObeysQuitOnly.
    QTRY_COMPARE(clients.front()->bytesAvailable(), 9);
    clients.front()->disconnectFromServer();
    QTRY_COMPARE(pad.clientCount(), PadServer::kMaxClients - 1);
    PadLink link;
    QVERIFY(link.isRunning());
    // The slot freed by the first client is taken by the new PadLink.
    QTRY_COMPARE(pad.clientCount(), PadServer::kMaxClients);
}

// Four ways the pad can't start: no Data/hand folder; the folder without the program; a file with
// a shebang but no execute bit; and a directory standing at the program's path.
void PadLinkTest::startFails_data() {
    QTest::addColumn<QString>("layout");
    QTest::newRow("no hand folder") << QString();
    QTest::newRow("program missing") << QStringLiteral("folder");
    QTest::newRow("not executable") << QStringLiteral("file");
    QTest::newRow("a folder") << QStringLiteral("dir");
}

void PadLinkTest::startFails() {
    QFETCH(QString, layout);
    DataFixture data;
    const QString program = data.path(QStringLiteral("Data/hand/linvora-handwrite"));
    if (layout == u"folder")
        QVERIFY(QDir().mkpath(data.path(QStringLiteral("Data/hand"))));
    else if (layout == u"file")
        data.writeFile(QStringLiteral("Data/hand/linvora-handwrite"), "#!/bin/sh\n");
    else if (layout == u"dir")
        QVERIFY(QDir().mkpath(program));
    setProgramFolder(data.root());
    // padProgram names the expected path even when nothing usable is there; only start() fails.
    QCOMPARE(PadLink::padProgram(), program);
    PadLink link;
    QVERIFY(!link.start());
    QVERIFY(!link.isRunning());
}

// The rows fix the order of choice. A pad executable in Data/hand beside the program folder wins
// over the installed lib/linvora one. A non-executable installed pad is skipped. With no usable
// pad, the answer is the Data/hand path under the program folder, even though it does not exist.
void PadLinkTest::padProgramOfLayout_data() {
    // Pad files in a tree around the executable's folder bin/ ("*" marks an
    // executable one), and the one that is started.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    const QString installedData = QStringLiteral("share/linvora/Data/systxt/Set.ini");
    const QString installedPad = QStringLiteral("lib/linvora/linvora-handwrite");
    QTest::newRow("installed") << QStringList{installedData, installedPad + u'*'} << installedPad;
    QTest::newRow("beside the data wins")
        << QStringList{"bin/Data/hand/linvora-handwrite*", installedPad + u'*'}
        << "bin/Data/hand/linvora-handwrite";
    QTest::newRow("installed data, pad beside it")
        << QStringList{"share/linvora/Data/hand/linvora-handwrite*", installedPad + u'*'}
        << "share/linvora/Data/hand/linvora-handwrite";
    QTest::newRow("installed pad not executable")
        << QStringList{installedData, installedPad} << "share/linvora/Data/hand/linvora-handwrite";
    QTest::newRow("no pad anywhere")
        << QStringList{installedData} << "share/linvora/Data/hand/linvora-handwrite";
}

void PadLinkTest::padProgramOfLayout() {
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    DataFixture tree;
    QVERIFY(QDir().mkpath(tree.path(QStringLiteral("bin"))));
    // A trailing "*" marks a file that gets the owner execute bit; it is chopped before the file
    // is written.
    for (QString file : files) {
        const bool executable = file.endsWith(u'*');
        if (executable)
            file.chop(1);
        tree.writeFile(file, "#!/bin/sh\n");
        if (executable)
            QVERIFY(QFile::setPermissions(tree.path(file),
                                          QFile::permissions(tree.path(file)) | QFile::ExeOwner));
    }
    const QString bin = tree.path(QStringLiteral("bin"));
    // The program folder comes from the same tree, so Data/hand is looked for beside the data that
    // programFolderOf picks.
    setProgramFolder(programFolderOf(bin));
    QCOMPARE(PadLink::padProgram(bin), tree.path(expected));
}

// After installPad, Data/hand is renamed to Data/HAND, so starting works only if the program's
// path is resolved case-insensitively. The second start() must also return true without launching
// a second pad, hence the count of exactly 1.
void PadLinkTest::realPadStartsOnceAndQuits() {
    DataFixture data;
    QVERIFY(PadFixture::installPad(data));
    // The program folder's case need not match the path as the program writes it.
    QVERIFY(QDir(data.root()).rename(QStringLiteral("Data/hand"), QStringLiteral("Data/HAND")));
    setProgramFolder(data.root());

    PadLink link;
    QSignalSpy texts(&link, &PadLink::textRecognized);
    QVERIFY(link.start());
    QVERIFY(link.start());
    QTRY_VERIFY_WITH_TIMEOUT(link.isRunning(), kPadTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_pads->pads().size(), 1, kPadTimeoutMs);

    link.quit();
    QTRY_COMPARE_WITH_TIMEOUT(m_pads->pads().size(), 0, kPadTimeoutMs);
    QVERIFY(!link.isRunning());
    QCOMPARE(texts.size(), 0);
}

QTEST_MAIN(PadLinkTest)
#include "tst_pad_link.moc"
