#include "common/runtime_folder.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linvora {

namespace {

// The user's name, as Qt names its fallback folder; the number without one.
QString userName() {
    const uid_t uid = ::geteuid();
    if (const passwd* entry = ::getpwuid(uid); entry && entry->pw_name && *entry->pw_name)
        return QFile::decodeName(entry->pw_name);
    return QString::number(unsigned(uid));
}

bool isPrivateFolder(const QByteArray& path) {
    struct stat info {};
    // lstat: a link planted under the name is refused, not followed.
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

void ensureRuntimeFolder() {
    if (QDir::isAbsolutePath(qEnvironmentVariable("XDG_RUNTIME_DIR")))
        return;
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + userName();
    const QByteArray native = QFile::encodeName(folder);
    ::mkdir(native.constData(), S_IRWXU);
    if (isPrivateFolder(native))
        qputenv("XDG_RUNTIME_DIR", native);
}

} // namespace linvora
