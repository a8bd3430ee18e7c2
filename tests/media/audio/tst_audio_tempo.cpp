// Speed change with the pitch kept: what is mixed while a sound is stretched, where its
// position stands, and the controls that must go on working. Everything is measured on
// the mixed frames (the engine's mix observer), never on the wall clock.
#include "audio_test_support.h"
#include "media/audio/audio_engine.h"

#include <QTest>

#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

using namespace linvora;
using namespace linvora::testing;

namespace {

constexpr int kRate = 44100;
constexpr int kFrameBytes = 4; // 16-bit stereo
constexpr double kPartSeconds = 0.6;
constexpr qint64 kPartFrames = qint64(kPartSeconds * kRate);

// 440 Hz, then 660 Hz: where the second tone starts in the mix shows what was heard.
QByteArray twoToneWav(double secondSeconds = kPartSeconds) {
    return pcmWavImage(toneSamples(440, kRate, 2, kPartSeconds) +
                           toneSamples(660, kRate, 2, secondSeconds),
                       kRate, 2);
}

// Keeps the left channel of every mixed block, and how many frames have been mixed.
class MixCapture {
public:
    MixCapture() : m_frames(size_t(AudioEngine::kMixRate) * 20) {
        AudioEngine::instance().setMixObserver([this](const float* frames, int count) {
            const qint64 at = m_count.load();
            for (int i = 0; i < count && at + i < qint64(m_frames.size()); ++i)
                m_frames[size_t(at + i)] = frames[2 * i];
            m_count.store(at + count);
        });
    }
    ~MixCapture() { AudioEngine::instance().setMixObserver(nullptr); }

    qint64 count() const { return m_count.load(); }
    // The mix up to now.
    std::vector<float> frames() const {
        const qint64 n = std::min<qint64>(count(), qint64(m_frames.size()));
        return {m_frames.begin(), m_frames.begin() + n};
    }
    // A position read between two blocks, with the number of frames mixed before it.
    std::pair<qint64, qint64> positionAtBlock(const AudioStream& stream) const {
        for (;;) {
            const qint64 before = count();
            const qint64 position = stream.position();
            if (count() == before)
                return {before, position};
        }
    }

private:
    std::vector<float> m_frames;
    std::atomic<qint64> m_count{0};
};

// Rising zero crossings a second, over `seconds` of the mix from `from`.
double crossingRate(const std::vector<float>& mix, qint64 from, double seconds) {
    const qint64 count = qint64(seconds * AudioEngine::kMixRate);
    int rising = 0;
    for (qint64 i = std::max<qint64>(from, 1); i < from + count && i < qint64(mix.size()); ++i) {
        if (mix[size_t(i - 1)] < 0 && mix[size_t(i)] >= 0)
            ++rising;
    }
    return rising / seconds;
}

// The first frame from which the higher tone is the louder of the two, in steps of 5 ms.
qint64 higherToneStart(const std::vector<float>& mix, qint64 from, double low, double high) {
    const size_t window = AudioEngine::kMixRate / 100;
    for (size_t at = size_t(from); at + window < mix.size(); at += window / 2) {
        if (toneAmplitude(mix, at, window, high) > toneAmplitude(mix, at, window, low))
            return qint64(at);
    }
    return -1;
}

QString frames(qint64 count) {
    return QStringLiteral("%1 frames (%2 ms)").arg(count).arg(count * 1000.0 / kRate, 0, 'f', 1);
}

} // namespace

class TestAudioTempo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void speedAndPitch_data();
    void speedAndPitch();
    void tempoValues();
    void controlsWhileStretched();
    void changesWhilePlayingAreSeamless();
    void stopAtTargetByte_data();
    void stopAtTargetByte();
    void stopsAtEndMark_data();
    void stopsAtEndMark();
};

void TestAudioTempo::initTestCase() {
    QVERIFY(startEngine("dummy").outputDevice);
}

void TestAudioTempo::cleanup() {
    AudioEngine::instance().setMixObserver(nullptr);
}

