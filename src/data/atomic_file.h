#pragma once

#include <QByteArray>
#include <QString>

namespace linvora {

// Writes through a temporary file in the same folder that is flushed to disk and
// renamed over the target, creating the folder first. Every write, the flush and
// the rename are checked: on any failure (a full disk included) the temporary
// file is removed, the old file stays as it was and false is returned, with the
// reason in *error. A file whose permissions forbid writing is not replaced; a
// replaced file keeps its permission bits.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace linvora
