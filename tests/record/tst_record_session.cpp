// The record of the running program when it cannot keep anything: a folder it
// cannot create, and writes that start failing (a full disk). The program runs
// on and says so once.
#include "common/message_box.h"
#include "record/learning_events.h"
#include "record/record_session.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

using namespace linvora;
using namespace linvora::record;

namespace {

Answer wrongAnswer(int n, const QString& padding = {}) {
    return {{1, QStringLiteral("lesson101")}, Source::Drill, ReviewForm::PickCharacter,
            QString::number(n), padding, false};
}

} // namespace

class RecordSessionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void folderCannotBeMade();
    void writesStartFailing();

private:
    QTemporaryDir m_dir;
    QList<ui::BoxRequest> m_boxes;
};

void RecordSessionTest::init() {
    m_boxes.clear();
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return ui::BoxAnswer::Ok;
    });
}

void RecordSessionTest::cleanup() {
    ui::setBoxResponder({});
}

// The record's folder would stand where a file is (even root cannot make it): one
// message, and the program goes on without a record.
void RecordSessionTest::folderCannotBeMade() {
    const QString file = m_dir.filePath(QStringLiteral("not-a-folder"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QWidget window;
    {
        RecordSession session(&window);
        session.start(file + QStringLiteral("/linvora/record.db"), true);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.first().kind, ui::BoxKind::Error);
        QVERIFY(m_boxes.first().text.contains(QStringLiteral("不会被保存")));
        QVERIFY(!session.isKeeping());
        // Answers go nowhere and say nothing more.
        QVERIFY(&learningEvents() != &session.writer());
        for (int i = 0; i < 20; ++i)
            learningEvents().answered(wrongAnswer(i));
        QTest::qWait(300);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(session.marks(1).isEmpty());
        QCOMPARE(session.dueToday(), 0);
        QVERIFY(!session.profileMenu()->menuAction()->isEnabled());
    }
    QVERIFY(QFileInfo(file).isFile());
}

// Writes that fail after a good start (the file may not grow): one message for
// however many batches fail after it.
void RecordSessionTest::writesStartFailing() {
    QWidget window;
    RecordSession session(&window);
    session.start(m_dir.filePath(QStringLiteral("full/record.db")), false);
    QVERIFY(session.isKeeping());
    QVERIFY(m_boxes.isEmpty());
    session.writer().flush();

    // No file of this process may grow past 64 KB, as on a full disk; the signal
    // that limit raises is ignored so the write fails instead.
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString padding(2000, QChar(u'字'));
    for (int batch = 0; batch < 3; ++batch) {
        for (int i = 0; i < 100; ++i)
            learningEvents().answered(wrongAnswer(batch * 100 + i, padding));
        session.writer().flush();
        QCoreApplication::processEvents();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    QTRY_COMPARE(m_boxes.size(), 1);
    QTest::qWait(100);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().kind, ui::BoxKind::Error);
    QVERIFY(m_boxes.first().text.contains(QStringLiteral("无法保存")));

    // With room again the record is whole and keeps the next answers.
    learningEvents().answered(wrongAnswer(1000));
    session.writer().flush();
    const int profile = session.writer().profile();
    const QDate later = session.writer().today().addDays(1);
    QVERIFY(session.writer().read([](RecordStore& s) { return s.integrityOk(); }));
    const QList<Mistake> due =
        session.writer().read([&](RecordStore& s) { return s.dueMistakes(profile, later); });
    QVERIFY(std::ranges::any_of(due, [](const Mistake& m) { return m.item == u"1000"; }));
    QCOMPARE(m_boxes.size(), 1);
}

QTEST_MAIN(RecordSessionTest)
#include "tst_record_session.moc"
