/*
 * Replaces a file atomically. The target is checked, the bytes go into a mkostemp file beside it,
 * and that file gets its owner and mode. It is then flushed, renamed over the target, and the
 * folder is flushed. fail stores a reason in the optional error string and always returns false,
 * so each failure is one return. Once the temporary file exists, failures go through abandon,
 * which closes and removes it.
 */
#include "data/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linvora {

namespace {

bool fail(QString* error, const QString& what, int code = 0) {
    if (error)
        *error =
            code ? what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code)) : what;
    return false;
}

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        // A short write is not an error: the loop resumes after the bytes written, and EINTR
        // retries the same call.
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // Zero progress would loop forever, so it is reported as an I/O error.
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Flushes the folder entry of a rename; not every file system can, so failures
// of the folder itself are not fatal.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    // A link is followed, so the file it names is replaced rather than the link.
    QString target = path;
    const QFileInfo info(path);
    // exists() follows the link, so a dangling link is not resolved and the link itself is what
    // gets replaced.
    if (info.isSymLink() && info.exists())
        target = info.canonicalFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("cannot create ") + folder);

    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folderName = QFile::encodeName(folder);
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    // New files start at 0666 minus the umask. Existing ones keep their own bits, setuid and
    // sticky included (& 07777).
    mode_t mode = 0666;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return fail(error, target, EINVAL);
        // A rename would replace even a file marked read-only; its owner's choice
        // holds, for root too.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            ::access(targetName.constData(), W_OK) != 0)
            return fail(error, target, EACCES);
        mode = old.st_mode & 07777;
    }

    // The temporary file sits in the target's folder so the rename stays on one file system, e.g.
    // notes.ini gets notes.ini.XXXXXX with the Xs filled in.
    QByteArray temp = folderName + '/' + QFile::encodeName(QFileInfo(target).fileName()) +
                      QByteArrayLiteral(".XXXXXX");
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(error, QStringLiteral("cannot create a file in ") + folder, errno);
    const auto abandon = [&](const QString& what) {
        // errno is saved first because close and unlink may change it.
        const int code = errno;
        ::close(fd);
        ::unlink(temp.constData());
        return fail(error, what, code);
    };
    if (exists) {
        // A file rewritten by another user (root) stays its owner's.
        if (::geteuid() == 0)
            (void)::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, mode) != 0)
            return abandon(target);
    } else {
        // The umask can only be read by setting it, so it is set to 0 and restored at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, mode & ~mask) != 0)
            return abandon(target);
    }
    if (!writeAll(fd, bytes.constData(), bytes.size()))
        return abandon(QStringLiteral("cannot write ") + target);
    // The data must reach the disk before the rename, or a crash could leave the new name with
    // missing contents.
    if (::fsync(fd) != 0)
        return abandon(QStringLiteral("cannot flush ") + target);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, QStringLiteral("cannot write ") + target, code);
    }
    if (::rename(temp.constData(), targetName.constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        return fail(error, QStringLiteral("cannot replace ") + target, code);
    }
    syncFolder(folderName);
    return true;
}

} // namespace linvora
