/*
 * Unit tests for the character-study helpers: the character bar's layout, paging through groups,
 * the character card built from named record fields, the stroke player's rectangle inside a player
 * of a given size, and the movie URL folder. Each case passes a small built list or literal values
 * to a free function and compares the whole result. The tests share no state beyond the `chars`
 * helper, so they can run in any order.
 */
#include "app/char_study.h"

#include <QTest>

using namespace linvora;

namespace {

// Returns n one-character strings taken in order from `all`, wrapping with `i % all.size()` once n
// passes the string's length. Each character here is a single UTF-16 unit, so `mid(i, 1)` yields
// whole characters.
QStringList chars(int n) {
    const QString all = QStringLiteral(
        "一二三四五六七八九十百千万上下左右前后里外天地人你我他大小多少来去出入山水日月火木禾竹");
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << all.mid(i % all.size(), 1);
    return list;
}

} // namespace

class CharStudyTest : public QObject {
    Q_OBJECT

private slots:
    void barLayout_data();
    void barLayout();
    void groupsOfNine();
    void lastReachableGroup();
    void characterCard_data();
    void characterCard();
    void strokeRect_data();
    void strokeRect();
    void urlFolder();
};

// In the expected lefts, wide buttons step by 88 (368, 456, 544) and narrow ones by 70 (207, 277,
// 347). No row lists more than eight lefts, and only the rows with more than eight characters
// expect arrows.
void CharStudyTest::barLayout_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QList<int>>("lefts"); // visible character buttons
    QTest::addColumn<bool>("arrows");
    QTest::addColumn<int>("previousLeft");
    QTest::addColumn<int>("nextLeft");
    QTest::newRow("none") << 0 << true << QList<int>{} << false << 0 << 0;
    QTest::newRow("one wide") << 1 << true << QList<int>{466} << false << 0 << 0;
    QTest::newRow("one narrow") << 1 << false << QList<int>{263} << false << 0 << 0;
    QTest::newRow("three wide") << 3 << true << QList<int>{368, 456, 544} << false << 0 << 0;
    QTest::newRow("three narrow") << 3 << false << QList<int>{207, 277, 347} << false << 0 << 0;
    QTest::newRow("eight narrow") << 8 << false << QList<int>{82, 152, 222, 292, 362, 432, 502, 572}
                                  << false << 0 << 0;
    QTest::newRow("nine wide") << 9 << true << QList<int>{148, 236, 324, 412, 500, 588, 676, 764}
                               << true << 60 << 852;
    QTest::newRow("nine narrow overlaps")
        << 41 << false << QList<int>{68, 124, 180, 236, 292, 348, 404, 460} << true << 12 << 516;
}

// Every slot up to kGroupSize must be visible exactly when its index is below `lefts.size()`. Left
// positions and captions are checked only for visible slots, and arrow positions only when arrows
// are expected, so hidden values are left open. The bar width is always 1000.
void CharStudyTest::barLayout() {
    QFETCH(int, count);
    QFETCH(bool, wide);
    QFETCH(QList<int>, lefts);
    QFETCH(bool, arrows);
    QFETCH(int, previousLeft);
    QFETCH(int, nextLeft);
    const QStringList list = chars(count);
    const GroupBarLayout bar = groupBarLayout(list, 1000, wide);
    for (int i = 0; i < kGroupSize; ++i) {
        QCOMPARE(bar.visible[size_t(i)], i < lefts.size());
        if (i < lefts.size()) {
            QCOMPARE(bar.left[size_t(i)], lefts[i]);
            QCOMPARE(bar.captions[size_t(i)], list[i]);
        }
    }
    QCOMPARE(bar.arrowsVisible, arrows);
    if (arrows) {
        QCOMPARE(bar.previousLeft, previousLeft);
        QCOMPARE(bar.nextLeft, nextLeft);
    }
}

void CharStudyTest::groupsOfNine() {
    const QStringList list = chars(9);
    // "next" shows the ninth alone; "next" again is the last group; "previous" goes back.
    const auto second = nextGroup(list, list[0]);
    QVERIFY(second);
    QCOMPARE(second->captions[0], list[8]);
    QVERIFY(second->visible[0]);
    QVERIFY(!second->visible[1]);
    QVERIFY(!nextGroup(list, list[8]));
    const auto first = previousGroup(list, list[8]);
    QVERIFY(first);
    // The previous group from the ninth character starts again at index 0, so slot 7 holds the
    // eighth character.
    QCOMPARE(first->captions[7], list[7]);
    QVERIFY(first->visible[7]);
    QVERIFY(!previousGroup(list, list[0]));
}

