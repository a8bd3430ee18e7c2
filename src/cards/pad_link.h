// Linvora's side of the handwriting pad: starts the pad program, tells whether a
// pad is running ("is there a window titled 手写输入"), tells it to quit, and
// passes on the characters the pupil writes on it.
#pragma once

#include "handwrite/pad_channel.h"

#include <QObject>
#include <QTimer>

class QLocalSocket;

namespace linvora {

class PadLink : public QObject {
    Q_OBJECT

public:
    explicit PadLink(QObject* parent = nullptr);
    ~PadLink() override;

    // P/Data/hand/linvora-handwrite (portable and build layouts), else the pad in
    // the installed helper folder when it is there.
    static QString padProgram();
    // The same for an executable in `executableFolder`.
    static QString padProgram(const QString& executableFolder);

    // Starts the pad program as its own process (never through a shell). False
    // when the program file is missing or cannot be started. A pad already
    // running stays the only one: the new process sees it and ends.
    bool start();
    // True when a pad of our own user answers on the channel.
    bool isRunning();
    // Tells the running pad to quit; nothing when none runs.
    void quit();

signals:
    // A character (or characters) chosen on the pad.
    void textRecognized(const QString& text);

private:
    void connectQuietly();
    bool verifyPeer();
    void readLines();
    void resetConnection();

    // Settled once: a refused channel folder is reported once, not at every retry.
    const QString m_serverName;
    QLocalSocket* m_socket = nullptr;
    QTimer m_reconnect;
    padchannel::LineReader m_reader;
    bool m_verified = false;
};

} // namespace linvora
