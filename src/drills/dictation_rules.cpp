/*
 * Turns a lesson and a dictation kind into the items to read, the captions and messages around
 * them, and the checks that let the pupil in; it also holds the pace table and the step arithmetic
 * the dictation mode uses on each tick. Every function takes values and returns values, sharing no
 * state, so they can be called in any order. The pace texts and intervals come from one table, so
 * a combo box index picks the same row in both.
 */
#include "drills/dictation_rules.h"

#include <array>

namespace linvora {

namespace {

// One pace choice: the text shown in the combo box and its interval in milliseconds, 0 for the
// manual row.
struct PaceRow {
    const char* text;
    int interval;
};
// The row order is the combo box order, so an index from the box selects the same row in
// dictationPaceInterval.
constexpr std::array<PaceRow, 8> kPaces{{{"6秒", 6000},
                                         {"8秒", 8000},
                                         {"10秒", 10000},
                                         {"15秒", 15000},
                                         {"20秒", 20000},
                                         {"30秒", 30000},
                                         {"60秒", 60000},
                                         {"手动", 0}}};

} // namespace

// Words use the word list for both items and sound texts, so a word's recording is found by the
// word itself; AllChars breaks out of the switch to the lesson's full character list.
DictationItems dictationItems(const LessonState& lesson, DictationKind kind) {
    switch (kind) {
    case DictationKind::MasterChars:
        return {lesson.masterChars, lesson.masterCharPinyins};
    case DictationKind::Words:
        return {lesson.lessonWords, lesson.lessonWords};
    case DictationKind::AllChars:
        break;
    }
    return {lesson.lessonChars, lesson.lessonCharPinyins};
}

QString dictationButtonCaption(DictationKind kind) {
    switch (kind) {
    case DictationKind::MasterChars:
        return QStringLiteral("听写本课【必需掌握】的生字　");
    case DictationKind::Words:
        return QStringLiteral("听写词语（本课会写字的扩展）");
    case DictationKind::AllChars:
        break;
    }
    return QStringLiteral("听写本课所有生字【含认读字】");
}

QString dictationEndMessage(DictationKind kind) {
    switch (kind) {
    case DictationKind::MasterChars:
        return QStringLiteral("小朋友，本课程中要求【必需掌握】的字词已经听写完成！\r\r"
                              "点击确定按钮，核对一下你听写的字词是否正确？");
    case DictationKind::Words:
        return QStringLiteral("小朋友，本课生字扩展的词语已经听写完成！\r\r"
                              "点击确定按钮，核对一下你听写的词语是否正确？");
    case DictationKind::AllChars:
        break;
    }
    return QStringLiteral("小朋友，本课程中的字词已经听写完成！\r\r"
                          "点击确定按钮，核对一下你听写的字词是否正确？");
}

// Only the two narrower kinds refuse here; AllChars gives nullopt, since dictationRefusal already
// turns away a lesson with fewer than two characters.
std::optional<EntryRefusal> dictationEmptyList(DictationKind kind) {
    const QString title = QStringLiteral("生字练习说明！");
    switch (kind) {
    case DictationKind::MasterChars:
        return EntryRefusal{title, QStringLiteral("本课没有“必需掌握”的生字！\r"
                                                  "可以进行“全部生字”的默写试一下你的水平吧！")};
    case DictationKind::Words:
        return EntryRefusal{title, QStringLiteral("本课没有要听写的词语！\r\r"
                                                  "可以进行“全部生字”的默写试一下你的水平吧！")};
    case DictationKind::AllChars:
        break;
    }
    return std::nullopt;
}

// The checks run in order and the first match wins: a top-level node, a pinyin unit at level 3, a
// title too short to name a lesson, then fewer than two characters; the first two carry pressed
// false, the last two true.
std::optional<PracticeRefusal> dictationRefusal(const SelectedNode& node,
                                                const QString& lessonTitle, int characters) {
    if (node.exists && node.level == 0)
        return PracticeRefusal{
            {QStringLiteral("学习说明！"),
             QStringLiteral("您选择的不是具体的课文！\r请选择具体的课文进行学习。")},
            false};
    if (node.exists && node.level == 3 && isPinyinUnit(node.unitCaption))
        return PracticeRefusal{
            {QStringLiteral("练习说明！"),
             QStringLiteral("汉语拼音，不包括在本练习中，请选择“同步学课文”进入汉语拼音的学习！\r"
                            "也可以选择课文（非汉语拼音）进行练习")},
            false};
    // The title of a chosen lesson is at least the volume, an arrow and brackets.
    if (lessonTitle.size() <= 4)
        return PracticeRefusal{{QStringLiteral("学习说明！"),
                                QStringLiteral("请通过左侧目录，先选择用于学习的具体课程！")},
                               true};
    if (characters < 2)
        return PracticeRefusal{{QStringLiteral("生字练习说明！"),
                                QStringLiteral("本课程中用于听写练习的字词数量少于2个！\r"
                                               "请选择其它课文进行相关字词的练习！")},
                               true};
    return std::nullopt;
}

QStringList dictationPaceTexts() {
    QStringList texts;
    for (const PaceRow& row : kPaces)
        texts << QString::fromUtf8(row.text);
    return texts;
}

// An index outside the table, such as -1 from a combo box with nothing selected, falls back to row
// kDictationDefaultPace, 8000 ms.
int dictationPaceInterval(int index) {
    if (index < 0 || index >= int(kPaces.size()))
        return kPaces[kDictationDefaultPace].interval;
    return kPaces[size_t(index)].interval;
}

QString dictationStatus(int read, int count, const QString& lessonTitle) {
    return QStringLiteral("已经听写【%1】词，共【%2】词_______当前课程：%3")
        .arg(read)
        .arg(count)
        .arg(lessonTitle);
}

// With count 3: index 0 plays item 0 with progress 33 and status 1 of 3; index 2 plays item 2 with
// progress 100; index 3 plays nothing, play stays -1, secondRead is 3, and nextIndex 4 exceeds 3,
// so ended is set and nextIndex wraps to 0.
DictationStep dictationStep(int index, int count, const QString& lessonTitle) {
    DictationStep step;
    step.secondRead = index;
    if (index >= 0 && index < count) {
        step.play = index;
        // Integer division floors the percentage; count is at least 1 here because index < count.
        step.progress = (index + 1) * 100 / count;
        step.status = dictationStatus(index + 1, count, lessonTitle);
    }
    step.nextIndex = index + 1;
    // The step after the last item reads nothing: it leaves the pupil one whole
    // interval to write the last item before the end message.
    if (step.nextIndex > count) {
        step.ended = true;
        step.nextIndex = 0;
    }
    return step;
}

// With 1 of 2 boxes written the pause is 4000 ms; once every box is written it is 2000 ms.
int writingPauseMs(int boxesWritten, int boxes) {
    return boxesWritten < boxes ? kBetweenCharactersPauseMs : kWritingPauseMs;
}

} // namespace linvora
