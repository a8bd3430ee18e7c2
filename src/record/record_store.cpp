/*
 * Stores the learning record in SQLite through Qt SQL, with each RecordStore on its own named
 * connection. open keeps the folder and files owner-only and quick-checks the file. It renames a
 * damaged or newer-schema file aside and starts a fresh one, then switches to WAL and migrates to
 * kSchemaVersion in one transaction. write applies a batch of RecordEvents in one transaction
 * through prepared statements cached per SQL text; an answer updates per-day and per-lesson totals
 * and, when wrong, the mistake book. The readers build lesson marks, due mistakes, scores and
 * most-wrong items per profile, and review moves a mistake along its schedule with afterReview.
 * close drops the cached statements before it removes the connection.
 */
#include "record/record_store.h"

#include "common/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace linvora::record {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");
// The profile every new record starts with, so that one child never has to make one.
const QString kDefaultProfile = QStringLiteral("小同学");

// Each schema step, applied in order inside one transaction. A release that
// changes the schema appends a step; the steps already shipped never change.
const char* const kMigrations[kSchemaVersion] = {
    // 1: the first release.
    "CREATE TABLE profile(id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
    " picture INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);"
    "CREATE TABLE studied(profile INTEGER NOT NULL, book INTEGER NOT NULL,"
    " lesson TEXT NOT NULL, item TEXT NOT NULL, at INTEGER NOT NULL,"
    " of_total INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY(profile, book, lesson, item)) WITHOUT ROWID;"
    "CREATE TABLE drill_run(profile INTEGER NOT NULL, book INTEGER NOT NULL,"
    " lesson TEXT NOT NULL, drill INTEGER NOT NULL, hits INTEGER NOT NULL,"
    " total INTEGER NOT NULL, at INTEGER NOT NULL);"
    "CREATE INDEX drill_run_lesson ON drill_run(profile, book, lesson);"
    "CREATE TABLE dictation_run(profile INTEGER NOT NULL, book INTEGER NOT NULL,"
    " lesson TEXT NOT NULL, hits INTEGER NOT NULL, total INTEGER NOT NULL,"
    " at INTEGER NOT NULL);"
    "CREATE INDEX dictation_run_lesson ON dictation_run(profile, book, lesson);"
    "CREATE TABLE test_score(profile INTEGER NOT NULL, book INTEGER NOT NULL,"
    " lesson TEXT NOT NULL, source INTEGER NOT NULL, paper TEXT NOT NULL,"
    " score REAL NOT NULL, at INTEGER NOT NULL);"
    "CREATE INDEX test_score_book ON test_score(profile, book, at);"
    // Answers and time, summed per lesson, day and source: a year of use stays small.
    "CREATE TABLE daily(profile INTEGER NOT NULL, book INTEGER NOT NULL,"
    " lesson TEXT NOT NULL, day INTEGER NOT NULL, source INTEGER NOT NULL,"
    " hits INTEGER NOT NULL DEFAULT 0, total INTEGER NOT NULL DEFAULT 0,"
    " seconds INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY(profile, book, lesson, day, source)) WITHOUT ROWID;"
    "CREATE TABLE mistake(id INTEGER PRIMARY KEY, profile INTEGER NOT NULL,"
    " form INTEGER NOT NULL, item TEXT NOT NULL, prompt TEXT NOT NULL,"
    " source INTEGER NOT NULL, book INTEGER NOT NULL, lesson TEXT NOT NULL,"
    " first_day INTEGER NOT NULL, mistake_day INTEGER NOT NULL,"
    " streak INTEGER NOT NULL DEFAULT 0, retired INTEGER NOT NULL DEFAULT 0,"
    " last_review_day INTEGER NOT NULL DEFAULT 0,"
    " due_day INTEGER NOT NULL, wrong_count INTEGER NOT NULL DEFAULT 1,"
    " UNIQUE(profile, form, item, prompt));"
    "CREATE INDEX mistake_due ON mistake(profile, retired, due_day);",
    // 2: a volume's marks read a row per lesson, and indexes that hold what they
    // read, however long the record has been kept.
    "CREATE TABLE lesson_total(profile INTEGER NOT NULL, book INTEGER NOT NULL,"
    " lesson TEXT NOT NULL, seconds INTEGER NOT NULL DEFAULT 0,"
    " practised INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY(profile, book, lesson)) WITHOUT ROWID;"
    "INSERT INTO lesson_total(profile, book, lesson, seconds, practised)"
    " SELECT profile, book, lesson, sum(seconds), max(source IN (1, 2, 6) AND total > 0)"
    " FROM daily GROUP BY profile, book, lesson;"
    "DROP INDEX drill_run_lesson;"
    "CREATE INDEX drill_run_lesson ON drill_run(profile, book, lesson, drill, hits, total);"
    "DROP INDEX dictation_run_lesson;"
    "CREATE INDEX dictation_run_lesson ON dictation_run(profile, book, lesson, at, hits, total);",
};

