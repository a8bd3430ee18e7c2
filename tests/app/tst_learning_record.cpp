// The learning record in the real main window on the sample data set: what the
// pupil does in character study, a drill and a lesson test reaches the record of
// the profile studying, shows as marks of the lesson, and wrong answers wait in
// the mistake book for the next day; another profile starts empty.
#include "app/frm_main.h"
#include "common/message_box.h"
#include "data/settings.h"
#include "drills/drill_panel.h"
#include "media/audio/audio_engine.h"
#include "record/frm_report.h"
#include "record/record_door.h"
#include "record/record_session.h"
#include "record/review_mode.h"
#include "sample_program.h"
#include "testpapers/frm_lessontest.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <optional>

using namespace linvora;

class LearningRecordTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void studyDrillAndTest();
    void reviewTomorrow();
    void parentReport();
    void anotherProfileStartsEmpty();

private:
    Tfrm_Main& window() { return *m_window; }
    record::RecordSession& session() { return window().recordDoor()->session(); }
    QTreeWidgetItem* chooseLesson(const QString& unit, const QString& lesson);
    const record::LessonMark mark() {
        // Written, and the window told so (which refreshes what it shows).
        session().writer().flush();
        QCoreApplication::processEvents();
        return session().marks(window().lesson().bookNo).value(window().lesson().lessonKey);
    }

    std::optional<testing::SampleProgram> m_program;
    std::unique_ptr<Tfrm_Main> m_window;
};

void LearningRecordTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    m_program.emplace(QStringLiteral(LINVORA_TEST_DATA));
    QVERIFY(m_program->chooseAsNew(HandwritingChoice::DontStart));
    ui::setBoxResponder([](const ui::BoxRequest& request) {
        return request.kind == ui::BoxKind::YesNo ? ui::BoxAnswer::Yes : ui::BoxAnswer::Ok;
    });
    // A new family's record.
    const QString db = record::RecordSession::defaultPath();
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(db + QString::fromLatin1(suffix));

    m_window = std::make_unique<Tfrm_Main>();
    QVERIFY(!window().startupFailed());
    window().show();
    window().resize(1261, 679);
    window().createLongLivedWindows();
    QVERIFY(session().isKeeping());
    QVERIFY(QFile::exists(db));
}

void LearningRecordTest::cleanupTestCase() {
    m_window.reset();
    AudioEngine::instance().shutdown();
    ui::setBoxResponder({});
    if (m_program)
        QVERIFY(m_program->restore());
}

QTreeWidgetItem* LearningRecordTest::chooseLesson(const QString& unit, const QString& lesson) {
    auto* tree = window().findChild<QTreeWidget*>(QStringLiteral("tv_mulu"));
    QTreeWidgetItem* volume = tree->topLevelItem(0)->child(0);
    for (int u = 0; u < volume->childCount(); ++u)
        if (volume->child(u)->text(0) == unit)
            for (int l = 0; l < volume->child(u)->childCount(); ++l)
                if (QTreeWidgetItem* item = volume->child(u)->child(l); item->text(0) == lesson) {
                    tree->setCurrentItem(item);
                    return item;
                }
    return nullptr;
}

