// Rules the modes share: which movie command goes where, and what a mode
// refuses to start on.
#include "app/mode_rules.h"
#include "app/movie_command_table.h"

#include <QTest>

using namespace linvora;

class ModeRulesTest : public QObject {
    Q_OBJECT

private slots:
    void commandTable();
    void spokenWord_data();
    void spokenWord();
    void charStudyRefusal_data();
    void charStudyRefusal();
    void pinyinUnit();
};

void ModeRulesTest::commandTable() {
    MovieCommandTable table;
    QStringList calls;
    // The first handler appends the argument, so the expected calls show that dispatch passes it
    // through as "read true".
    table.add(QStringLiteral("read_lx"), [&](const QString& a) { calls << "read " + a; });
    table.add(QStringLiteral("btnbkyd"), [&](const QString&) { calls << QStringLiteral("card"); });
    // A second handler for a name does not replace the first.
    table.add(QStringLiteral("read_lx"), [&](const QString&) { calls << QStringLiteral("other"); });
    // names() keeps the order of first registration and lists read_lx only once despite the second
    // add.
    QCOMPARE(table.names(), (QStringList{"read_lx", "btnbkyd"}));

    QVERIFY(table.dispatch(QStringLiteral("read_lx"), QStringLiteral("true")));
    QVERIFY(table.dispatch(QStringLiteral("btnbkyd"), QString()));
    // Names are exact: no case folding, no prefixes.
    QVERIFY(!table.dispatch(QStringLiteral("READ_LX"), QString()));
    QVERIFY(!table.dispatch(QStringLiteral("read_l"), QString()));
    // These three misses run no handler, yet with the two hits they make up the five commands that
    // received() counts below.
    QVERIFY(!table.dispatch(QString(), QString()));
    // Only the first read_lx handler ran; "other" never appears.
    QCOMPARE(calls, (QStringList{"read true", "card"}));
    // Every command counts as use of the movie, answered or not.
    QCOMPARE(table.received(), quint64(5));
}

void ModeRulesTest::spokenWord_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("index");
    // readciN maps to N-1 only for N from 1 to 3; a fourth, a zero, two digits or another suffix
    // all give -1.
    QTest::newRow("first") << "readci1" << 0;
    QTest::newRow("third") << "readci3" << 2;
    QTest::newRow("no fourth") << "readci4" << -1;
    QTest::newRow("no zeroth") << "readci0" << -1;
    QTest::newRow("longer") << "readci12" << -1;
    QTest::newRow("sentence") << "readjuzi" << -1;
}

void ModeRulesTest::spokenWord() {
    QFETCH(QString, command);
    QFETCH(int, index);
    QCOMPARE(spokenWordIndex(command), index);
}

void ModeRulesTest::charStudyRefusal_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("hasChildren");
    QTest::addColumn<bool>("hasChars");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("infoPanel");
    // The texts use \r as their line break; an empty expected text means no refusal is expected.
    const QString edition = QStringLiteral("您选择的不是具体的课文！\r请选择具体的课文进行学习。");
    const QString notLesson =
        QStringLiteral("您选择的不是具体的课文！\r请通过左侧目录，选择用于学习的具体课程！");
    const QString noChars = noCharactersNotice().text;
    // The volume row lacks characters yet gets the node text, not the no-characters notice, so the
    // node check decides first.
    QTest::newRow("a lesson") << true << 3 << false << true << QString() << false;
    QTest::newRow("the edition") << true << 0 << true << true << edition << false;
    // A missing selection is refused with the same text as a unit or volume, not with the
    // edition's text.
    QTest::newRow("nothing selected") << false << 0 << false << true << notLesson << false;
    QTest::newRow("a unit") << true << 2 << true << true << notLesson << false;
    QTest::newRow("a volume") << true << 1 << true << false << notLesson << false;
    // An empty unit is not refused as a node; its lesson lists decide.
    QTest::newRow("an empty unit, characters") << true << 2 << false << true << QString() << false;
    // Only this row shows the info panel, and its text is that of noCharactersNotice.
    QTest::newRow("a lesson without characters") << true << 3 << false << false << noChars << true;
}

void ModeRulesTest::charStudyRefusal() {
    QFETCH(bool, exists);
    QFETCH(int, level);
    QFETCH(bool, hasChildren);
    QFETCH(bool, hasChars);
    QFETCH(QString, text);
    QFETCH(bool, infoPanel);
    // The last two fields of the node description are left default; only existence, level and
    // children are varied.
    const auto refusal = linvora::charStudyRefusal({exists, level, hasChildren, {}, {}}, hasChars);
    QCOMPARE(refusal.has_value(), !text.isEmpty());
    if (refusal) {
        QCOMPARE(refusal->text, text);
        // The panel flag is checked only when a refusal is expected.
        QCOMPARE(refusal->showsInfoPanel, infoPanel);
    }
}

void ModeRulesTest::pinyinUnit() {
    // The match is exact: a trailing space already fails.
    QVERIFY(isPinyinUnit(QStringLiteral("汉语拼音")));
    QVERIFY(!isPinyinUnit(QStringLiteral("汉语拼音 ")));
    QVERIFY(!isPinyinUnit(QStringLiteral("第一单元")));
}

QTEST_GUILESS_MAIN(ModeRulesTest)
#include "tst_mode_rules.moc"
