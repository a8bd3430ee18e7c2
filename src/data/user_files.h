// Where the files the program writes live. The program folder stays the rule: a
// file lives in the data folder as long as it can be written there (a portable
// copy, LINVORA_HOME, the build folder). An installed program cannot write next to
// itself; its files then live in the user's folders (~/.config/linvora for the
// settings and best times), and a user copy, once made, is the one the program
// reads and writes from then on. The folders follow the application name, which
// the program sets to "linvora".
#pragma once

#include <QString>

namespace linvora {

// Whether the file at `path` can be written in place: it and its folder (for a new
// file, the nearest folder that exists, as the writer makes the rest) are writable.
// Permission bits decide as they do for the atomic writer: a file or folder marked
// read-only counts as such, for root too.
bool canWrite(const QString& path);

// One file the program writes: its copy in the data folder and the user's copy.
class UserFile {
public:
    // A file that lives at `path` whatever can be written there (tests, tools).
    UserFile(QString path);
    // A file of the data folder that moves to `userCopy` when the data folder cannot
    // be written. An empty user copy keeps it in the data folder.
    UserFile(QString dataCopy, QString userCopy);

    const QString& dataCopy() const { return m_dataCopy; }
    const QString& userCopy() const { return m_userCopy; }

    // The user copy when it exists, else the data folder's copy.
    QString readPath() const;
    // The user copy when it exists; else the data folder's copy when it can be
    // written; else the user copy, to be made.
    QString writePath() const;

    // Changes one value of the INI file at writePath(), atomically. A user copy made
    // by this write starts from the data folder's copy, so the keys it does not
    // change are kept. False with the reason in *error when the source cannot be
    // read or the file cannot be written; nothing is changed then.
    bool writeIniValue(const QString& section, const QString& key, const QString& value,
                       QString* error = nullptr) const;

private:
    QString m_dataCopy;
    QString m_userCopy;
};

namespace userFiles {

// Data\systxt\Set.ini, or Set.ini in the user's configuration folder.
UserFile settings();
// The matching game's best times: Data\systxt\MyGame.ini, or MyGame.ini in the
// user's configuration folder.
UserFile gameRecords();
// Where the reader's save dialog starts: recordings are the pupil's own documents,
// so the Documents folder, or the home folder when there is none; never the data
// folder nor wherever the program happened to be started.
QString recordingsFolder();

} // namespace userFiles

} // namespace linvora
