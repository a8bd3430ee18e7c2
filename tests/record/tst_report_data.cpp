// The parent report's content, read from a record filled through the store: each
// lesson of the volume with what was done in it (lessons never opened included),
// the scores with their names in time order, the ten items most often wrong, and
// the texts the report shows (the PDF's file name, durations).
#include "record/report_data.h"

#include <QTemporaryDir>
#include <QTest>

using namespace linvora::record;

namespace {

// A fixed base time, so the order of scores and dictations comes only from the addDays and addSecs
// offsets; every event that is given no time gets this one.
const QDateTime kMorning(QDate(2026, 9, 1), QTime(8, 0));
// The volume every report here is built for; events moved to book 2 by ofBook or by wrong(item, 2)
// must never reach it.
constexpr int kBook = 1;
const QString kLesson = QStringLiteral("lesson101");

// Events of the profile studying (0 stands for it), of another, or of another volume.
RecordEvent entry(RecordEvent::Kind kind, const QString& lesson = kLesson, int count = 0,
                  int total = 0, const QDateTime& at = kMorning) {
    // The event's profile is left as built, and write() turns 0 into the studying profile and
    // anything else into the other one. count and total carry a run's right answers and question
    // count, or the seconds of a LessonTime event in count.
    RecordEvent e;
    e.kind = kind;
    e.at = at;
    e.lesson = {kBook, lesson};
    e.count = count;
    e.total = total;
    return e;
}

// total is the lesson's character count as it was when the character was studied; the "characters
// unknown now" row shows the report falling back to it when the volume gives 0.
RecordEvent studied(const QString& character, int lessonCharacters) {
    RecordEvent e = entry(RecordEvent::Kind::Studied);
    e.item = character;
    e.total = lessonCharacters;
    return e;
}

// Accuracy is right over total: drillRun(18, 7, 8) becomes 0.875 in the row.
RecordEvent drillRun(int drill, int right, int total) {
    RecordEvent e = entry(RecordEvent::Kind::DrillRun, kLesson, right, total);
    e.drill = drill;
    return e;
}

// item holds the name of a paper or quiz; a lesson test passes none, because the report names it
// after the volume's caption for its lesson.
RecordEvent score(double value, const QDateTime& at, Source source = Source::LessonTest,
                  const QString& lesson = kLesson, const QString& paper = {}) {
    RecordEvent e = entry(RecordEvent::Kind::TestScore, lesson, 0, 0, at);
    e.source = source;
    e.item = paper;
    e.score = value;
    return e;
}

// A wrong answer counted per item for mostWrong; the book argument files the mistake under another
// volume.
RecordEvent wrong(const QString& item, int book = kBook) {
    RecordEvent e = entry(RecordEvent::Kind::Answer);
    e.lesson.book = book;
    e.item = item;
    e.right = false;
    return e;
}

// Any nonzero profile is written as the second profile, so the exact number only has to differ
// from 0.
RecordEvent ofProfile(RecordEvent e, int profile) {
    e.profile = profile;
    return e;
}

RecordEvent ofBook(RecordEvent e, int book) {
    e.lesson.book = book;
    return e;
}

// What a row of the report says, in one comparable line.
QString describe(const LessonProgress& p) {
    // drillBest is walked in its own order, and the expected "2:0.75 18:0.875" shows that order is
    // by drill number, not by the order the runs came in.
    QStringList drills;
    for (const auto& [drill, accuracy] : p.drillBest)
        drills << QStringLiteral("%1:%2").arg(drill).arg(accuracy);
    // An unset score or dictation prints "-", so "no result" stays apart from a result of 0.
    const auto opt = [](const std::optional<double>& v) {
        return v ? QString::number(*v) : QStringLiteral("-");
    };
    const auto yes = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    // Every field is joined on one line, so a single QCOMPARE shows the whole row and where it
    // differs.
    return QStringList{QStringLiteral("%1/%2").arg(p.studied).arg(p.characters),
                       QStringLiteral("all=") + yes(p.studiedAll()),
                       QStringLiteral("practised=") + yes(p.practised),
                       QStringLiteral("drills=[%1]").arg(drills.join(u' ')),
                       QStringLiteral("dictation=") + opt(p.dictationLast),
                       QStringLiteral("best=") + opt(p.bestScore),
                       QStringLiteral("last=") + opt(p.lastScore),
                       QStringLiteral("seconds=%1").arg(p.seconds)}
        .join(u' ');
}

} // namespace

