/*
 * Decodes a picture file opened only as a regular file, optionally scaled while decoding.
 */
#include "data/picture_file.h"

#include "data/regular_file.h"

#include <QFile>
#include <QImageReader>

namespace linvora {

QImage readPictureFile(const QString& path, QSize shown) {
    QFile file(path);
    if (!openRegularFile(file))
        return {};
    QImageReader reader(&file);
    // Pixels are kept as stored, without turning them by the file's orientation tag.
    reader.setAutoTransform(false);
    // The default QSize() is invalid, so without a size the picture is decoded at full size.
    if (shown.isValid() && !shown.isEmpty())
        reader.setScaledSize(shown);
    return reader.read();
}

QPixmap readPixmapFile(const QString& path) {
    return QPixmap::fromImage(readPictureFile(path));
}

} // namespace linvora
