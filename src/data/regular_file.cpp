/*
 * Opens data files only when they are regular files. openRegularFileDescriptor checks the type on
 * the opened descriptor, openRegularFile hands that descriptor to a QFile, and readRegularFile
 * reads the whole file through it under a size limit.
 */
#include "data/regular_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linvora {

int openRegularFileDescriptor(const QString& path) {
    if (path.isEmpty())
        return -1;
    // Non-blocking, so that opening a pipe with no writer returns at once.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st {};
    // The type is checked on the descriptor already opened, so the object read is the one checked;
    // a folder, pipe or device is closed and refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Blocking reads are restored, so later reads wait for data rather than failing with EAGAIN.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool openRegularFile(QFile& file) {
    const int fd = openRegularFileDescriptor(file.fileName());
    if (fd < 0)
        return false;
    // On success the QFile owns the descriptor and closes it; only a failed open leaves it to be
    // closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!openRegularFile(file) || file.size() > maxBytes)
        return std::nullopt;
    // One byte more than the limit is asked for, so a file that grew after the size check is still
    // refused.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace linvora
