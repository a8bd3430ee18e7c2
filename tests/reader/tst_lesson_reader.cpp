// The reader window on a small textbook: five spreads, three lessons, the last two
// sharing a spread, and a recording and a word sound made of a tone.
#include "audio_test_support.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "data/text_codec.h"
#include "data_fixture.h"
#include "file_bytes.h"
#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"
#include "reader/frm_lessonclick.h"
#include "reader/hover_styles.h"
#include "reader/reader_view.h"
#include "reader/recording_panel.h"
#include "reader/segment_playback.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace linvora;

// Registers BoxAnswer with Qt's meta-type system. QTest::addColumn and QFETCH in the data-driven
// closing test need this to carry a BoxAnswer column.
Q_DECLARE_METATYPE(linvora::ui::BoxAnswer)

namespace {

// Pixel size of every page picture. open() passes it as the book size, so region rectangles from
// the timing files are in this space and zoom results scale from it: at 60 % the picture is 240 ×
// 180.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Builds a timing file in the form the reader loads here: each line UTF-8 encoded, then Base64,
// then ended by CR LF. For example, the line "abc" becomes "YWJj\r\n". An empty list gives an
// empty file.
QByteArray timingFile(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += line.toUtf8().toBase64() + "\r\n";
    return out;
}

// Encodes a solid kWidth × kHeight picture as JPEG in memory. The reader needs only a picture that
// decodes and has the book's size. If the save fails, the returned bytes stay empty.
QByteArray jpeg(QColor colour) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Three seconds of a quiet tone; the decoder goes by the content, not the name.
QByteArray toneRecording(double seconds = 3.0) {
    // 44100 frames a second: 3.0 s gives 132300 frames and 0.5 s gives 22050. At 4 bytes a frame
    // (two 16-bit channels), 3 s is 529200 bytes.
    const int frames = int(seconds * 44100);
    QByteArray samples(frames * 4, Qt::Uninitialized);
    // Writes the samples in place. Both channels of a frame get the same value of a 440 Hz sine
    // with amplitude 2000 out of the 16-bit range of 32767.
    auto* out = reinterpret_cast<qint16*>(samples.data());
    for (int i = 0; i < frames; ++i)
        out[2 * i] = out[2 * i + 1] = qint16(2000 * std::sin(2 * M_PI * 440 * i / 44100.0));
    // pcmWavImage wraps the raw samples as a WAV image. init() still stores it under .mp3 names.
    return pcmWavImage(samples);
}

} // namespace

// Qt Test runs initTestCase once, then init, one slot and cleanup for each test function. Each
// test builds a fresh reader over the fixture book through open().
class LessonReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageListAndNavigation();
    void lessonOfEachPage();
    void missingFiles();
    void pageLinksJump();
    void segmentsStopAtTheirEnd();
    void speedCompoundsOnThePlayingStream();
    void speedKeepsThePitch();
    void hoverStyles();
    void commentaryPanel();
    void zoomAndCaptionMenus();
    void fullScreenAndClosing();
    void pinyinFacesDrawEveryTonedVowel();
    void captionsGrowToTheirText();
    void pageListFollowsThePageShown();
    void speedHeldWhereTheEnginePlays();
    void edgesOfTheScreen_data();
    void edgesOfTheScreen();
    void closingAsksForAnUnsavedRecording_data();
    void closingAsksForAnUnsavedRecording();

private:
    // Builds a reader over the fixture book with the given pitch setting and callback for storing
    // it, shows it, and records it in m_reader.
    Tfrm_LessonClick* open(bool keepPitch = false, std::function<bool(bool)> store = {});
    // Returns the first region shown whose "hint" property equals the text, or null if none does.
    // Several tests use the time pair of a timed line, or a link's target spread, as its hint.
    QLabel* regionWithHint(const QString& hint) const;
    // A region's tag is its object name past the first three characters, read as an integer. If
    // the rest is not a number, toInt gives 0.
    int tagOf(const QLabel* label) const { return label->objectName().mid(3).toInt(); }

    // Temporary program folder holding the book files. It is recreated for each test and removed
    // in cleanup() after the reader is gone.
    std::unique_ptr<testing::DataFixture> m_data;
    // Every message box the reader asks for, captured by the box responder instead of being shown.
    // Tests clear it before a step and count the boxes that step raised.
    QList<ui::BoxRequest> m_boxes;
    // QPointer, so it turns null when the reader deletes itself on closing. cleanup() and the
    // closing test rely on that.
    QPointer<Tfrm_LessonClick> m_reader;
    // The main window the reader hides while open and shows again on exit. It is passed to the
    // reader through ReaderContext.
    std::unique_ptr<QWidget> m_main;
};

// Runs once for all tests: maps the program's fonts and starts the audio engine that every reader
// plays on.
void LessonReaderTest::initTestCase() {
    // The program's own font names, as it maps them at start.
    ui::setUpFonts();
    AudioEngine::instance().init();
}

