#include "media/movie/movie_watchdog.h"

#include "common/logging.h"
#include "media/movie/movie_content.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWidget>
#include <QQuickWindow>

#include <cstdio>
#include <pthread.h>
#include <unistd.h>

namespace linvora {

namespace {

// Often enough to catch a stall soon after the limit, rarely enough to cost
// nothing while a movie just sits there.
constexpr std::chrono::milliseconds kCheckInterval{50};

const QEvent::Type kPingEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kRecoverEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

qint64 residentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    unsigned long size = 0;
    unsigned long resident = 0;
    const int read = std::fscanf(file, "%lu %lu", &size, &resident);
    std::fclose(file);
    return read == 2 ? qint64(resident) * sysconf(_SC_PAGESIZE) : 0;
}

clockid_t currentThreadClock() {
    clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
    pthread_getcpuclockid(pthread_self(), &clock);
    return clock;
}

std::chrono::nanoseconds processorTime(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

} // namespace

MovieWatchdog::MovieWatchdog(QQmlEngine* engine, MovieLimits limits)
    : m_engine(engine), m_limits(limits), m_uiClock(currentThreadClock()) {
    // Every script a movie runs on its own starts with an event to one of its
    // objects; seeing those events is how a stall is laid at a movie's door.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_thread = std::thread([this] { run(); });
}

MovieWatchdog::~MovieWatchdog() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
    if (m_interrupted)
        m_engine->setInterrupted(false);
}

void MovieWatchdog::setLimits(MovieLimits limits) {
    std::lock_guard lock(m_mutex);
    m_limits = limits;
}

void MovieWatchdog::watch(QmlMovie* movie) {
    m_movies.append({movie, ++m_lastSerial});
    {
        std::lock_guard lock(m_mutex);
        ++m_watched;
        m_rebase = true;
        m_seen = processorTime(m_uiClock);
    }
    m_wake.notify_all();
}

void MovieWatchdog::unwatch(QmlMovie* movie) {
    if (m_movies.removeIf([movie](const Watched& w) { return w.movie == movie; }) == 0)
        return;
    std::lock_guard lock(m_mutex);
    --m_watched;
}

quint64 MovieWatchdog::serialOf(const QmlMovie* movie) const {
    for (const Watched& watched : m_movies) {
        if (movie && watched.movie == movie)
            return watched.serial;
    }
    return 0;
}

MovieWatchdog::Saved MovieWatchdog::enter(Activity activity, QmlMovie* movie) {
    const quint64 serial = serialOf(movie);
    std::lock_guard lock(m_mutex);
    const Saved outer{m_activity, m_scriptMovie, m_scriptDepth};
    // Our code called from script may run an event loop of its own (a message
    // box), whose events are told apart again.
    m_scriptDepth = activity == Script ? m_scriptDepth + 1 : 0;
    // Coming from our own code, no script is running: an interruption meant for
    // an earlier stall must not hit the script we are about to call.
    if (activity == Script && m_activity != Script && m_interrupted) {
        m_engine->setInterrupted(false);
        m_interrupted = false;
    }
    m_activity = activity;
    m_scriptMovie = serial;
    m_seen = processorTime(m_uiClock);
    return outer;
}

void MovieWatchdog::leave(const Saved& outer) {
    std::lock_guard lock(m_mutex);
    m_activity = static_cast<Activity>(outer.activity);
    m_scriptMovie = outer.movie;
    m_scriptDepth = outer.scriptDepth;
    m_seen = processorTime(m_uiClock);
}

MovieWatchdog::ScriptScope::ScriptScope(MovieWatchdog* watchdog, QmlMovie* movie)
    : m_watchdog(watchdog) {
    if (m_watchdog)
        m_outer = m_watchdog->enter(Script, movie);
}

MovieWatchdog::ScriptScope::~ScriptScope() {
    if (m_watchdog)
        m_watchdog->leave(m_outer);
}

MovieWatchdog::NativeScope::NativeScope(MovieWatchdog* watchdog) : m_watchdog(watchdog) {
    if (m_watchdog)
        m_outer = m_watchdog->enter(Native, nullptr);
}

MovieWatchdog::NativeScope::~NativeScope() {
    if (m_watchdog)
        m_watchdog->leave(m_outer);
}

quint64 MovieWatchdog::movieOf(QObject* object) const {
    QQmlContext* context = qmlEngine(object) == m_engine ? qmlContext(object) : nullptr;
    for (; context; context = context->parentContext()) {
        for (const Watched& watched : m_movies) {
            if (watched.movie && watched.movie->context() == context)
                return watched.serial;
        }
    }
    return 0;
}

