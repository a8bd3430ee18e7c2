// Where the files the program writes live: in the data folder while it can be
// written, else in the user's folders, with a user copy winning once it exists.
#include "data/ini_file.h"
#include "data/settings.h"
#include "data/user_files.h"
#include "data_fixture.h"
#include "file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace linvora;
using namespace linvora::testing;

namespace {

const auto kReadOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                             QFileDevice::ReadOther | QFileDevice::ExeOther;
const auto kWritableFolder = kReadOnlyFolder | QFileDevice::WriteOwner;

const QByteArray kDataSettings = "; the data set's own settings\r\n"
                                 "[BasicSet]\r\nGBegin=0\r\nBanBen=rj\r\ndefault_xinban=1\r\n"
                                 "[SoftBoot]\r\nUse_HandWrite=0\r\n"
                                 "[Book]\r\npage=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,"
                                 "19,20,21,22,23,24\r\n";

// Folders marked read-only for the length of a test, writable again afterwards
// so the temporary folder can be removed.
class ReadOnlyFolders {
public:
    ~ReadOnlyFolders() {
        for (const QString& folder : std::as_const(m_folders))
            QFile::setPermissions(folder, kWritableFolder);
    }
    void add(const QString& folder) {
        QVERIFY(QFile::setPermissions(folder, kReadOnlyFolder));
        m_folders.prepend(folder);
    }

private:
    QStringList m_folders;
};

enum class Place { Data, User };
enum class DataState { Writable, ReadOnlyFolder, ReadOnlyFile, ReadOnlyParent };

} // namespace

Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(DataState)

class UserFilesTest : public QObject {
    Q_OBJECT

private slots:
    void places_data();
    void places();
    void firstWriteSeedsTheUserCopy();
    void unreadableDataCopyIsNotReplaced();
    void failedWriteIsReported();
};

void UserFilesTest::places_data() {
    QTest::addColumn<DataState>("state");
    QTest::addColumn<bool>("dataFile");
    QTest::addColumn<bool>("userFile");
    QTest::addColumn<Place>("read");
    QTest::addColumn<Place>("write");
    // The program folder is the rule while it can be written.
    QTest::newRow("writable data folder")
        << DataState::Writable << true << false << Place::Data << Place::Data;
    QTest::newRow("writable data folder, new file")
        << DataState::Writable << false << false << Place::Data << Place::Data;
    // An installed program's data folder, the file or its folder marked read-only.
    QTest::newRow("read-only folder")
        << DataState::ReadOnlyFolder << true << false << Place::Data << Place::User;
    QTest::newRow("read-only folder, new file")
        << DataState::ReadOnlyFolder << false << false << Place::Data << Place::User;
    QTest::newRow("read-only file")
        << DataState::ReadOnlyFile << true << false << Place::Data << Place::User;
    // The file's folder is missing: the writer would make it inside Data.
    QTest::newRow("read-only data folder, no systxt")
        << DataState::ReadOnlyParent << false << false << Place::Data << Place::User;
    // Once there is a user copy it is the file, whatever the data folder allows.
    QTest::newRow("user copy, writable data folder")
        << DataState::Writable << true << true << Place::User << Place::User;
    QTest::newRow("user copy, read-only folder")
        << DataState::ReadOnlyFolder << true << true << Place::User << Place::User;
}

void UserFilesTest::places() {
    QFETCH(DataState, state);
    QFETCH(bool, dataFile);
    QFETCH(bool, userFile);
    QFETCH(Place, read);
    QFETCH(Place, write);
    DataFixture data;
    const QString dataCopy = data.path(QStringLiteral("Data/systxt/Set.ini"));
    const QString userCopy = data.path(QStringLiteral("home/.config/linvora/Set.ini"));
    if (state == DataState::ReadOnlyParent)
        QVERIFY(QDir().mkpath(data.path(QStringLiteral("Data"))));
    else
        data.writeFile(QStringLiteral("Data/systxt/other.ini"), "");
    if (dataFile)
        data.writeFile(QStringLiteral("Data/systxt/Set.ini"), kDataSettings);
    if (userFile)
        data.writeFile(QStringLiteral("home/.config/linvora/Set.ini"), kDataSettings);
    ReadOnlyFolders readOnly;
    switch (state) {
    case DataState::Writable:
        break;
    case DataState::ReadOnlyFolder:
        readOnly.add(data.path(QStringLiteral("Data/systxt")));
        break;
    case DataState::ReadOnlyFile:
        QVERIFY(QFile::setPermissions(dataCopy, QFileDevice::ReadOwner | QFileDevice::ReadOther));
        break;
    case DataState::ReadOnlyParent:
        readOnly.add(data.path(QStringLiteral("Data")));
        break;
    }

    const UserFile file(dataCopy, userCopy);
    QCOMPARE(canWrite(dataCopy), state == DataState::Writable);
    QCOMPARE(file.readPath(), read == Place::Data ? dataCopy : userCopy);
    QCOMPARE(file.writePath(), write == Place::Data ? dataCopy : userCopy);

    // The write lands where writePath() said, and is read back from there.
    QVERIFY(file.writeIniValue(setting::kBasicSet, QStringLiteral("default_xinban"),
                               QStringLiteral("3")));
    const QString written = write == Place::Data ? dataCopy : userCopy;
    QCOMPARE(file.readPath(), written);
    IniFile ini;
    QVERIFY(ini.load(written));
    QCOMPARE(ini.readString(setting::kBasicSet, QStringLiteral("default_xinban"), {}),
             QStringLiteral("3"));
    if (write == Place::User && dataFile)
        QCOMPARE(readAll(dataCopy), kDataSettings);
}

