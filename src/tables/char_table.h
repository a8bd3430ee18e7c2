// Rules of the new-character table: the volumes, kinds and unit names it offers,
// the unit filter of the checked units, the selection read from a volume's
// character file, the texts above and below the grid, and the grid's sizing.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace linvora {

inline constexpr int kCharTableVolumes = 12;
inline constexpr int kCharTableColumns = 10;

// The volume list (item index + 1 = volume number): 一年级上 .. 六年级下.
const QStringList& charTableVolumeTexts();
// The kind list: "会写+认读" (all), "会写" (to write), "认读" (to recognise).
const QStringList& charTableKindTexts();
// The unit names of volume 1..12 as the unit list shows them; none for another number.
QStringList charTableUnitNames(int volume);

// "lesson" + unit number + "," for every checked unit, in list order.
QString unitFilter(const QList<bool>& checked);

// The table always reads the RJ edition's files, whatever edition is installed.
QString charTableFile(int volume);

// The characters of the checked units (attribute Chinese) and their pinyin
// (PinYin1), in file order.
struct CharSelection {
    QStringList chars;
    QStringList pinyins;
    int count() const { return int(chars.size()); }
};

// The selection of `filter` for kind index 0..2; an empty filter selects nothing,
// and an unreadable file gives what was read before the fault (nothing at all for
// a missing file).
CharSelection selectUnitChars(const QString& file, const QString& filter, int kind);

// "一年级上——[会写+认读]"
QString charTableTitle(int volume, int kind);
// "一年级上——所选单元（会写+认读），生字0个"
QString charTableStatus(int volume, int kind, int count);

// Rows needed for `count` characters, ten to a row.
int gridRowCount(int count);
// Index into the selection of a cell, and its text ("" beyond the selection).
inline int cellIndex(int column, int row) {
    return row * kCharTableColumns + column;
}
QString cellText(const QStringList& list, int column, int row);

// Grid cells are square: one eleventh of the main area's width. The font follows
// the row height; rows of 200 pixels and more keep the font they had.
struct GridSizing {
    int columnWidth = 0;
    int rowHeight = 0;
    std::optional<int> fontSize; // in points
};
GridSizing gridSizing(int mainWidth);
std::optional<int> gridFontSize(int rowHeight);

// The window designs give type in points on a 96 dpi screen.
int pointsToPixels(int points);

} // namespace linvora
