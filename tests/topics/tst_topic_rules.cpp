// Topic study's rules without windows: the chooser's names and list layout, the
// quiz's draws and score, dealing the matching game, its moves and clock, and
// its best-time records.
#include "data/program_random.h"
#include "topics/matching_game.h"
#include "topics/topic_choice.h"
#include "topics/topic_quiz.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace linvora;

namespace {

// A tiny table: volume 1 has three records that share their first word.
WordTable sharedFirstWord() {
    // volumeRange(table, 1) picks the three rows marked "1", so quizWithoutOtherWords gets three
    // questions that all share the word 柔软.
    return {
        {"1", "柔软", "松软"}, {"1", "柔软", "柔顺"}, {"1", "柔软", "柔和"}, {"2", "美丽", "漂亮"}};
}

// Produces legacy-encoded bytes so the record-file tests can write files that are not UTF-8.
QByteArray gb18030(const QString& text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

} // namespace

// QTEST_APPLESS_MAIN creates no QApplication, so these tests use only functions and plain types,
// never widgets. Each *_data slot supplies the rows for the slot of the same name without the
// suffix.
class TestTopicRules : public QObject {
    Q_OBJECT

private slots:
    void init();

    void volumeNames();
    void startVolume_data();
    void startVolume();
    void listCells_data();
    void listCells();
    void listColumnsOfLongWords();

    void quizDraw_data();
    void quizDraw();
    void quizOptionsDistinct();
    void quizWithoutOtherWords();
    void quizTexts();
    void optionPlaces_data();
    void optionPlaces();

    void boardShapes_data();
    void boardShapes();
    void dealing_data();
    void dealing();
    void dealingSmallBlock();
    void tilePlaces();

    void moves();
    void clockAndPenalties();