// These declarations let QList<RecordEvent> and LessonProgress be columns of the data-driven tests
// and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<RecordEvent>)
Q_DECLARE_METATYPE(LessonProgress)

class ReportDataTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lessonRows_data();
    void lessonRows();
    void scoresNamedInTimeOrder();
    void tenMostWrong();
    void profileAndTotals();
    void rowTexts_data();
    void rowTexts();
    void fileName_data();
    void fileName();
    void duration_data();
    void duration();

private:
    // Writes the events, those of profile 0 as the profile studying's.
    void write(QList<RecordEvent> events);

    // Holds the databases; init names each file after the current test function.
    QTemporaryDir m_dir;
    // Held by pointer so cleanup can close the store with reset before the next init opens
    // another.
    std::unique_ptr<RecordStore> m_store;
    int m_profile = 0;
    int m_other = 0;
};

void ReportDataTest::init() {
    m_store = std::make_unique<RecordStore>();
    QVERIFY(m_store->open(m_dir.filePath(QStringLiteral("%1.db").arg(QTest::currentTestFunction())))
                .result != RecordStore::Opened::Failed);
    // This name and picture 3 are what profileAndTotals reads back.
    m_profile = m_store->addProfile(QStringLiteral("小明"), 3);
    // The second profile takes every event marked by ofProfile; none of its work may show in the
    // first profile's report.
    m_other = m_store->addProfile(QStringLiteral("哥哥"), 1);
    QVERIFY(m_profile > 0 && m_other > 0);
}

void ReportDataTest::cleanup() {
    m_store.reset();
}

void ReportDataTest::write(QList<RecordEvent> events) {
    for (RecordEvent& e : events)
        e.profile = e.profile == 0 ? m_profile : m_other;
    QString error;
    // The store's error text goes into the failure message, so a failed write says why.
    QVERIFY2(m_store->write(events, &error), qPrintable(error));
}

void ReportDataTest::lessonRows_data() {
    QTest::addColumn<QList<RecordEvent>>("events");
    QTest::addColumn<int>("characters"); // the lesson's characters as the caller says
    QTest::addColumn<QString>("expected");
    using K = RecordEvent::Kind;
    QTest::newRow("never opened")
        << QList<RecordEvent>{} << 3
        << "0/3 all=false practised=false drills=[] dictation=- best=- last=- seconds=0";
    // 天 studied twice counts once: studied is the number of different characters, so this gives
    // 2/3.
    QTest::newRow("studied in part, a character twice")
        << QList<RecordEvent>{studied("天", 3), studied("地", 3), studied("天", 3)} << 3
        << "2/3 all=false practised=false drills=[] dictation=- best=- last=- seconds=0";
    QTest::newRow("studied all")
        << QList<RecordEvent>{studied("天", 2), studied("地", 2)} << 2
        << "2/2 all=true practised=false drills=[] dictation=- best=- last=- seconds=0";
    // The lesson lost a character since: never more studied than it has.
    QTest::newRow("lesson shrank")
        << QList<RecordEvent>{studied("天", 3), studied("地", 3), studied("人", 3)} << 2
        << "2/2 all=true practised=false drills=[] dictation=- best=- last=- seconds=0";
    // Its character file unreadable now: the count it had when studied.
    QTest::newRow("characters unknown now")
        << QList<RecordEvent>{studied("天", 5)} << 0
        << "1/5 all=false practised=false drills=[] dictation=- best=- last=- seconds=0";
    // Each drill keeps its best run: drill 18 has 6/8, 7/8 and 2/8, so it keeps 0.875, and drill 2
    // has 3/4, so it keeps 0.75. Any finished run sets practised.
    QTest::newRow("drills: the best run of each, in drill order")
        << QList<RecordEvent>{drillRun(18, 6, 8), drillRun(18, 7, 8), drillRun(2, 3, 4),
                              drillRun(18, 2, 8)}
        << 3
        << "0/3 all=false practised=true drills=[2:0.75 18:0.875] dictation=- best=- last=- "
           "seconds=0";
    // The latest dictation wins even when it is worse: the second day's 1/4 gives 0.25, not the
    // first day's 0.75.
    QTest::newRow("dictation: the last one")
        << QList<RecordEvent>{entry(K::DictationRun, kLesson, 3, 4),
                              entry(K::DictationRun, kLesson, 1, 4, kMorning.addDays(1))}
        << 3 << "0/3 all=false practised=true drills=[] dictation=0.25 best=- last=- seconds=0";
    // A single answer sets practised, although it leaves no drill or dictation figure.
    QTest::newRow("answers without a finished run")
        << QList<RecordEvent>{wrong("天")} << 3
        << "0/3 all=false practised=true drills=[] dictation=- best=- last=- seconds=0";
    // best is the highest score, 95; last is the latest in time, 70, whichever one that is.
    QTest::newRow("tests: best and last")
        << QList<RecordEvent>{score(80, kMorning), score(95, kMorning.addDays(1)),
                              score(70, kMorning.addDays(2))}
        << 3 << "0/3 all=false practised=false drills=[] dictation=- best=95 last=70 seconds=0";
    // Time adds up over days: 300 + 120 = 420 seconds.
    QTest::newRow("time over days")
        << QList<RecordEvent>{entry(K::LessonTime, kLesson, 300),
                              entry(K::LessonTime, kLesson, 120, 0, kMorning.addDays(3))}
        << 3 << "0/3 all=false practised=false drills=[] dictation=- best=- last=- seconds=420";
    // Each of these events belongs either to the other profile or to book 2, so the row must stay
    // exactly as if nothing had been done.
    QTest::newRow("another profile's and another volume's work")
        << QList<RecordEvent>{ofProfile(studied("天", 3), 1), ofProfile(score(90, kMorning), 1),
                              ofBook(studied("地", 3), 2), ofBook(drillRun(18, 8, 8), 2),
                              ofBook(entry(K::LessonTime, kLesson, 600), 2)}
        << 3 << "0/3 all=false practised=false drills=[] dictation=- best=- last=- seconds=0";
}

