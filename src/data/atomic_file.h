#pragma once

#include <QByteArray>
#include <QString>

namespace linvora {

// Writes through a temporary file renamed over the target, creating the folder:
// a failed write never leaves a half-written file in place.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace linvora
