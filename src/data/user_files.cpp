/*
 * Decides where each user-changeable file is read from and written to: a copy in the data folder,
 * and a user copy when a config folder is known. UserFile reads the user copy once it exists. It
 * writes the data copy while that copy can be written, and the user copy otherwise. writeIniValue
 * starts a new user copy from the data copy's contents, so other keys carry over. canWrite and
 * writableEntry test whether a path can be written with stat and access, without trying to write.
 */
#include "data/user_files.h"

#include "data/data_paths.h"
#include "data/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace linvora {

namespace {

// Requires the right entry type, at least one write permission bit, and access(W_OK) for this
// process; stat follows symbolic links.
bool writableEntry(const QString& path, bool folder) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        return false;
    if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(native.constData(), W_OK) == 0;
}

// Without a home folder there is no user copy: the file stays in the data folder.
QString userPath(QStandardPaths::StandardLocation location, const QString& name) {
    const QString folder = QStandardPaths::writableLocation(location);
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

const QString kSettingsName = QStringLiteral("Set.ini");
const QString kGameRecordName = QStringLiteral("MyGame.ini");

} // namespace

bool canWrite(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (file.exists() && !writableEntry(file.absoluteFilePath(), false))
        return false;
    // A missing folder is made by the writer inside the nearest one that exists.
    QString folder = file.absolutePath();
    // Climbs to the nearest existing ancestor: for /d/a/b/Set.ini with only /d present, /d must be
    // a writable folder. Reaching the root without finding one gives false, and an ancestor that
    // is a file fails the folder check.
    while (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return false;
        folder = parent;
    }
    return writableEntry(folder, true);
}

UserFile::UserFile(QString path) : m_dataCopy(std::move(path)) {}

UserFile::UserFile(QString dataCopy, QString userCopy)
    : m_dataCopy(std::move(dataCopy)), m_userCopy(std::move(userCopy)) {}

// The user copy is preferred as soon as it exists, whichever process created it.
QString UserFile::readPath() const {
    if (!m_userCopy.isEmpty() && QFileInfo::exists(m_userCopy))
        return m_userCopy;
    return m_dataCopy;
}

QString UserFile::writePath() const {
    // Example: with the data folder read-only and no user copy yet, the first write goes to the
    // user copy, and later reads follow it there.
    if (m_userCopy.isEmpty() || QFileInfo::exists(m_userCopy) || canWrite(m_dataCopy))
        return readPath();
    return m_userCopy;
}

bool UserFile::writeIniValue(const QString& section, const QString& key, const QString& value,
                             QString* error) const {
    const QString target = writePath();
    // A new target starts from the data copy's contents, so a first write to the user copy keeps
    // every other key. With neither file present it starts empty.
    const QString source = QFileInfo::exists(target) ? target : m_dataCopy;
    IniFile ini;
    if (QFileInfo::exists(source) && !ini.load(source)) {
        if (error)
            *error = QStringLiteral("cannot read ") + source;
        return false;
    }
    ini.setValue(section, key, value);
    return ini.save(target, error);
}

namespace userFiles {

UserFile settings() {
    return {paths::settingsFile(), userPath(QStandardPaths::AppConfigLocation, kSettingsName)};
}

UserFile gameRecords() {
    return {paths::gameRecordFile(), userPath(QStandardPaths::AppConfigLocation, kGameRecordName)};
}

QString recordingsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when no Documents location is known or it is not a folder.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace userFiles

} // namespace linvora
