// 我念你写: what a dictation reads, at what pace, what each step shows, and how
// a character written on the screen is marked.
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

// Handwriting recognisers confuse look-alike characters, so a character the
// pupil wrote counts as right when the expected one is among the first few
// candidates. Further down, to the tenth, it counts only when the strokes
// themselves, checked against the character's stroke data, write it in order;
// below the tenth it is wrong.
constexpr int kForgivenCandidates = 3;
constexpr int kCheckedCandidates = 10;
bool writtenCharRight(const QString& expected, const QStringList& candidates,
                      bool strokesWriteIt = false);
// Whether the expected character sits where only its strokes can decide.
bool strokesDecide(const QString& expected, const QStringList& candidates);

// What the pupil wrote for one item: the best candidate of each box ("□" for an
// empty box) and whether every box was right.
struct WrittenItem {
    QString written;
    bool right = false;
};
// `strokesWriteIt` says, per box, whether the box's strokes write its expected
// character (missing entries: they do not).
WrittenItem markWrittenItem(const QString& expected, const QList<QStringList>& boxCandidates,
                            const QList<bool>& strokesWriteIt = {});

// The characters of an item, one box each (blanks left out).
QStringList itemCharacters(const QString& item);

} // namespace linvora
