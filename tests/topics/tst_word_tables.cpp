// The built-in synonym and antonym tables: their blocks, the rows that tell
// the volumes apart, the shape of every word, and the reader's refusals.
#include "topics/word_tables.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace linvora;

namespace {

// One expected row of a table: its index there, with the volume text and both words it must hold.
// The fields are C strings so the rows can be written as brace lists and turned into QString with
// fromUtf8 when they are added.
struct Telling {
    int index;
    const char* volume;
    const char* word1;
    const char* word2;
};

} // namespace

// Each slot with a _data companion runs once for every row that companion adds, with QFETCH
// reading that row's columns.
class TestWordTables : public QObject {
    Q_OBJECT

private slots:
    void blocks_data();
    void blocks();
    void tellingRows_data();
    void tellingRows();
    void everyWord_data();
    void everyWord();
    void topicChoosesTable();
    void refusals_data();
    void refusals();
    void lineEndings();
};

// The firsts are running sums of the sizes. For antonyms they go 0, 0+43=43, 43+60=103 and on to
// 941, and 941+65=1006 is the total. So the twelve blocks sit end to end and cover the whole
// table.
void TestWordTables::blocks_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("firsts");
    QTest::newRow("antonyms") << kAntonymTopic << 1006
                              << QList<int>{43, 60, 104, 62, 64, 100, 74, 112, 113, 76, 133, 65}
                              << QList<int>{0,   43,  103, 207, 269, 333,
                                            433, 507, 619, 732, 808, 941};
    QTest::newRow("synonyms") << kSynonymTopic << 1236
                              << QList<int>{25, 54, 91, 73, 82, 142, 97, 161, 158, 97, 170, 86}
                              << QList<int>{0,   25,  79,  170, 243, 325,
                                            467, 564, 725, 883, 980, 1150};
}

// Checks each volume's range against its expected first index and size, and checks that every row
// inside it carries that volume. It then checks that volume 12 ends on the last row and that
// volumes 0 and 13 outside 1..12 give empty ranges.
void TestWordTables::blocks() {
    QFETCH(QString, topic);
    QFETCH(int, total);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, firsts);
    const WordTable& table = *tableOfTopic(topic);
    QCOMPARE(table.size(), total);
    for (int v = 1; v <= 12; ++v) {
        const TopicRange range = volumeRange(table, v);
        QCOMPARE(range.first, firsts[v - 1]);
        QCOMPARE(range.size(), sizes[v - 1]);
        // Volume is held as text, so row i of volume 12 must read "12".
        for (int i = range.first; i <= range.last; ++i)
            QCOMPARE(table[i].Volume, QString::number(v));
    }
    QCOMPARE(volumeRange(table, 12).last, total - 1);
    QVERIFY(volumeRange(table, 13).isEmpty());
    QVERIFY(volumeRange(table, 0).isEmpty());
}

// The sampled rows sit on block edges. Antonym 103 is the first of volume 3 (firsts[2] is 103),
// 941 opens volume 12 and 1005 is the last of 1006 rows. Synonyms 25, 79 and 1150 open volumes 2,
// 3 and 12, and 1235 is the last of 1236.
void TestWordTables::tellingRows_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("word1");
    QTest::addColumn<QString>("word2");
    const auto add = [](const QString& topic, const Telling& row) {
        // Rows are named from topic and index, such as "antonyms 941", so a failure names the row
        // it came from.
        QTest::addRow("%s %d", topic == kAntonymTopic ? "antonyms" : "synonyms", row.index)
            << topic << row.index << QString::fromUtf8(row.volume) << QString::fromUtf8(row.word1)
            << QString::fromUtf8(row.word2);
    };
    for (const Telling& row :
         {Telling{0, "1", "上", "下"}, Telling{4, "1", "大", "小"}, Telling{103, "3", "长", "短"},
          Telling{941, "12", "充足", "缺乏"}, Telling{1005, "12", "九牛二虎之力", "手无缚鸡之力"}})
        add(kAntonymTopic, row);
    for (const Telling& row : {Telling{0, "1", "站", "立"}, Telling{25, "2", "保护", "爱护"},
                               Telling{79, "3", "宽", "广"}, Telling{1150, "12", "规矩", "规则"},
                               Telling{1235, "12", "有声无力", "精疲力竭"}})
        add(kSynonymTopic, row);
}