// Text for a NOT NULL column: Qt binds a null string as NULL.
QVariant text(const QString& value) {
    // A null QString becomes an empty non-null one; an empty non-null string passes unchanged.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QDate reviewDay(const QVariant& julian) {
    const qint64 day = julian.toLongLong();
    // A stored day of 0 (or less) means no review yet and reads back as an invalid QDate; review
    // writes 0 for an invalid last review.
    return day > 0 ? QDate::fromJulianDay(day) : QDate();
}

QString newConnectionName() {
    // Pre-increment makes the first name end in 1. The counter is atomic, so stores made on
    // different threads still get distinct connection names.
    static std::atomic<int> counter{0};
    return QStringLiteral("linvora-record-%1").arg(++counter);
}

// Answers that make a lesson count as practised (a lesson test's do not).
bool isPractice(Source source) {
    // Lesson tests and any other source still count in the daily totals, but they never set a
    // lesson's practised flag.
    return source == Source::Drill || source == Source::Dictation || source == Source::Writing;
}

qint64 dayOf(const QDateTime& at) {
    // Days are local calendar days as Julian day numbers, so an evening answer counts toward that
    // local date whatever the UTC date is.
    return at.toLocalTime().date().toJulianDay();
}

QString setAsideName(const QString& path, const char* why) {
    // The name is the path, a dot, the reason, a dash and the local time to the second. If that
    // name is taken, -2, -3 and so on are appended until one is free.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = QStringLiteral("%1.%2-%3").arg(path, QString::fromLatin1(why), stamp);
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1.%2-%3-%4").arg(path, QString::fromLatin1(why), stamp).arg(n);
    return name;
}

// Renames the database and its WAL files; the database itself must move.
bool setAside(const QString& path, const QString& to) {
    // If the database file cannot be renamed, false is returned and nothing else has moved. A
    // failed rename of a -wal or -shm file is not reported.
    if (!QFile::rename(path, to))
        return false;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = path + QString::fromLatin1(suffix);
        if (QFileInfo::exists(side))
            QFile::rename(side, to + QString::fromLatin1(suffix));
    }
    return true;
}

} // namespace

// A fresh connection name per store keeps two stores from ever sharing one Qt connection.
RecordStore::RecordStore() : m_connection(newConnectionName()) {}

RecordStore::~RecordStore() {
    close();
}

bool RecordStore::isOpen() const {
    // contains is asked first so that an unknown name is never looked up; database(…, false) does
    // not try to open the connection.
    return QSqlDatabase::contains(m_connection) &&
           QSqlDatabase::database(m_connection, false).isOpen();
}

void RecordStore::close() {
    // The cached statements hold the connection. They are cleared first, and the local handle
    // below dies at the end of its block, so no handle remains when removeDatabase runs and Qt has
    // nothing still in use to warn about.
    m_statements.clear();
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool RecordStore::exec(const QString& sql, QString* error) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (q.exec(sql))
        return true;
    // The error text is only filled in when the caller passes somewhere to put it.
    if (error)
        *error = q.lastError().text();
    return false;
}

int RecordStore::userVersion() {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

namespace {

// The record holds children's names and answers: only their own user may read it.
// SQLite gives its -wal and -shm files the database file's mode, so a database
// made 0600 before SQLite first opens it keeps its companions private as well.
void keepPrivate(const QString& folder, const QString& path, bool existed) {
    constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // The folder gets read, write and search for the owner only.
    QFile::setPermissions(folder, kOwnerOnly | QFile::ExeOwner);
    if (!existed) {
        QFile file(path);
        // A new database starts as an empty 0600 file. SQLite treats an empty file as an empty
        // database, which checks as "ok" with user_version 0. NewOnly means a file that appeared
        // meanwhile is left alone here.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
            file.close();
    }
    // The database and any companions that already exist are reset to owner-only on every open.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QString name = path + QLatin1String(suffix);
        if (QFileInfo::exists(name))
            QFile::setPermissions(name, kOwnerOnly);
    }
}

} // namespace

