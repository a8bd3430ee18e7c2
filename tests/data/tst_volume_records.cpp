// A volume's character file read once: the answers are those of the free readers
// on the same file, and a file changed on disk is read again.
#include "data/atomic_file.h"
#include "data/volume_records.h"
#include "data/xml_file.h"
#include "data_fixture.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

using namespace linvora;
using namespace linvora::testing;

namespace {

// Substring keys (xlesson101, lesson1010), a repeated character and a reading only
// a later record has.
std::vector<CharRecord> lessonRows() {
    // The same six rows as the textbook test's lesson data, so the cached answers can be checked
    // against the free readers on identical content.
    return {
        {"lesson101", "天", "tiān", "0"}, {"lesson101", "地", "dì", "1", "de"},
        {"lesson102", "人", "rén"},       {"xlesson101", "你", "nǐ"},
        {"lesson101", "天", "tiān", "1"}, {"lesson1010", "长", "zhǎng", "1", QString(), "cháng"},
    };
}

// Records lacking the character (lesson101), the reading (lesson103) or the mark.
std::vector<TextbookRecord> incompleteRows() {
    // Attribute names come from CharRecord's Latin-1 constants. Values are decoded as UTF-8
    // because they hold Chinese and tone-marked pinyin.
    const auto attr = [](const char* name, const char* value) {
        return std::pair{QString::fromLatin1(name), QString::fromUtf8(value)};
    };
    return {
        {"lesson101", {attr(CharRecord::kPinYin1, "tiān"), attr(CharRecord::kMustWrite, "1")}},
        textbookRecord({"lesson102", "地", "dì"}),
        {"lesson103", {attr(CharRecord::kChinese, "人"), attr(CharRecord::kMustWrite, "1")}},
        {"lesson104", {attr(CharRecord::kChinese, "山"), attr(CharRecord::kPinYin1, "shān")}},
    };
}

// What a lesson selection filled in before the file was parsed once per lesson.
LessonCharLists listsByFreeReaders(const QString& path, const QString& key) {
    // master starts empty. Each ReadLessonList call replaces it, so the result carries the side
    // lists from the PinYin1 call.
    MasterLists master;
    const auto chars = ReadLessonList(path, key, QStringLiteral("Chinese"), master);
    // PinYin1 is read only when the Chinese read succeeded.
    const auto pinyins =
        chars ? ReadLessonList(path, key, QStringLiteral("PinYin1"), master) : std::nullopt;
    // Any failure gives an empty LessonCharLists, which lessonChars must then equal.
    if (!chars || !pinyins)
        return {};
    return {*chars, *pinyins, master};
}

// Turns character rows into the XML bytes of a record file, through textbookRecord and recordsXml.
QByteArray charFile(const std::vector<CharRecord>& rows) {
    std::vector<TextbookRecord> records;
    for (const CharRecord& row : rows)
        records.push_back(textbookRecord(row));
    return recordsXml(records);
}

// Characters of one lesson from the cached records, used by the change tests.
QStringList charsOf(const VolumeRecords& records, const QString& key) {
    return records.lessonChars(key).chars;
}

} // namespace

// VolumeRecords hands out shared records per path. The checks here: the same answers as the free
// readers, the same object while a file is unchanged, a new object after a change, and a fresh
// read once a missing file appears.
class VolumeRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lessonLists_data();
    void lessonLists();
    void charLookups_data();
    void charLookups();
    void sharedWhileUnchanged();
    void readAgainWhenChanged_data();
    void readAgainWhenChanged();
    void missingFilesAreNotKept();
    void keepsTheLastVolumes();

private:
    // Shared by every slot. Only initTestCase writes into it, so the files stay unchanged for the
    // whole run.
    DataFixture m_data;
};

// Runs once before the other slots; broken.xml never closes its lesson101 element.
void VolumeRecordsTest::initTestCase() {
    m_data.writeFile(QStringLiteral("hanzi1.xml"), charFile(lessonRows()));
    m_data.writeRecords(QStringLiteral("incomplete.xml"), incompleteRows());
    m_data.writeFile(QStringLiteral("broken.xml"), "<root><lesson101 Chinese=\"5aSp\"></root>");
}