// The 41 distinct characters are built from consecutive code points starting at U+4E00.
void CharStudyTest::lastReachableGroup() {
    QStringList list;
    for (int i = 0; i < 41; ++i)
        list << QString(QChar(0x4E00 + i));
    // With eight to a group, index 32 falls in group 32 / 8 = 4.
    QCOMPARE(currentGroup(list, list[32]), 4);
    // The 41st character is never reachable.
    QVERIFY(!nextGroup(list, list[32]));
    // Moving on from group 3 (index 24) lands on the group that starts at index 32.
    QCOMPARE(nextGroup(list, list[24])->captions[0], list[32]);
    // A character that is not in the list gives -1.
    QCOMPARE(currentGroup(list, QStringLiteral("外")), -1);
}

// Single-character words are not counted (the "1" row). An empty second word lets the third move
// up, leaving the last slot empty. The reading stays plain unless PinYin2 or PinYin3 is non-empty;
// then the readings are numbered, and a lone third reading takes ②.
void CharStudyTest::characterCard_data() {
    QTest::addColumn<QStringList>("values"); // ZuCi1, ZuCi2, ZuCi3, PinYin2, PinYin3, ZaoJu
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("combined");
    QTest::newRow("three words, one reading")
        << QStringList{"长大", "长高", "成长", "", "", " 我长大了。 "} << "3"
        << QStringList{"长大", "长高", "成长"} << "zhǎng";
    QTest::newRow("second word empty, third moves up")
        << QStringList{"庐山", "", "茅庐", "", "", ""} << "2" << QStringList{"庐山", "茅庐", ""}
        << "zhǎng";
    QTest::newRow("one-character words do not count")
        << QStringList{"长大", "长", "高", "", "", ""} << "1" << QStringList{"长大", "长", "高"}
        << "zhǎng";
    QTest::newRow("two words") << QStringList{"长大", "长高", "", "cháng", "", ""} << "2"
                               << QStringList{"长大", "长高", ""} << "① zhǎng ② cháng";
    QTest::newRow("third reading without second")
        << QStringList{"长大", "", "", "", "zhàng", ""} << "1" << QStringList{"长大", "", ""}
        << "① zhǎng ② zhàng";
    QTest::newRow("three readings") << QStringList{"长大", "", "", "cháng", "zhàng", ""} << "1"
                                    << QStringList{"长大", "", ""} << "① zhǎng ② cháng ③ zhàng";
    QTest::newRow("record not found") << QStringList{" ", " ", " ", " ", " ", " "} << "1"
                                      << QStringList{"", "", ""} << "① zhǎng ② ";
}

// The lookup returns the row's value for a known field name and a single space for any other name.
// The expected sentence is ZaoJu with its spaces trimmed.
void CharStudyTest::characterCard() {
    QFETCH(QStringList, values);
    QFETCH(QString, count);
    QFETCH(QStringList, words);
    QFETCH(QString, combined);
    static const char* const kNames[] = {"ZuCi1", "ZuCi2", "ZuCi3", "PinYin2", "PinYin3", "ZaoJu"};
    const CharacterCard card =
        linvora::characterCard(QStringLiteral("zhǎng"), [&](const char* name) {
            for (int i = 0; i < 6; ++i)
                if (qstrcmp(name, kNames[i]) == 0)
                    return values[i];
            return QStringLiteral(" ");
        });
    QCOMPARE(card.wordCount, count);
    QCOMPARE((QStringList{card.word1, card.word2, card.word3}), words);
    QCOMPARE(card.combinedReading, combined);
    QCOMPARE(card.sentence, values[5].trimmed());
}

void CharStudyTest::strokeRect_data() {
    QTest::addColumn<QSize>("player");
    QTest::addColumn<QRect>("stage");
    QTest::addColumn<QRect>("expected");
    // 1060 × 520 is wider than the stage: bars left and right.
    QTest::newRow("wide, entry") << QSize(1060, 520) << kStrokeEntryRect
                                 << QRect(86, 124, 342, 340);
    QTest::newRow("wide, resize") << QSize(1060, 520) << kStrokeResizeRect
                                  << QRect(86, 118, 333, 333);
    // 576 × 600 is taller: bars above and below.
    QTest::newRow("tall, entry") << QSize(576, 600) << kStrokeEntryRect << QRect(29, 221, 200, 199);
}

// The player's width and height are passed separately, and the stage rectangle is passed as given.
void CharStudyTest::strokeRect() {
    QFETCH(QSize, player);
    QFETCH(QRect, stage);
    QFETCH(QRect, expected);
    QCOMPARE(strokePlayerRect(player.width(), player.height(), stage), expected);
}

// A Windows folder has its backslashes turned into slashes and its drive colon into `|`, so "C:\"
// becomes "C|/". A POSIX folder comes back unchanged.
void CharStudyTest::urlFolder() {
    QCOMPARE(movieUrlFolder(QStringLiteral("C:\\Apps\\Study\\")), QStringLiteral("C|/Apps/Study/"));
    QCOMPARE(movieUrlFolder(QStringLiteral("/opt/linvora/")), QStringLiteral("/opt/linvora/"));
}

QTEST_GUILESS_MAIN(CharStudyTest)
#include "tst_char_study.moc"