    void recordRules_data();
    void recordRules();
    void recordFile();
    void recordFileOfAnInstalledProgram();
};

void TestTopicRules::init() {
    // init runs before every test function and every data row, so each one starts from the same
    // pinned chance state, whatever ran before it.
    chance::pin(20261213);
}

// ---- The chooser ----

void TestTopicRules::volumeNames() {
    // The expected names fit two volumes to a grade, odd 上 and even 下: volume 9 is grade (9 + 1) /
    // 2 = 5 and odd, so 五年级上.
    QCOMPARE(topicVolumeLabel(1), QStringLiteral("一年级上 ▼"));
    QCOMPARE(topicVolumeLabel(12), QStringLiteral("六年级下 ▼"));
    QCOMPARE(topicVolumeMenuText(6), QStringLiteral("三年级下"));
    QCOMPARE(topicTitle(1, kSynonymTopic), QStringLiteral("一年级上册·近义词"));
    QCOMPARE(topicTitle(9, kAntonymTopic), QStringLiteral("五年级上册·反义词"));
    QCOMPARE(topicListFirstText(QStringLiteral("九牛二虎之力")), QStringLiteral("九牛二虎之力——"));
    // A six-character word is kept whole, while this eight-character one keeps only its last six
    // characters before the dash.
    QCOMPARE(topicListFirstText(QStringLiteral("七上八下七上八下")),
             QStringLiteral("八下七上八下——"));
}

void TestTopicRules::startVolume_data() {
    // installed is empty when every volume is installed; lessonBook 0 means no lesson yet.
    // Out-of-range or zero values fall back to volume 1.
    QTest::addColumn<std::optional<int>>("installed");
    QTest::addColumn<int>("lessonBook");
    QTest::addColumn<int>("volume");
    QTest::newRow("all volumes, a lesson of volume 9") << std::optional<int>() << 9 << 9;
    QTest::newRow("all volumes, no lesson yet") << std::optional<int>() << 0 << 1;
    QTest::newRow("one volume, no lesson yet") << std::optional<int>(7) << 0 << 7;
    QTest::newRow("one volume, a lesson") << std::optional<int>(7) << 7 << 7;
    QTest::newRow("unreadable GBegin") << std::optional<int>(0) << 0 << 1;
    QTest::newRow("out of range") << std::optional<int>() << 13 << 1;
}

void TestTopicRules::startVolume() {
    QFETCH(std::optional<int>, installed);
    QFETCH(int, lessonBook);
    QFETCH(int, volume);
    QCOMPARE(topicStartVolume(installed, lessonBook), volume);
}

void TestTopicRules::listCells_data() {
    // The columns are: pair count, list width, expected row count, pairs on the last row, and left
    // edge of the first cell. 43 pairs in 15 rows with one on the last means three to a row: 14 ×
    // 3 + 1.
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lastRowPairs");
    QTest::addColumn<int>("left");
    QTest::newRow("volume 1 antonyms") << 43 << 1200 << 15 << 1 << 150;
    QTest::newRow("volume 1 synonyms") << 25 << 1200 << 9 << 1 << 150;
    QTest::newRow("narrow window") << 6 << 902 << 2 << 3 << 2;
    QTest::newRow("just wide enough") << 5 << 903 << 2 << 2 << 1;
}

void TestTopicRules::listCells() {
    QFETCH(int, pairs);
    QFETCH(int, width);
    QFETCH(int, rows);
    QFETCH(int, lastRowPairs);
    QFETCH(int, left);
    // The list starts at y 70 with cells 22 high; rows are told apart by their distinct top
    // values.
    const QList<TopicListCell> cells = topicListCells(pairs, width, 70, 22);
    QCOMPARE(cells.size(), pairs);
    QSet<int> tops;
    for (const TopicListCell& c : cells)
        tops.insert(c.first.top());
    QCOMPARE(tops.size(), rows);
    const int lastTop = cells.last().first.top();
    QCOMPARE(int(std::count_if(cells.begin(), cells.end(),
                               [&](const TopicListCell& c) { return c.first.top() == lastTop; })),
             lastRowPairs);
    // A pair is a 160-wide first cell followed directly by a 120-wide second cell.
    QCOMPARE(cells[0].first, QRect(left, 70, 160, 22));
    QCOMPARE(cells[0].second, QRect(left + 160, 70, 120, 22));
    if (pairs > 3) {
        // The next pair starts 300 to the right. Cell 3 opens the second row, 22 of height plus a
        // 30 gap below the first.
        QCOMPARE(cells[1].first.left(), left + 300);
        QCOMPARE(cells[3].first.top(), 70 + 22 + 30);
    }
}

// Columns as wide as the longest words: a narrow list holds fewer pairs to a
// row, each still inside the width.
void TestTopicRules::listColumnsOfLongWords() {
    // Column widths for first and second cells wider than the default 160 and 120.
    const TopicListColumns wide{171, 128};
    for (const auto& [width, perRow] : {std::pair{1200, 3}, {900, 2}, {600, 1}}) {
        const QList<TopicListCell> cells = topicListCells(7, width, 0, 22, wide);
        QCOMPARE(cells[0].first.width(), 171);
        QCOMPARE(cells[0].second.width(), 128);
        // The pair at index perRow starts the next row at the same left edge as the first.
        QCOMPARE(cells[perRow].first.left(), cells[0].first.left());
        QVERIFY(cells[perRow].first.top() > cells[0].first.top());
        for (const TopicListCell& c : cells)
            QVERIFY2(c.first.left() >= 0 && c.second.right() < width,
                     qPrintable(QString::number(width)));
    }
}

// ---- The quiz ----

void TestTopicRules::quizDraw_data() {
    // asked is count capped at the block's size: 30 asked of volume 1 synonyms yields only 25.
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("asked");
    QTest::newRow("10 on volume 1 antonyms") << kAntonymTopic << 1 << 10 << 10;
    QTest::newRow("30 on volume 1 synonyms") << kSynonymTopic << 1 << 30 << 25;
    QTest::newRow("30 on volume 12 antonyms") << kAntonymTopic << 12 << 30 << 30;
    QTest::newRow("20 on volume 6 synonyms") << kSynonymTopic << 6 << 20 << 20;
}

void TestTopicRules::quizDraw() {
    QFETCH(QString, topic);
    QFETCH(int, volume);
    QFETCH(int, count);
    QFETCH(int, asked);
    const WordTable& table = *tableOfTopic(topic);
    // The range is inclusive at both ends, which is why the checks below use <= last and last + 1.
    const TopicRange range = volumeRange(table, volume);
    const QList<QuizQuestion> quiz = drawQuiz(table, range, count);
    QCOMPARE(quiz.size(), asked);
    QSet<int> records;
    // Counts how often each of the four slots holds the right answer.
    QList<int> answerSlots(4, 0);
    for (const QuizQuestion& q : quiz) {
        QVERIFY(q.record >= range.first && q.record <= range.last);
        QVERIFY2(!records.contains(q.record), "a record asked twice");
        records.insert(q.record);
        QCOMPARE(q.word, table[q.record].Word1);
        QCOMPARE(q.options.size(), kQuizOptions);
        QCOMPARE(q.options[q.correctSlot], table[q.record].Word2);
        QCOMPARE(QSet<QString>(q.options.begin(), q.options.end()).size(), kQuizOptions);
        ++answerSlots[q.correctSlot];
        // Every other option is the partner of a record of the block whose first
        // word differs from the question's.
        for (int s = 0; s < kQuizOptions; ++s) {
            if (s == q.correctSlot)
                continue;
            const bool fromBlock =
                std::any_of(table.begin() + range.first, table.begin() + range.last + 1,
                            [&](const WordPairRecord& r) {
                                return r.Word2 == q.options[s] && r.Word1 != q.word;
                            });
            QVERIFY2(fromBlock, qPrintable(q.options[s]));
        }
    }
    // Only with twenty or more questions must every slot have held the answer at least once.
    if (asked >= 20)
        for (int n : answerSlots)
            QVERIFY2(n > 0, "a slot never holds the answer");
}

// Partners that several records share, the question's own partner among them,
// are offered once each: four options that all read differently.
void TestTopicRules::quizOptionsDistinct() {
    // 晚 is the partner of two records and 拉 of three, and 开/关 appears twice, so a naive draw could
    // repeat an option.
    const WordTable table = {{"1", "早", "晚"}, {"1", "白天", "晚"}, {"1", "推", "拉"},
                             {"1", "放", "拉"}, {"1", "扔", "拉"},   {"1", "松", "紧"},
                             {"1", "开", "关"}, {"1", "开", "关"}};
    // Fifty rounds in one test give many draws a chance to show a repeated option.
    for (int round = 0; round < 50; ++round) {
        for (const QuizQuestion& q : drawQuiz(table, volumeRange(table, 1), 8)) {
            QCOMPARE(q.options.size(), kQuizOptions);
            QCOMPARE(QSet<QString>(q.options.begin(), q.options.end()).size(), kQuizOptions);
            QCOMPARE(q.options[q.correctSlot], table[q.record].Word2);
        }
    }
}

// Records whose first words are all the same leave nothing to draw from: the
// quiz still finishes, offering what it has.
void TestTopicRules::quizWithoutOtherWords() {
    const WordTable table = sharedFirstWord();
    const QList<QuizQuestion> quiz = drawQuiz(table, volumeRange(table, 1), 10);
    QCOMPARE(quiz.size(), 3);
    for (const QuizQuestion& q : quiz)
        QCOMPARE(q.options, QStringList{table[q.record].Word2});
    // An empty range, and one whose end runs past the table's four records, both give an empty
    // quiz.
    QVERIFY(drawQuiz(table, {}, 10).isEmpty());
    QVERIFY(drawQuiz(table, {2, 9}, 10).isEmpty());
}

void TestTopicRules::quizTexts() {
    QCOMPARE(quizKeyLine(7, u'C'), QStringLiteral("第7题：C"));
    QCOMPARE(quizQuestionText(12, QStringLiteral("美丽")), QStringLiteral(" 12、美丽"));
    QCOMPARE(quizOptionText(0, QStringLiteral("漂亮")), QStringLiteral("(A):漂亮"));
    QCOMPARE(quizOptionText(3, QStringLiteral("难看")), QStringLiteral("(D):难看"));
    // The title gets four full-width spaces in front, 练习 added and brackets around it.
    QCOMPARE(quizTitle(QStringLiteral("一年级上册·反义词")),
             QStringLiteral("　　　　【一年级上册·反义词练习】"));
    // quizScore(right, wrong) is right as a whole percentage of all answers, truncated: 1 of 30 is
    // 3.33, giving 3; with no answers it is 0.
    QCOMPARE(quizScore(7, 3), 70);
    QCOMPARE(quizScore(10, 0), 100);
    QCOMPARE(quizScore(1, 29), 3);
    QCOMPARE(quizScore(0, 0), 0);
}

void TestTopicRules::optionPlaces_data() {
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<QRect>>("places");
    // Options start at x 60 and wrap when the next would pass the limit. Two rows: 60 + 150 + 150
    // = 360, and a third would end at 510 > 400, so it starts a new row 40 lower.
    QTest::newRow("one row") << QList<int>{100, 100, 100, 100} << 500
                             << QList<QRect>{{60, 0, 100, 40},
                                             {160, 0, 100, 40},
                                             {260, 0, 100, 40},
                                             {360, 0, 100, 40}};
    QTest::newRow("two rows") << QList<int>{150, 150, 150, 150} << 400
                              << QList<QRect>{{60, 0, 150, 40},
                                              {210, 0, 150, 40},
                                              {60, 40, 150, 40},
                                              {210, 40, 150, 40}};
    // 60 + 170 + 170 = 400 equals the limit and still fits on one row.
    QTest::newRow("exactly full") << QList<int>{170, 170} << 400
                                  << QList<QRect>{{60, 0, 170, 40}, {230, 0, 170, 40}};
    // An option wider than a row is cut to the limit minus the start, 300 − 60 = 240, and the next
    // option wraps.
    QTest::newRow("wider than a row")
        << QList<int>{500, 50} << 300 << QList<QRect>{{60, 0, 240, 40}, {60, 40, 50, 40}};
}

void TestTopicRules::optionPlaces() {
    QFETCH(QList<int>, widths);
    QFETCH(int, limit);
    QFETCH(QList<QRect>, places);
    QCOMPARE(quizOptionPlaces(widths, 60, limit, 40), places);
}

// ---- Dealing the game ----

void TestTopicRules::boardShapes_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QRect>("frame");
    // In a 1100 × 1300 window: W/11 = 100, H/13 = 100.
    QTest::newRow("easy, volume 1") << 1 << 1 << 6 << 4 << 3 << QRect(161, 220, 800, 900);
    QTest::newRow("easy") << 1 << 5 << 10 << 5 << 4 << QRect(161, 220, 800, 900);
    QTest::newRow("middle, volume 1") << 2 << 1 << 10 << 5 << 4 << QRect(161, 226, 800, 900);
    QTest::newRow("middle") << 2 << 7 << 15 << 6 << 5 << QRect(111, 176, 900, 1000);
    QTest::newRow("hard, volume 1") << 3 << 1 << 15 << 6 << 5 << QRect(111, 180, 900, 1000);
    QTest::newRow("hard") << 3 << 12 << 21 << 7 << 6 << QRect(61, 130, 1000, 1100);
}

