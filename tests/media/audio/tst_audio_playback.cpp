// Playback through the engine: handles, states, positions, rate changes, looping, and
// what was really mixed (SDL's disk driver writes the mix to a file).
#include "audio_test_support.h"
#include "media/audio/audio_engine.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace linvora;
using namespace linvora::testing;

namespace {

// One mixed frame is a float for each of two channels, 8 bytes; waitForMix turns seconds of mix
// into bytes of the disk driver's file with it.
constexpr qint64 kMixFrameBytes = 2 * sizeof(float);

// Waits until the disk driver has written another `seconds` of mix.
bool waitForMix(const QString& path, double seconds) {
    // The target is counted from the file's size now, so the wait is for new mix only: 0.2 s asks
    // for 0.2 × kMixRate frames × 8 bytes beyond what is already written.
    const qint64 target =
        QFileInfo(path).size() + qint64(seconds * AudioEngine::kMixRate) * kMixFrameBytes;
    QElapsedTimer timer;
    timer.start();
    while (QFileInfo(path).size() < target) {
        // After 10 s the wait gives up and returns false, so a driver that has stopped writing
        // fails the test instead of hanging it.
        if (timer.elapsed() > 10000)
            return false;
        // qWait keeps the event loop running while the driver writes.
        QTest::qWait(10);
    }
    return true;
}

// The amplitudes of two tones in the last tenth of a second of the mix.
std::pair<double, double> lastTones(const QString& mixPath, double hzA, double hzB) {
    // The whole mix file is read; only its last kMixRate / 10 frames are measured.
    const std::vector<float> mix = readMix(mixPath);
    const size_t window = AudioEngine::kMixRate / 10;
    // A mix shorter than the window is measured from its start, which also keeps the unsigned
    // subtraction from wrapping.
    const size_t from = mix.size() > window ? mix.size() - window : 0;
    return {toneAmplitude(mix, from, window, hzA), toneAmplitude(mix, from, window, hzB)};
}

} // namespace

// Declared as a metatype so BuiltInSound can be a QTest data column in builtInSounds_data.
Q_DECLARE_METATYPE(linvora::BuiltInSound)

class TestAudioPlayback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after every test function: the observer is cleared first, since builtInSounds leaves
    // one that refers to its own local counter, and the engine is shut down so each test starts
    // the driver it needs.
    void cleanup();

    void silentClockWithoutDevice();
    void nothingPlaysBeforeInit();
    void deferredStartComesWithFirstUse();
    void stateCodes();
    void positionsAndSeek();
    void endMarkLifetime();
    void mp3PlaysToItsEnd();
    void failuresAreSilent_data();
    void failuresAreSilent();
    void rateChangeResamples_data();
    void rateChangeResamples();
    void loopingStartsAgain();
    void newSoundOnHandleEndsTheOld();
    void handlesMix();
    void builtInSounds_data();
    void builtInSounds();
    void shutdownFreesEveryHandle();

private:
    QTemporaryDir m_dir;
    QString m_mp3;
};

void TestAudioPlayback::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_mp3 = QFINDTESTDATA("data/tone440.mp3");
    QVERIFY(!m_mp3.isEmpty());
}

void TestAudioPlayback::cleanup() {
    AudioEngine::instance().setMixObserver(nullptr);
    AudioEngine::instance().shutdown();
}

// A driver name that does not exist still leaves the engine running, with no output device, no
// recording and no capture inputs.
void TestAudioPlayback::silentClockWithoutDevice() {
    const AudioStartResult started = startEngine("linvora-no-such-driver");
    QVERIFY(AudioEngine::instance().isRunning());
    QVERIFY(!started.outputDevice);
    QVERIFY(!started.recordingAvailable);
    QVERIFY(AudioEngine::instance().captureInputs().isEmpty());
    // Capture is refused when there are no inputs.
    QVERIFY(!AudioEngine::instance().startCapture([](const char*, qsizetype) {}));

    // Positions still advance in real time, and the sound ends.
    AudioStream stream;
    QVERIFY(stream.createFromMemory(toneWav(440, 22050, 1, 0.3)));
    QVERIFY(stream.play(false));
    QTRY_VERIFY(stream.position() > 0);
    QCOMPARE(stream.state(), AudioStream::Playing);
    QTRY_COMPARE(stream.state(), AudioStream::Stopped);
    QCOMPARE(stream.position(), stream.length());
    // 0.3 s at 22050 Hz mono is 6615 frames of 2 bytes, so positions and lengths are counted in
    // bytes of the sound.
    QCOMPARE(stream.length(), qint64(6615 * 2));
}

