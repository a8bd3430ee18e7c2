// Runs the real handwriting pad from a test: links the built pad into a fixture's
// program folder, gives the test its own runtime folder (so its channel is apart
// from every other pad of this user), and finds the pads the test started.
#pragma once

#include "cards/pad_link.h"
#include "data_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace linvora::testing {

class PadFixture {
public:
    // Must run before anything asks for the channel name.
    PadFixture() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path())); }
    ~PadFixture() {
        for (const pid_t pid : pads())
            ::kill(pid, SIGKILL);
    }

    bool isValid() const { return m_runtime.isValid(); }

    // Puts the pad program at P/Data/hand of a program folder.
    static bool installPad(const DataFixture& data) {
        QDir().mkpath(data.path(QStringLiteral("Data/hand")));
        return QFile::link(QStringLiteral(LINVORA_PAD_EXE),
                           data.path(QStringLiteral("Data/hand/linvora-handwrite")));
    }

    // Live pad processes that share this test's runtime folder (a zombie has no
    // program link and does not count).
    QList<pid_t> pads() const {
        const QString program = QFileInfo(QStringLiteral(LINVORA_PAD_EXE)).canonicalFilePath();
        const QByteArray marker = "XDG_RUNTIME_DIR=" + QFile::encodeName(m_runtime.path());
        QList<pid_t> found;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString& entry : entries) {
            bool numeric = false;
            const pid_t pid = pid_t(entry.toInt(&numeric));
            if (!numeric)
                continue;
            const QString proc = QStringLiteral("/proc/") + entry;
            if (QFileInfo(proc + QStringLiteral("/exe")).symLinkTarget() != program)
                continue;
            QFile environ(proc + QStringLiteral("/environ"));
            if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(marker))
                found.append(pid);
        }
        return found;
    }

    // Leaves no pad behind, whatever a failed test left running. A killed pad's
    // channel may accept for a moment after its process is gone from the list,
    // so wait until its socket is closed too.
    void killPads() const {
        const QList<pid_t> running = pads();
        for (const pid_t pid : running)
            ::kill(pid, SIGKILL);
        if (running.isEmpty())
            return;
        PadLink probe;
        QTRY_VERIFY_WITH_TIMEOUT(!probe.isRunning(), 20000);
    }

private:
    QTemporaryDir m_runtime;
};

// Sends the channel to its fallback for as long as it lives: no runtime folder,
// and a temporary folder of the test's own where the private folder is made.
class FallbackFolder {
public:
    FallbackFolder()
        : m_runtime(qgetenv("XDG_RUNTIME_DIR")), m_hadTmp(qEnvironmentVariableIsSet("TMPDIR")),
          m_tmp(qgetenv("TMPDIR")) {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    }
    ~FallbackFolder() {
        qputenv("XDG_RUNTIME_DIR", m_runtime);
        if (m_hadTmp)
            qputenv("TMPDIR", m_tmp);
        else
            qunsetenv("TMPDIR");
    }

    bool isValid() const { return m_temp.isValid(); }
    QString temp() const { return m_temp.path(); }
    // The folder the channel's socket goes into.
    QString path() const {
        return m_temp.path() + QStringLiteral("/linvora-") + QString::number(unsigned(::geteuid()));
    }

private:
    QTemporaryDir m_temp;
    QByteArray m_runtime;
    bool m_hadTmp;
    QByteArray m_tmp;
};

} // namespace linvora::testing
