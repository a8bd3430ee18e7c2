// Rules of the table of contents: which node opens at start, what a lesson
// selection fills in, and which mode runs again for the new lesson.
#pragma once

#include "app/lesson_state.h"
#include "data/data_layout.h"
#include "data/settings.h"
#include "data/textbook.h"
#include "data/volume_records.h"
#include "record/report_data.h"

#include <QModelIndex>

#include <optional>
#include <vector>

namespace linvora {

// A lesson's place in the tree, positions counted from 1.
struct LessonPlace {
    int volumePosition = 0;
    int unitPosition = 0;
    int lessonPosition = 0;
    QString volumeText;
    QString lessonText;
};

// Lesson numbers, codes, key, name and title of a place (no file is read).
void applyLessonPlace(LessonState& state, const LessonPlace& place, const Settings& settings);

// Status line shown after a lesson is chosen.
QString lessonStatusText(const LessonState& state);

// Fills the lesson's character lists from its volume's records and reads its word
// list. An unreadable file, or a record without the attribute, leaves that file's
// lists empty.
void readLessonLists(LessonState& state, const VolumeRecords& records, const QString& wordFile);

// The lessons of a volume for the parent report, from its node of the table of
// contents (units, then lessons): each with the key its records are filed under,
// its caption and its number of new characters in the volume's character file
// (0 when the file cannot be read or has no record of it).
QList<record::ReportLesson> reportLessons(const TocNode& volume, const VolumeRecords& records);

// The report's volume of a row of the table of contents: the volume the row lies
// in, the first volume for a course row. None for no row.
std::optional<record::ReportVolume> reportVolumeOfRow(const QModelIndex& row,
                                                      const std::vector<TocNode>& toc,
                                                      const Settings& settings,
                                                      const DataLayout& layout);

// The lesson of a row of the table of contents as the learning record files it:
// lessons are the rows three levels down (the course, a volume, a unit); other
// rows give an invalid lesson.
record::LessonRef lessonRefOfRow(const QModelIndex& row, const Settings& settings);

// A node of the tree by child positions from the top (0-based): {edition, volume, unit, lesson}.
using TreePath = std::vector<int>;

// What to select and show when the table of contents is loaded.
struct StartSelection {
    std::optional<TreePath> select;
    std::optional<TreePath> expand;
    std::optional<int> checkedGrade; // default-grade menu item to check (1..6)
    bool hideGradeMenu = false;
};

StartSelection startSelection(const std::vector<TocNode>& roots, const Settings& settings,
                              const QString& defaultGrade);

// The mode buttons that are down when a new lesson is chosen.
struct ActiveModes {
    bool lessonHome = false;
    bool lessonTest = false;
    bool quickBrowse = false;
    bool charStudy = false;
    bool dictation = false;
    bool drillChosen = false; // a drill item of the drill menu is checked
};

enum class ModeRestart {
    LessonHome,
    LessonTest,
    QuickBrowse,
    CharStudy,
    Dictation,
    Drill,
    Nothing,
    NoCharacters
};

// Marks the mode of this kind as down.
void markActive(ActiveModes& modes, ModeRestart kind);

// Which mode entry runs again for the new lesson, by the first rule that applies.
ModeRestart modeToRestart(const ActiveModes& modes, bool lessonHasChars);

} // namespace linvora
