/*
 * Tests the INI reader and writer and the settings built on them. IniFile parses bytes into
 * case-insensitive sections and keys, and its writeValue rewrites one key while keeping every
 * other line as it was. readSettings turns a parsed IniFile into an optional Settings, which is
 * empty unless [Book] holds a usable page list. SettingsStore loads a path or a data-folder copy
 * paired with a user copy, shows a setter's value at once, and writes through IniFile so that a
 * failed write leaves the old file in place. Two tests force failing writes, with a 64 KB tmpfs
 * and with a low RLIMIT_FSIZE, and skip when the process lacks the rights.
 */
#include "data/ini_file.h"
#include "data/settings.h"
#include "data_fixture.h"
#include "file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace linvora;
using namespace linvora::testing;

namespace {

// Gives "page=" followed by count values 10, 20, …, count*10; bad replaces the sixth value, so
// count must be at least 6 when bad is given. Example: pageLine(3) gives "page=10,20,30".
QString pageLine(int count, const QString& bad = {}) {
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << QString::number(i * 10);
    if (!bad.isEmpty())
        values[5] = bad;
    return QStringLiteral("page=") + values.join(u',');
}

// The settings of a file holding one line in `section` and a full page list.
std::optional<Settings> settingsWith(const QString& section, const QString& line) {
    IniFile ini;
    // The full [Book] list follows, so a missing result can only come from the line under test; an
    // empty line leaves the section without the key.
    ini.parse((u'[' + section + QStringLiteral("]\n") + line + QStringLiteral("\n[Book]\n") +
               pageLine(24) + u'\n')
                  .toUtf8());
    return readSettings(ini);
}

// The default grade as the file holds it.
QString storedDefaultGrade(const QString& path) {
    IniFile ini;
    ini.load(path);
    // A fresh IniFile reads the bytes on disk, not what a SettingsStore holds in memory; it gives
    // an empty string when the key is absent.
    return ini.readString(setting::kBasicSet, QStringLiteral("default_xinban"), {});
}

} // namespace

// Lets the QTest data columns below hold HandwritingChoice values.
Q_DECLARE_METATYPE(linvora::HandwritingChoice)

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void iniReading();
    void iniEncodings_data();
    void iniEncodings();
    void iniWriteKeepsOtherLines();
    void iniWriteFailureKeepsFile();
    void fullDiskKeepsFile();
    void failedWriteKeepsFile();
    void permissionBits();
    void pageValues_data();
    void pageValues();
    void defaultsAndTypes();
    void handwritingChoice_data();
    void handwritingChoice();
    void keepPitch_data();
    void keepPitch();
    void installedVolume_data();
    void installedVolume();
    void missingFile();
    void storeWritesAndShows();
    void userCopyGivesOnlyTheChoices();
    void testFontSizes();
};

void SettingsTest::iniReading() {
    IniFile ini;
    // Section and key names match regardless of case, and values are trimmed at both ends but keep
    // inner spaces ("1,2, 3"). The line without '=' and the one with an empty key are skipped. Of
    // the duplicate keys, BanBen=RJ wins over banben=second, and the later [basicset] adds GBegin
    // to the earlier section.
    ini.parse("; comment\n[BasicSet]\n  BanBen = RJ \nodd line\n=novalue\nbanben=second\n"
              "[Book]\npage=1,2, 3\n[basicset]\nGBegin=7\n");
    QCOMPARE(ini.readString(QStringLiteral("basicSET"), QStringLiteral("BANBEN"), {}),
             QStringLiteral("RJ"));
    QCOMPARE(ini.readString(QStringLiteral("Book"), QStringLiteral("page"), {}),
             QStringLiteral("1,2, 3"));
    QCOMPARE(ini.readString(QStringLiteral("BasicSet"), QStringLiteral("GBegin"), {}),
             QStringLiteral("7"));
    QCOMPARE(ini.readString(QStringLiteral("Nope"), QStringLiteral("page"), QStringLiteral("d")),
             QStringLiteral("d"));
    // "1,2, 3" is not an integer, so the default 9 comes back; a value of 7 reads as true.
    QCOMPARE(ini.readInteger(QStringLiteral("Book"), QStringLiteral("page"), 9), 9);
    QCOMPARE(ini.readBool(QStringLiteral("BasicSet"), QStringLiteral("GBegin"), false), true);
}

