/*
 * Tests the reader's sound logic without real audio. Some tests cover pure helpers: segment byte
 * ranges, segment ends, speed factors, pause commands, input type names and level slider
 * positions. The rest drive the VoiceRecording state machine over a FakeDevice, whose flags decide
 * every outcome and whose counters record each call. Each recording test sets flags, then drives
 * the panel through recordClicked, appendCaptured, tick, playClicked and saveClicked by hand. It
 * then checks the returned PanelAction, the panel state, the WAV image and the device counters.
 * tick stands in for the panel timer, and some results only change once a tick has run.
 */
#include "media/audio/wav_image.h"
#include "reader/segment_playback.h"
#include "reader/voice_recording.h"

#include <QTest>
#include <QtEndian>

#include <cmath>

using namespace linvora;

// QTest::addColumn can only hold types known to the meta-type system, so these declarations let
// the enums be used as data columns in pauseCommands_data.
Q_DECLARE_METATYPE(linvora::StreamState)
Q_DECLARE_METATYPE(linvora::PauseAction)

namespace {

// A recording device that does what it is told and remembers it.
class FakeDevice : public RecordingDevice {
public:
    // The answer VoiceRecording gets when it asks whether any capture input exists; with false,
    // recording is refused before capture is tried (see noInput).
    bool hasInput() const override { return input; }
    bool startCapture() override {
        ++captureStarts;
        // Counts every attempt even when it fails, so tests can tell a refused start from one
        // never tried.
        return captureWorks;
    }
    void stopCapture() override { ++captureStops; }
    // Keeps the last image handed over for playback, so a test can compare it byte for byte with
    // panel.image().
    bool openPlayback(const QByteArray& image) override {
        opened = image;
        return playbackOpens;
    }
    void freePlayback() override { ++frees; }
    void playFromStart() override { ++plays; }
    // Reported as the replay position; tests set position before a tick to move replay progress.
    qint64 playbackPosition() const override { return position; }

    // These three flags decide whether an input exists, whether capture starts and whether
    // playback opens; the counters below only record calls.
    bool input = true;
    bool captureWorks = true;
    bool playbackOpens = true;
    int captureStarts = 0;
    int captureStops = 0;
    int frees = 0;
    int plays = 0;
    qint64 position = 0;
    QByteArray opened;
};

// Reads a little-endian 32-bit header field. Offset 4 is the RIFF chunk size and offset 40 the
// data chunk size of a 44-byte PCM WAV header.
quint32 field(const QByteArray& image, int offset) {
    return qFromLittleEndian<quint32>(image.constData() + offset);
}

// A recording of `sampleBytes` bytes of silence, stopped after one tick.
void recordSilence(VoiceRecording& panel, int sampleBytes) {
    // First click starts capture and resets the image to an empty WAV header.
    panel.recordClicked();
    const QByteArray samples(sampleBytes, '\0');
    panel.appendCaptured(samples.constData(), samples.size());
    // One tick is needed before stopping: a recording stopped before its first tick counts as
    // never made (see recordingStoppedBeforeTheFirstTick).
    panel.tick();
    // Second click stops capture, writes the final sizes into the header and opens playback with
    // the image.
    panel.recordClicked();
}

} // namespace

class ReaderSoundTest : public QObject {
    Q_OBJECT

private slots:
    void segmentBytes();
    void reachedSegmentEnd_data();
    void reachedSegmentEnd();
    void speedChanges();
    void speedStaysWhereTheEnginePlays();
    void pauseCommands_data();
    void pauseCommands();
    void beforeRecording();
    void recordingTicks();
    void recordingStopsAfter213Ticks();
    void stoppedRecordingIsAWavFile();
    void replayProgress_data();
    void replayProgress();
    void newRecordingDiscardsOld();
    void recordingStoppedBeforeTheFirstTick();
    void captureFails();
    void playbackCannotOpen();
    void noInput();
    void readerClosesDuringRecording();
    void unsavedRecording();
    void inputTypeText_data();
    void inputTypeText();
    void levelSliderPosition_data();
    void levelSliderPosition();
};

