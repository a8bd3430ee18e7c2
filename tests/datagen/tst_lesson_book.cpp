// The reader's textbook as the generator lays it out: pictures, regions, contents
// and timing lines, checked with the reader's own rules.
#include "builder.h"
#include "course.h"
#include "lesson_book.h"
#include "page_painter.h"

#include "data/text_codec.h"
#include "reader/lesson_pages.h"
#include "reader/region_lines.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <set>

using namespace linvora;
using namespace linvora::datagen;

namespace {

// Loads the sample course on the first call only, through a function-local static that every later
// call shares. If loading fails it only prints a warning and returns the vector as loadCourse left
// it, so initTestCase's count of twelve volumes is what turns a failed load into a test failure.
const std::vector<VolumeSource>& course() {
    static const std::vector<VolumeSource> loaded = [] {
        std::vector<VolumeSource> c;
        SourceError error;
        if (!loadCourse(QStringLiteral(LINVORA_SAMPLE_DIR), c, error))
            qWarning() << error.toString();
        return c;
    }();
    return loaded;
}

// Builds one reader line per region with regionLine, in the order of the regions. Callers pass an
// empty times vector for the contents, and a lesson's times for its regions.
QStringList decodedLines(const std::vector<BookRegion>& regions,
                         const std::vector<SentenceTime>& times) {
    QStringList lines;
    for (const BookRegion& region : regions)
        lines << regionLine(region, times);
    return lines;
}

// Times for every sentence of a lesson, one second each.
std::vector<SentenceTime> secondEach(size_t sentences) {
    std::vector<SentenceTime> times;
    // For example, secondEach(3) gives [0,1], [1,2] and [2,3], so sentence index i plays from
    // second i to second i + 1.
    for (size_t i = 0; i < sentences; ++i)
        times.push_back({double(i), double(i + 1)});
    return times;
}

} // namespace

// A Qt Test class. Each *_data slot fills a table of rows, and the slot of the same name runs once
// per row, reading the row's values with QFETCH. initTestCase runs before any other slot.
class LessonBookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void volumeLayout_data();
    void volumeLayout();
    void regionLinesReadBack_data();
    void regionLinesReadBack();
    void awkwardTextsStayInTheirFields();
    void timeTexts_data();
    void timeTexts();
    void timingFileKeepsOnlyWhatPlays();
    void storedLinesDecodeOneByOne();
    void glossesMatchTheCourse();
};

void LessonBookTest::initTestCase() {
    // Every test indexes course() by volume number, so a course that did not load as twelve
    // volumes stops the run here, before any of those lookups.
    QCOMPARE(course().size(), size_t(12));
}

void LessonBookTest::volumeLayout_data() {
    QTest::addColumn<int>("volume");
    // One row per volume, numbered from 1. The slot uses the number both as a 1-based index into
    // course() and as layoutVolume's volume number.
    for (int v = 1; v <= 12; ++v)
        QTest::addRow("volume %d", v) << v;
}

