/*
 * RecordWriter keeps a RecordWorker on its own thread, and the worker owns the store and a queue
 * of events. post() stamps each event on the caller's thread and hands it to the worker with a
 * queued call. The worker writes the queue in one transaction 200 ms after the first event, or at
 * once when 256 are waiting, and its written and writeFailed signals are relayed through the
 * writer. flush(), read() and open() go through runOnWorker, which writes the queue first and
 * blocks the caller until the function has run. A one-minute timer books lesson time, capped per
 * visit.
 */
#include "record/record_writer.h"

#include "common/logging.h"

#include <QTimer>

#include <algorithm>

namespace linvora::record {

namespace {

// How long events wait to be written together, and how many make a batch at once.
constexpr int kBatchMs = 200;
constexpr int kBatchSize = 256;
// Time in a lesson counts up to this much per choice: a window left open over
// night is not an evening of study.
constexpr qint64 kMostSecondsPerVisit = 30 * 60;
// How often the time in the open lesson is booked.
constexpr int kLessonTimeMs = 60 * 1000;

} // namespace

// Lives on the record's thread and owns the store and the queue there.
class RecordWorker : public QObject {
    Q_OBJECT
public:
    // Built on the writer's thread and moved afterwards, so every member object must be a child to
    // follow it.
    RecordWorker() {
        // A child, so that it moves to the record's thread with the worker.
        m_timer.setParent(this);
        m_timer.setSingleShot(true);
        m_timer.setInterval(kBatchMs);
        connect(&m_timer, &QTimer::timeout, this, &RecordWorker::writeQueued);
    }

    RecordStore& store() { return m_store; }

    // The first event starts the timer and later ones wait on it, so a batch is written at most
    // kBatchMs after its first event; the 256th event writes the batch at once.
    void add(RecordEvent event) {
        m_queue.append(std::move(event));
        if (m_queue.size() >= kBatchSize)
            writeQueued();
        else if (!m_timer.isActive())
            m_timer.start();
    }

    // The queue is emptied whether or not the write succeeded.
    void writeQueued() {
        m_timer.stop();
        if (m_queue.isEmpty())
            return;
        QString error;
        const bool ok = m_store.write(m_queue, &error);
        m_queue.clear();
        if (ok) {
            emit written();
        } else {
            qCWarning(lcLinvora).noquote() << "the learning record was not written:" << error;
            emit writeFailed(error);
        }
    }

    // Queued events are written before the store closes.
    void shutDown() {
        writeQueued();
        m_store.close();
    }

signals:
    void written();
    void writeFailed(const QString& reason);

private:
    RecordStore m_store;
    QList<RecordEvent> m_queue;
    QTimer m_timer;
};

RecordWriter::RecordWriter(QObject* parent)
    : QObject(parent), m_clock([] {
          // In UTC, stamping an event needs no time-zone look-up: its lock is one
          // the record thread takes for every event, and waiting for it could cost the
          // user-interface thread milliseconds. Days ahead are calendar days.
          const int days = clockOffsetDays();
          // With a day offset the local time is used, so the shift moves whole calendar days.
          return days == 0 ? QDateTime::currentDateTimeUtc()
                           : QDateTime::currentDateTime().addDays(days);
      }) {
    m_lessonTimer = new QTimer(this);
    m_lessonTimer->setInterval(kLessonTimeMs);
    connect(m_lessonTimer, &QTimer::timeout, this, &RecordWriter::countLessonTime);
    m_thread.setObjectName(QStringLiteral("learning record"));
    m_worker = new RecordWorker;
    m_worker->moveToThread(&m_thread);
    // The worker is deleted on its own thread once the event loop has ended.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &RecordWorker::written, this, &RecordWriter::written);
    connect(m_worker, &RecordWorker::writeFailed, this, &RecordWriter::writeFailed);
    m_thread.start();
}

// The last lesson time is posted before the blocking shutDown, which queues behind it, so it is
// written before the store closes.
RecordWriter::~RecordWriter() {
    closeLessonTime();
    QMetaObject::invokeMethod(m_worker, &RecordWorker::shutDown, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

// Because the call blocks, capturing f by reference is valid. Writing the queue first lets reads
// see every event posted so far. It must be called from a thread other than the record's.
void RecordWriter::runOnWorker(const std::function<void(RecordStore&)>& f) {
    QMetaObject::invokeMethod(
        m_worker,
        [this, &f] {
            m_worker->writeQueued();
            f(m_worker->store());
        },
        Qt::BlockingQueuedConnection);
}

RecordStore::OpenReport RecordWriter::open(const QString& path) {
    RecordStore::OpenReport report;
    int first = 0;
    runOnWorker([&](RecordStore& store) {
        report = store.open(path);
        if (store.isOpen()) {
            const QList<Profile> profiles = store.profiles();
            first = profiles.isEmpty() ? 0 : profiles.first().id;
        }
    });
    // A set-aside file still leaves a fresh, usable database.
    m_open = report.result != RecordStore::Opened::Failed;
    // The first profile becomes the current one; 0 when opening failed, which makes post() drop
    // events.
    m_profile = first;
    return report;
}

void RecordWriter::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
}

QDateTime RecordWriter::now() const {
    return m_clock();
}

// Time so far is booked to the old profile, then the same lesson reopens under the new one with a
// fresh cap.
void RecordWriter::setProfile(int id) {
    if (id == m_profile)
        return;
    // The time so far belongs to the one who spent it.
    const LessonRef lesson = m_lesson;
    closeLessonTime();
    m_profile = id;
    if (lesson.isValid())
        lessonOpened(lesson);
}

// Events are dropped before a successful open or without a profile; a caller's own time stamp is
// kept.
void RecordWriter::post(RecordEvent event) {
    if (!m_open || m_profile == 0)
        return;
    event.profile = m_profile;
    if (!event.at.isValid())
        event.at = now();
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, event = std::move(event)]() mutable { worker->add(std::move(event)); },
        Qt::QueuedConnection);
}