void TestTopicRules::boardShapes() {
    QFETCH(int, level);
    QFETCH(int, volume);
    QFETCH(int, pairs);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QRect, frame);
    const BoardShape shape = boardShape(level, volume);
    QCOMPARE(shape.pairs, pairs);
    QCOMPARE(shape.rows, rows);
    QCOMPARE(shape.cols, cols);
    // Each pair fills two tiles, so the grid holds exactly twice the pair count.
    QCOMPARE(rows * cols, 2 * pairs);
    QCOMPARE(boardFrame(shape, QSize(1100, 1300)), frame);
}

void TestTopicRules::dealing_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("volume");
    // Six rows: levels 1 to 3 on volumes 1 and 2.
    for (int level = 1; level <= 3; ++level)
        for (int volume : {1, 2})
            QTest::addRow("level %d, volume %d", level, volume) << level << volume;
}

// Every tile is dealt once, opposite its partner through the board's centre,
// from different records of the block; the shuffle only moves tiles about.
void TestTopicRules::dealing() {
    QFETCH(int, level);
    QFETCH(int, volume);
    const WordTable& table = SynonymTable();
    const TopicRange range = volumeRange(table, volume);
    const BoardShape shape = boardShape(level, volume);
    const DealtBoard board = dealBoard(table, range, shape);
    const int rows = shape.rows;
    const int cols = shape.cols;
    QCOMPARE(board.pairsTotal(), shape.pairs);
    // The dealt records are distinct and there are exactly as many as the shape has pairs.
    QCOMPARE(QSet<int>(board.records.begin(), board.records.end()).size(), shape.pairs);
    for (int record : board.records)
        QVERIFY(record >= range.first && record <= range.last);
    QCOMPARE(board.tiles.size(), rows * cols);
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < cols; ++k) {
            const BoardTile& tile = board.tiles[r * cols + k];
            // The tile rotated half a turn about the centre. On a 4 × 3 board tile 0 mirrors tile
            // (3 × 3) + 2 = 11.
            const BoardTile& mirror = board.tiles[(rows - 1 - r) * cols + (cols - 1 - k)];
            QVERIFY(!tile.caption.isEmpty());
            QCOMPARE(tile.caption, mirror.partner);
            QCOMPARE(tile.partner, mirror.caption);
        }
    }
    // Sorted places must read 0, 1, 2 and so on, so the shuffle is a permutation of positions.
    QList<int> places = board.places;
    std::sort(places.begin(), places.end());
    for (int i = 0; i < places.size(); ++i)
        QCOMPARE(places[i], i);
}