void LearningRecordTest::studyDrillAndTest() {
    QTreeWidgetItem* item = chooseLesson(QStringLiteral("课文(一)"), QStringLiteral("11 小雨点"));
    QVERIFY(item);
    // The tree's row names the same lesson the record files it under.
    auto* tree = window().findChild<QTreeWidget*>(QStringLiteral("tv_mulu"));
    QCOMPARE(window().recordDoor()->lessonAt(tree->indexFromItem(item)),
             window().lesson().recordRef());
    QVERIFY(!window().recordDoor()->lessonAt(tree->indexFromItem(item->parent())).isValid());
    QCOMPARE(mark().studiedCharacters, 0);

    // Character study: every character of the group opened.
    window().tb_zcxxClick();
    const QStringList chars = window().lesson().lessonChars;
    for (int i = 1; i <= std::min<int>(8, int(chars.size())); ++i)
        window().findChild<QToolButton*>(QStringLiteral("btn_zc_%1").arg(i))->click();
    QCOMPARE(mark().studiedCharacters, std::min<int>(8, int(chars.size())));
    QCOMPARE(mark().lessonCharacters, chars.size());

    // A drill: a wrong first answer, then the right one; only the first counts.
    window().findChild<QAction*>(QStringLiteral("N19"))->trigger();
    DrillPanel* panel = window().findChild<DrillPanel*>(QStringLiteral("pnl_kyrz"));
    QVERIFY(panel && panel->isVisible());
    QPushButton* wrong = nullptr;
    QPushButton* right = nullptr;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = panel->answerButton(i);
        if (!b->isVisible())
            continue;
        (b->text() == panel->correctAnswer() ? right : wrong) = b;
    }
    QVERIFY(wrong && right);
    const QString asked = chars.value(panel->item());
    wrong->click();
    right->click();
    const int profile = session().writer().profile();
    const QDate today = session().writer().today();
    session().writer().flush();
    const auto due = session().writer().read(
        [&](record::RecordStore& s) { return s.dueMistakes(profile, today.addDays(1)); });
    QCOMPARE(due.size(), 1);
    QCOMPARE(due.first().item, asked);
    QCOMPARE(due.first().source, record::Source::Drill);
    QCOMPARE(session().dueToday(), 0);

    // The lesson test handed in untouched: a score of 0, and its blanks in the book.
    window().tbtestClick();
    auto* test = window().findChild<TFrm_Chinese_LessonTest_Preview*>();
    QVERIFY(test);
    test->btnkeyClick();
    const record::LessonMark m = mark();
    QVERIFY(m.bestScore.has_value());
    QCOMPARE(*m.bestScore, 0.0);
    const auto blanks = session().writer().read(
        [&](record::RecordStore& s) { return s.dueMistakes(profile, today.addDays(1)); });
    QVERIFY(blanks.size() > 1);
    QVERIFY(std::any_of(blanks.begin(), blanks.end(), [](const record::Mistake& x) {
        return x.form == record::ReviewForm::FillBlank && !x.prompt.isEmpty();
    }));
    // Its choices and true/false statements too, each with its whole question.
    QVERIFY(std::any_of(blanks.begin(), blanks.end(), [](const record::Mistake& x) {
        return x.form == record::ReviewForm::ChooseOption &&
               record::parseChoicePrompt(x.prompt).isValid();
    }));
    // A paper's choice with two right options (the lesson tests have none).
    const record::ChoiceQuestion several{
        QStringLiteral("下面哪些字带雨字头？"),
        {QStringLiteral("雪"), QStringLiteral("田"), QStringLiteral("雷")},
        {0, 2}};
    record::learningEvents().answered({window().lesson().recordRef(), record::Source::TestPaper,
                                       record::ReviewForm::ChooseOption, several.rightText(),
                                       record::choicePrompt(several), false});
    window().TBlessonClick();
}

// The next day the mistakes come back in 错题复习, each in its form; a right answer
// moves one on, a wrong one keeps it due, and the toolbar counts what is left.
void LearningRecordTest::reviewTomorrow() {
    record::RecordWriter& writer = session().writer();
    const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
    writer.setClock([tomorrow] { return tomorrow; });
    session().refresh();
    const int due = session().dueToday();
    QVERIFY(due > 1);
    auto* button = window().findChild<QToolButton*>(QStringLiteral("tb_cuoti"));
    QVERIFY(button->toolTip().contains(QString::number(due)));

    button->click();
    auto* review = window().findChild<record::MistakeReviewMode*>();
    QVERIFY(review && review->panel()->isVisible());
    QCOMPARE(review->round().size(), due);
    QVERIFY(std::ranges::any_of(review->round(), [](const record::Mistake& m) {
        return record::parseChoicePrompt(m.prompt).right.size() > 1;
    }));
    int right = 0;
    // Each says where it came from, by the lesson's name in the contents.
    QVERIFY(window()
                .findChild<QLabel*>(QStringLiteral("lbl_review_source"))
                ->text()
                .contains(QStringLiteral("一年级上册 11 小雨点")));
    for (int i = 0; i < review->round().size(); ++i) {
        QCOMPARE(review->current(), i);
        const record::Mistake& m = review->round()[i];
        const bool answerRight = i % 2 == 0;
        switch (m.form) {
        case record::ReviewForm::PickCharacter: {
            QCOMPARE(review->choiceButtons().size(), 4);
            QPushButton* pick = nullptr;
            for (QPushButton* b : review->choiceButtons())
                if ((b->text() == m.item) == answerRight)
                    pick = b;
            QVERIFY(pick);
            pick->click();
            break;
        }
        case record::ReviewForm::FillBlank:
            QVERIFY(review->blankEdit() && review->blankEdit()->isVisible());
            QCOMPARE(QApplication::focusWidget(), review->blankEdit());
            review->blankEdit()->setText(answerRight ? m.item : QStringLiteral("错"));
            window().findChild<QPushButton*>(QStringLiteral("btn_review_check"))->click();
            break;
        case record::ReviewForm::ChooseOption: {
            const record::ChoiceQuestion q = record::parseChoicePrompt(m.prompt);
            QVERIFY(q.isValid());
            const QList<QPushButton*> options = review->choiceButtons();
            QCOMPARE(options.size(), q.options.size());
            if (q.right.size() == 1) {
                const int first = q.right.first();
                options[answerRight ? first : (first + 1) % options.size()]->click();
            } else {
                // Several right options: all of them, or all but one, then 确定.
                for (int k : q.right)
                    options[k]->setChecked(answerRight || k != q.right.first());
                window().findChild<QPushButton*>(QStringLiteral("btn_review_check"))->click();
            }
            break;
        }
        default:
            review->answer(answerRight ? m.item : QString());
            break;
        }
        right += answerRight ? 1 : 0;
        window().findChild<QPushButton*>(QStringLiteral("btn_review_next"))->click();
    }
    QCOMPARE(review->current(), -1);
    // The wrong ones start over: due again the day after, not today.
    QCOMPARE(session().dueToday(), 0);
    const int profile = writer.profile();
    const int later = writer.read(
        [&](record::RecordStore& s) { return s.dueCount(profile, tomorrow.date().addDays(1)); });
    QCOMPARE(later, due - right);
    writer.setClock([] { return QDateTime::currentDateTime(); });
    window().TBlessonClick();
}