// Writes the fixture book: five spread pictures, the contents timing file, three lesson timing
// files, two lesson recordings and one word sound. It then installs a responder that records each
// box and answers Ok.
void LessonReaderTest::init() {
    m_data = std::make_unique<testing::DataFixture>();
    QVERIFY(m_data->isValid());
    // Points the program's data lookups at the fixture root, so the relative "Data/rj/..." paths
    // below are where the reader looks.
    setProgramFolder(m_data->root());
    const QString book = QStringLiteral("Data/rj/Lesson/book1/");
    for (const QString& page :
         {QStringLiteral("目录"), QStringLiteral("2-3"), QStringLiteral("4-5"),
          QStringLiteral("6-7"), QStringLiteral("8-9")})
        m_data->writeFile(book + QStringLiteral("picture/") + page + QStringLiteral(".jpg"),
                          jpeg(QColor(250, 245, 230)));
    // Three entries on the contents picture. Braces hold the spread and the region's x, y, width
    // and height, then a number that is 0 on every link line. The angle brackets hold the target
    // spread, and the text after ＠ is the region's caption. A link's hint is its target, as
    // pageLinksJump looks it up.
    m_data->writeFile(book + QStringLiteral("Lesson/目录.lrc"),
                      timingFile({QStringLiteral("｛目录,10,10,100,20,0｝<2-3>第1课＠春天"),
                                  QStringLiteral("｛目录,10,40,100,20,0｝<6-7>第2课＠夏天"),
                                  QStringLiteral("｛目录,10,70,100,20,0｝<8-9>第3课＠秋天")}));
    // Lesson 1 covers spreads 2-3 and 4-5. Bracketed pairs are start and end times in the
    // recording, and an end of 0 plays to the end. "[]" has no times, so the word sound plays.
    // "#13 " becomes a line break in captions. The "Unit one" caption contains a "U" and so is not
    // shown. The last line links spread 4-5 to 6-7, which later makes lesson 1 the previous lesson
    // on 6-7.
    m_data->writeFile(
        book + QStringLiteral("Lesson/第1课.lrc"),
        timingFile({QStringLiteral("｛2-3,20,20,60,20,1｝春天"),
                    QStringLiteral("｛2-3,20,60,160,20,2｝春天来了[0:00.5,0:01.5]＠春天来了"),
                    QStringLiteral("｛2-3,220,60,160,20,3｝[0:01.0,0:02.0]＠Spring is here.#13 "
                                   "It is warm."),
                    QStringLiteral("｛2-3,220,120,60,20,3｝[]春天＠spring"),
                    QStringLiteral("｛2-3,220,160,60,20,4｝解读＠春天是一年的开始。#13 万物复苏。"),
                    QStringLiteral("｛2-3,20,200,60,20,2｝Unit[0:01.0,0]＠Unit one"),
                    QStringLiteral("｛2-3,20,240,160,20,2｝[0:00.5,0:01.0]＠"
                                   "小鸟在树上唱歌，小鱼在水里游来游去，小朋友们在草地上做游戏。"),
                    QStringLiteral("｛2-3,220,240,60,20,3｝[0:00.6,0:01.0]＠mǎ lǐ bǒ lǚ nǚ"),
                    QStringLiteral("｛4-5,300,260,80,20,0｝<6-7>第2课＠下一课")}));
    // Lesson 2's second line lies on 8-9, where lesson 3 starts. That is why spread 8-9 shows
    // lesson 2's end before lesson 3.
    m_data->writeFile(
        book + QStringLiteral("Lesson/第2课.lrc"),
        timingFile({QStringLiteral("｛6-7,20,20,160,20,2｝[0:00.2,0:00.8]＠夏天"),
                    QStringLiteral("｛8-9,20,60,160,20,2｝[0:02.0,0:02.5]＠夏天完")}));
    m_data->writeFile(book + QStringLiteral("Lesson/第3课.lrc"),
                      timingFile({QStringLiteral("｛8-9,220,60,160,20,2｝[0:00.1,0:00.9]＠秋天")}));
    // Only lessons 1 and 2 get a recording. Lesson 3 has none.
    for (const QString& lesson : {QStringLiteral("第1课"), QStringLiteral("第2课")})
        m_data->writeFile(book + QStringLiteral("Lesson/") + lesson + QStringLiteral(".mp3"),
                          toneRecording());
    // The word sound for "春天", named by SoundFileName and half a second long. It is what the
    // "[]春天" region plays.
    m_data->writeFile(QStringLiteral("Data/rj/sound/") + SoundFileName(QStringLiteral("春天")) +
                          QStringLiteral(".mp3"),
                      toneRecording(0.5));

    // Each box the reader requests is recorded and answered Ok, so no dialog blocks the test.
    m_boxes.clear();
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes << request;
        return ui::BoxAnswer::Ok;
    });
    // Stands in as the reader's main window. It must be shown, because the reader is expected to
    // hide it on opening.
    m_main = std::make_unique<QWidget>();
    m_main->setGeometry(100, 80, 300, 200);
    m_main->show();
}

// Clears each test's state. The responder first answers No to any Yes/No/Cancel box, so a leftover
// recording is discarded and close() goes through. Posted deferred deletes are then run so the
// reader is destroyed before the responder, the main window it refers to, and the fixture files
// are reset.
void LessonReaderTest::cleanup() {
    // A recording left over is not kept.
    ui::setBoxResponder([](const ui::BoxRequest& request) {
        return request.kind == ui::BoxKind::YesNoCancel ? ui::BoxAnswer::No : ui::BoxAnswer::Ok;
    });
    if (m_reader)
        m_reader->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::setBoxResponder({});
    m_main.reset();
    m_data.reset();
}

// Builds the ReaderContext for book 1 of the "rj" layout, shows the reader, and then moves the
// main window far off-screen.
Tfrm_LessonClick* LessonReaderTest::open(bool keepPitch, std::function<bool(bool)> store) {
    ReaderContext context;
    context.settings.bookWidth = kWidth;
    context.settings.bookHeight = kHeight;
    // Pages 2 to 10 give the list 2-3, 4-5, 6-7, 8-9 and 10 after the contents page, as
    // pageListAndNavigation expects.
    context.settings.pages[0] = PageRange{.last = 10, .first = 2};
    context.settings.keepPitch = keepPitch;
    context.storeKeepPitch = std::move(store);
    context.layout = DataLayout(QStringLiteral("rj"));
    context.bookNo = 1;
    context.mainWindow = m_main.get();
    m_reader = new Tfrm_LessonClick(context);
    m_reader->show();
    // Moves the main window 5000 px left of its mirrored x. With x = 100 it lands at -5100. Tests
    // check it stays below -4000 while the reader is open and is back at its first place after
    // exit.
    m_main->move(-m_main->x() - 5000, m_main->y());
    return m_reader;
}

QLabel* LessonReaderTest::regionWithHint(const QString& hint) const {
    for (QLabel* label : m_reader->visibleRegions())
        if (label->property("hint").toString() == hint)
            return label;
    return nullptr;
}