// With the engine down, playFile fails and leaves the handle without a sound; playBuiltIn is
// called only to show that it returns.
void TestAudioPlayback::nothingPlaysBeforeInit() {
    AudioEngine::instance().shutdown();
    AudioStream stream;
    QVERIFY(!stream.playFile(m_mp3));
    QVERIFY(!stream.isValid());
    AudioEngine::instance().playBuiltIn(BuiltInSound::Ok);
}

void TestAudioPlayback::deferredStartComesWithFirstUse() {
    startEngine("dummy");
    AudioEngine::instance().shutdown();
    // deferInit after a shutdown starts nothing yet; the next use of a stream starts the driver of
    // the last start, here "dummy".
    AudioEngine::instance().deferInit();
    // The first stream starts the engine that was asked for.
    AudioStream stream;
    QVERIFY(stream.createFromMemory(toneWav(440, 22050, 1, 0.2)));
    QVERIFY(AudioEngine::instance().isRunning());
    QVERIFY(AudioEngine::instance().hasOutputDevice());
    QVERIFY(stream.play(false));
    QTRY_COMPARE(stream.state(), AudioStream::Stopped);
    // A start asked for and then shut down before any use is dropped.
    stream.free();
    AudioEngine::instance().shutdown();
    AudioEngine::instance().deferInit();
    // A shutdown between deferInit and any use cancels the pending start, so the create below
    // fails and the engine stays down.
    AudioEngine::instance().shutdown();
    QVERIFY(!stream.createFromMemory(toneWav(440, 22050, 1, 0.2)));
    QVERIFY(!AudioEngine::instance().isRunning());
}

void TestAudioPlayback::stateCodes() {
    QVERIFY(startEngine("dummy").outputDevice);
    // The numeric codes are fixed: Stopped 0, Playing 1, Paused 3.
    QCOMPARE(int(AudioStream::Stopped), 0);
    QCOMPARE(int(AudioStream::Playing), 1);
    QCOMPARE(int(AudioStream::Paused), 3);

    AudioStream stream;
    QCOMPARE(stream.state(), AudioStream::Stopped);
    QVERIFY(!stream.play(false));
    // Five seconds long, so the sound is still playing through every check below.
    QVERIFY(stream.createFromMemory(toneWav(440, 44100, 2, 5.0)));
    QCOMPARE(stream.state(), AudioStream::Stopped);
    QVERIFY(!stream.pause()); // only a playing sound pauses

    QVERIFY(stream.play(false));
    QCOMPARE(stream.state(), AudioStream::Playing);
    QTRY_VERIFY(stream.position() > 0);
    QVERIFY(stream.pause());
    QCOMPARE(stream.state(), AudioStream::Paused);
    const qint64 paused = stream.position();
    QTest::qWait(50);
    // A paused position stands still.
    QCOMPARE(stream.position(), paused);

    // Playing without restart resumes where it paused.
    QVERIFY(stream.play(false));
    QCOMPARE(stream.state(), AudioStream::Playing);
    QVERIFY(stream.position() >= paused);
    QTRY_VERIFY(stream.position() > paused);

    stream.stop();
    QCOMPARE(stream.state(), AudioStream::Stopped);
    // Stop keeps the position; play(true) then starts again from the beginning, so the position
    // drops.
    const qint64 stopped = stream.position();
    QVERIFY(stream.play(true));
    QVERIFY(stream.position() < stopped);

    stream.free();
    QCOMPARE(stream.state(), AudioStream::Stopped);
    QVERIFY(!stream.isValid());
    QVERIFY(!stream.play(false));
    // A handle with no sound reports position -1.
    QCOMPARE(stream.position(), qint64(-1));
}

