// The learning record's database: creation and the schema version, files set
// aside when damaged or newer, profiles, the summaries the marks and the report
// read, the mistake book's schedule as stored, and the writer that batches.
#include "file_bytes.h"
#include "record/record_store.h"
#include "record/record_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace linvora::record;
using linvora::testing::readAll;

Q_DECLARE_METATYPE(RecordStore::Opened)

namespace {

const QDateTime kMorning(QDate(2026, 9, 1), QTime(8, 0));
const LessonRef kLesson{1, QStringLiteral("lesson101")};
const LessonRef kOther{1, QStringLiteral("lesson102")};

RecordEvent answer(int profile, const QString& item, bool right, const QDateTime& at = kMorning,
                   Source source = Source::Drill) {
    RecordEvent e;
    e.kind = RecordEvent::Kind::Answer;
    e.profile = profile;
    e.at = at;
    e.lesson = kLesson;
    e.source = source;
    e.item = item;
    e.right = right;
    return e;
}

// A true/false statement of a lesson test, answered.
RecordEvent testChoice(int profile, bool right) {
    RecordEvent e = answer(profile, QStringLiteral("√"), right, kMorning, Source::LessonTest);
    e.form = ReviewForm::ChooseOption;
    e.prompt = choicePrompt(
        {QStringLiteral("“一”读作 yī。（　）"), {QStringLiteral("√"), QStringLiteral("×")}, {0}});
    return e;
}

RecordEvent recordEvent(RecordEvent::Kind kind, int profile, const LessonRef& lesson, int count,
                        int total = 0, double score = 0, const QDateTime& at = kMorning) {
    RecordEvent e;
    e.kind = kind;
    e.profile = profile;
    e.at = at;
    e.lesson = lesson;
    e.count = count;
    e.total = total;
    e.score = score;
    e.drill = 18;
    e.source = Source::LessonTest;
    return e;
}

// A pragma's value, read through a connection of its own.
QString pragma(const QString& path, const char* name) {
    QString value;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA %1").arg(QString::fromLatin1(name))) && q.next())
                value = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return value;
}

// Sets the schema version of a database file by hand.
void setUserVersion(const QString& path, int version) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hand"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version=%1").arg(version)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hand"));
}

// Takes a record back to the first version's tables.
void makeFirstVersion(const QString& path) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("DROP TABLE lesson_total")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version=1")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first"));
}

} // namespace

class RecordStoreTest : public QObject {
    Q_OBJECT

private slots:
    void createsAndReopens();
    void setsAside_data();
    void setsAside();
    void unwritableFolderFails();
    void keptPrivate();
    void migratesFirstVersion();
    void profiles();
    void summaries();
    void mistakesComeBack();
    void writerBatchesAndStamps();

private:
    QTemporaryDir m_dir;
};

void RecordStoreTest::createsAndReopens() {
    const QString path = m_dir.filePath(QStringLiteral("new/record.db"));
    {
        RecordStore store;
        QCOMPARE(store.open(path).result, RecordStore::Opened::Created);
        QCOMPARE(store.profiles().size(), 1);
        QVERIFY(store.write({answer(store.profiles().first().id, QStringLiteral("日"), false)}));
        QVERIFY(store.integrityOk());
    }
    RecordStore store;
    QCOMPARE(store.open(path).result, RecordStore::Opened::Existing);
    QCOMPARE(store.profiles().size(), 1);
    QCOMPARE(store.mostWrong(store.profiles().first().id, 0, 10).size(), 1);
    QCOMPARE(pragma(path, "user_version"), QString::number(kSchemaVersion));
    QCOMPARE(pragma(path, "journal_mode"), QStringLiteral("wal"));
}

void RecordStoreTest::setsAside_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("version");
    QTest::addColumn<RecordStore::Opened>("expected");
    QTest::newRow("not a database")
        << QByteArray("家长的日记，不是数据库。") << 0 << RecordStore::Opened::SetAsideDamaged;
    QTest::newRow("cut short") << QByteArray() << -1 << RecordStore::Opened::SetAsideDamaged;
    QTest::newRow("newer program")
        << QByteArray() << kSchemaVersion + 1 << RecordStore::Opened::SetAsideNewer;
}

