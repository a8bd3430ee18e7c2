// The recording panel on the real audio engine. SDL's disk driver captures from a raw
// file we write (a steady 220 Hz tone), so a recording holds known sound.
#include "audio_test_support.h"
#include "common/message_box.h"
#include "file_bytes.h"
#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"
#include "reader/recording_panel.h"
#include "reader/tone_chart.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <unistd.h>

using namespace linvora;
using namespace linvora::testing;

namespace {

// The text both information boxes show when play or save is clicked before anything was recorded.
const QString kRecordFirst = QStringLiteral("请先点击左侧的“录音”按钮，录制你的句子发音！\r\r\r"
                                            "录完自己的发音后，可进行播放与保存！");
// One second of capture in the image's format.
constexpr qsizetype kSecondBytes = 44100 * 4;

// Little-endian readers for WAV header fields in a saved file, 32 and 16 bits wide.
quint32 u32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 u16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Counts contour points that are voiced (above 0) and within 2% of hz. For 220 Hz that is any
// value between 215.6 and 224.4.
qsizetype voicedNear(const PitchContour& contour, double hz) {
    return std::count_if(contour.begin(), contour.end(),
                         [hz](float v) { return v > 0 && std::abs(v - hz) < hz * 0.02; });
}

// Finds a panel child by object name; returns null when there is none or it is of another type.
template <typename T> T* child(const QWidget& panel, const char* name) {
    return panel.findChild<T*>(QLatin1String(name));
}

// Tries a label, then a button. For a missing widget it returns a placeholder naming it, so a
// failed comparison shows what was absent.
QString text(const QWidget& panel, const char* name) {
    if (auto* l = child<QLabel>(panel, name))
        return l->text();
    if (auto* b = child<QPushButton>(panel, name))
        return b->text();
    return QStringLiteral("<no %1>").arg(QLatin1String(name));
}

} // namespace

// Drives RecordingPanel through its click and timer slots on the real engine. Message boxes and
// the save file dialog are replaced by hooks that record each request, so no dialog blocks a test.
class RecordingPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void hiddenWithoutRecording_data();
    void hiddenWithoutRecording();
    void setUpShowsTheInput();
    void inputAndLevel();
    void boxesBeforeRecording();
    void recordPlaySave();
    void captureFailsShowsError();
    void playbackCannotOpen();
    void saveFailureKeepsFile();
    void readerClosesWhileRecording();
    void referenceContours();
    void closingWhileAnalysing();

private:
    // Restarts the engine on the disk driver, playback going to mix.raw and capture reading from
    // the given file.
    void startDisk(const QString& in);
    // Records about `seconds` of the tone file and stops.
    void record(RecordingPanel& panel, double seconds);

    QTemporaryDir m_dir;
    QString m_toneIn;
    // Every message box the panel asked for in the current test, in order.
    QList<ui::BoxRequest> m_boxes;
    // Each name the panel suggested to the save file chooser.
    QStringList m_offered;
    // What the save file chooser hook returns; tests set it before clicking save.
    QString m_chosen;
};

void RecordingPanelTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    m_toneIn = m_dir.filePath(QStringLiteral("tone.raw"));
    // Three seconds of a 220 Hz stereo tone at 44.1 kHz, written once and captured by every
    // recording.
    QVERIFY(writeBytes(m_toneIn, toneSamples(220, 44100, 2, 3.0)));
}

void RecordingPanelTest::init() {
    m_boxes.clear();
    m_offered.clear();
    m_chosen.clear();
    // Answers every box with Ok at once, after noting it, so the panel carries on as if the user
    // clicked through.
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes.append(request);
        return ui::BoxAnswer::Ok;
    });
    RecordingPanel::setSaveFileChooser([this](QWidget*, const QString& suggested) {
        m_offered.append(suggested);
        return m_chosen;
    });
    // Each test starts from a fresh engine on the tone file, since some tests shut it down or
    // point it at another input.
    startDisk(m_toneIn);
}