void TestAudioPlayback::positionsAndSeek() {
    startEngine("dummy");
    AudioStream stream;
    QVERIFY(stream.createFromMemory(toneWav(440, 44100, 2, 1.0)));
    QCOMPARE(stream.sampleRate(), 44100);
    QCOMPARE(stream.channels(), 2);
    // 16-bit stereo is 4 bytes a frame: 1 s at 44100 Hz is 176400 bytes.
    QCOMPARE(stream.length(), qint64(176400));
    QCOMPARE(stream.secondsToBytes(0.5), qint64(88200));
    // 0.1234567 × 44100 is 5444.4 frames; the part frame is dropped, giving 5444 × 4 = 21776
    // bytes.
    QCOMPARE(stream.secondsToBytes(0.1234567), qint64(5444 * 4)); // whole frames
    QCOMPARE(stream.bytesToSeconds(88200), 0.5);
    // A negative time gives 0 bytes.
    QCOMPARE(stream.secondsToBytes(-1), qint64(0));

    QVERIFY(stream.setPosition(88200));
    QCOMPARE(stream.position(), qint64(88200));
    QVERIFY(stream.setPosition(88203)); // inside a frame: the frame's start
    QCOMPARE(stream.position(), qint64(88200));
    // Seeking to the length itself is allowed; 4 bytes past it or a negative position is refused,
    // and a refused seek leaves the position where it was.
    QVERIFY(stream.setPosition(176400));
    QVERIFY(!stream.setPosition(176404));
    QVERIFY(!stream.setPosition(-4));
    QCOMPARE(stream.position(), qint64(176400));

    // Seeking then playing goes on from there.
    QVERIFY(stream.setPosition(88200));
    QVERIFY(stream.play(false));
    QTRY_VERIFY(stream.position() > 88200);
    qint64 last = stream.position();
    // Polls until the sound ends; the position must never go back while it plays.
    while (stream.state() == AudioStream::Playing) {
        QTest::qWait(15);
        const qint64 now = stream.position();
        QVERIFY(now >= last);
        last = now;
    }
    QCOMPARE(stream.position(), qint64(176400));

    // At its end a sound played without restart starts again.
    QVERIFY(stream.play(false));
    QVERIFY(stream.position() < 88200);
}

// What keeps an end mark and what drops it; where it stops the sound is measured on
// the mix in tst_audio_tempo.
void TestAudioPlayback::endMarkLifetime() {
    startEngine("dummy");
    AudioStream stream;
    // 0 means no end mark.
    QCOMPARE(stream.endPosition(), qint64(0));
    QVERIFY(!stream.setEndPosition(4000)); // no sound
    QVERIFY(stream.createFromMemory(toneWav(440, 22050, 1, 1.0)));
    // One second at 22050 Hz mono is 44100 bytes.
    QTRY_COMPARE(stream.length(), qint64(44100));

    QVERIFY(!stream.setEndPosition(-2));
    // Mono 16-bit frames are 2 bytes, so 4001 goes up to 4002.
    QVERIFY(stream.setEndPosition(4001)); // rounded up to a whole frame
    QCOMPARE(stream.endPosition(), qint64(4002));
    // Setting 0 clears the mark.
    QVERIFY(stream.setEndPosition(0));
    QCOMPARE(stream.endPosition(), qint64(0));

    // A seek before the mark keeps it, one at it or past it drops it.
    QVERIFY(stream.setEndPosition(8000));
    QVERIFY(stream.setPosition(7998));
    QCOMPARE(stream.endPosition(), qint64(8000));
    QVERIFY(stream.setPosition(8000));
    QCOMPARE(stream.endPosition(), qint64(0));
    // With the position at 8000, a mark at or before it is refused; 9000 lies ahead and is
    // accepted until the seek to 20000 passes it.
    QVERIFY(!stream.setEndPosition(8000)); // already heard
    QVERIFY(!stream.setEndPosition(6000));
    QVERIFY(stream.setEndPosition(9000));
    QVERIFY(stream.setPosition(20000));
    QCOMPARE(stream.endPosition(), qint64(0));

    // Pause and resume keep it, and the sound stops there.
    QVERIFY(stream.setPosition(0));
    // 22050 bytes is half the sound; playing stops there and the position reads the mark.
    QVERIFY(stream.setEndPosition(22050));
    QVERIFY(stream.play(false));
    QTRY_VERIFY(stream.position() > 0);
    QVERIFY(stream.pause());
    QCOMPARE(stream.endPosition(), qint64(22050));
    QVERIFY(stream.play(false));
    QTRY_COMPARE(stream.state(), AudioStream::Stopped);
    QCOMPARE(stream.position(), qint64(22050));

    // A new sound, or none, has no mark.
    QVERIFY(stream.setEndPosition(30000));
    // Creating a new sound clears the mark, and so does free.
    QVERIFY(stream.createFromMemory(toneWav(440, 22050, 1, 1.0)));
    QCOMPARE(stream.endPosition(), qint64(0));
    QVERIFY(stream.setEndPosition(30000));
    stream.free();
    QCOMPARE(stream.endPosition(), qint64(0));

    // A looping sound never ends.
    QVERIFY(stream.createFromMemory(toneWav(440, 22050, 1, 1.0), true));
    // A looping sound refuses any end mark.
    QVERIFY(!stream.setEndPosition(4000));
    QCOMPARE(stream.endPosition(), qint64(0));
}

