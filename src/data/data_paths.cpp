/*
 * Builds every data path from Windows-style relative names. resolvePath splits on either slash,
 * refuses absolute, drive or .. parts, and matches each part case-insensitively against what
 * exists under the program folder. programFolder takes, in order, an override, LINVORA_HOME, a
 * Data folder beside or installed relative to the executable, or the current folder. The paths::
 * functions join fixed folder names with data-derived names that first pass isSafeFileName, so a
 * name from the data cannot leave its folder.
 */
#include "data/data_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace linvora {

namespace {

// Set by setProgramFolder; an empty value means no override.
QString& folderOverride() {
    static QString folder;
    return folder;
}

QString matchEntry(const QString& dir, const QString& name) {
    // The exact name is tried first, so the folder is listed only when the case differs.
    if (QFileInfo::exists(dir + u'/' + name))
        return name;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        // When several entries differ only by case, the first one in listing order wins.
        if (it.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return it.fileName();
    }
    // No match keeps the requested spelling, and the caller then stops matching for the remaining
    // parts.
    return name;
}

QString book(int n) {
    return QStringLiteral("book%1").arg(n);
}

QString inFolder(const QString& folder, const QString& name) {
    // An unsafe name such as ..\x or a:b gives an empty path rather than one outside folder.
    return isSafeFileName(name) ? resolvePath(folder + u'\\' + name) : QString();
}

QString editionPath(const QString& edition, const QString& rest) {
    return isSafeFileName(edition) ? resolvePath(QStringLiteral("Data\\") + edition + u'\\' + rest)
                                   : QString();
}

QString editionFile(const QString& edition, const QString& folder, const QString& name) {
    return isSafeFileName(edition) && isSafeFileName(name)
               ? resolvePath(QStringLiteral("Data\\") + edition + u'\\' + folder + u'\\' + name)
               : QString();
}

} // namespace

QString programFolder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString home = qEnvironmentVariable("LINVORA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    if (QCoreApplication::instance()) {
        // Every data path passes here; the executable does not move, so look once.
        static const QString folder = programFolderOf(QCoreApplication::applicationDirPath());
        return folder;
    }
    // Without an application object applicationDirPath is unavailable, so the current folder
    // serves.
    return QDir::currentPath();
}

QString programFolderOf(const QString& executableFolder) {
    const auto hasData = [](const QString& folder) {
        return QFileInfo(resolvePath(folder, QStringLiteral("Data"))).isDir();
    };
    if (hasData(executableFolder))
        return executableFolder;
    const QString installed =
        QDir::cleanPath(executableFolder + QStringLiteral("/../share/linvora"));
    return hasData(installed) ? installed : executableFolder;
}

QString helperFolderOf(const QString& executableFolder) {
    return QDir::cleanPath(executableFolder + QStringLiteral("/../lib/linvora"));
}

void setProgramFolder(const QString& folder) {
    // An empty folder clears the override.
    folderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

bool isSafeFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        // Separators, control characters and colons are refused, so the name is one entry in one
        // folder.
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c == u':')
            return false;
    }
    return true;
}

QString resolvePath(const QString& relative) {
    return resolvePath(programFolder(), relative);
}

QString resolvePath(const QString& base, const QString& relative) {
    // Absolute or drive-qualified names give an empty path, e.g. /etc or C:\x.
    if (relative.startsWith(u'/') || relative.startsWith(u'\\') || relative.contains(u':'))
        return {};
    QString path = base;
    // Matching needs a real folder; once a part is missing, later parts are appended as written.
    bool exists = QFileInfo(base).isDir();
    const auto parts = QStringView(relative).split(QRegularExpression(QStringLiteral("[\\\\/]")),
                                                   Qt::SkipEmptyParts);
    for (const auto part : parts) {
        const QString name = part.toString();
        if (name == u".")
            continue;
        // A .. anywhere rejects the whole path instead of climbing, e.g. Data\..\x gives an empty
        // path.
        if (name == u"..")
            return {};
        const QString entry = exists ? matchEntry(path, name) : name;
        path += u'/' + entry;
        exists = exists && QFileInfo::exists(path);
    }
    // E.g. Data\systxt\Set.ini under a base holding data/SYSTXT/set.ini gives
    // base/data/SYSTXT/set.ini.
    return path;
}

