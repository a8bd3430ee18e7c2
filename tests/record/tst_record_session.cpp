// The record of the running program when it cannot keep anything (a folder it
// cannot create, writes that start failing as on a full disk): it runs on and
// says so once. What a lesson's marks say in words, and the characters a review
// may offer.
#include "common/message_box.h"
#include "record/learning_events.h"
#include "record/lesson_marks.h"
#include "record/record_session.h"
#include "record/review_mode.h"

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

Q_DECLARE_METATYPE(linvora::record::LessonMark)

namespace {

Answer wrongAnswer(int n, const QString& padding = {}) {
    return {{1, QStringLiteral("lesson101")},
            Source::Drill,
            ReviewForm::PickCharacter,
            QString::number(n),
            padding,
            false};
}

} // namespace

class RecordSessionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void folderCannotBeMade();
    void writesStartFailing();
    void markWords_data();
    void markWords();
    void homophonesAreNoChoice();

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

void RecordSessionTest::markWords_data() {
    QTest::addColumn<LessonMark>("mark");
    QTest::addColumn<QString>("words");
    QTest::newRow("nothing done") << LessonMark{} << QString();
    LessonMark all;
    all.studiedCharacters = 8;
    all.lessonCharacters = 8;
    all.practised = true;
    all.drillBest = {{21, 0.875}, {18, 1.0}, {22, 0.5}};
    all.dictationLast = 0.2;
    all.bestScore = 95.4;
    all.lastScore = 70;
    all.seconds = 725;
    QTest::newRow("everything, drills in menu order")
        << all
        << QStringLiteral(
               "生字学了 8/8 个\n看汉字认拼音：最好答对 100%\n听发音认汉字：最好答对 88%\n"
               "写一写：最好答对 50%\n听写：上次写对 20%\n测验：最高 95 分，最近 70 分\n"
               "用时 12 分钟");
    LessonMark answersOnly;
    answersOnly.practised = true;
    answersOnly.bestScore = 80;
    answersOnly.lastScore = 80;
    answersOnly.seconds = 59;
    QTest::newRow("answers without a whole run; one score")
        << answersOnly << QStringLiteral("练习过\n测验：最高 80 分");
}

void RecordSessionTest::markWords() {
    QFETCH(LessonMark, mark);
    QFETCH(QString, words);
    QCOMPARE(lessonMarkText(mark), words);
}

// 禾 and 河 are both hé: reviewing 禾, neither 河 of the round nor of the lesson
// is offered with it; 和 read hē stays a fair choice.
void RecordSessionTest::homophonesAreNoChoice() {
    const auto mistake = [](const QString& item, const QString& pinyin) {
        Mistake m;
        m.form = ReviewForm::PickCharacter;
        m.item = item;
        m.prompt = pinyin;
        return m;
    };
    const QList<Mistake> round{mistake(QStringLiteral("禾"), QStringLiteral("hé")),
                               mistake(QStringLiteral("河"), QStringLiteral("hé ")),
                               mistake(QStringLiteral("雨"), QStringLiteral("yǔ"))};
    const QStringList pool = characterChoicePool(
        round.first(), round, {QStringLiteral("河"), QStringLiteral("和"), QStringLiteral("田")},
        {QStringLiteral("hé"), QStringLiteral("hē"), QStringLiteral("tián")});
    QCOMPARE(pool, (QStringList{QStringLiteral("雨"), QStringLiteral("和"), QStringLiteral("田")}));
}

QTEST_MAIN(RecordSessionTest)
#include "tst_record_session.moc"