// Example: with 1750 s already booked and 120 s since the last count, the clamp gives 30*60−1750 =
// 50 s; later counts give 0 and post nothing. A clock moved backwards also gives 0. m_lessonSince
// still advances, so skipped time is never booked later.
void RecordWriter::countLessonTime() {
    if (!m_lesson.isValid() || !m_lessonSince.isValid())
        return;
    const QDateTime to = now();
    const qint64 seconds =
        std::clamp<qint64>(m_lessonSince.secsTo(to), 0, kMostSecondsPerVisit - m_visitSeconds);
    m_lessonSince = to;
    if (seconds <= 0)
        return;
    m_visitSeconds += seconds;
    post({.kind = RecordEvent::Kind::LessonTime,
          .at = to,
          .lesson = m_lesson,
          .count = int(seconds)});
}

// The remainder is booked before the visit is cleared.
void RecordWriter::closeLessonTime() {
    countLessonTime();
    m_lessonTimer->stop();
    m_lesson = {};
    m_lessonSince = {};
    m_visitSeconds = 0;
}

// Opening a lesson ends the previous visit, so each visit has its own cap.
void RecordWriter::lessonOpened(const LessonRef& lesson) {
    closeLessonTime();
    m_lesson = lesson;
    m_lessonSince = now();
    m_lessonTimer->start();
}

void RecordWriter::characterStudied(const LessonRef& lesson, const QString& character,
                                    int lessonCharacters) {
    post({.kind = RecordEvent::Kind::Studied,
          .lesson = lesson,
          .item = character,
          .total = lessonCharacters});
}

// Answers without an item are not recorded.
void RecordWriter::answered(const Answer& answer) {
    if (answer.item.isEmpty())
        return;
    post({.kind = RecordEvent::Kind::Answer,
          .lesson = answer.lesson,
          .source = answer.source,
          .form = answer.form,
          .item = answer.item,
          .prompt = answer.prompt,
          .right = answer.right});
}

void RecordWriter::drillFinished(const LessonRef& lesson, int drill, int right, int total) {
    post({.kind = RecordEvent::Kind::DrillRun,
          .lesson = lesson,
          .drill = drill,
          .count = right,
          .total = total});
}

void RecordWriter::dictationFinished(const LessonRef& lesson, int right, int total) {
    post({.kind = RecordEvent::Kind::DictationRun,
          .lesson = lesson,
          .count = right,
          .total = total});
}

void RecordWriter::testScored(const LessonRef& lesson, Source source, const QString& paper,
                              double score) {
    post({.kind = RecordEvent::Kind::TestScore,
          .lesson = lesson,
          .source = source,
          .item = paper,
          .score = score});
}

// An empty function: runOnWorker's write of the queue and its wait are the whole effect.
void RecordWriter::flush() {
    runOnWorker([](RecordStore&) {});
}

} // namespace linvora::record

#include "record_writer.moc"
