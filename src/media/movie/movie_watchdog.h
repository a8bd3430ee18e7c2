// Stops a movie whose script runs away or whose memory grows without bound, so a
// movie from anywhere can neither freeze the window nor exhaust the machine.
//
// While movies are loaded, the watchdog thread checks every few tens of
// milliseconds: it posts a ping the user-interface thread answers from its event
// loop, reads how long that thread has been busy on the processor since, and reads
// the process's resident size. Our calls into a movie and the
// events to a movie's own objects tell whose script may be running; our answers
// to a movie's calls tell that none is, and are never interrupted. A stall past
// the limit interrupts the engine's script, and back on the user-interface thread
// the movie at fault is unloaded (every movie when that cannot be told).
//
// Locking contract: everything below is called on the user-interface thread,
// except what the watchdog's own thread does inside movie_watchdog.cpp. The state
// both threads share is guarded by one mutex; the only thing the watchdog thread
// does to the engine is QJSEngine::setInterrupted(true), which is thread-safe.
// The flag is cleared again on the user-interface thread, before any other
// script runs.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

class QQmlEngine;

namespace linvora {

class QmlMovie;

// The longest a movie's script may run in one go before it is interrupted.
constexpr std::chrono::milliseconds kScriptTimeLimit{200};
// A stall that cannot be told apart from the program's own work (a script started
// by something other than the movie's own timers, animations and input) is given
// this many times the script limit.
constexpr int kUnattributedStallFactor = 10;
// How far the process may grow above its size when the last movie was loaded.
constexpr qint64 kMemoryGrowthLimit = qint64(384) << 20;

struct MovieLimits {
    std::chrono::milliseconds script = kScriptTimeLimit;
    qint64 memoryGrowth = kMemoryGrowthLimit;
};

class MovieWatchdog : public QObject {
    Q_OBJECT
    // What a scope found when it began, and puts back when it ends.
    struct Saved {
        int activity;
        quint64 movie;
        int scriptDepth;
    };

public:
    // Starts the watchdog thread, which sleeps until a movie is watched.
    MovieWatchdog(QQmlEngine* engine, MovieLimits limits);
    // Stops and joins the thread and leaves the engine not interrupted.
    ~MovieWatchdog() override;

    void setLimits(MovieLimits limits);

    // A movie is watched from its creation until it is destroyed. A stopped
    // movie is told through QmlMovie::stop() and no longer watched.
    void watch(QmlMovie* movie);
    void unwatch(QmlMovie* movie);

    // Marks the user-interface thread as running a movie's script on our call
    // (creation, a variable, a frame script, the frame clock).
    class ScriptScope {
    public:
        ScriptScope(MovieWatchdog* watchdog, QmlMovie* movie);
        ~ScriptScope();
        ScriptScope(const ScriptScope&) = delete;
        ScriptScope& operator=(const ScriptScope&) = delete;

    private:
        MovieWatchdog* m_watchdog;
        Saved m_outer;
    };

    // Marks the user-interface thread as running our code on a movie's call (a
    // command, a sound): however long that takes, the script waiting for it is
    // not interrupted.
    class NativeScope {
    public:
        explicit NativeScope(MovieWatchdog* watchdog);
        ~NativeScope();
        NativeScope(const NativeScope&) = delete;
        NativeScope& operator=(const NativeScope&) = delete;

    private:
        MovieWatchdog* m_watchdog;
        Saved m_outer;
    };

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Activity { Other, Script, Native };
    enum class Cause { None, Stall, Memory };
    using Clock = std::chrono::steady_clock;

    void run();
    // Movies are told apart by serial numbers, which unlike addresses are never
    // reused; 0 stands for no movie in particular.
    struct Watched {
        QPointer<QmlMovie> movie;
        quint64 serial;
    };

    Saved enter(Activity activity, QmlMovie* movie);
    void leave(const Saved& outer);
    void recover();
    quint64 serialOf(const QmlMovie* movie) const;
    quint64 movieOf(QObject* object) const;

    QQmlEngine* m_engine;
    // User-interface thread only.
    QList<Watched> m_movies;
    quint64 m_lastSerial = 0;
    int m_scriptDepth = 0; // our calls into script, since the innermost call out of it

    std::mutex m_mutex;
    std::condition_variable m_wake;
    MovieLimits m_limits;
    bool m_quit = false;
    int m_watched = 0;
    bool m_rebase = false; // take the size anew at the next check
    qint64 m_baseline = 0; // resident bytes when the last movie was loaded
    // The user-interface thread's time on the processor when it was last seen
    // outside script: a thread that waits for the disk or for its turn on a busy
    // machine runs no script.
    const clockid_t m_uiClock;
    std::chrono::nanoseconds m_seen{0};
    Activity m_activity = Other;
    quint64 m_scriptMovie = 0; // whose script runs, when known
    bool m_pingPending = false;
    bool m_interrupted = false; // we set the engine's flag and have not cleared it
    Cause m_cause = Cause::None;
    Clock::time_point m_causeSeen;
    Activity m_stalledIn = Other;
    quint64 m_stalledMovie = 0;
    std::thread m_thread;
};

} // namespace linvora