void RecordingPanelTest::cleanup() {
    // The hooks capture this, so they are cleared before the next test can reach them through a
    // stale object.
    ui::setBoxResponder({});
    RecordingPanel::setSaveFileChooser({});
}

void RecordingPanelTest::cleanupTestCase() {
    AudioEngine::instance().shutdown();
}

void RecordingPanelTest::startDisk(const QString& in) {
    startEngine("disk", m_dir.filePath(QStringLiteral("mix.raw")), in);
}

void RecordingPanelTest::record(RecordingPanel& panel, double seconds) {
    panel.bRecordClick();
    QVERIFY(panel.recording().isRecording());
    // Waits up to 20 s until the image holds more than the header plus the wanted seconds of
    // samples.
    QTRY_VERIFY_WITH_TIMEOUT(panel.recording().image().size() >
                                 kWavHeaderSize + qsizetype(seconds * kSecondBytes),
                             20000);
    // A manual tick, so the recording has had its first tick before it stops and counts as made.
    panel.PosTimerTimer();
    panel.bRecordClick();
    QVERIFY(!panel.recording().isRecording());
}

void RecordingPanelTest::hiddenWithoutRecording_data() {
    QTest::addColumn<bool>("engineRunning");
    QTest::newRow("engine not started") << false;
    QTest::newRow("capture device cannot open") << true;
}

// Both rows leave recording unavailable, one with the engine shut down, one with an input file
// that does not exist. The panel then stays hidden and a record click starts nothing.
void RecordingPanelTest::hiddenWithoutRecording() {
    QFETCH(bool, engineRunning);
    if (engineRunning)
        startDisk(m_dir.filePath(QStringLiteral("no-such-input.raw")));
    else
        AudioEngine::instance().shutdown();
    QVERIFY(!AudioEngine::instance().recordingAvailable());
    RecordingPanel panel;
    QVERIFY(panel.isHidden());
    QVERIFY(!panel.shouldShow());
    // The reader may still report what it plays.
    panel.setReference(m_dir.filePath(QStringLiteral("tone.raw")), 0, 0);
    panel.bRecordClick();
    QVERIFY(!panel.recording().isRecording());
}

void RecordingPanelTest::setUpShowsTheInput() {
    RecordingPanel panel;
    QCOMPARE(panel.objectName(), QStringLiteral("pnlrec"));
    QCOMPARE(panel.width(), 262);
    for (const char* name :
         {"Bevel1", "lblprogro", "lPos", "bRecord", "bPlay", "bSave", "tone_chart", "pnl_rec",
          "ComboBox1", "lblsoundinfo", "TrackBar1", "lblsound"})
        QVERIFY2(panel.findChild<QWidget*>(QLatin1String(name)), name);
    QCOMPARE(child<QFrame>(panel, "Bevel1")->size(), QSize(214, 24));

    QVERIFY(!panel.isHidden());
    QVERIFY(panel.shouldShow());
    const QList<CaptureInput> inputs = AudioEngine::instance().captureInputs();
    auto* list = child<QComboBox>(panel, "ComboBox1");
    QCOMPARE(list->count(), inputs.size());
    // The last capture input is selected at start, and the engine's selection follows the combo
    // box.
    QCOMPARE(list->itemText(list->currentIndex()), inputs.last().name);
    QCOMPARE(AudioEngine::instance().selectedCaptureInput(), list->currentIndex());
    // SDL cannot tell what its capture device is: it counts as a microphone.
    QCOMPARE(text(panel, "lblsoundinfo"), QStringLiteral("麦克风;话筒"));
    QCOMPARE(child<QSlider>(panel, "TrackBar1")->value(), 100);
    QCOMPARE(text(panel, "lblsound"), QStringLiteral("录音音量：100"));
    QCOMPARE(text(panel, "lPos"), QStringLiteral("点击“录音”，进行发音对比。"));
    QCOMPARE(text(panel, "bRecord"), QStringLiteral("录音"));
    // The progress bar starts at zero width, and the chart stays hidden until there is a
    // recording.
    QCOMPARE(child<QLabel>(panel, "lblprogro")->width(), 0);
    QVERIFY(child<ToneChart>(panel, "tone_chart")->isHidden());
}