// The old file is kept under a new name, byte for byte, and a fresh record starts.
void RecordStoreTest::setsAside() {
    QFETCH(QByteArray, content);
    QFETCH(int, version);
    QFETCH(RecordStore::Opened, expected);
    const QString path =
        m_dir.filePath(QStringLiteral("%1/record.db").arg(QTest::currentDataTag()));
    if (content.isEmpty()) {
        RecordStore store;
        QCOMPARE(store.open(path).result, RecordStore::Opened::Created);
        QVERIFY(store.write({answer(store.profiles().first().id, QStringLiteral("月"), false)}));
        store.close();
        if (version > 0) {
            setUserVersion(path, version);
        } else {
            // The first page of a real database, and nothing after it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray head = f.read(100);
            QVERIFY(f.resize(0));
            f.seek(0);
            f.write(head + QByteArray(4000, '\xA5'));
        }
        content = readAll(path);
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    RecordStore store;
    const RecordStore::OpenReport report = store.open(path);
    QCOMPARE(report.result, expected);
    QVERIFY(report.setAsidePath.startsWith(path + u'.'));
    QCOMPARE(readAll(report.setAsidePath), content);
    QVERIFY(store.isOpen());
    QCOMPARE(store.profiles().size(), 1);
    QVERIFY(store.mostWrong(store.profiles().first().id, 0, 10).isEmpty());
    QVERIFY(store.integrityOk());
}

void RecordStoreTest::unwritableFolderFails() {
    if (geteuid() == 0)
        QSKIP("root writes anywhere");
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    RecordStore store;
    QCOMPARE(store.open(folder + QStringLiteral("/record.db")).result, RecordStore::Opened::Failed);
    QVERIFY(!store.isOpen());
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Children's names and answers are readable by their own user only: a new record
// and its companion files, and one an older program left readable by all.
void RecordStoreTest::keptPrivate() {
    constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto mode = [](const QString& name) {
        return QFileInfo(name).permissions() &
               (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                QFile::WriteOther | QFile::ExeOther | QFile::ReadOwner | QFile::WriteOwner |
                QFile::ExeOwner);
    };
    const QString folder = m_dir.filePath(QStringLiteral("private"));
    const QString path = folder + QStringLiteral("/record.db");
    {
        RecordStore store;
        QCOMPARE(store.open(path).result, RecordStore::Opened::Created);
        QVERIFY(store.write({answer(store.profiles().first().id, QStringLiteral("日"), false)}));
        QCOMPARE(mode(folder), kOwnerOnly | QFile::ExeOwner);
        for (const char* suffix : {"", "-wal", "-shm"})
            QVERIFY2(mode(path + QLatin1String(suffix)) == kOwnerOnly, suffix);
    }
    const auto everyone = kOwnerOnly | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(folder,
                                  everyone | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(path, everyone));
    RecordStore store;
    QCOMPARE(store.open(path).result, RecordStore::Opened::Existing);
    QCOMPARE(mode(folder), kOwnerOnly | QFile::ExeOwner);
    QCOMPARE(mode(path), kOwnerOnly);
}

// The lessons' time and whether they were practised, which the first version
// summed from the days, come through the migration.
void RecordStoreTest::migratesFirstVersion() {
    const QString path = m_dir.filePath(QStringLiteral("first.db"));
    int p = 0;
    {
        RecordStore store;
        QCOMPARE(store.open(path).result, RecordStore::Opened::Created);
        p = store.profiles().first().id;
        RecordEvent test = answer(p, QStringLiteral("山"), false, kMorning, Source::LessonTest);
        test.lesson = kOther;
        using K = RecordEvent::Kind;
        QVERIFY(store.write({recordEvent(K::LessonTime, p, kLesson, 300),
                             recordEvent(K::LessonTime, p, kLesson, 45, 0, 0, kMorning.addDays(1)),
                             answer(p, QStringLiteral("日"), true), test,
                             recordEvent(K::LessonTime, p, kOther, 60)}));
    }
    makeFirstVersion(path);

    RecordStore store;
    QCOMPARE(store.open(path).result, RecordStore::Opened::Existing);
    QCOMPARE(pragma(path, "user_version"), QString::number(kSchemaVersion));
    const QHash<QString, LessonMark> marks = store.marks(p, 1);
    QCOMPARE(marks[kLesson.key].seconds, 345);
    QVERIFY(marks[kLesson.key].practised);
    QCOMPARE(marks[kOther.key].seconds, 60);
    QVERIFY(!marks[kOther.key].practised); // a lesson test is no practice
    // And the totals go on from there.
    QVERIFY(store.write({recordEvent(RecordEvent::Kind::LessonTime, p, kOther, 15)}));
    QCOMPARE(store.marks(p, 1)[kOther.key].seconds, 75);
    QVERIFY(store.integrityOk());
}

void RecordStoreTest::profiles() {
    RecordStore store;
    store.open(m_dir.filePath(QStringLiteral("profiles.db")));
    const int first = store.profiles().first().id;
    QVERIFY(!store.removeProfile(first)); // the last one stays
    const int second = store.addProfile(QStringLiteral("小明"), 2);
    QVERIFY(second > first);
    QVERIFY(store.updateProfile({second, QStringLiteral("明明"), 3}));
    QCOMPARE(store.profiles().last().name, QStringLiteral("明明"));
    QCOMPARE(store.profiles().last().picture, 3);
    QVERIFY(store.write(
        {answer(second, QStringLiteral("山"), false), answer(first, QStringLiteral("水"), false)}));
    QVERIFY(store.removeProfile(second));
    QCOMPARE(store.profiles().size(), 1);
    // What the removed profile did went with it; the other's stays.
    QCOMPARE(store.dueCount(second, kMorning.date().addDays(1)), 0);
    QCOMPARE(store.dueCount(first, kMorning.date().addDays(1)), 1);

    // A name no window lets anyone type, written into the file by other means, is
    // read shortened: no menu, chooser or report grows with it.
    store.addProfile(QString(10000, QChar(u'长')) + QStringLiteral("尾"), 1);
    QCOMPARE(store.profiles().last().name, QString(kProfileNameLength - 1, QChar(u'长')) + u'…');
    store.addProfile(QString(kProfileNameLength, QChar(u'好')), 1);
    QCOMPARE(store.profiles().last().name, QString(kProfileNameLength, QChar(u'好')));
}

void RecordStoreTest::summaries() {
    RecordStore store;
    store.open(m_dir.filePath(QStringLiteral("summaries.db")));
    const int p = store.profiles().first().id;
    const int other = store.addProfile(QStringLiteral("哥哥"), 1);
    using K = RecordEvent::Kind;
    RecordEvent studied = recordEvent(K::Studied, p, kLesson, 0);
    studied.item = QStringLiteral("日");
    RecordEvent again = studied; // the same character twice counts once
    RecordEvent studied2 = studied;
    studied2.item = QStringLiteral("月");
    QVERIFY(store.write({
        studied,
        again,
        studied2,
        recordEvent(K::DrillRun, p, kLesson, 6, 8),
        recordEvent(K::DrillRun, p, kLesson, 7, 8),
        recordEvent(K::DrillRun, p, kLesson, 5, 8),
        recordEvent(K::DictationRun, p, kLesson, 3, 4),
        recordEvent(K::TestScore, p, kLesson, 0, 0, 80, kMorning),
        recordEvent(K::TestScore, p, kLesson, 0, 0, 95, kMorning.addDays(1)),
        recordEvent(K::TestScore, p, kLesson, 0, 0, 70, kMorning.addDays(2)),
        recordEvent(K::LessonTime, p, kLesson, 300),
        recordEvent(K::LessonTime, p, kLesson, 120, 0, 0, kMorning.addDays(1)),
        recordEvent(K::TestScore, other, kOther, 0, 0, 60),
        answer(p, QStringLiteral("月"), false),
        answer(p, QStringLiteral("月"), false, kMorning, Source::Dictation),
        answer(p, QStringLiteral("日"), false),
        answer(p, QStringLiteral("山"), true),
        testChoice(p, false),
        testChoice(p, false),
    }));
    const QHash<QString, LessonMark> marks = store.marks(p, 1);
    QCOMPARE(marks.size(), 1); // the other profile's lesson is not this one's
    const LessonMark& m = marks[kLesson.key];
    QCOMPARE(m.studiedCharacters, 2);
    QVERIFY(m.practised);
    QCOMPARE(m.drillBest.value(18), 7.0 / 8);
    QCOMPARE(*m.dictationLast, 0.75);
    QCOMPARE(*m.bestScore, 95.0);
    QCOMPARE(*m.lastScore, 70.0);
    QCOMPARE(m.seconds, 420);
    QVERIFY(store.marks(p, 2).isEmpty());

    const QList<ScorePoint> scores = store.scores(p, 1);
    QCOMPARE(scores.size(), 3);
    QCOMPARE(scores[1].score, 95.0);
    QCOMPARE(scores[1].at, kMorning.addDays(1));
    // A wrong dictation and a wrong drill answer on 月 are two mistakes on one
    // character; a test's wrong choice ("√") is in the book but is no character.
    const QList<WrongItem> wrong = store.mostWrong(p, 1, 10);
    QCOMPARE(wrong.size(), 2);
    QCOMPARE(wrong[0].item, QStringLiteral("月"));
    QCOMPARE(wrong[0].wrong, 2);
    QCOMPARE(wrong[1].item, QStringLiteral("日"));
    const QList<Mistake> due = store.dueMistakes(p, kMorning.date().addDays(1));
    const auto choice = std::ranges::find(due, ReviewForm::ChooseOption, &Mistake::form);
    QVERIFY(choice != due.end());
    QCOMPARE(choice->wrongCount, 2);
    QCOMPARE(parseChoicePrompt(choice->prompt).right, QList<int>{0});
}

// Through the store: the days a mistake is due, a review, a new mistake that
// starts it over, and retirement.
void RecordStoreTest::mistakesComeBack() {
    RecordStore store;
    store.open(m_dir.filePath(QStringLiteral("mistakes.db")));
    const int p = store.profiles().first().id;
    const QDate day0 = kMorning.date();
    QVERIFY(store.write({answer(p, QStringLiteral("雨"), false)}));
    QCOMPARE(store.dueCount(p, day0), 0);
    QCOMPARE(store.dueCount(p, day0.addDays(1)), 1);
    const Mistake m = store.dueMistakes(p, day0.addDays(1)).first();
    QCOMPARE(m.item, QStringLiteral("雨"));
    QCOMPARE(m.lesson, kLesson);

    QVERIFY(store.review(m.id, day0.addDays(1), true));
    QCOMPARE(store.dueCount(p, day0.addDays(2)), 0);
    QCOMPARE(store.dueCount(p, day0.addDays(3)), 1);
    // Wrong again in a drill on day 2: tomorrow, not on day 3 only.
    QVERIFY(store.write({answer(p, QStringLiteral("雨"), false, kMorning.addDays(2))}));
    QCOMPARE(store.dueMistakes(p, day0.addDays(3)).first().state.rightStreak, 0);
    for (const int day : {3, 5, 9})
        QVERIFY(store.review(m.id, day0.addDays(day), true));
    QCOMPARE(store.dueCount(p, day0.addDays(60)), 0);
    QCOMPARE(store.mostWrong(p, 1, 1).first().wrong, 2);
}

// Events from the windows reach the store stamped with the writer's clock and
// profile; time in a lesson counts up to half an hour a visit.
void RecordStoreTest::writerBatchesAndStamps() {
    QDateTime clock = kMorning;
    RecordWriter writer;
    writer.setClock([&clock] { return clock; });
    QCOMPARE(writer.open(m_dir.filePath(QStringLiteral("writer.db"))).result,
             RecordStore::Opened::Created);
    const int first = writer.profile();
    QVERIFY(first > 0);
    QSignalSpy written(&writer, &RecordWriter::written);

    writer.lessonOpened(kLesson);
    writer.characterStudied(kLesson, QStringLiteral("日"), 8);
    writer.answered({kLesson, Source::Drill, ReviewForm::PickCharacter, QStringLiteral("日"),
                     QStringLiteral("rì"), false});
    // Booked each minute, so little is lost when the program is killed; left
    // open for hours, the visit still counts half an hour.
    clock = clock.addSecs(70);
    writer.countLessonTime();
    writer.flush();
    QCOMPARE(writer.read([&](RecordStore& s) { return s.marks(first, 1); })[kLesson.key].seconds,
             70);
    clock = clock.addSecs(3 * 3600);
    writer.countLessonTime();
    writer.lessonOpened(kOther);
    clock = clock.addSecs(90);
    const int second =
        writer.read([](RecordStore& s) { return s.addProfile(QStringLiteral("妹妹"), 4); });
    writer.setProfile(second); // the 90 s so far are the first profile's
    writer.testScored(kOther, Source::LessonTest, {}, 88);
    writer.flush();
    QTRY_VERIFY(!written.isEmpty());

    const auto marks = writer.read([&](RecordStore& s) { return s.marks(first, 1); });
    QCOMPARE(marks[kLesson.key].studiedCharacters, 1);
    QCOMPARE(marks[kLesson.key].lessonCharacters, 8);
    QCOMPARE(marks[kLesson.key].seconds, 30 * 60);
    QCOMPARE(marks[kOther.key].seconds, 90);
    QVERIFY(!marks[kOther.key].bestScore);
    const auto theirs = writer.read([&](RecordStore& s) { return s.marks(second, 1); });
    QCOMPARE(*theirs[kOther.key].bestScore, 88.0);
    const auto due = writer.read(
        [&](RecordStore& s) { return s.dueMistakes(first, kMorning.date().addDays(1)); });
    QCOMPARE(due.size(), 1);
    QCOMPARE(due.first().prompt, QStringLiteral("rì"));
}

QTEST_GUILESS_MAIN(RecordStoreTest)
#include "tst_record_store.moc"
