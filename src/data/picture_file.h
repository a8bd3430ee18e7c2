// Pictures from the data folder or the user's folders. They go through the
// regular-file door like every other data file: a pipe, a device or a folder in
// place of a picture counts as missing instead of blocking the window.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace linvora {

// The picture at `path`, decoded straight to `shown` when that is a valid size (a
// JPEG decoder then skips most of the work a full decode and a second scaling
// would do); a null image when it is not a readable regular file or not a picture.
QImage readPictureFile(const QString& path, QSize shown = {});

// The same as a pixmap, for labels; needs the application's screen.
QPixmap readPixmapFile(const QString& path);

} // namespace linvora
