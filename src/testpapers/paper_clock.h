// The elapsed-time clock of a paper: a one-second timer that counts from the
// moment the paper is built and shows "用时：MM分SS秒".
#pragma once

#include <QObject>
#include <QTimer>

namespace linvora {

class PaperClock : public QObject {
    Q_OBJECT
public:
    explicit PaperClock(QObject* parent = nullptr);

    // Starts counting from zero.
    void start();
    // Stops counting; the time shown stays.
    void stop();
    // Holds a running clock while something covers the paper; resume() goes on
    // from the same time. A clock that was not running, or was stopped since,
    // stays as it is.
    void pause();
    void resume();
    bool isRunning() const { return m_timer.isActive(); }
    bool isPaused() const { return m_paused; }
    int seconds() const { return m_seconds; }
    QString text() const;

signals:
    void textChanged(const QString& text);

private:
    void tick();

    QTimer m_timer;
    int m_seconds = 0;
    bool m_paused = false;
};

} // namespace linvora
