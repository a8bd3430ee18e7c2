/*
 * Gives each dictation mode its grid shape and maps a cell to its row-major item index.
 */
#include "tables/word_list_layout.h"

namespace linvora {

int WordListLayout::itemAt(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= columns)
        return -1;
    return row * columns + column;
}

WordListLayout wordListLayout(int mode) {
    if (mode == 2)
        return {5, 150, 760, 26};
    return {6, 80, 489, 45};
}

} // namespace linvora
