/*
 * Counts whole seconds on a one-second QTimer and emits the elapsed-time text after each tick;
 * only start() resets the count.
 */
#include "testpapers/paper_clock.h"

#include "testpapers/marking.h"

#include <utility>

namespace linvora {

PaperClock::PaperClock(QObject* parent) : QObject(parent) {
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &PaperClock::tick);
}

void PaperClock::start() {
    m_seconds = 0;
    m_paused = false;
    m_timer.start();
}

void PaperClock::stop() {
    m_paused = false;
    m_timer.stop();
}

void PaperClock::pause() {
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_paused = true;
}

void PaperClock::resume() {
    // Clears the flag and returns its old value, so only a clock that pause() held restarts; a
    // repeat call does nothing.
    if (!std::exchange(m_paused, false))
        return;
    m_timer.start();
}

QString PaperClock::text() const {
    return elapsedTimeText(m_seconds);
}

void PaperClock::tick() {
    ++m_seconds;
    emit textChanged(text());
}

} // namespace linvora
