#include "settings.h"

namespace linvora {

std::optional<Settings> readSettings(const IniFile& ini) {
    using namespace setting;
    Settings s;
    s.fullScreen = ini.readBool(kBasicSet, QStringLiteral("bFullScreen"), false);
    s.testFontSize = ini.readInteger(kTongbuSet, QStringLiteral("i_TestFontsize"), 20);
    s.useHandWrite =
        ini.readString(kSoftBoot, QStringLiteral("Use_HandWrite"), QStringLiteral("-1"));
    s.gBegin = ini.readString(kBasicSet, QStringLiteral("GBegin"), QStringLiteral("1"));
    s.banBen = ini.readString(kBasicSet, QStringLiteral("BanBen"), QStringLiteral("rj")).toLower();

    const auto page = ini.value(kBook, QStringLiteral("page"));
    if (!page)
        return std::nullopt;
    const QStringList values = page->split(u',');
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

QString readDefaultGrade(const QString& path) {
    IniFile ini;
    ini.load(path);
    return ini.readString(setting::kBasicSet, QStringLiteral("default_xinban"),
                          QStringLiteral("1"));
}

bool writeDefaultGrade(const QString& path, int grade) {
    return IniFile::writeValue(path, setting::kBasicSet, QStringLiteral("default_xinban"),
                               QString::number(grade));
}

bool writeUseHandWrite(const QString& path, const QString& choice) {
    return IniFile::writeValue(path, setting::kSoftBoot, QStringLiteral("Use_HandWrite"), choice);
}

TestFontSizes testFontSizesAtStart(int s) {
    return {s, s, s - 2, s - 2, s - 2};
}

TestFontSizes testFontSizesForChoice(int t) {
    return {t, t, t - 1, t - 1, t - 1};
}

} // namespace linvora