RecordStore::OpenReport RecordStore::open(const QString& path) {
    // Opening again first closes the connection and statements of any earlier open.
    close();
    m_path = path;
    OpenReport report;
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        report.error = QStringLiteral("the SQLite driver of Qt is not installed");
        return report;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        report.error = QStringLiteral("cannot make the folder of %1").arg(path);
        return report;
    }
    // Existence is sampled before keepPrivate creates the file, so a new record is still told
    // apart from an old one.
    const bool existed = QFileInfo::exists(path);
    keepPrivate(folder, path, existed);

    const auto connect = [&]() -> bool {
        // The connection is registered under the store's own name each time, which lets this run
        // again after close() during a set-aside.
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            report.error = db.lastError().text();
            return false;
        }
        return true;
    };
    // Opening checks what can be checked cheaply: that it is a database, that its
    // pages hang together, and which version wrote it.
    const auto check = [&]() -> int {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        // quick_check(1) returns at most one row, and "ok" means no problem was found.
        if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next() ||
            q.value(0).toString() != u"ok")
            return -1;
        return userVersion();
    };

    // -1 for a file that cannot be opened or fails the check; otherwise the user_version it was
    // written with.
    int version = connect() ? check() : -1;
    // An existing file that fails the check, or whose version exceeds kSchemaVersion, is set aside
    // and a fresh one is tried. A file that did not exist is Created, and a healthy existing one
    // is Existing.
    if (existed && (version < 0 || version > kSchemaVersion)) {
        const bool newer = version > kSchemaVersion;
        // The connection is closed before the rename so that SQLite no longer holds the file.
        close();
        const QString to = setAsideName(path, newer ? "newer" : "damaged");
        if (!setAside(path, to)) {
            report.error = QStringLiteral("cannot set aside %1").arg(path);
            return report;
        }
        report.result = newer ? Opened::SetAsideNewer : Opened::SetAsideDamaged;
        report.setAsidePath = to;
        // The original path is now free, so this opens a new, empty database there.
        version = connect() ? check() : -1;
    } else if (!existed) {
        report.result = Opened::Created;
    } else {
        report.result = Opened::Existing;
    }
    // Covers a new file that cannot be opened and a retry after set-aside that fails; Failed then
    // replaces any earlier result.
    if (version < 0) {
        if (report.error.isEmpty())
            report.error = QStringLiteral("cannot open %1").arg(path);
        report.result = Opened::Failed;
        close();
        return report;
    }
    // WAL: a reader never blocks the writer, and a killed program leaves at most
    // its unfinished transaction behind.
    QString error;
    if (!exec(QStringLiteral("PRAGMA journal_mode=WAL"), &error) ||
        !exec(QStringLiteral("PRAGMA synchronous=NORMAL"), &error) || !migrate(version, &error)) {
        report.error = error;
        report.result = Opened::Failed;
        close();
        return report;
    }
    return report;
}

bool RecordStore::migrate(int from, QString* error) {
    // A file already at the current version needs no transaction.
    if (from >= kSchemaVersion)
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    // Runs from the file's version upward: a version-0 file runs every step, and a version-1 file
    // runs only kMigrations[1].
    for (int step = from; step < kSchemaVersion; ++step) {
        for (const QString& statement :
             QString::fromUtf8(kMigrations[step]).split(u';', Qt::SkipEmptyParts)) {
            if (!exec(statement, error)) {
                db.rollback();
                return false;
            }
        }
    }
    // user_version is set inside the same transaction, so the schema and its version commit
    // together. On failure both roll back and the steps run again at the next open.
    if (!exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion), error) ||
        !db.commit()) {
        db.rollback();
        return false;
    }
    return true;
}

bool RecordStore::integrityOk() {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Runs the full check, which is slower than the quick check used when opening. Only its first
    // row is read, which is "ok" for a healthy file.
    return q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
           q.value(0).toString() == u"ok";
}

// ---- profiles ------------------------------------------------------------------------

