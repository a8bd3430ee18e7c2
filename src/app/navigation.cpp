/*
 * Turns table-of-contents positions into lesson state, report data and the start selection.
 * applyLessonPlace sets the lesson key, and readLessonLists then loads that lesson's lists by it.
 * The report functions walk the tree by model row or by node, turning 0-based tree positions into
 * 1-based numbers by adding one. markActive records which mode buttons are down, and modeToRestart
 * picks one of them by fixed priority.
 */
#include "app/navigation.h"

namespace linvora {

void applyLessonPlace(LessonState& state, const LessonPlace& place, const Settings& settings) {
    state.lessonNo = place.lessonPosition;
    state.bookNo = settings.bookNo(place.volumePosition);
    state.unitNo = place.unitPosition;
    state.lessonName = place.lessonText;
    state.lessonTitle =
        place.volumeText + QStringLiteral("→【") + place.lessonText + QStringLiteral("】");
    // Must follow the unitNo and lessonNo assignments because it reads them from state;
    // readLessonLists later finds the lesson's records by this key.
    state.lessonKey = lessonKey(state.unitNo, state.lessonNo);
    state.bookCode = twoDigits(place.volumePosition);
    state.unitCode = twoDigits(state.unitNo);
    state.lessonCode = twoDigits(state.lessonNo);
}

QString lessonStatusText(const LessonState& state) {
    return QStringLiteral("当前课文：") + state.lessonTitle;
}

void readLessonLists(LessonState& state, const VolumeRecords& records, const QString& wordFile) {
    LessonCharLists lists = records.lessonChars(state.lessonKey);
    state.lessonChars = std::move(lists.chars);
    state.lessonCharPinyins = std::move(lists.pinyins);
    state.masterChars = std::move(lists.master.chars);
    state.masterCharPinyins = std::move(lists.master.pinyins);
    // An unreadable word file gives no value, so the list becomes empty rather than keeping the
    // previous lesson's words.
    state.lessonWords =
        ReadWordList(wordFile, state.lessonKey, QStringLiteral("Chinese")).value_or(QStringList());
}

QList<record::ReportLesson> reportLessons(const TocNode& volume, const VolumeRecords& records) {
    QList<record::ReportLesson> lessons;
    for (size_t u = 0; u < volume.children.size(); ++u) {
        const TocNode& unit = volume.children[u];
        for (size_t l = 0; l < unit.children.size(); ++l) {
            // Keys use 1-based numbers: the second lesson of the first unit is lessonKey(1, 2).
            const QString key = lessonKey(int(u) + 1, int(l) + 1);
            lessons.append(
                {key, unit.children[l].text, int(records.lessonChars(key).chars.size())});
        }
    }
    return lessons;
}

namespace {

// Volume `volume` of course `course` (positions from 0) with its lessons; none
// for positions the table of contents does not have.
std::optional<record::ReportVolume> reportVolume(const std::vector<TocNode>& toc, int course,
                                                 int volume, const Settings& settings,
                                                 const DataLayout& layout) {
    if (course < 0 || size_t(course) >= toc.size() || volume < 0 ||
        size_t(volume) >= toc[size_t(course)].children.size())
        return std::nullopt;
    const TocNode& node = toc[size_t(course)].children[size_t(volume)];
    const int position = volume + 1;
    return record::ReportVolume{
        settings.bookNo(position), node.text,
        reportLessons(node, *VolumeRecords::open(layout.charFile(position)))};
}

} // namespace

std::optional<record::ReportVolume> reportVolumeOfRow(const QModelIndex& row,
                                                      const std::vector<TocNode>& toc,
                                                      const Settings& settings,
                                                      const DataLayout& layout) {
    // Up to the volume: the row whose parent is a course.
    QModelIndex volume = row;
    // Climbs while the row has a grandparent, stopping two levels below the top: a lesson row
    // climbs twice, a unit row once, and a volume or course row stays put.
    while (volume.parent().isValid() && volume.parent().parent().isValid())
        volume = volume.parent();
    // A course row has no parent, so its first child stands in as the volume; a course with no
    // children gives an invalid index and then no volume.
    if (volume.isValid() && !volume.parent().isValid())
        volume = volume.model()->index(0, 0, volume);
    if (!volume.isValid())
        return std::nullopt;
    return reportVolume(toc, volume.parent().row(), volume.row(), settings, layout);
}

record::LessonRef lessonRefOfRow(const QModelIndex& row, const Settings& settings) {
    const QModelIndex unit = row.parent();
    const QModelIndex volume = unit.parent();
    // Accepts only rows exactly three levels down: the grandparent must have a parent, and that
    // parent must be at the top.
    if (!volume.isValid() || !volume.parent().isValid() || volume.parent().parent().isValid())
        return {};
    // A lesson at volume row 1, unit row 0 and row 2 gives bookNo(2) and lessonKey(1, 3).
    return {settings.bookNo(volume.row() + 1), lessonKey(unit.row() + 1, row.row() + 1)};
}

StartSelection startSelection(const std::vector<TocNode>& roots, const Settings& settings,
                              const QString& defaultGrade) {
    StartSelection start;
    const auto hasChild = [](const TocNode& node, int index) {
        return index >= 0 && size_t(index) < node.children.size();
    };
    if (!settings.allVolumes()) {
        start.hideGradeMenu = true;
        if (!roots.empty() && hasChild(roots[0], 0) && hasChild(roots[0].children[0], 0)) {
            start.select = TreePath{0, 0, 0};
            start.expand = TreePath{0, 0};
        }
        return start;
    }
    bool ok = false;
    const int grade = defaultGrade.toInt(&ok);
    // The text must read back exactly as written, so "03" or "+3" is rejected and nothing is
    // checked; only 1 to 6 pass.
    if (!ok || grade < 1 || grade > 6 || defaultGrade != QString::number(grade))
        return start;
    start.checkedGrade = grade;
    if (roots.empty())
        return start;
    const TocNode& edition = roots[0];
    const auto firstLesson = [&](int volume) -> std::optional<TreePath> {
        if (!hasChild(edition, volume) || !hasChild(edition.children[size_t(volume)], 0) ||
            !hasChild(edition.children[size_t(volume)].children[0], 0))
            return std::nullopt;
        return TreePath{0, volume, 0, 0};
    };
    // Two volumes per grade: grade 1 starts at volume 0 and grade 4 at volume 6.
    const int volume = 2 * (grade - 1);
    if (hasChild(edition, volume)) {
        start.select = firstLesson(volume);
    } else if (grade >= 3) {
        start.select = firstLesson(0);
        if (hasChild(edition, 1))
            start.expand = TreePath{0, 1};
    }
    return start;
}

void markActive(ActiveModes& modes, ModeRestart kind) {
    switch (kind) {
    case ModeRestart::LessonHome:
        modes.lessonHome = true;
        break;
    case ModeRestart::LessonTest:
        modes.lessonTest = true;
        break;
    case ModeRestart::QuickBrowse:
        modes.quickBrowse = true;
        break;
    case ModeRestart::CharStudy:
        modes.charStudy = true;
        break;
    case ModeRestart::Dictation:
        modes.dictation = true;
        break;
    case ModeRestart::Drill:
        modes.drillChosen = true;
        break;
    case ModeRestart::Nothing:
    case ModeRestart::NoCharacters:
        break;
    }
}

ModeRestart modeToRestart(const ActiveModes& modes, bool lessonHasChars) {
    if (modes.lessonHome)
        return ModeRestart::LessonHome;
    if (modes.lessonTest)
        return ModeRestart::LessonTest;
    // Lesson home and lesson test restart even for a lesson without characters; the four character
    // modes below give way to NoCharacters.
    if (!lessonHasChars)
        return ModeRestart::NoCharacters;
    if (modes.quickBrowse)
        return ModeRestart::QuickBrowse;
    if (modes.charStudy)
        return ModeRestart::CharStudy;
    if (modes.dictation)
        return ModeRestart::Dictation;
    if (modes.drillChosen)
        return ModeRestart::Drill;
    return ModeRestart::Nothing;
}

} // namespace linvora
