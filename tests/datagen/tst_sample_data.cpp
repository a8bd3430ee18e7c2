// Reads the generated sample data set back with the program's own readers.
#include "builder.h"
#include "course.h"
#include "drill_feedback.h"
#include "file_bytes.h"
#include "lesson_book.h"

#include "data/curriculum.h"
#include "data/data_paths.h"
#include "data/narration_index.h"
#include "data/settings.h"
#include "data/text_codec.h"
#include "data/textbook.h"
#include "data/xml_file.h"
#include "media/audio/audio_decoder.h"
#include "reader/lesson_pages.h"
#include "reader/region_lines.h"
#include "tables/char_table.h"
#include "test_papers.h"
#include "topic_pictures.h"
#include "topics/word_tables.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <map>
#include <set>

#include <mpg123.h>

using namespace linvora;
using namespace linvora::datagen;
using linvora::testing::readAll;

namespace {

// Seconds of audio in an MP3 image, or -1 when it does not decode.
double mp3Seconds(const QByteArray& bytes) {
    // Feeds the whole MP3 image in one decode call, then keeps asking for output with no new input
    // until the decoder reports an error, needs more input, or is done. The seconds are the
    // decoded bytes divided by the bytes per second: at 44100 Hz, mono, 16-bit, 88200 bytes make
    // 1.0 s.
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h || mpg123_open_feed(h) != MPG123_OK)
        return -1;
    // MPG123_QUIET keeps the library's messages about damaged frames off the test output.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    size_t total = 0;
    // The decoded output is only counted, never kept, so one 16 KiB buffer is reused for every
    // chunk.
    unsigned char out[16384];
    size_t done = 0;
    int rc = mpg123_decode(h, reinterpret_cast<const unsigned char*>(bytes.constData()),
                           size_t(bytes.size()), out, sizeof out, &done);
    while (true) {
        // A format change returns without ending the stream. The format is read here, and decoding
        // continues.
        if (rc == MPG123_NEW_FORMAT)
            mpg123_getformat(h, &rate, &channels, &encoding);
        total += done;
        if (rc == MPG123_ERR || rc == MPG123_NEED_MORE || rc == MPG123_DONE)
            break;
        rc = mpg123_decode(h, nullptr, 0, out, sizeof out, &done);
    }
    mpg123_delete(h);
    // A decoding error, or a stream that never announced its format, gives -1. Callers' lower
    // bounds, such as > 0.2, treat that as a failure.
    if (rc == MPG123_ERR || rate == 0 || channels == 0)
        return -1;
    return double(total) / double(rate * channels * mpg123_encsize(encoding));
}

} // namespace

// m_data is the path of the generated data set. m_course is the sample course, loaded once in
// initTestCase and shared by all the tests.
class SampleDataTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsStartTheProgram();
    void lessonListsMatchSources();
    void unitsFollowTheCharacterTable();
    void soundsAreComplete();
    void narrationSentences();
    void strokeFiles();
    void readerTextbook();
    void readerSentencesPlay();
    void failingToolLeavesNoHalfFile();
    void testPaperCoverage_data();
    void testPaperCoverage();
    void testPapersReadBack();
    void testMediaExist();
    void markingPictures_data();
    void markingPictures();
    void scoreSounds_data();
    void scoreSounds();
    void drillFeedback();
    void dictationMedia();
    void topicSounds();
    void topicWordSounds();
    void topicPictures_data();
    void topicPictures();
    void matchingBackgrounds();

private:
    QString m_data;
    std::vector<VolumeSource> m_course;
};

void SampleDataTest::initTestCase() {
    // The library must be initialised before mp3Seconds creates any decoder handle.
    QCOMPARE(mpg123_init(), int(MPG123_OK));
    m_data = QStringLiteral(LINVORA_TEST_DATA);
    // Sets the program folder to the data set's parent folder before any paths:: helper is used in
    // the tests below.
    setProgramFolder(QFileInfo(m_data).absolutePath());
    SourceError error;
    QVERIFY2(loadCourse(QStringLiteral(LINVORA_SAMPLE_DIR), m_course, error),
             qPrintable(error.toString()));
}

void SampleDataTest::settingsStartTheProgram() {
    const auto settings = loadSettings(paths::settingsFile());
    QVERIFY(settings);
    // The settings must open every volume, use the "rj" edition, and come with a table of contents
    // that has one root, twelve volumes, and five units in the last volume.
    QVERIFY(settings->allVolumes());
    QCOMPARE(settings->banBen, QStringLiteral("rj"));
    const TableOfContents toc = readTableOfContents(paths::tocFile(QStringLiteral("RJ")));
    QVERIFY(toc.error.isEmpty());
    QCOMPARE(toc.roots.size(), size_t(1));
    QCOMPARE(toc.roots[0].children.size(), size_t(12));
    QCOMPARE(toc.roots[0].children[0].children[1].text, QStringLiteral("汉语拼音"));
    QCOMPARE(toc.roots[0].children[11].children.size(), size_t(5));
}