void TestAudioPlayback::mp3PlaysToItsEnd() {
    startEngine("dummy");
    AudioStream stream;
    QVERIFY(stream.playFile(m_mp3));
    QCOMPARE(stream.state(), AudioStream::Playing);
    // The frequency reads as the file's own rate, 22050 Hz.
    QCOMPARE(stream.frequency(), 22050.0f);
    QTRY_VERIFY(stream.position() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(stream.state(), AudioStream::Stopped, 5000);
    // One second at 22050 Hz mono is 44100 bytes; the 5 s timeout leaves room for a slow start.
    QCOMPARE(stream.length(), qint64(22050 * 2));
    QCOMPARE(stream.position(), stream.length());
}

// The plays column says whether createFileRange succeeds; the file names and ranges mirror refused
// rows of the decoding test.
void TestAudioPlayback::failuresAreSilent_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("plays");

    const QString text = m_dir.filePath("words.mp3");
    QVERIFY(writeBytes(text, "not a sound\n"));
    QFile mp3(m_mp3);
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    const QByteArray bytes = mp3.readAll();
    const QString truncated = m_dir.filePath("truncated.mp3");
    // A third of the MP3, which still holds whole frames.
    QVERIFY(writeBytes(truncated, bytes.left(bytes.size() / 3)));

    QTest::newRow("missing file") << m_dir.filePath("none.mp3") << qint64(0) << qint64(0) << false;
    QTest::newRow("text named .mp3") << text << qint64(0) << qint64(0) << false;
    QTest::newRow("range starts past the end") << m_mp3 << bytes.size() + 1 << qint64(100) << false;
    QTest::newRow("range too short for a frame") << m_mp3 << qint64(1) << qint64(1) << false;
    QTest::newRow("truncated mp3 plays its part") << truncated << qint64(0) << qint64(0) << true;
    QTest::newRow("range runs past the end")
        << m_mp3 << bytes.size() / 2 << 10 * bytes.size() << true;
    // Bytes 3000 to 5000, about a quarter second at 8000 bytes a second.
    QTest::newRow("range") << m_mp3 << qint64(3000) << qint64(2000) << true;
}