void RecordingPanelTest::inputAndLevel() {
    RecordingPanel panel;
    AudioEngine& engine = AudioEngine::instance();
    auto* slider = child<QSlider>(panel, "TrackBar1");

    // Moving the slider writes the volume straight to the first input: 30 becomes 0.3.
    slider->setValue(30);
    QCOMPARE(engine.captureInputs()[0].volume, 0.3f);
    QCOMPARE(text(panel, "lblsound"), QStringLiteral("录音音量：30"));

    // Choosing the input switches it on; showing its level rounds half to even and
    // leaves the level itself alone.
    QVERIFY(engine.setCaptureInputEnabled(0, false));
    QVERIFY(engine.setCaptureInputVolume(0, 0.125f));
    // Reselecting the input turns it back on and reads its level back. 0.125 shows as 12, half to
    // even, while the stored 0.125 is left as it was.
    panel.ComboBox1Change();
    QCOMPARE(engine.selectedCaptureInput(), 0);
    QVERIFY(engine.captureInputs()[0].enabled);
    QCOMPARE(slider->value(), 12);
    QCOMPARE(text(panel, "lblsound"), QStringLiteral("录音音量：12"));
    QCOMPARE(engine.captureInputs()[0].volume, 0.125f);
}

void RecordingPanelTest::boxesBeforeRecording() {
    RecordingPanel panel;
    // Before a recording, play and save each raise an information box and never reach the file
    // chooser.
    panel.bPlayClick();
    panel.bSaveClick();
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[0].kind, ui::BoxKind::Information);
    QCOMPARE(m_boxes[0].title, QStringLiteral("播放说明！"));
    QCOMPARE(m_boxes[0].text, kRecordFirst);
    QCOMPARE(m_boxes[1].kind, ui::BoxKind::Information);
    QCOMPARE(m_boxes[1].title, QStringLiteral("保存说明！"));
    QCOMPARE(m_boxes[1].text, kRecordFirst);
    QVERIFY(m_offered.isEmpty());
}

void RecordingPanelTest::recordPlaySave() {
    RecordingPanel panel;
    QSignalSpy contours(&panel, &RecordingPanel::contoursChanged);
    panel.bRecordClick();
    QCOMPARE(text(panel, "bRecord"), QStringLiteral("停止"));
    QVERIFY(!child<QPushButton>(panel, "bPlay")->isEnabled());
    QVERIFY(!child<QPushButton>(panel, "bSave")->isEnabled());
    // Waits until more than a second of the tone is captured.
    QTRY_VERIFY_WITH_TIMEOUT(panel.recording().image().size() > kWavHeaderSize + kSecondBytes,
                             20000);
    // The panel's own timer may have ticked meanwhile.
    const int ticks = panel.recording().ticks() + 1;
    // The panel's own timer may already have ticked, so the expected seconds and bar width come
    // from the count before this manual tick.
    panel.PosTimerTimer();
    QCOMPARE(text(panel, "lPos"), QStringLiteral("录音用时：%1.0秒").arg(ticks));
    QCOMPARE(child<QLabel>(panel, "lblprogro")->width(), ticks);
    panel.bRecordClick();
    QCOMPARE(text(panel, "bRecord"), QStringLiteral("录音"));
    // Stopping the recording stops capture in the engine.
    QVERIFY(!AudioEngine::instance().isCapturing());
    QVERIFY(child<QPushButton>(panel, "bPlay")->isEnabled());
    QVERIFY(child<QPushButton>(panel, "bSave")->isEnabled());

    // The chart shows the pupil's line: the tone the disk driver captured.
    auto* chart = child<ToneChart>(panel, "tone_chart");
    QVERIFY(!chart->isHidden());
    // The recording's pitch analysis finishes in the background; the chart updates once
    // contoursChanged fires.
    QTRY_COMPARE_WITH_TIMEOUT(contours.size(), 1, 10000);
    QVERIFY(voicedNear(chart->recording(), 220) > 50);

    // Replay runs to its end on the panel's timer.
    panel.bPlayClick();
    QVERIFY(panel.recording().timerRunning());
    // Replay ends on the panel's timer; reaching 100% also stops that timer.
    QTRY_COMPARE_WITH_TIMEOUT(text(panel, "lPos"), QStringLiteral("播放进度：100%"), 20000);
    QVERIFY(!panel.recording().timerRunning());

    // A name without a suffix gets ".wav"; the file is the whole recording.
    m_chosen = m_dir.filePath(QStringLiteral("我的句子"));
    panel.bSaveClick();
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(m_offered.size(), 1);
    // The chooser is offered a default name in a folder; the hook ignores it and returns m_chosen.
    QVERIFY(m_offered[0].endsWith(QStringLiteral("/我的录音.wav")));
    // The saved file is the recording's image byte for byte, under the chosen name with ".wav"
    // added.
    const QByteArray saved = readAll(m_chosen + QStringLiteral(".wav"));
    QCOMPARE(saved, panel.recording().image());
    const qsizetype length = saved.size();
    QVERIFY(length > kWavHeaderSize + kSecondBytes);
    // Standard PCM WAV layout: RIFF size = file length − 8, 2 channels at offset 22, 44100 Hz at
    // 24, 16 bits at 34, and a "data" chunk whose size at 40 is the length minus the 44-byte
    // header.
    QCOMPARE(saved.left(4), QByteArray("RIFF"));
    QCOMPARE(qsizetype(u32(saved, 4)), length - 8);
    QCOMPARE(saved.mid(8, 4), QByteArray("WAVE"));
    QCOMPARE(u16(saved, 22), quint16(2));
    QCOMPARE(u32(saved, 24), quint32(44100));
    QCOMPARE(u16(saved, 34), quint16(16));
    QCOMPARE(saved.mid(36, 4), QByteArray("data"));
    QCOMPARE(qsizetype(u32(saved, 40)), length - kWavHeaderSize);
}