void TestWordTables::tellingRows() {
    QFETCH(QString, topic);
    QFETCH(int, index);
    QFETCH(QString, volume);
    QFETCH(QString, word1);
    QFETCH(QString, word2);
    const WordPairRecord& record = tableOfTopic(topic)->at(index);
    QCOMPARE(record.Volume, volume);
    QCOMPARE(record.Word1, word1);
    QCOMPARE(record.Word2, word2);
}

void TestWordTables::everyWord_data() {
    QTest::addColumn<QString>("topic");
    QTest::newRow("antonyms") << kAntonymTopic;
    QTest::newRow("synonyms") << kSynonymTopic;
}

// One to six Chinese characters a word, never a word paired with itself, and
// within a volume no pair twice (in either order).
void TestWordTables::everyWord() {
    QFETCH(QString, topic);
    const WordTable& table = *tableOfTopic(topic);
    // Static, so it is compiled once for both data rows. The anchors make the pattern cover the
    // whole word, so a seven-character word, a Latin letter or a space fails.
    static const QRegularExpression han(QStringLiteral("^\\p{Han}{1,6}$"));
    QSet<QString> block;
    QString volume;
    for (int i = 0; i < table.size(); ++i) {
        const WordPairRecord& r = table[i];
        const QString where = QStringLiteral("row %1: %2/%3").arg(i).arg(r.Word1, r.Word2);
        QVERIFY2(han.match(r.Word1).hasMatch() && han.match(r.Word2).hasMatch(), qPrintable(where));
        QVERIFY2(r.Word1 != r.Word2, qPrintable(where));
        // Duplicates are only looked for within one volume, so the set is emptied whenever the
        // volume text changes, and the same pair may come back in a later volume.
        if (r.Volume != volume) {
            volume = r.Volume;
            block.clear();
        }
        // The two words are put in a fixed order first, so a pair and its reverse give the same
        // key and count as a repeat.
        const QString pair =
            r.Word1 < r.Word2 ? r.Word1 + u'/' + r.Word2 : r.Word2 + u'/' + r.Word1;
        QVERIFY2(!block.contains(pair), qPrintable(where + QStringLiteral(" again")));
        block.insert(pair);
    }
}

// Lookup is checked by address against the tables themselves. Both an unknown topic and an empty
// string give nullptr.
void TestWordTables::topicChoosesTable() {
    QCOMPARE(tableOfTopic(QStringLiteral("反义词")), &AntonymTable());
    QCOMPARE(tableOfTopic(QStringLiteral("近义词")), &SynonymTable());
    QCOMPARE(tableOfTopic(QStringLiteral("对对碰")), nullptr);
    QCOMPARE(tableOfTopic({}), nullptr);
}

// Each row is malformed text with the exact message expected, and line numbers count from 1. A
// blank line is not skipped but read as one field. A word of a single space is refused as empty. A
// volume must be a number from 1 to 12, and volumes may not go back.
void TestWordTables::refusals_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("two fields") << QByteArray("1\t上\t下\n1\t大小\n") << "line 2: 2 fields, want 3";
    QTest::newRow("four fields") << QByteArray("1\t上\t下\tx\n") << "line 1: 4 fields, want 3";
    QTest::newRow("no volume") << QByteArray("一\t上\t下\n") << "line 1: no volume 1-12";
    QTest::newRow("volume 13") << QByteArray("13\t上\t下\n") << "line 1: no volume 1-12";
    QTest::newRow("going back") << QByteArray("2\t上\t下\n1\t大\t小\n")
                                << "line 2: volume out of order";
    QTest::newRow("empty word") << QByteArray("1\t上\t \n") << "line 1: empty word";
    QTest::newRow("blank line") << QByteArray("1\t上\t下\n\n1\t大\t小\n")
                                << "line 2: 1 fields, want 3";
}

// The parse must fail, and it must write exactly the expected message into why.
void TestWordTables::refusals() {
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QString why;
    QVERIFY(!parseWordTable(text, &why));
    QCOMPARE(why, error);
}

// A CRLF ending does not leave a carriage return on the last word, and a final line without a
// newline still counts. Empty input gives an empty table rather than a failure.
void TestWordTables::lineEndings() {
    const auto table = parseWordTable("1\t上\t下\r\n2\t大\t小");
    QVERIFY(table);
    QCOMPARE(table->size(), 2);
    QCOMPARE(table->at(0).Word2, QStringLiteral("下"));
    QCOMPARE(table->at(1).Word2, QStringLiteral("小"));
    QCOMPARE(parseWordTable({})->size(), 0);
}

QTEST_APPLESS_MAIN(TestWordTables)
#include "tst_word_tables.moc"
