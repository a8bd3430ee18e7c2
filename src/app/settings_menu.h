// The choices of the settings menu that are not stored in Set.ini.
#pragma once

#include <array>

namespace linvora {

// The test font-size menu, top to bottom; "中字（默认）" is checked at start.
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
inline constexpr int kDefaultFontSizeChoice = 2;

} // namespace linvora
