// Capture: input kinds read from device names, the in-memory WAV image, and recording
// through SDL's disk driver, which captures from a raw file we write.
#include "audio_test_support.h"
#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"

#include <QTemporaryDir>
#include <QTest>

#include <mutex>

using namespace linvora;
using namespace linvora::testing;

// Lets the enum serve as a QTest data column in kindFromName_data.
Q_DECLARE_METATYPE(linvora::CaptureInputKind)

namespace {

// Reads a little-endian field at a byte offset; at + 4 must lie within the array.
quint32 u32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 u16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// What a recording panel keeps: the image, appended to on the capture thread.
struct Recording {
    std::mutex lock;
    // Starts as the 44-byte header, so captured samples follow it directly and finalizeWavImage
    // can fill in the sizes afterwards.
    QByteArray image = pcmWavHeader();
    int calls = 0;

    // The lambda captures this and runs on the capture thread, so the Recording must outlive the
    // capture; the mutex guards image and calls against the test thread's reads.
    AudioEngine::CaptureCallback callback() {
        return [this](const char* data, qsizetype size) {
            std::lock_guard guard(lock);
            image.append(data, size);
            ++calls;
        };
    }
    qsizetype size() {
        std::lock_guard guard(lock);
        return image.size();
    }
};

} // namespace

class TestAudioCapture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void kindFromName_data();
    void kindFromName();
    void recordingHeader();
    void finalizedImage();
    void recordsIntoWavImage();
    void inputSelectionAndVolume();
    void captureStartsAndStopsOnce();

private:
    QTemporaryDir m_dir;
};

void TestAudioCapture::initTestCase() {
    QVERIFY(m_dir.isValid());
}

// Stops any capture left running by a test that returned early on a failed check, and releases the
// devices.
void TestAudioCapture::cleanup() {
    AudioEngine::instance().shutdown();
}

void TestAudioCapture::kindFromName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<CaptureInputKind>("kind");
    QTest::addColumn<int>("typeCode");

    using K = CaptureInputKind;
    // Names matching no known kind, including the empty one, fall back to Microphone with type
    // code 3.
    QTest::newRow("sdl default") << "System audio capture device" << K::Microphone << 3;
    QTest::newRow("unknown") << "USB Audio Device" << K::Microphone << 3;
    QTest::newRow("empty") << "" << K::Microphone << 3;
    QTest::newRow("microphone") << "Internal Microphone" << K::Microphone << 3;
    QTest::newRow("headset mic") << "Headset Mic (Jabra)" << K::Microphone << 3;
    QTest::newRow("chinese mic") << "麦克风 (Realtek)" << K::Microphone << 3;
    // The rows cover every type code from 1 (Digital) to 10 (Analog).
    QTest::newRow("digital") << "S/PDIF Digital Input" << K::Digital << 1;
    QTest::newRow("line") << "Line In" << K::Line << 2;
    QTest::newRow("synth") << "MIDI Synth" << K::Synthesizer << 4;
    QTest::newRow("cd") << "CD Audio" << K::CD << 5;
    QTest::newRow("modem") << "Modem" << K::Telephone << 6;
    QTest::newRow("phone") << "Phone Input" << K::Telephone << 6;
    QTest::newRow("speaker") << "PC Speaker" << K::Speaker << 7;
    // This name also contains "Analog Stereo", yet must come out as Wave, not Analog.
    QTest::newRow("monitor") << "Monitor of Built-in Audio Analog Stereo" << K::Wave << 8;
    QTest::newRow("stereo mix") << "Stereo Mix (Realtek)" << K::Wave << 8;
    QTest::newRow("aux") << "Aux Input" << K::Aux << 9;
    QTest::newRow("analog") << "Built-in Audio Analog Stereo" << K::Analog << 10;
}

void TestAudioCapture::kindFromName() {
    QFETCH(QString, name);
    QFETCH(CaptureInputKind, kind);
    QFETCH(int, typeCode);

    QCOMPARE(captureInputKindFromName(name), kind);
    const CaptureInput input{name, kind};
    QCOMPARE(input.typeCode(), typeCode);
}