void VolumeRecordsTest::lessonLists_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("attribute");
    // Each row names a file, a lesson key and an attribute; the last two rows cover a malformed
    // and a missing file.
    const auto row = [](const char* name, const char* file, const char* key, const char* attr) {
        QTest::newRow(name) << file << key << attr;
    };
    row("names containing the key, repeated character", "hanzi1.xml", "lesson101", "Chinese");
    row("readings", "hanzi1.xml", "lesson101", "PinYin1");
    row("longer key", "hanzi1.xml", "lesson1010", "PinYin3");
    row("one record", "hanzi1.xml", "lesson102", "Chinese");
    row("no record", "hanzi1.xml", "lesson301", "Chinese");
    row("attribute nobody has", "hanzi1.xml", "lesson101", "NoSuch");
    row("record without the character", "incomplete.xml", "lesson101", "Chinese");
    row("character without its reading", "incomplete.xml", "lesson103", "Chinese");
    row("reading missing", "incomplete.xml", "lesson103", "PinYin1");
    row("without the mark", "incomplete.xml", "lesson104", "PinYin1");
    row("complete among incomplete", "incomplete.xml", "lesson102", "PinYin1");
    row("malformed file", "broken.xml", "lesson101", "Chinese");
    row("missing file", "none.xml", "lesson101", "Chinese");
}

void VolumeRecordsTest::lessonLists() {
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QString, attribute);
    const QString path = m_data.path(file);
    // open is called for broken and missing files as well, and must still return an object that
    // answers.
    const auto records = VolumeRecords::open(path);

    // Stale side lists show whether a failure leaves them alone.
    const MasterLists stale{{QStringLiteral("旧")}, {QStringLiteral("jiù")}};
    // Both reads start from the same stale side lists, so replacement on success and no change on
    // failure are compared alike.
    MasterLists expectedMaster = stale;
    MasterLists master = stale;
    const auto expected = ReadLessonList(path, key, attribute, expectedMaster);
    // The optional results must match, failures included.
    QCOMPARE(records->lessonList(key, attribute, master), expected);
    QCOMPARE(master.chars, expectedMaster.chars);
    QCOMPARE(master.pinyins, expectedMaster.pinyins);

    // lessonChars gathers characters, readings and side lists in one call; the result must equal
    // the two separate free reads.
    const LessonCharLists lists = records->lessonChars(key);
    const LessonCharLists reference = listsByFreeReaders(path, key);
    QCOMPARE(lists.chars, reference.chars);
    QCOMPARE(lists.pinyins, reference.pinyins);
    QCOMPARE(lists.master.chars, reference.master.chars);
    QCOMPARE(lists.master.pinyins, reference.master.pinyins);
}

void VolumeRecordsTest::charLookups_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("attribute");
    const auto row = [](const char* name, const char* file, const char* key, const char* c,
                        const char* attr) { QTest::newRow(name) << file << key << c << attr; };
    row("reading", "hanzi1.xml", "lesson101", "地", "PinYin1");
    row("empty attribute", "hanzi1.xml", "lesson101", "天", "PinYin2");
    row("first of two records", "hanzi1.xml", "lesson101", "天", "bx_shengzi");
    row("exact element name", "hanzi1.xml", "lesson1010", "长", "PinYin3");
    row("substring name not matched", "hanzi1.xml", "lesson101", "你", "PinYin1");
    row("missing attribute", "incomplete.xml", "lesson103", "人", "PinYin1");
    row("quote in value", "hanzi1.xml", "lesson101", "\"]|//*[\"", "PinYin1");
    row("odd key", "hanzi1.xml", "lesson1'01", "天", "PinYin1");
    row("malformed file", "broken.xml", "lesson101", "天", "Chinese");
    row("missing file", "none.xml", "lesson101", "天", "Chinese");
}

void VolumeRecordsTest::charLookups() {
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QString, character);
    QFETCH(QString, attribute);
    pugi::xml_document doc;
    // The load result is ignored. For broken.xml and none.xml the free lookup runs on whatever
    // document is left, and the cached answer must equal it.
    loadXmlFile(m_data.path(file), doc);
    const RecordQuery query = charRecordQuery(key, character);
    QCOMPARE(VolumeRecords::open(m_data.path(file))->findCharAttr(query, attribute),
             FindCharAttr(doc, query, attribute));
}

void VolumeRecordsTest::sharedWhileUnchanged() {
    const QString path = m_data.path(QStringLiteral("hanzi1.xml"));
    const auto first = VolumeRecords::open(path);
    QVERIFY(first->isReadable());
    // Unchanged file: the same shared object comes back.
    QCOMPARE(VolumeRecords::open(path), first);
    // Opening another volume in between does not drop the first one.
    QVERIFY(VolumeRecords::open(m_data.path(QStringLiteral("incomplete.xml"))) != first);
    QCOMPARE(VolumeRecords::open(path), first);
}