void SampleDataTest::lessonListsMatchSources() {
    int lessons = 0;
    for (size_t v = 0; v < m_course.size(); ++v) {
        const int n = int(v) + 1;
        // Each volume has its own character file and word file, named by edition and 1-based
        // volume number.
        const QString charFile = paths::charFile(QStringLiteral("rj"), n);
        const QString wordFile = paths::wordFile(QStringLiteral("rj"), n);
        pugi::xml_document doc;
        QVERIFY(loadXmlFile(charFile, doc));
        for (size_t u = 0; u < m_course[v].units.size(); ++u) {
            for (size_t l = 0; l < m_course[v].units[u].lessons.size(); ++l) {
                const LessonSource& lesson = m_course[v].units[u].lessons[l];
                // Lesson keys are built from the 1-based unit and lesson numbers, in the same
                // order as the course's vectors.
                const QString key = lessonKey(int(u) + 1, int(l) + 1);
                QStringList chars;
                QStringList pinyins;
                MasterLists expectedMaster;
                for (const CharSource& c : lesson.chars) {
                    chars << c.chinese;
                    pinyins << c.pinyin1;
                    // ReadLessonList also fills the master lists. Only characters whose mustWrite
                    // is "1" belong there, in lesson order.
                    if (c.mustWrite == u"1") {
                        expectedMaster.chars << c.chinese;
                        expectedMaster.pinyins << c.pinyin1;
                    }
                }
                QStringList words;
                for (const TextLine& w : lesson.words)
                    words << w.text;
                MasterLists master;
                QCOMPARE(ReadLessonList(charFile, key, QStringLiteral("Chinese"), master).value(),
                         chars);
                QCOMPARE(ReadLessonList(charFile, key, QStringLiteral("PinYin1"), master).value(),
                         pinyins);
                QCOMPARE(master.chars, expectedMaster.chars);
                QCOMPARE(master.pinyins, expectedMaster.pinyins);
                QCOMPARE(ReadWordList(wordFile, key, QStringLiteral("Chinese")).value(), words);
                for (const CharSource& c : lesson.chars) {
                    // Each character must also be found by a single-record query in the loaded XML
                    // document. The failure message names the source position the character came
                    // from.
                    const RecordQuery q = charRecordQuery(key, c.chinese);
                    if (FindCharAttr(doc, q, QStringLiteral("Chinese")) != c.chinese)
                        QFAIL(qPrintable(c.at.toString() + QStringLiteral(": not found")));
                }
                ++lessons;
            }
        }
    }
    // The course as a whole must hold at least 200 lessons.
    QVERIFY(lessons >= 200);
}

void SampleDataTest::unitsFollowTheCharacterTable() {
    // The character table offers each volume's units under its own names and takes
    // unit n's box as the n-th unit of the course: the course has those units, each
    // box selects the characters of its unit's lessons, and no character is left
    // in a unit the table cannot offer.
    const TableOfContents toc = readTableOfContents(paths::tocFile(QStringLiteral("rj")));
    QVERIFY(toc.error.isEmpty());
    const std::vector<TocNode>& volumes = toc.roots[0].children;
    // The table of contents must list exactly as many volumes as the character table offers.
    QCOMPARE(volumes.size(), size_t(kCharTableVolumes));
    for (int v = 1; v <= kCharTableVolumes; ++v) {
        const QStringList names = charTableUnitNames(v);
        const std::vector<TocNode>& units = volumes[size_t(v - 1)].children;
        QVERIFY2(units.size() == size_t(names.size()),
                 qPrintable(QStringLiteral("volume %1: %2 units, the table offers %3")
                                .arg(v)
                                .arg(units.size())
                                .arg(names.size())));
        pugi::xml_document doc;
        QVERIFY(loadXmlFile(charTableFile(v), doc));
        int selected = 0;
        for (qsizetype u = 0; u < names.size(); ++u) {
            const QString& caption = units[size_t(u)].text;
            // A unit's caption must equal the name the table gives it. The only exception is the
            // pinyin unit, whose table name may go on past the caption.
            QVERIFY2(
                caption == names[u] || (caption == u"汉语拼音" && names[u].startsWith(caption)),
                qPrintable(QStringLiteral("volume %1: %2 / %3").arg(v).arg(caption, names[u])));
            QStringList expected;
            for (size_t l = 0; l < units[size_t(u)].children.size(); ++l) {
                MasterLists master;
                // The expected characters of a unit are those of all its lessons, joined in lesson
                // order.
                expected += ReadLessonList(doc, lessonKey(int(u) + 1, int(l) + 1),
                                           QStringLiteral("Chinese"), master)
                                .value();
            }
            // Ticks only box u, so the selection holds that single unit's characters.
            QList<bool> checked(names.size(), false);
            checked[u] = true;
            const CharSelection selection =
                selectUnitChars(charTableFile(v), unitFilter(checked), 0);
            QCOMPARE(selection.chars, expected);
            selected += selection.count();
        }
        const auto records = doc.document_element().children();
        // The counts of all the unit selections must add up to the number of records in the table,
        // so no record falls outside a unit the table can offer.
        QCOMPARE(selected, int(std::distance(records.begin(), records.end())));
    }
}

void SampleDataTest::soundsAreComplete() {
    // CI generates the sounds of volume 1 only.
    const auto jobs = soundJobs(m_course, {1});
    QVERIFY(jobs.size() > 100);
    for (const SoundJob& job : jobs) {
        const QString path = m_data + u'/' + job.path;
        const double seconds = mp3Seconds(readAll(path));
        // The upper bound allows 4 s per character plus 2 s. A job for "小鱼" and "大鱼" joins to 4
        // characters and may last up to 18 s. A file that does not decode gives -1 and fails the
        // lower bound.
        const double most = 4.0 * double(job.texts.join(QString()).size()) + 2.0;
        if (seconds < 0.2 || seconds > most)
            QFAIL(qPrintable(QStringLiteral("%1: %2 s for %3")
                                 .arg(path)
                                 .arg(seconds)
                                 .arg(job.texts.join(u' '))));
    }
}

void SampleDataTest::narrationSentences() {
    // Picks volume 01, unit 02, lesson 01, which is m_course[0].units[1].lessons[0].
    const QString narration = paths::narration(QStringLiteral("rj"), QStringLiteral("01"),
                                               QStringLiteral("02"), QStringLiteral("01"));
    const QByteArray mp3 = readAll(narration);
    const auto sentences = parseSentenceIndex(readAll(sentenceIndexPath(narration)));
    const LessonSource& lesson = m_course[0].units[1].lessons[0];
    QCOMPARE(sentences.size(), lesson.text.size());
    qint64 end = 0;
    for (size_t i = 0; i < sentences.size(); ++i) {
        QCOMPARE(sentences[i].text, lesson.text[i].text);
        // Each sentence must start where the one before it ended, and the last must end at the
        // file's size. The byte ranges therefore cover the whole recording with no gap and no
        // overlap.
        QCOMPARE(sentences[i].offset, end);
        end += sentences[i].length;
        // Each range plays on its own.
        QVERIFY(mp3Seconds(mp3.mid(sentences[i].offset, sentences[i].length)) > 0.2);
    }
    QCOMPARE(end, qint64(mp3.size()));
}