void LessonBookTest::volumeLayout() {
    QFETCH(int, volume);
    const VolumeSource& source = course()[size_t(volume - 1)];
    const VolumeBook book = layoutVolume(source, volume, FontMeasure());

    // One picture per page label, in the reader's order.
    QStringList labels;
    for (const Picture& picture : book.pictures)
        labels << picture.label;
    // The pictures must match the reader's list of page labels for the volume's page range
    // exactly, in count as well as in order.
    QCOMPARE(labels, pageLabels(book.firstPage, book.lastPage));

    // Every item lies on one half of its picture and items do not overlap.
    const QRect spread(0, 0, kSpreadWidth, kSpreadHeight);
    // Maps each page label to its picture. The pointers point into book.pictures, which is const
    // and lives to the end of the slot.
    std::map<QString, const Picture*> pictureOf;
    for (const Picture& picture : book.pictures) {
        pictureOf[picture.label] = &picture;
        for (size_t i = 0; i < picture.items.size(); ++i) {
            const QRect& r = picture.items[i].rect;
            // Wrapped rows never start with closing punctuation.
            QVERIFY2(!QStringLiteral("。，、；：？！）》”").contains(picture.items[i].text.left(1)),
                     qPrintable(picture.label + u' ' + picture.items[i].text));
            // An item must lie inside the spread and wholly on one page. QRect::right() is left +
            // width - 1, so an item ending on the last column of the left page passes, while any
            // item that crosses the fold fails.
            QVERIFY2(spread.contains(r) && (r.right() < kPageWidth || r.left() >= kPageWidth),
                     qPrintable(picture.label + u' ' + picture.items[i].text));
            // Each item is compared only with the items drawn before it, so every pair is checked
            // once.
            for (size_t j = 0; j < i; ++j)
                QVERIFY2(!r.intersects(picture.items[j].rect),
                         qPrintable(picture.label + u' ' + picture.items[i].text + u'/' +
                                    picture.items[j].text));
        }
    }

    // Each region covers a drawn item of its page exactly.
    std::set<QString> types;
    // Set once some type "3" region has no sentence index (-1) but carries a word. This is the
    // "word sentence" kind that regionLinesReadBack shows plays a word instead of a time.
    bool wordSentence = false;
    for (const LessonLayout& lesson : book.lessons) {
        QVERIFY(lesson.lastPage > lesson.firstPage);
        QVERIFY(showsShortCaption(lesson.file));
        for (const BookRegion& region : lesson.regions) {
            types.insert(region.type);
            wordSentence |= region.type == u"3" && region.sentence < 0 && !region.word.isEmpty();
            // A region whose label names no picture fails here, before its rectangle is looked
            // for.
            const auto it = pictureOf.find(region.label);
            QVERIFY(it != pictureOf.end());
            // The region's rectangle must equal some drawn item's rectangle exactly; an overlap
            // alone does not count.
            QVERIFY(std::any_of(it->second->items.begin(), it->second->items.end(),
                                [&](const DrawnText& item) { return item.rect == region.rect; }));
        }
    }
    // All five region types from "0" to "4", and no others, must occur in every volume.
    QCOMPARE(types,
             (std::set<QString>{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                QStringLiteral("3"), QStringLiteral("4")}));
    QVERIFY(wordSentence);

    // The reader finds a lesson for every page, and that lesson (or, on the spread
    // where it starts, the lesson before) has regions there. Every sentence is shown
    // where a click plays it: on the spread where a lesson starts, the lesson
    // before's translated sentences would play nothing.
    const QStringList contents = decodedLines(book.contents, {});
    const auto isSentence = [](const QString& type) { return type == u"2" || type == u"3"; };
    int sentences = 0;
    for (const LessonLayout& lesson : book.lessons)
        sentences += int(std::count_if(lesson.regions.begin(), lesson.regions.end(),
                                       [&](const BookRegion& r) { return isSentence(r.type); }));
    int playing = 0;
    QCOMPARE(contents.size(), qsizetype(book.lessons.size()));
    std::map<QString, QStringList> lines;
    for (const LessonLayout& lesson : book.lessons)
        lines[lesson.file] = decodedLines(lesson.regions, secondEach(200));
    // The contents' lines are kept in the same map under kContentsPage, so a lookup by that name
    // finds them just as it finds a lesson's lines.
    lines[kContentsPage] = contents;
    int shared = 0;
    for (const QString& label : labels) {
        const LessonOfPage owner = lessonOfPage(contents, label);
        QVERIFY(!owner.badLabel);
        // Checks that the owner's lines exist before they are read. The operator[] below would
        // otherwise quietly create an empty list for an unknown file.
        QVERIFY2(lines.count(owner.lessonFile), qPrintable(label));
        const PageRegions regions =
            pageRegions(label, lines[owner.lessonFile], owner.previousLessonFile,
                        lines[owner.previousLessonFile]);
        QVERIFY2(!regions.regions.isEmpty(), qPrintable(label));
        for (const PageRegion& r : regions.regions)
            if (isSentence(r.region.type)) {
                // Each sentence shown on the page must respond to a click. On the spread where a
                // lesson starts, a translated sentence of the lesson before would get
                // ClickAction::None here.
                QVERIFY2(regionBehaviour(r.region, r.set).click != ClickAction::None,
                         qPrintable(label + u' ' + r.region.translation));
                ++playing;
            }
        if (regions.previousLessonFile.isEmpty())
            continue;
        // The spread ends one lesson on the left and starts the next on the right.
        ++shared;
        // On a spread shared by two lessons, a region belongs to the previous lesson exactly when
        // it starts on the left page, that is, when x < kPageWidth.
        for (const PageRegion& r : regions.regions)
            QVERIFY2((r.set == RegionSet::Previous) == (r.region.x < kPageWidth),
                     qPrintable(label));
    }
    // Every volume must have at least one spread where one lesson ends and the next begins, so the
    // check above is run at least once.
    QVERIFY(shared >= 1);
    QCOMPARE(playing, sentences);
}

