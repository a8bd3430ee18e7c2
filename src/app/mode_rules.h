// Rules the modes apply on entry: what is selected in the table of contents and
// what a mode refuses to start on.
#pragma once

#include <QString>

#include <optional>

namespace linvora {

// The node selected in the table of contents, as the modes see it.
struct SelectedNode {
    bool exists = false;
    int level = 0; // 0 edition, 1 volume, 2 unit, 3 lesson
    bool hasChildren = false;
    QString unitCaption; // of a lesson node
    QString text;        // the node's own caption

    bool isLesson() const { return exists && level == 3 && !hasChildren; }
};

// A box a mode shows instead of starting.
struct EntryRefusal {
    QString title;
    QString text;
    // The work area shows the "no characters" panel afterwards.
    bool showsInfoPanel = false;
};

// Shown when a mode needs the lesson's characters and it has none.
EntryRefusal noCharactersNotice();

// Why character study cannot start on this selection, if it cannot.
std::optional<EntryRefusal> charStudyRefusal(const SelectedNode& node, bool lessonHasChars);

// Lessons of the pinyin unit are studied with the pinyin movie, without stroke order.
bool isPinyinUnit(const QString& unitCaption);

} // namespace linvora
