// The program's settings (Set.ini, in the data folder or the user's copy): read
// once at start; the choices the program stores are written through SettingsStore.
#pragma once

#include "data/ini_file.h"
#include "data/user_files.h"

#include <QString>

#include <array>
#include <optional>

namespace linvora {

// Page range of one volume's textbook pictures.
struct PageRange {
    int last = 0;
    int first = 0;
};

// Whether the handwriting pad starts with the program (Use_HandWrite).
enum class HandwritingChoice {
    Ask,      // "-1": the start-up settings window asks
    Start,    // "1"
    DontStart // "0", and any other text: nothing happens at start
};

struct Settings {
    bool fullScreen = false;
    int testFontSize = 20;
    HandwritingChoice handwriting = HandwritingChoice::Ask;
    // keep_pitch: the reader's speed steps keep the voice's pitch (time stretching)
    // rather than resampling it; only "0" turns it off.
    bool keepPitch = true;
    // GBegin: "0" installs all twelve volumes (nullopt), "1".."12" only that one;
    // other text reads as volume 0. Without GBegin only volume 1 is installed.
    std::optional<int> installedVolume = 1;
    QString banBen = QStringLiteral("rj"); // lower-cased
    // default_xinban: the grade ("1".."6", or whatever is stored) whose first
    // lesson opens at start.
    QString defaultGrade = QStringLiteral("1");
    int bookWidth = 1530;
    int bookHeight = 1096;
    std::array<PageRange, 12> pages{};

    bool allVolumes() const { return !installedVolume; }
    // The one installed volume, or 0 when all are installed.
    int singleVolume() const { return installedVolume.value_or(0); }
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

// The one door to Set.ini: reads the settings when made, and writes each choice
// the program stores through the atomic writer, where the user files say (the
// program passes userFiles::settings()). With a user copy, the stored choices
// come from it and everything else from the data folder's copy. The value every
// reader sees follows the file: a write that fails leaves the file and the value
// as they were.
class SettingsStore {
public:
    explicit SettingsStore(UserFile file);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // False when the file cannot be read or lacks what the program needs to start
    // (see readSettings); settings() then holds the defaults.
    bool isLoaded() const { return m_loaded; }
    const Settings& settings() const { return m_settings; }

    // The grade whose first lesson opens at the next start.
    bool setDefaultGrade(int grade, QString* error = nullptr);
    bool setHandwritingChoice(HandwritingChoice choice, QString* error = nullptr);
    bool setKeepPitch(bool keep, QString* error = nullptr);

private:
    bool write(const QString& section, const QString& key, const QString& value, QString* error);

    UserFile m_file;
    Settings m_settings;
    bool m_loaded = false;
};

// Test font sizes A..E.
using TestFontSizes = std::array<int, 5>;
TestFontSizes testFontSizesAtStart(int baseSize);
TestFontSizes testFontSizesForChoice(int chosenSize);

} // namespace linvora
