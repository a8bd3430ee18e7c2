// Rules of the quick-memory view of the character table: what each display mode
// shows and says, the stepping clock, the moves through the selection with their
// end boxes, the type size and where the two labels sit.
#pragma once

#include <QString>
#include <QStringList>

namespace linvora {

// Display modes (cmb_show), by item index.
const QStringList& showModeTexts();
// Stepping modes (cmb_timer), by item index.
const QStringList& stepModeTexts();
inline constexpr int kInitialShowMode = 0;
inline constexpr int kInitialStepMode = 2;

struct ShowContent {
    bool pinyin = false;
    bool character = false;
    // Whether stepping onto a character says it: every mode but the one whose
    // caption promises silence.
    bool speaks = false;
};
ShowContent showContent(int showMode);

// The clock's interval in milliseconds; 0 when the mode steps by hand.
int stepInterval(int stepMode);

// The item at 1-based `position`, or "" when there is none.
QString itemAt(const QStringList& items, int position);

enum class EndBox { None, Finished, AtFirst };
// Caption and text of an end box.
QString endBoxTitle(EndBox box);
QString endBoxText(EndBox box);

// Where a move leaves the view: the position, whether the clock runs, whether the
// item is shown again (and said), and the box to show.
struct Step {
    int position = 1;
    bool timerOn = false;
    bool show = false;
    EndBox box = EndBox::None;
};
// "下一个" and the clock's tick (they move alike), from `position` of `count` items.
Step nextStep(int position, int count, int stepMode);
// "上一个"; at the first item the clock stays as it is (`timerOn`).
Step previousStep(int position, int stepMode, bool timerOn);

// Type size of both labels, in points.
inline constexpr int kInitialTypeSize = 80;
inline constexpr int kLargestTypeSize = 240;
inline constexpr int kSmallestTypeSize = 30;
inline constexpr int kTypeSizeStep = 5;
struct TypeSize {
    int size = kInitialTypeSize;
    bool box = false; // "拼音或汉字的字体不能再缩小了！"
};
TypeSize largerType(int size);
TypeSize smallerType(int size);
QString smallestTypeTitle();
QString smallestTypeText();

// The labels between the top bar and the bottom bar of the view.
inline constexpr int kTopBarHeight = 34;
inline constexpr int kBottomBarHeight = 60;
inline constexpr int kButtonRowWidth = 633;
enum class VerticalPlace { Top, Centre, Bottom };
struct LabelLayout {
    bool changes = true; // false: the labels stay as they are
    int pinyinHeight = 0;
    VerticalPlace pinyin = VerticalPlace::Centre;
    VerticalPlace character = VerticalPlace::Centre;
};
LabelLayout labelLayout(int showMode, int browserHeight);
// Left edge of the centred button row.
int buttonRowLeft(int barWidth);

} // namespace linvora