// The page list is a 4-column grid read row by row. The first row holds the contents page and
// three spreads, and the second holds 8-9, 10 and two empty cells.
void LessonReaderTest::pageListAndNavigation() {
    Tfrm_LessonClick* reader = open();
    auto* grid = reader->findChild<QTableWidget*>(QStringLiteral("GridChar"));
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 2);
    QStringList cells;
    for (int i = 0; i < 8; ++i)
        cells << (grid->item(i / 4, i % 4) ? grid->item(i / 4, i % 4)->text() : QString());
    QCOMPARE(cells, QStringList({"目录", "2-3", "4-5", "6-7", "8-9", "10", "", ""}));
    QCOMPARE(reader->findChild<QLabel*>(QStringLiteral("lbl_book"))->text(),
             QStringLiteral("《一年级上册》▼"));
    QCOMPARE(reader->pageLabel(), QStringLiteral("目录"));
    // The contents page shows its three entries as regions. Opening the reader hides the main
    // window.
    QCOMPARE(reader->visibleRegions().size(), 3);
    QVERIFY(m_main->isHidden());

    // Stepping back from the contents page is refused with one box, and the page stays.
    reader->btnpreClick();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.last().text, QStringLiteral("已经是目录了！\r\r\r目录前面没有内容了！"));
    QCOMPARE(reader->pageLabel(), QStringLiteral("目录"));

    reader->btnnextClick();
    QCOMPARE(reader->pageLabel(), QStringLiteral("2-3"));
    QCOMPARE(reader->lessonFile(), QStringLiteral("第1课"));
    QCOMPARE(grid->currentColumn(), 1);
    reader->btnnextClick();
    reader->btnnextClick();
    // Next from column 3 of row 0 (6-7) wraps to row 1, column 0 (8-9). Previous wraps back.
    reader->btnnextClick(); // from column 3 to the next row
    QCOMPARE(reader->pageLabel(), QStringLiteral("8-9"));
    QCOMPARE(reader->currentRow(), 1);
    reader->btnpreClick(); // and back
    QCOMPARE(reader->pageLabel(), QStringLiteral("6-7"));
    QCOMPARE(reader->currentRow(), 0);
    QCOMPARE(reader->currentColumn(), 3);

    // Past the last page an empty cell is refused, with the box once near the end.
    m_data->writeFile(QStringLiteral("Data/rj/Lesson/book1/picture/10.jpg"),
                      jpeg(QColor(250, 245, 230)));
    QVERIFY(reader->GridCharSelectCell(1, 1));
    m_boxes.clear();
    reader->btnnextClick();
    QCOMPARE(reader->currentColumn(), 1);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.last().text, QStringLiteral("已经到最后一页了！\r\r\r请点击其它页进行学习！"));

    // The contents button returns to cell (0,0) and to the contents page.
    reader->btnmuluClick();
    QCOMPARE(reader->pageLabel(), QStringLiteral("目录"));
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentColumn(), 0);
}

// Checks how the reader picks a spread's lesson and its previous lesson from the contents entries
// and the lesson files.
void LessonReaderTest::lessonOfEachPage() {
    Tfrm_LessonClick* reader = open();
    // Between two contents entries: the earlier one's lesson.
    QVERIFY(reader->GridCharSelectCell(0, 2));
    QCOMPARE(reader->lessonFile(), QStringLiteral("第1课"));
    QCOMPARE(reader->previousLessonFile(), QString());
    // Spread 4-5 lies between the entries for 2-3 and 6-7, so it belongs to lesson 1. Its only
    // region is the link line.
    QCOMPARE(reader->visibleRegions().size(), 1);

    // The spread where lesson 3 starts still shows the end of lesson 2, first.
    QVERIFY(reader->GridCharSelectCell(1, 0));
    QCOMPARE(reader->lessonFile(), QStringLiteral("第3课"));
    QCOMPARE(reader->previousLessonFile(), QStringLiteral("第2课"));
    const QList<QLabel*> regions = reader->visibleRegions();
    QCOMPARE(regions.size(), 2);
    QCOMPARE(regions.first()->property("hint").toString(), QStringLiteral("[0:02.0,0:02.5]"));

    // The spread of lesson 2's start: lesson 1's lines that mention it anywhere, even
    // its link from the spread before, come first.
    QVERIFY(reader->GridCharSelectCell(0, 3));
    QCOMPARE(reader->lessonFile(), QStringLiteral("第2课"));
    QCOMPARE(reader->previousLessonFile(), QStringLiteral("第1课"));
    QCOMPARE(reader->visibleRegions().size(), 2);
    QCOMPARE(reader->regionText(1), QStringLiteral("第2课"));

    // Lesson 2 has nothing on lesson 1's spreads: no previous lesson there.
    QVERIFY(reader->GridCharSelectCell(0, 1));
    QCOMPARE(reader->previousLessonFile(), QString());
}

// Each missing or unreadable file gives one box naming it. Where the picture cannot show, the
// page, lesson and grid position before stay as they were.
void LessonReaderTest::missingFiles() {
    Tfrm_LessonClick* reader = open();
    QVERIFY(reader->GridCharSelectCell(0, 1));
    const int shownRegions = reader->visibleRegions().size();
    QVERIFY(shownRegions > 0);

    // No picture: one message naming it; the page before stays with its regions, and
    // stays the current one.
    m_boxes.clear();
    // Page 10 has no picture in this test, so the selection returns false.
    QVERIFY(!reader->GridCharSelectCell(1, 1));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.last().kind, ui::BoxKind::Error);
    QVERIFY(m_boxes.last().text.contains(QStringLiteral("10.jpg")));
    QCOMPARE(reader->visibleRegions().size(), shownRegions);
    QCOMPARE(reader->pageLabel(), QStringLiteral("2-3"));
    QCOMPARE(reader->lessonFile(), QStringLiteral("第1课"));
    QCOMPARE(reader->currentRow(), 0);
    QCOMPARE(reader->currentColumn(), 1);

    // No timing file: the new picture shows without regions.
    QFile::remove(m_data->path(QStringLiteral("Data/rj/Lesson/book1/Lesson/第3课.lrc")));
    m_boxes.clear();
    QVERIFY(reader->GridCharSelectCell(1, 0));
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.last().text.contains(QStringLiteral("第3课.lrc")));
    QCOMPARE(reader->visibleRegions().size(), 0);

    // A picture that is not a JPEG is missing as well.
    m_data->writeFile(QStringLiteral("Data/rj/Lesson/book1/picture/4-5.jpg"), "not a picture");
    m_boxes.clear();
    QVERIFY(!reader->GridCharSelectCell(0, 2));
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.last().text.contains(QStringLiteral("4-5.jpg")));
    QCOMPARE(reader->pageLabel(), QStringLiteral("8-9"));

    // No contents file: the selection fails with a message; the page shown stays.
    QFile::remove(m_data->path(QStringLiteral("Data/rj/Lesson/book1/Lesson/目录.lrc")));
    m_boxes.clear();
    QVERIFY(!reader->GridCharSelectCell(0, 3));
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.last().text.contains(QStringLiteral("目录.lrc")));
    QCOMPARE(reader->pageLabel(), QStringLiteral("8-9"));
    QCOMPARE(reader->lessonFile(), QStringLiteral("第3课"));
    QCOMPARE(reader->currentRow(), 1);
    QCOMPARE(reader->currentColumn(), 0);
}

