/*
 * Keeps the matching game apart from its window. boardShape and boardFrame pick the pair count,
 * grid and area from level, volume and window size, and dealBoard fills that grid from a range and
 * shuffles the places. MatchingGame plays one dealt board: start comes first, then click takes the
 * moves and tick runs the clock. The record helpers name, judge, word, read and write a best time.
 */
#include "topics/matching_game.h"

#include "data/ini_file.h"
#include "data/program_random.h"

#include <QDir>
#include <QFileInfo>

#include <QSet>

namespace linvora {

// Any level other than 2 or 3 gets the level-1 boards; level 2 on volume 3, for example, gives 15
// pairs on 6 rows of 5.
BoardShape boardShape(int level, int volume) {
    const bool first = volume == 1;
    switch (level) {
    case 2:
        return first ? BoardShape{10, 5, 4, BoardFrame::A, 26}
                     : BoardShape{15, 6, 5, BoardFrame::B, 26};
    case 3:
        return first ? BoardShape{15, 6, 5, BoardFrame::B, 30}
                     : BoardShape{21, 7, 6, BoardFrame::C, 0};
    default:
        return first ? BoardShape{6, 4, 3, BoardFrame::A, 20}
                     : BoardShape{10, 5, 4, BoardFrame::A, 20};
    }
}

QRect boardFrame(const BoardShape& shape, QSize window) {
    const int w = window.width();
    const int h = window.height();
    switch (shape.frame) {
    case BoardFrame::A:
        // An 880 × 650 window with offset 20 gives frame A at left 131, top 120, 640 wide and 450
        // high.
        return {3 * w / 22 + 11, 2 * h / 13 + shape.offset, 8 * w / 11, 9 * h / 13};
    case BoardFrame::B:
        return {w / 11 + 11, 3 * h / 26 + shape.offset, 9 * w / 11, 10 * h / 13};
    case BoardFrame::C:
        // Frame C ignores the shape's offset and always sits 30 pixels lower.
        return {w / 22 + 11, h / 13 + 30, 10 * w / 11, 11 * h / 13};
    }
    return {};
}

DealtBoard dealBoard(const WordTable& table, TopicRange range, const BoardShape& shape) {
    DealtBoard board;
    board.shape = shape;
    const int rows = shape.rows;
    const int cols = shape.cols;
    board.tiles = QList<BoardTile>(rows * cols);
    // A range outside the table becomes empty, so no pair is dealt.
    if (range.first < 0 || range.last >= table.size())
        range = {};
    // Odd row counts fill the left half of every row, even ones every column of
    // the upper half; the mirrored places complete the board.
    const bool oddRows = rows % 2 == 1;
    const int fillRows = oddRows ? rows : rows / 2;
    const int fillCols = oddRows ? cols / 2 : cols;
    // Level 2 on volume 1 has 5 rows, which is odd, so 5 × 2 places are filled, just its 10 pairs.
    // Capping by the range size means the draw below can always find an unused record.
    const int pairs =
        std::min(std::min(shape.pairs, fillRows * fillCols), std::max(0, range.size()));
    QSet<int> used;
    for (int r = 0; r < fillRows; ++r) {
        for (int k = 0; k < fillCols; ++k) {
            if (int(board.records.size()) >= pairs)
                break;
            int c = range.first + chance::below(range.size());
            while (used.contains(c))
                c = range.first + chance::below(range.size());
            used.insert(c);
            board.records << c;
            board.tiles[r * cols + k] = {table[c].Word1, table[c].Word2};
            // The mirror of (r, k) is (rows-1-r, cols-1-k); on a 4 × 3 board that is tile 0
            // against tile 11. The mirror gets the words swapped, so each tile's partner is the
            // other tile's caption.
            board.tiles[(rows - 1 - r) * cols + (cols - 1 - k)] = {table[c].Word2, table[c].Word1};
        }
    }
    const int n = rows * cols;
    board.places.resize(n);
    for (int i = 0; i < n; ++i)
        board.places[i] = i;
    // Each index is swapped with a randomly drawn one, so places stays a permutation of 0..n-1.
    for (int i = 0; i < n; ++i)
        std::swap(board.places[i], board.places[chance::below(n)]);
    return board;
}

QRect TileGeometry::tileAt(const QRect& frame, int row, int col) const {
    // Steps are one pixel short of a tile, so with 60-pixel tiles, column 2 starts 118 pixels in.
    return {frame.left() + col * (tile.width() - 1), frame.top() + row * (tile.height() - 1),
            tile.width(), tile.height()};
}

QRect TileGeometry::backgroundFor(const QRect& frame, const BoardShape& shape) const {
    return {frame.topLeft(),
            QSize(shape.cols * (tile.width() - 2), shape.rows * (tile.height() - 2))};
}

TileGeometry tileGeometry(const BoardShape& shape, const QRect& frame) {
    if (shape.rows < 1 || shape.cols < 1)
        return {};
    // A 640 × 450 frame on 3 columns and 4 rows gives 208 × 107 tiles.
    return {QSize(std::max(1, frame.width() / shape.cols - 5),
                  std::max(1, frame.height() / shape.rows - 5))};
}

// ---- A game ----

void MatchingGame::start(const DealtBoard& board) {
    m_tiles = board.tiles;
    m_cleared = QList<bool>(m_tiles.size(), false);
    // Tiles that were not dealt are as good as cleared: nobody can click them.
    for (int i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i].caption.isEmpty())
            m_cleared[i] = true;
    m_selected = -1;
    m_pairsFound = 0;
    m_pairsTotal = board.pairsTotal();
    m_elapsed = 0;
    m_running = true;
}

