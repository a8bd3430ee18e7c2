// The program's own pictures: toolbar buttons and the table-of-contents icons,
// painted at start so they stay crisp at any screen scale.
#pragma once

#include <QIcon>
#include <QString>
#include <vector>

namespace linvora {

// A toolbar picture: a rounded tile in `color` carrying one glyph.
QIcon toolbarIcon(const QString& glyph, const QColor& color);

// The tree's image list: 0 edition, 1/2 volume (closed/open), 3/4 unit, 5/6 lesson.
const std::vector<QIcon>& treeIcons();

} // namespace linvora