QString shownProfileName(const QString& stored) {
    // Counts code points, not UTF-16 units. A name of up to kProfileNameLength characters is shown
    // unchanged; a longer one keeps kProfileNameLength − 1 of them plus "…", so the shown length
    // never exceeds the limit.
    const QList<uint> codes = stored.toUcs4();
    if (codes.size() <= kProfileNameLength)
        return stored;
    QList<uint> kept = codes.first(kProfileNameLength - 1);
    kept.append(U'…');
    // uint and char32_t have the same size here, so the code points are handed to fromUcs4 without
    // copying.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
}

QList<Profile> RecordStore::profiles() {
    QList<Profile> list;
    if (!isOpen())
        return list;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Listed in id order, the same order the session uses to pick the next profile after a
    // removal.
    q.exec(QStringLiteral("SELECT id, name, picture FROM profile ORDER BY id"));
    while (q.next())
        list.append(
            {q.value(0).toInt(), shownProfileName(q.value(1).toString()), q.value(2).toInt()});
    // An empty profile table gets the default profile with picture 0, so callers see at least one
    // profile unless that insert fails.
    if (list.isEmpty()) {
        if (const int id = addProfile(kDefaultProfile, 0))
            list.append({id, kDefaultProfile, 0});
    }
    return list;
}

int RecordStore::addProfile(const QString& name, int picture) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("INSERT INTO profile(name, picture, created) VALUES(?, ?, ?)"));
    q.addBindValue(name);
    q.addBindValue(picture);
    q.addBindValue(QDateTime::currentMSecsSinceEpoch());
    // 0 on any failure, otherwise the new row's id. The creation time is stored as milliseconds
    // since the epoch.
    if (!q.exec())
        return 0;
    return q.lastInsertId().toInt();
}

bool RecordStore::updateProfile(const Profile& profile) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("UPDATE profile SET name = ?, picture = ? WHERE id = ?"));
    q.addBindValue(profile.name);
    q.addBindValue(profile.picture);
    q.addBindValue(profile.id);
    // An unknown id changes no row and so returns false.
    return q.exec() && q.numRowsAffected() == 1;
}

bool RecordStore::removeProfile(int id) {
    // The last profile is never removed. profiles() itself would insert a default into an empty
    // table.
    if (profiles().size() < 2)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction())
        return false;
    // Every table with a profile column is cleared in one transaction, so a table added to the
    // schema with such a column must be added here too.
    for (const char* table : {"studied", "drill_run", "dictation_run", "test_score", "daily",
                              "lesson_total", "mistake"}) {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("DELETE FROM %1 WHERE profile = ?").arg(QString::fromLatin1(table)));
        q.addBindValue(id);
        if (!q.exec()) {
            db.rollback();
            return false;
        }
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM profile WHERE id = ?"));
    q.addBindValue(id);
    // If no profile row matches, the whole transaction is undone, including the data deletions
    // above.
    if (!q.exec() || q.numRowsAffected() != 1) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// ---- writing ---------------------------------------------------------------------------

bool RecordStore::write(const QList<RecordEvent>& events, QString* error) {
    // An empty batch succeeds without touching the database.
    if (events.isEmpty())
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen() || !db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    for (const RecordEvent& event : events) {
        const QString failure = writeOne(event);
        // All or nothing: the first failing event rolls back the whole batch, and its SQL error is
        // returned.
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        // A failed commit is followed by a rollback, so the transaction is not left open.
        db.rollback();
        return false;
    }
    return true;
}

QSqlQuery& RecordStore::statement(const char* sql) {
    // Statements are cached by the SQL text as passed. writeOne passes string literals, so each of
    // its statements is prepared once per open connection, until close() clears the cache.
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.prepare(QString::fromLatin1(sql));
        it = m_statements.emplace(sql, std::move(q)).first;
    }
    return it->second;
}