void SampleDataTest::strokeFiles() {
    const QString npm = QStringLiteral(LINVORA_NPM_DIR) + QStringLiteral("/hanzi-writer-data/");
    int checked = 0;
    for (const QString& c : courseCharacters(m_course, {1})) {
        const QString movie = paths::strokeMovie(QStringLiteral("rj"), c, true, 1);
        // A stroke movie must exist exactly when the npm stroke data has a JSON file for the
        // character.
        QCOMPARE(QFileInfo::exists(movie), QFileInfo::exists(npm + c + QStringLiteral(".json")));
        if (!QFileInfo::exists(movie))
            continue;
        const QJsonObject json = QJsonDocument::fromJson(readAll(movie)).object();
        const QJsonArray strokes = json.value(QStringLiteral("strokes")).toArray();
        QVERIFY(!strokes.isEmpty());
        // Every stroke must have one median.
        QCOMPARE(json.value(QStringLiteral("medians")).toArray().size(), strokes.size());
        ++checked;
    }
    // More than 100 characters of volume 1 must have had their movies checked.
    QVERIFY(checked > 100);
    QVERIFY(QFileInfo::exists(m_data + QStringLiteral("/rj/hzbs/ARPHICPL.TXT")));
}

void SampleDataTest::readerTextbook() {
    const auto settings = loadSettings(paths::settingsFile());
    QVERIFY(settings);
    // Only volume 1's pages are checked. Each picture must have exactly the book size given in the
    // settings.
    const QStringList labels = pageLabels(settings->pages[0].first, settings->pages[0].last);
    const QString book = m_data + QStringLiteral("/rj/Lesson/book1/");
    for (const QString& label : labels) {
        const QImage picture(book + QStringLiteral("picture/") + label + QStringLiteral(".jpg"));
        QVERIFY2(picture.size() == QSize(settings->bookWidth, settings->bookHeight),
                 qPrintable(label));
    }
    const QRect spread(0, 0, settings->bookWidth, settings->bookHeight);
    const QString lessons = book + QStringLiteral("Lesson/");
    const auto contents = readLessonLines(lessons + kContentsPage + QStringLiteral(".lrc"));
    QVERIFY(contents);

    // Each lesson of the contents: its timing file and its recording, the narration
    // of that lesson.
    QStringList narrations;
    // Lists one narration per lesson, in unit and lesson order. The count check that follows pairs
    // contents entry k with the k-th lesson.
    for (size_t u = 0; u < m_course[0].units.size(); ++u)
        for (size_t l = 0; l < m_course[0].units[u].lessons.size(); ++l)
            narrations << m_data + QStringLiteral("/rj/lessonread/") +
                              narrationCode(1, int(u) + 1, int(l) + 1) + QStringLiteral(".mp3");
    QCOMPARE(contents->size(), narrations.size());
    std::map<QString, QStringList> lines{{kContentsPage, *contents}};
    std::set<QString> types;
    for (qsizetype k = 0; k < contents->size(); ++k) {
        const auto entry = parseRegionLine(contents->at(k));
        QVERIFY(entry && entry->type == region_type::kPageLink);
        QVERIFY(labels.contains(entry->target));
        const auto timing = readLessonLines(lessons + entry->lessonFile + QStringLiteral(".lrc"));
        QVERIFY2(timing, qPrintable(entry->lessonFile));
        const QByteArray recording = readAll(lessons + entry->lessonFile + QStringLiteral(".mp3"));
        // A lesson's recording must be byte for byte the lesson's narration.
        QCOMPARE(recording, readAll(narrations[k]));
        const double seconds = mp3Seconds(recording);
        QVERIFY(seconds > 0);
        for (const QString& line : *timing) {
            const auto region = parseRegionLine(line);
            QVERIFY2(region, qPrintable(line));
            QVERIFY2(labels.contains(region->page), qPrintable(line));
            QVERIFY2(spread.contains(QRect(region->x, region->y, region->width, region->height)),
                     qPrintable(line));
            types.insert(region->type);
            const RegionBehaviour b = regionBehaviour(*region, RegionSet::Current);
            // A time pair must end within the recording. A word must have its sound file under the
            // name SoundFileName gives it.
            if (b.click == ClickAction::PlayTimePair) {
                const auto pair = parseTimePair(region->bracketText);
                QVERIFY2(pair && plays(*pair) && pair->end <= seconds, qPrintable(line));
            } else if (b.click == ClickAction::PlayWord) {
                QVERIFY2(QFileInfo::exists(m_data + QStringLiteral("/rj/sound/") +
                                           SoundFileName(b.datum) + QStringLiteral(".mp3")),
                         qPrintable(line));
            }
        }
        lines[entry->lessonFile] = *timing;
    }
    // Across all of volume 1's timing files, all five region types must occur.
    QCOMPARE(types.size(), size_t(5));

    // Every page shows regions of its lesson; where a lesson starts beside the end
    // of the one before, that one's regions keep to the left half.
    int shared = 0;
    for (const QString& label : labels) {
        const LessonOfPage owner = lessonOfPage(*contents, label);
        QVERIFY(lines.count(owner.lessonFile));
        const PageRegions regions =
            pageRegions(label, lines[owner.lessonFile], owner.previousLessonFile,
                        lines[owner.previousLessonFile]);
        QVERIFY2(!regions.regions.isEmpty(), qPrintable(label));
        if (regions.previousLessonFile.isEmpty())
            continue;
        ++shared;
        for (const PageRegion& r : regions.regions)
            QVERIFY2((r.set == RegionSet::Previous) == (2 * r.region.x < settings->bookWidth),
                     qPrintable(label));
    }
    QVERIFY(shared >= 1);
}