void TestAudioCapture::recordingHeader() {
    const QByteArray h = pcmWavHeader();
    QCOMPARE(h.size(), 44);
    QCOMPARE(h.mid(0, 4), QByteArray("RIFF"));
    // RIFF size is the file size minus 8; with no data that is 44 - 8 = 36.
    QCOMPARE(u32(h, 4), 36u);
    QCOMPARE(h.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(u32(h, 16), 16u);
    QCOMPARE(u16(h, 20), 1);
    QCOMPARE(u16(h, 22), 2);
    QCOMPARE(u32(h, 24), 44100u);
    // Byte rate is 44100 frames × 2 channels × 2 bytes = 176400; block align is 2 × 2 = 4.
    QCOMPARE(u32(h, 28), 176400u);
    QCOMPARE(u16(h, 32), 4);
    QCOMPARE(u16(h, 34), 16);
    QCOMPARE(h.mid(36, 4), QByteArray("data"));
    QCOMPARE(u32(h, 40), 0u);
}

void TestAudioCapture::finalizedImage() {
    // 4400 bytes of silence give a RIFF size of 44 + 4400 - 8 = 4436 and a data size of 4400; the
    // result must equal an image built in one step.
    QByteArray image = pcmWavHeader() + QByteArray(4400, '\0');
    QVERIFY(finalizeWavImage(image));
    QCOMPARE(u32(image, 4), quint32(image.size() - 8));
    QCOMPARE(u32(image, 40), 4400u);
    QCOMPARE(image, pcmWavImage(QByteArray(4400, '\0')));

    // Shorter than a header, so finalizing fails and leaves the bytes untouched.
    QByteArray shortImage("RIFF", 4);
    QVERIFY(!finalizeWavImage(shortImage));
    QCOMPARE(shortImage, QByteArray("RIFF"));

    // An empty recording is still a valid image of no samples.
    QByteArray empty = pcmWavHeader();
    QVERIFY(finalizeWavImage(empty));
    QCOMPARE(empty, pcmWavHeader());
}

void TestAudioCapture::recordsIntoWavImage() {
    // The disk driver "records" this file, then silence.
    const QByteArray input = toneSamples(440, 44100, 2, 0.3);
    const QString inputPath = m_dir.filePath("input.raw");
    QVERIFY(writeBytes(inputPath, input));
    const AudioStartResult started = startEngine("disk", m_dir.filePath("out.raw"), inputPath);
    QVERIFY(started.recordingAvailable);

    AudioEngine& engine = AudioEngine::instance();
    const QList<CaptureInput> inputs = engine.captureInputs();
    // With the disk driver the engine offers exactly one input: a Microphone, enabled, at full
    // volume and selected.
    QCOMPARE(inputs.size(), 1);
    QCOMPARE(inputs[0].kind, CaptureInputKind::Microphone);
    QVERIFY(inputs[0].enabled);
    QCOMPARE(inputs[0].volume, 1.0f);
    QCOMPARE(engine.selectedCaptureInput(), 0);
    // Half volume is checked later against the recorded samples.
    QVERIFY(engine.setCaptureInputVolume(0, 0.5f));
    QCOMPARE(engine.captureInputs()[0].volume, 0.5f);

    Recording recording;
    QVERIFY(engine.startCapture(recording.callback()));
    // Header, the whole input, then 8820 bytes: 2205 stereo 16-bit frames, or 50 ms of the silence
    // the driver captures after the file ends.
    const qsizetype wanted = kWavHeaderSize + input.size() + 8820;
    // Polls for up to 10 s; the thread appends in chunks, so the size may overshoot wanted.
    QTRY_VERIFY_WITH_TIMEOUT(recording.size() >= wanted, 10000);
    engine.stopCapture();

    // Copied without the lock; capture stopped on the line above, so nothing is appending.
    QByteArray image = recording.image;
    QVERIFY(finalizeWavImage(image));
    QCOMPARE(u32(image, 40), quint32(image.size() - kWavHeaderSize));
    // The samples came through at half their level, then silence.
    QByteArray expected(input.size(), Qt::Uninitialized);
    // Two bytes per sample across both channels, each halved with rounding to match the 0.5
    // volume.
    for (qsizetype i = 0; i < input.size(); i += 2) {
        const auto sample = qFromLittleEndian<qint16>(input.constData() + i);
        qToLittleEndian(qint16(std::lround(sample * 0.5f)), expected.data() + i);
    }
    QCOMPARE(image.mid(kWavHeaderSize, input.size()), expected);
    QCOMPARE(image.mid(kWavHeaderSize + input.size(), 8820), QByteArray(8820, '\0'));

    // The image plays back from memory, its position counting sample bytes.
    AudioStream playback;
    QVERIFY(playback.createFromMemory(image));
    QCOMPARE(playback.sampleRate(), 44100);
    QCOMPARE(playback.channels(), 2);
    // The length is the data chunk alone, the same size finalizeWavImage wrote at offset 40.
    QCOMPARE(playback.length(), qint64(image.size() - kWavHeaderSize));
    QVERIFY(playback.play(true));
    QTRY_COMPARE_WITH_TIMEOUT(playback.state(), AudioStream::Stopped, 10000);
    QCOMPARE(playback.position(), qint64(image.size() - kWavHeaderSize));
}

void TestAudioCapture::inputSelectionAndVolume() {
    QVERIFY(startEngine("dummy").recordingAvailable);
    AudioEngine& engine = AudioEngine::instance();
    QCOMPARE(engine.captureInputs().size(), 1);

    QVERIFY(engine.setCaptureInputEnabled(0, false));
    // Disabling the only input leaves none selected (-1), and capture then refuses to start.
    QCOMPARE(engine.selectedCaptureInput(), -1);
    QVERIFY(!engine.startCapture([](const char*, qsizetype) {}));
    QVERIFY(!engine.setCaptureInputEnabled(1, true)); // no such input: the end of the list
    QVERIFY(!engine.selectCaptureInput(-1));
    QVERIFY(engine.selectCaptureInput(0));
    QCOMPARE(engine.selectedCaptureInput(), 0);

    // Volumes outside 0..1 are clamped and accepted; NaN and an index with no input are refused
    // and leave the volume as it was.
    QVERIFY(engine.setCaptureInputVolume(0, 1.7f));
    QCOMPARE(engine.captureInputs()[0].volume, 1.0f);
    QVERIFY(engine.setCaptureInputVolume(0, -0.2f));
    QCOMPARE(engine.captureInputs()[0].volume, 0.0f);
    QVERIFY(!engine.setCaptureInputVolume(0, std::nanf("")));
    QVERIFY(!engine.setCaptureInputVolume(3, 0.5f));
    QCOMPARE(engine.captureInputs()[0].volume, 0.0f);
}

void TestAudioCapture::captureStartsAndStopsOnce() {
    startEngine("dummy");
    AudioEngine& engine = AudioEngine::instance();
    // A null callback is refused and leaves the engine idle.
    QVERIFY(!engine.startCapture(nullptr));
    QVERIFY(!engine.isCapturing());

    Recording recording;
    QVERIFY(engine.startCapture(recording.callback()));
    QVERIFY(engine.isCapturing());
    // A second start is refused while the first capture runs.
    QVERIFY(!engine.startCapture(recording.callback()));
    QTRY_VERIFY(recording.size() > kWavHeaderSize);
    engine.stopCapture();
    QVERIFY(!engine.isCapturing());

    // Nothing arrives after stopCapture() returned.
    const qsizetype stopped = recording.size();
    QTest::qWait(100);
    QCOMPARE(recording.size(), stopped);
    // Everything after the header is whole 4-byte stereo frames; no partial frame was appended.
    QCOMPARE(recording.size() % 4, qsizetype(kWavHeaderSize % 4));

    // Capture can start again; shutting down stops it.
    QVERIFY(engine.startCapture(recording.callback()));
    engine.shutdown();
    QVERIFY(!engine.isCapturing());
    QVERIFY(engine.captureInputs().isEmpty());
}

QTEST_GUILESS_MAIN(TestAudioCapture)
#include "tst_audio_capture.moc"
