/*
 * Talks to the handwriting pad process over a local socket. The constructor wires the socket's
 * signals and starts a once-a-second timer that retries the connection while the socket is
 * unconnected, so a pad started later is picked up without further calls. A connection counts only
 * after verifyPeer confirms the peer runs as the same user. Until then incoming bytes are thrown
 * away, and every drop or reset clears the verified flag and the line reader. Verified lines are
 * parsed, and text messages are re-emitted as textRecognized. isRunning and quit block, with short
 * timeouts.
 */
#include "cards/pad_link.h"

#include "data/data_paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

namespace linvora {

namespace {

// How often a pad started by someone else is looked for.
constexpr int kReconnectMs = 1000;
// kConnectTimeoutMs bounds isRunning's blocking connect; kWriteTimeoutMs bounds how long quit
// waits for its line to be written.
constexpr int kConnectTimeoutMs = 500;
constexpr int kWriteTimeoutMs = 1000;

// The empty test comes first; otherwise a nonexistent path simply fails isFile.
bool isProgramFile(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

} // namespace

PadLink::PadLink(QObject* parent)
    : QObject(parent), m_serverName(padchannel::serverName()), m_socket(new QLocalSocket(this)) {
    // An unverified peer is aborted. That returns the socket to the unconnected state, so the next
    // timer tick tries again.
    connect(m_socket, &QLocalSocket::connected, this, [this] {
        if (!verifyPeer())
            resetConnection();
    });
    connect(m_socket, &QLocalSocket::readyRead, this, &PadLink::readLines);
    // Clearing the reader means a half line from the old connection is never joined to the start
    // of the next one.
    connect(m_socket, &QLocalSocket::disconnected, this, [this] {
        m_verified = false;
        m_reader = {};
    });
    connect(&m_reconnect, &QTimer::timeout, this, &PadLink::connectQuietly);
    m_reconnect.start(kReconnectMs);
    connectQuietly();
}

// Members are destroyed before QObject deletes the child socket, so the socket's signals are cut
// here. Otherwise a disconnected emitted during teardown would run the lambda on an already
// destroyed m_reader.
PadLink::~PadLink() {
    m_socket->disconnect(this);
}

QString PadLink::padProgram() {
    return padProgram(QCoreApplication::applicationDirPath());
}

// The Data\hand path wins when it is a program file, or unchecked when no folder is given.
// Otherwise the installed helper is tried. When neither exists, besideData is returned anyway, and
// start() then rejects it.
QString PadLink::padProgram(const QString& executableFolder) {
    const QString besideData = resolvePath(QStringLiteral("Data\\hand\\linvora-handwrite"));
    if (isProgramFile(besideData) || executableFolder.isEmpty())
        return besideData;
    const QString installed =
        helperFolderOf(executableFolder) + QStringLiteral("/linvora-handwrite");
    return isProgramFile(installed) ? installed : besideData;
}

// The pad runs in its own folder as working directory. True means only that the process launched,
// not that its channel is up yet.
bool PadLink::start() {
    const QString program = padProgram();
    if (!isProgramFile(program))
        return false;
    // The pad opens its channel a moment later; the reconnect timer picks it up.
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}

// waitForReadyRead(0) processes pending socket events, so a disconnect runs the lambda that clears
// m_verified; that is why the test repeats. A connect already in progress is waited on, not
// aborted and restarted.
bool PadLink::isRunning() {
    if (m_verified && m_socket->state() == QLocalSocket::ConnectedState) {
        // Notice a pad that has gone since the last turn of the event loop.
        m_socket->waitForReadyRead(0);
        if (m_verified && m_socket->state() == QLocalSocket::ConnectedState)
            return true;
    }
    if (m_serverName.isEmpty())
        return false;
    if (m_socket->state() != QLocalSocket::ConnectingState) {
        resetConnection();
        m_socket->connectToServer(m_serverName);
    }
    if (!m_socket->waitForConnected(kConnectTimeoutMs) || !verifyPeer()) {
        resetConnection();
        return false;
    }
    return true;
}

// The write is flushed with a bounded wait, because this method returns without running the event
// loop that would otherwise send it. It does not wait for the pad to exit.
void PadLink::quit() {
    if (!isRunning())
        return;
    m_socket->write(padchannel::quitLine());
    if (m_socket->bytesToWrite() > 0)
        m_socket->waitForBytesWritten(kWriteTimeoutMs);
}

// The attempt is made only when unconnected, so a tick during a pending connect leaves that
// connect alone. An empty server name means no attempt is ever made.
void PadLink::connectQuietly() {
    if (!m_serverName.isEmpty() && m_socket->state() == QLocalSocket::UnconnectedState)
        m_socket->connectToServer(m_serverName);
}

bool PadLink::verifyPeer() {
    m_verified = m_socket->state() == QLocalSocket::ConnectedState &&
                 padchannel::peerIsOwnUser(m_socket->socketDescriptor());
    return m_verified;
}

// Bytes from an unverified peer are read and dropped, so they are neither buffered nor parsed once
// verification succeeds. feed keeps a trailing partial line until more data arrives. Message kinds
// other than Text are ignored.
void PadLink::readLines() {
    if (!m_verified) {
        m_socket->readAll();
        return;
    }
    const QList<QByteArray> lines = m_reader.feed(m_socket->readAll());
    for (const QByteArray& line : lines) {
        const padchannel::Message message = padchannel::parseLine(line);
        if (message.kind == padchannel::Message::Kind::Text)
            emit textRecognized(message.text);
    }
}

// abort drops the connection at once, without flushing. The socket ends up unconnected, which lets
// the reconnect timer try again.
void PadLink::resetConnection() {
    m_verified = false;
    m_reader = {};
    m_socket->abort();
}

} // namespace linvora