void TestAudioTempo::speedAndPitch_data() {
    QTest::addColumn<float>("frequency"); // times the sound's own rate
    QTest::addColumn<float>("tempo");
    QTest::newRow("tempo 0.7 keeps the pitch") << 1.0f << 0.7f;
    QTest::newRow("tempo 1.5 keeps the pitch") << 1.0f << 1.5f;
    QTest::newRow("frequency x0.7 lowers it") << 0.7f << 1.0f;
    QTest::newRow("frequency x0.8 then tempo 1.25") << 0.8f << 1.25f;
}

// The speed is frequency x tempo, the pitch follows the frequency alone, and the
// position moves with the speed and stands where the sound is heard.
void TestAudioTempo::speedAndPitch() {
    QFETCH(float, frequency);
    QFETCH(float, tempo);
    const double speed = double(frequency) * tempo;

    AudioStream stream;
    QVERIFY(stream.createFromMemory(twoToneWav()));
    QTRY_COMPARE(stream.length(), 2 * kPartFrames * kFrameBytes);
    QVERIFY(stream.setFrequency(kRate * frequency));
    QVERIFY(stream.setTempo(tempo));
    QCOMPARE(stream.tempo(), tempo);

    MixCapture capture;
    QVERIFY(stream.play(false));
    // Watch the position cross into the second tone.
    const qint64 middle = kPartFrames * kFrameBytes;
    std::pair<qint64, qint64> before{0, 0};
    std::pair<qint64, qint64> after{-1, -1};
    std::vector<std::pair<qint64, qint64>> samples;
    while (stream.state() == AudioStream::Playing) {
        const auto now = capture.positionAtBlock(stream);
        samples.push_back(now);
        if (now.second < middle)
            before = now;
        else if (after.first < 0)
            after = now;
        QTest::qWait(1);
    }
    QCOMPARE(stream.position(), stream.length());
    const std::vector<float> mix = capture.frames();

    // Heard for length / speed.
    const auto [first, end] = soundSpan(mix);
    const double expected = 2 * kPartFrames / speed;
    QVERIFY2(std::abs(double(end - first) - expected) < 0.02 * expected,
             qPrintable(frames(end - first) + QStringLiteral(" for ") + frames(qint64(expected))));

    // Each tone keeps its pitch, or drops with the frequency.
    const double partOut = kPartFrames / speed / kRate;
    const double low = crossingRate(mix, first + qint64(0.25 * partOut * kRate), 0.5 * partOut);
    const double high = crossingRate(mix, first + qint64(1.25 * partOut * kRate), 0.5 * partOut);
    QVERIFY2(std::abs(low - 440 * frequency) < 0.03 * 440 * frequency,
             qPrintable(QString::number(low)));
    QVERIFY2(std::abs(high - 660 * frequency) < 0.03 * 660 * frequency,
             qPrintable(QString::number(high)));

    // The position moves at the speed: source bytes per mixed frame.
    // The readings farthest apart while the sound was under way: a slow machine (or a
    // sanitizer build) takes few of them, so they are chosen by mixed frames, not by
    // how many came before.
    std::vector<std::pair<qint64, qint64>> underWay;
    for (const auto& sample : samples)
        if (sample.second > 0 && sample.second < stream.length())
            underWay.push_back(sample);
    QVERIFY(underWay.size() >= 2);
    const auto& [fromFrames, fromBytes] = underWay.front();
    const auto& [toFrames, toBytes] = underWay.back();
    QVERIFY(toFrames - fromFrames > kRate / 4);
    const double bytesPerFrame = double(toBytes - fromBytes) / double(toFrames - fromFrames);
    QVERIFY2(std::abs(bytesPerFrame - speed * kFrameBytes) < 0.05 * speed * kFrameBytes,
             qPrintable(QString::number(bytesPerFrame)));

    // The position reached the second tone when it was heard: between the last block
    // seen before and the first seen after, give or take the 5 ms steps of the search
    // and the stretcher's blur of the change (less than its 23 ms delay, which the
    // position must not lead by).
    const qint64 heard = higherToneStart(mix, first, 440 * frequency, 660 * frequency);
    QVERIFY(heard > 0 && after.first > 0);
    const qint64 slack = kRate / 100;
    QVERIFY2(heard >= before.first - slack && heard <= after.first + slack,
             qPrintable(QStringLiteral("heard at %1, position crossed between %2 and %3")
                            .arg(frames(heard), frames(before.first), frames(after.first))));
}

