/*
 * Pure rules of the quick-memory view, kept free of widgets. They cover the combo texts, what each
 * display mode shows and says, the clock interval, the next and previous moves with their end
 * boxes, the type-size limits and the label layout. Each function reads only its arguments, apart
 * from the two static caption lists.
 */
#include "tables/quick_memory.h"

#include <algorithm>

namespace linvora {

// Built on the first call. The returned reference stays valid for the rest of the program.
const QStringList& showModeTexts() {
    static const QStringList texts{QStringLiteral("仅显示拼音"), QStringLiteral("仅显示汉字"),
                                   QStringLiteral("拼音和汉字都显示"),
                                   QStringLiteral("拼音和汉字不显示"),
                                   QStringLiteral("显示拼音（不发音）")};
    return texts;
}

const QStringList& stepModeTexts() {
    static const QStringList texts{
        QStringLiteral("手动播放生字"),       QStringLiteral("自动播放，间隔3秒"),
        QStringLiteral("自动播放，间隔5秒"),  QStringLiteral("自动播放，间隔10秒"),
        QStringLiteral("自动播放，间隔20秒"), QStringLiteral("自动播放，间隔30秒"),
        QStringLiteral("自动播放，间隔60秒")};
    return texts;
}

ShowContent showContent(int showMode) {
    switch (showMode) {
    case 0:
        return {true, false, true};
    case 1:
        return {false, true, true};
    case 2:
        return {true, true, true};
    case 3:
        // Nothing on the screen: the voice is what the pupil recalls the character by.
        return {false, false, true};
    // Mode 4 shows only the pinyin and stays silent, and any mode number out of range is treated
    // the same way.
    default:
        return {true, false, false};
    }
}

int stepInterval(int stepMode) {
    // The table follows the order of stepModeTexts. Mode 3 gives 10 × 1000 = 10000 ms, and an
    // out-of-range mode gives 0, the same as manual stepping.
    static constexpr int seconds[] = {0, 3, 5, 10, 20, 30, 60};
    if (stepMode < 0 || stepMode >= int(std::size(seconds)))
        return 0;
    return seconds[stepMode] * 1000;
}

QString itemAt(const QStringList& items, int position) {
    // QStringList::value returns an empty string out of range, so position 0 or a position past
    // the end yields "".
    return items.value(position - 1);
}

QString endBoxTitle(EndBox box) {
    switch (box) {
    case EndBox::Finished:
        return QStringLiteral("生字学习完毕");
    case EndBox::AtFirst:
        return QStringLiteral("生字浏览提示");
    case EndBox::None:
        break;
    }
    return {};
}

QString endBoxText(EndBox box) {
    switch (box) {
    case EndBox::Finished:
        return QStringLiteral("当前生字已经浏览完毕！");
    case EndBox::AtFirst:
        return QStringLiteral("已经是第1个生字了！");
    case EndBox::None:
        break;
    }
    return {};
}

Step nextStep(int position, int count, int stepMode) {
    // At or past the last item the position stays, the clock stops and the Finished box shows. For
    // example, position 3 of 3 gives {3, off, no show, Finished}.
    if (position >= count)
        return {position, false, false, EndBox::Finished};
    return {position + 1, stepMode != 0, true, EndBox::None};
}

Step previousStep(int position, int stepMode, bool timerOn) {
    // At the first item the clock keeps its current state.
    if (position <= 1)
        return {position, timerOn, false, EndBox::AtFirst};
    return {position - 1, stepMode != 0, true, EndBox::None};
}

TypeSize largerType(int size) {
    // Sizes start at 80 and move in steps of 5, so they reach 240 exactly and never pass it.
    if (size < kLargestTypeSize)
        return {size + kTypeSizeStep, false};
    return {kLargestTypeSize, false};
}

TypeSize smallerType(int size) {
    // The box is raised only when a shrink is asked for at the smallest size.
    if (size > kSmallestTypeSize)
        return {size - kTypeSizeStep, false};
    return {kSmallestTypeSize, true};
}

QString smallestTypeTitle() {
    return QStringLiteral("字体放大缩小说明");
}

QString smallestTypeText() {
    return QStringLiteral("拼音或汉字的字体不能再缩小了！");
}

LabelLayout labelLayout(int showMode, int browserHeight) {
    // For a browser 600 high, the space between the bars is 600 − 60 − 34 = 506. Modes 0 and 4
    // then give the pinyin 496, and mode 2 gives 253. The space is floored at 0 for short
    // browsers.
    const int between = std::max(0, browserHeight - kBottomBarHeight - kTopBarHeight);
    switch (showMode) {
    case 0:
    case 4:
        return {true, std::max(0, between - 10), VerticalPlace::Centre, VerticalPlace::Centre};
    case 1:
        return {true, 10, VerticalPlace::Centre, VerticalPlace::Centre};
    case 2:
        return {true, between / 2, VerticalPlace::Bottom, VerticalPlace::Top};
    // Mode 3 shows neither label, so their layout is left as it is.
    default:
        return {false, 0, VerticalPlace::Centre, VerticalPlace::Centre};
    }
}

int buttonRowLeft(int barWidth) {
    // Integer division: a 600-wide bar gives −16, so a narrow bar pushes the row off its left
    // edge.
    return (barWidth - kButtonRowWidth) / 2;
}

} // namespace linvora