// Clicking a region with a link turns to its target spread and moves the grid's current cell with
// it.
void LessonReaderTest::pageLinksJump() {
    Tfrm_LessonClick* reader = open();
    // A contents entry leads to its lesson's first spread.
    QLabel* entry = regionWithHint(QStringLiteral("6-7"));
    QVERIFY(entry);
    reader->regionClicked(tagOf(entry));
    QCOMPARE(reader->pageLabel(), QStringLiteral("6-7"));
    QCOMPARE(reader->lessonFile(), QStringLiteral("第2课"));
    QCOMPARE(reader->currentColumn(), 3);
    QCOMPARE(reader->findChild<QTableWidget*>(QStringLiteral("GridChar"))->currentColumn(), 3);

    // A link to a page the list does not have leads nowhere.
    m_data->writeFile(QStringLiteral("Data/rj/Lesson/book1/Lesson/第2课.lrc"),
                      timingFile({QStringLiteral("｛6-7,20,20,160,20,0｝<98-99>第9课＠远方")}));
    QVERIFY(reader->GridCharSelectCell(0, 3));
    QLabel* nowhere = regionWithHint(QStringLiteral("98-99"));
    QVERIFY(nowhere);
    reader->regionClicked(tagOf(nowhere));
    QCOMPARE(reader->currentColumn(), 3);
    QCOMPARE(reader->pageLabel(), QStringLiteral("6-7"));
    QCOMPARE(reader->lessonFile(), QStringLiteral("第2课"));
    QVERIFY(m_boxes.isEmpty());
}

// Clicking a timed region plays that stretch of the lesson recording. Positions are bytes of the
// stream, converted by secondsToBytes.
void LessonReaderTest::segmentsStopAtTheirEnd() {
    Tfrm_LessonClick* reader = open();
    QVERIFY(reader->GridCharSelectCell(0, 1));
    QLabel* segment = regionWithHint(QStringLiteral("[0:00.5,0:01.5]"));
    QVERIFY(segment);
    reader->regionClicked(tagOf(segment));
    AudioStream& stream = reader->stream();
    QVERIFY(stream.isValid());
    QCOMPARE(reader->segment().start, stream.secondsToBytes(0.5));
    QCOMPARE(reader->segment().end, stream.secondsToBytes(1.5));
    // The mixer stops the sound at the segment's end; the timer then switches itself off.
    QCOMPARE(stream.endPosition(), reader->segment().end);
    QVERIFY(reader->stopTimer()->isActive());
    QCOMPARE(reader->stopTimer()->interval(), 10);

    // Before the end the stream keeps playing. At the end, StopAtSegmentEnd stops the stream and
    // turns the timer off.
    reader->StopAtSegmentEnd(); // not there yet
    QCOMPARE(stream.state(), AudioStream::Playing);
    stream.setPosition(reader->segment().end);
    reader->StopAtSegmentEnd();
    QCOMPARE(stream.state(), AudioStream::Stopped);
    QVERIFY(!reader->stopTimer()->isActive());

    // An end of 0 plays to the end of the recording: the timer never stops it.
    QLabel* toEnd = regionWithHint(QStringLiteral("[0:01.0,0]"));
    QVERIFY(toEnd);
    reader->regionClicked(tagOf(toEnd));
    QCOMPARE(reader->segment().end, 0);
    QCOMPARE(stream.endPosition(), 0);
    // Even at 2.9 s into the 3 s recording an end of 0 is not treated as reached.
    stream.setPosition(stream.secondsToBytes(2.9));
    reader->StopAtSegmentEnd();
    QCOMPARE(stream.state(), AudioStream::Playing);

    // A sentence with a word and no time pair plays the word.
    QLabel* word = regionWithHint(QStringLiteral("春天"));
    QVERIFY(word);
    reader->regionClicked(tagOf(word));
    QVERIFY(stream.isValid());
    QCOMPARE(reader->segment().end, 0);

    // Pausing and resuming, also by a double click on the picture.
    reader->pausePlayback();
    QCOMPARE(stream.state(), AudioStream::Paused);
    reader->pictureDoubleClick();
    QCOMPARE(stream.state(), AudioStream::Playing);
    reader->stopPlayback();
    QCOMPARE(stream.state(), AudioStream::Stopped);
    reader->resumePlayback(); // only a paused sound resumes
    QCOMPARE(stream.state(), AudioStream::Stopped);

    // An empty recording and a missing one are silent.
    m_data->writeFile(QStringLiteral("Data/rj/Lesson/book1/Lesson/第1课.mp3"), QByteArray());
    reader->regionClicked(tagOf(segment));
    QVERIFY(!reader->stopTimer()->isActive());
    QVERIFY(!stream.isValid());
    QFile::remove(m_data->path(QStringLiteral("Data/rj/Lesson/book1/Lesson/第1课.mp3")));
    reader->regionClicked(tagOf(segment));
    QVERIFY(!reader->stopTimer()->isActive());
}

// Without kept pitch, speed changes the stream's playback frequency. Each step multiplies the
// playing stream by the new factor: 1.1 and then 1.21 give rate × 1.331. A new sound starts at
// rate × 1.21 alone. The tolerance is 1 Hz.
void LessonReaderTest::speedCompoundsOnThePlayingStream() {
    Tfrm_LessonClick* reader = open();
    QVERIFY(!reader->keepsPitch());
    QVERIFY(reader->GridCharSelectCell(0, 1));
    QLabel* segment = regionWithHint(QStringLiteral("[0:00.5,0:01.5]"));
    reader->regionClicked(tagOf(segment));
    AudioStream& stream = reader->stream();
    const float rate = float(stream.sampleRate());
    reader->speedFaster();
    reader->speedFaster();
    QVERIFY(qAbs(stream.frequency() - rate * 1.1f * 1.21f) < 1.0f);
    reader->regionClicked(tagOf(segment));
    QVERIFY(qAbs(stream.frequency() - rate * 1.21f) < 1.0f);
    reader->speedNormal();
    QCOMPARE(reader->speedFactor(), 1.0f);
}