// segmentBytes turns a segment's start and end seconds into byte offsets through the given
// converter. An end of 0 stays 0 and means the end of the recording.
void ReaderSoundTest::segmentBytes() {
    // 44.1 kHz stereo 16 bit, whole frames.
    const auto toBytes = [](double s) { return qint64(std::floor(s * 44100)) * 4; };
    // 10.0 s × 44100 = 441000 frames, × 4 bytes = 1764000.
    const SegmentBytes toEnd = linvora::segmentBytes({10.0, 0}, toBytes);
    QCOMPARE(toEnd.start, 1764000);
    QCOMPARE(toEnd.end, 0);
    // 1.5 s gives 66150 frames, so 264600 bytes; 2.25 s gives 99225 frames, so 396900 bytes.
    const SegmentBytes part = linvora::segmentBytes({1.5, 2.25}, toBytes);
    QCOMPARE(part.start, 264600);
    QCOMPARE(part.end, 396900);
}

void ReaderSoundTest::reachedSegmentEnd_data() {
    QTest::addColumn<qint64>("end");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("reached");
    // An end of 0 is never reached, however far playback goes; any other end counts as reached
    // once position is at or past it.
    QTest::newRow("to the end of the recording") << qint64(0) << qint64(0) << false;
    QTest::newRow("to the end, far on") << qint64(0) << qint64(1764000) << false;
    QTest::newRow("before the end") << qint64(100) << qint64(99) << false;
    QTest::newRow("at the end") << qint64(100) << qint64(100) << true;
    QTest::newRow("past the end") << qint64(100) << qint64(4000) << true;
}

void ReaderSoundTest::reachedSegmentEnd() {
    QFETCH(qint64, end);
    QFETCH(qint64, position);
    QFETCH(bool, reached);
    QCOMPARE(linvora::reachedSegmentEnd({0, end}, position), reached);
}

// Each faster step multiplies the factor by 1.1 and each slower step by 0.9. The steps compound,
// so slowing after one speed-up gives 1.1 × 0.9, not the normal speed.
void ReaderSoundTest::speedChanges() {
    const float once = fasterSpeed(kNormalSpeed);
    const float twice = fasterSpeed(once);
    QCOMPARE(once, 1.1f);
    QCOMPARE(twice, 1.1f * 1.1f);
    QCOMPARE(slowerSpeed(kNormalSpeed), 0.9f);
    QCOMPARE(slowerSpeed(once), 1.1f * 0.9f);

    // Two changes during one sound compound on its rate: 1.1 × 1.21 of the rate before.
    const float rate = 22050;
    // rateAfterSpeedChange(current, factor, base) multiplies the playing rate by the factor,
    // within bounds set relative to base. 22050 × 1.1 = 24255, then × 1.21 ≈ 29349.
    const float playing = rateAfterSpeedChange(rateAfterSpeedChange(rate, once, rate), twice, rate);
    QVERIFY(qFuzzyCompare(playing, rate * 1.1f * 1.21f));
    // The next sound starts at its own rate times the factor.
    QVERIFY(qFuzzyCompare(rate * twice, rate * 1.21f));
    // "正常语速" leaves a playing sound at its current rate.
    QCOMPARE(rateAfterSpeedChange(playing, kNormalSpeed, rate), playing);
}

