// Costs of the learning record, on temporary databases:
//  - one answer reported on the user-interface thread (RecordWriter::answered;
//    goal 1 ms at most, median and worst of 10,000);
//  - the marks of a volume with data for all its lessons (goal 5 ms);
//  - the queries of the parent report on a year of use: the marks of the 12
//    volumes, all test scores and the ten items most often wrong (goal 500 ms in
//    all), and the size of the year's file (goal 50 MB).
// A year is 300 days of a course of 200 lessons in 12 volumes, read two ways:
//  - "50 a day": each day 50 answers, most on the lesson the pupil has reached
//    (the course is worked through in order over the year) and the rest on two
//    earlier ones, a drill run, now and then a dictation and a lesson test, a
//    test paper a month, and the time spent;
//  - "50 a lesson a day": each day 50 answers on every one of the 200 lessons
//    (10,000 a day), each lesson with its drill run, a dictation every third day,
//    a lesson test every seventh and its time; far more than a child does, as
//    the ceiling.
// The store keeps answers as sums per lesson, day and source, and one row per
// mistaken item, so both should stay small.
#include "record/record_store.h"
#include "record/record_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace linvora::record;

namespace {

constexpr int kVolumes = 12;
constexpr int kLessons = 200;
constexpr int kDays = 300;
constexpr int kCharactersPerLesson = 10;
const QDateTime kFirstDay(QDate(2025, 9, 1), QTime(17, 0));

struct Lesson {
    LessonRef ref;
    int firstCharacter = 0; // index of its first character in the course
};

// 200 lessons: 17 in each of the first eight volumes, 16 in the last four, four
// to a unit.
std::vector<Lesson> course() {
    std::vector<Lesson> lessons;
    for (int book = 1; book <= kVolumes; ++book) {
        const int count = book <= 8 ? 17 : 16;
        for (int i = 0; i < count; ++i) {
            const QString key =
                QStringLiteral("lesson%1%2").arg(i / 4 + 1).arg(i % 4 + 1, 2, 10, QLatin1Char('0'));
            lessons.push_back({{book, key}, int(lessons.size()) * kCharactersPerLesson});
        }
    }
    return lessons;
}

QString character(int index) {
    return QString(QChar(char16_t(0x4E00 + index)));
}

struct Stats {
    double median = 0;
    double worst = 0;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// Processor time this thread has used.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// ---- one answer on the user-interface thread -------------------------------------------

void answerCost(const QString& path) {
    RecordWriter writer;
    writer.open(path);
    constexpr int kCalls = 10000;
    std::vector<Answer> answers;
    for (int i = 0; i < kCalls; ++i)
        answers.push_back({{1, QStringLiteral("lesson101")},
                           Source::Drill,
                           ReviewForm::PickCharacter,
                           character(i % 40),
                           QStringLiteral("pinyin%1").arg(i % 40),
                           i % 5 != 0});
    std::vector<double> times;
    std::vector<double> onCpu;
    times.reserve(kCalls);
    onCpu.reserve(kCalls);
    QElapsedTimer all;
    all.start();
    for (const Answer& a : answers) {
        const double cpuBefore = threadCpuMs();
        QElapsedTimer timer;
        timer.start();
        writer.answered(a);
        times.push_back(msSince(timer));
        onCpu.push_back(threadCpuMs() - cpuBefore);
    }
    const double calls = msSince(all);
    const auto over1ms =
        std::count_if(times.cbegin(), times.cend(), [](double t) { return t > 1; });
    QElapsedTimer flush;
    flush.start();
    writer.flush();
    const double flushed = msSince(flush);
    std::sort(times.begin(), times.end());
    std::printf("answered() on the calling thread, %d calls: median %.4f ms, 99th %.4f ms,"
                " worst %.3f ms (goal 1 ms)\n",
                kCalls, times[kCalls / 2], times[kCalls * 99 / 100], times.back());
    // A call that takes long but little processor time waited: for a lock, or
    // for a core while other programs ran.
    std::printf("  calls over 1 ms: %lld; the most processor time one call took: %.3f ms\n",
                qint64(over1ms), *std::max_element(onCpu.cbegin(), onCpu.cend()));
    std::printf("  all calls %.1f ms; the record thread then needed %.1f ms more to write"
                " them all\n",
                calls, flushed);
}

// ---- a year of use ----------------------------------------------------------------------

struct Year {
    explicit Year(const std::vector<Lesson>& course) : lessons(course) {}