// The same Chinese section, key and value in four byte forms; parse must reach the same value from
// each, whatever the encoding and line endings.
void SettingsTest::iniEncodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("[软件]\r\n名称=灵语\r\n");
    QStringEncoder gb("GB18030");
    QTest::newRow("utf-8") << text.toUtf8();
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("gb18030") << QByteArray(gb.encode(text));
    QTest::newRow("lone cr")
        << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).toUtf8();
}

void SettingsTest::iniEncodings() {
    QFETCH(QByteArray, bytes);
    IniFile ini;
    ini.parse(bytes);
    QCOMPARE(ini.readString(QStringLiteral("软件"), QStringLiteral("名称"), {}),
             QStringLiteral("灵语"));
}

void SettingsTest::iniWriteKeepsOtherLines() {
    DataFixture data;
    const QString path = data.path(QStringLiteral("Data/systxt/Set.ini"));
    data.writeFile(
        QStringLiteral("Data/systxt/Set.ini"),
        "; keep me\r\n[BasicSet]\r\nBanBen=rj\r\ndefault_xinban=1\r\n\r\n[Book]\r\npage=1,2\r\n");
    // The section and key match regardless of case, and the stored line takes the spelling given
    // here (DEFAULT_XINBAN).
    QVERIFY(IniFile::writeValue(path, QStringLiteral("basicset"), QStringLiteral("DEFAULT_XINBAN"),
                                QStringLiteral("4")));
    QVERIFY(IniFile::writeValue(path, QStringLiteral("Book"), QStringLiteral("extra"),
                                QStringLiteral("a,b")));
    QVERIFY(IniFile::writeValue(path, QStringLiteral("SoftBoot"), QStringLiteral("Use_HandWrite"),
                                QStringLiteral("0")));
    // Traced result: default_xinban is rewritten in place, the blank line and the comment stay,
    // extra lands at the end of [Book], and the missing [SoftBoot] section is added at the end.
    // Every line keeps CRLF endings.
    QCOMPARE(readAll(path),
             QByteArray("; keep me\r\n[BasicSet]\r\nBanBen=rj\r\nDEFAULT_XINBAN=4\r\n\r\n"
                        "[Book]\r\npage=1,2\r\nextra=a,b\r\n[SoftBoot]\r\nUse_HandWrite=0\r\n"));

    // Writing creates missing folders.
    const QString fresh = data.path(QStringLiteral("new/deeper/Set.ini"));
    // Nothing exists at this path yet, so the store is not loaded; the setter still creates the
    // folders and the file, and the shown grade follows.
    SettingsStore store(fresh);
    QVERIFY(!store.isLoaded());
    QVERIFY(store.setDefaultGrade(3));
    QCOMPARE(storedDefaultGrade(fresh), QStringLiteral("3"));
    QCOMPARE(store.settings().defaultGrade, QStringLiteral("3"));
}

void SettingsTest::iniWriteFailureKeepsFile() {
    DataFixture data;
    data.writeFile(QStringLiteral("ro/Set.ini"), "[BasicSet]\ndefault_xinban=2\n");
    const QString folder = data.path(QStringLiteral("ro"));
    // Read and search rights only, so no file can be created or replaced in the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    SettingsStore store(folder + QStringLiteral("/Set.ini"));
    const bool written = store.setDefaultGrade(5);
    // Write rights come back before any check, so the fixture can still remove the folder even
    // when a check fails.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A folder where the file should be cannot be replaced either.
    QDir().mkpath(data.path(QStringLiteral("dir/Set.ini")));
    SettingsStore onFolder(data.path(QStringLiteral("dir/Set.ini")));
    // The folder is not replaced, and the shown grade stays at the default "1".
    QVERIFY(!onFolder.setDefaultGrade(5));
    QCOMPARE(onFolder.settings().defaultGrade, QStringLiteral("1"));
    QVERIFY(QFileInfo(data.path(QStringLiteral("dir/Set.ini"))).isDir());
    // A process with such rights ignores folder permission bits, so a successful write means the
    // rest cannot be tested.
    if (written)
        QSKIP("running with rights that ignore folder permissions");
    QCOMPARE(readAll(folder + QStringLiteral("/Set.ini")),
             QByteArray("[BasicSet]\ndefault_xinban=2\n"));
    // Only Set.ini is left; no temporary file remains after the failed replace.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Set.ini")});
}

