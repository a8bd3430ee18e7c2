// The generated sample papers built in the paper widget: every question type of
// both comprehensive papers and of the lesson tests, with a picture of each paper
// in the build folder for review. Checks what a pupil would see go wrong: a
// mismatch box, an answer control missing, off the paper or on top of another.
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_layout.h"
#include "data/data_paths.h"
#include "testpapers/hand_in.h"
#include "testpapers/paper_view.h"
#include "testpapers/test_paper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <set>

using namespace linvora;

class SamplePapersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void comprehensivePapers_data();
    void comprehensivePapers();
    void lessonTests();
    void allAnsweredRight();

private:
    void checkBuilt(const TestPaper& paper, PaperView& view, const QString& picture);
    QList<ui::BoxRequest> m_boxes;
};

void SamplePapersTest::initTestCase() {
    ui::setUpFonts();
    setProgramFolder(QFileInfo(QStringLiteral(LINVORA_TEST_DATA)).absolutePath());
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes.append(request);
        return ui::BoxAnswer::Ok;
    });
}

void SamplePapersTest::cleanupTestCase() {
    ui::setBoxResponder({});
    setProgramFolder({});
}

void SamplePapersTest::checkBuilt(const TestPaper& paper, PaperView& view, const QString& picture) {
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
    const int width = view.paper()->width();

    // Each entry has as many answer controls as it has answers.
    std::vector<int> perEntry(paper.entries.size(), 0);
    for (const AnswerControl& control : view.answerControls())
        ++perEntry[size_t(control.entryIndex)];
    for (size_t i = 0; i < paper.entries.size(); ++i) {
        const TestEntry& e = paper.entries[i];
        const int expected = e.type == QuestionType::StrikeOut ? 2 * e.wordPairs : e.answerCount();
        QVERIFY2(perEntry[i] == expected,
                 qPrintable(QStringLiteral("%1 (type %2): %3 controls, %4 expected")
                                .arg(e.elementName)
                                .arg(int(e.type))
                                .arg(perEntry[i])
                                .arg(expected)));
    }

    // Answer controls stay on the paper and do not cover one another.
    const auto& controls = view.answerControls();
    for (int i = 0; i < controls.size(); ++i) {
        const QRect a = controls[i].widget->geometry();
        const QString name = controls[i].widget->objectName();
        QVERIFY2(a.left() >= 0 && a.right() < width, qPrintable(name));
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!a.intersects(controls[j].widget->geometry()),
                     qPrintable(name + QStringLiteral(" / ") + controls[j].widget->objectName()));
    }

    // Every title of two characters or more is shown.
    int titles = 0;
    for (const TestEntry& e : paper.entries)
        titles += e.title.size() >= 2 ? 1 : 0;
    int shown = 0;
    for (QLabel* label : view.paper()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        shown += label->objectName().startsWith(QStringLiteral("lbl_pnl")) ? 1 : 0;
    QCOMPARE(shown, titles);

    if (!picture.isEmpty()) {
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(picture);
        QVERIFY(view.paper()->grab().save(path));
    }
}

