// The program's settings (Set.ini in the data folder): read once at start, with
// two choices written back at once.
#pragma once

#include "ini_file.h"

#include <QString>

#include <array>
#include <optional>

namespace linvora {

// Page range of one volume's textbook pictures.
struct PageRange {
    int last = 0;
    int first = 0;
};

struct Settings {
    bool fullScreen = false;
    int testFontSize = 20;
    QString useHandWrite = QStringLiteral("-1");
    QString gBegin = QStringLiteral("1");
    QString banBen = QStringLiteral("rj"); // lower-cased
    int bookWidth = 1530;
    int bookHeight = 1096;
    std::array<PageRange, 12> pages{};

    // "0" installs all twelve volumes; "1".."12" only that one.
    bool allVolumes() const { return gBegin == u"0"; }
    // The one installed volume, or 0 when all are installed.
    int singleVolume() const { return allVolumes() ? 0 : gBegin.toInt(); }
    // BookNo of a lesson whose volume node is at `volumePosition` (1-based).
    int bookNo(int volumePosition) const { return allVolumes() ? volumePosition : singleVolume(); }
    // Whether the default-grade menu is offered (only with every volume installed).
    bool defaultGradeMenuVisible() const { return allVolumes(); }
    // Whether the unit-summary sub-menu of a volume (1..12) is shown.
    bool unitSummaryMenuVisible(int volume) const {
        return allVolumes() || volume == singleVolume();
    }
    // Folder of the test papers opened from the volume item with this tag.
    QString testPaperBookFolder(int volumeTag) const {
        return QStringLiteral("book%1").arg(allVolumes() ? volumeTag : singleVolume());
    }
    // The character table's fixed volume (its list is disabled), if any.
    std::optional<int> charTableFixedVolume() const {
        return allVolumes() ? std::nullopt : std::optional<int>(singleVolume());
    }
};

namespace setting {
inline const QString kBasicSet = QStringLiteral("BasicSet");
inline const QString kTongbuSet = QStringLiteral("TongbuSet");
inline const QString kSoftBoot = QStringLiteral("SoftBoot");
inline const QString kBook = QStringLiteral("Book");
} // namespace setting

// Reads the settings in start-up order. nullopt when the file cannot be read, or
// `page` is missing, has fewer than 24 values or a non-integer among the first 24.
std::optional<Settings> readSettings(const IniFile& ini);
std::optional<Settings> loadSettings(const QString& path);

// The grade ("1".."6", or whatever is stored) whose first lesson opens at start;
// read from the file as it is now, default "1".
QString readDefaultGrade(const QString& path);
// Stores the default grade for the next start; failures are ignored by callers.
bool writeDefaultGrade(const QString& path, int grade);
bool writeUseHandWrite(const QString& path, const QString& choice);

// Test font sizes A..E.
using TestFontSizes = std::array<int, 5>;
TestFontSizes testFontSizesAtStart(int baseSize);
TestFontSizes testFontSizesForChoice(int chosenSize);

// The test font-size menu, top to bottom.
struct FontSizeChoice {
    const char* objectName;
    const char* caption;
    int size;
};
inline constexpr std::array<FontSizeChoice, 5> kTestFontSizeChoices{{
    {"N9", "大　字", 32},
    {"N10", "较大字", 26},
    {"N8", "中字（默认）", 20},
    {"N11", "较小字", 18},
    {"N12", "小　字", 16},
}};

} // namespace linvora