// With kept pitch, speed is a tempo change at the stream's own rate. The callback records each
// value the reader asks to store.
void LessonReaderTest::speedKeepsThePitch() {
    QList<bool> stored;
    Tfrm_LessonClick* reader = open(true, [&stored](bool keep) {
        stored << keep;
        return true;
    });
    QVERIFY(reader->GridCharSelectCell(0, 1));
    QLabel* segment = regionWithHint(QStringLiteral("[0:00.5,0:01.5]"));
    reader->regionClicked(tagOf(segment));
    AudioStream& stream = reader->stream();
    const float rate = float(stream.sampleRate());
    reader->speedSlower();
    QVERIFY(qAbs(stream.tempo() - 0.9f) < 0.001f);
    QCOMPARE(stream.frequency(), rate);
    // The segment still ends where it did: positions count the recording's bytes.
    QCOMPARE(reader->segment().end, stream.secondsToBytes(1.5));

    // Without the pitch kept the playing sound goes on at the same speed, resampled.
    reader->setKeepPitch(false);
    QCOMPARE(stored, QList<bool>{false});
    QCOMPARE(stream.tempo(), 1.0f);
    QVERIFY(qAbs(stream.frequency() - rate * 0.9f) < 1.0f);
    // The popup menu's checkable "保持音调" item mirrors the setting. Triggering it stores true and
    // brings back the 0.9 tempo.
    auto* menu = reader->findChild<QMenu*>(QStringLiteral("pmpoplist"));
    const QList<QAction*> items = menu->actions();
    const auto item = std::find_if(items.begin(), items.end(),
                                   [](QAction* a) { return a->text() == u"保持音调"; });
    QVERIFY(item != items.end());
    QVERIFY((*item)->isCheckable() && !(*item)->isChecked());
    (*item)->trigger();
    QCOMPARE(stored, (QList<bool>{false, true}));
    QVERIFY(qAbs(stream.tempo() - 0.9f) < 0.001f);
}

// Hovering a region shows the frame over it and, depending on the line, a caption. The caption's
// position comes from shortCaptionRect, using the label's heightForWidth.
void LessonReaderTest::hoverStyles() {
    Tfrm_LessonClick* reader = open();
    QVERIFY(reader->GridCharSelectCell(0, 1));
    auto* frame = reader->findChild<QWidget*>(QStringLiteral("shpshow"));
    auto* caption = reader->findChild<QLabel*>(QStringLiteral("lblTrans_chinese"));

    // A word: the frame only.
    QLabel* word = regionWithHint(QStringLiteral("春天"));
    // A word region gets the frame, with the region's own geometry, but no caption.
    reader->regionEntered(tagOf(word));
    QVERIFY(frame->isVisibleTo(reader));
    QCOMPARE(frame->geometry(), word->geometry());
    QVERIFY(!caption->isVisibleTo(reader));

    // A timed segment: its caption above it, unless the caption has a "U".
    QLabel* segment = regionWithHint(QStringLiteral("[0:00.5,0:01.5]"));
    reader->regionEntered(tagOf(segment));
    QVERIFY(caption->isVisibleTo(reader));
    QCOMPARE(caption->text(), QStringLiteral("春天来了"));
    QCOMPARE(caption->geometry(),
             shortCaptionRect(segment->geometry(), QStringLiteral("春天来了"),
                              [caption](int width) { return caption->heightForWidth(width); }));
    // The "Unit one" caption contains a "U", so hovering its region hides the caption.
    reader->regionEntered(tagOf(regionWithHint(QStringLiteral("[0:01.0,0]"))));
    QVERIFY(!caption->isVisibleTo(reader));

    // A translation, its line breaks made.
    QLabel* sentence = regionWithHint(QStringLiteral("[0:01.0,0:02.0]"));
    reader->regionEntered(tagOf(sentence));
    QVERIFY(caption->isVisibleTo(reader));
    QCOMPARE(caption->text(), QStringLiteral("Spring is here.\nIt is warm."));
    QVERIFY(caption->geometry().bottom() < sentence->geometry().top());

    // A commentary offers itself.
    QLabel* commentary = regionWithHint(QStringLiteral("春天是一年的开始。#13 万物复苏。"));
    QVERIFY(commentary);
    reader->regionEntered(tagOf(commentary));
    QCOMPARE(caption->text(), QStringLiteral("点击查看解读"));

    // HideFrame hides both the frame and the caption.
    reader->HideFrame();
    QVERIFY(!frame->isVisibleTo(reader));
    QVERIFY(!caption->isVisibleTo(reader));
}

// Clicking a commentary opens the info panel, placed by commentaryPanelRect from the region, a 448
// × 260 panel size and the picture height.
void LessonReaderTest::commentaryPanel() {
    Tfrm_LessonClick* reader = open();
    QVERIFY(reader->GridCharSelectCell(0, 1));
    QLabel* commentary = regionWithHint(QStringLiteral("春天是一年的开始。#13 万物复苏。"));
    reader->regionClicked(tagOf(commentary));
    auto* panel = reader->findChild<QWidget*>(QStringLiteral("pnl_info"));
    QVERIFY(panel->isVisibleTo(reader));
    QCOMPARE(panel->geometry(), commentaryPanelRect(commentary->geometry(), QSize(448, 260),
                                                    reader->pictureRect().height()));
    // The text starts with two U+3000 ideographic spaces. "#13 " becomes a newline with its
    // trailing space dropped. Clicking Label2 hides the panel.
    QCOMPARE(reader->findChild<QPlainTextEdit*>(QStringLiteral("txtinfo"))->toPlainText(),
             QStringLiteral("\u3000\u3000春天是一年的开始。\n万物复苏。"));
    QTest::mouseClick(reader->findChild<QLabel*>(QStringLiteral("Label2")), Qt::LeftButton);
    QVERIFY(!panel->isVisibleTo(reader));
}

// The first zoom fits the page into the scroll box. From 50, zoom in steps to 55 and 60, and the
// picture scales to 240 × 180.
void LessonReaderTest::zoomAndCaptionMenus() {
    Tfrm_LessonClick* reader = open();
    auto* sbox = reader->findChild<QWidget*>(QStringLiteral("sbox"));
    QCOMPARE(reader->zoomPercent(), fitZoom(sbox->size(), QSize(kWidth, kHeight)));
    reader->setZoom(50);
    reader->zoomIn();
    QCOMPARE(reader->zoomPercent(), 55);
    reader->zoomIn();
    QCOMPARE(reader->zoomPercent(), 60);
    QCOMPARE(reader->pictureRect().size(), QSize(kWidth * 60 / 100, kHeight * 60 / 100));
    // Out and in again comes back the same way, also from the lowest zoom.
    reader->zoomOut();
    QCOMPARE(reader->zoomPercent(), 55);
    reader->zoomIn();
    QCOMPARE(reader->zoomPercent(), 60);
    // From 12 zoom out stops at kMinZoomPercent and stays there. Zooming in from the minimum goes
    // back to 12, then 13.
    reader->setZoom(12);
    reader->zoomOut();
    QCOMPARE(reader->zoomPercent(), kMinZoomPercent);
    reader->zoomOut();
    QCOMPARE(reader->zoomPercent(), kMinZoomPercent);
    reader->zoomIn();
    QCOMPARE(reader->zoomPercent(), 12);
    reader->zoomIn();
    QCOMPARE(reader->zoomPercent(), 13);

    // Triggers each "原始图片放大" preset in menu order and records the zoom each one sets.
    auto* menu = reader->findChild<QMenu*>(QStringLiteral("pmpoplist"));
    QList<int> presets;
    for (QAction* item : menu->actions())
        if (item->text().startsWith(QStringLiteral("原始图片放大"))) {
            item->trigger();
            presets << reader->zoomPercent();
        }
    QCOMPARE(presets, QList<int>({121, 133, 146, 150, 180, 200}));
    // Regions follow the zoom.
    QLabel* entry = regionWithHint(QStringLiteral("2-3"));
    QCOMPARE(entry->geometry().size(), QSize(200, 40));

    // Caption size grows up to 60 with no box. One more step keeps 60 and raises one box with the
    // font-size title.
    while (reader->captionSize() < 60)
        reader->captionLarger();
    QVERIFY(m_boxes.isEmpty());
    reader->captionLarger();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.last().title, QStringLiteral("字体大小说明！"));
    QCOMPARE(reader->captionSize(), 60);
    reader->captionDefault();
    QCOMPARE(reader->captionSize(), reader->defaultCaptionSize());
}