    const std::vector<Lesson>& lessons;
    QRandomGenerator random{20250901};
    int profile = 0;
    QList<RecordEvent> events;

    RecordEvent event(RecordEvent::Kind kind, const Lesson& lesson, const QDateTime& at) {
        RecordEvent e;
        e.kind = kind;
        e.profile = profile;
        e.at = at;
        e.lesson = lesson.ref;
        return e;
    }

    // `count` answers on a lesson, one in seven wrong; drill answers most, then
    // dictation, the lesson test and writing.
    void answers(const Lesson& lesson, const QDateTime& at, int count) {
        for (int i = 0; i < count; ++i) {
            RecordEvent e = event(RecordEvent::Kind::Answer, lesson, at.addSecs(i * 20));
            const int kind = int(random.bounded(10));
            e.source = kind < 6   ? Source::Drill
                       : kind < 8 ? Source::Dictation
                       : kind < 9 ? Source::LessonTest
                                  : Source::Writing;
            e.form = e.source == Source::LessonTest ? ReviewForm::FillBlank
                     : e.source == Source::Drill    ? ReviewForm::PickCharacter
                                                    : ReviewForm::WriteCharacter;
            const int index = lesson.firstCharacter + int(random.bounded(kCharactersPerLesson));
            e.item = character(index);
            e.prompt = e.form == ReviewForm::FillBlank
                           ? QStringLiteral("我们的（  ）在这里，第%1句。").arg(index)
                           : QStringLiteral("pinyin%1").arg(index);
            e.right = random.bounded(7) != 0;
            events.append(e);
        }
    }

    void studied(const Lesson& lesson, const QDateTime& at) {
        for (int i = 0; i < kCharactersPerLesson; ++i) {
            RecordEvent e = event(RecordEvent::Kind::Studied, lesson, at);
            e.item = character(lesson.firstCharacter + i);
            e.total = kCharactersPerLesson;
            events.append(e);
        }
    }

    // What happens on a lesson besides its answers on day `day`.
    void practice(const Lesson& lesson, const QDateTime& at, int day, int seconds) {
        RecordEvent time = event(RecordEvent::Kind::LessonTime, lesson, at);
        time.count = seconds;
        RecordEvent drill = event(RecordEvent::Kind::DrillRun, lesson, at);
        drill.drill = 11 + int(random.bounded(8));
        drill.total = kCharactersPerLesson;
        drill.count = int(random.bounded(kCharactersPerLesson + 1));
        events << time << drill;
        if (day % 3 == 0) {
            RecordEvent dictation = event(RecordEvent::Kind::DictationRun, lesson, at);
            dictation.total = kCharactersPerLesson;
            dictation.count = int(random.bounded(kCharactersPerLesson + 1));
            events << dictation;
        }
        if (day % 7 == 0) {
            RecordEvent test = event(RecordEvent::Kind::TestScore, lesson, at);
            test.source = Source::LessonTest;
            test.score = 60 + random.bounded(41);
            events << test;
        }
    }

    void paper(int book, const QDateTime& at) {
        RecordEvent test = event(RecordEvent::Kind::TestScore, {{book, {}}, 0}, at);
        test.source = Source::TestPaper;
        test.item = QStringLiteral("第%1单元测试").arg(int(random.bounded(8)) + 1);
        test.score = 50 + random.bounded(51);
        events << test;
    }

    // 50 answers a day: 30 on the lesson reached, 10 on each of two earlier ones.
    void lightDay(int day) {
        const QDateTime at = kFirstDay.addDays(day);
        const int reached = day * kLessons / kDays;
        const Lesson& now = lessons[reached];
        if (reached != (day - 1) * kLessons / kDays || day == 0)
            studied(now, at);
        answers(now, at, 30);
        practice(now, at, day, 900);
        for (int i = 0; i < 2; ++i) {
            const Lesson& earlier = lessons[random.bounded(reached + 1)];
            answers(earlier, at.addSecs(1800), 10);
            RecordEvent time = event(RecordEvent::Kind::LessonTime, earlier, at.addSecs(1800));
            time.count = 300;
            events << time;
        }
        if (day % 30 == 29)
            paper(now.ref.book, at.addSecs(3600));
    }