// The first write into the user's folder starts from the data folder's copy, so
// the keys it does not change are kept; later writes build on the user copy.
void UserFilesTest::firstWriteSeedsTheUserCopy() {
    DataFixture data;
    data.writeFile(QStringLiteral("Data/systxt/Set.ini"), kDataSettings);
    const QString dataCopy = data.path(QStringLiteral("Data/systxt/Set.ini"));
    const QString userCopy = data.path(QStringLiteral("home/.config/linvora/Set.ini"));
    ReadOnlyFolders readOnly;
    readOnly.add(data.path(QStringLiteral("Data/systxt")));
    const UserFile file(dataCopy, userCopy);

    QVERIFY(file.writeIniValue(QStringLiteral("basicset"), QStringLiteral("DEFAULT_XINBAN"),
                               QStringLiteral("4")));
    QByteArray expected = kDataSettings;
    expected.replace("default_xinban=1", "DEFAULT_XINBAN=4");
    QCOMPARE(readAll(userCopy), expected);
    QVERIFY(file.writeIniValue(QStringLiteral("SoftBoot"), QStringLiteral("Use_HandWrite"),
                               QStringLiteral("1")));
    expected.replace("Use_HandWrite=0", "Use_HandWrite=1");
    QCOMPARE(readAll(userCopy), expected);
    QCOMPARE(readAll(dataCopy), kDataSettings);
    QCOMPARE(QDir(data.path(QStringLiteral("Data/systxt"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Set.ini")});
}

// A data copy that cannot be read would seed a user copy holding one key, which
// would then hide every other setting: nothing is written.
void UserFilesTest::unreadableDataCopyIsNotReplaced() {
    DataFixture data;
    const QString dataCopy = data.path(QStringLiteral("Data/systxt/Set.ini"));
    QVERIFY(QDir().mkpath(dataCopy));
    const QString userCopy = data.path(QStringLiteral("home/.config/linvora/Set.ini"));
    const UserFile file(dataCopy, userCopy);
    QCOMPARE(file.writePath(), userCopy);
    QString error;
    QVERIFY(!file.writeIniValue(setting::kBasicSet, QStringLiteral("default_xinban"),
                                QStringLiteral("4"), &error));
    QVERIFY2(error.contains(dataCopy), qPrintable(error));
    QVERIFY(!QFile::exists(userCopy));
}

void UserFilesTest::failedWriteIsReported() {
    DataFixture data;
    data.writeFile(QStringLiteral("Data/systxt/Set.ini"), kDataSettings);
    // The user's configuration folder cannot be made: a file stands in its way.
    data.writeFile(QStringLiteral("home/.config"), "not a folder");
    ReadOnlyFolders readOnly;
    readOnly.add(data.path(QStringLiteral("Data/systxt")));
    const UserFile file(data.path(QStringLiteral("Data/systxt/Set.ini")),
                        data.path(QStringLiteral("home/.config/linvora/Set.ini")));
    QString error;
    QVERIFY(!file.writeIniValue(setting::kBasicSet, QStringLiteral("default_xinban"),
                                QStringLiteral("4"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(data.path(QStringLiteral("Data/systxt/Set.ini"))), kDataSettings);
    QCOMPARE(file.readPath(), data.path(QStringLiteral("Data/systxt/Set.ini")));
}

QTEST_GUILESS_MAIN(UserFilesTest)
#include "tst_user_files.moc"