void TestAudioPlayback::failuresAreSilent() {
    QFETCH(QString, path);
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(bool, plays);

    // A 5 s tone is playing before each row, so a failed create shows up as that tone gone, not
    // still playing.
    startEngine("dummy");
    AudioStream stream;
    QVERIFY(stream.createFromMemory(toneWav(440, 22050, 1, 5.0)));
    QVERIFY(stream.play(false));
    // A failed create still frees the handle's previous sound.
    QCOMPARE(stream.createFileRange(path, offset, length), plays);
    QCOMPARE(stream.isValid(), plays);
    QCOMPARE(stream.play(false), plays);
    if (plays) {
        QTRY_COMPARE_WITH_TIMEOUT(stream.state(), AudioStream::Stopped, 5000);
        QVERIFY(stream.position() > 0);
    } else {
        // After a failure the handle behaves as empty: position and length are -1 and every
        // control is refused.
        QCOMPARE(stream.state(), AudioStream::Stopped);
        QCOMPARE(stream.position(), qint64(-1));
        QCOMPARE(stream.length(), qint64(-1));
        QVERIFY(!stream.setPosition(0));
        QVERIFY(!stream.setFrequency(44100));
        stream.stop();
        QVERIFY(!stream.pause());
    }
}

void TestAudioPlayback::rateChangeResamples_data() {
    QTest::addColumn<float>("factor");
    QTest::newRow("own rate") << 1.0f;
    QTest::newRow("twice") << 2.0f;
    QTest::newRow("1.5 times") << 1.5f;
    QTest::newRow("slower") << 0.8f;
}

// Each factor writes its own mix file through the disk driver; the engine is shut down before the
// file is read so nothing more is written to it meanwhile.
void TestAudioPlayback::rateChangeResamples() {
    QFETCH(float, factor);

    // Half a second of 500 Hz at 22050 Hz mono: at its own rate it fills 22050 frames
    // of the 44100 Hz mix.
    const QString mixPath = m_dir.filePath(QStringLiteral("rate-%1.raw").arg(factor));
    QVERIFY(startEngine("disk", mixPath).outputDevice);
    AudioStream stream;
    QVERIFY(stream.createFromMemory(toneWav(500, 22050, 1, 0.5)));
    QCOMPARE(stream.frequency(), 22050.0f);
    // The frequency is the playback rate in Hz: 22050 × 2 = 44100 plays twice as fast.
    QVERIFY(stream.setFrequency(22050 * factor));
    QCOMPARE(stream.frequency(), 22050 * factor);
    QVERIFY(stream.play(false));
    QTRY_COMPARE_WITH_TIMEOUT(stream.state(), AudioStream::Stopped, 5000);
    QCOMPARE(stream.position(), stream.length());
    QVERIFY(stream.setFrequency(0)); // back to its own rate
    QCOMPARE(stream.frequency(), 22050.0f);
    AudioEngine::instance().shutdown();

    const std::vector<float> mix = readMix(mixPath);
    const auto [first, end] = soundSpan(mix);
    // The sound lasts 22050 / factor mix frames: 11025 at twice the speed, 27562.5 at 0.8; 4
    // frames of slack.
    const double expected = 22050 / factor;
    QVERIFY2(std::abs(double(end - first) - expected) < 4,
             qPrintable(QStringLiteral("%1 frames").arg(end - first)));
    // Speed and pitch change together.
    const size_t window = AudioEngine::kMixRate / 10;
    // A window of a tenth of a second centred on the sound's span.
    const size_t middle = size_t(first + (end - first) / 2 - qint64(window) / 2);
    // The tone moves with the rate, so 500 Hz at twice the speed is measured at 1000 Hz, and the
    // original 500 Hz must be nearly gone.
    QVERIFY(toneAmplitude(mix, middle, window, 500 * factor) > 0.45);
    if (factor != 1.0f)
        QVERIFY(toneAmplitude(mix, middle, window, 500) < 0.05);
}

// A 0.1 s looping sound; a position lower than the one before shows it started again, checked
// every 5 ms for up to 5 s.
void TestAudioPlayback::loopingStartsAgain() {
    startEngine("dummy");
    AudioStream stream;
    QVERIFY(stream.createFromMemory(toneWav(440, 22050, 1, 0.1), true));
    QVERIFY(stream.play(true));
    qint64 last = 0;
    bool wrapped = false;
    QElapsedTimer timer;
    timer.start();
    while (!wrapped && timer.elapsed() < 5000) {
        QTest::qWait(5);
        const qint64 now = stream.position();
        wrapped = now < last;
        last = now;
    }
    QVERIFY(wrapped);
    QCOMPARE(stream.state(), AudioStream::Playing);
}

