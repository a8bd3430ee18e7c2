// The test-paper reader on small hand-written files: every question type decoded,
// the lesson filter, numbering, points, the stop at a missing attribute, and
// broken or odd files.
#include "data/data_paths.h"
#include "data/text_codec.h"
#include "testpapers/test_paper.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace linvora;

// Attribute name and plain value of a question element.
using Attrs = QList<std::pair<QString, QString>>;
// Registering Attrs and EntryProblem as metatypes lets them serve as QTest data columns, which
// presenceStops and badKeys read back with QFETCH.
Q_DECLARE_METATYPE(Attrs)
Q_DECLARE_METATYPE(linvora::EntryProblem)

namespace {

// Single-line Base64 of the UTF-8 text, as the data files store values.
QString b64(const QString& text) {
    // toBase64 with default options adds no line breaks, and its output is pure ASCII, so reading
    // it as Latin-1 is exact.
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// One question element; every value but item13 is encoded.
QString element(const QString& name, const Attrs& attrs) {
    // Attributes are written in list order, so the order in the Attrs list is the order in the
    // XML.
    QString xml = u'<' + name;
    // item13 is the one attribute left unencoded, so the points tests can feed raw strings such as
    // " 12 " or "-5" straight through; toHtmlEscaped keeps quotes and ampersands from breaking the
    // attribute.
    for (const auto& [key, value] : attrs)
        xml += QStringLiteral(" %1=\"%2\"")
                   .arg(key, key == u"item13" ? value.toHtmlEscaped() : b64(value));
    // Each element ends with a newline, which is why document() joins elements with no separator.
    return xml + QStringLiteral("/>\n");
}

// Wraps the elements in a <paper> root under a UTF-8 declaration; paper() then writes the result
// as UTF-8 bytes.
QString document(const QStringList& elements) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<paper>\n") +
           elements.join(QString()) + QStringLiteral("</paper>\n");
}

// The attributes a type reads, filled with plain values, plus overrides.
Attrs question(int type, const Attrs& overrides = {}) {
    // Defaults cover ty, item1 to item9, and item11 to item13 plus the sound attributes; item10 is
    // never added, and item13 defaults to the plain value "2".
    Attrs attrs = {{u"ty"_qs, QString::number(type)},
                   {u"item12"_qs, QString()},
                   {u"bt"_qs, u"题目"_qs},
                   {u"item1"_qs, QString()},
                   {u"item2"_qs, QString()}};
    // Fills item3 through item9 inclusive, placing them between item2 and item11.
    for (int i = 3; i <= 9; ++i)
        attrs.append({QStringLiteral("item%1").arg(i), QString()});
    attrs += Attrs{{u"item11"_qs, QString()},
                   {u"item13"_qs, u"2"_qs},
                   {u"topicsnd"_qs, QString()},
                   {u"snd_type"_qs, QString()}};
    // Each override key must be one of the defaults above; the value "<absent>" removes the
    // attribute instead of setting it, which is how presenceStops builds an element that lacks
    // one.
    for (const auto& [key, value] : overrides) {
        auto it =
            std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.first == key; });
        if (value == u"<absent>")
            attrs.erase(it);
        else
            it->second = value;
    }
    // The list keeps the default order, with removed attributes simply missing.
    return attrs;
}

// One temporary directory serves as the program folder for every slot; each fixture writes its
// files under Data/rj inside it.
class TestReader : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The "rj" layout is the one whose files live under Data/rj, which both write() paths and
    // media() expectations assume.
    DataLayout m_layout{u"rj"_qs};

    // Creates missing parent folders and truncates any earlier fixture at the same path; a write
    // failure aborts the run, since every later check would read the wrong file.
    QString write(const QString& relative, const QByteArray& bytes) {
        const QString path = m_dir.path() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write fixture");
        file.write(bytes);
        return path;
    }
    // A comprehensive paper of volume 2 made of these elements.
    TestPaper paper(const QStringList& elements, PaperKind kind = PaperKind::Comprehensive) {
        // Every call overwrites the same book2/卷.xml, so each test reads only the elements it
        // passes here.
        write(u"Data/rj/ceshi/book2/卷.xml"_qs, document(elements).toUtf8());
        TestPaperOptions options{kind, QString(), m_layout, 2};
        // Reads back through the layout's own path for volume 2 and paper 卷, so the file written
        // just above must be the file the layout resolves.
        return readTestPaperFile(m_layout.testPaperFile(2, u"卷"_qs), options);
    }
    // Builds the absolute path the reader is expected to produce for a picture or sound under
    // Data/rj.
    QString media(const QString& relative) { return m_dir.path() + u"/Data/rj/"_qs + relative; }

