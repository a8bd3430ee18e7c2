// What the mistake book keeps of a paper's choice questions and statements, and
// that the kept question reads back whole (or not at all) from the record.
#include "record/learning_events.h"
#include "testpapers/paper_mistakes.h"

#include <QTest>

using namespace linvora;
using record::ChoiceQuestion;

// Registers both types so QTest data columns can hold them.
Q_DECLARE_METATYPE(linvora::TestEntry)
Q_DECLARE_METATYPE(linvora::record::ChoiceQuestion)

namespace {

// Body text contains a CR LF that choices expects to come out as one space. right indexes options
// from 0, so {1} over yī/yí/yì names "yí".
TestEntry choiceEntry(QuestionType type, const QStringList& options, const QList<int>& right) {
    TestEntry e;
    e.type = type;
    e.title = QStringLiteral("1. 选择正确的读音。");
    e.items[1] = QStringLiteral("“一”的读音是\r\n哪一个？");
    for (const QString& text : options) {
        ChoiceOption option;
        option.text = text;
        e.options.push_back(option);
    }
    e.correctOptions = right;
    return e;
}

} // namespace

class PaperMistakesTest : public QObject {
    Q_OBJECT

private slots:
    void choices_data();
    void choices();
    void blanks_data();
    void blanks();
    void statements_data();
    void statements();
    void promptsReadBack_data();
    void promptsReadBack();
};

void PaperMistakesTest::choices_data() {
    QTest::addColumn<TestEntry>("entry");
    QTest::addColumn<QStringList>("options"); // empty: not kept
    QTest::addColumn<QString>("rightText");
    // Three readings shared by most rows; the expected options equal the input unless a row drops
    // or rejects some.
    const QStringList abc{QStringLiteral("yī"), QStringLiteral("yí"), QStringLiteral("yì")};
    QTest::newRow("single") << choiceEntry(QuestionType::SingleChoice, abc, {1}) << abc
                            << QStringLiteral("yí");
    // Right texts are joined with "、" in option order, not key order: {2, 0} gives "yī、yì".
    QTest::newRow("several right, in the options' order")
        << choiceEntry(QuestionType::MultipleChoiceRows, abc, {2, 0}) << abc
        << QStringLiteral("yī、yì");
    // A six-option row keeps all six options, and key 5 is the sixth, "c".
    QTest::newRow("one row of six")
        << choiceEntry(QuestionType::MultipleChoiceRow, abc + QStringList{"a", "b", "c"}, {5})
        << abc + QStringList{"a", "b", "c"} << QStringLiteral("c");
    // A single choice shows four options; a fifth is not asked either.
    QTest::newRow("single, fifth option dropped")
        << choiceEntry(QuestionType::SingleChoice, abc + QStringList{"a", "b"}, {0})
        << abc + QStringList{"a"} << QStringLiteral("yī");
    // Key 4 points at the fifth option, which a single choice does not show, so the whole question
    // is dropped rather than kept with a bad key.
    QTest::newRow("key past the options shown")
        << choiceEntry(QuestionType::SingleChoice, abc + QStringList{"a", "b"}, {4})
        << QStringList() << QString();
    // Any option that is a picture or a recording, a BadAnswerKey problem, a blank option, or a
    // picture or recording on the question itself means the question is not kept.
    TestEntry picture = choiceEntry(QuestionType::SingleChoice, abc, {0});
    picture.options[1].isPicture = true;
    QTest::newRow("a picture option") << picture << QStringList() << QString();
    TestEntry sound = choiceEntry(QuestionType::SingleChoice, abc, {0});
    sound.options[2].isSound = true;
    QTest::newRow("a recording option") << sound << QStringList() << QString();
    TestEntry badKey = choiceEntry(QuestionType::SingleChoice, abc, {});
    badKey.problem = EntryProblem::BadAnswerKey;
    QTest::newRow("a key that names no option") << badKey << QStringList() << QString();
    QTest::newRow("a blank empty option")
        << choiceEntry(QuestionType::SingleChoice, {"yī", " "}, {0}) << QStringList() << QString();
    TestEntry shown = choiceEntry(QuestionType::SingleChoice, abc, {0});
    shown.hasPicture = true;
    QTest::newRow("the question's picture") << shown << QStringList() << QString();
    TestEntry heard = choiceEntry(QuestionType::SingleChoice, abc, {0});
    heard.questionClip = QStringLiteral("/data/yu.mp3");
    QTest::newRow("the question's recording") << heard << QStringList() << QString();
    // A LineMatching entry is not turned into a choice question, even with options and a key.
    QTest::newRow("matching is no choice")
        << choiceEntry(QuestionType::LineMatching, abc, {0}) << QStringList() << QString();
}

