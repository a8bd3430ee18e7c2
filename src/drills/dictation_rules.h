// 我念你写: what a dictation reads, at what pace, what each step shows, and how
// long writing on the screen holds the next item.
#pragma once

#include "app/lesson_state.h"
#include "app/mode_rules.h"
#include "drills/practice_runs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace linvora {

// The three dictations, by their start button: every character of the lesson,
// the characters to master, the lesson's words.
enum class DictationKind { AllChars = 0, MasterChars = 1, Words = 2 };

// What a dictation reads: the items and, parallel to them, the text whose
// sound-file name gives each item's recording.
struct DictationItems {
    QStringList items;
    QStringList soundTexts;
};

DictationItems dictationItems(const LessonState& lesson, DictationKind kind);
QString dictationButtonCaption(DictationKind kind);
QString dictationEndMessage(DictationKind kind);
// The box shown when the chosen list is empty (the list of all characters is
// never empty once the entry has let the pupil in).
std::optional<EntryRefusal> dictationEmptyList(DictationKind kind);

// Why the dictation cannot be entered on this selection. A refusal with
// `pressed` comes after the toolbar button has been pressed and the other
// modes left.
std::optional<PracticeRefusal> dictationRefusal(const SelectedNode& node,
                                                const QString& lessonTitle, int characters);

// The pace choices; the last one is manual (interval 0: no automatic step).
QStringList dictationPaceTexts();
int dictationPaceInterval(int index);
constexpr int kDictationDefaultPace = 1;
constexpr int kSecondReadingMs = 2700;

// The pace clock as the pupil sees it: switched on or off by the dictation, and
// an interval that may be 0 (manual). It ticks only when both allow it, so that
// a timed dictation switched to manual and back goes on where it was.
struct PaceClock {
    bool on = false;
    int interval = 8000;
    bool ticks() const { return on && interval > 0; }
};

// One step of a dictation at `index` (the item to read next) over `count` items.
struct DictationStep {
    int play = -1;       // the item to read now, -1 past the end
    int secondRead = -1; // the item the second reading repeats
    std::optional<int> progress;
    std::optional<QString> status;
    int nextIndex = 0;
    bool ended = false; // the step past the last item: the end message comes
};
DictationStep dictationStep(int index, int count, const QString& lessonTitle);

QString dictationStatus(int read, int count, const QString& lessonTitle);

// ---- Dictation on the screen --------------------------------------------------------

// Once the pace has run out, writing on the screen holds the next item until the
// pen has been up this long, so that no stroke is cut off. A box of the item
// still empty means the pupil is between the characters of a word: longer.
constexpr int kWritingPauseMs = 2000;
constexpr int kBetweenCharactersPauseMs = 4000;
int writingPauseMs(int boxesWritten, int boxes);

} // namespace linvora
