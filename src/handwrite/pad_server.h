// The pad's end of the channel: listens under the channel name, accepts only
// peers of our own user, obeys "quit" and sends the chosen characters.
#pragma once

#include "handwrite/pad_channel.h"

#include <QLocalServer>
#include <QObject>

#include <map>

class QLocalSocket;

namespace linvora {

class PadServer : public QObject {
    Q_OBJECT

public:
    enum class StartResult { Listening, AlreadyRunning, Failed };

    // One Linvora, and the odd probe, is all a pad talks to; connections past
    // this are closed at once, so they cannot pile up.
    static constexpr int kMaxClients = 16;

    explicit PadServer(QObject* parent = nullptr);
    ~PadServer() override;

    // Takes the channel name. A live pad of our user already holding it gives
    // AlreadyRunning; a name left behind by a crashed pad is taken over; no name
    // (no private folder for it) gives Failed.
    StartResult start(const QString& name = padchannel::serverName());
    bool isListening() const { return m_server.isListening(); }

    // Sends "text <characters>" to every connected Linvora.
    void sendText(const QString& text);
    int clientCount() const { return int(m_clients.size()); }

signals:
    void quitRequested();

private:
    void acceptClients();
    void readClient(QLocalSocket* client);
    void dropClient(QLocalSocket* client);

    QLocalServer m_server;
    std::map<QLocalSocket*, padchannel::LineReader> m_clients;
};

} // namespace linvora