namespace {

// Use_HandWrite=-1 means Ask and the absent keep_pitch means keep, the values checkUntouched
// expects after every failed write.
const QByteArray kStoredSettings =
    "[BasicSet]\r\nGBegin=0\r\nBanBen=rj\r\ndefault_xinban=2\r\nbFullScreen=0\r\n"
    "[SoftBoot]\r\nUse_HandWrite=-1\r\n"
    "[Book]\r\npage=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24\r\n";

// After a failed write the old file is there, unchanged, and nothing else is; the
// store still shows what the file holds.
void checkUntouched(const QString& folder, const SettingsStore& store) {
    QCOMPARE(readAll(folder + QStringLiteral("/Set.ini")), kStoredSettings);
    // Hidden names are listed too, so a leftover hidden temporary file would also fail the check.
    QStringList others = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    others.removeAll(QStringLiteral("Set.ini"));
    // fullDiskKeepsFile creates "filler" on purpose, to use up the space.
    others.removeAll(QStringLiteral("filler"));
    QCOMPARE(others, QStringList());
    QVERIFY(store.isLoaded());
    QCOMPARE(store.settings().defaultGrade, QStringLiteral("2"));
    QCOMPARE(store.settings().handwriting, HandwritingChoice::Ask);
    QVERIFY(store.settings().keepPitch);
}

} // namespace

void SettingsTest::fullDiskKeepsFile() {
    DataFixture data;
    const QString folder = data.path(QStringLiteral("systxt"));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray mountPoint = QFile::encodeName(folder);
    // A 64 KB tmpfs over the folder gives a file system that can be filled quickly; mounting needs
    // privileges, so the test skips without them.
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("no right to mount a small file system here");
    // The guard is created after the fixture, so it is destroyed first; the folder is unmounted
    // before the fixture removes it, even when a check returns early.
    const auto unmount = qScopeGuard([&] { ::umount(mountPoint.constData()); });
    // Written after the mount, so the file lives on the small file system.
    data.writeFile(QStringLiteral("systxt/Set.ini"), kStoredSettings);
    SettingsStore store(folder + QStringLiteral("/Set.ini"));
    // Fill the file system to the last byte.
    QFile filler(folder + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    // Whole 4 KB blocks first, then single bytes, so no free byte is left. The flush after each
    // write makes a full disk show up at once instead of sitting in QFile's buffer.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    while (filler.write("x", 1) == 1 && filler.flush()) {
    }
    filler.close();

    QString error;
    QVERIFY(!IniFile::writeValue(folder + QStringLiteral("/Set.ini"), setting::kBasicSet,
                                 QStringLiteral("default_xinban"), QStringLiteral("5"), &error));
    // The message names the lack of space, so callers can show the reason.
    QVERIFY2(error.contains(QStringLiteral("space")), qPrintable(error));
    QVERIFY(!store.setDefaultGrade(5));
    error.clear();
    QVERIFY(!store.setHandwritingChoice(HandwritingChoice::Start, &error));
    QVERIFY2(error.contains(QStringLiteral("space")), qPrintable(error));
    QVERIFY(!store.setKeepPitch(false));
    checkUntouched(folder, store);
}

void SettingsTest::failedWriteKeepsFile() {
    // A write that stops part-way (here: the process may not write files that
    // large) must not leave a short file in place.
    DataFixture data;
    data.writeFile(QStringLiteral("systxt/Set.ini"), kStoredSettings);
    const QString folder = data.path(QStringLiteral("systxt"));
    SettingsStore store(folder + QStringLiteral("/Set.ini"));
    // With the soft limit at 16 bytes, any rewrite of kStoredSettings, which is longer, stops
    // part-way.
    struct rlimit old {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process; ignoring it turns
    // that into a failed write.
    const auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = store.setDefaultGrade(5);
    const bool keepPitchWritten = store.setKeepPitch(false);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previousSignal);
    QVERIFY(!written);
    QVERIFY(!keepPitchWritten);
    checkUntouched(folder, store);
}

void SettingsTest::permissionBits() {
    DataFixture data;
    data.writeFile(QStringLiteral("systxt/Set.ini"), kStoredSettings);
    const QString file = data.path(QStringLiteral("systxt/Set.ini"));
    SettingsStore store(file);
    // A file marked read-only stays as it is, whoever runs the program.
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther));
    // The file's own read-only bits stop the write, whatever rights the process has.
    QVERIFY(!store.setDefaultGrade(5));
    checkUntouched(data.path(QStringLiteral("systxt")), store);
    // A writable file keeps its bits when it is replaced.
    const auto bits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(file, bits));
    QVERIFY(store.setDefaultGrade(5));
    QCOMPARE(storedDefaultGrade(file), QStringLiteral("5"));
    QCOMPARE(store.settings().defaultGrade, QStringLiteral("5"));
    // ReadUser and WriteUser reflect the current user's access rather than stored bits, so they
    // are masked out before the comparison.
    QCOMPARE(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), bits);
}