bool MovieWatchdog::eventFilter(QObject* watched, QEvent* event) {
    // Inside our own calls into script the scope already says what runs.
    if (m_movies.isEmpty() || m_scriptDepth > 0)
        return false;
    Activity activity = Other;
    quint64 movie = 0;
    if (qmlEngine(watched) == m_engine) {
        // A timer, a queued signal or a deferred call of a movie's own objects.
        activity = Script;
        movie = movieOf(watched);
    } else if (event->type() == QEvent::Timer && qobject_cast<QAnimationDriver*>(watched)) {
        // An animation step of some movie.
        activity = Script;
    } else if (event->isInputEvent()) {
        for (const Watched& candidate : std::as_const(m_movies)) {
            auto* view =
                candidate.movie ? qobject_cast<QQuickWidget*>(candidate.movie->widget()) : nullptr;
            if (view && (watched == view || watched == view->quickWindow())) {
                activity = Script;
                movie = candidate.serial;
                break;
            }
        }
    }
    std::lock_guard lock(m_mutex);
    m_activity = activity;
    m_scriptMovie = movie;
    return false;
}

bool MovieWatchdog::event(QEvent* event) {
    if (event->type() == kPingEvent) {
        std::lock_guard lock(m_mutex);
        m_pingPending = false;
        m_seen = processorTime(m_uiClock);
        return true;
    }
    if (event->type() == kRecoverEvent) {
        recover();
        return true;
    }
    return QObject::event(event);
}

void MovieWatchdog::run() {
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        if (m_watched == 0) {
            m_wake.wait(lock);
            continue;
        }
        m_wake.wait_for(lock, kCheckInterval);
        if (m_quit || m_watched == 0)
            continue;
        lock.unlock();
        const qint64 resident = residentBytes();
        lock.lock();
        if (m_rebase) {
            m_baseline = resident;
            m_rebase = false;
        }
        if (m_cause == Cause::None) {
            const auto limit =
                m_activity == Script ? m_limits.script : m_limits.script * kUnattributedStallFactor;
            if (m_limits.memoryGrowth > 0 && resident - m_baseline > m_limits.memoryGrowth)
                m_cause = Cause::Memory;
            else if (m_activity != Native && processorTime(m_uiClock) - m_seen > limit)
                m_cause = Cause::Stall;
            if (m_cause != Cause::None) {
                m_causeSeen = Clock::now();
                m_stalledIn = m_activity;
                m_stalledMovie = m_scriptMovie;
                if (m_activity != Native) {
                    m_interrupted = true;
                    m_engine->setInterrupted(true);
                }
                // Ahead of everything already queued, so the flag is cleared
                // before anything else gets to run script.
                QCoreApplication::postEvent(this, new QEvent(kRecoverEvent), Qt::HighEventPriority);
            }
        }
        if (!m_pingPending) {
            m_pingPending = true;
            QCoreApplication::postEvent(this, new QEvent(kPingEvent));
        }
    }
}

void MovieWatchdog::recover() {
    Cause cause;
    Activity stalledIn;
    quint64 stalled;
    bool released;
    {
        std::lock_guard lock(m_mutex);
        if (m_interrupted) {
            m_engine->setInterrupted(false);
            m_interrupted = false;
        }
        cause = m_cause;
        m_cause = Cause::None;
        stalledIn = m_stalledIn;
        stalled = m_stalledMovie;
        m_seen = processorTime(m_uiClock);
        // A script lets go of the thread as soon as it is interrupted; the
        // program's own work goes on until it is done.
        released = Clock::now() - m_causeSeen <= kCheckInterval;
        if (cause == Cause::Memory)
            m_rebase = true;
    }
    QList<QmlMovie*> culprits;
    if (cause == Cause::Stall && stalledIn == Script && stalled) {
        // The movie may be gone meanwhile.
        for (const Watched& watched : std::as_const(m_movies)) {
            if (watched.serial == stalled && watched.movie)
                culprits.append(watched.movie);
        }
    } else if (cause == Cause::Memory || stalledIn == Script || released) {
        // Growth cannot be laid at one movie's door, nor can a script started by
        // something other than a movie's own events: then every movie goes.
        for (const Watched& watched : std::as_const(m_movies)) {
            if (watched.movie)
                culprits.append(watched.movie);
        }
    }
    for (QmlMovie* movie : culprits) {
        if (cause == Cause::Memory)
            qCWarning(lcLinvora) << "A movie grew past its memory bound and was unloaded:"
                                 << movie->path();
        else
            qCWarning(lcLinvora) << "A movie's script ran too long and was unloaded:"
                                 << movie->path();
        unwatch(movie);
        movie->stop();
    }
}

} // namespace linvora
