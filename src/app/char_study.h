// Rules of character study: the group bar of eight character buttons, the
// example words and readings shown for a character, and where the stroke-order
// player sits inside the study movie.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace linvora {

inline constexpr int kGroupSize = 8;
inline constexpr int kReachableGroups = 5; // only the first 40 characters can be reached
inline constexpr int kCharButtonWidth = 68;

// Positions and captions of the bar's buttons.
struct GroupBarLayout {
    std::array<bool, kGroupSize> visible{};
    std::array<int, kGroupSize> left{};
    std::array<QString, kGroupSize> captions{};
    bool arrowsVisible = false;
    int previousLeft = 0;
    int nextLeft = 0;
};

// The bar showing the first group, for n lesson characters in a bar of width
// `barWidth`; "wide" windows are wider than 768 pixels.
GroupBarLayout groupBarLayout(const QStringList& chars, int barWidth, bool wide);

// The group on the bar, found from the caption of the first button: the largest
// k (4..0) whose first character equals it; -1 when none does.
int currentGroup(const QStringList& chars, const QString& firstCaption);

// Captions and visibility after "next": nullopt when this is the last group.
struct GroupCaptions {
    std::array<QString, kGroupSize> captions{};
    std::array<bool, kGroupSize> visible{};
};
std::optional<GroupCaptions> nextGroup(const QStringList& chars, const QString& firstCaption);
// Whether the bar shows the first group ("previous" then says so).
bool onFirstGroup(const QStringList& chars, const QString& firstCaption);
// After "previous": nullopt on the first group, or when no group starts with the caption.
std::optional<GroupCaptions> previousGroup(const QStringList& chars, const QString& firstCaption);

// What the study movie shows of one character.
struct CharacterCard {
    QString wordCount; // "1", "2" or "3"
    QString word1;
    QString word2;
    QString word3;
    QString combinedReading;
    QString sentence;
};

// Looks an attribute of the character up (untrimmed, " " when missing).
using AttributeLookup = std::function<QString(const char* attribute)>;

// Applies the word-shifting and combined-reading rules; `reading` is the trimmed PinYin1.
CharacterCard characterCard(const QString& reading, const AttributeLookup& lookup);

// The stroke-order player's rectangle for a stage rectangle of the 576 × 304
// study movie shown letter-boxed in a player of the given size.
QRect strokePlayerRect(int playerWidth, int playerHeight, const QRect& stageRect);
inline const QRect kStrokeEntryRect{29, 73, 200, 199};
inline const QRect kStrokeResizeRect{29, 69, 195, 195};

// The program folder in the movie URL form: ":\" becomes "|/", "\" becomes "/".
QString movieUrlFolder(const QString& programFolder);

} // namespace linvora