// 0.9^13 ≈ 0.254 stays above kMinSpeed and 0.9^14 ≈ 0.229 falls below it, so kMinSpeed lies
// between them. Likewise 1.1^14 ≈ 3.80 < kMaxSpeed ≤ 1.1^15 ≈ 4.18.
void ReaderSoundTest::speedStaysWhereTheEnginePlays() {
    // Fourteen times slower is 0.9^14 ≈ 0.229, below what the stretcher plays: the
    // factor stops at the bound and further presses leave it there.
    float factor = kNormalSpeed;
    for (int i = 0; i < 13; ++i)
        factor = slowerSpeed(factor);
    QVERIFY(factor > kMinSpeed);
    QCOMPARE(slowerSpeed(factor), kMinSpeed);
    QCOMPARE(slowerSpeed(kMinSpeed), kMinSpeed);
    // The speed bounds must equal the stream's tempo limits, so no factor can ask the stretcher
    // for a tempo it rejects.
    QCOMPARE(kMinSpeed, AudioStream::kMinTempo);

    factor = kNormalSpeed;
    for (int i = 0; i < 14; ++i)
        factor = fasterSpeed(factor);
    QVERIFY(factor < kMaxSpeed);
    QCOMPARE(fasterSpeed(factor), kMaxSpeed);
    QCOMPARE(fasterSpeed(kMaxSpeed), kMaxSpeed);
    QCOMPARE(kMaxSpeed, AudioStream::kMaxTempo);

    // Compounding on a playing sound stays within the same bounds of its own rate.
    QCOMPARE(rateAfterSpeedChange(0.3f, 0.5f, 1), kMinSpeed);
    QCOMPARE(rateAfterSpeedChange(3.0f, 2.0f, 1), kMaxSpeed);
    QCOMPARE(rateAfterSpeedChange(22050 * 0.3f, 0.5f, 22050), 22050 * kMinSpeed);
    QCOMPARE(rateAfterSpeedChange(22050 * 3.0f, 2.0f, 22050), 22050 * kMaxSpeed);
    QCOMPARE(rateAfterSpeedChange(22050, 1.1f, 22050), 22050 * 1.1f);
}

// pauseCommand acts only on a playing stream and resumeCommand only on a paused one. A double
// click on the picture toggles between the two; with no sound or a stopped one, all three do
// nothing.
void ReaderSoundTest::pauseCommands_data() {
    QTest::addColumn<StreamState>("state");
    QTest::addColumn<PauseAction>("pause");
    QTest::addColumn<PauseAction>("resume");
    QTest::addColumn<PauseAction>("doubleClick");
    QTest::newRow("before any sound")
        << StreamState::NoSound << PauseAction::None << PauseAction::None << PauseAction::None;
    QTest::newRow("stopped") << StreamState::Stopped << PauseAction::None << PauseAction::None
                             << PauseAction::None;
    QTest::newRow("playing") << StreamState::Playing << PauseAction::Pause << PauseAction::None
                             << PauseAction::Pause;
    QTest::newRow("paused") << StreamState::Paused << PauseAction::None << PauseAction::Resume
                            << PauseAction::Resume;
}

void ReaderSoundTest::pauseCommands() {
    QFETCH(StreamState, state);
    QFETCH(PauseAction, pause);
    QFETCH(PauseAction, resume);
    QFETCH(PauseAction, doubleClick);
    QCOMPARE(pauseCommand(state), pause);
    QCOMPARE(resumeCommand(state), resume);
    QCOMPARE(pictureDoubleClick(state), doubleClick);
}

// Play and save stay enabled before any recording, so a click is answered with a RecordFirst
// action rather than ignored, and the device is never asked to play.
void ReaderSoundTest::beforeRecording() {
    FakeDevice device;
    VoiceRecording panel(device);
    QCOMPARE(panel.state(), VoiceRecording::State::Idle);
    QCOMPARE(panel.status(), kRecordPrompt);
    QCOMPARE(panel.recordCaption(), QStringLiteral("录音"));
    QVERIFY(panel.playEnabled());
    QVERIFY(panel.saveEnabled());
    QCOMPARE(panel.playClicked(), PanelAction::RecordFirstToPlay);
    QCOMPARE(panel.saveClicked(), PanelAction::RecordFirstToSave);
    QCOMPARE(device.plays, 0);
    QVERIFY(!panel.timerRunning());
    // With the timer not running, a tick changes nothing, including the prompt.
    QCOMPARE(panel.tick(), PanelAction::None);
    QCOMPARE(panel.status(), kRecordPrompt);
}