// A block with fewer records than the board has pairs deals what it has; the
// other tiles stay empty and the game can still be won.
void TestTopicRules::dealingSmallBlock() {
    const WordTable table = sharedFirstWord();
    // The easy volume 1 board wants six pairs, but the block has only three records.
    const DealtBoard board = dealBoard(table, volumeRange(table, 1), boardShape(1, 1));
    QCOMPARE(board.pairsTotal(), 3);
    QCOMPARE(std::count_if(board.tiles.begin(), board.tiles.end(),
                           [](const BoardTile& t) { return !t.caption.isEmpty(); }),
             6);
    MatchingGame game;
    game.start(board);
    MoveResult last = MoveResult::Ignored;
    // For each uncleared tile, clicks it and then an uncleared tile whose partner matches its
    // caption; last keeps the result of the final click.
    for (int i = 0; i < board.tiles.size(); ++i) {
        if (game.isCleared(i))
            continue;
        for (int j = 0; j < board.tiles.size(); ++j) {
            if (j != i && !game.isCleared(j) && board.tiles[j].partner == board.tiles[i].caption) {
                game.click(i);
                last = game.click(j);
                break;
            }
        }
    }
    QCOMPARE(last, MoveResult::Won);
    // An empty range deals no records.
    QVERIFY(dealBoard(table, {}, boardShape(1, 1)).records.isEmpty());
}

