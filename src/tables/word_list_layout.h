// The grid of the dictation word list: its shape for each dictation and which
// item a cell holds.
#pragma once

namespace linvora {

struct WordListLayout {
    static constexpr int kRows = 7;
    static constexpr int kRowHeight = 80;

    int columns = 6;
    int columnWidth = 80;
    int gridWidth = 489;
    // The size the grid's type is given in, in points.
    int fontPoints = 45;

    int capacity() const { return kRows * columns; }
    int gridHeight() const { return kRows * kRowHeight; }
    // The item shown in a cell; -1 outside the grid.
    int itemAt(int row, int column) const;
};

// Modes 0 and 1 list characters, mode 2 words.
WordListLayout wordListLayout(int mode);

} // namespace linvora