MoveResult MatchingGame::click(int tile) {
    // An index outside the board counts as cleared, so it is ignored.
    if (!m_running || tile == m_selected || isCleared(tile))
        return MoveResult::Ignored;
    if (m_selected < 0) {
        m_selected = tile;
        return MoveResult::Selected;
    }
    const int first = m_selected;
    // A miss costs 10 seconds, and the clicked tile becomes the new selection.
    if (m_tiles[first].caption != m_tiles[tile].partner) {
        m_elapsed += kWrongPairPenalty;
        m_selected = tile;
        return MoveResult::Mismatch;
    }
    m_cleared[first] = m_cleared[tile] = true;
    m_selected = -1;
    ++m_pairsFound;
    if (m_pairsFound < m_pairsTotal)
        return MoveResult::Cleared;
    return MoveResult::Won;
}

bool MatchingGame::tick() {
    if (!m_running)
        return false;
    ++m_elapsed;
    // Penalties count toward the limit: a miss at 895 makes 905, and the next tick stops the game.
    if (m_elapsed >= kGameTimeLimit)
        m_running = false;
    return m_running;
}

// ---- Best times ----

QString gameRecordSection(const QString& topic) {
    return topic + QStringLiteral("对对碰");
}

QString gameRecordKey(int volume, int level) {
    return QStringLiteral("book%1_%2").arg(volume).arg(level);
}

std::optional<int> validRecord(const QString& stored) {
    bool ok = false;
    const int seconds = stored.trimmed().toInt(&ok);
    // " 75 " gives 75; "0", negatives and non-numbers count as no record.
    if (!ok || seconds < 1)
        return std::nullopt;
    return seconds;
}

bool beatsRecord(const QString& stored, int elapsed) {
    const std::optional<int> record = validRecord(stored);
    // A tie does not beat the record: stored 75 against 75 seconds gives false.
    return !record || elapsed < *record;
}

QString recordInfoText(const QString& stored) {
    const std::optional<int> record = validRecord(stored);
    if (!record)
        return QStringLiteral("创造新记录，我行！");
    // 75 seconds reads "01分15秒", with both parts padded to two digits.
    return QStringLiteral("本难度最快记录:%1分%2秒")
        .arg(*record / 60, 2, 10, QLatin1Char('0'))
        .arg(*record % 60, 2, 10, QLatin1Char('0'));
}

QString readGameRecord(const UserFile& file, const QString& topic, int volume, int level) {
    const QString path = file.readPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile ini;
    // An unreadable file and a missing key both give an empty string, which validRecord takes as
    // no record.
    if (!ini.load(path))
        return {};
    return ini.value(gameRecordSection(topic), gameRecordKey(volume, level)).value_or(QString());
}

bool writeGameRecord(const UserFile& file, const QString& topic, int volume, int level, int seconds,
                     QString* error) {
    return file.writeIniValue(gameRecordSection(topic), gameRecordKey(volume, level),
                              QString::number(seconds), error);
}

} // namespace linvora