QString RecordStore::writeOne(const RecordEvent& e) {
    // `at` keeps the exact moment in milliseconds, and `day` the local date, for the per-day rows.
    const qint64 at = e.at.toMSecsSinceEpoch();
    const qint64 day = dayOf(e.at);
    QString failure;
    // Binds the values to a statement prepared once and runs it.
    const auto run = [&](const char* sql, std::initializer_list<QVariant> values) {
        QSqlQuery& q = statement(sql);
        // Values are bound by position in the order given, matching the statement's placeholders.
        for (int i = 0; const QVariant& v : values)
            q.bindValue(i++, v);
        if (q.exec())
            return true;
        failure = q.lastError().text();
        return false;
    };
    // Adds to a lesson's row for the day and source; the first event of the day inserts it.
    const auto daily = [&](int source, int right, int total, int seconds) {
        return run(
            "INSERT INTO daily(profile, book, lesson, day, source, hits, total, seconds)"
            " VALUES(?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(profile, book, lesson, day, source)"
            " DO UPDATE SET hits = hits + excluded.hits, total = total + excluded.total,"
            " seconds = seconds + excluded.seconds",
            {e.profile, e.lesson.book, text(e.lesson.key), day, source, right, total, seconds});
    };
    // Seconds add up, while practised only ever goes from 0 to 1 through max().
    const auto lessonTotal = [&](int seconds, bool practised) {
        return run("INSERT INTO lesson_total(profile, book, lesson, seconds, practised)"
                   " VALUES(?, ?, ?, ?, ?) ON CONFLICT(profile, book, lesson) DO UPDATE SET"
                   " seconds = seconds + excluded.seconds,"
                   " practised = max(practised, excluded.practised)",
                   {e.profile, e.lesson.book, text(e.lesson.key), seconds, practised ? 1 : 0});
    };
    switch (e.kind) {
    case RecordEvent::Kind::LessonTime:
        // && makes lessonTotal run only when the daily row succeeded, and failure holds whichever
        // error came first. A LessonTime of 90 adds 90 seconds to the day's source-0 row and to
        // the lesson's total.
        daily(0, 0, 0, e.count) && lessonTotal(e.count, false);
        return failure;
    case RecordEvent::Kind::Studied:
        // Studying an item again keeps its first time and only refreshes of_total, the number of
        // items the lesson holds.
        run("INSERT INTO studied(profile, book, lesson, item, at, of_total)"
            " VALUES(?, ?, ?, ?, ?, ?) ON CONFLICT(profile, book, lesson,"
            " item) DO UPDATE SET of_total = excluded.of_total",
            {e.profile, e.lesson.book, text(e.lesson.key), text(e.item), at, e.total});
        return failure;
    case RecordEvent::Kind::Answer:
        // Each answer adds one to the day's total and one to hits when right. Practice answers
        // also mark the lesson practised, with no seconds.
        if (!daily(int(e.source), e.right ? 1 : 0, 1, 0) ||
            (isPractice(e.source) && !lessonTotal(0, true)))
            return failure;
        // A right answer outside review leaves the mistake book alone. A wrong one inserts the
        // mistake, due by afterMistake from today. If it is already there, first_day stays and the
        // streak, retired flag and last review are reset, and wrong_count grows by one.
        if (e.right)
            return {};
        // A mistake enters the book, or comes back to the start of its schedule.
        run("INSERT INTO mistake(profile, form, item, prompt, source, book, lesson, first_day,"
            " mistake_day, streak, retired, due_day, wrong_count)"
            " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 1)"
            " ON CONFLICT(profile, form, item, prompt) DO UPDATE SET source = excluded.source,"
            " book = excluded.book, lesson = excluded.lesson, mistake_day = excluded.mistake_day,"
            " streak = 0, retired = 0, last_review_day = 0, due_day = excluded.due_day,"
            " wrong_count = wrong_count + 1",
            {e.profile, int(e.form), text(e.item), text(e.prompt), int(e.source), e.lesson.book,
             text(e.lesson.key), day, day,
             afterMistake(QDate::fromJulianDay(day)).dueDay().toJulianDay()});
        return failure;
    case RecordEvent::Kind::DrillRun:
        // Drill runs are appended, one row per run, and marks later take the best ratio of each
        // drill.
        run("INSERT INTO drill_run(profile, book, lesson, drill, hits, total, at)"
            " VALUES(?, ?, ?, ?, ?, ?, ?)",
            {e.profile, e.lesson.book, text(e.lesson.key), e.drill, e.count, e.total, at});
        return failure;
    case RecordEvent::Kind::DictationRun:
        // Dictation runs are appended, and marks later take the latest one.
        run("INSERT INTO dictation_run(profile, book, lesson, hits, total, at)"
            " VALUES(?, ?, ?, ?, ?, ?)",
            {e.profile, e.lesson.book, text(e.lesson.key), e.count, e.total, at});
        return failure;
    case RecordEvent::Kind::TestScore:
        // The paper name comes in e.item. Rows with an empty lesson are returned by scores but
        // left out of marks.
        run("INSERT INTO test_score(profile, book, lesson, source, paper, score, at)"
            " VALUES(?, ?, ?, ?, ?, ?, ?)",
            {e.profile, e.lesson.book, text(e.lesson.key), int(e.source), text(e.item), e.score,
             at});
        return failure;
    }
    // Reached only by a kind value outside the cases above.
    return QStringLiteral("unknown event");
}

