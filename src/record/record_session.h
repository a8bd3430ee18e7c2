// The learning record in the running program: opens it in the user's data
// folder, says once when it cannot keep progress, asks who is studying when the
// family has more than one profile, offers the 学习者 menu, and keeps the marks
// of the table of contents at hand.
#pragma once

#include "record/record_writer.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QMenu;
class QModelIndex;
class QWidget;

namespace linvora::record {

class RecordSession : public QObject {
    Q_OBJECT
public:
    explicit RecordSession(QWidget* window);
    ~RecordSession() override;

    // The record's file: record.db in the user's data folder.
    static QString defaultPath();

    // Opens the record at `path` and becomes the program's event sink. Asks who is
    // studying when `askWho` and there is more than one profile.
    void start(const QString& path, bool askWho);
    bool isKeeping() const { return m_writer.isOpen(); }
    RecordWriter& writer() { return m_writer; }

    // The 学习者 menu of the settings (built once, kept up to date).
    QMenu* profileMenu();
    QString profileName() const;

    // The marks of a volume's lessons; read again after each write.
    const QHash<QString, LessonMark>& marks(int book);
    int dueToday();

    // Reads the marks and counts again (after a review, say).
    void refresh();
    // The profile studying from now on.
    void chooseProfile(int id);
    // Makes a profile and chooses it; its id, 0 when it could not be stored.
    int addProfile(const QString& name, int picture);

signals:
    // What the record shows may have changed (a write, another profile).
    void changed();

private:
    void rebuildMenu();
    void askNewProfile();
    void renameProfile();
    void removeProfile();

    QWidget* m_window;
    RecordWriter m_writer;
    QPointer<QMenu> m_menu;
    QList<Profile> m_profiles;
    QHash<int, QHash<QString, LessonMark>> m_marks;
    bool m_warned = false;
};

} // namespace linvora::record