void SettingsTest::pageValues_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("starts");
    // At least 24 values are needed and any beyond are ignored. A non-integer or blank value
    // within the first 24 rejects the whole file.
    QTest::newRow("24 values") << pageLine(24) << true;
    QTest::newRow("25 values, the last ignored") << pageLine(24) + QStringLiteral(",x") << true;
    QTest::newRow("23 values") << pageLine(23) << false;
    QTest::newRow("non-integer") << pageLine(24, QStringLiteral("6a")) << false;
    QTest::newRow("blank value") << pageLine(24, QStringLiteral(" ")) << false;
    QTest::newRow("missing") << QStringLiteral("other=1") << false;
}

void SettingsTest::pageValues() {
    QFETCH(QString, line);
    QFETCH(bool, starts);
    IniFile ini;
    ini.parse((QStringLiteral("[Book]\n") + line + u'\n').toUtf8());
    const auto settings = readSettings(ini);
    QCOMPARE(settings.has_value(), starts);
    if (starts) {
        // Values are taken in pairs, the first of each pair going to last and the second to first:
        // 10 and 20 give pages[0], and 230 and 240, the 23rd and 24th values, give pages[11].
        QCOMPARE(settings->pages[0].last, 10);
        QCOMPARE(settings->pages[0].first, 20);
        QCOMPARE(settings->pages[11].last, 230);
        QCOMPARE(settings->pages[11].first, 240);
    }
}

void SettingsTest::defaultsAndTypes() {
    IniFile ini;
    // With only [Book] present, every other field takes its default.
    ini.parse(("[Book]\n" + pageLine(24) + "\n").toUtf8());
    const auto defaults = readSettings(ini);
    QVERIFY(defaults);
    QCOMPARE(defaults->fullScreen, false);
    QCOMPARE(defaults->testFontSize, 20);
    QCOMPARE(defaults->handwriting, HandwritingChoice::Ask);
    // Without GBegin only volume 1 is installed.
    QCOMPARE(defaults->installedVolume, std::optional<int>(1));
    QVERIFY(!defaults->allVolumes());
    QCOMPARE(defaults->defaultGrade, QStringLiteral("1"));
    QCOMPARE(defaults->bookNo(1), 1);
    QCOMPARE(defaults->banBen, QStringLiteral("rj"));
    QCOMPARE(defaults->bookWidth, 1530);
    QCOMPARE(defaults->bookHeight, 1096);

    // Values that do not parse keep the default (ibook_height=x gives 1096, i_TestFontsize=abc
    // gives 20), and BanBen=RJ is stored lower-cased.
    ini.parse(("[BasicSet]\nbFullScreen=1\nBanBen=RJ\nGBegin=7\nibook_Width=800\nibook_height=x\n"
               "[TongbuSet]\ni_TestFontsize=abc\n[SoftBoot]\nUse_HandWrite=1\n[Book]\n" +
               pageLine(24) + "\n")
                  .toUtf8());
    const auto s = readSettings(ini);
    QVERIFY(s);
    QCOMPARE(s->fullScreen, true);
    QCOMPARE(s->banBen, QStringLiteral("rj"));
    QCOMPARE(s->testFontSize, 20);
    QCOMPARE(s->handwriting, HandwritingChoice::Start);
    QCOMPARE(s->bookWidth, 800);
    QCOMPARE(s->bookHeight, 1096);
    // One-volume installation rules.
    QCOMPARE(s->bookNo(1), 7);
    QVERIFY(!s->defaultGradeMenuVisible());
    QVERIFY(s->unitSummaryMenuVisible(7));
    QVERIFY(!s->unitSummaryMenuVisible(6));
    QCOMPARE(s->testPaperBookFolder(3), QStringLiteral("book7"));
    QCOMPARE(s->charTableFixedVolume(), std::optional<int>(7));

    // GBegin=0 installs all volumes, so bookNo returns its argument and nothing is fixed.
    ini.parse(("[BasicSet]\nGBegin=0\n[Book]\n" + pageLine(24) + "\n").toUtf8());
    const auto all = readSettings(ini);
    QVERIFY(all && all->allVolumes());
    QCOMPARE(all->bookNo(5), 5);
    QCOMPARE(all->testPaperBookFolder(3), QStringLiteral("book3"));
    QVERIFY(all->unitSummaryMenuVisible(6));
    QVERIFY(!all->charTableFixedVolume());
}