// ---- reading ---------------------------------------------------------------------------

QHash<QString, LessonMark> RecordStore::marks(int profile, int book) {
    QHash<QString, LessonMark> marks;
    if (!isOpen())
        return marks;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // One query is prepared again for each statement, always binding profile and then book.
    const auto run = [&](const char* sql) {
        q.prepare(QString::fromLatin1(sql));
        q.addBindValue(profile);
        q.addBindValue(book);
        return q.exec();
    };
    // A lesson's studied count is its number of rows, and its size is the largest of_total. Three
    // rows with of_total 8, 8 and 10 give 3 of 10.
    if (run("SELECT lesson, count(*), max(of_total) FROM studied WHERE profile = ? AND book = ?"
            " GROUP BY lesson"))
        while (q.next()) {
            LessonMark& m = marks[q.value(0).toString()];
            m.studiedCharacters = q.value(1).toInt();
            m.lessonCharacters = q.value(2).toInt();
        }
    // The CAST keeps the division from being an integer one: 7 hits of 8 give 0.875, not 0. total
    // > 0 keeps out a division by zero.
    if (run("SELECT lesson, drill, max(CAST(hits AS REAL) / total) FROM drill_run"
            " WHERE profile = ? AND book = ? AND total > 0 GROUP BY lesson, drill"))
        while (q.next()) {
            LessonMark& m = marks[q.value(0).toString()];
            m.practised = true;
            m.drillBest.insert(q.value(1).toInt(), q.value(2).toDouble());
        }
    // The row of the latest run gives hits and total.
    if (run("SELECT lesson, hits, total, max(at) FROM dictation_run WHERE profile = ?"
            " AND book = ? AND total > 0 GROUP BY lesson"))
        while (q.next()) {
            // SQLite takes the bare columns of a query with a single max() from the row that holds
            // the maximum. Runs of 8/10 and then 9/10 therefore give 0.9.
            LessonMark& m = marks[q.value(0).toString()];
            m.practised = true;
            m.dictationLast = q.value(1).toDouble() / q.value(2).toDouble();
        }
    // Rows come oldest first, so the last one sets lastScore.
    if (run("SELECT lesson, score FROM test_score WHERE profile = ? AND book = ? AND lesson <> ''"
            " ORDER BY at"))
        while (q.next()) {
            LessonMark& m = marks[q.value(0).toString()];
            const double score = q.value(1).toDouble();
            m.lastScore = score;
            // The first score compares with itself. Scores 80, 95 and 90 give a last score of 90
            // and a best of 95.
            m.bestScore = std::max(score, m.bestScore.value_or(score));
        }
    if (run("SELECT lesson, seconds, practised FROM lesson_total WHERE profile = ? AND book = ?"))
        while (q.next()) {
            LessonMark& m = marks[q.value(0).toString()];
            m.seconds = q.value(1).toInt();
            // A flag already set by a drill or a dictation is kept, whichever way lesson_total
            // says.
            m.practised = m.practised || q.value(2).toBool();
        }
    // A null and an empty QString compare equal, so this drops the entry for rows with an empty
    // lesson key.
    marks.remove(QString());
    return marks;
}

QList<Mistake> RecordStore::dueMistakes(int profile, const QDate& today, int limit) {
    QList<Mistake> list;
    if (!isOpen())
        return list;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // The longest-due mistakes come first, ties go by id, and at most `limit` are returned.
    q.prepare(QStringLiteral(
        "SELECT id, form, item, prompt, source, book, lesson, mistake_day, streak, wrong_count,"
        " last_review_day"
        " FROM mistake WHERE profile = ? AND retired = 0 AND due_day <= ?"
        " ORDER BY due_day, id LIMIT ?"));
    q.addBindValue(profile);
    q.addBindValue(today.toJulianDay());
    q.addBindValue(limit);
    if (!q.exec())
        return list;
    while (q.next()) {
        Mistake m;
        m.id = q.value(0).toInt();
        m.form = ReviewForm(q.value(1).toInt());
        m.item = q.value(2).toString();
        m.prompt = q.value(3).toString();
        m.source = Source(q.value(4).toInt());
        m.lesson = {q.value(5).toInt(), q.value(6).toString()};
        // retired is false because the query only selects mistakes that are not retired; a stored
        // last review of 0 becomes an invalid date.
        m.state = {QDate::fromJulianDay(q.value(7).toLongLong()), q.value(8).toInt(), false,
                   reviewDay(q.value(10))};
        m.wrongCount = q.value(9).toInt();
        list.append(m);
    }
    return list;
}