namespace paths {

QString settingsFile() {
    return resolvePath(QStringLiteral("Data\\systxt\\Set.ini"));
}
QString homeMovie() {
    return resolvePath(QStringLiteral("Data\\systxt\\main.dat"));
}
QString successMovie() {
    // The upper-case DATA reaches the same folder through case matching.
    return resolvePath(QStringLiteral("DATA\\systxt\\lose.txt"));
}
QString speakerMovie() {
    return resolvePath(QStringLiteral("DATA\\systxt\\laba.swf"));
}
QString studyMovie() {
    return resolvePath(QStringLiteral("Data\\systxt\\zcxx.dat"));
}
QString pinyinUnitMovie() {
    // Resolved in the program folder itself, not under Data.
    return resolvePath(QStringLiteral("zcxx.swf"));
}
QString promptSound(const QString& fileName) {
    return inFolder(QStringLiteral("Data\\sndsoft"), fileName);
}
QString markingPicture(const QString& fileName) {
    return inFolder(QStringLiteral("Data"), fileName);
}
QString pinyinMovie(const QString& syllable) {
    // The syllable with .swf appended must pass isSafeFileName as a single name.
    return inFolder(QStringLiteral("Data\\Res\\pinyin"), syllable + QStringLiteral(".swf"));
}
QString topicPicture(const QString& fileName) {
    return inFolder(QStringLiteral("Data\\Res\\zhuanti"), fileName);
}
QString gameFile(const QString& fileName) {
    return inFolder(QStringLiteral("Data\\Res\\ddp"), fileName);
}
QString gameRecordFile() {
    return resolvePath(QStringLiteral("Data\\systxt\\MyGame.ini"));
}

QString tocFile(const QString& edition) {
    return editionPath(edition, QStringLiteral("xml\\unit.xml"));
}
QString charFile(const QString& edition, int n) {
    return editionPath(edition, QStringLiteral("xml\\hanzi%1.xml").arg(n));
}
QString wordFile(const QString& edition, int n) {
    return editionPath(edition, QStringLiteral("xml\\ciyu%1.xml").arg(n));
}
QString keyPointFile(const QString& edition, int book) {
    return editionPath(edition, QStringLiteral("xml\\book%1.xml").arg(book));
}
QString unitSummaryFile(const QString& edition, int book) {
    return editionPath(edition, QStringLiteral("xml\\book%1_dyzs.xml").arg(book));
}
QString wordSound(const QString& edition, const QString& soundName) {
    return editionFile(edition, QStringLiteral("sound"), soundName + QStringLiteral(".mp3"));
}
QString sentenceSound(const QString& edition, const QString& soundName) {
    return editionFile(edition, QStringLiteral("lj"), soundName + QStringLiteral(".mp3"));
}
QString narration(const QString& edition, const QString& bookCode, const QString& unitCode,
                  const QString& lessonCode) {
    return editionFile(edition, QStringLiteral("lessonread"),
                       bookCode + unitCode + lessonCode + QStringLiteral(".mp3"));
}
QString lessonPicture(const QString& edition, int book, const QString& pageLabel) {
    return editionFile(edition, QStringLiteral("Lesson\\book%1\\picture").arg(book),
                       pageLabel + QStringLiteral(".jpg"));
}
QString lessonTimingFile(const QString& edition, int book, const QString& lessonFile) {
    return editionFile(edition, QStringLiteral("Lesson\\book%1\\Lesson").arg(book),
                       lessonFile + QStringLiteral(".lrc"));
}
QString lessonRecording(const QString& edition, int book, const QString& lessonFile) {
    return editionFile(edition, QStringLiteral("Lesson\\book%1\\Lesson").arg(book),
                       lessonFile + QStringLiteral(".mp3"));
}
QString lessonTestFile(const QString& edition, int book) {
    return editionPath(edition, QStringLiteral("xml\\LessonTest%1.xml").arg(book));
}
QString testPaperFolder(const QString& edition, int n) {
    // Only the edition is checked here; the book folder is built from a number, so it cannot hold
    // separators.
    return editionPath(edition, QStringLiteral("ceshi\\") + book(n));
}
QString testPaperFile(const QString& edition, int n, const QString& paperName) {
    return editionFile(edition, QStringLiteral("ceshi\\") + book(n),
                       paperName + QStringLiteral(".xml"));
}
QString testPicture(const QString& edition, int n, const QString& pictureName) {
    return editionFile(edition, QStringLiteral("TestPicture\\") + book(n), pictureName);
}
QString testSound(const QString& edition, int n, const QString& soundName) {
    return editionFile(edition, QStringLiteral("TestSound\\") + book(n),
                       soundName + QStringLiteral(".mp3"));
}
QString strokeMovie(const QString& edition, const QString& character, bool allVolumes, int n) {
    // n is used only when allVolumes is false.
    const QString folder = allVolumes ? QStringLiteral("hzbs") : QStringLiteral("hzbs\\") + book(n);
    return editionFile(edition, folder, character + QStringLiteral(".swf"));
}

} // namespace paths

} // namespace linvora
