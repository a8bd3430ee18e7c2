// The program's own pictures: toolbar buttons and the table-of-contents icons,
// made at build time (tools/icons) and compiled into the program.
#pragma once

#include <QIcon>
#include <QString>

#include <vector>

namespace linvora {

// The picture of a toolbar button, by the button's object name.
QIcon toolbarIcon(const QString& buttonName);

// The button of a toolbar too narrow for all its buttons.
QIcon toolbarExtensionIcon();

// The tree's image list: 0 edition, 1/2 volume (closed/open), 3/4 unit, 5/6 lesson.
const std::vector<QIcon>& treeIcons();

} // namespace linvora