void RecordingPanelTest::captureFailsShowsError() {
    RecordingPanel panel;
    QVERIFY(panel.shouldShow());
    // The input file goes away after the engine started: the device cannot open.
    const QString gone = m_dir.filePath(QStringLiteral("gone.raw"));
    // Pointing the disk driver's capture at a missing file after the engine started makes opening
    // the capture device fail on record.
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(gone));
    panel.bRecordClick();
    QVERIFY(!panel.recording().isRecording());
    QCOMPARE(text(panel, "bRecord"), QStringLiteral("录音"));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].kind, ui::BoxKind::Error);
    QCOMPARE(m_boxes[0].text,
             QStringLiteral("不能录音，请检查您的声卡设备或相关驱动是否正确安装!"));
}

void RecordingPanelTest::playbackCannotOpen() {
    RecordingPanel panel;
    panel.bRecordClick();
    QVERIFY(panel.recording().isRecording());
    // The sound system goes away during the recording: there is nothing to play it on.
    AudioEngine::instance().shutdown();
    panel.bRecordClick();
    QVERIFY(!panel.recording().isRecording());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].kind, ui::BoxKind::Error);
    QCOMPARE(m_boxes[0].text,
             QStringLiteral("不能创建录音，请检查您的声卡设备或相关驱动是否正确安装!"));
    QVERIFY(!child<QPushButton>(panel, "bPlay")->isEnabled());
    QVERIFY(!child<QPushButton>(panel, "bSave")->isEnabled());
}

