// A program killed while it writes the learning record leaves a database that
// opens as it is (never set aside), passes the integrity check and holds whole
// sittings only: at most the sitting being written when the kill came is lost.
// A child process writes sittings in a tight loop and is killed with SIGKILL at
// a random moment up to 50 ms after it started writing, two hundred times over
// one database.
#include "record_kill_sitting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace linvora::record;

namespace {

constexpr int kRounds = 200;

// What the database holds, summed over the tables a sitting writes to.
struct Tally {
    qint64 sittings = 0; // test scores
    qint64 papers = 0;   // distinct paper numbers
    qint64 firstPaper = -1;
    qint64 lastPaper = -1;
    qint64 drills = 0;
    qint64 dictations = 0;
    qint64 answers = 0;
    qint64 right = 0;
    qint64 seconds = 0;
    qint64 lessonSeconds = 0; // the lessons' running totals
    qint64 wrong = 0;
};

// Read through a connection of its own, beside the store's.
Tally tally(const QString& path) {
    Tally t;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tally"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            const auto one = [&q](const char* sql) {
                return q.exec(QString::fromLatin1(sql)) && q.next() ? q.value(0).toLongLong() : -2;
            };
            if (q.exec(QStringLiteral("SELECT count(*), count(DISTINCT paper),"
                                      " min(CAST(paper AS INTEGER)), max(CAST(paper AS INTEGER))"
                                      " FROM test_score")) &&
                q.next()) {
                t.sittings = q.value(0).toLongLong();
                t.papers = q.value(1).toLongLong();
                t.firstPaper = q.value(2).isNull() ? -1 : q.value(2).toLongLong();
                t.lastPaper = q.value(3).isNull() ? -1 : q.value(3).toLongLong();
            }
            t.drills = one("SELECT count(*) FROM drill_run");
            t.dictations = one("SELECT count(*) FROM dictation_run");
            t.answers = one("SELECT coalesce(sum(total), 0) FROM daily");
            t.right = one("SELECT coalesce(sum(hits), 0) FROM daily");
            t.seconds = one("SELECT coalesce(sum(seconds), 0) FROM daily");
            t.lessonSeconds = one("SELECT coalesce(sum(seconds), 0) FROM lesson_total");
            t.wrong = one("SELECT coalesce(sum(wrong_count), 0) FROM mistake");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tally"));
    return t;
}

// The first way the tally is not that of `n` whole sittings numbered from 0.
QString notWhole(const Tally& t) {
    const qint64 n = t.sittings;
    const auto expect = [](const char* what, qint64 got, qint64 want) {
        return got == want ? QString()
                           : QStringLiteral("%1 %2, expected %3").arg(what).arg(got).arg(want);
    };
    for (const QString& problem :
         {expect("distinct papers", t.papers, n), expect("first paper", t.firstPaper, n ? 0 : -1),
          expect("last paper", t.lastPaper, n - 1), expect("drill runs", t.drills, n),
          expect("dictations", t.dictations, n), expect("answers", t.answers, kill::kAnswers * n),
          expect("right answers", t.right, (kill::kAnswers - kill::kWrong) * n),
          expect("seconds", t.seconds, n), expect("lesson seconds", t.lessonSeconds, n),
          expect("mistakes", t.wrong, kill::kWrong * n)})
        if (!problem.isEmpty())
            return problem;
    return {};
}

} // namespace

class RecordKillTest : public QObject {
    Q_OBJECT

private slots:
    void killedWhileWriting();

private:
    QTemporaryDir m_dir;
};

void RecordKillTest::killedWhileWriting() {
    const QString child =
        QCoreApplication::applicationDirPath() + QStringLiteral("/record_kill_child");
    QVERIFY2(QFileInfo(child).isExecutable(), qPrintable(child));
    const QString path = m_dir.filePath(QStringLiteral("record.db"));
    {
        RecordStore store;
        QCOMPARE(store.open(path).result, RecordStore::Opened::Created);
        QCOMPARE(store.profiles().size(), 1);
    }

    QRandomGenerator& random = *QRandomGenerator::global();
    qint64 before = 0;
    int grew = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const int delayMs = random.bounded(0, 51);
        const QString where =
            QStringLiteral("round %1 (killed after %2 ms): ").arg(round).arg(delayMs);
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(child, {path, QString::number(before)});
        // Its line says the store is open and the first sitting is on its way.
        QVERIFY2(writer.waitForReadyRead(5000), qPrintable(where + writer.errorString()));
        QThread::msleep(delayMs);
        QVERIFY2(writer.state() == QProcess::Running,
                 qPrintable(
                     where +
                     QStringLiteral("the child stopped by itself with %1").arg(writer.exitCode())));
        writer.kill();
        QVERIFY(writer.waitForFinished(5000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        RecordStore store;
        const RecordStore::OpenReport report = store.open(path);
        QVERIFY2(report.result == RecordStore::Opened::Existing,
                 qPrintable(where + report.setAsidePath + report.error));
        QVERIFY2(store.integrityOk(), qPrintable(where + QStringLiteral("integrity check")));
        const Tally t = tally(path);
        const QString problem = notWhole(t);
        QVERIFY2(problem.isEmpty(), qPrintable(where + problem));
        QVERIFY2(
            t.sittings >= before,
            qPrintable(where + QStringLiteral("%1 sittings after %2").arg(t.sittings).arg(before)));
        grew += t.sittings > before ? 1 : 0;
        before = t.sittings;
    }
    // Most kills must come while the child writes, or the test proves little.
    QVERIFY2(grew >= kRounds / 2,
             qPrintable(
                 QStringLiteral("the child wrote in only %1 of %2 rounds").arg(grew).arg(kRounds)));
    QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral("record.db.*")}).isEmpty());
    qInfo("%lld sittings in %d rounds, %d of which wrote", before, kRounds, grew);
}

QTEST_GUILESS_MAIN(RecordKillTest)
#include "tst_record_kill.moc"