void ReaderSoundTest::recordingTicks() {
    FakeDevice device;
    VoiceRecording panel(device);
    // Starting a recording disables play and save, starts the timer and resets the image to a bare
    // header. Its RIFF size 36 is the header minus the 8-byte RIFF preamble, and its data size is
    // 0.
    QCOMPARE(panel.recordClicked(), PanelAction::None);
    QCOMPARE(panel.state(), VoiceRecording::State::Recording);
    QCOMPARE(panel.recordCaption(), QStringLiteral("停止"));
    QVERIFY(!panel.playEnabled());
    QVERIFY(!panel.saveEnabled());
    QVERIFY(panel.timerRunning());
    QCOMPARE(panel.image(), pcmWavHeader());
    QCOMPARE(field(panel.image(), 4), 36u);
    QCOMPARE(field(panel.image(), 40), 0u);

    // Each tick adds one second to the status and one pixel to the bar, so three ticks show 3 and
    // 3.0 s; capture keeps running.
    for (int i = 0; i < 3; ++i)
        panel.tick();
    QCOMPARE(panel.ticks(), 3);
    QCOMPARE(panel.barWidth(), 3);
    QCOMPARE(panel.status(), QStringLiteral("录音用时：3.0秒"));
    QCOMPARE(device.captureStops, 0);
}

// After kMaxRecordingBar ticks the bar stands at 212 and capture still runs. The next tick stops
// the recording as if stop had been pressed.
void ReaderSoundTest::recordingStopsAfter213Ticks() {
    FakeDevice device;
    VoiceRecording panel(device);
    panel.recordClicked();
    for (int i = 0; i < kMaxRecordingBar; ++i)
        panel.tick();
    QVERIFY(panel.isRecording());
    QCOMPARE(panel.barWidth(), 212);
    QCOMPARE(panel.status(), QStringLiteral("录音用时：212.0秒"));

    QCOMPARE(panel.tick(), PanelAction::None);
    QVERIFY(!panel.isRecording());
    QVERIFY(!panel.timerRunning());
    QCOMPARE(device.captureStops, 1);
    // The tick count resets on stop, but the bar width and the elapsed-time status stay as they
    // were last shown.
    QCOMPARE(panel.ticks(), 0);
    QCOMPARE(panel.barWidth(), 212);
    QCOMPARE(panel.status(), QStringLiteral("录音用时：212.0秒"));
    QCOMPARE(panel.recordCaption(), QStringLiteral("录音"));
    QVERIFY(panel.playEnabled());
    QCOMPARE(panel.state(), VoiceRecording::State::Recorded);
}

// 176400 bytes of samples plus the 44-byte header give 176444. The RIFF size is 176436 and the
// data size 176400, and the header matches pcmWavHeader for that length.
void ReaderSoundTest::stoppedRecordingIsAWavFile() {
    FakeDevice device;
    VoiceRecording panel(device);
    recordSilence(panel, 176400);
    const QByteArray image = panel.image();
    QCOMPARE(image.size(), 176444);
    QCOMPARE(field(image, 4), quint32(image.size() - 8));
    QCOMPARE(field(image, 40), quint32(image.size() - 44));
    QCOMPARE(image.left(kWavHeaderSize), pcmWavHeader(176400));
    // Stopping hands the finished image to the device for playback, and that image is what save
    // later writes.
    QCOMPARE(device.opened, image);
    QVERIFY(panel.playEnabled());
    QVERIFY(panel.saveEnabled());
    QCOMPARE(panel.saveClicked(), PanelAction::ChooseSaveFile);
}

// The percentages fit position × 100 over the full image size, header included, truncated. 88200 ×
// 100 / 176444 gives 49, and 176400 × 100 / 176444 gives 99, which counts as finished and shows
// 100%.
void ReaderSoundTest::replayProgress_data() {
    QTest::addColumn<int>("sampleBytes");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("running");
    QTest::newRow("start") << 176400 << qint64(0) << "播放进度：0%" << true;
    QTest::newRow("half way") << 176400 << qint64(88200) << "播放进度：49%" << true;
    QTest::newRow("end shows 100") << 176400 << qint64(176400) << "播放进度：100%" << false;
    // 4356 bytes give 435600 / 4400 = 99 exactly, so replay ends. 4355 give 435500 / 4399 ≈ 98.99,
    // so 98 shows and the timer keeps running.
    QTest::newRow("shortest reaching 99") << 4356 << qint64(4356) << "播放进度：100%" << false;
    QTest::newRow("too short for 99") << 4355 << qint64(4355) << "播放进度：98%" << true;
}