void RecordingPanelTest::saveFailureKeepsFile() {
    RecordingPanel panel;
    // A short real recording, so save has something to write.
    record(panel, 0.2);
    const QString folder = m_dir.filePath(QStringLiteral("readonly"));
    QVERIFY(QDir().mkpath(folder));
    const QString kept = folder + QStringLiteral("/kept.wav");
    const QByteArray earlier = pcmWavImage(QByteArray(400, '\x11'));
    QVERIFY(writeBytes(kept, earlier));
    // The existing file is read-only and its folder allows reading and entering but no writing, so
    // overwriting must fail.
    QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    m_chosen = kept;
    panel.bSaveClick();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].kind, ui::BoxKind::Error);
    QCOMPARE(m_boxes[0].title, QStringLiteral("保存录音"));
    // The error text names the path and then the system's reason.
    QVERIFY2(m_boxes[0].text.contains(kept), qPrintable(m_boxes[0].text));
    // The reason follows the name.
    QVERIFY2(m_boxes[0].text.contains(QStringLiteral("Permission denied")),
             qPrintable(m_boxes[0].text));

    // A new file in the folder cannot be written either, unless folder rights do not
    // bind us (root).
    m_chosen = folder + QStringLiteral("/new.wav");
    panel.bSaveClick();
    // Root ignores folder permissions, so the new file is then written and no second box appears.
    const bool bound = ::geteuid() != 0;
    QCOMPARE(m_boxes.size(), bound ? 2 : 1);
    QCOMPARE(QFile::exists(m_chosen), !bound);

    // Write permission is restored so the folder can be checked and the temporary directory
    // removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The failed save left the earlier file untouched and no other file in the folder, hidden ones
    // included.
    QCOMPARE(readAll(kept), earlier);
    QDir dir(folder);
    dir.remove(QStringLiteral("new.wav"));
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.wav")});
}

void RecordingPanelTest::readerClosesWhileRecording() {
    RecordingPanel panel;
    panel.bRecordClick();
    QVERIFY(AudioEngine::instance().isCapturing());
    // One tick, so capture is under way with a nonzero tick count before the reader closes.
    panel.PosTimerTimer();
    panel.readerClosing();
    QVERIFY(!AudioEngine::instance().isCapturing());
    QVERIFY(!panel.recording().isRecording());
    QVERIFY(!panel.recording().timerRunning());
    QCOMPARE(panel.recording().ticks(), 0);
    // Whatever timer the panel owns must be stopped after closing.
    QVERIFY(!panel.findChild<QTimer*>() || !panel.findChild<QTimer*>()->isActive());
    QCOMPARE(text(panel, "bRecord"), QStringLiteral("录音"));
}

void RecordingPanelTest::referenceContours() {
    // The reader played the second half of a sentence: 200 Hz, then 300 Hz.
    const QString sentence = m_dir.filePath(QStringLiteral("sentence.wav"));
    // One second at 200 Hz followed by one at 300 Hz, mono at 22050 Hz.
    QVERIFY(writeBytes(
        sentence,
        pcmWavImage(toneSamples(200, 22050, 1, 1.0) + toneSamples(300, 22050, 1, 1.0), 22050, 1)));
    RecordingPanel panel;
    auto* chart = child<ToneChart>(panel, "tone_chart");
    QSignalSpy contours(&panel, &RecordingPanel::contoursChanged);
    // A newer segment replaces one not yet drawn.
    panel.setReference(sentence, 0, 1.0);
    panel.setReference(sentence, 1.0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!contours.isEmpty(), 10000);
    QVERIFY(voicedNear(chart->reference(), 300) > 50);
    QCOMPARE(voicedNear(chart->reference(), 200), 0);

    // A file that cannot be read leaves an empty line, not the old one.
    panel.setReference(m_dir.filePath(QStringLiteral("missing.mp3")), 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(contours.size(), 2, 10000);
    QVERIFY(chart->reference().empty());
}

void RecordingPanelTest::closingWhileAnalysing() {
    const QString longSentence = m_dir.filePath(QStringLiteral("long.wav"));
    // A 25-second sentence, so the analysis is still running when the panel is deleted.
    QVERIFY(writeBytes(longSentence, toneWav(250, 44100, 2, 25.0)));
    for (int i = 0; i < 3; ++i) {
        auto* panel = new RecordingPanel;
        panel->setReference(longSentence, 0, 0);
        panel->setReference(longSentence, 1, 0);
        // Waits for the running analysis, whose result then goes nowhere.
        delete panel;
    }
}

int main(int argc, char** argv) {
    // The panel is a widget, so a full QApplication is needed rather than a GUI-less one.
    QApplication app(argc, argv);
    RecordingPanelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recording_panel.moc"
