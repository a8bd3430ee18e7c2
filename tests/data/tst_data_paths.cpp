/*
 * Tests how the program folder is found and how data paths are resolved under it: from
 * LINVORA_HOME or the executable's folder, from a portable or an installed tree,
 * case-insensitively with exact spellings first, refusing any path or name that would leave the
 * tree, and with the paths:: functions and DataLayout agreeing. init gives every test a fresh
 * DataFixture set as the program folder; cleanup clears that folder before the fixture is
 * destroyed.
 */
#include "data/data_layout.h"
#include "data/data_paths.h"
#include "data_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <memory>

using namespace linvora;
using namespace linvora::testing;

class DataPathsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void programFolderFromEnvironment();
    void programFolderOfLayout_data();
    void programFolderOfLayout();
    void resolvesCaseInsensitively_data();
    void resolvesCaseInsensitively();
    void exactMatchWins();
    void refusesEscapes_data();
    void refusesEscapes();
    void layoutPatterns();
    void dataNamesStayInside();
    void layoutOfAnEdition_data();
    void layoutOfAnEdition();

private:
    std::unique_ptr<DataFixture> m_data;
};

void DataPathsTest::init() {
    m_data = std::make_unique<DataFixture>();
    setProgramFolder(m_data->root());
}

void DataPathsTest::cleanup() {
    setProgramFolder({});
    m_data.reset();
}

// The explicit folder is cleared first so the environment decides. LINVORA_HOME comes back as an
// absolute path, and without it the executable's own folder is used.
void DataPathsTest::programFolderFromEnvironment() {
    setProgramFolder({});
    qputenv("LINVORA_HOME", m_data->root().toUtf8());
    QCOMPARE(programFolder(), QDir(m_data->root()).absolutePath());
    qunsetenv("LINVORA_HOME");
    QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
}

// Data beside the executable, checked case-insensitively, wins over share/linvora. A file named
// Data, or a share/linvora folder with no Data inside, does not count, and with no data found
// anywhere, bin itself is the program folder.
void DataPathsTest::programFolderOfLayout_data() {
    // The files of a tree around the executable's folder bin/, and the program
    // folder they make.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    const QString installedSet = QStringLiteral("share/linvora/Data/systxt/Set.ini");
    QTest::newRow("installed") << QStringList{installedSet} << "share/linvora";
    QTest::newRow("portable") << QStringList{"bin/Data/systxt/Set.ini"} << "bin";
    QTest::newRow("portable in another case") << QStringList{"bin/DATA/systxt/Set.ini"} << "bin";
    QTest::newRow("portable beside an installed set")
        << QStringList{"bin/Data/systxt/Set.ini", installedSet} << "bin";
    QTest::newRow("no data anywhere") << QStringList{"bin/linvora"} << "bin";
    QTest::newRow("share folder without Data")
        << QStringList{"share/linvora/zcxx.swf", "bin/linvora"} << "bin";
    QTest::newRow("a file named Data beside the executable")
        << QStringList{"bin/Data", installedSet} << "share/linvora";
}

void DataPathsTest::programFolderOfLayout() {
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QVERIFY(QDir().mkpath(m_data->path(QStringLiteral("bin"))));
    for (const QString& file : files)
        m_data->writeFile(file, "x");
    const QString bin = m_data->path(QStringLiteral("bin"));
    QCOMPARE(programFolderOf(bin), m_data->path(expected));

    // Data paths land in the tree's settings file when it has one.
    setProgramFolder(programFolderOf(bin));
    const QString settings = paths::settingsFile();
    QVERIFY2(settings.startsWith(m_data->path(expected) + u'/'), qPrintable(settings));
    QCOMPARE(QFileInfo::exists(settings), !files.filter(QStringLiteral("Set.ini")).isEmpty());
}