// The reader opens full-screen, so its button offers to leave full screen. The button toggles
// between the windowed geometry for the primary screen and the whole screen.
void LessonReaderTest::fullScreenAndClosing() {
    const QPoint mainAt = m_main->pos();
    Tfrm_LessonClick* reader = open();
    QVERIFY(m_main->x() < -4000);
    auto* full = reader->findChild<QPushButton*>(QStringLiteral("btnfull"));
    QCOMPARE(full->text(), QStringLiteral("退出全屏"));
    reader->btnfullClick();
    QCOMPARE(full->text(), QStringLiteral("全屏显示"));
    QCOMPARE(reader->size(), windowedGeometry(QGuiApplication::primaryScreen()->geometry()).size());
    reader->btnfullClick();
    QCOMPARE(full->text(), QStringLiteral("退出全屏"));
    QCOMPARE(reader->size(), QGuiApplication::primaryScreen()->geometry().size());

    // Exit shows the main window again, back at the position it had before the reader opened.
    reader->btnexitClick();
    QVERIFY(m_main->isVisible());
    QCOMPARE(m_main->pos(), mainAt);
}

namespace {

// The toned vowels of pinyin, which the face that shows pinyin must draw. The Hei
// face has glyphs for them all, but some of them are empty: asking only whether a
// face has a glyph passes it.
const QString kTonedVowels = QStringLiteral("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü");

// The toned vowels the face `font` resolves to draws empty or not at all.
QString blankTonedVowels(const QFont& font) {
    // QRawFont resolves the QFont to the single face actually used, so the check applies to that
    // face and not to fallbacks.
    const QRawFont face = QRawFont::fromFont(font);
    QString blank;
    for (const QChar vowel : kTonedVowels) {
        const QList<quint32> glyphs = face.glyphIndexesForString(QString(vowel));
        // A vowel counts as blank if it does not map to exactly one glyph, maps to glyph 0 (the
        // font's missing-glyph index), or has an empty outline.
        if (glyphs.size() != 1 || glyphs[0] == 0 || face.pathForGlyph(glyphs[0]).isEmpty())
            blank += vowel;
    }
    // The blank vowels in the order of kTonedVowels. It is empty when the face draws them all.
    return blank;
}

} // namespace

// Collects a line "where family blanks" for every font of the reader that shows lesson text and
// leaves a toned vowel blank. It expects none.
void LessonReaderTest::pinyinFacesDrawEveryTonedVowel() {
    Tfrm_LessonClick* reader = open();
    QVERIFY(reader->GridCharSelectCell(0, 1));
    auto* caption = reader->findChild<QLabel*>(QStringLiteral("lblTrans_chinese"));
    auto* measure = reader->findChild<QLabel*>(QStringLiteral("lblhint_cankao"));
    auto* commentary = reader->findChild<QPlainTextEdit*>(QStringLiteral("txtinfo"));

    QStringList faces;
    // Records a failure only when some vowel is blank. QFontInfo gives the family the font
    // resolved to.
    const auto check = [&faces](const QString& where, const QFont& font) {
        const QString blank = blankTonedVowels(font);
        if (!blank.isEmpty())
            faces << where + u' ' + QFontInfo(font).family() + u' ' + blank;
    };
    check(QStringLiteral("pinyin font"), ui::pinyinFont(20));
    check(QStringLiteral("bold pinyin font"), ui::pinyinFont(48, true));
    // Every box of the reader that shows text from the lesson files, at the default
    // and the largest caption size.
    reader->regionEntered(tagOf(regionWithHint(QStringLiteral("[0:00.5,0:01.5]"))));
    check(QStringLiteral("caption"), caption->font());
    // Hovering the pinyin line puts toned vowels into the caption. The text check makes sure it is
    // that line's caption being measured.
    reader->regionEntered(tagOf(regionWithHint(QStringLiteral("[0:00.6,0:01.0]"))));
    QCOMPARE(caption->text(), QStringLiteral("mǎ lǐ bǒ lǚ nǚ"));
    check(QStringLiteral("translation"), caption->font());
    check(QStringLiteral("translation measure"), measure->font());
    while (reader->captionSize() < kMaxCaptionSize)
        reader->captionLarger();
    // Hovers again after growing the size, so the caption picks up the largest font.
    reader->regionEntered(tagOf(regionWithHint(QStringLiteral("[0:00.6,0:01.0]"))));
    check(QStringLiteral("largest translation"), caption->font());
    reader->regionClicked(
        tagOf(regionWithHint(QStringLiteral("春天是一年的开始。#13 万物复苏。"))));
    check(QStringLiteral("commentary"), commentary->font());
    QCOMPARE(faces, QStringList());
}

// For a long sentence, the caption keeps a width of 300 and grows in height to hold every wrapped
// line, with its bottom 3 px above the region at every size.
void LessonReaderTest::captionsGrowToTheirText() {
    Tfrm_LessonClick* reader = open();
    QVERIFY(reader->GridCharSelectCell(0, 1));
    auto* caption = reader->findChild<QLabel*>(QStringLiteral("lblTrans_chinese"));
    const QString sentence =
        QStringLiteral("小鸟在树上唱歌，小鱼在水里游来游去，小朋友们在草地上做游戏。");
    QLabel* segment = nullptr;
    for (QLabel* label : reader->visibleRegions())
        if (reader->regionText(tagOf(label)) == sentence)
            segment = label;
    QVERIFY(segment);
    // At every caption size the box holds all of its lines, above the region.
    for (int size = reader->captionSize(); size <= kMaxCaptionSize; size += 8) {
        while (reader->captionSize() < size)
            reader->captionLarger();
        reader->regionEntered(tagOf(segment));
        QVERIFY(caption->isVisibleTo(reader));
        QCOMPARE(caption->text(), sentence);
        QCOMPARE(caption->width(), 300);
        // heightForWidth is the height the text needs at that width. On failure the message gives
        // the size and both heights.
        QVERIFY2(caption->height() >= caption->heightForWidth(caption->width()),
                 qPrintable(QStringLiteral("size %1: %2 high for %3")
                                .arg(size)
                                .arg(caption->height())
                                .arg(caption->heightForWidth(caption->width()))));
        QCOMPARE(caption->geometry().bottom(), segment->geometry().top() - 3);
    }
    QVERIFY(caption->height() > 40);
}