void SampleDataTest::readerSentencesPlay() {
    // Each timed or translated sentence of every volume plays where the reader shows
    // it. On the spread where a lesson starts, the lines of the lesson before are
    // shown as that lesson's, and a translated sentence there would do nothing.
    const auto settings = loadSettings(paths::settingsFile());
    QVERIFY(settings);
    const auto isSentence = [](const Region& r) {
        return r.type == region_type::kTimedSegment || r.type == region_type::kSentence;
    };
    // Identifies a sentence region by its lesson file, page and top-left corner, for example "file
    // 4-5 120,300".
    const auto key = [](const QString& file, const Region& r) {
        return QStringLiteral("%1 %2 %3,%4").arg(file, r.page).arg(r.x).arg(r.y);
    };
    int shown = 0;
    for (int v = 1; v <= kVolumeCount; ++v) {
        const QString folder = m_data + QStringLiteral("/rj/Lesson/book%1/Lesson/").arg(v);
        const auto contents = readLessonLines(folder + kContentsPage + QStringLiteral(".lrc"));
        QVERIFY(contents);
        std::map<QString, QStringList> lines;
        std::map<QString, double> seconds;
        QSet<QString> unplayed;
        for (const QString& entryLine : *contents) {
            const QString file = parseRegionLine(entryLine).value().lessonFile;
            const auto timing = readLessonLines(folder + file + QStringLiteral(".lrc"));
            QVERIFY2(timing, qPrintable(file));
            lines[file] = *timing;
            seconds[file] = mp3Seconds(readAll(folder + file + QStringLiteral(".mp3")));
            // Every sentence region of every lesson starts out as unplayed. Lines that do not
            // parse are skipped.
            for (const QString& line : *timing)
                if (const auto region = parseRegionLine(line); region && isSentence(*region))
                    unplayed.insert(key(file, *region));
        }
        for (const QString& label : pageLabels(settings->pages[size_t(v - 1)].first,
                                               settings->pages[size_t(v - 1)].last)) {
            const LessonOfPage owner = lessonOfPage(*contents, label);
            const PageRegions page =
                pageRegions(label, lines[owner.lessonFile], owner.previousLessonFile,
                            lines[owner.previousLessonFile]);
            for (const PageRegion& r : page.regions) {
                if (!isSentence(r.region))
                    continue;
                const RegionBehaviour b = regionBehaviour(r.region, r.set);
                bool playing = false;
                if (b.click == ClickAction::PlayTimePair) {
                    // Decides which lesson's recording the region's times refer to on this spread,
                    // by the region's x position against the book width. The time pair must end
                    // within that recording.
                    const QString recording =
                        recordingLessonFile(owner.lessonFile, page.previousLessonFile, r.region.x,
                                            0, settings->bookWidth);
                    const auto pair = parseTimePair(r.region.bracketText);
                    playing = pair && plays(*pair) && pair->end <= seconds[recording];
                } else if (b.click == ClickAction::PlayWord) {
                    playing = QFileInfo::exists(
                        paths::wordSound(QStringLiteral("rj"), SoundFileName(b.datum.trimmed())));
                }
                QVERIFY2(playing, qPrintable(QStringLiteral("volume %1, %2: %3 %4")
                                                 .arg(v)
                                                 .arg(label, r.region.bracketText,
                                                      r.region.caption + r.region.translation)));
                // Crosses the region off under the file it belongs to. A region from the previous
                // set is crossed off under the previous lesson.
                unplayed.remove(
                    key(r.set == RegionSet::Previous ? page.previousLessonFile : owner.lessonFile,
                        r.region));
                ++shown;
            }
        }
        // Any key still left belongs to a sentence that no page of the volume showed.
        QVERIFY2(unplayed.isEmpty(), qPrintable(unplayed.values().join(u'\n')));
    }
    // More than 100 sentences must have been shown across all the volumes.
    QVERIFY(shown > 100);
}