void ReportDataTest::lessonRows() {
    QFETCH(QList<RecordEvent>, events);
    QFETCH(int, characters);
    QFETCH(QString, expected);
    write(events);
    // lesson100 comes first and gets no events in any row, so it must always read 0/4 next to
    // whatever kLesson shows.
    const ReportVolume volume{kBook,
                              QStringLiteral("一年级上册"),
                              {{QStringLiteral("lesson100"), QStringLiteral("识字 1"), 4},
                               {kLesson, QStringLiteral("1 天地人"), characters}}};
    const ParentReport report = buildParentReport(*m_store, m_profile, volume);
    // Every lesson of the volume, in its order, whether or not it was opened.
    QCOMPARE(report.lessons.size(), 2);
    QCOMPARE(report.lessons[0].caption, QStringLiteral("识字 1"));
    QCOMPARE(describe(report.lessons[0]),
             QStringLiteral(
                 "0/4 all=false practised=false drills=[] dictation=- best=- last=- seconds=0"));
    QCOMPARE(report.lessons[1].key, kLesson);
    QCOMPARE(report.lessons[1].caption, QStringLiteral("1 天地人"));
    QCOMPARE(describe(report.lessons[1]), expected);
}

// Lesson tests are named after their lesson, papers and quizzes by their own
// names; the volume's scores only, oldest first.
void ReportDataTest::scoresNamedInTimeOrder() {
    // The events are written out of time order on purpose; the report must sort them oldest first.
    write({
        score(88, kMorning.addDays(2), Source::TestPaper, {}, QStringLiteral("第一单元测试卷")),
        score(72, kMorning),
        score(100, kMorning.addDays(1), Source::LessonTest, QStringLiteral("lesson102")),
        score(64, kMorning.addDays(3), Source::Quiz, {}, QStringLiteral("反义词")),
        // A lesson the volume does not list (an older table of contents).
        score(90, kMorning.addDays(4), Source::LessonTest, QStringLiteral("lesson909")),
        ofBook(score(50, kMorning.addSecs(60)), 2),
        ofProfile(score(40, kMorning.addSecs(60)), 1),
    });
    // The volume lists only kLesson and lesson102, so lesson909's score keeps its key as its name.
    const ParentReport report =
        buildParentReport(*m_store, m_profile,
                          {kBook,
                           QStringLiteral("一年级上册"),
                           {{kLesson, QStringLiteral("1 天地人"), 4},
                            {"lesson102", QStringLiteral("2 金木水火土"), 6}}});
    QStringList seen;
    for (const ReportScore& s : report.scores)
        seen << QStringLiteral("%1 %2 %3").arg(s.at.date().day()).arg(s.score).arg(s.name);
    QCOMPARE(seen, (QStringList{"1 72 1 天地人", "2 100 2 金木水火土", "3 88 第一单元测试卷",
                                "4 64 反义词", "5 90 lesson909"}));
    // The source is kept on each score, so a paper can be told apart from a lesson test with the
    // same look.
    QCOMPARE(report.scores[2].source, Source::TestPaper);
    // A paper counts in the chart but belongs to no lesson's row.
    QCOMPARE(*report.lessons[0].bestScore, 72.0);
    QCOMPARE(*report.lessons[1].bestScore, 100.0);
    // Two rows carry a score, so two lessons count as tested.
    QCOMPARE(report.testedLessons(), 2);
}