// Backslashes or slashes, and any case, are accepted. Each component takes the spelling found on
// disk, so "data/RJ/XML/HANZI1.XML" becomes Data/rj/xml/hanzi1.xml. A part that is not there keeps
// its written spelling, as x.mp3 and nothere do.
void DataPathsTest::resolvesCaseInsensitively_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as written") << "Data\\systxt\\Set.ini"
                                << "Data/systxt/Set.ini";
    QTest::newRow("upper case folder") << "DATA\\systxt\\Set.ini"
                                       << "Data/systxt/Set.ini";
    QTest::newRow("edition spelling") << "Data\\RJ\\xml\\hanzi1.xml"
                                      << "Data/rj/xml/hanzi1.xml";
    QTest::newRow("slashes") << "data/RJ/XML/HANZI1.XML"
                             << "Data/rj/xml/hanzi1.xml";
    QTest::newRow("missing file keeps its name") << "Data\\RJ\\sound\\x.mp3"
                                                 << "Data/rj/sound/x.mp3";
    QTest::newRow("missing folder") << "Data\\nothere\\a.mp3"
                                    << "Data/nothere/a.mp3";
}

void DataPathsTest::resolvesCaseInsensitively() {
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    // Only these three files exist, so rj and sound are found on disk while x.mp3 and the nothere
    // folder are not.
    m_data->writeFile(QStringLiteral("Data/systxt/Set.ini"), "x");
    m_data->writeFile(QStringLiteral("Data/rj/xml/hanzi1.xml"), "x");
    m_data->writeFile(QStringLiteral("Data/rj/sound/y.mp3"), "x");
    QCOMPARE(resolvePath(relative), m_data->path(expected));
}

// Two files differ only by case, so a case-insensitive search alone could return either. The exact
// spelling must win for both.
void DataPathsTest::exactMatchWins() {
    // Sound names are Base64 and differ only by case.
    m_data->writeFile(QStringLiteral("Data/rj/sound/5L2g.mp3"), "a");
    m_data->writeFile(QStringLiteral("Data/rj/sound/5l2G.mp3"), "b");
    QCOMPARE(paths::wordSound(QStringLiteral("rj"), QStringLiteral("5l2G")),
             m_data->path(QStringLiteral("Data/rj/sound/5l2G.mp3")));
    QCOMPARE(paths::wordSound(QStringLiteral("rj"), QStringLiteral("5L2g")),
             m_data->path(QStringLiteral("Data/rj/sound/5L2g.mp3")));
}

// Parent steps, absolute paths, drive letters and a leading backslash must each resolve to an
// empty string, never to a path outside the tree.
void DataPathsTest::refusesEscapes_data() {
    QTest::addColumn<QString>("relative");
    QTest::newRow("parent") << "Data\\..\\..\\etc\\passwd";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("drive") << "C:\\Windows";
    QTest::newRow("backslash root") << "\\Data";
}

void DataPathsTest::refusesEscapes() {
    QFETCH(QString, relative);
    QVERIFY(resolvePath(relative).isEmpty());
}