void SampleDataTest::failingToolLeavesNoHalfFile() {
    QTemporaryDir dir;
    // Makes a fake "lame" in a temporary bin folder and puts that folder first on PATH, so the
    // generator runs it instead of any real encoder.
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    QFile lame(dir.filePath(QStringLiteral("bin/lame")));
    QVERIFY(lame.open(QIODevice::WriteOnly));
    // Writes part of its output, then fails.
    lame.write("#!/bin/sh\nfor a; do out=\"$a\"; done\necho partial > \"$out\"\necho 'encoder "
               "broke' >&2\nexit 3\n");
    lame.close();
    // The owner gets read and execute rights, enough for the shell to run the script.
    lame.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QProcess gen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"),
               dir.filePath(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
    gen.setProcessEnvironment(env);
    // The generator is run on volume 1 only, with one job, so the failure happens in a known
    // order.
    gen.start(QStringLiteral(LINVORA_DATAGEN),
              {QStringLiteral("--sample"), QStringLiteral(LINVORA_SAMPLE_DIR),
               QStringLiteral("--out"), dir.filePath(QStringLiteral("Data")),
               QStringLiteral("--npm"), QStringLiteral(LINVORA_NPM_DIR),
               QStringLiteral("--volumes"), QStringLiteral("1"), QStringLiteral("--jobs"),
               QStringLiteral("1")});
    // Waits up to 60 s. waitForFinished returns false on a timeout, which fails the check.
    QVERIFY(gen.waitForFinished(60000));
    QCOMPARE(gen.exitCode(), 1);
    const QString message = QString::fromUtf8(gen.readAllStandardError());
    // The generator must exit with 1 and report the failure with the source file's name and the
    // tool's own message.
    QVERIFY2(message.contains(QStringLiteral("book01.txt:")) &&
                 message.contains(QStringLiteral("encoder broke")),
             qPrintable(message));
    QDir sounds(dir.filePath(QStringLiteral("Data/rj/sound")));
    // No file may be left in the sound folder. This passes whether the folder is empty or was
    // never made.
    QVERIFY(sounds.entryList(QDir::Files).isEmpty());
    // The textbook files were written whole before the sounds.
    QVERIFY(
        readTableOfContents(dir.filePath(QStringLiteral("Data/rj/xml/unit.xml"))).error.isEmpty());
}

namespace {

// Needs an item12 of at least 5 characters, as short as "a.png", and an item11 of at least 3, the
// length of "top", the shortest of the four sides. Both fields are read with at(), so an entry
// without them throws rather than answering false.
bool hasPicture(const ReadEntry& e) {
    return e.values.at(QStringLiteral("item12")).size() >= 5 &&
           e.values.at(QStringLiteral("item11")).size() >= 3;
}

// A missing field reads as an empty string.
QString value(const ReadEntry& e, const char* name) {
    const auto it = e.values.find(QString::fromLatin1(name));
    return it == e.values.end() ? QString() : it->second;
}

bool listens(const ReadEntry& e) {
    // A ty that is not a number reads as 0, so it passes the "<= 3" test.
    const int type = value(e, "ty").toInt();
    return (type <= 3 || type == 11 || type == 12) && !value(e, "topicsnd").trimmed().isEmpty();
}

bool option(const ReadEntry& e, const char* suffix, Qt::CaseSensitivity cs = Qt::CaseInsensitive) {
    // Only choice questions (ty "3") count. Any one of the four options item2 to item5 may end
    // with the suffix, and by default case is ignored, so ".png" also matches ".PNG".
    if (value(e, "ty") != u"3")
        return false;
    for (const char* item : {"item2", "item3", "item4", "item5"})
        if (value(e, item).endsWith(QString::fromLatin1(suffix), cs))
            return true;
    return false;
}

// What the papers of volume 1 must show somewhere between them.
const std::map<QString, std::function<bool(const ReadEntry&)>>& coverageCases() {
    static const std::map<QString, std::function<bool(const ReadEntry&)>> cases = [] {
        std::map<QString, std::function<bool(const ReadEntry&)>> c;
        for (int type = 1; type <= 15; ++type)
            c[QStringLiteral("type %1").arg(type, 2, 10, QChar(u'0'))] =
                [type](const ReadEntry& e) { return value(e, "ty") == QString::number(type); };
        // The lambdas capture the pointers to these string literals, which stay valid for the
        // whole run.
        for (const char* word : {"left", "right", "top", "bottom"})
            c[QStringLiteral("picture %1").arg(QString::fromLatin1(word))] =
                [word](const ReadEntry& e) {
                    return hasPicture(e) && value(e, "item11") == QString::fromLatin1(word);
                };
        // The listening-button cases are told apart by whether the entry has a picture, whether it
        // is a choice, and its snd_type. A 词语 title of exactly 2 characters is short, and one
        // longer than 2 is long.
        c[QStringLiteral("button with a picture")] = [](const ReadEntry& e) {
            return listens(e) && hasPicture(e) && value(e, "ty") != u"3";
        };
        c[QStringLiteral("button of a choice")] = [](const ReadEntry& e) {
            return listens(e) && value(e, "ty") == u"3";
        };
        c[QStringLiteral("button 内容")] = [](const ReadEntry& e) {
            return listens(e) && !hasPicture(e) && value(e, "ty") != u"3" &&
                   value(e, "snd_type") == u"内容";
        };
        c[QStringLiteral("button 词语, long title")] = [](const ReadEntry& e) {
            return listens(e) && !hasPicture(e) && value(e, "snd_type") == u"词语" &&
                   value(e, "bt").size() > 2;
        };
        c[QStringLiteral("button 词语, short title")] = [](const ReadEntry& e) {
            return listens(e) && !hasPicture(e) && value(e, "snd_type") == u"词语" &&
                   value(e, "bt").size() == 2;
        };
        c[QStringLiteral("button captioned")] = [](const ReadEntry& e) {
            const QString style = value(e, "snd_type");
            return listens(e) && !hasPicture(e) && value(e, "ty") != u"3" && style != u"内容" &&
                   style != u"词语" && !style.isEmpty();
        };
        c[QStringLiteral("picture options")] = [](const ReadEntry& e) { return option(e, ".png"); };
        c[QStringLiteral("sound options")] = [](const ReadEntry& e) { return option(e, ".mp3"); };
        c[QStringLiteral("sound option in capitals")] = [](const ReadEntry& e) {
            return option(e, ".MP3", Qt::CaseSensitive);
        };
        // Matches a picture name that contains U+0261, the script g.
        c[QStringLiteral("picture named with the script g")] = [](const ReadEntry& e) {
            return value(e, "item12").contains(QChar(0x0261));
        };
        return c;
    }();
    return cases;
}

// The test files of one volume as the generator wrote them.
std::vector<std::pair<QString, std::vector<ReadEntry>>> volumeTests(const QString& data, int book) {
    std::vector<std::pair<QString, std::vector<ReadEntry>>> files;
    // Reads the volume's lesson test file together with every .xml file in its ceshi folder. An
    // empty filter takes every entry of each file.
    QStringList paths{QStringLiteral("rj/xml/LessonTest%1.xml").arg(book)};
    for (const QString& name :
         QDir(data + QStringLiteral("/rj/ceshi/book%1").arg(book)).entryList({"*.xml"}))
        paths << QStringLiteral("rj/ceshi/book%1/").arg(book) + name;
    for (const QString& path : paths) {
        std::vector<ReadEntry> entries;
        readTestFile(readAll(data + u'/' + path), {}, entries);
        files.emplace_back(path, std::move(entries));
    }
    return files;
}

} // namespace

void SampleDataTest::testPaperCoverage_data() {
    QTest::addColumn<QString>("name");
    // One row per coverage case, named after its key in the map.
    for (const auto& [name, test] : coverageCases())
        QTest::newRow(qPrintable(name)) << name;
}

void SampleDataTest::testPaperCoverage() {
    QFETCH(QString, name);
    const auto& test = coverageCases().at(name);
    QStringList where;
    for (const auto& [path, entries] : volumeTests(m_data, 1))
        for (const ReadEntry& e : entries)
            if (test(e))
                where << QFileInfo(path).completeBaseName() + u':' + e.element;
    QVERIFY2(!where.isEmpty(), "no entry of volume 1 shows it");
}

void SampleDataTest::testPapersReadBack() {
    const std::vector<TestPaper> papers = testPapers(m_course);
    // The papers of the whole course come to 36. The generator's own check must find no fault in
    // them before they are read back.
    QCOMPARE(papers.size(), size_t(36));
    const QStringList faults = checkTestPapers(papers, m_course);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    for (const TestPaper& paper : papers) {
        const QByteArray xml = readAll(m_data + u'/' + paper.path);
        QVERIFY2(!xml.isEmpty(), qPrintable(paper.path));
        std::vector<ReadEntry> entries;
        QVERIFY(readTestFile(xml, {}, entries));
        QCOMPARE(entries.size(), paper.entries.size());
        int points = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].element, paper.entries[i].element);
            for (const auto& [name, text] : paper.entries[i].values)
                QCOMPARE(entries[i].values.at(name), text);
            points += entryPoints(entries[i]);
        }
        // Values are stored on one line.
        QVERIFY(!xml.contains("&#10;") && !xml.contains("&#13;"));
        // A comprehensive paper's points must add up to exactly 100.
        if (paper.comprehensive)
            QCOMPARE(points, 100);
    }
    // Each lesson's filter takes its own questions only.
    for (size_t v = 0; v < m_course.size(); ++v) {
        const QByteArray xml =
            readAll(m_data + QStringLiteral("/rj/xml/LessonTest%1.xml").arg(v + 1));
        for (size_t u = 0; u < m_course[v].units.size(); ++u)
            for (size_t l = 0; l < m_course[v].units[u].lessons.size(); ++l) {
                const QString filter = lessonFilter(int(u) + 1, int(l) + 1);
                std::vector<ReadEntry> taken;
                QVERIFY(readTestFile(xml, filter, taken));
                // A lesson without characters must have no questions, and a lesson with characters
                // must have some. Every element taken must start with the filter followed by "_".
                QCOMPARE(taken.empty(), m_course[v].units[u].lessons[l].chars.empty());
                for (const ReadEntry& e : taken)
                    QVERIFY2(e.element.startsWith(filter + u'_'), qPrintable(e.element));
            }
    }
}