void ReportDataTest::tenMostWrong() {
    QList<RecordEvent> events;
    // 一 wrong 12 times, 二 11 times, … 十二 once; and a word, wrong 5 times.
    const QStringList items{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "百", "千"};
    // The item at index i is wrong 12 − i times: 一 12 times, 九 4, 十 3, 千 once.
    for (int i = 0; i < items.size(); ++i)
        for (int n = 0; n < items.size() - i; ++n)
            events << wrong(items[i]);
    // 天地 ties with 八 at 5. The expected list puts 八 first, so this test also fixes the order among
    // equal counts.
    for (int n = 0; n < 5; ++n)
        events << wrong(QStringLiteral("天地"));
    // Others' mistakes, and this volume's mistakes of another volume, count not.
    for (int n = 0; n < 20; ++n)
        events << ofProfile(wrong(QStringLiteral("人")), 1) << wrong(QStringLiteral("口"), 2);
    write(events);
    const ParentReport report =
        buildParentReport(*m_store, m_profile, {kBook, QStringLiteral("一年级上册"), {}});
    QCOMPARE(report.mostWrong.size(), kReportWrongItems);
    QStringList seen;
    for (const WrongItem& w : report.mostWrong)
        seen << QStringLiteral("%1×%2").arg(w.item).arg(w.wrong);
    QCOMPARE(seen, (QStringList{"一×12", "二×11", "三×10", "四×9", "五×8", "六×7", "七×6", "八×5",
                                "天地×5", "九×4"}));
}

// The profile's name and picture, and the volume's totals; a volume without any
// lessons listed or any record is an empty report, not a failure.
void ReportDataTest::profileAndTotals() {
    using K = RecordEvent::Kind;
    // The time is 1500 s for kLesson and 2100 s for lesson102, 3600 s in all; lesson909's 999 s is
    // left out because the volume does not list it.
    write({studied("天", 2), entry(K::LessonTime, kLesson, 1500),
           entry(K::LessonTime, QStringLiteral("lesson102"), 2100),
           entry(K::DictationRun, QStringLiteral("lesson102"), 4, 5),
           entry(K::LessonTime, QStringLiteral("lesson909"), 999)});
    const ReportVolume volume{kBook,
                              QStringLiteral("一年级上册"),
                              {{kLesson, QStringLiteral("1 天地人"), 2},
                               {"lesson102", QStringLiteral("2 金木水火土"), 6},
                               {"lesson103", QStringLiteral("3 口耳目"), 5}}};
    const ParentReport report = buildParentReport(*m_store, m_profile, volume);
    QCOMPARE(report.profile.name, QStringLiteral("小明"));
    QCOMPARE(report.profile.picture, 3);
    QCOMPARE(report.volume, QStringLiteral("一年级上册"));
    QCOMPARE(report.book, kBook);
    // Only kLesson has a studied character; only lesson102 was practised, through its dictation;
    // no lesson has a test.
    QCOMPARE(report.studiedLessons(), 1);
    QCOMPARE(report.practisedLessons(), 1);
    QCOMPARE(report.testedLessons(), 0);
    QCOMPARE(report.seconds, 3600); // the listed lessons' time
    QVERIFY(report.scores.isEmpty());
    QVERIFY(report.mostWrong.isEmpty());

    // An id with no profile still gives all three lesson rows and the id asked for, with an empty
    // name.
    const ParentReport unknown = buildParentReport(*m_store, 999, volume);
    QCOMPARE(unknown.profile.id, 999);
    QVERIFY(unknown.profile.name.isEmpty());
    QCOMPARE(unknown.studiedLessons(), 0);
    QCOMPARE(unknown.lessons.size(), 3);

    // A store that was never opened yields an empty report instead of failing.
    RecordStore closed;
    QCOMPARE(buildParentReport(closed, m_profile, volume).studiedLessons(), 0);
}