// 家长报告… of the settings menu: the volume of the chosen lesson, every lesson of
// it as the tree lists them, what was done in the lesson studied above.
void LearningRecordTest::parentReport() {
    QTreeWidgetItem* item = chooseLesson(QStringLiteral("课文(一)"), QStringLiteral("11 小雨点"));
    QVERIFY(item);
    const LessonState lesson = window().lesson();
    window().findChild<QAction*>(QStringLiteral("mnu_report"))->trigger();
    record::Tfrm_report* report = window().recordDoor()->reportWindow();
    QVERIFY(report && report->isVisible());
    QCOMPARE(report->windowTitle(), QStringLiteral("家长报告"));
    const record::ParentReport& content = report->report();
    QTreeWidgetItem* volume = item->parent()->parent();
    QCOMPARE(content.volume, volume->text(0));
    QCOMPARE(content.book, lesson.bookNo);
    int lessons = 0;
    for (int u = 0; u < volume->childCount(); ++u)
        lessons += volume->child(u)->childCount();
    QCOMPARE(content.lessons.size(), lessons);
    const auto it =
        std::find_if(content.lessons.begin(), content.lessons.end(),
                     [&](const record::LessonProgress& p) { return p.key == lesson.lessonKey; });
    QVERIFY(it != content.lessons.end());
    QCOMPARE(it->caption, QStringLiteral("11 小雨点"));
    QCOMPARE(it->characters, lesson.lessonChars.size());
    QCOMPARE(it->studied, std::min<int>(8, int(lesson.lessonChars.size())));
    QVERIFY(it->practised);
    QCOMPARE(*it->bestScore, 0.0);
    QCOMPARE(content.scores.size(), 1);
    QCOMPARE(content.scores.first().name, QStringLiteral("11 小雨点"));
    QVERIFY(!content.mostWrong.isEmpty());

    // A second time replaces the first; Esc closes it.
    QPointer<record::Tfrm_report> first = report;
    window().findChild<QAction*>(QStringLiteral("mnu_report"))->trigger();
    QTRY_VERIFY(!first);
    report = window().recordDoor()->reportWindow();
    QVERIFY(report && report->isVisible());
    report->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(report));
    QTest::keyClick(report, Qt::Key_Escape);
    QTRY_VERIFY(!window().recordDoor()->reportWindow());
}

void LearningRecordTest::anotherProfileStartsEmpty() {
    const int first = session().writer().profile();
    const int second = session().addProfile(QStringLiteral("妹妹"), 1);
    QVERIFY(second > first);
    QCOMPARE(session().writer().profile(), second);
    QCOMPARE(session().profileName(), QStringLiteral("妹妹"));
    QCOMPARE(mark().studiedCharacters, 0);
    // The 学习者 menu offers both, the one studying checked.
    QMenu* menu = session().profileMenu();
    auto* back = menu->findChild<QAction*>(QStringLiteral("mnu_profile%1").arg(first));
    QVERIFY(back && !back->isChecked());
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("mnu_profile%1").arg(second))->isChecked());
    back->trigger();
    QCOMPARE(session().writer().profile(), first);
    QVERIFY(mark().studiedCharacters > 0);
}

QTEST_MAIN(LearningRecordTest)
#include "tst_learning_record.moc"