void SampleDataTest::testMediaExist() {
    const std::vector<TestPaper> papers = testPapers(m_course);
    // Pictures of every volume, under the name the reader loads (script g as g).
    for (const TestPaper& paper : papers)
        for (const TestEntry& e : paper.entries) {
            // The picture in item12 is checked for every entry. For a choice question, the four
            // options item2 to item5 are checked too.
            QStringList names{e.value(QStringLiteral("item12"))};
            if (e.value(QStringLiteral("ty")) == u"3")
                for (int i = 2; i <= 5; ++i)
                    names << e.value(QStringLiteral("item%1").arg(i));
            for (QString name : names) {
                // Only names of at least 5 characters that end in .png or .jpg are treated as
                // pictures, so empty fields and text options are skipped.
                if (name.size() < 5 || !(name.endsWith(QStringLiteral(".png")) ||
                                         name.endsWith(QStringLiteral(".jpg"))))
                    continue;
                name.replace(QChar(0x0261), u'g');
                const QString path =
                    m_data + QStringLiteral("/rj/TestPicture/book%1/").arg(paper.book) + name;
                QVERIFY2(!QImage(path).isNull(), qPrintable(path));
            }
        }
    // Clips of volume 1, the generated volume: spoken files that play.
    std::vector<TestPaper> first;
    // Only volume 1's papers are kept, because only volume 1's clips are generated.
    for (const TestPaper& paper : papers)
        if (paper.book == 1)
            first.push_back(paper);
    const auto clips = testClips(first);
    QVERIFY(clips.size() > 5);
    for (const TestClip& clip : clips)
        QVERIFY2(mp3Seconds(readAll(m_data + u'/' + clip.path)) > 0.2, qPrintable(clip.path));
}

void SampleDataTest::markingPictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("small tick") << QStringLiteral("dsmall.png") << QSize(32, 32);
    QTest::newRow("small cross") << QStringLiteral("csmall.png") << QSize(32, 32);
    QTest::newRow("check by hand") << QStringLiteral("hssmall.png") << QSize(44, 24);
    QTest::newRow("mark by hand") << QStringLiteral("hslarge.png") << QSize(220, 60);
    QTest::newRow("tick") << QStringLiteral("dui.png") << QSize(80, 80);
    QTest::newRow("cross") << QStringLiteral("cuo.png") << QSize(80, 80);
}

void SampleDataTest::markingPictures() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage image = QImage(paths::markingPicture(name)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(name));
    // The marks sit on the paper beside an answer, so only a sensible size fits.
    QVERIFY(image.width() * 2 > size.width() && image.width() < size.width() * 2);
    QVERIFY(image.height() * 2 > size.height() && image.height() < size.height() * 2);
    const QRect r = image.rect();
    // The corners must be fully transparent, so the mark sits on the paper without a box round it.
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    // Something red is drawn.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // A pixel counts as red when it is nearly opaque (alpha over 200), red is over 150,
            // and green and blue are both under 80.
            red += qAlpha(c) > 200 && qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80;
        }
    // At least one pixel in 40 must be red. For the 80 × 80 tick, that is 160 pixels.
    QVERIFY2(red >= image.width() * image.height() / 40, qPrintable(QString::number(red)));
}

void SampleDataTest::scoreSounds_data() {
    QTest::addColumn<QString>("name");
    // One row for each of test1.mp3 to test9.mp3.
    for (int n = 1; n <= 9; ++n) {
        const QString name = QStringLiteral("test%1.mp3").arg(n);
        QTest::newRow(qPrintable(name)) << name;
    }
}

void SampleDataTest::scoreSounds() {
    QFETCH(QString, name);
    // Made whatever volumes the run was limited to.
    const QByteArray mp3 = readAll(paths::promptSound(name));
    QVERIFY2(!mp3.isEmpty(), qPrintable(name));
    QVERIFY(mp3Seconds(mp3) > 0.5);
}

void SampleDataTest::drillFeedback() {
    // Made whatever volumes the run was limited to, and passed by the generator's own
    // check at the end of the run.
    QVERIFY(checkDrillFiles(m_data).isEmpty());
    // The chime: a plain 16-bit mono WAV, short enough to end before the next question.
    const QString chime = paths::promptSound(QStringLiteral("right.wav"));
    const QByteArray wav = readAll(chime);
    // In the standard WAV header, bytes 0–3 are "RIFF" and bytes 8–15 are "WAVEfmt ". The format
    // code at byte 20 is 1 for PCM, and the bits per sample at byte 34 are 16.
    QCOMPARE(wav.mid(0, 4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 20), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 34), quint16(16));
    const auto decoder = audio::openFile(chime);
    QVERIFY(decoder);
    QCOMPARE(decoder->sampleRate(), kToneRate);
    QCOMPARE(decoder->channels(), 1);
    // The length is the frame count divided by the tone rate. It must fall between 0.4 and 0.6 s.
    const double seconds = double(decoder->expectedFrames()) / kToneRate;
    QVERIFY2(seconds >= 0.4 && seconds <= 0.6, qPrintable(QString::number(seconds)));
    // The hint: the three syllables, unhurried.
    const double hint = mp3Seconds(readAll(paths::promptSound(QStringLiteral("think.mp3"))));
    QVERIFY2(hint >= 0.8 && hint <= 4, qPrintable(QString::number(hint)));
}