void TestTopicRules::tilePlaces() {
    const BoardShape shape = boardShape(1, 1); // 4 × 3
    const QRect frame(100, 50, 315, 425);
    const TileGeometry g = tileGeometry(shape, frame);
    // With tiles of 100 × 101, the rect at (1, 2) lies 198 to the right of the frame's corner and
    // 100 below it.
    QCOMPARE(g.tile, QSize(100, 101));
    QCOMPARE(g.tileAt(frame, 0, 0), QRect(100, 50, 100, 101));
    QCOMPARE(g.tileAt(frame, 1, 2), QRect(298, 150, 100, 101));
    QCOMPARE(g.backgroundFor(frame, shape), QRect(100, 50, 294, 396));
}

// ---- Playing ----

void TestTopicRules::moves() {
    DealtBoard board;
    board.shape = {2, 2, 2, BoardFrame::A, 20};
    board.tiles = {{"美丽", "漂亮"}, {"高兴", "快乐"}, {"快乐", "高兴"}, {"漂亮", "美丽"}};
    board.records = {0, 1};
    MatchingGame game;
    // Clicks before start are ignored.
    QCOMPARE(game.click(0), MoveResult::Ignored); // no game yet
    game.start(board);
    QCOMPARE(game.click(0), MoveResult::Selected);
    // Clicking the selected tile again is ignored.
    QCOMPARE(game.click(0), MoveResult::Ignored);
    QCOMPARE(game.elapsed(), 0);
    // Not a pair: ten seconds more, and the second tile is the selection.
    QCOMPARE(game.click(1), MoveResult::Mismatch);
    QCOMPARE(game.elapsed(), 10);
    QCOMPARE(game.selected(), 1);
    // Tile 2 is tile 1's partner, so both clear and the selection resets to -1.
    QCOMPARE(game.click(2), MoveResult::Cleared);
    QVERIFY(game.isCleared(1) && game.isCleared(2));
    QCOMPARE(game.selected(), -1);
    QCOMPARE(game.click(2), MoveResult::Ignored);
    // The first tile after a clear is simply selected: no penalty.
    QCOMPARE(game.click(3), MoveResult::Selected);
    QCOMPARE(game.elapsed(), 10);
    // Clearing the last pair reports Won instead of Cleared.
    QCOMPARE(game.click(0), MoveResult::Won);
    QCOMPARE(game.pairsFound(), 2);
}