void ReportDataTest::rowTexts_data() {
    QTest::addColumn<LessonProgress>("lesson");
    // The five columns of a row, in this order.
    QTest::addColumn<QStringList>("columns"); // studied, practised, tested, last, time
    QTest::addColumn<QString>("sentence");
    // Only the character count is set, so every column is empty.
    LessonProgress fresh;
    fresh.characters = 8;
    QTest::newRow("not yet") << fresh << QStringList{"", "", "", "", ""} << "还没有学习";
    LessonProgress all = fresh;
    all.studied = 8;
    all.practised = true;
    // The practised column shows the best drill, 0.876, rounded to 88%.
    all.drillBest = {{2, 0.5}, {18, 0.876}};
    all.dictationLast = 0.75;
    // 95.4 is shown as 95.
    all.bestScore = 95.4;
    all.lastScore = 70;
    // 3900 seconds is 1 hour and 5 minutes.
    all.seconds = 3900;
    QTest::newRow("everything")
        << all << QStringList{"8/8", "练习 88%  听写 75%", "95", "最近 70", "1 小时 5 分钟"}
        << "生字学了 8/8 个，练习最好答对 88%，最近听写答对 75%，测验最高 95 分，最近一次 70 "
           "分，用时 1 小时 5 分钟";
    // Answers given, no drill finished yet; the last test was the best.
    LessonProgress begun = fresh;
    begun.studied = 3;
    begun.practised = true;
    begun.bestScore = 60;
    begun.lastScore = 60;
    begun.seconds = 30;
    // Practised with no drill or dictation reads "做过练习". When the last score equals the best, the
    // last-score column is empty and the sentence leaves it out.
    QTest::newRow("begun") << begun << QStringList{"3/8", "做过练习", "60", "", "不到 1 分钟"}
                           << "生字学了 3/8 个，做过练习，测验最高 60 分，用时 不到 1 分钟";
    LessonProgress unknown;
    unknown.studied = 2;
    // With a character count of 0, the studied text shows the count without "/total".
    QTest::newRow("characters unknown")
        << unknown << QStringList{"2", "", "", "", ""} << "生字学了 2 个";
}

void ReportDataTest::rowTexts() {
    QFETCH(LessonProgress, lesson);
    QFETCH(QStringList, columns);
    QFETCH(QString, sentence);
    const ProgressTexts t = progressTexts(lesson);
    QCOMPARE((QStringList{t.studied, t.practised, t.tested, t.lastScore, t.time}), columns);
    QCOMPARE(t.sentence, sentence);
}

void ReportDataTest::fileName_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "小明"
                           << "学习报告-小明";
    // Spaces around the name are trimmed.
    QTest::newRow("spaces around") << "  小明 "
                                   << "学习报告-小明";
    // Path separators become "_", so the file cannot leave its folder.
    QTest::newRow("separators stay in the folder") << "../小明/a\\b"
                                                   << "学习报告-.._小明_a_b";
    QTest::newRow("characters a file system refuses") << "小*明?\"<>|:"
                                                      << "学习报告-小_明______";
    // Each control character becomes "_", and the trailing tab is trimmed first.
    QTest::newRow("control characters") << QStringLiteral("小\n明\t") << "学习报告-小_明";
    // With no name, the dash is dropped as well.
    QTest::newRow("empty") << ""
                           << "学习报告";
    // The name is cut to 40 UTF-16 units.
    QTest::newRow("very long") << QString(60, u'明') << "学习报告-" + QString(40, u'明');
    // A character outside the basic plane is never cut in half.
    QTest::newRow("long, cut before a surrogate pair")
        << QString(39, u'明') + QStringLiteral("𠀀𠀀") << "学习报告-" + QString(39, u'明');
}

void ReportDataTest::fileName() {
    QFETCH(QString, profile);
    QFETCH(QString, expected);
    QCOMPARE(reportFileName(profile), expected);
}

void ReportDataTest::duration_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");
    // Zero time gives an empty text, which leaves a row's time column blank.
    QTest::newRow("none") << 0 << "";
    QTest::newRow("seconds") << 59 << "不到 1 分钟";
    // 3599 seconds shows as 59 minutes; the leftover seconds are dropped, not rounded up.
    QTest::newRow("minutes") << 59 * 60 + 59 << "59 分钟";
    // A whole hour leaves out the minutes.
    QTest::newRow("an hour") << 3600 << "1 小时";
    // 3 h 5 min 30 s: the seconds are dropped again.
    QTest::newRow("hours and minutes") << 3 * 3600 + 5 * 60 + 30 << "3 小时 5 分钟";
}

void ReportDataTest::duration() {
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    QCOMPARE(durationText(seconds), expected);
}

// The tests run on a QCoreApplication and need no windowing system.
QTEST_GUILESS_MAIN(ReportDataTest)
#include "tst_report_data.moc"