void SampleDataTest::dictationMedia() {
    // Made whatever volumes the run was limited to. The prompt is a whole sentence
    // with a pause at its comma, the replay four syllables; neither is cut short
    // nor runs on. (The speaker movie needs a screen: tst_speaker_movie.)
    const double prompt = mp3Seconds(readAll(paths::promptSound(QStringLiteral("tingxie.mp3"))));
    // The prompt must last 3 to 8 s and the replay 1 to 4 s.
    QVERIFY2(prompt >= 3 && prompt <= 8, qPrintable(QString::number(prompt)));
    const double replay = mp3Seconds(readAll(paths::promptSound(QStringLiteral("replay.mp3"))));
    QVERIFY2(replay >= 1 && replay <= 4, qPrintable(QString::number(replay)));
}

namespace {

// The samples of a sound as the program's decoder gives them, its first channel.
std::vector<double> decoded(const QString& path, int* rate) {
    std::vector<double> samples;
    const auto decoder = audio::openFile(path);
    // A file that does not open gives an empty vector and leaves *rate unchanged.
    if (!decoder)
        return samples;
    *rate = decoder->sampleRate();
    const int channels = decoder->channels();
    // Holds 4096 interleaved frames. Only the first sample of each frame is kept, scaled by
    // 1/32768 into [-1, 1). Reading stops when read returns 0.
    std::vector<qint16> buffer(4096 * size_t(channels));
    while (const qint64 n = decoder->read(buffer.data(), 4096))
        for (qint64 i = 0; i < n; ++i)
            samples.push_back(buffer[size_t(i * channels)] / 32768.0);
    return samples;
}

double peak(const std::vector<double>& samples, size_t from, size_t to) {
    // The largest absolute sample in [from, to). The end is clipped to the vector's size, and an
    // empty range gives 0.
    double most = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        most = std::max(most, std::abs(samples[i]));
    return most;
}

} // namespace

void SampleDataTest::topicSounds() {
    // Made whatever volumes the run was limited to. The game's music loops for as
    // long as a game lasts: long enough not to tire, gentle under the words, and
    // silent at both ends, so the joint does not click whatever the decoder does.
    int rate = 0;
    const std::vector<double> music = decoded(paths::promptSound(QStringLiteral("bg.mp3")), &rate);
    QVERIFY(rate > 0);
    const double seconds = double(music.size()) / rate;
    QVERIFY2(seconds >= 15 && seconds <= 25, qPrintable(QString::number(seconds)));
    const double loudest = peak(music, 0, music.size());
    QVERIFY2(loudest >= 0.15 && loudest <= 0.7, qPrintable(QString::number(loudest)));
    // It dies away to silence and comes back rising from it: no jump at the joint.
    const size_t tail = size_t(rate / 100);
    const size_t head = size_t(rate / 1000);
    QVERIFY2(peak(music, music.size() - tail, music.size()) < 0.01,
             qPrintable(QString::number(peak(music, music.size() - tail, music.size()))));
    QVERIFY2(peak(music, 0, head) < 0.05, qPrintable(QString::number(peak(music, 0, head))));
    // Silent for the first millisecond but above 0.1 within ten, so the music rises from silence
    // quickly.
    QVERIFY2(peak(music, 0, 10 * head) > 0.1,
             qPrintable(QString::number(peak(music, 0, 10 * head))));
    // Tones, not noise: noise crosses zero about every other sample, notes between
    // a low bass and a high melody a few times in a hundred.
    int crossings = 0;
    for (size_t i = 1; i < music.size(); ++i)
        crossings += (music[i - 1] < 0) != (music[i] < 0);
    const double crossingRate = double(crossings) / double(music.size());
    // A pure tone of f Hz crosses zero 2f times a second. At 44100 Hz, the 0.1 limit allows 4410
    // crossings a second, which is about a 2205 Hz tone.
    QVERIFY2(crossingRate < 0.1, qPrintable(QString::number(crossingRate)));
    // Something plays all along: no second without a note.
    for (size_t at = 0; at + size_t(rate) <= music.size(); at += size_t(rate))
        QVERIFY2(peak(music, at, at + size_t(rate)) > 0.05, qPrintable(QString::number(at)));

    // The win: six syllables said with joy, neither cut short nor running on.
    const double win = mp3Seconds(readAll(paths::promptSound(QStringLiteral("zhenbang.mp3"))));
    QVERIFY2(win >= 1.2 && win <= 5, qPrintable(QString::number(win)));

    // The chooser's click: short and soft, yet heard.
    const std::vector<double> click =
        decoded(paths::promptSound(QStringLiteral("click1.mp3")), &rate);
    const double clickSeconds = double(click.size()) / rate;
    QVERIFY2(clickSeconds >= 0.04 && clickSeconds <= 0.15,
             qPrintable(QString::number(clickSeconds)));
    const double clickPeak = peak(click, 0, click.size());
    QVERIFY2(clickPeak >= 0.1 && clickPeak <= 0.6, qPrintable(QString::number(clickPeak)));
}

void SampleDataTest::topicWordSounds() {
    // The topic lists, quiz and game speak both words of a pair from the sound
    // folder, single characters as well; CI makes those of volume 1.
    int words = 0;
    for (const WordTable* table : {&AntonymTable(), &SynonymTable()}) {
        // The words of each table for volume 1 are the entries from range.first to range.last,
        // both included.
        const TopicRange range = volumeRange(*table, 1);
        QVERIFY(!range.isEmpty());
        for (int i = range.first; i <= range.last; ++i)
            for (const QString& word : {table->at(i).Word1, table->at(i).Word2}) {
                const QString path = paths::wordSound(QStringLiteral("rj"), SoundFileName(word));
                QVERIFY2(mp3Seconds(readAll(path)) > 0.2, qPrintable(word));
                ++words;
            }
    }
    // The tables hold 43 and 25 pairs for volume 1, which with two words per pair makes 136
    // sounds.
    QCOMPARE(words, 2 * (43 + 25));
}