void LessonBookTest::regionLinesReadBack_data() {
    // The first six columns build a region; the last three are what the reader should make of it:
    // the click action as an int, the datum it acts on, and the hover text.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lessonFile");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("sentence");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("click");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("hoverText");

    // A page link whose text "4-5" becomes the page to go to, while its lesson file becomes the
    // hover text.
    QTest::newRow("page link") << "0"
                               << "4-5"
                               << "第2课"
                               << "下一课 ▶" << -1 << "" << int(ClickAction::GoToPage) << "4-5"
                               << "第2课";
    QTest::newRow("word") << "1"
                          << "小鱼"
                          << ""
                          << "" << -1 << "" << int(ClickAction::PlayWord) << "小鱼"
                          << "";
    // Sentence index 1 with secondEach(2) gives the time pair [1,2], which is written as
    // "[0:01.00,0:02.00]". The note becomes the hover text.
    QTest::newRow("timed segment")
        << "2"
        << "小鱼小鱼"
        << ""
        << "小鱼小鱼吐泡泡。" << 1 << "" << int(ClickAction::PlayTimePair) << "[0:01.00,0:02.00]"
        << "小鱼小鱼吐泡泡。";
    // Sentence index 0 gives [0,1], written as "[0:00.00,0:01.00]".
    QTest::newRow("timed sentence") << "3"
                                    << ""
                                    << ""
                                    << "Fish, and more fish." << 0 << ""
                                    << int(ClickAction::PlayTimePair) << "[0:00.00,0:01.00]"
                                    << "Fish, and more fish.";
    // With no sentence index, a type "3" region plays its word, "一个", and shows its translation on
    // hover.
    QTest::newRow("word sentence")
        << "3"
        << ""
        << ""
        << "one (of something)" << -1 << "一个" << int(ClickAction::PlayWord) << "一个"
        << "one (of something)";
    // The note is passed through as the datum unchanged, "#13" included, and the region has no
    // hover text.
    QTest::newRow("commentary") << "4"
                                << "解读"
                                << ""
                                << "第一点#13 第二点" << -1 << ""
                                << int(ClickAction::OpenCommentary) << "第一点#13 第二点"
                                << "";
}

void LessonBookTest::regionLinesReadBack() {
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, lessonFile);
    QFETCH(QString, note);
    QFETCH(int, sentence);
    QFETCH(QString, word);
    QFETCH(int, click);
    QFETCH(QString, datum);
    QFETCH(QString, hoverText);
    BookRegion r;
    r.label = QStringLiteral("10-11");
    r.rect = QRect(800, 120, 300, 40);
    r.type = type;
    r.text = text;
    r.lessonFile = lessonFile;
    r.note = note;
    r.sentence = sentence;
    r.word = word;
    // Writes the region as a reader line and parses it back. secondEach(2) covers sentence indexes
    // 0 and 1, the only ones the rows use.
    const auto region = parseRegionLine(regionLine(r, secondEach(2)));
    QVERIFY(region);
    QCOMPARE(region->page, r.label);
    QCOMPARE(QRect(region->x, region->y, region->width, region->height), r.rect);
    // RegionSet::Current reads the region as belonging to its page's own lesson.
    const RegionBehaviour b = regionBehaviour(*region, RegionSet::Current);
    QCOMPARE(int(b.click), click);
    QCOMPARE(b.datum, datum);
    QCOMPARE(b.text, hoverText);
    // For a time pair, the bracket text must also parse into a pair that plays.
    if (b.click == ClickAction::PlayTimePair) {
        const auto pair = parseTimePair(region->bracketText);
        QVERIFY(pair && plays(*pair));
    }
}