void TestTopicRules::clockAndPenalties() {
    DealtBoard board;
    board.shape = {1, 1, 2, BoardFrame::A, 20};
    // The third tile, 左, has no partner on the board, so clicking tile 0 and then tile 2 is a sure
    // mismatch.
    board.tiles = {{"上", "下"}, {"下", "上"}, {"左", "右"}};
    board.records = {0};
    MatchingGame game;
    game.start(board);
    // kGameTimeLimit − 6 ticks, all accepted while the count stays under the limit.
    for (int s = 1; s < kGameTimeLimit - 5; ++s)
        QVERIFY(game.tick());
    game.click(0);
    game.click(2); // a penalty pushes the count past the limit between two ticks
    QVERIFY(game.elapsed() > kGameTimeLimit);
    // A penalty past the limit does not stop the game by itself; the next tick reports the end and
    // stops it.
    QVERIFY(game.isRunning());
    QVERIFY(!game.tick());
    QVERIFY(!game.isRunning());
    QCOMPARE(game.click(1), MoveResult::Ignored);
}

// ---- Records ----

void TestTopicRules::recordRules_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("beats");
    QTest::addColumn<QString>("info");
    // Expected text when no usable record is stored.
    const QString none = QStringLiteral("创造新记录，我行！");
    QTest::newRow("no record, a long game") << QString() << 880 << true << none;
    // Only a strictly shorter time beats the record, and the stored text is trimmed (" 83 "). 83
    // seconds shows as 1 × 60 + 23, 01分23秒.
    QTest::newRow("equal time") << "83" << 83 << false << "本难度最快记录:01分23秒";
    QTest::newRow("one second less") << " 83 " << 82 << true << "本难度最快记录:01分23秒";
    QTest::newRow("slower") << "83" << 95 << false << "本难度最快记录:01分23秒";
    // Zero, negative, non-numeric and mixed text all count as no record: any time beats them and
    // the no-record text shows.
    QTest::newRow("zero") << "0" << 500 << true << none;
    QTest::newRow("negative") << "-5" << 500 << true << none;
    QTest::newRow("not a number") << "快" << 500 << true << none;
    QTest::newRow("number and text") << "12秒" << 500 << true << none;
}

void TestTopicRules::recordRules() {
    QFETCH(QString, stored);
    QFETCH(int, elapsed);
    QFETCH(bool, beats);
    QFETCH(QString, info);
    QCOMPARE(beatsRecord(stored, elapsed), beats);
    QCOMPARE(recordInfoText(stored), info);
}