void ReaderSoundTest::replayProgress() {
    QFETCH(int, sampleBytes);
    QFETCH(qint64, position);
    QFETCH(QString, status);
    QFETCH(bool, running);
    FakeDevice device;
    VoiceRecording panel(device);
    recordSilence(panel, sampleBytes);
    // Play reopens nothing; it restarts the already opened playback once, and the timer then reads
    // the device position on each tick.
    QCOMPARE(panel.playClicked(), PanelAction::None);
    QCOMPARE(device.plays, 1);
    QCOMPARE(panel.state(), VoiceRecording::State::PlayingBack);
    device.position = position;
    panel.tick();
    QCOMPARE(panel.status(), status);
    QCOMPARE(panel.timerRunning(), running);
    // Replay that reaches its end stops the timer and returns the panel to Recorded.
    QCOMPARE(panel.state(),
             running ? VoiceRecording::State::PlayingBack : VoiceRecording::State::Recorded);
}

void ReaderSoundTest::newRecordingDiscardsOld() {
    FakeDevice device;
    VoiceRecording panel(device);
    recordSilence(panel, 1000);
    // Starting again frees the old playback once and resets the image, tick count and bar. The
    // previous recording is gone before the new one has any data.
    panel.recordClicked();
    QCOMPARE(device.frees, 1);
    QCOMPARE(panel.image(), pcmWavHeader());
    QCOMPARE(panel.ticks(), 0);
    QCOMPARE(panel.barWidth(), 0);
}

void ReaderSoundTest::recordingStoppedBeforeTheFirstTick() {
    // The guards read the status, which a recording only changes on its first tick.
    FakeDevice device;
    VoiceRecording panel(device);
    panel.recordClicked();
    // Stopped with no tick in between, the panel goes back to Idle rather than Recorded, and the
    // header keeps its empty sizes.
    panel.recordClicked();
    QVERIFY(panel.playEnabled());
    QCOMPARE(panel.status(), kRecordPrompt);
    QCOMPARE(panel.state(), VoiceRecording::State::Idle);
    QCOMPARE(panel.playClicked(), PanelAction::RecordFirstToPlay);
    QCOMPARE(panel.saveClicked(), PanelAction::RecordFirstToSave);
    QCOMPARE(field(panel.image(), 40), 0u);
    QCOMPARE(field(panel.image(), 4), 36u);
}

void ReaderSoundTest::captureFails() {
    FakeDevice device;
    device.captureWorks = false;
    VoiceRecording panel(device);
    // A failed capture start reports CannotRecord, leaves the image empty rather than a header,
    // and leaves the caption and state as if nothing happened.
    QCOMPARE(panel.recordClicked(), PanelAction::CannotRecord);
    QVERIFY(panel.image().isEmpty());
    QVERIFY(!panel.isRecording());
    QVERIFY(!panel.timerRunning());
    QCOMPARE(panel.recordCaption(), QStringLiteral("录音"));
    QCOMPARE(panel.state(), VoiceRecording::State::Idle);
    QCOMPARE(panel.playClicked(), PanelAction::RecordFirstToPlay);
}

void ReaderSoundTest::playbackCannotOpen() {
    FakeDevice device;
    device.playbackOpens = false;
    VoiceRecording panel(device);
    panel.recordClicked();
    panel.tick();
    // Stopping reports CannotPlay when playback cannot open. Play and save are then disabled, and
    // clicks on them return None without touching the device.
    QCOMPARE(panel.recordClicked(), PanelAction::CannotPlay);
    QVERIFY(!panel.playEnabled());
    QVERIFY(!panel.saveEnabled());
    QCOMPARE(panel.playClicked(), PanelAction::None);
    QCOMPARE(panel.saveClicked(), PanelAction::None);
    QCOMPARE(device.plays, 0);
}

void ReaderSoundTest::noInput() {
    FakeDevice device;
    device.input = false;
    VoiceRecording panel(device);
    // With no input, recording is refused silently: None, no capture attempt, no image and no
    // timer.
    QCOMPARE(panel.recordClicked(), PanelAction::None);
    QCOMPARE(device.captureStarts, 0);
    QVERIFY(panel.image().isEmpty());
    QVERIFY(!panel.timerRunning());
    QCOMPARE(panel.state(), VoiceRecording::State::Idle);
}