void VolumeRecordsTest::readAgainWhenChanged_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("rewritten with another size") << "size";
    QTest::newRow("same size, another time") << "time";
    QTest::newRow("renamed over, same size and time") << "rename";
}

void VolumeRecordsTest::readAgainWhenChanged() {
    QFETCH(QString, how);
    DataFixture data;
    const QString path = data.path(QStringLiteral("hanzi2.xml"));
    data.writeFile(QStringLiteral("hanzi2.xml"), charFile({{"lesson101", "天", "tiān"}}));
    // Modification time before any change, reused below to hide the renamed file's change.
    const QDateTime written = QFileInfo(path).lastModified();
    const auto before = VolumeRecords::open(path);
    QCOMPARE(charsOf(*before, QStringLiteral("lesson101")), QStringList{QStringLiteral("天")});

    // 地 and 天 take the same number of bytes, so only the content differs.
    const QByteArray sameSize = charFile({{"lesson101", "地", "tiān"}});
    // Opened ReadWrite only to set its modification time, and closed before the next open.
    QFile file(path);
    if (how == u"size") {
        data.writeFile(QStringLiteral("hanzi2.xml"), charFile({{"lesson101", "天地", "tiān"}}));
    } else if (how == u"time") {
        data.writeFile(QStringLiteral("hanzi2.xml"), sameSize);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Same size, with the time moved 60 seconds later.
        QVERIFY(file.setFileTime(written.addSecs(60), QFileDevice::FileModificationTime));
    } else {
        // Replaced by rename with the same size, then given the original time, so neither size nor
        // time shows the change.
        QVERIFY(writeFileAtomically(path, sameSize));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    file.close();

    const auto after = VolumeRecords::open(path);
    // The change is noticed in all three cases, the rename included, and a new object is returned.
    QVERIFY(after != before);
    QVERIFY(charsOf(*after, QStringLiteral("lesson101")) != QStringList{QStringLiteral("天")});
    // Whoever still holds the old records keeps a consistent view of them.
    QCOMPARE(charsOf(*before, QStringLiteral("lesson101")), QStringList{QStringLiteral("天")});
    // The newly read records are cached in turn.
    QCOMPARE(VolumeRecords::open(path), after);
}

void VolumeRecordsTest::missingFilesAreNotKept() {
    DataFixture data;
    const QString path = data.path(QStringLiteral("hanzi3.xml"));
    // A missing file still yields an object. It reports unreadable, and lookups give the
    // single-space not-found value.
    const auto missing = VolumeRecords::open(path);
    QVERIFY(!missing->isReadable());
    QCOMPARE(missing->findCharAttr(charRecordQuery(QStringLiteral("lesson101"), "天"),
                                   QStringLiteral("PinYin1")),
             QStringLiteral(" "));
    data.writeFile(QStringLiteral("hanzi3.xml"), charFile({{"lesson101", "天", "tiān"}}));
    // The missing result was not kept: once the file exists it is read.
    const auto found = VolumeRecords::open(path);
    QVERIFY(found->isReadable());
    QCOMPARE(found->findCharAttr(charRecordQuery(QStringLiteral("lesson101"), "天"),
                                 QStringLiteral("PinYin1")),
             QStringLiteral("tiān"));
}

void VolumeRecordsTest::keepsTheLastVolumes() {
    // Memory stays bounded: after many other volumes the first is read again.
    DataFixture data;
    std::vector<QString> paths;
    // Twelve volumes, all with the same content.
    for (int n = 1; n <= 12; ++n) {
        paths.push_back(data.path(QStringLiteral("hanzi%1.xml").arg(n)));
        data.writeFile(QStringLiteral("hanzi%1.xml").arg(n),
                       charFile({{"lesson101", "天", "tiān"}}));
    }
    const auto first = VolumeRecords::open(paths.front());
    // Opening all twelve in order pushes the first out, even though the test still holds first.
    for (const QString& path : paths)
        VolumeRecords::open(path);
    // A new object shows the first volume was read again.
    QVERIFY(VolumeRecords::open(paths.front()) != first);
    const auto last = VolumeRecords::open(paths.back());
    // The most recently opened volume is still cached.
    QCOMPARE(VolumeRecords::open(paths.back()), last);
}

QTEST_GUILESS_MAIN(VolumeRecordsTest)
#include "tst_volume_records.moc"