// Creating a second looping sound on the same handle must end the first: in the last tenth of a
// second the 440 Hz tone is below 0.01 and the 1000 Hz tone above 0.25.
void TestAudioPlayback::newSoundOnHandleEndsTheOld() {
    const QString mixPath = m_dir.filePath("handle.raw");
    startEngine("disk", mixPath);
    AudioStream stream;
    QVERIFY(stream.createFromMemory(toneWav(440, 44100, 2, 1.0, 0.3), true));
    QVERIFY(stream.play(false));
    QVERIFY(waitForMix(mixPath, 0.2));
    QVERIFY(stream.createFromMemory(toneWav(1000, 44100, 2, 1.0, 0.3), true));
    QVERIFY(stream.play(false));
    QVERIFY(waitForMix(mixPath, 0.2));
    AudioEngine::instance().shutdown();

    const auto [old, fresh] = lastTones(mixPath, 440, 1000);
    QVERIFY2(old < 0.01 && fresh > 0.25, qPrintable(QStringLiteral("%1 %2").arg(old).arg(fresh)));
}

// Two handles with different rates and channel counts play together; both tones must be heard in
// the last tenth of a second of the mix.
void TestAudioPlayback::handlesMix() {
    const QString mixPath = m_dir.filePath("mix.raw");
    startEngine("disk", mixPath);
    AudioStream a;
    AudioStream b;
    QVERIFY(a.createFromMemory(toneWav(440, 44100, 2, 1.0, 0.3), true));
    QVERIFY(b.createFromMemory(toneWav(1000, 22050, 1, 1.0, 0.3), true));
    QVERIFY(a.play(false));
    QVERIFY(b.play(false));
    QVERIFY(waitForMix(mixPath, 0.25));
    AudioEngine::instance().shutdown();

    const auto [first, second] = lastTones(mixPath, 440, 1000);
    QVERIFY2(first > 0.25 && second > 0.25,
             qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
}

void TestAudioPlayback::builtInSounds_data() {
    QTest::addColumn<BuiltInSound>("sound");
    QTest::newRow("ok") << BuiltInSound::Ok;
    QTest::newRow("wrong") << BuiltInSound::Wrong;
}

void TestAudioPlayback::builtInSounds() {
    QFETCH(BuiltInSound, sound);

    startEngine("dummy");
    // Atomic because the observer adds to it while the test reads it.
    std::atomic<int> loudFrames{0};
    AudioEngine::instance().setMixObserver([&](const float* frames, int count) {
        for (int i = 0; i < count; ++i) {
            // Only the left channel of each interleaved frame is looked at; a frame counts as loud
            // above 0.05.
            if (std::fabs(frames[2 * i]) > 0.05f)
                ++loudFrames;
        }
    });
    AudioEngine::instance().playBuiltIn(sound);
    // Short sounds: something is heard, and it ends within a second.
    QTRY_VERIFY(loudFrames > 1000);
    const int heard = loudFrames;
    QTest::qWait(1000);
    QVERIFY(loudFrames < AudioEngine::kMixRate);
    QVERIFY(heard <= loudFrames);
}

void TestAudioPlayback::shutdownFreesEveryHandle() {
    startEngine("dummy");
    AudioStream stream;
    QVERIFY(stream.createFromMemory(toneWav(440, 22050, 1, 2.0)));
    QVERIFY(stream.play(false));
    // Shutdown takes the sound from every handle: the stream is invalid, stopped and cannot play.
    AudioEngine::instance().shutdown();
    QVERIFY(!stream.isValid());
    QCOMPARE(stream.state(), AudioStream::Stopped);
    QVERIFY(!stream.play(false));

    // After a new start the same handle object takes a new sound.
    startEngine("dummy");
    QVERIFY(stream.playFile(m_mp3));
    QCOMPARE(stream.state(), AudioStream::Playing);
}

QTEST_GUILESS_MAIN(TestAudioPlayback)
#include "tst_audio_playback.moc"
