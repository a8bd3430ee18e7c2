// Opening data files. The data folder may hold anything a family copied into it:
// a pipe or a device in place of a file would block the window on open or never
// end when read, so only regular files are opened and anything else counts as
// missing.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace linvora {

// A read-only descriptor of `path` when it names a regular file (symbolic links
// followed), -1 otherwise. Never blocks on a pipe; the caller closes it.
int openRegularFileDescriptor(const QString& path);

// Opens `file` (constructed with its path) for reading when it is a regular file.
bool openRegularFile(QFile& file);

// The whole file, or nullopt when it is not a readable regular file or is larger
// than `maxBytes`.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

} // namespace linvora