void LessonBookTest::awkwardTextsStayInTheirFields() {
    // Delimiters in the course's texts must not move the reader's fields.
    const QByteArray source = "volume 一年级上册\n"
                              "unit 第一单元\n"
                              "lesson 1 标题<2-3>\n"
                              "keypoints 要点＠一[二]\n"
                              "text 他说：｛4-5,1,2｝a,b[c]<d>＠e。\n"
                              "words 小鱼 大鱼\n";
    VolumeSource volume;
    SourceError error;
    QVERIFY2(parseVolume(source, QStringLiteral("book01.txt"), volume, error),
             qPrintable(error.toString()));
    const VolumeBook book = layoutVolume(volume, 1, FontMeasure());
    // The lesson has one text line, so secondEach(1) gives its only sentence the time [0,1].
    const QStringList lines = decodedLines(book.lessons[0].regions, secondEach(1));
    for (const QString& line : lines) {
        const auto region = parseRegionLine(line);
        QVERIFY2(region, qPrintable(line));
        // Every line must parse and name one of the two page labels the test accepts. A label
        // taken from the text, such as the "<2-3>" in the title, must not change this.
        QVERIFY2(region->page == u"2-3" || region->page == u"4-5", qPrintable(line));
        if (region->type == u"2") {
            // The timed segment keeps its one-second time, and its caption still begins with the
            // words that come before the braces in the text.
            QCOMPARE(region->bracketText, QStringLiteral("0:00.00,0:01.00"));
            QVERIFY(region->caption.startsWith(QStringLiteral("他说：")));
        }
        if (region->type == u"0")
            QVERIFY(region->lessonFile == u"目录" || region->lessonFile == u"第1课");
    }
    // The page 4-5 is named only by the header of its own lines.
    const qsizetype onPage = std::count_if(lines.begin(), lines.end(),
                                           [](const QString& l) { return l.contains("4-5"); });
    const qsizetype headed = std::count_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("｛4-5,"));
    });
    QCOMPARE(onPage, headed);
    // The contents, decoded without times, must send the reader from page 2-3 to lesson 1.
    QCOMPARE(lessonOfPage(decodedLines(book.contents, {}), QStringLiteral("2-3")).lessonFile,
             QStringLiteral("第1课"));
}

void LessonBookTest::timeTexts_data() {
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // 8000 bytes of a 64 kbit/s stream are one second.
    QTest::newRow("first sentence") << qint64(0) << qint64(12000) << "0:00.00"
                                    << "0:01.50";
    // 27167 / 8000 = 3.3959 s, which the start rounds up to 3.40. The end, (27167 + 28003) / 8000
    // = 6.89625 s, rounds down to 6.89, so the shown pair stays inside the sound.
    QTest::newRow("rounded inwards") << qint64(27167) << qint64(28003) << "0:03.40"
                                     << "0:06.89";
    // 479960 / 8000 = 59.995 s, which rounds up to 60.00 and is written as "1:00.00". The end,
    // 488000 / 8000, is exactly 61 s.
    QTest::newRow("past a minute") << qint64(479960) << qint64(8040) << "1:00.00"
                                   << "1:01.00";
}

void LessonBookTest::timeTexts() {
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // One sentence given as byte offset, byte length and text. The check below reads only the
    // first of the times returned.
    const auto times = sentenceTimes({{offset, length, QStringLiteral("句")}});
    // The second argument picks the rounding: true for a start, which the rows show rounded up,
    // and false for an end, rounded down.
    QCOMPARE(timeText(times[0].start, true), start);
    QCOMPARE(timeText(times[0].end, false), end);
    const auto pair = parseTimePair(start + u',' + end);
    QVERIFY(pair && plays(*pair));
    // Because rounding goes inwards, the pair parsed from the two texts lies within the exact
    // times.
    QVERIFY(pair->start >= times[0].start && pair->end <= times[0].end);
}