void TestAudioTempo::tempoValues() {
    AudioStream stream;
    QCOMPARE(stream.tempo(), 1.0f);
    QVERIFY(!stream.setTempo(1.0f)); // no sound

    QVERIFY(stream.createFromMemory(toneWav(440, kRate, 1, 0.5)));
    QCOMPARE(stream.tempo(), 1.0f);
    for (const float bad : {0.0f, -1.0f, 0.2f, 4.5f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()}) {
        QVERIFY2(!stream.setTempo(bad), qPrintable(QString::number(bad)));
        QCOMPARE(stream.tempo(), 1.0f);
    }
    QVERIFY(stream.setTempo(AudioStream::kMinTempo));
    QVERIFY(stream.setTempo(AudioStream::kMaxTempo));
    QCOMPARE(stream.tempo(), 4.0f);
    // Stretching leaves the frequency and the byte arithmetic alone.
    QCOMPARE(stream.frequency(), float(kRate));
    QCOMPARE(stream.secondsToBytes(0.25), qint64(kRate / 4 * 2));

    // A new sound on the handle plays at its own speed again.
    QVERIFY(stream.createFromMemory(toneWav(440, kRate, 1, 0.5)));
    QCOMPARE(stream.tempo(), 1.0f);
}

// Positions count the sound's own bytes, and pause, resume, stop, seek and restart
// behave as without stretching.
void TestAudioTempo::controlsWhileStretched() {
    AudioStream stream;
    QVERIFY(stream.createFromMemory(toneWav(440, 22050, 1, 3.0)));
    QTRY_COMPARE(stream.length(), qint64(3 * 22050 * 2));
    QVERIFY(stream.setTempo(0.7f));
    QCOMPARE(stream.length(), qint64(3 * 22050 * 2));

    QVERIFY(stream.setPosition(22050));
    QCOMPARE(stream.position(), qint64(22050));
    QVERIFY(stream.play(false));
    QTRY_VERIFY(stream.position() > 22050);

    QVERIFY(stream.pause());
    const qint64 paused = stream.position();
    QTest::qWait(50);
    QCOMPARE(stream.position(), paused);
    QVERIFY(stream.play(false));
    QTRY_VERIFY(stream.position() > paused);

    // Stopped, it goes on from what was last heard.
    stream.stop();
    const qint64 stopped = stream.position();
    QTest::qWait(30);
    QCOMPARE(stream.position(), stopped);
    QVERIFY(stream.play(false));
    const qint64 resumed = stream.position();
    QVERIFY2(resumed >= stopped && resumed < stopped + 4410,
             qPrintable(QStringLiteral("%1 after %2").arg(resumed).arg(stopped)));
    QTRY_VERIFY(stream.position() > resumed);

    // A seek while stretched lands exactly and goes on from there.
    QVERIFY(stream.setPosition(88200));
    QCOMPARE(stream.position(), qint64(88200));
    QTRY_VERIFY(stream.position() > 88200);
    QVERIFY(stream.position() < 88200 + 44100);

    QVERIFY(stream.play(true));
    QVERIFY(stream.position() < 4410);
    QTRY_COMPARE_WITH_TIMEOUT(stream.state(), AudioStream::Stopped, 10000);
    QCOMPARE(stream.position(), stream.length());

    // A looping sound wraps round while stretched.
    QVERIFY(stream.createFromMemory(toneWav(440, 22050, 1, 0.2), true));
    QVERIFY(stream.setTempo(1.5f));
    QVERIFY(stream.play(false));
    qint64 last = 0;
    bool wrapped = false;
    for (int i = 0; i < 1000 && !wrapped; ++i) {
        QTest::qWait(5);
        const qint64 now = stream.position();
        wrapped = now < last;
        last = now;
    }
    QVERIFY(wrapped);
    QCOMPARE(stream.state(), AudioStream::Playing);
}

