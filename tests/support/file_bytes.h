// The bytes of a file as a test reads them back.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace linvora::testing {

// Empty when the file cannot be read.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace linvora::testing
