/*
 * Helper functions behind the new-character table: the fixed volume, kind and unit-name lists,
 * turning unit ticks into a lesson filter, reading a volume's characters and pinyin through that
 * filter, the title and status texts, and the arithmetic of the ten-column grid and its font
 * steps. The form fills its unit list from charTableUnitNames, builds the filter with unitFilter,
 * and passes it with the file from charTableFile to selectUnitChars. The selection's count then
 * drives gridRowCount, cellText and the status text. No function here keeps state beyond its
 * function-local static lists.
 */
#include "tables/char_table.h"

#include "data/char_record.h"
#include "data/data_paths.h"
#include "data/textbook.h"

#include <algorithm>
#include <array>

namespace linvora {

namespace {

// Volumes count from 1 while the list counts from 0. QStringList::value gives an empty string for
// an index outside the list, so volume 0 or 13 leaves the volume part of the title empty instead
// of failing.
QString volumeText(int volume) {
    return charTableVolumeTexts().value(volume - 1);
}

// The kind is already a 0-based combo index, so it is used as is; an index outside 0..2 yields an
// empty string.
QString kindText(int kind) {
    return charTableKindTexts().value(kind);
}

} // namespace

const QStringList& charTableVolumeTexts() {
    // Built once on first call and returned by reference, so every caller shares one list; item i
    // must stay volume i + 1.
    static const QStringList texts{
        QStringLiteral("一年级上"), QStringLiteral("一年级下"), QStringLiteral("二年级上"),
        QStringLiteral("二年级下"), QStringLiteral("三年级上"), QStringLiteral("三年级下"),
        QStringLiteral("四年级上"), QStringLiteral("四年级下"), QStringLiteral("五年级上"),
        QStringLiteral("五年级下"), QStringLiteral("六年级上"), QStringLiteral("六年级下")};
    return texts;
}

const QStringList& charTableKindTexts() {
    static const QStringList texts{QStringLiteral("会写+认读"), QStringLiteral("会写"),
                                   QStringLiteral("认读")};
    return texts;
}

QStringList charTableUnitNames(int volume) {
    // The names are kept as the comma-separated lists the table has always used.
    static const QString first =
        QStringLiteral("识字(一),汉语拼音(一),汉语拼音(二),课文(一),识字(二),课文(二),"
                       "课文(三),课文(四)");
    static const QString second =
        QStringLiteral("识字(一),课文(一),课文(二),课文(三),识字(二),课文(四),课文(五),"
                       "课文(六)");
    static const QString eight =
        QStringLiteral("第一单元,第二单元,第三单元,第四单元,第五单元,第六单元,第七单元,"
                       "第八单元");
    static const QString five = QStringLiteral("第一单元,第二单元,第三单元,第四单元,第五单元");
    // Volumes 1 and 2 have their own names, volume 12 has five units and every other volume has
    // eight. The position of each name later becomes its unit number in unitFilter, so this order
    // decides which lesson each tick selects.
    if (volume < 1 || volume > kCharTableVolumes)
        return {};
    const QString& names = volume == 1 ? first : volume == 2 ? second : volume == 12 ? five : eight;
    return names.split(u',');
}

// Unit numbers are 1-based list positions, so ticks [false, true, true] give "lesson2,lesson3,",
// trailing comma included. No ticks, or an empty list, give an empty string, which selectUnitChars
// and the form treat as nothing selected.
QString unitFilter(const QList<bool>& checked) {
    QString filter;
    for (qsizetype i = 0; i < checked.size(); ++i)
        if (checked[i])
            filter += QStringLiteral("lesson%1,").arg(i + 1);
    return filter;
}

QString charTableFile(int volume) {
    return paths::charFile(QStringLiteral("RJ"), volume);
}

CharSelection selectUnitChars(const QString& file, const QString& filter, int kind) {
    CharSelection selection;
    // An empty filter returns the empty selection without opening the file.
    if (filter.isEmpty())
        return selection;
    // Kind 0 maps to all characters and 1 to those to write; any other value, out-of-range ones
    // included, maps to recognise-only.
    const UnitCharMode mode = kind == 0   ? UnitCharMode::All
                              : kind == 1 ? UnitCharMode::MustWrite
                                          : UnitCharMode::RecogniseOnly;
    // Characters go into selection.chars and pinyin into selection.pinyins; the grid painter and
    // the quick-memory view look both up by the same index.
    ReadUnitChars(file, filter, mode, QString::fromLatin1(CharRecord::kChinese),
                  QString::fromLatin1(CharRecord::kPinYin1), selection.chars, selection.pinyins);
    return selection;
}

QString charTableTitle(int volume, int kind) {
    return volumeText(volume) + QStringLiteral("——[") + kindText(kind) + u']';
}

QString charTableStatus(int volume, int kind, int count) {
    return volumeText(volume) + QStringLiteral("——所选单元（") + kindText(kind) +
           QStringLiteral("），生字%1个").arg(count);
}

// Rounds up. 23 characters give (23 + 9) / 10 = 3 rows and 20 give 2; zero or a negative count
// gives no rows.
int gridRowCount(int count) {
    return count <= 0 ? 0 : (count + kCharTableColumns - 1) / kCharTableColumns;
}

// Out-of-range columns and negative rows give an empty text. Rows past the end fall through to
// QStringList::value, which is also empty: column 3, row 2 of a 22-item list is index 23 and comes
// back as "".
QString cellText(const QStringList& list, int column, int row) {
    if (column < 0 || column >= kCharTableColumns || row < 0)
        return {};
    return list.value(cellIndex(column, row));
}

// The width is split into eleven parts although the grid has ten columns, and the cells are
// square. A width of 1100 gives 100-pixel cells and a 40-point font. Negative widths count as
// zero.
GridSizing gridSizing(int mainWidth) {
    GridSizing sizing;
    sizing.columnWidth = std::max(0, mainWidth) / (kCharTableColumns + 1);
    sizing.rowHeight = sizing.columnWidth;
    sizing.fontSize = gridFontSize(sizing.rowHeight);
    return sizing;
}

// Steps are checked in rising order, and the first bound strictly above the height wins, so a
// height of exactly 50 gets 20 points, not 15. From 200 up no step matches and the result is
// empty, which FormResize reads as "keep the current font".
std::optional<int> gridFontSize(int rowHeight) {
    struct Step {
        int below;
        int size;
    };
    static constexpr std::array<Step, 9> steps{{{50, 15},
                                                {60, 20},
                                                {70, 25},
                                                {80, 30},
                                                {100, 36},
                                                {120, 40},
                                                {150, 46},
                                                {180, 50},
                                                {200, 56}}};
    for (const Step& step : steps)
        if (rowHeight < step.below)
            return step.size;
    return std::nullopt;
}

// Converts at 96 pixels per inch and rounds to the nearest pixel by adding half of 72. For
// example, 15 points gives (1440 + 36) / 72 = 20 pixels, and 10 points gives (960 + 36) / 72 = 13.
int pointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

} // namespace linvora