void LessonBookTest::timingFileKeepsOnlyWhatPlays() {
    // Uses the second lesson of volume 1 in the sample course.
    const VolumeBook book = layoutVolume(course()[0], 1, FontMeasure());
    const LessonLayout& lesson = book.lessons[1];
    // Timing-file lines are stored encoded. Each non-blank line is decoded with DecodeValue, then
    // parsed, and only its type is kept. The multiset keeps one entry per line, so its size is the
    // number of lines.
    const auto typesOf = [](const QByteArray& file) {
        std::multiset<QString> types;
        for (const QByteArray& line : file.split('\n'))
            if (!line.trimmed().isEmpty())
                types.insert(parseRegionLine(DecodeValue(QString::fromLatin1(line)))->type);
        return types;
    };
    const auto all =
        typesOf(timingFile(lesson, secondEach(20), [](const QString&) { return true; }));
    QCOMPARE(all.size(), lesson.regions.size());
    // With no times and a predicate that accepts nothing, page links ("0") and commentaries ("4")
    // must still be written, and words and sentences ("1" to "3") must not.
    const auto silent =
        typesOf(timingFile(lesson, std::nullopt, [](const QString&) { return false; }));
    // Links and commentaries stay; nothing that would play a missing sound does.
    QVERIFY(silent.count(QStringLiteral("0")) > 0 && silent.count(QStringLiteral("4")) > 0);
    QCOMPARE(silent.count(QStringLiteral("1")) + silent.count(QStringLiteral("2")) +
                 silent.count(QStringLiteral("3")),
             size_t(0));
}

void LessonBookTest::storedLinesDecodeOneByOne() {
    // Longer than one 76-character Base64 line of the stored value format.
    const QStringList decoded{QStringLiteral("｛目录,104,270,597,33,0｝<2-3>第1课＠") +
                                  QString(60, QChar(u'课')),
                              QStringLiteral("｛2-3,1,2,3,4,1｝小鱼")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("目录.lrc"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The lines are written in the stored encoding, then read back with the reader's own function.
    // Equality shows that wrapped Base64 lines are neither split nor merged into the wrong lesson
    // lines.
    file.write(encodedLines(decoded));
    file.close();
    QCOMPARE(readLessonLines(path).value(), decoded);
}

void LessonBookTest::glossesMatchTheCourse() {
    std::set<std::pair<int, int>> glossed;
    // Each gloss key is a volume number and a lesson position, both counted from 1. The position
    // runs across units, not within one.
    for (const auto& [key, gloss] : glossTable()) {
        glossed.insert(key);
        int position = 0;
        const LessonSource* lesson = nullptr;
        // Walks the volume's units in order, counting lessons. For key (1, 5), this picks the
        // fifth lesson of volume 1 even if it lies in the second unit.
        for (const UnitSource& unit : course()[size_t(key.first - 1)].units)
            for (const LessonSource& l : unit.lessons)
                if (++position == key.second)
                    lesson = &l;
        // A position beyond the volume's last lesson leaves lesson null and fails here.
        QVERIFY(lesson);
        // The glossed sentence must be one of the lesson's text lines, matched verbatim.
        QVERIFY2(std::any_of(lesson->text.begin(), lesson->text.end(),
                             [&](const TextLine& t) { return t.text == gloss.sentence; }),
                 qPrintable(gloss.sentence));
        QVERIFY(!gloss.translation.isEmpty());
        // A glossed word must be one of the words that have sounds in this lesson.
        if (!gloss.word.isEmpty())
            QVERIFY2(soundWords(*lesson).contains(gloss.word), qPrintable(gloss.word));
    }
    // The first two volumes are glossed in full.
    for (int v = 1; v <= 2; ++v) {
        int lessons = 0;
        for (const UnitSource& unit : course()[size_t(v - 1)].units)
            lessons += int(unit.lessons.size());
        for (int l = 1; l <= lessons; ++l)
            QVERIFY(glossed.count({v, l}));
    }
}

// QTEST_MAIN supplies main(), which creates the application object and runs the test slots. The
// moc include provides the meta-object for this Q_OBJECT class, which is declared in a .cpp file.
QTEST_MAIN(LessonBookTest)
#include "tst_lesson_book.moc"