// The boolean of strokeMovie picks the flat hzbs folder (true) or a book<n> subfolder (false).
void DataPathsTest::layoutPatterns() {
    const QString rj = QStringLiteral("rj");
    const auto p = [this](const char* relative) {
        return m_data->path(QString::fromUtf8(relative));
    };
    QCOMPARE(paths::settingsFile(), p("Data/systxt/Set.ini"));
    QCOMPARE(paths::pinyinUnitMovie(), p("zcxx.swf"));
    QCOMPARE(paths::promptSound(QStringLiteral("think.mp3")), p("Data/sndsoft/think.mp3"));
    QCOMPARE(paths::pinyinMovie(QStringLiteral("yuɑn")), p("Data/Res/pinyin/yuɑn.swf"));
    QCOMPARE(paths::charFile(rj, 3), p("Data/rj/xml/hanzi3.xml"));
    QCOMPARE(paths::unitSummaryFile(rj, 4), p("Data/rj/xml/book4_dyzs.xml"));
    QCOMPARE(paths::keyPointFile(rj, 5), p("Data/rj/xml/book5.xml"));
    QCOMPARE(paths::narration(rj, QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01")),
             p("Data/rj/lessonread/010101.mp3"));
    QCOMPARE(paths::strokeMovie(rj, QStringLiteral("我"), true, 3), p("Data/rj/hzbs/我.swf"));
    QCOMPARE(paths::strokeMovie(rj, QStringLiteral("我"), false, 3),
             p("Data/rj/hzbs/book3/我.swf"));
}

// A name containing a separator or "..", or an empty name, yields an empty path. isSafeFileName
// rejects a newline but accepts characters such as ( ) + =.
void DataPathsTest::dataNamesStayInside() {
    const QString rj = QStringLiteral("rj");
    QVERIFY(paths::pinyinMovie(QStringLiteral("../../../x")).isEmpty());
    QVERIFY(paths::narration(rj, QStringLiteral("../"), QString(), QString()).isEmpty());
    QVERIFY(paths::wordSound(rj, QStringLiteral("a\\..\\..\\b")).isEmpty());
    QVERIFY(paths::strokeMovie(rj, QStringLiteral("/"), true, 1).isEmpty());
    QVERIFY(paths::charFile(QStringLiteral(".."), 1).isEmpty());
    QVERIFY(paths::promptSound(QString()).isEmpty());
    QVERIFY(!isSafeFileName(QStringLiteral("a\nb")));
    QVERIFY(isSafeFileName(QStringLiteral("5L2g(z)+=")));
}

void DataPathsTest::layoutOfAnEdition_data() {
    QTest::addColumn<QString>("edition");
    QTest::newRow("edition") << "rj";
    QTest::newRow("other spelling") << "RJ";
    QTest::newRow("edition leaving the data folder") << "..";
    QTest::newRow("no edition") << "";
}

// "rj" and "RJ" give non-empty paths in both forms. ".." and "" make every path empty, since the
// edition itself is not a safe file name. For the safe rows, charFile(1) must land on the file
// written under Data/rj, whatever case the edition was given in.
void DataPathsTest::layoutOfAnEdition() {
    // The layout names the same files as the path patterns given the edition.
    QFETCH(QString, edition);
    m_data->writeFile(QStringLiteral("Data/rj/xml/hanzi1.xml"), "x");
    const DataLayout layout(edition);
    const QString sound = QStringLiteral("5L2g");
    const QString c = QStringLiteral("我");
    const std::vector<std::pair<QString, QString>> pairs{
        {layout.tocFile(), paths::tocFile(edition)},
        {layout.charFile(1), paths::charFile(edition, 1)},
        {layout.wordFile(2), paths::wordFile(edition, 2)},
        {layout.keyPointFile(3), paths::keyPointFile(edition, 3)},
        {layout.unitSummaryFile(4), paths::unitSummaryFile(edition, 4)},
        {layout.wordSound(sound), paths::wordSound(edition, sound)},
        {layout.sentenceSound(sound), paths::sentenceSound(edition, sound)},
        {layout.narration("01", "02", "03"), paths::narration(edition, "01", "02", "03")},
        {layout.strokeMovie(c, true, 3), paths::strokeMovie(edition, c, true, 3)},
        {layout.strokeMovie(c, false, 3), paths::strokeMovie(edition, c, false, 3)},
    };
    const bool safe = isSafeFileName(edition);
    for (const auto& [fromLayout, fromPattern] : pairs) {
        QCOMPARE(fromLayout, fromPattern);
        QCOMPARE(fromLayout.isEmpty(), !safe);
    }
    if (safe)
        QCOMPARE(layout.charFile(1), m_data->path(QStringLiteral("Data/rj/xml/hanzi1.xml")));
}

QTEST_GUILESS_MAIN(DataPathsTest)
#include "tst_data_paths.moc"
