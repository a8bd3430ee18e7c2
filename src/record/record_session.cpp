/*
 * Keeps the learning record open for the running program. It owns the RecordWriter, installs it as
 * the program's event sink after a successful open, caches each volume's lesson marks and builds
 * the 学习者 menu. Every write the writer reports and every profile change clears the mark cache and
 * emits changed; readers then fetch fresh marks on their next marks() call. Profile edits go
 * through the writer's read() to the store, then re-read the profile list, rebuild the menu and
 * signal. A failure to save is shown once per session, and a failed open counts as that one
 * warning.
 */
#include "record/record_session.h"

#include "common/message_box.h"
#include "record/profile_windows.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QMenu>
#include <QStandardPaths>

namespace linvora::record {

namespace {

const QString kTitle = QStringLiteral("学习记录");

} // namespace

RecordSession::RecordSession(QWidget* window) : QObject(window), m_window(window) {
    connect(&m_writer, &RecordWriter::written, this, [this] {
        // Any write may change any volume's marks, so the whole cache is dropped rather than one
        // book.
        m_marks.clear();
        emit changed();
    });
    connect(&m_writer, &RecordWriter::writeFailed, this, [this] {
        // exchange returns the old value: the first failure shows the message, and every later one
        // returns here silently.
        if (std::exchange(m_warned, true))
            return;
        ui::error(m_window, kTitle,
                  QStringLiteral("学习记录无法保存，本次的学习进度不会被记住。\r\r"
                                 "请检查磁盘空间和个人文件夹的权限。"));
    });
}

RecordSession::~RecordSession() {
    // Only detaches when the sink is still this writer; otherwise the program-wide sink would
    // point into a destroyed member.
    if (&learningEvents() == &m_writer)
        setLearningEvents(nullptr);
}

QString RecordSession::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("record.db"));
}

void RecordSession::start(const QString& path, bool askWho) {
    const RecordStore::OpenReport report = m_writer.open(path);
    switch (report.result) {
    case RecordStore::Opened::Existing:
    case RecordStore::Opened::Created:
        break;
    // Both set-aside cases leave a fresh record open, so they go on like a normal start after
    // telling the user where the old file went.
    case RecordStore::Opened::SetAsideDamaged:
    case RecordStore::Opened::SetAsideNewer:
        ui::information(
            m_window, kTitle,
            (report.result == RecordStore::Opened::SetAsideNewer
                 ? QStringLiteral("学习记录是由更新版本的程序保存的，本程序无法读取。")
                 : QStringLiteral("学习记录文件已损坏，无法读取。")) +
                QStringLiteral("\r\r原来的文件已保留为：\r%1\r\r程序已经新建了一份学习记录。")
                    .arg(QDir::toNativeSeparators(report.setAsidePath)));
        break;
    case RecordStore::Opened::Failed:
        // Marks the warning as given so that writeFailed stays quiet. Returning before the menu is
        // rebuilt leaves it as profileMenu built it, disabled because the writer is closed.
        m_warned = true;
        ui::error(m_window, kTitle,
                  QStringLiteral("学习记录无法打开，本次的学习进度不会被保存。\r\r%1")
                      .arg(QDir::toNativeSeparators(path)));
        return;
    }
    setLearningEvents(&m_writer);
    // The store's profiles() inserts a default profile into an empty table, so a new record
    // normally yields one profile here.
    m_profiles = m_writer.read([](RecordStore& s) { return s.profiles(); });
    // With one profile there is nothing to ask. A cancelled chooser keeps the writer's current
    // profile.
    if (askWho && m_profiles.size() > 1) {
        ProfileChooser chooser(m_profiles, m_writer.profile(), m_window);
        if (chooser.exec() == QDialog::Accepted)
            m_writer.setProfile(chooser.chosen());
    }
    rebuildMenu();
    refresh();
}

QString RecordSession::profileName() const {
    for (const Profile& p : m_profiles)
        if (p.id == m_writer.profile())
            return p.name;
    return {};
}

const QHash<QString, LessonMark>& RecordSession::marks(int book) {
    auto it = m_marks.find(book);
    if (it == m_marks.end()) {
        const int profile = m_writer.profile();
        // Each book is read once and kept until the cache is cleared. With the writer closed, an
        // empty hash is cached for that book.
        it = m_marks.insert(book, m_writer.isOpen() ? m_writer.read([&](RecordStore& s) {
            return s.marks(profile, book);
        })
                                                    : QHash<QString, LessonMark>());
    }
    return *it;
}

int RecordSession::dueToday() {
    if (!m_writer.isOpen())
        return 0;
    const int profile = m_writer.profile();
    const QDate today = m_writer.today();
    // Not cached: every call asks the store, counting mistakes due on the writer's idea of today.
    return m_writer.read([&](RecordStore& s) { return s.dueCount(profile, today); });
}

void RecordSession::refresh() {
    m_marks.clear();
    emit changed();
}

QMenu* RecordSession::profileMenu() {
    if (!m_menu) {
        m_menu = new QMenu(QStringLiteral("学习者"), m_window);
        m_menu->setObjectName(QStringLiteral("mnu_profiles"));
        rebuildMenu();
    }
    return m_menu;
}