// Drives the page grid with real clicks and keys, and checks that the selection always marks the
// page shown, even after refused moves.
void LessonReaderTest::pageListFollowsThePageShown() {
    Tfrm_LessonClick* reader = open();
    auto* grid = reader->findChild<QTableWidget*>(QStringLiteral("GridChar"));
    // The window must be exposed before visualRect positions can be clicked.
    QVERIFY(QTest::qWaitForWindowExposed(reader));
    // Returns the page text when exactly one item is selected and it is the current item.
    // Otherwise it returns "N marked", so a failure shows how many items were selected.
    const auto marked = [grid] {
        const QList<QTableWidgetItem*> selected = grid->selectedItems();
        return selected.size() == 1 && selected[0] == grid->currentItem()
                   ? selected[0]->text()
                   : QStringLiteral("%1 marked").arg(selected.size());
    };
    const auto click = [grid](int row, int column) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, column)).center());
    };

    // An empty cell is refused, by keys or a click; the page shown stays marked.
    click(0, 3);
    QCOMPARE(reader->pageLabel(), QStringLiteral("6-7"));
    QCOMPARE(marked(), QStringLiteral("6-7"));
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(reader->pageLabel(), QStringLiteral("6-7"));
    QTRY_COMPARE(marked(), QStringLiteral("6-7"));
    click(1, 0);
    QCOMPARE(reader->pageLabel(), QStringLiteral("8-9"));
    QCOMPARE(marked(), QStringLiteral("8-9"));
    m_boxes.clear();
    click(1, 3);
    // The empty cell (1,3) follows the last page, so the box about the end appears.
    QCOMPARE(m_boxes.size(), 1); // near the last page it says so
    QCOMPARE(reader->pageLabel(), QStringLiteral("8-9"));
    QTRY_COMPARE(marked(), QStringLiteral("8-9"));

    // "10" has no picture.
    m_boxes.clear();
    // Right from 8-9 reaches page 10, which has no picture in this test, so one box appears and
    // 8-9 stays.
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(reader->pageLabel(), QStringLiteral("8-9"));
    QTRY_COMPARE(marked(), QStringLiteral("8-9"));

    // A page that cannot show is not turned to: the buttons go on from the page shown.
    m_boxes.clear();
    // After a refused click on page 10, previous steps from 8-9, the page shown, to 6-7.
    click(1, 1);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(m_boxes.last().text.contains(QStringLiteral("10.jpg")));
    QCOMPARE(reader->pageLabel(), QStringLiteral("8-9"));
    QTRY_COMPARE(marked(), QStringLiteral("8-9"));
    reader->btnpreClick();
    QCOMPARE(reader->pageLabel(), QStringLiteral("6-7"));
    QCOMPARE(marked(), QStringLiteral("6-7"));

    // Without the contents file no page but the contents page shows.
    QFile::remove(m_data->path(QStringLiteral("Data/rj/Lesson/book1/Lesson/目录.lrc")));
    m_boxes.clear();
    click(0, 1);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(reader->pageLabel(), QStringLiteral("6-7"));
    QTRY_COMPARE(marked(), QStringLiteral("6-7"));
    reader->btnnextClick();
    QCOMPARE(reader->pageLabel(), QStringLiteral("6-7"));
    QCOMPARE(marked(), QStringLiteral("6-7"));
    reader->btnmuluClick();
    QCOMPARE(reader->pageLabel(), QStringLiteral("目录"));
    QCOMPARE(marked(), QStringLiteral("目录"));

    // Tab leaves the list for the next control and turns no page.
    reader->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(reader));
    grid->setFocus(Qt::OtherFocusReason);
    QVERIFY(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(reader->pageLabel(), QStringLiteral("目录"));
    QCOMPARE(marked(), QStringLiteral("目录"));
    QVERIFY(!grid->hasFocus());

    // Another volume whose contents page cannot show: nothing of this volume's page
    // stays behind.
    m_boxes.clear();
    reader->chooseVolume(2);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(reader->bookNo(), 2);
    QCOMPARE(reader->pageLabel(), QStringLiteral("目录"));
    QCOMPARE(marked(), QStringLiteral("目录"));
    QVERIFY(reader->visibleRegions().isEmpty());
}

// With kept pitch, speed is clamped to kMinSpeed and kMaxSpeed. The factor is held by the reader,
// so each new sound starts at it.
void LessonReaderTest::speedHeldWhereTheEnginePlays() {
    Tfrm_LessonClick* reader = open(true);
    QVERIFY(reader->GridCharSelectCell(0, 1));
    QLabel* segment = regionWithHint(QStringLiteral("[0:00.5,0:01.5]"));
    reader->regionClicked(tagOf(segment));
    AudioStream& stream = reader->stream();
    // 20 slower steps and later 40 faster ones are enough to reach the limits. Each step's tempo
    // is checked to stay within them.
    for (int i = 0; i < 20; ++i) {
        reader->speedSlower();
        QVERIFY(stream.tempo() >= kMinSpeed && stream.tempo() <= kMaxSpeed);
    }
    QCOMPARE(reader->speedFactor(), kMinSpeed);
    QCOMPARE(stream.tempo(), kMinSpeed);
    // The next sound plays at the slowest speed, not at normal speed.
    reader->regionClicked(tagOf(segment));
    QCOMPARE(stream.tempo(), kMinSpeed);

    for (int i = 0; i < 40; ++i)
        reader->speedFaster();
    QCOMPARE(reader->speedFactor(), kMaxSpeed);
    reader->regionClicked(tagOf(segment));
    QCOMPARE(stream.tempo(), kMaxSpeed);
    // Resampled instead, the sound keeps that speed.
    reader->setKeepPitch(false);
    QVERIFY(qAbs(stream.frequency() - float(stream.sampleRate()) * kMaxSpeed) < 1.0f);
    reader->speedFaster();
    QVERIFY(qAbs(stream.frequency() - float(stream.sampleRate()) * kMaxSpeed) < 1.0f);
}