// An invalid result must be exactly the rows with empty expected options; only valid results are
// compared further.
void PaperMistakesTest::choices() {
    QFETCH(TestEntry, entry);
    QFETCH(QStringList, options);
    QFETCH(QString, rightText);
    const ChoiceQuestion q = choiceQuestionOf(entry);
    QCOMPARE(q.isValid(), !options.isEmpty());
    if (options.isEmpty())
        return;
    // The title without its number, then the body on one line.
    QCOMPARE(q.question, QStringLiteral("选择正确的读音。\n“一”的读音是 哪一个？"));
    QCOMPARE(q.options, options);
    QCOMPARE(q.rightText(), rightText);
}

void PaperMistakesTest::blanks_data() {
    QTest::addColumn<TestEntry>("entry");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("prompt"); // empty: not kept
    TestEntry e;
    e.type = QuestionType::BracketBlanks;
    e.title = QStringLiteral("2. 看拼音，写汉字。");
    QTest::newRow("title over the sentence")
        << e << QStringLiteral("  diǎn （　） ") << QStringLiteral("看拼音，写汉字。\ndiǎn （　）");
    TestEntry untitled = e;
    untitled.title.clear();
    // Without a title the prompt is the trimmed sentence alone.
    QTest::newRow("no title") << untitled << QStringLiteral("diǎn （　）")
                              << QStringLiteral("diǎn （　）");
    // An empty sentence, a question picture or a question recording each gives an empty prompt,
    // meaning not kept.
    QTest::newRow("no sentence") << e << QString() << QString();
    TestEntry picture = e;
    picture.hasPicture = true;
    QTest::newRow("a picture to look at") << picture << QStringLiteral("（　）") << QString();
    TestEntry clip = e;
    clip.questionClip = QStringLiteral("/data/xiayu.mp3");
    QTest::newRow("a recording to hear")
        << clip << QStringLiteral("听到的词语：（　）。") << QString();
}

void PaperMistakesTest::blanks() {
    QFETCH(TestEntry, entry);
    QFETCH(QString, sentence);
    QFETCH(QString, prompt);
    QCOMPARE(blankMistakePrompt(entry, sentence), prompt);
}

// The key is trimmed before matching: √ gives right index 0 and × index 1 in the option list {√,
// ×}; any other text, or none, is not kept.
void PaperMistakesTest::statements_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("right"); // -1: not kept
    QTest::newRow("true") << "√" << 0;
    QTest::newRow("false, spaced") << " × " << 1;
    QTest::newRow("neither sign") << "对" << -1;
    QTest::newRow("empty key") << "" << -1;
}

void PaperMistakesTest::statements() {
    QFETCH(QString, answer);
    QFETCH(int, right);
    const ChoiceQuestion q = statementQuestion(QStringLiteral("“一”读作 yī。（　）"), answer);
    QCOMPARE(q.isValid(), right >= 0);
    if (right >= 0) {
        QCOMPARE(q.options, (QStringList{QStringLiteral("√"), QStringLiteral("×")}));
        QCOMPARE(q.right, QList<int>{right});
    }
    // A statement of only spaces is never kept, even with a valid key.
    QVERIFY(!statementQuestion(QStringLiteral("  "), QStringLiteral("√")).isValid());
}

void PaperMistakesTest::promptsReadBack_data() {
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("valid");
    // The question text holds a double quote, a "|" and a newline, so the written prompt must
    // escape them to read back.
    const ChoiceQuestion q{
        QStringLiteral("引号\"和|竖线\n第二行"), {QStringLiteral("A"), QStringLiteral("“B”")}, {1}};
    QTest::newRow("written by the program") << record::choicePrompt(q) << true;
    QTest::newRow("not JSON") << "反义词|大" << false;
    // Prompts are JSON objects with "q", "o" and "r"; an index past the options, an empty "r", a
    // single option or a top-level array all read back invalid.
    QTest::newRow("a right option past the list") << R"({"q":"x","o":["a","b"],"r":[2]})" << false;
    QTest::newRow("no right option") << R"({"q":"x","o":["a","b"],"r":[]})" << false;
    QTest::newRow("one option") << R"({"q":"x","o":["a"],"r":[0]})" << false;
    QTest::newRow("an array") << R"([1,2])" << false;
}

// A valid prompt must also re-serialise to exactly the same string, so choicePrompt and
// parseChoicePrompt round-trip.
void PaperMistakesTest::promptsReadBack() {
    QFETCH(QString, prompt);
    QFETCH(bool, valid);
    const ChoiceQuestion q = record::parseChoicePrompt(prompt);
    QCOMPARE(q.isValid(), valid);
    if (valid)
        QCOMPARE(record::choicePrompt(q), prompt);
}

QTEST_GUILESS_MAIN(PaperMistakesTest)
#include "tst_paper_mistakes.moc"
