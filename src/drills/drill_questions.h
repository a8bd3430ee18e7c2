// The recognition drills' questions: which texts the answer buttons show and
// where the panel's controls stand.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace linvora {

// Hear the sound and pick the character; see the pinyin and pick the character;
// see the character and pick the pinyin; hear the sound and pick the pinyin.
enum class DrillKind { HearCharacter, PinyinCharacter, CharacterPinyin, HearPinyin };

// Drills are known to the learning record by the number of their menu entry
// (N18..N21); 写一写 has none and takes the next.
int drillNumber(DrillKind kind);
inline constexpr int kWritingDrill = 22;
// The caption of a drill by its number ("看汉字认拼音"); empty for no drill.
QString drillCaption(int number);

inline constexpr int kMostAnswers = 4;
inline constexpr QSize kCharacterButton{120, 90};
inline constexpr QSize kPinyinButton{160, 73};

// Pinyin drills answer with pinyin; the others with the character itself.
bool answersWithPinyin(DrillKind kind);
// The question shows a label that slides in from the top.
bool hasQuestionLabel(DrillKind kind);
// The question is only heard; a replay button repeats it.
bool isListening(DrillKind kind);

// The answer text of each item: the character, or its looked-up pinyin (empty when
// the look-up fails).
QStringList answerTexts(DrillKind kind, const QStringList& characters,
                        const std::function<QString(const QString&)>& pinyinOf);

// Two characters read the same way (禾 and 河, both "hé"): where a reading is
// what is asked, either would be right, so they are never offered in one
// question. An unknown reading is like no other.
bool readAlike(const QString& reading, const QString& other);

// The captions of the visible answer buttons, one of which is the right answer.
struct AnswerButtons {
    QStringList captions;
    int correct = 0;
};

// Draws the buttons of item `k` from `answers` (one text per item). With four or
// more items the right answer lands on a random button and the others show
// different texts of other items; when fewer than four different texts exist,
// fewer buttons show. A lesson of two or three items has two buttons: a random
// item first, the right answer second unless the first already is it, in which
// case an earlier item (the last one for the first question) takes its place.
// `readings` (one per item, or none) keeps the items read like item `k` out.
AnswerButtons drawAnswers(const QStringList& answers, int k, const QStringList& readings = {});

// Where the controls of a drill panel of size `panel` stand.
struct DrillLayout {
    QRect question;         // the question label at rest; empty when there is none
    int rowTop = 0;         // top of the answer buttons
    QList<int> buttonLefts; // one per visible button
    QPoint replay{-1, -1};  // top-left of the replay button; (-1, -1) when none
};

DrillLayout drillLayout(DrillKind kind, QSize panel, int buttons, QSize replayButton);

} // namespace linvora
