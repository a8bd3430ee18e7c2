/*
 * Turns Set.ini into a Settings value and stores the user's few choices. loadStoredSettings starts
 * from the data folder's copy and lays the user copy's stored choices over it, and readSettings
 * reads every field from the merged file. SettingsStore loads once when built; each setter writes
 * one key through its UserFile first and changes the value in memory only after the write
 * succeeded, so memory never shows a choice the file lacks.
 */
#include "data/settings.h"

#include "common/logging.h"

namespace linvora {

namespace {

const QString kUseHandWrite = QStringLiteral("Use_HandWrite");
const QString kDefaultGrade = QStringLiteral("default_xinban");
const QString kKeepPitch = QStringLiteral("keep_pitch");

// The choices the program stores. A user copy of Set.ini is read for these only;
// the rest of the file describes the installed data set (its volumes, pages and
// edition), which a newer data set may change, so it comes from the data folder.
const std::array<std::pair<const QString&, const QString&>, 3> kStoredChoices{{
    {setting::kBasicSet, kDefaultGrade},
    {setting::kSoftBoot, kUseHandWrite},
    {setting::kBasicSet, kKeepPitch},
}};

// When the file to read is the data copy itself, or the data copy cannot be loaded, the settings
// come from that one file alone. Otherwise a user file that does not load, or lacks one of the
// three keys, leaves the data copy's value for it.
std::optional<Settings> loadStoredSettings(const UserFile& file) {
    const QString readPath = file.readPath();
    IniFile ini;
    if (readPath == file.dataCopy() || !ini.load(file.dataCopy()))
        return loadSettings(readPath);
    IniFile user;
    if (user.load(readPath)) {
        for (const auto& [section, key] : kStoredChoices)
            if (const auto value = user.value(section, key))
                ini.setValue(section, key, *value);
    }
    return readSettings(ini);
}

} // namespace

std::optional<Settings> readSettings(const IniFile& ini) {
    using namespace setting;
    Settings s;
    s.fullScreen = ini.readBool(kBasicSet, QStringLiteral("bFullScreen"), false);
    s.testFontSize = ini.readInteger(kTongbuSet, QStringLiteral("i_TestFontsize"), 20);
    const QString handwriting = ini.readString(kSoftBoot, kUseHandWrite, QStringLiteral("-1"));
    // Only "-1" asks and "1" starts; any other text, "0" included, means do not start.
    s.handwriting = handwriting == u"-1"  ? HandwritingChoice::Ask
                    : handwriting == u"1" ? HandwritingChoice::Start
                                          : HandwritingChoice::DontStart;
    const QString gBegin = ini.readString(kBasicSet, QStringLiteral("GBegin"), QStringLiteral("1"));
    // GBegin "0" means no single installed volume; any other text is read as a number, so "3"
    // gives volume 3.
    s.installedVolume = gBegin == u"0" ? std::nullopt : std::optional<int>(gBegin.toInt());
    // The edition is lowercased so that "RJ" and "rj" name the same edition folder.
    s.banBen = ini.readString(kBasicSet, QStringLiteral("BanBen"), QStringLiteral("rj")).toLower();
    s.defaultGrade = ini.readString(kBasicSet, kDefaultGrade, QStringLiteral("1"));
    // Any text other than "0" keeps the pitch, a missing key included.
    s.keepPitch = ini.readString(kBasicSet, kKeepPitch, QStringLiteral("1")) != u"0";

    const auto page = ini.value(kBook, QStringLiteral("page"));
    if (!page)
        return std::nullopt;
    const QStringList values = page->split(u',');
    // The page line holds twelve pairs; values past the 24th are ignored, and a missing line,
    // fewer values or any value that is not an integer makes the whole file unusable.
    if (values.size() < 24)
        return std::nullopt;
    for (int i = 0; i < 24; ++i) {
        bool ok = false;
        const int v = values[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        PageRange& range = s.pages[size_t(i / 2)];
        (i % 2 == 0 ? range.last : range.first) = v;
    }

    s.bookWidth = ini.readInteger(kBasicSet, QStringLiteral("ibook_Width"), 1530);
    s.bookHeight = ini.readInteger(kBasicSet, QStringLiteral("ibook_height"), 1096);
    return s;
}

std::optional<Settings> loadSettings(const QString& path) {
    IniFile ini;
    if (!ini.load(path))
        return std::nullopt;
    return readSettings(ini);
}

// A failed load leaves m_loaded false and the default-constructed settings in place.
SettingsStore::SettingsStore(UserFile file) : m_file(std::move(file)) {
    const auto settings = loadStoredSettings(m_file);
    m_loaded = settings.has_value();
    if (settings)
        m_settings = *settings;
}

bool SettingsStore::write(const QString& section, const QString& key, const QString& value,
                          QString* error) {
    QString reason;
    if (m_file.writeIniValue(section, key, value, &reason))
        return true;
    // The windows go on as if it were stored; the reason is not lost all the same.
    qCWarning(lcLinvora).noquote() << "the setting" << key << "was not stored:" << reason;
    if (error)
        *error = reason;
    return false;
}

bool SettingsStore::setDefaultGrade(int grade, QString* error) {
    const QString text = QString::number(grade);
    if (!write(setting::kBasicSet, kDefaultGrade, text, error))
        return false;
    // The grade is stored as its decimal text, the same form readSettings gives back.
    m_settings.defaultGrade = text;
    return true;
}

bool SettingsStore::setHandwritingChoice(HandwritingChoice choice, QString* error) {
    // The same three texts readSettings decodes: Ask -1, Start 1 and DontStart 0.
    const QString text = choice == HandwritingChoice::Ask     ? QStringLiteral("-1")
                         : choice == HandwritingChoice::Start ? QStringLiteral("1")
                                                              : QStringLiteral("0");
    if (!write(setting::kSoftBoot, kUseHandWrite, text, error))
        return false;
    m_settings.handwriting = choice;
    return true;
}

bool SettingsStore::setKeepPitch(bool keep, QString* error) {
    if (!write(setting::kBasicSet, kKeepPitch, keep ? QStringLiteral("1") : QStringLiteral("0"),
               error))
        return false;
    m_settings.keepPitch = keep;
    return true;
}

// The first two sizes are the one read from the file and the other three are 2 smaller: 20 gives
// {20, 20, 18, 18, 18}.
TestFontSizes testFontSizesAtStart(int s) {
    return {s, s, s - 2, s - 2, s - 2};
}

// A size the user picks lowers the other three by 1 only: 20 gives {20, 20, 19, 19, 19}.
TestFontSizes testFontSizesForChoice(int t) {
    return {t, t, t - 1, t - 1, t - 1};
}

} // namespace linvora