void SamplePapersTest::comprehensivePapers_data() {
    QTest::addColumn<QString>("name");
    const QStringList names = listComprehensivePapers(DataLayout(QStringLiteral("rj")), 1);
    QVERIFY(names.size() >= 2);
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// The comprehensive papers of volume 1 hold all fifteen types; untouched, every
// automatically marked answer is wrong and the score is what is left.
void SamplePapersTest::comprehensivePapers() {
    QFETCH(QString, name);
    m_boxes.clear();
    const TestPaper paper = readComprehensivePaper(DataLayout(QStringLiteral("rj")), 1, name);
    QVERIFY(paper.fileOk);
    QVERIFY(!paper.stop);
    std::set<int> types;
    int possibleLoss = 0;
    for (const TestEntry& e : paper.entries) {
        types.insert(int(e.type));
        possibleLoss += e.possibleLoss();
    }

    PaperView view;
    view.resize(1000, 700);
    view.show();
    view.build(paper);
    const int index = listComprehensivePapers(DataLayout(QStringLiteral("rj")), 1).indexOf(name);
    checkBuilt(paper, view, QStringLiteral("sample_paper_%1.png").arg(index + 1));

    const auto result = handIn(view);
    QVERIFY(result);
    QCOMPARE(result->value, std::optional<int>(100 - possibleLoss));
    QCOMPARE(result->tally.right, 0);
}

// Every lesson test of volume 1 builds cleanly.
void SamplePapersTest::lessonTests() {
    const DataLayout layout(QStringLiteral("rj"));
    PaperView view;
    view.resize(1000, 700);
    view.show();
    int built = 0;
    for (int unit = 1; unit <= 8; ++unit) {
        for (int lesson = 1; lesson <= 20; ++lesson) {
            m_boxes.clear();
            const TestPaper paper = readLessonTest(layout, 1, unit, lesson);
            QVERIFY(paper.fileOk);
            if (paper.entries.empty())
                continue;
            view.build(paper);
            checkBuilt(paper, view,
                       built == 0 ? QStringLiteral("sample_lesson_test.png") : QString());
            ++built;
        }
    }
    QVERIFY(built > 5);
}

namespace {

// Answers every automatically marked control as its key says, the way a pupil
// would: typing, choosing, ticking, linking and striking out.
void answerRight(PaperView& view) {
    for (const AnswerControl& control : view.answerControls()) {
        QWidget* w = control.widget;
        const QString hint = w->property(kHintProperty).toString();
        switch (control.kind) {
        case AnswerKind::Blank:
            if (w->property(kVerdictProperty).toInt() != verdict::kHandMarked) {
                // Chinese text arrives as an input method's commit.
                QInputMethodEvent commit;
                commit.setCommitString(hint);
                QCoreApplication::sendEvent(w, &commit);
            }
            break;
        case AnswerKind::Statement:
            qobject_cast<QComboBox*>(w)->setCurrentText(hint);
            break;
        case AnswerKind::Panel:
            for (QRadioButton* radio : w->findChildren<QRadioButton*>())
                if (radio->property(kHintProperty).toString() == hint)
                    QTest::mouseClick(radio, Qt::LeftButton);
            for (QCheckBox* box : w->findChildren<QCheckBox*>())
                if (hint.contains(box->property(kHintProperty).toString()))
                    QTest::mouseClick(box, Qt::LeftButton);
            for (int k = 0; k + 1 < hint.size(); k += 2) {
                for (const QChar item : {hint[k], hint[k + 1]}) {
                    const QString name =
                        w->objectName().replace(QStringLiteral("pnl"), QStringLiteral("lbl_item")) +
                        u'_' + item;
                    if (auto* label = w->findChild<QLabel*>(name))
                        QTest::mouseClick(label, Qt::LeftButton);
                }
            }
            break;
        case AnswerKind::Word:
            if (w->property("mustStrike").toString() == QStringLiteral("1"))
                QTest::mouseClick(w, Qt::LeftButton);
            break;
        case AnswerKind::Essay:
            break;
        }
    }
}

} // namespace

// Answered as the keys say, every paper scores full marks: each builder's
// controls keep the verdict their key gives.
void SamplePapersTest::allAnsweredRight() {
    const DataLayout layout(QStringLiteral("rj"));
    for (const QString& name : listComprehensivePapers(layout, 1)) {
        m_boxes.clear();
        const TestPaper paper = readComprehensivePaper(layout, 1, name);
        PaperView view;
        view.resize(1000, 700);
        view.show();
        view.build(paper);
        answerRight(view);
        const auto result = handIn(view);
        QVERIFY(result);
        QCOMPARE(result->tally.wrong, 0);
        QCOMPARE(result->value, std::optional<int>(100));
        QVERIFY(result->tally.right > 10);
        QVERIFY(result->tally.handMarked > 0);
    }
    PaperView view;
    view.resize(1000, 700);
    view.show();
    view.build(readLessonTest(layout, 1, 1, 1));
    answerRight(view);
    const auto result = handIn(view);
    QVERIFY(result);
    QCOMPARE(result->tally.wrong, 0);
    QCOMPARE(result->value, std::optional<int>(100));
}

QTEST_MAIN(SamplePapersTest)
#include "tst_sample_papers.moc"