void SettingsTest::handwritingChoice_data() {
    QTest::addColumn<QString>("line"); // empty: no Use_HandWrite key
    QTest::addColumn<HandwritingChoice>("choice");
    // Only a missing key or -1 asks and only 1 starts; every other value, including text and an
    // empty value, maps to DontStart.
    QTest::newRow("missing asks") << "" << HandwritingChoice::Ask;
    QTest::newRow("-1 asks") << "Use_HandWrite=-1" << HandwritingChoice::Ask;
    QTest::newRow("1 starts") << "Use_HandWrite=1" << HandwritingChoice::Start;
    QTest::newRow("0") << "Use_HandWrite=0" << HandwritingChoice::DontStart;
    // Whatever else is stored leaves the pad alone at start, as "0" does.
    QTest::newRow("other number") << "Use_HandWrite=2" << HandwritingChoice::DontStart;
    QTest::newRow("text") << "Use_HandWrite=yes" << HandwritingChoice::DontStart;
    QTest::newRow("empty") << "Use_HandWrite=" << HandwritingChoice::DontStart;
}

void SettingsTest::handwritingChoice() {
    QFETCH(QString, line);
    QFETCH(HandwritingChoice, choice);
    const auto settings = settingsWith(QStringLiteral("SoftBoot"), line);
    QVERIFY(settings);
    QCOMPARE(settings->handwriting, choice);
}

void SettingsTest::keepPitch_data() {
    QTest::addColumn<QString>("line"); // empty: no keep_pitch key
    QTest::addColumn<bool>("keep");
    // Only the exact value "0" turns pitch keeping off; "00", an empty value and text all keep it.
    QTest::newRow("missing keeps") << "" << true;
    QTest::newRow("0 resamples") << "keep_pitch=0" << false;
    QTest::newRow("1 keeps") << "keep_pitch=1" << true;
    // Only "0" turns it off.
    QTest::newRow("00") << "keep_pitch=00" << true;
    QTest::newRow("empty") << "keep_pitch=" << true;
    QTest::newRow("text") << "KEEP_PITCH=no" << true;
}

void SettingsTest::keepPitch() {
    QFETCH(QString, line);
    QFETCH(bool, keep);
    const auto settings = settingsWith(QStringLiteral("BasicSet"), line);
    QVERIFY(settings);
    QCOMPARE(settings->keepPitch, keep);
}

void SettingsTest::installedVolume_data() {
    QTest::addColumn<QString>("line"); // empty: no GBegin key
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("single");
    // Only the exact text "0" means all volumes. A missing key means volume 1, while "00" and text
    // give single volume 0 without meaning all.
    QTest::newRow("0 installs all") << "GBegin=0" << true << 0;
    QTest::newRow("one volume") << "GBegin=12" << false << 12;
    QTest::newRow("missing is volume 1") << "" << false << 1;
    QTest::newRow("00 is not 0") << "GBegin=00" << false << 0;
    QTest::newRow("text is volume 0") << "GBegin=x" << false << 0;
}

void SettingsTest::installedVolume() {
    QFETCH(QString, line);
    QFETCH(bool, all);
    QFETCH(int, single);
    const auto settings = settingsWith(QStringLiteral("BasicSet"), line);
    QVERIFY(settings);
    QCOMPARE(settings->allVolumes(), all);
    QCOMPARE(settings->singleVolume(), single);
    // bookNo returns the volume asked for when all are installed, and otherwise the single
    // installed one.
    QCOMPARE(settings->bookNo(3), all ? 3 : single);
}

void SettingsTest::missingFile() {
    DataFixture data;
    // loadSettings gives no value when the file is missing, and one once the fixture writes
    // default settings.
    QVERIFY(!loadSettings(data.path(QStringLiteral("Data/systxt/Set.ini"))));
    data.writeSettings(DataFixture::defaultSettings());
    QVERIFY(loadSettings(data.path(QStringLiteral("Data/systxt/Set.ini"))));
}