namespace {

// How a topic-study picture sits on the screen.
enum class Lies {
    Cover, // fills its place, a background or a strip
    Shape, // a drawing with clear corners over the background
    Frame, // the highlight: a frame, clear in the middle
    Tab,   // the title's tab: from the left edge, clear to the right
};

} // namespace

void SampleDataTest::topicPictures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Lies>("lies");
    // Names each row after the picture's path.
    const auto row = [](const QString& path, QSize size, Lies lies) {
        QTest::newRow(qPrintable(path)) << path << size << lies;
    };
    for (int n = 1; n <= 20; ++n)
        row(QStringLiteral("Res/ddp/%1.png").arg(n), {1000, 700}, Lies::Cover);
    row(QStringLiteral("Res/ddp/back.png"), {1600, 1000}, Lies::Cover);
    row(QStringLiteral("Res/ddp/top.png"), {1000, 60}, Lies::Tab);
    row(QStringLiteral("Res/ddp/bottom.png"), {1600, 60}, Lies::Cover);
    row(QStringLiteral("Res/zhuanti/back.png"), {1600, 1000}, Lies::Cover);
    for (const char* topic : {"fanyi", "jinyi"})
        for (const char* subject : {"list", "quiz", "game"})
            row(QStringLiteral("Res/zhuanti/%1_%2.png").arg(topic, subject), {150, 150},
                Lies::Shape);
    row(QStringLiteral("Res/zhuanti/move.png"), {150, 150}, Lies::Frame);
    row(QStringLiteral("Res/zhuanti/list_top.png"), {1000, 56}, Lies::Cover);
    row(QStringLiteral("Res/zhuanti/return.png"), {96, 40}, Lies::Shape);
}

void SampleDataTest::topicPictures() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(Lies, lies);
    // The generator makes and checks this picture at this size.
    const auto& made = datagen::topicPictures();
    // The picture must be in the generator's own list, at this path and this size.
    QVERIFY(std::any_of(made.begin(), made.end(), [&](const TopicPicture& picture) {
        return picture.path == path && picture.size == size;
    }));
    const QImage image = QImage(m_data + u'/' + path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    const QRect r = image.rect();
    int solid = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            solid += qAlpha(image.pixel(x, y)) > 200;
    switch (lies) {
    case Lies::Cover:
        QCOMPARE(solid, image.width() * image.height());
        break;
    case Lies::Shape:
        // Clear corners, and a drawing that fills a good part of it.
        for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        // More than a quarter of the pixels must be solid. For 150 × 150, that is over 5625.
        QVERIFY2(solid > image.width() * image.height() / 4, qPrintable(QString::number(solid)));
        break;
    case Lies::Frame: {
        // The picture under it shows through the middle; the frame glows round it.
        const QRect middle(r.center() - QPoint(40, 40), QSize(80, 80));
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);
        // One point 9 px inside each edge, at the middle of that edge, must be nearly opaque.
        for (const QPoint edge : {QPoint(9, 75), QPoint(75, 9), QPoint(140, 75), QPoint(75, 140)})
            QVERIFY(qAlpha(image.pixel(edge)) > 200);
        break;
    }
    case Lies::Tab:
        // It ends well before the buttons at the top right.
        for (int y = 0; y < image.height(); ++y) {
            // Every row must be fully opaque at the left edge and fully clear at the halfway
            // column.
            QCOMPARE(qAlpha(image.pixel(0, y)), 255);
            QCOMPARE(qAlpha(image.pixel(image.width() / 2, y)), 0);
        }
        break;
    }
}

namespace {

// Relative luminance (0 black, 1 white) as contrast rules reckon it.
double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        // Linearises each sRGB channel, then weights the channels with the Rec. 709 coefficients,
        // as the WCAG relative-luminance formula does.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

} // namespace

void SampleDataTest::matchingBackgrounds() {
    // The board's twenty backgrounds: all different, and so light that black words
    // would read even straight on them (a contrast of 7 to 1 nearly everywhere).
    std::vector<QImage> thumbs;
    for (int n = 1; n <= 20; ++n) {
        const QString path = m_data + QStringLiteral("/Res/ddp/%1.png").arg(n);
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(1000, 700));
        int dark = 0;
        // Samples every second pixel on both axes, 500 × 350 samples in all. Below a luminance of
        // 0.3, black text falls short of 7:1, since (0.3 + 0.05) / 0.05 = 7.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += luminance(image.pixel(x, y)) < 0.3;
        // Fewer than 875 dark samples are allowed, that is, under 0.5 % of them.
        QVERIFY2(dark < 500 * 350 / 200, qPrintable(QStringLiteral("%1: %2").arg(n).arg(dark)));
        // Small smoothed thumbnails are compared, so the test measures overall look rather than
        // pixel detail.
        thumbs.push_back(image.scaled(50, 35, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    for (size_t a = 0; a < thumbs.size(); ++a)
        for (size_t b = a + 1; b < thumbs.size(); ++b) {
            double difference = 0;
            for (int y = 0; y < 35; ++y)
                for (int x = 0; x < 50; ++x) {
                    const QRgb p = thumbs[a].pixel(x, y);
                    const QRgb q = thumbs[b].pixel(x, y);
                    difference += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                  std::abs(qBlue(p) - qBlue(q));
                }
            // The average absolute channel difference over 50 × 35 × 3 values must exceed 3 on the
            // 0–255 scale. The message numbers the pictures as their file names do.
            difference /= 50.0 * 35 * 3;
            QVERIFY2(difference > 3, qPrintable(QStringLiteral("%1 and %2 look alike: %3")
                                                    .arg(a + 1)
                                                    .arg(b + 1)
                                                    .arg(difference)));
        }
}

// QTEST_GUILESS_MAIN creates a core application only. The QImage loading and pixel checks here
// need no GUI application.
QTEST_GUILESS_MAIN(SampleDataTest)
#include "tst_sample_data.moc"