// Tempo steps on a playing sound, into stretching, between tempos and back out of it:
// no silence and no jump between neighbouring samples of a 440 Hz sine.
void TestAudioTempo::changesWhilePlayingAreSeamless() {
    AudioStream stream;
    QVERIFY(stream.createFromMemory(toneWav(440, kRate, 2, 10.0, 0.5)));
    // A starved decoder would leave gaps of its own on a busy machine; this test looks
    // for those of the tempo changes.
    QTRY_VERIFY(stream.isDecoded());
    MixCapture capture;
    QVERIFY(stream.play(false));
    QTRY_VERIFY(capture.count() > 0);
    const qint64 step = kRate / 5;
    for (const float tempo : {0.7f, 0.77f, 0.693f, 1.0f, 1.1f, 1.0f}) {
        const qint64 target = capture.count() + step;
        QTRY_VERIFY(capture.count() > target);
        QVERIFY(stream.setTempo(tempo));
    }
    const qint64 target = capture.count() + step;
    QTRY_VERIFY(capture.count() > target);
    stream.stop();
    const std::vector<float> mix = capture.frames();

    const qint64 first = soundSpan(mix).first;
    float biggestStep = 0;
    for (qint64 i = first + 1; i < qint64(mix.size()) - 1024; ++i)
        biggestStep = std::max(biggestStep, std::fabs(mix[size_t(i)] - mix[size_t(i - 1)]));
    // The sine itself moves by at most 0.5 x 2 pi x 440 / 44100 = 0.031 a sample.
    QVERIFY2(biggestStep < 0.08f, qPrintable(QString::number(biggestStep)));
    const size_t window = kRate / 200;
    for (size_t at = size_t(first); at + window < mix.size() - 1024; at += window) {
        float loudest = 0;
        for (size_t i = at; i < at + window; ++i)
            loudest = std::max(loudest, std::fabs(mix[i]));
        QVERIFY2(loudest > 0.3f, qPrintable(QStringLiteral("quiet at ") + frames(qint64(at))));
    }
}

void TestAudioTempo::stopAtTargetByte_data() {
    QTest::addColumn<float>("frequency"); // times the sound's own rate
    QTest::addColumn<float>("tempo");
    QTest::newRow("own speed") << 1.0f << 1.0f;
    QTest::newRow("tempo 0.7") << 1.0f << 0.7f;
    QTest::newRow("frequency x1.21") << 1.21f << 1.0f;
}

// The reader's way of playing a segment: poll the position and stop once it has passed
// the segment's end. What has been heard by then is what the position says.
void TestAudioTempo::stopAtTargetByte() {
    QFETCH(float, frequency);
    QFETCH(float, tempo);
    const double speed = double(frequency) * tempo;

    AudioStream stream;
    // A long second tone, so that even a late stop comes before the sound's end.
    QVERIFY(stream.createFromMemory(twoToneWav(3.0)));
    QVERIFY(stream.setFrequency(kRate * frequency));
    QVERIFY(stream.setTempo(tempo));
    const qint64 target = kPartFrames * kFrameBytes;
    MixCapture capture;
    QVERIFY(stream.play(false));
    while (stream.state() == AudioStream::Playing && stream.position() < target)
        QTest::qWait(2);
    stream.stop();
    const qint64 stoppedAt = stream.position();
    QCOMPARE(stream.state(), AudioStream::Stopped);
    QVERIFY(stoppedAt >= target);
    QVERIFY2(stoppedAt < stream.length(), "the segment's end was never seen");
    const qint64 mixed = capture.count();
    QTRY_VERIFY(capture.count() > mixed + kRate / 20);
    const std::vector<float> mix = capture.frames();

    // The second tone sounded for as long as the position went past the target.
    const auto [first, end] = soundSpan(mix);
    const double f = frequency;
    const qint64 second = higherToneStart(mix, first, 440 * f, 660 * f);
    const double heardPast = second < 0 ? 0 : double(end - second);
    const double saidPast = double(stoppedAt - target) / kFrameBytes / speed;
    QVERIFY2(std::abs(heardPast - saidPast) < kRate / 40,
             qPrintable(QStringLiteral("heard %1 past the end, position says %2")
                            .arg(frames(qint64(heardPast)), frames(qint64(saidPast)))));
    // Nothing sounds after the stop.
    QVERIFY(end <= mixed);
}