// A user copy made under an older data set: the pupil's choices come from it, what
// describes the data set (volumes, pages, edition) from the data folder's copy.
void SettingsTest::userCopyGivesOnlyTheChoices() {
    DataFixture data;
    // The data-folder copy installs all volumes; the user copy below claims GBegin=3 and
    // BanBen=old, and both must be ignored.
    data.writeSettings(DataFixture::defaultSettings(QStringLiteral("0")));
    const QString userCopy = data.path(QStringLiteral("home/.config/linvora/Set.ini"));
    data.writeFile(QStringLiteral("home/.config/linvora/Set.ini"),
                   "[BasicSet]\r\nBanBen=old\r\nGBegin=3\r\ndefault_xinban=5\r\n"
                   "keep_pitch=0\r\n[SoftBoot]\r\nUse_HandWrite=1\r\n[Book]\r\n" +
                       pageLine(24).toUtf8() + "\r\n");
    const UserFile file(data.path(QStringLiteral("Data/systxt/Set.ini")), userCopy);

    SettingsStore store(file);
    QVERIFY(store.isLoaded());
    QCOMPARE(store.settings().defaultGrade, QStringLiteral("5"));
    QCOMPARE(store.settings().handwriting, HandwritingChoice::Start);
    QVERIFY(!store.settings().keepPitch);
    QVERIFY(store.settings().allVolumes());
    QCOMPARE(store.settings().banBen, QStringLiteral("rj"));
    // The page pair 1 and 101 comes from the data-folder copy; the user copy's list would have
    // given 20 and 10.
    QCOMPARE(store.settings().pages[0].first, 1);
    QCOMPARE(store.settings().pages[0].last, 101);

    // A choice the user copy does not hold yet keeps the data folder's value.
    data.writeFile(QStringLiteral("home/.config/linvora/Set.ini"), "[BasicSet]\r\nGBegin=3\r\n");
    // Each SettingsStore built here reads both files anew, so the rewritten user copy is seen.
    QCOMPARE(SettingsStore(file).settings().handwriting, HandwritingChoice::DontStart);
    QCOMPARE(SettingsStore(file).settings().defaultGrade, QStringLiteral("1"));

    // Without a readable data folder copy the user copy is all there is.
    QVERIFY(QFile::remove(data.path(QStringLiteral("Data/systxt/Set.ini"))));
    data.writeFile(QStringLiteral("home/.config/linvora/Set.ini"),
                   "[BasicSet]\r\nGBegin=3\r\n[Book]\r\n" + pageLine(24).toUtf8() + "\r\n");
    // With the data-folder copy gone, GBegin=3 from the user copy takes effect.
    QCOMPARE(SettingsStore(file).settings().singleVolume(), 3);
}

void SettingsTest::storeWritesAndShows() {
    DataFixture data;
    const QString path = data.path(QStringLiteral("Data/systxt/Set.ini"));
    const SettingsStore missing(path);
    QVERIFY(!missing.isLoaded());
    // A store whose file is missing is not loaded but still shows default values.
    QCOMPARE(missing.settings().defaultGrade, QStringLiteral("1"));

    data.writeSettings(DataFixture::defaultSettings());
    SettingsStore store(path);
    QVERIFY(store.isLoaded());
    QCOMPARE(store.settings().handwriting, HandwritingChoice::DontStart);
    // Each setter writes the file and updates the shown settings; the keepPitch check before
    // setKeepPitch confirms the value really changes.
    QVERIFY(store.setDefaultGrade(4));
    QVERIFY(store.setHandwritingChoice(HandwritingChoice::Ask));
    QVERIFY(store.settings().keepPitch);
    QVERIFY(store.setKeepPitch(false));
    // Readers of this store see the choices at once ...
    QCOMPARE(store.settings().defaultGrade, QStringLiteral("4"));
    QCOMPARE(store.settings().handwriting, HandwritingChoice::Ask);
    QVERIFY(!store.settings().keepPitch);
    // ... and the next start reads them, with the rest of the file as it was.
    const SettingsStore next(path);
    QVERIFY(next.isLoaded());
    QCOMPARE(next.settings().defaultGrade, QStringLiteral("4"));
    QCOMPARE(next.settings().handwriting, HandwritingChoice::Ask);
    QVERIFY(!next.settings().keepPitch);
    // The all-volumes value still comes from the untouched part of the file.
    QVERIFY(next.settings().allVolumes());
    QCOMPARE(storedDefaultGrade(path), QStringLiteral("4"));
}

void SettingsTest::testFontSizes() {
    // At start, size 20 keeps 20 for the first two entries and gives 18 for the last three; a
    // chosen size of 32 gives 32 and 31.
    QCOMPARE(testFontSizesAtStart(20), (TestFontSizes{20, 20, 18, 18, 18}));
    QCOMPARE(testFontSizesForChoice(32), (TestFontSizes{32, 32, 31, 31, 31}));
}

// No GUI application is needed, since nothing here draws or loads pixmaps.
QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