// The record file: made with its folder, kept whole when it cannot be written,
// read in UTF-8 or in the legacy GB18030.
void TestTopicRules::recordFile() {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Data/systxt/MyGame.ini");
    // Reading from a path whose folders do not exist returns empty and creates the Data/systxt
    // folder.
    QCOMPARE(readGameRecord(path, kSynonymTopic, 1, 1), QString());
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/Data/systxt")).isDir());

    QVERIFY(writeGameRecord(path, kSynonymTopic, 12, 3, 321));
    QVERIFY(writeGameRecord(path, kAntonymTopic, 1, 1, 45));
    QCOMPARE(readGameRecord(path, kSynonymTopic, 12, 3), QStringLiteral("321"));
    QCOMPARE(readGameRecord(path, kAntonymTopic, 1, 1), QStringLiteral("45"));
    // A key never written reads as empty.
    QCOMPARE(readGameRecord(path, kAntonymTopic, 1, 2), QString());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    // The file is written as UTF-8; writeGameRecord(..., 12, 3, 321) becomes the key book12_3 in
    // the synonym section.
    QVERIFY(text.contains(QStringLiteral("[近义词对对碰]")));
    QVERIFY(text.contains(QStringLiteral("book12_3=321")));
    written.close();

    // A read-only file is not replaced, and says so.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    QString error;
    if (!QFileInfo(path).isWritable()) { // root may write anywhere
        // A failed write returns false, fills error and leaves the stored value of 45 unchanged.
        QVERIFY(!writeGameRecord(path, kAntonymTopic, 1, 1, 30, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readGameRecord(path, kAntonymTopic, 1, 1), QStringLiteral("45"));
    }
    // Write permission is restored so the rewrites below and QTemporaryDir's cleanup can touch the
    // file.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // A legacy file in GB18030, and garbage.
    QFile legacy(path);
    QVERIFY(legacy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // GB18030 bytes with CRLF line ends, as an older file might hold.
    legacy.write(gb18030(QStringLiteral("[反义词对对碰]\r\nbook3_2=77\r\n")));
    legacy.close();
    QCOMPARE(readGameRecord(path, kAntonymTopic, 3, 2), QStringLiteral("77"));
    QVERIFY(legacy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The length is passed explicitly because the data starts with a NUL byte, which would
    // otherwise end the array at once.
    legacy.write(QByteArray("\x00\xff\xfe garbage [[[ =\n", 18));
    legacy.close();
    QCOMPARE(readGameRecord(path, kAntonymTopic, 3, 2), QString());
    // Writing over an unreadable file succeeds, and the new value reads back.
    QVERIFY(writeGameRecord(path, kAntonymTopic, 3, 2, 60));
    QCOMPARE(readGameRecord(path, kAntonymTopic, 3, 2), QStringLiteral("60"));
}

// A read-only data folder: the shipped records are read, a new record goes to
// the user's copy, which keeps the shipped ones and is read from then on.
void TestTopicRules::recordFileOfAnInstalledProgram() {
    QTemporaryDir dir;
    const QString systxt = dir.path() + QStringLiteral("/Data/systxt");
    QVERIFY(QDir().mkpath(systxt));
    const QByteArray shipped = gb18030(QStringLiteral("[反义词对对碰]\r\nbook1_1=45\r\n"));
    QFile file(systxt + QStringLiteral("/MyGame.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(shipped);
    file.close();
    // Read and execute only: files in the folder can be read, but no new file can be made there.
    QVERIFY(QFile::setPermissions(systxt, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Restores write permission when the test leaves, so QTemporaryDir can remove the folder.
    const auto writable = qScopeGuard([&] {
        QFile::setPermissions(systxt, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    });
    // The shipped file, and the path where the user's copy goes.
    const UserFile records(file.fileName(), dir.path() + QStringLiteral("/config/MyGame.ini"));

    QCOMPARE(readGameRecord(records, kAntonymTopic, 1, 1), QStringLiteral("45"));
    QVERIFY(writeGameRecord(records, kAntonymTopic, 1, 2, 30));
    QCOMPARE(readGameRecord(records, kAntonymTopic, 1, 2), QStringLiteral("30"));
    // The shipped record is still read after the write, from the user's copy.
    QCOMPARE(readGameRecord(records, kAntonymTopic, 1, 1), QStringLiteral("45"));
    QCOMPARE(records.readPath(), records.userCopy());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The shipped file's bytes are unchanged.
    QCOMPARE(file.readAll(), shipped);
}

QTEST_APPLESS_MAIN(TestTopicRules)
#include "tst_topic_rules.moc"