// Two screen sizes. Each is tested both full-screen and at windowedGeometry's size.
void LessonReaderTest::edgesOfTheScreen_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024 × 768") << QSize(1024, 768);
    QTest::newRow("1920 × 1080") << QSize(1920, 1080);
}

// After fitting the zoom, the bottom bar must lie inside the page box. Each button must lie inside
// the bar and fit its trimmed text with 2 px to spare. The picture must end above the bar.
void LessonReaderTest::edgesOfTheScreen() {
    QFETCH(QSize, size);
    Tfrm_LessonClick* reader = open();
    auto* sbox = reader->findChild<QWidget*>(QStringLiteral("sbox"));
    auto* bar = reader->findChild<QWidget*>(QStringLiteral("pnlbot"));
    auto* grid = reader->findChild<QTableWidget*>(QStringLiteral("GridChar"));
    for (const bool windowed : {false, true}) {
        reader->resize(windowed ? windowedGeometry(QRect(QPoint(), size)).size() : size);
        reader->zoomFit();
        const QString where = QStringLiteral("%1 × %2%3")
                                  .arg(reader->width())
                                  .arg(reader->height())
                                  .arg(windowed ? QStringLiteral(" windowed") : QString());
        // The bar and its buttons lie inside the page area, every caption in full.
        QVERIFY2(QRect(QPoint(), sbox->size()).contains(bar->geometry()), qPrintable(where));
        for (auto* button : bar->findChildren<QPushButton*>()) {
            QVERIFY2(QRect(QPoint(), bar->size()).contains(button->geometry()), qPrintable(where));
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text().trimmed()) <
                         button->width() - 2,
                     qPrintable(where + u' ' + button->objectName()));
        }
        // The fitted page ends above the bar: its printed page numbers show.
        QVERIFY2(reader->pictureRect().bottom() < bar->geometry().top(), qPrintable(where));
        // The page list shows whole rows only.
        const int rowsHeight = grid->viewport()->height();
        // The grid viewport's height must be a multiple of 60, so only whole rows are shown.
        QVERIFY2(rowsHeight % 60 == 0, qPrintable(where + u' ' + QString::number(rowsHeight)));
    }
}

// Rows: the answer given to the Yes/No/Cancel box, whether the save chooser returns a file, and
// whether the reader should end up closed. Yes with no file chosen keeps the reader open.
void LessonReaderTest::closingAsksForAnUnsavedRecording_data() {
    QTest::addColumn<ui::BoxAnswer>("answer");
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<bool>("closes");
    QTest::newRow("取消 stays") << ui::BoxAnswer::Cancel << false << false;
    QTest::newRow("否 discards") << ui::BoxAnswer::No << false << true;
    QTest::newRow("是 saves") << ui::BoxAnswer::Yes << true << true;
    QTest::newRow("是, then no file, stays") << ui::BoxAnswer::Yes << false << false;
}

// Records through a real engine. A reader closed while recording must ask once and stop the
// recording. It saves, discards or stays open according to the answer and the chooser.
void LessonReaderTest::closingAsksForAnUnsavedRecording() {
    QFETCH(ui::BoxAnswer, answer);
    QFETCH(bool, chooseFile);
    QFETCH(bool, closes);
    // SDL's disk driver records a tone from a file.
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.raw"));
    // The tone written here is the input file handed to the disk driver, with its mix output in
    // the same temporary folder.
    QVERIFY(testing::writeBytes(tone, testing::toneSamples(220, 44100, 2, 3.0)));
    testing::startEngine("disk", dir.filePath(QStringLiteral("mix.raw")), tone);
    // The reader goes before the engine it plays on.
    const auto silentAgain = qScopeGuard([this] {
        delete m_reader;
        testing::startEngine("dummy");
    });
    const QString saved = dir.filePath(QStringLiteral("我的录音.wav"));
    // The chooser returns the target path, or an empty string as if the choice were cancelled. Its
    // guard restores the default chooser.
    RecordingPanel::setSaveFileChooser(
        [&](QWidget*, const QString&) { return chooseFile ? saved : QString(); });
    const auto chooserBack = qScopeGuard([] { RecordingPanel::setSaveFileChooser({}); });
    // Only the Yes/No/Cancel box gets the row's answer. Every other box is answered Ok and
    // recorded.
    ui::setBoxResponder([this, answer](const ui::BoxRequest& request) {
        m_boxes << request;
        return request.kind == ui::BoxKind::YesNoCancel ? answer : ui::BoxAnswer::Ok;
    });

    Tfrm_LessonClick* reader = open();
    RecordingPanel* panel = reader->recordingPanel();
    QVERIFY(panel->shouldShow());
    m_boxes.clear();
    // A recording still running when the reader closes.
    panel->bRecordClick();
    // Waits until more than 17640 bytes (4410 × 4) follow the WAV header, so there is recorded
    // sound to save.
    QTRY_VERIFY(panel->recording().image().size() > kWavHeaderSize + 4410 * 4);
    // Runs the panel's timer slot once directly instead of waiting for its timer.
    panel->PosTimerTimer();
    reader->close();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.last().kind, ui::BoxKind::YesNoCancel);
    QCOMPARE(m_boxes.last().title, QStringLiteral("录音说明！"));
    QVERIFY(!panel->recording().isRecording());
    // Closed means the reader was deleted or hidden. A saved file must hold exactly the
    // recording's image.
    QCOMPARE(m_reader.isNull() || !m_reader->isVisible(), closes);
    QCOMPARE(QFileInfo::exists(saved), chooseFile);
    if (chooseFile)
        QCOMPARE(testing::readAll(saved), panel->recording().image());
    // If it stayed open, the recording is still there and the main window still off-screen.
    // Answering No then lets the reader close.
    if (!closes) {
        // Kept, so it can still be played or saved; 否 then lets the reader go.
        QVERIFY(panel->recording().image().size() > kWavHeaderSize);
        QVERIFY(m_main->x() < -4000);
        ui::setBoxResponder([this](const ui::BoxRequest& request) {
            m_boxes << request;
            return ui::BoxAnswer::No;
        });
        reader->close();
        QVERIFY(!reader->isVisible());
    }
    // In every row the main window is visible at the end.
    QVERIFY(m_main->isVisible());
}

// Creates the QApplication the widgets need and runs every private slot of the test class.
QTEST_MAIN(LessonReaderTest)
#include "tst_lesson_reader.moc"
