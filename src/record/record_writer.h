// The learning record as the program uses it: the events the windows report are
// stamped with the time and the profile studying now, queued, and written in
// batches on the record's own thread, so an answer costs the user-interface thread
// next to nothing. Reads run on that thread too, after everything queued so far
// has been written, and the caller waits for them (they take milliseconds).
#pragma once

#include "record/learning_events.h"
#include "record/record_store.h"

#include <QDateTime>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <functional>
#include <type_traits>

namespace linvora::record {

class RecordWorker;

class RecordWriter : public QObject, public LearningEvents {
    Q_OBJECT
public:
    explicit RecordWriter(QObject* parent = nullptr);
    ~RecordWriter() override;

    RecordStore::OpenReport open(const QString& path);
    bool isOpen() const { return m_open; }

    // The record's clock; tests and the --days-ahead option move it.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const;
    // The local day of now(), whichever time spec the clock gives.
    QDate today() const { return now().toLocalTime().date(); }

    // The profile the events belong to.
    int profile() const { return m_profile; }
    void setProfile(int id);

    void lessonOpened(const LessonRef& lesson) override;
    void characterStudied(const LessonRef& lesson, const QString& character,
                          int lessonCharacters) override;
    void answered(const Answer& answer) override;
    void drillFinished(const LessonRef& lesson, int drill, int right, int total) override;
    void dictationFinished(const LessonRef& lesson, int right, int total) override;
    void testScored(const LessonRef& lesson, Source source, const QString& paper,
                    double score) override;

    // Books the time spent in the open lesson so far. It runs each minute, so a
    // program that is killed or loses its display loses a minute at most.
    void countLessonTime();

    // Writes what is queued and waits for it.
    void flush();
    // Runs `f` with the store on the record's thread, after the queue is written,
    // and returns its result.
    template <typename F> auto read(F&& f) -> std::invoke_result_t<F, RecordStore&> {
        using R = std::invoke_result_t<F, RecordStore&>;
        if constexpr (std::is_void_v<R>) {
            runOnWorker([&](RecordStore& store) { f(store); });
        } else {
            R result{};
            runOnWorker([&](RecordStore& store) { result = f(store); });
            return result;
        }
    }

signals:
    // A batch was written; marks and counts may have changed.
    void written();
    // A batch could not be written (the reason, for the log and one message).
    void writeFailed(const QString& reason);

private:
    void post(RecordEvent event);
    void closeLessonTime();
    void runOnWorker(const std::function<void(RecordStore&)>& f);

    QThread m_thread;
    RecordWorker* m_worker = nullptr;
    std::function<QDateTime()> m_clock;
    bool m_open = false;
    int m_profile = 0;
    LessonRef m_lesson;
    QDateTime m_lessonSince;
    qint64 m_visitSeconds = 0; // booked for this visit of m_lesson
    QTimer* m_lessonTimer = nullptr;
};

} // namespace linvora::record