int RecordStore::dueCount(int profile, const QDate& today) {
    if (!isOpen())
        return 0;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral(
        "SELECT count(*) FROM mistake WHERE profile = ? AND retired = 0 AND due_day <= ?"));
    q.addBindValue(profile);
    q.addBindValue(today.toJulianDay());
    // Uses the same filter as dueMistakes without the limit, so it matches what a full review
    // would list.
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

bool RecordStore::review(int mistakeId, const QDate& day, bool right) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT mistake_day, streak, retired, last_review_day FROM mistake WHERE id = ?"));
    q.addBindValue(mistakeId);
    // An unknown id returns false before anything is written.
    if (!q.exec() || !q.next())
        return false;
    const ReviewState before{QDate::fromJulianDay(q.value(0).toLongLong()), q.value(1).toInt(),
                             q.value(2).toBool(), reviewDay(q.value(3))};
    // The new state comes only from the stored fields; the stored due_day is not read, and the due
    // day is worked out from the state.
    const ReviewState after = afterReview(before, day, right);
    q.prepare(QStringLiteral(
        "UPDATE mistake SET mistake_day = ?, streak = ?, retired = ?, last_review_day = ?,"
        " due_day = ?, wrong_count = wrong_count + ? WHERE id = ?"));
    q.addBindValue(after.mistakeDay.toJulianDay());
    q.addBindValue(after.rightStreak);
    q.addBindValue(after.retired ? 1 : 0);
    // An invalid last review is stored as 0, which reviewDay reads back as invalid.
    q.addBindValue(after.lastReview.isValid() ? after.lastReview.toJulianDay() : 0);
    // A retired item keeps its last due day; it is never selected again.
    q.addBindValue(after.retired ? before.dueDay().toJulianDay() : after.dueDay().toJulianDay());
    // wrong_count grows only for a wrong answer to a mistake that was due that day; a wrong answer
    // to one not yet due adds nothing.
    q.addBindValue(before.isDue(day) && !right ? 1 : 0);
    q.addBindValue(mistakeId);
    return q.exec();
}

QList<ScorePoint> RecordStore::scores(int profile, int book) {
    QList<ScorePoint> list;
    if (!isOpen())
        return list;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT at, book, lesson, source, paper, score FROM test_score"
                             " WHERE profile = ? AND (? = 0 OR book = ?) ORDER BY at"));
    q.addBindValue(profile);
    q.addBindValue(book);
    q.addBindValue(book);
    if (!q.exec())
        return list;
    // Oldest first, in the order of the stored milliseconds.
    while (q.next())
        list.append({QDateTime::fromMSecsSinceEpoch(q.value(0).toLongLong()),
                     {q.value(1).toInt(), q.value(2).toString()},
                     Source(q.value(3).toInt()),
                     q.value(4).toString(),
                     q.value(5).toDouble()});
    return list;
}

QList<WrongItem> RecordStore::mostWrong(int profile, int book, int limit) {
    QList<WrongItem> list;
    if (!isOpen())
        return list;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // A test question's answer ("√", "B") is no character or word of its own.
    q.prepare(QStringLiteral("SELECT item, sum(wrong_count) AS n FROM mistake"
                             " WHERE profile = ? AND (? = 0 OR book = ?) AND form <> ?"
                             " GROUP BY item ORDER BY n DESC, item LIMIT ?"));
    q.addBindValue(profile);
    q.addBindValue(book);
    q.addBindValue(book);
    q.addBindValue(int(ReviewForm::ChooseOption));
    q.addBindValue(limit);
    if (!q.exec())
        return list;
    // Counts are summed over every form and prompt of an item: an item wrong twice under one
    // prompt and once under another counts 3. Ties are ordered by the item's text.
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toInt()});
    return list;
}

} // namespace linvora::record