    // 50 answers a day on each lesson.
    void heavyDay(int day) {
        const QDateTime at = kFirstDay.addDays(day);
        for (const Lesson& lesson : lessons) {
            if (day == 0)
                studied(lesson, at);
            answers(lesson, at, 50);
            practice(lesson, at, day, 600);
        }
        if (day % 30 == 29)
            for (int book = 1; book <= kVolumes; ++book)
                paper(book, at.addSecs(3600));
    }
};

// Writes the year, a transaction a day; returns the answers written.
qint64 writeYear(RecordStore& store, const std::vector<Lesson>& lessons, bool heavy) {
    Year year(lessons);
    year.profile = store.profiles().first().id;
    qint64 answers = 0;
    for (int day = 0; day < kDays; ++day) {
        year.events.clear();
        heavy ? year.heavyDay(day) : year.lightDay(day);
        answers +=
            std::count_if(year.events.cbegin(), year.events.cend(),
                          [](const RecordEvent& e) { return e.kind == RecordEvent::Kind::Answer; });
        QString error;
        if (!store.write(year.events, &error)) {
            std::fprintf(stderr, "writing day %d failed: %s\n", day, qPrintable(error));
            return answers;
        }
    }
    return answers;
}

// The parent report's reads; returns rows read, so that nothing is optimised away.
int reportQueries(RecordStore& store, int profile) {
    int rows = 0;
    for (int book = 1; book <= kVolumes; ++book)
        rows += int(store.marks(profile, book).size());
    rows += int(store.scores(profile, 0).size());
    rows += int(store.mostWrong(profile, 0, 10).size());
    return rows;
}

void year(const QString& path, const std::vector<Lesson>& lessons, bool heavy) {
    const char* name = heavy ? "50 a lesson a day" : "50 a day";
    qint64 answers = 0;
    double writeMs = 0;
    {
        RecordStore store;
        store.open(path);
        QElapsedTimer timer;
        timer.start();
        answers = writeYear(store, lessons, heavy);
        writeMs = msSince(timer);
    }
    // Closed: the log is folded into the file.
    const double mb = double(QFileInfo(path).size()) / (1024 * 1024);
    std::printf("\nyear \"%s\": %lld answers written in %.1f s; file %.2f MB (goal 50 MB)\n", name,
                answers, writeMs / 1000, mb);

    RecordStore store;
    store.open(path);
    const int profile = store.profiles().first().id;
    const auto time = [](const std::function<void()>& f) {
        QElapsedTimer timer;
        timer.start();
        f();
        return msSince(timer);
    };
    int rows = 0;
    const double firstReport = time([&] { rows = reportQueries(store, profile); });
    std::vector<double> report;
    for (int i = 0; i < 20; ++i)
        report.push_back(time([&] { reportQueries(store, profile); }));
    const Stats r = stats(report);
    std::printf("  parent report (12 x marks, scores, mostWrong; %d rows): first after opening"
                " %.1f ms, then median %.1f ms, worst %.1f ms (goal 500 ms)\n",
                rows, firstReport, r.median, r.worst);

    std::vector<double> marks;
    int lessonsMarked = 0;
    for (int i = 0; i < 50; ++i)
        marks.push_back(time([&] { lessonsMarked = int(store.marks(profile, 1).size()); }));
    const Stats m = stats(marks);
    std::printf("  marks of volume 1 (%d lessons, all with data): median %.2f ms, worst %.2f ms"
                " (goal 5 ms)\n",
                lessonsMarked, m.median, m.worst);
    std::vector<double> each;
    for (const auto& [what, f] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"scores(profile, 0)", [&] { rows = int(store.scores(profile, 0).size()); }},
             {"mostWrong(profile, 0, 10)", [&] { store.mostWrong(profile, 0, 10); }}}) {
        each.clear();
        for (int i = 0; i < 20; ++i)
            each.push_back(time(f));
        std::printf("  %s: median %.2f ms\n", what, stats(each).median);
    }
    std::printf("  test scores kept: %d\n", rows);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    answerCost(dir.filePath(QStringLiteral("answers.db")));
    const std::vector<Lesson> lessons = course();
    year(dir.filePath(QStringLiteral("light.db")), lessons, false);
    year(dir.filePath(QStringLiteral("heavy.db")), lessons, true);
    return 0;
}
