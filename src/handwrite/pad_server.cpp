/*
 * Runs the pad's listening end of the channel. start serialises concurrent starts with a lock
 * file, probes for a live pad of the same user, and only then removes any leftover socket and
 * listens. Each accepted client of the same user gets its own LineReader in m_clients, keyed by
 * its socket; a "quit" line from any client emits quitRequested, and sendText writes to all of
 * them.
 */
#include "handwrite/pad_server.h"

#include <QLocalSocket>
#include <QLockFile>

namespace linvora {

namespace {

// Long enough for a busy pad to answer, short enough not to delay a start.
constexpr int kProbeTimeoutMs = 1000;
constexpr int kLockTimeoutMs = 5000;

// True only when something answers on the name within the timeout and runs as our own user; a peer
// of another user counts as not live, so start goes on to replace the socket.
bool liveOwnPad(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool live = probe.waitForConnected(kProbeTimeoutMs) &&
                      padchannel::peerIsOwnUser(probe.socketDescriptor());
    probe.abort();
    return live;
}

} // namespace

PadServer::PadServer(QObject* parent) : QObject(parent) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &PadServer::acceptClients);
}

PadServer::~PadServer() {
    for (auto& [client, reader] : m_clients) {
        // Disconnecting first means a disconnected signal raised while aborting cannot reach
        // dropClient and erase map entries while this loop walks the map.
        client->disconnect(this);
        client->abort();
    }
}

PadServer::StartResult PadServer::start(const QString& name) {
    if (m_server.isListening())
        return StartResult::Listening;
    if (name.isEmpty())
        return StartResult::Failed;
    // Two pads started together must not both decide the name is free and then
    // remove each other's socket.
    QLockFile lock(name + QStringLiteral(".lock"));
    // The lock is released when `lock` leaves scope on return, after listen has already created
    // the socket.
    if (!lock.tryLock(kLockTimeoutMs))
        return StartResult::Failed;
    if (liveOwnPad(name))
        return StartResult::AlreadyRunning;
    // Reached only when no live pad of ours answered, so a socket left by a crashed pad is removed
    // before listen.
    QLocalServer::removeServer(name);
    return m_server.listen(name) ? StartResult::Listening : StartResult::Failed;
}

void PadServer::sendText(const QString& text) {
    if (text.isEmpty())
        return;
    const QByteArray line = padchannel::textLine(text);
    for (auto& [client, reader] : m_clients) {
        client->write(line);
        client->flush();
    }
}

void PadServer::acceptClients() {
    while (QLocalSocket* client = m_server.nextPendingConnection()) {
        // Clients over the limit or of another user are closed at once and deleted later, never
        // entering m_clients.
        if (clientCount() >= kMaxClients ||
            !padchannel::peerIsOwnUser(client->socketDescriptor())) {
            client->abort();
            client->deleteLater();
            continue;
        }
        m_clients.emplace(client, padchannel::LineReader{});
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readClient(client); });
        connect(client, &QLocalSocket::disconnected, this, [this, client] { dropClient(client); });
        // Bytes that arrived before the readyRead connection was made would otherwise wait for
        // another readyRead.
        if (client->bytesAvailable() > 0)
            readClient(client);
    }
}

void PadServer::readClient(QLocalSocket* client) {
    const auto it = m_clients.find(client);
    if (it == m_clients.end())
        return;
    const QList<QByteArray> lines = it->second.feed(client->readAll());
    for (const QByteArray& line : lines) {
        if (padchannel::parseLine(line).kind == padchannel::Message::Kind::Quit) {
            emit quitRequested();
            // Stops at the first quit; later lines from the same read are not looked at.
            return;
        }
    }
}

void PadServer::dropClient(QLocalSocket* client) {
    // erase returns 0 for a client already dropped, so a repeated disconnected signal cannot
    // schedule a second deleteLater.
    if (m_clients.erase(client) > 0)
        client->deleteLater();
}

} // namespace linvora