private slots:
    // A failed temporary directory would make every fixture write fail, so it is checked first.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Pointing the program folder at the temporary directory makes every Data/... path the
        // reader resolves fall inside it.
        setProgramFolder(m_dir.path());
    }

    // One element of every type, read with its decoded values and derived fields.
    void everyTypeDecoded() {
        // The expected clip file name comes from the same SoundFileName mapping; the first
        // element's topicsnd carries surrounding spaces, so the reader is expected to trim them
        // before mapping.
        const QString clipName = SoundFileName(u"听一听"_qs);
        // The warning belongs to the second element, index 1, whose key "蓝|" leaves one blank
        // empty.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"element 1 <q>: a blank has"_qs));
        // Fifteen elements, one for each type from 1 to 15, in that order, so entry i has type i +
        // 1.
        const TestPaper p = paper({
            element(u"q"_qs, question(1, {{u"item1"_qs, u"小(  )上(  )。"_qs},
                                          {u"item2"_qs, u"鸟|树"_qs},
                                          {u"item12"_qs, u"niao.png"_qs},
                                          {u"item11"_qs, u"right"_qs},
                                          {u"item5"_qs, u"not read"_qs},
                                          {u"topicsnd"_qs, u" 听一听 "_qs}})),
            element(u"q"_qs, question(2, {{u"item1"_qs, u"﹏_天﹏_"_qs},
                                          {u"item2"_qs, u"蓝|"_qs},
                                          {u"topicsnd"_qs, u"听一听"_qs},
                                          {u"snd_type"_qs, u"词语"_qs}})),
            element(u"q"_qs, question(3, {{u"item1"_qs, u"选"_qs},
                                          {u"item2"_qs, u"甲"_qs},
                                          {u"item3"_qs, u"听一听.MP3"_qs},
                                          {u"item4"_qs, u"丙"_qs},
                                          {u"item5"_qs, QString()},
                                          {u"item6"_qs, u"C"_qs},
                                          {u"item7"_qs, u"2"_qs}})),
            element(u"q"_qs, question(4, {{u"item2"_qs, u"a"_qs},
                                          {u"item3"_qs, u"b"_qs},
                                          {u"item4"_qs, u"c"_qs},
                                          {u"item5"_qs, u"d"_qs},
                                          {u"item8"_qs, u"24"_qs}})),
            element(u"q"_qs, question(5, {{u"item2"_qs, u"a"_qs},
                                          {u"item3"_qs, u"b"_qs},
                                          {u"item8"_qs, u"12"_qs},
                                          {u"item12"_qs, u"abcd"_qs},
                                          {u"item11"_qs, u"<absent>"_qs}})),
            element(u"q"_qs, question(6, {{u"item1"_qs, u"一"_qs}, {u"item9"_qs, u" 143625 "_qs}})),
            element(u"q"_qs, question(7, {{u"item1"_qs, u"我"_qs},
                                          {u"item2"_qs, u"在"_qs},
                                          {u"item3"_qs, u"再"_qs},
                                          {u"item4"_qs, u"家，"_qs},
                                          {u"item5"_qs, u"做"_qs},
                                          {u"item6"_qs, u"作"_qs},
                                          {u"item8"_qs, u"14"_qs}})),
            element(u"q"_qs, question(8, {{u"item1"_qs, u"甲(     )乙(     )"_qs},
                                          {u"item2"_qs, u"√|×"_qs},
                                          {u"item12"_qs, u"tu.png"_qs},
                                          {u"item11"_qs, u"left"_qs}})),
            element(u"q"_qs, question(9, {{u"item1"_qs, u"写"_qs}, {u"item2"_qs, QString()}})),
            element(u"q"_qs, question(10, {{u"item1"_qs, u"短文"_qs}})),
            element(u"q"_qs, question(11, {{u"item1"_qs, u"(  )"_qs}, {u"item2"_qs, u"任意"_qs}})),
            element(u"q"_qs, question(12, {{u"item1"_qs, u"﹏_"_qs},
                                           {u"item2"_qs, u"任意"_qs},
                                           {u"item12"_qs, u"ɡou1.png"_qs},
                                           {u"item11"_qs, u"top"_qs},
                                           {u"topicsnd"_qs, u"听一听"_qs},
                                           {u"snd_type"_qs, u"词语"_qs}})),
            element(u"q"_qs, question(13, {{u"bt"_qs, u"二、练习"_qs}, {u"item1"_qs, u"注"_qs}})),
            element(u"q"_qs,
                    question(14, {{u"item1"_qs, u"春天来了"_qs}, {u"item2"_qs, u"春天|来"_qs}})),
            element(u"q"_qs, question(15, {{u"item1"_qs, u"a_______b______________"_qs},
                                           {u"item2"_qs, u"x|y|z"_qs}})),
        });
        QVERIFY(p.fileOk);
        QVERIFY(!p.stop);
        QCOMPARE(p.entries.size(), size_t(15));
        for (int i = 0; i < 15; ++i)
            QCOMPARE(int(p.entries[size_t(i)].type), i + 1);

        const TestEntry& t1 = p.entries[0];
        QCOMPARE(t1.title, u"题目"_qs);
        QCOMPARE(t1.answers, QStringList({u"鸟"_qs, u"树"_qs}));
        // Positions are character indexes of each "(": in "小(  )上(  )。" the first "(" is at 1, and
        // 小, (, two spaces, ) and 上 fill 0 to 5, so the second "(" is at 6.
        QCOMPARE(t1.markerPositions, QList<int>({1, 6}));
        // item5 is set in the fixture but left empty on the entry, because type 1 does not read
        // it.
        QCOMPARE(t1.items[5], QString()); // type 1 does not read item5
        QVERIFY(t1.hasPicture);
        QCOMPARE(t1.placement, PicturePlacement::Right);
        // Question pictures resolve under TestPicture/book<volume>/ with the item12 name.
        QCOMPARE(t1.picturePath, media(u"TestPicture/book2/niao.png"_qs));
        QCOMPARE(t1.questionClip, media(u"TestSound/book2/"_qs + clipName + u".mp3"_qs));
        QCOMPARE(t1.problem, EntryProblem::None);
        QCOMPARE(t1.possibleLoss(), 4);

        const TestEntry& t2 = p.entries[1];
        // Splitting on "|" keeps the empty part after a trailing bar, so there are two answers for
        // the two markers.
        QCOMPARE(t2.answers, QStringList({u"蓝"_qs, QString()})); // trailing "|" keeps a part
        QCOMPARE(t2.problem, EntryProblem::BadAnswerKey);         // an empty blank is no key
        // Here each marker is the start of a "﹏_" pair: ﹏ sits at 0, _ at 1, 天 at 2 and the next ﹏
        // at 3.
        QCOMPARE(t2.markerPositions, QList<int>({0, 3}));
        QVERIFY(!t2.hasPicture);
        // snd_type "词语" sends the clip to the shared sound/ folder instead of TestSound/book2/.
        QCOMPARE(t2.questionClip, media(u"sound/"_qs + clipName + u".mp3"_qs)); // word recording

        const TestEntry& t3 = p.entries[2];
        // Options come from item2 to item5 as A to D; the empty item5 stops the list at three.
        QCOMPARE(t3.options.size(), size_t(3)); // empty D ends the list
        QVERIFY(!t3.options[0].isSound);
        // item3 ends in ".MP3", and the match ignores case, so it becomes a sound option with its
        // clip under TestSound/book2/.
        QVERIFY(t3.options[1].isSound);
        QCOMPARE(t3.options[1].clip, media(u"TestSound/book2/"_qs + clipName + u".mp3"_qs));
        // Letter C in item6 becomes zero-based index 2.
        QCOMPARE(t3.correctOptions, QList<int>({2}));
        // optionColumns is taken from item7.
        QCOMPARE(t3.optionColumns, 2);
        QCOMPARE(t3.questionClip, QString());

        const TestEntry& t4 = p.entries[3];
        QCOMPARE(t4.options.size(), size_t(4));
        // item8 "24" names the second and fourth options in one-based digits, stored zero-based as
        // 1 and 3 and printed as the letters BD in the key.
        QCOMPARE(t4.correctOptions, QList<int>({1, 3}));
        QCOMPARE(t4.answerKeyLine(), u"第4题：BD"_qs);

        const TestEntry& t5 = p.entries[4];
        QCOMPARE(t5.options.size(), size_t(2));
        // A picture name of this length counts as no picture, so the missing item11 does not end
        // the paper.
        QVERIFY(!t5.hasPicture); // four characters: item11 not even read

        const TestEntry& t6 = p.entries[5];
        // item9 is trimmed and read two digits per link, so " 143625 " gives 14, 36 and 25, and
        // six digits make three rows.
        QCOMPARE(t6.matchingRows, 3);
        QCOMPARE(t6.matchingLinks, (std::vector<std::pair<int, int>>{{1, 4}, {3, 6}, {2, 5}}));
        QCOMPARE(t6.body(), u"一"_qs);

        const TestEntry& t7 = p.entries[6];
        // The digits in item8 number the pair words in order (在 1, 再 2, 做 3, 作 4), so "14" strikes
        // 在 and 作, as the key line shows.
        QCOMPARE(t7.wordPairs, 2);
        QCOMPARE(t7.struckWords, QList<int>({1, 4}));
        QCOMPARE(t7.possibleLoss(), 4);
        QCOMPARE(t7.answerKeyLine(), u"第7题：在作"_qs);

        const TestEntry& t8 = p.entries[7];
        QCOMPARE(t8.answers, QStringList({u"√"_qs, u"×"_qs}));
        // In "甲(     )乙(     )" the five spaces put the first ")" at 7, 乙 at 8 and the second "("
        // at 9.
        QCOMPARE(t8.markerPositions, QList<int>({1, 9}));
        QVERIFY(!t8.hasPicture); // true/false never shows one
        // item11 is still read and kept for type 8, even though the picture is never shown.
        QCOMPARE(t8.items[11], u"left"_qs);

        // With item2 empty, a hand-marked entry's key line falls back to 略.
        QVERIFY(p.entries[8].isHandMarked());
        QCOMPARE(p.entries[8].answerKeyLine(), u"第9题：略"_qs);
        QCOMPARE(p.entries[9].body(), u"短文"_qs);
        // Passages (type 10) take no running number and keep 0.
        QCOMPARE(p.entries[9].number, 0);
        // A single "(  )" gives one marker at 0; the test expects no points to be lost on this
        // entry.
        QCOMPARE(p.entries[10].markerPositions, QList<int>({0}));
        QCOMPARE(p.entries[10].possibleLoss(), 0);

        const TestEntry& t12 = p.entries[11];
        QCOMPARE(t12.picturePath, media(u"TestPicture/book2/gou1.png"_qs)); // script ɡ → g
        QCOMPARE(t12.questionClip, media(u"TestSound/book2/"_qs + clipName + u".mp3"_qs));

        // A heading (type 13) takes its title from bt and its body from item1.
        QCOMPARE(p.entries[12].title, u"二、练习"_qs);
        QCOMPARE(p.entries[12].body(), u"注"_qs);
        QCOMPARE(p.entries[13].answers, QStringList({u"春天"_qs, u"来"_qs}));
        // In "a_______b______________" the blanks are runs of seven underscores: 1 to 7, then the
        // fourteen underscores from 9 split at 16, giving three markers for the three answers x, y
        // and z.
        QCOMPARE(p.entries[14].markerPositions, QList<int>({1, 9, 16}));
        QCOMPARE(p.entries[14].problem, EntryProblem::None);
    }

    void sectionFilter_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QStringList>("taken");
        // Each name taken contains the filter text c1s1, while c1s2_1 and c11s1_1 do not, so
        // c1s12_1 and xc1s1 are taken too.
        QTest::newRow("c1s1 takes c1s10..c1s19")
            << 1 << 1 << QStringList{u"c1s1_1"_qs, u"c1s12_1"_qs, u"xc1s1"_qs};
        QTest::newRow("c3s12") << 3 << 12 << QStringList{u"c3s12_a"_qs};
        // A unit with no matching element still reads as a good file with no entries.
        QTest::newRow("no element") << 4 << 1 << QStringList{};
    }
    void sectionFilter() {
        QFETCH(int, unit);
        QFETCH(int, lesson);
        QFETCH(QStringList, taken);
        QStringList elements;
        for (const QString& name : {u"c1s1_1"_qs, u"c1s2_1"_qs, u"c1s12_1"_qs, u"c11s1_1"_qs,
                                    u"xc1s1"_qs, u"c3s12_a"_qs, u"c3s1_a"_qs})
            elements << element(name, question(9));
        // The lesson test file for volume 3 is LessonTest3.xml under Data/rj/xml.
        write(u"Data/rj/xml/LessonTest3.xml"_qs, document(elements).toUtf8());
        const TestPaper p = readLessonTest(m_layout, 3, unit, lesson);
        QVERIFY(p.fileOk);
        QStringList names;
        for (const TestEntry& e : p.entries)
            names << e.elementName;
        QCOMPARE(names, taken);
        QCOMPARE(lessonSectionFilter(3, 12), u"c3s12"_qs);
    }

    // Headings reset the running number; passages take none; the key follows.
    void numberingAndKey() {
        // Expected numbering: headings, passages and type 14 take 0; other entries count up from 1
        // and restart after each heading.
        const TestPaper p = paper({
            element(u"q"_qs, question(13, {{u"bt"_qs, u"一、看拼音"_qs}})),
            element(u"q"_qs, question(1, {{u"item1"_qs, u"(  )"_qs}, {u"item2"_qs, u"a"_qs}})),
            element(u"q"_qs, question(10)),
            element(u"q"_qs, question(3, {{u"item2"_qs, u"x"_qs}, {u"item6"_qs, u"A"_qs}})),
            element(u"q"_qs, question(14)),
            element(u"q"_qs, question(13, {{u"bt"_qs, u"二、判断"_qs}})),
            element(u"q"_qs,
                    question(8, {{u"item1"_qs, u"(     )(     )"_qs}, {u"item2"_qs, u"√|×"_qs}})),
            element(u"q"_qs, question(9, {{u"item2"_qs, u"参考"_qs}})),
        });
        QList<int> numbers;
        for (const TestEntry& e : p.entries)
            numbers << e.number;
        QCOMPARE(numbers, QList<int>({0, 1, 0, 2, 0, 0, 1, 2}));
        // The key lists headings and numbered entries only; the type 8 verdicts are joined with
        // "，", the choice prints its item6 letter, and the hand-marked entry prints its item2
        // text.
        QCOMPARE(answerKeyText(p),
                 u"一、看拼音\n第1题：a\n第2题：A\n二、判断\n第1题：√，×\n第2题：参考"_qs);
    }

    void points_data() {
        QTest::addColumn<QString>("item13");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("valid");
        // item13 is trimmed, and only plain digits count, so signs, fractions and letters all give
        // 0 and invalid.
        QTest::newRow("number") << u"5"_qs << 5 << true;
        QTest::newRow("spaces around") << u" 12 "_qs << 12 << true;
        QTest::newRow("letters") << u"abc"_qs << 0 << false;
        QTest::newRow("negative") << u"-5"_qs << 0 << false;
        QTest::newRow("plus sign") << u"+3"_qs << 0 << false;
        QTest::newRow("fraction") << u"1.5"_qs << 0 << false;
        QTest::newRow("empty") << QString() << 0 << false;
        // 99999999999 is beyond the int range and is rejected, while 999999999 fits and is capped
        // at the 100 a whole paper is worth.
        QTest::newRow("huge") << u"99999999999"_qs << 0 << false;
        QTest::newRow("the whole paper") << u"100"_qs << 100 << true;
        QTest::newRow("more than a paper") << u"999999999"_qs << 100 << true;
    }
    void points() {
        QFETCH(QString, item13);
        QFETCH(int, points);
        QFETCH(bool, valid);
        // The key "1423" is a valid matching key, so only the points vary from row to row.
        const TestPaper p = paper(
            {element(u"q"_qs, question(6, {{u"item13"_qs, item13}, {u"item9"_qs, u"1423"_qs}}))});
        QCOMPARE(p.entries.size(), size_t(1));
        QCOMPARE(p.entries[0].points, points);
        QCOMPARE(p.entries[0].pointsValid, valid);
        // For this matching entry the possible loss equals its points, including 0 when they are
        // invalid.
        QCOMPARE(p.entries[0].possibleLoss(), points);
    }

    // A missing attribute the element's type reads ends the paper there.
    void presenceStops_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<Attrs>("changes");
        // The kind is stored as an int so that the column needs no registered type; it is cast
        // back to PaperKind in presenceStops.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("missing"); // empty: the paper is read whole
        const int lesson = int(PaperKind::LessonTest);
        const int comp = int(PaperKind::Comprehensive);
        QTest::newRow("ty") << 1 << Attrs{{u"ty"_qs, u"<absent>"_qs}} << comp << u"ty"_qs;
        // An unknown type still needs item12, so that attribute is read before the type is
        // checked.
        QTest::newRow("item12 of unknown type")
            << 99 << Attrs{{u"item12"_qs, u"<absent>"_qs}} << comp << u"item12"_qs;
        QTest::newRow("snd_type of type 1")
            << 1 << Attrs{{u"snd_type"_qs, u"<absent>"_qs}} << comp << u"snd_type"_qs;
        QTest::newRow("item11 of type 1, short picture name")
            << 1 << Attrs{{u"item11"_qs, u"<absent>"_qs}} << comp << u"item11"_qs;
        // For type 8, item11 is read only when there is a picture name, so its absence stops the
        // paper only in the next row.
        QTest::newRow("item11 of type 8, short picture name")
            << 8 << Attrs{{u"item11"_qs, u"<absent>"_qs}} << comp << QString();
        QTest::newRow("item11 of type 8, picture name")
            << 8 << Attrs{{u"item11"_qs, u"<absent>"_qs}, {u"item12"_qs, u"pic.png"_qs}} << comp
            << u"item11"_qs;
        // Type 9 needs item13 on a comprehensive paper but not in a lesson test, while type 3
        // needs it in both kinds.
        QTest::newRow("item13 of type 9, lesson test")
            << 9 << Attrs{{u"item13"_qs, u"<absent>"_qs}} << lesson << QString();
        QTest::newRow("item13 of type 9, paper")
            << 9 << Attrs{{u"item13"_qs, u"<absent>"_qs}} << comp << u"item13"_qs;
        QTest::newRow("item13 of type 3, lesson test")
            << 3 << Attrs{{u"item13"_qs, u"<absent>"_qs}} << lesson << u"item13"_qs;
        QTest::newRow("item9 of type 6")
            << 6 << Attrs{{u"item9"_qs, u"<absent>"_qs}} << comp << u"item9"_qs;
        QTest::newRow("item2 of type 13 is not read")
            << 13 << Attrs{{u"item2"_qs, u"<absent>"_qs}} << comp << QString();
        // An attribute that is present but empty counts as present.
        QTest::newRow("empty values are fine")
            << 15 << Attrs{{u"item1"_qs, QString()}, {u"item2"_qs, QString()}} << comp << QString();
    }
    void presenceStops() {
        QFETCH(int, type);
        QFETCH(Attrs, changes);
        QFETCH(int, kind);
        QFETCH(QString, missing);
        // A hand-marked element before the odd one, so the entries read before the stop can be
        // checked.
        const auto before = element(u"ok1"_qs, question(9));
        // The warning gives the zero-based element index and name, and it must match exactly.
        if (!missing.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("test paper: element 2 <odd> lacks "
                                                           "attribute \"%1\"; the paper ends "
                                                           "before it")
                                                .arg(missing)));
        // Elements 0 and 1 are read, element 2 stops the paper, and element 3 is never reached.
        const TestPaper p =
            paper({element(u"ok0"_qs, question(13)), before,
                   element(u"odd"_qs, question(type, changes)), element(u"after"_qs, question(9))},
                  PaperKind(kind));
        // A stop still counts as a readable file; only the entries after it are lost.
        QVERIFY(p.fileOk);
        if (missing.isEmpty()) {
            QVERIFY(!p.stop);
            QCOMPARE(p.entries.size(), size_t(4));
            return;
        }
        // The stop records the element's index, name and the attribute that was missing.
        QVERIFY(p.stop);
        QCOMPARE(p.stop->elementIndex, 2);
        QCOMPARE(p.stop->elementName, u"odd"_qs);
        QCOMPARE(attributeName(p.stop->attribute), missing);
        QCOMPARE(p.entries.size(), size_t(2));
        QCOMPARE(p.entries[1].elementName, u"ok1"_qs);
    }

    void badFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not XML") << QByteArray("PK\x03\x04 zip");
        QTest::newRow("unclosed") << QByteArray("<paper><q ty=\"MQ==\"");
        // One byte over the size limit is enough to reject the file before it is parsed.
        QTest::newRow("too large") << QByteArray(int(kMaxTestFileBytes) + 1, ' ');
    }
    void badFiles() {
        QFETCH(QByteArray, bytes);
        // Every row writes over LessonTest4.xml, and the warning is expected to name that file.
        write(u"Data/rj/xml/LessonTest4.xml"_qs, bytes);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^test paper: .*LessonTest4"_qs));
        const TestPaper p = readLessonTest(m_layout, 4, 1, 1);
        QVERIFY(!p.fileOk);
        QVERIFY(!p.fileError.isEmpty());
        QVERIFY(p.entries.empty());
    }
    void missingFiles() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^test paper: .*missing"_qs));
        // LessonTest9.xml is never written, so the read fails as a missing file.
        QVERIFY(!readLessonTest(m_layout, 9, 1, 1).fileOk);
        // A directory with a .xml name is not taken as a file.
        QDir().mkpath(m_dir.path() + u"/Data/rj/ceshi/book5/dir.xml"_qs);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^test paper: .*missing"_qs));
        QVERIFY(!readComprehensivePaper(m_layout, 5, u"dir"_qs).fileOk);
        // A paper name that would leave the folder names no file at all.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^test paper: "_qs));
        // The "../" in the paper name would leave the book5 folder, so no file is read and only
        // the generic prefix is matched.
        QVERIFY(!readComprehensivePaper(m_layout, 5, u"../book1/x"_qs).fileOk);
    }

    // Keys the marking could never match are flagged on the entry, not scored.
    void badKeys_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<Attrs>("values");
        QTest::addColumn<EntryProblem>("problem");
        const auto mismatch = EntryProblem::MarkerCountMismatch;
        const auto badKey = EntryProblem::BadAnswerKey;
        const auto none = EntryProblem::None;
        // A key must have an even number of digits, since links are read two digits at a time.
        QTest::newRow("type 6 odd length") << 6 << Attrs{{u"item9"_qs, u"14236"_qs}} << badKey;
        // With four digits there are two rows, so the digits 6 and 9 point at no item.
        QTest::newRow("type 6 digit out of range")
            << 6 << Attrs{{u"item9"_qs, u"1629"_qs}} << badKey;
        QTest::newRow("type 6 same column") << 6 << Attrs{{u"item9"_qs, u"1324"_qs}} << badKey;
        // Item 1 appears in two links.
        QTest::newRow("type 6 item twice") << 6 << Attrs{{u"item9"_qs, u"1214"_qs}} << badKey;
        // Eight digits make four rows, so every digit from 1 to 8 is in range.
        QTest::newRow("type 6 eight digits") << 6 << Attrs{{u"item9"_qs, u"12345678"_qs}} << none;
        // Only the capital letters of options that exist are accepted; E, a lowercase a, and C
        // with two options are all rejected.
        QTest::newRow("type 3 letter E")
            << 3 << Attrs{{u"item2"_qs, u"a"_qs}, {u"item6"_qs, u"E"_qs}} << badKey;
        QTest::newRow("type 3 small letter")
            << 3 << Attrs{{u"item2"_qs, u"a"_qs}, {u"item6"_qs, u"a"_qs}} << badKey;
        QTest::newRow("type 3 letter of a missing option")
            << 3 << Attrs{{u"item2"_qs, u"a"_qs}, {u"item3"_qs, u"b"_qs}, {u"item6"_qs, u"C"_qs}}
            << badKey;
        // Multiple-choice digits must rise and name options that are present; 13 names a third
        // option that does not exist.
        QTest::newRow("type 4 descending")
            << 4 << Attrs{{u"item2"_qs, u"a"_qs}, {u"item3"_qs, u"b"_qs}, {u"item8"_qs, u"21"_qs}}
            << badKey;
        QTest::newRow("type 4 option that is not there")
            << 4 << Attrs{{u"item2"_qs, u"a"_qs}, {u"item3"_qs, u"b"_qs}, {u"item8"_qs, u"13"_qs}}
            << badKey;
        QTest::newRow("type 5 empty key") << 5 << Attrs{{u"item8"_qs, QString()}} << badKey;
        QTest::newRow("type 7 both words of a pair")
            << 7 << Attrs{{u"item8"_qs, u"12"_qs}} << badKey;
        QTest::newRow("type 7 second pair with one digit")
            << 7 << Attrs{{u"item8"_qs, u"3"_qs}} << badKey;
        QTest::newRow("type 7 one pair") << 7 << Attrs{{u"item8"_qs, u" 2 "_qs}} << none;
        // Fewer answers than markers is a count mismatch, while the right count with an empty part
        // is a bad key.
        QTest::newRow("type 1 fewer answers")
            << 1 << Attrs{{u"item1"_qs, u"(  )(  )"_qs}, {u"item2"_qs, u"a"_qs}} << mismatch;
        QTest::newRow("type 1 empty answer")
            << 1 << Attrs{{u"item1"_qs, u"(  )(  )"_qs}, {u"item2"_qs, u"a|"_qs}} << badKey;
        // Type 11 takes reference answers, so an empty part is allowed.
        QTest::newRow("type 11 empty reference")
            << 11 << Attrs{{u"item1"_qs, u"(  )(  )"_qs}, {u"item2"_qs, u"a|"_qs}} << none;
        // Text without any marker cannot hold even one answer.
        QTest::newRow("type 12 no marker")
            << 12 << Attrs{{u"item1"_qs, u"无"_qs}, {u"item2"_qs, u"a"_qs}} << mismatch;
        // Type 8 accepts only √ and × as verdicts.
        QTest::newRow("type 8 verdict x")
            << 8 << Attrs{{u"item1"_qs, u"(     )"_qs}, {u"item2"_qs, u"x"_qs}} << badKey;
        // One seven-underscore blank cannot take two answers.
        QTest::newRow("type 15 more texts")
            << 15 << Attrs{{u"item1"_qs, u"_______"_qs}, {u"item2"_qs, u"a|b"_qs}} << mismatch;
    }
    void badKeys() {
        QFETCH(int, type);
        QFETCH(Attrs, values);
        QFETCH(EntryProblem, problem);
        // Only a flagged entry logs a warning, and it names element 0.
        if (problem != EntryProblem::None)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^test paper: element 0"_qs));
        const TestPaper p = paper({element(u"q"_qs, question(type, values))});
        QCOMPARE(p.entries.size(), size_t(1));
        QCOMPARE(p.entries[0].problem, problem);
        // A detail text is present exactly when a problem is flagged.
        QCOMPARE(p.entries[0].problemDetail.isEmpty(), problem == EntryProblem::None);
    }

    // Single-choice options that name a picture or a recording: a picture name wins
    // over ".mp3", takes the question picture's script-g spelling and its folder, and
    // a name that would leave the folder names no file.
    void choiceOptionMedia() {
        const TestPaper p =
            paper({element(u"q"_qs, question(3, {{u"item2"_qs, u" ɡou1.PNG "_qs},
                                                 {u"item3"_qs, u"听一听.mp3.Jpg"_qs},
                                                 {u"item4"_qs, u"听一听.Mp3"_qs},
                                                 {u"item5"_qs, u"../x.png"_qs},
                                                 {u"item6"_qs, u"A"_qs}}))});
        QCOMPARE(p.entries.size(), size_t(1));
        const std::vector<ChoiceOption>& options = p.entries[0].options;
        QCOMPARE(options.size(), size_t(4));
        // The padded " ɡou1.PNG" is trimmed, takes the plain g spelling, and keeps its extension
        // case in the path.
        QVERIFY(options[0].isPicture);
        QVERIFY(!options[0].isSound);
        QCOMPARE(options[0].picture, media(u"TestPicture/book2/gou1.PNG"_qs));
        QVERIFY(options[1].isPicture);
        QVERIFY(!options[1].isSound);
        QCOMPARE(options[1].clip, QString());
        // Only the final extension counts, so .mp3.Jpg is a picture.
        QCOMPARE(options[1].picture, media(u"TestPicture/book2/听一听.mp3.Jpg"_qs));
        QVERIFY(!options[2].isPicture);
        QVERIFY(options[2].isSound);
        QCOMPARE(options[2].picture, QString());
        // "../x.png" is still treated as a picture, but its path is left empty.
        QVERIFY(options[3].isPicture);
        QCOMPARE(options[3].picture, QString());
    }

    // Unknown types are left out without a number; a lesson without elements and
    // a long passage read fine.
    void oddContent() {
        // The type is not trimmed, so " 1" is unknown, unlike points, which are trimmed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unknown question type \" 1\""_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unknown question type \"16\""_qs));
        // A 50000-character passage checks that long values are read whole.
        const QString passage(50000, QChar(u'文'));
        const TestPaper p = paper({element(u"a"_qs, question(1)),
                                   element(u"b"_qs, question(1, {{u"ty"_qs, u" 1"_qs}})),
                                   element(u"c"_qs, question(16)),
                                   element(u"d"_qs, question(10, {{u"item1"_qs, passage}})),
                                   element(u"e"_qs, question(9, {{u"item12"_qs, u"../../x.png"_qs},
                                                                 {u"item11"_qs, u"left"_qs}}))});
        // Elements b and c are skipped, leaving a, d and e as entries 0, 1 and 2.
        QCOMPARE(p.entries.size(), size_t(3));
        QCOMPARE(p.skipped.size(), 2);
        // A picture name that would leave its folder names no file; the layout
        // shows an empty picture.
        QVERIFY(p.entries[2].hasPicture);
        QCOMPARE(p.entries[2].picturePath, QString());
        QCOMPARE(p.entries[2].placement, PicturePlacement::Left);
        QCOMPARE(p.entries[1].body(), passage);
        // Skipped elements and the passage take no number, so e follows a as number 2.
        QCOMPARE(p.entries[2].number, 2);

        // A file whose root holds no elements reads as good and empty.
        write(u"Data/rj/xml/LessonTest6.xml"_qs, "<root/>");
        const TestPaper empty = readLessonTest(m_layout, 6, 2, 3);
        QVERIFY(empty.fileOk);
        QVERIFY(empty.entries.empty());
    }

    void paperList() {
        for (const QString& name :
             {u"第10套.xml"_qs, u"第2套.XML"_qs, u"期末.xml"_qs, u"notes.txt"_qs, u"第1套.xml"_qs})
            write(u"Data/rj/ceshi/book7/"_qs + name, "<p/>");
        QDir().mkpath(m_dir.path() + u"/Data/rj/ceshi/book7/folder.xml"_qs);
        const QStringList names = listComprehensivePapers(m_layout, 7);
        // Names lose their extension and sort by the number inside them, so 第10套 comes after 第2套;
        // .XML matches regardless of case.
        QCOMPARE(names.mid(0, 3), QStringList({u"第1套"_qs, u"第2套"_qs, u"第10套"_qs}));
        // notes.txt and the folder named folder.xml are left out, leaving four papers.
        QCOMPARE(names.size(), 4);
        QVERIFY(names.contains(u"期末"_qs));
        // A book with no folder gives an empty list instead of failing.
        QVERIFY(listComprehensivePapers(m_layout, 8).isEmpty());
    }
};

} // namespace

// The reader needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReader)
#include "tst_test_reader.moc"