void ReaderSoundTest::readerClosesDuringRecording() {
    FakeDevice device;
    VoiceRecording panel(device);
    panel.recordClicked();
    panel.tick();
    panel.tick();
    // Closing the reader mid-recording stops capture once, stops the timer, resets ticks and
    // leaves only an empty header; nothing of the recording is kept.
    panel.readerClosing();
    QCOMPARE(device.captureStops, 1);
    QVERIFY(!panel.isRecording());
    QVERIFY(!panel.timerRunning());
    QCOMPARE(panel.ticks(), 0);
    QCOMPARE(field(panel.image(), 4), 36u);
}

void ReaderSoundTest::unsavedRecording() {
    FakeDevice device;
    VoiceRecording panel(device);
    // A recording counts as unsaved from the moment it starts, through replay, until
    // recordingSaved; any new recording makes it unsaved again.
    QVERIFY(!panel.hasUnsavedRecording());
    panel.recordClicked();
    QVERIFY(panel.hasUnsavedRecording()); // still running
    panel.tick();
    panel.recordClicked();
    QVERIFY(panel.hasUnsavedRecording());
    panel.playClicked(); // hearing it back keeps it unsaved
    QVERIFY(panel.hasUnsavedRecording());
    panel.recordingSaved();
    QVERIFY(!panel.hasUnsavedRecording());
    // A new recording replaces the saved one.
    recordSilence(panel, 1000);
    QVERIFY(panel.hasUnsavedRecording());

    // One that cannot be played or saved is nothing to keep.
    FakeDevice broken;
    broken.playbackOpens = false;
    VoiceRecording failed(broken);
    // A recording whose playback could not open is not reported as unsaved.
    recordSilence(failed, 1000);
    QVERIFY(!failed.hasUnsavedRecording());
}

// Codes 1 to 10 each have their own name; 0 and anything outside that range, such as 11 or −1,
// give the unknown-device text.
void ReaderSoundTest::inputTypeText_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("未知录音设备");
    QTest::newRow("1") << 1 << QStringLiteral("digital");
    QTest::newRow("2") << 2 << QStringLiteral("线路输入");
    QTest::newRow("3") << 3 << QStringLiteral("麦克风;话筒");
    QTest::newRow("4") << 4 << QStringLiteral("midi synth");
    QTest::newRow("5") << 5 << QStringLiteral("analog cd");
    QTest::newRow("6") << 6 << QStringLiteral("telephone");
    QTest::newRow("7") << 7 << QStringLiteral("PC 扬声器");
    QTest::newRow("8") << 8 << QStringLiteral("wave/pcm");
    QTest::newRow("9") << 9 << QStringLiteral("aux");
    QTest::newRow("10") << 10 << QStringLiteral("analog");
    QTest::newRow("11") << 11 << QStringLiteral("未知录音设备");
    QTest::newRow("-1") << -1 << QStringLiteral("未知录音设备");
}

void ReaderSoundTest::inputTypeText() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(captureInputTypeText(code), text);
}

// The slider shows volume × 100 rounded half to even: 12.5 becomes 12 and 37.5 becomes 38. 0.3,
// not exact in binary, still lands on 30.
void ReaderSoundTest::levelSliderPosition_data() {
    QTest::addColumn<float>("volume");
    QTest::addColumn<int>("position");
    QTest::newRow("silent") << 0.0f << 0;
    QTest::newRow("full") << 1.0f << 100;
    QTest::newRow("half down to even") << 0.125f << 12;
    QTest::newRow("half up to even") << 0.375f << 38;
    QTest::newRow("nearest") << 0.3f << 30;
}

void ReaderSoundTest::levelSliderPosition() {
    QFETCH(float, volume);
    QFETCH(int, position);
    QCOMPARE(linvora::levelSliderPosition(volume), position);
}

// The test builds no widgets, so it runs without a GUI application.
QTEST_GUILESS_MAIN(ReaderSoundTest)
#include "tst_reader_sound.moc"
