// What a program of ours does so that a normal start prints nothing: our messages
// are off unless LINVORA_DEBUG asks for them, and Qt gets a runtime folder when
// the session set none.
#include "common/logging.h"
#include "common/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace linvora;

namespace {

// The state of the runtime-<user> folder before ensureRuntimeFolder runs.
enum class Planted { Nothing, PrivateFolder, OpenFolder, Link };

// Sets or removes an environment variable for the length of a scope.
class EnvironmentChange {
public:
    // Remembers whether the variable was set, and its old value, before changing it. The
    // destructor puts that back, so set-to-empty and unset stay distinct.
    EnvironmentChange(const char* name, const QByteArray& value, bool set = true)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvironmentChange() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Stored as a pointer, not copied, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

Q_DECLARE_METATYPE(Planted)

class QuietStartTest : public QObject {
    Q_OBJECT

private slots:
    void loggingSwitch_data();
    void loggingSwitch();
    void runtimeFolder_data();
    void runtimeFolder();
    void runtimeFolderAlreadySet();
};

// Only "1" turns the messages on. Unset, "0" and an empty value all leave warnings, debug and
// critical output off.
void QuietStartTest::loggingSwitch_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("unset") << false << QByteArray() << false;
    QTest::newRow("0") << true << QByteArray("0") << false;
    QTest::newRow("empty") << true << QByteArray() << false;
    QTest::newRow("1") << true << QByteArray("1") << true;
}

void QuietStartTest::loggingSwitch() {
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(bool, shown);
    const EnvironmentChange debug("LINVORA_DEBUG", value, set);
    // setUpLogging changes the global filter rules. The guard resets them when the test ends so
    // later tests start from Qt's defaults, and it is declared after the environment change so it
    // runs first on exit.
    const auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules({}); });
    setUpLogging();
    QCOMPARE(lcLinvora().isWarningEnabled(), shown);
    QCOMPARE(lcLinvora().isDebugEnabled(), shown);
    QCOMPARE(lcLinvora().isCriticalEnabled(), shown);
}

void QuietStartTest::runtimeFolder_data() {
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<bool>("used");
    QTest::newRow("made") << Planted::Nothing << true;
    QTest::newRow("ours from an earlier start") << Planted::PrivateFolder << true;
    // Not a private folder: Qt's own warning is the right answer then.
    QTest::newRow("open to others") << Planted::OpenFolder << false;
    QTest::newRow("a link") << Planted::Link << false;
}

// TMPDIR points at a fresh folder and XDG_RUNTIME_DIR is unset, so the only candidate is
// <temp>/runtime-<user>. When it is used, the variable names it and it is a real 0700 directory;
// when refused, the variable stays unset.
void QuietStartTest::runtimeFolder() {
    QFETCH(Planted, planted);
    QFETCH(bool, used);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const EnvironmentChange tmpdir("TMPDIR", QFile::encodeName(temp.path()));
    const EnvironmentChange runtime("XDG_RUNTIME_DIR", {}, false);
    // Qt's own fallback name, so a folder Qt made before is taken over.
    const passwd* user = ::getpwuid(::geteuid());
    QVERIFY(user);
    const QString expected =
        temp.path() + QStringLiteral("/runtime-") + QString::fromLocal8Bit(user->pw_name);
    const QByteArray native = QFile::encodeName(expected);
    switch (planted) {
    case Planted::Nothing:
        break;
    case Planted::PrivateFolder:
        QCOMPARE(::mkdir(native.constData(), S_IRWXU), 0);
        break;
    case Planted::OpenFolder:
        QCOMPARE(::mkdir(native.constData(), S_IRWXU), 0);
        QCOMPARE(::chmod(native.constData(), 0777), 0);
        break;
    case Planted::Link:
        // The link's target is private, so the link alone is what makes the folder unusable.
        QVERIFY(QDir().mkpath(temp.filePath(QStringLiteral("elsewhere"))));
        QCOMPARE(::chmod(QFile::encodeName(temp.filePath(QStringLiteral("elsewhere"))), S_IRWXU),
                 0);
        QVERIFY(QFile::link(temp.filePath(QStringLiteral("elsewhere")), expected));
        break;
    }
    ensureRuntimeFolder();
    QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), used ? expected : QString());
    if (used) {
        struct stat info {};
        QCOMPARE(::lstat(native.constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        // Only the 0777 bits are compared here; special bits are not checked.
        QCOMPARE(info.st_mode & 0777, mode_t(S_IRWXU));
    }
}

// A session's own runtime folder is never replaced.
void QuietStartTest::runtimeFolderAlreadySet() {
    const EnvironmentChange runtime("XDG_RUNTIME_DIR", "/run/user/4242");
    ensureRuntimeFolder();
    QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), QByteArray("/run/user/4242"));
}

QTEST_GUILESS_MAIN(QuietStartTest)
#include "tst_quiet_start.moc"