void RecordSession::rebuildMenu() {
    if (!m_menu)
        return;
    m_menu->clear();
    // Who is studying now, seen as soon as the settings menu opens.
    const QString name = profileName();
    m_menu->setTitle(name.isEmpty() ? QStringLiteral("学习者")
                                    : QStringLiteral("学习者：%1").arg(name));
    // clear() removes the actions, but the QActionGroup is a child of the menu and would pile up
    // on each rebuild without this.
    qDeleteAll(m_menu->findChildren<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly));
    // The whole submenu is greyed out while no record is open.
    m_menu->menuAction()->setEnabled(m_writer.isOpen());
    auto* group = new QActionGroup(m_menu);
    for (const Profile& p : m_profiles) {
        QAction* a = m_menu->addAction(QIcon(profilePicture(p.picture, 32)), p.name);
        a->setObjectName(QStringLiteral("mnu_profile%1").arg(p.id));
        a->setCheckable(true);
        a->setChecked(p.id == m_writer.profile());
        group->addAction(a);
        // The id is captured by value because p only lives for this loop pass.
        connect(a, &QAction::triggered, this, [this, id = p.id] { chooseProfile(id); });
    }
    m_menu->addSeparator();
    QAction* add = m_menu->addAction(QStringLiteral("新建学习者…"));
    add->setObjectName(QStringLiteral("mnu_profile_add"));
    connect(add, &QAction::triggered, this, &RecordSession::askNewProfile);
    QAction* rename = m_menu->addAction(QStringLiteral("改名和换图片…"));
    rename->setObjectName(QStringLiteral("mnu_profile_rename"));
    connect(rename, &QAction::triggered, this, &RecordSession::renameProfile);
    QAction* remove = m_menu->addAction(QStringLiteral("删除当前学习者…"));
    remove->setObjectName(QStringLiteral("mnu_profile_remove"));
    // Removing is offered only when another profile would remain; the store refuses the last one
    // as well.
    remove->setEnabled(m_profiles.size() > 1);
    connect(remove, &QAction::triggered, this, &RecordSession::removeProfile);
}

void RecordSession::chooseProfile(int id) {
    m_writer.setProfile(id);
    m_marks.clear();
    rebuildMenu();
    emit changed();
}

void RecordSession::askNewProfile() {
    // The proposed picture is the current number of profiles, so each new child starts with a
    // different face. With two profiles it proposes picture 2, and profilePicture takes any index
    // modulo the number of pictures. The id 0 is only filled in by the store.
    ProfileEditor editor(QStringLiteral("新建学习者"), {0, {}, int(m_profiles.size())}, m_window);
    if (editor.exec() != QDialog::Accepted)
        return;
    const Profile p = editor.profile();
    addProfile(p.name, p.picture);
}

int RecordSession::addProfile(const QString& name, int picture) {
    if (!m_writer.isOpen())
        return 0;
    // The store answers 0 when the insert fails, and then nothing else changes.
    const int id = m_writer.read([&](RecordStore& s) { return s.addProfile(name, picture); });
    if (id == 0)
        return 0;
    m_profiles = m_writer.read([](RecordStore& s) { return s.profiles(); });
    // The new profile becomes the one studying, which also rebuilds the menu and signals.
    chooseProfile(id);
    return id;
}

void RecordSession::renameProfile() {
    Profile current;
    for (const Profile& p : m_profiles)
        if (p.id == m_writer.profile())
            current = p;
    if (current.id == 0)
        return;
    ProfileEditor editor(QStringLiteral("改名和换图片"), current, m_window);
    if (editor.exec() != QDialog::Accepted)
        return;
    const Profile changedProfile = editor.profile();
    if (!m_writer.read([&](RecordStore& s) { return s.updateProfile(changedProfile); }))
        return;
    // The list is read back so that the menu shows the name as the store shortens it.
    m_profiles = m_writer.read([](RecordStore& s) { return s.profiles(); });
    rebuildMenu();
    emit changed();
}

void RecordSession::removeProfile() {
    if (m_profiles.size() < 2)
        return;
    const int id = m_writer.profile();
    const QString name = profileName();
    if (!ui::askYesNo(m_window, QStringLiteral("删除学习者"),
                      QStringLiteral("确定要删除“%1”吗？\r\r%1的学习进度和错题本将一起删除，"
                                     "不能恢复。")
                          .arg(name)))
        return;
    // The next profile is the first other one in list order (by id). With profiles 1, 2 and 3 and
    // profile 2 removed, it is 1.
    int next = 0;
    for (const Profile& p : m_profiles)
        if (p.id != id && next == 0)
            next = p.id;
    // The writer is moved off the profile before its rows are deleted.
    m_writer.setProfile(next);
    if (!m_writer.read([&](RecordStore& s) { return s.removeProfile(id); }))
        return;
    m_profiles = m_writer.read([](RecordStore& s) { return s.profiles(); });
    // chooseProfile sets the profile again, clears the marks, rebuilds the menu and emits changed.
    chooseProfile(next);
}

} // namespace linvora::record