void TestAudioTempo::stopsAtEndMark_data() {
    stopAtTargetByte_data();
    QTest::newRow("frequency x1.21, tempo 0.7") << 1.21f << 0.7f;
}

// With an end mark the mixer itself ends the sound where the mark is heard: nothing past
// it but the last frame, whatever the speed, and the position reads the mark.
void TestAudioTempo::stopsAtEndMark() {
    QFETCH(float, frequency);
    QFETCH(float, tempo);
    const double speed = double(frequency) * tempo;

    AudioStream stream;
    QVERIFY(stream.createFromMemory(twoToneWav(3.0)));
    QVERIFY(stream.setFrequency(kRate * frequency));
    QVERIFY(stream.setTempo(tempo));
    const qint64 start = kRate / 5 * kFrameBytes;
    const qint64 mark = kPartFrames * kFrameBytes;
    QVERIFY(stream.setPosition(start));
    QVERIFY(stream.setEndPosition(mark));
    QCOMPARE(stream.endPosition(), mark);
    MixCapture capture;
    QVERIFY(stream.play(false));
    // Where the mark falls on the engine's clock, from the last position read between
    // two blocks while playing.
    std::pair<qint64, qint64> last{-1, -1};
    while (stream.state() == AudioStream::Playing) {
        const auto now = capture.positionAtBlock(stream);
        if (stream.state() == AudioStream::Playing && now.second > start)
            last = now;
        QTest::qWait(1);
    }
    QCOMPARE(stream.position(), mark);
    QCOMPARE(stream.endPosition(), 0);
    QVERIFY(last.first > 0);
    const qint64 mixed = capture.count();
    QTRY_VERIFY(capture.count() > mixed + kRate / 20);
    const std::vector<float> mix = capture.frames();

    const double markFrame = double(last.first) + double(mark - last.second) / kFrameBytes / speed;
    const auto [first, end] = soundSpan(mix);
    QVERIFY2(
        end - markFrame <= 1 && end - markFrame > -kRate / 200,
        qPrintable(
            QStringLiteral("sound ended %1 after the mark").arg(frames(qint64(end - markFrame)))));
    // The sound does not stop short: what was heard is the segment at its speed.
    const double expected = double(mark - start) / kFrameBytes / speed;
    QVERIFY2(std::abs(double(end - first) - expected) < kRate / 100,
             qPrintable(frames(end - first) + QStringLiteral(" for ") + frames(qint64(expected))));
    // By ear: the tone after the mark hardly sounds (the stretcher blurs the change a
    // little, within its window).
    const double f = frequency;
    const qint64 second = higherToneStart(mix, first, 440 * f, 660 * f);
    QVERIFY2(second < 0 || end - second < kRate / 100,
             qPrintable(QStringLiteral("the next tone sounded for ") + frames(end - second)));
    // The mark was used up: playing again goes on past it.
    QVERIFY(stream.play(false));
    QTRY_VERIFY(stream.position() > mark);
}

QTEST_GUILESS_MAIN(TestAudioTempo)
#include "tst_audio_tempo.moc"
