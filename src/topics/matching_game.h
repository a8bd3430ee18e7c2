// The matching game (对对碰) without its window: board sizes and frames, dealing
// the pairs, the rules of a move, the clock and the best-time records.
#pragma once

#include "data/user_files.h"
#include "topics/word_tables.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace linvora {

inline constexpr int kBoardSide = 9;         // 9 × 9 tiles exist, the game uses some
inline constexpr int kWrongPairPenalty = 10; // seconds
inline constexpr int kGameTimeLimit = 900;   // seconds

enum class BoardFrame { A, B, C };

struct BoardShape {
    int pairs = 0;
    int rows = 0;
    int cols = 0;
    BoardFrame frame = BoardFrame::A;
    int offset = 0; // added to the frame's top
};

// Level 1 简单, 2 一般, 3 稍难; volume 1 deals smaller boards.
BoardShape boardShape(int level, int volume);
// The area of the board in a game window of `window`'s size.
QRect boardFrame(const BoardShape& shape, QSize window);

struct BoardTile {
    QString caption; // the word shown
    QString partner; // the word it pairs with, never shown
};

// A dealt board: tile (r, k), 0-based, is tiles[r × cols + k]; it stands at the
// grid place places[r × cols + k] (row-major too) after the shuffle. A tile with
// no caption was not dealt (a block smaller than the board) and stays hidden.
struct DealtBoard {
    BoardShape shape;
    QList<BoardTile> tiles;
    QList<int> places;
    QList<int> records; // the records dealt, in dealing order
    int pairsTotal() const { return int(records.size()); }
};

// Deals fresh records of `range`, each on a tile and its point-mirrored partner
// tile, then swaps every tile's place with a randomly drawn one.
DealtBoard dealBoard(const WordTable& table, TopicRange range, const BoardShape& shape);

// Where the tiles go in `frame`: neighbours overlap by one pixel.
struct TileGeometry {
    QSize tile;
    QRect tileAt(const QRect& frame, int row, int col) const;
    // The background shrunk to the board, from the frame's top left.
    QRect backgroundFor(const QRect& frame, const BoardShape& shape) const;
};
TileGeometry tileGeometry(const BoardShape& shape, const QRect& frame);

enum class MoveResult {
    Ignored,  // no game running, or the selected tile clicked again
    Selected, // the tile is now the selection
    Cleared,  // a pair went away
    Won,      // the last pair went away
    Mismatch, // not a pair: the clicked tile is now the selection
};

// One game on a dealt board: the selection, the cleared tiles and the clock.
class MatchingGame {
public:
    void start(const DealtBoard& board);
    MoveResult click(int tile);

    bool isRunning() const { return m_running; }
    // The clock: seconds played, penalties included. tick() adds a second and
    // returns false (stopping the game) once the time limit is reached.
    int elapsed() const { return m_elapsed; }
    bool tick();
    void stop() { m_running = false; }

    int selected() const { return m_selected; }
    bool isCleared(int tile) const { return m_cleared.value(tile, true); }
    int pairsFound() const { return m_pairsFound; }
    int pairsTotal() const { return m_pairsTotal; }
    const QList<BoardTile>& tiles() const { return m_tiles; }

private:
    QList<BoardTile> m_tiles;
    QList<bool> m_cleared;
    int m_selected = -1;
    int m_pairsFound = 0;
    int m_pairsTotal = 0;
    int m_elapsed = 0;
    bool m_running = false;
};

// ---- Best times (MyGame.ini) ----

// "近义词对对碰" or "反义词对对碰".
QString gameRecordSection(const QString& topic);
// "book<volume>_<level>".
QString gameRecordKey(int volume, int level);
// A stored record counts when it is a whole number of at least one second.
std::optional<int> validRecord(const QString& stored);
// A win writes its time when there is no record or it beats the record outright.
bool beatsRecord(const QString& stored, int elapsed);
// The information line at a start: the record, or an invitation to make one.
QString recordInfoText(const QString& stored);

// The stored best time of the record file ("" when there is none or the file
// cannot be read); the file's folder is made first when missing. The game passes
// userFiles::gameRecords().
QString readGameRecord(const UserFile& file, const QString& topic, int volume, int level);
// Stores a best time, replacing the file atomically; false with the reason in
// *error when it cannot be written (the old file then stays as it was).
bool writeGameRecord(const UserFile& file, const QString& topic, int volume, int level, int seconds,
                     QString* error = nullptr);

} // namespace linvora
