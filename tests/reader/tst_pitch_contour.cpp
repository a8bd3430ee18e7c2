/*
 * Checks pitch tracking on synthetic sound: a falling sweep, silence, inputs too short for one
 * window, and two tones in a WAV file read in segments. It also covers the helpers that scale
 * contours for a chart and drop outlier hops. A contour holds one frequency per hop, with 0
 * marking an unvoiced hop. The helpers in the anonymous namespace build test signals and judge
 * contours by that convention.
 */
#include "media/audio/wav_image.h"
#include "reader/pitch_contour.h"

#include "audio_test_support.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace linvora;
using linvora::testing::toneSamples;
using linvora::testing::writeBytes;

namespace {

// Sample rate shared by the synthetic signals and by the contour timing the tests compare against.
constexpr int kRate = 44100;

// Interleaved 16-bit stereo of a sine gliding linearly from `from` to `to` Hz.
std::vector<qint16> sweep(double from, double to, double seconds) {
    const qsizetype frames = qsizetype(seconds * kRate);
    std::vector<qint16> samples(size_t(frames * 2));
    for (qsizetype i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        // The phase is the integral of a frequency that moves linearly, f(t) = from + (to −
        // from)·t/seconds; for 300 to 150 Hz over one second the tone is at 225 Hz when t is 0.5.
        const double phase =
            2 * std::numbers::pi * (from * t + (to - from) * t * t / (2 * seconds));
        // Half of full scale, so the tone is loud but the rounded value never exceeds a 16-bit
        // sample.
        const auto value = qint16(std::lround(0.5 * 32767 * std::sin(phase)));
        samples[size_t(2 * i)] = value;
        samples[size_t(2 * i + 1)] = value;
    }
    return samples;
}

// Counts hops with a positive pitch, that is, the voiced hops.
qsizetype voicedCount(const PitchContour& contour) {
    return std::count_if(contour.begin(), contour.end(), [](float hz) { return hz > 0; });
}

// Every voiced hop lies within `tolerance` of `hz`.
bool allNear(const PitchContour& contour, double hz, double tolerance) {
    return std::all_of(contour.begin(), contour.end(),
                       [&](float v) { return v == 0 || std::abs(v - hz) <= hz * tolerance; });
}

} // namespace

class PitchContourTest : public QObject {
    Q_OBJECT

private slots:
    void fallingToneFalls();
    void silenceIsUnvoiced();
    void tooLittleSoundGivesNoContour_data();
    void tooLittleSoundGivesNoContour();
    void fileSegment();
    void chartScale();
    void outliersAreRemoved();
};

void PitchContourTest::fallingToneFalls() {
    const double seconds = 1.0;
    const std::vector<qint16> samples = sweep(300, 150, seconds);
    const PitchContour contour =
        pitchContour(samples.data(), qsizetype(samples.size() / 2), kRate, 2);
    const ContourTiming timing = contourTiming(kRate);
    QVERIFY(contour.size() > 50);
    // At least nine hops in ten must be voiced.
    QVERIFY(voicedCount(contour) >= qsizetype(contour.size() * 9 / 10));
    // Starts far above any pitch so the first voiced hop passes the falling check.
    float previous = 1e9f;
    for (size_t j = 0; j < contour.size(); ++j) {
        if (contour[j] == 0)
            continue;
        // A window hears the pitch at its middle.
        const double middle = j * timing.hopSeconds + timing.windowSeconds / 2;
        // The glide's frequency at the window's middle: a window centred at 0.5 s expects 225 Hz,
        // allowed 3 % either way.
        const double expected = 300 - 150 * middle / seconds;
        if (std::abs(contour[j] - expected) > expected * 0.03)
            QFAIL(qPrintable(
                QStringLiteral("hop %1: %2 Hz, expected %3").arg(j).arg(contour[j]).arg(expected)));
        // Each voiced hop may rise less than 1 Hz over the one before, which tolerates jitter but
        // rejects any real rise.
        QVERIFY(contour[j] < previous + 1.0f);
        previous = contour[j];
    }
}

void PitchContourTest::silenceIsUnvoiced() {
    const std::vector<float> silence(size_t(kRate), 0.0f);
    const PitchContour contour = pitchContour(silence.data(), qsizetype(silence.size()), kRate);
    // Silence still yields hops, all unvoiced, while sound too short for a window yields none.
    QVERIFY(!contour.empty());
    QCOMPARE(voicedCount(contour), 0);
}

void PitchContourTest::tooLittleSoundGivesNoContour_data() {
    QTest::addColumn<int>("frames");
    QTest::newRow("nothing") << 0;
    QTest::newRow("one sample") << 1;
    QTest::newRow("shorter than a window") << 1000;
}

void PitchContourTest::tooLittleSoundGivesNoContour() {
    QFETCH(int, frames);
    // The tone lasts exactly `frames` frames, so each row feeds the same length to the sample,
    // WAV-image and null-pointer paths.
    const QByteArray tone = toneSamples(200, kRate, 2, double(frames) / kRate);
    const auto* samples = reinterpret_cast<const qint16*>(tone.constData());
    QVERIFY(pitchContour(samples, frames, kRate, 2).empty());
    QVERIFY(pitchContourOfImage(pcmWavImage(tone)).empty());
    // A null buffer gives an empty contour whatever frame count comes with it.
    QVERIFY(pitchContour(static_cast<const float*>(nullptr), frames, kRate).empty());
}

void PitchContourTest::fileSegment() {
    // One second at 200 Hz, then one at 300 Hz, mono at 22 kHz.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sentence.wav"));
    QVERIFY(writeBytes(
        path,
        pcmWavImage(toneSamples(200, 22050, 1, 1.0) + toneSamples(300, 22050, 1, 1.0), 22050, 1)));

    // Each segment stops 0.1 s short of the switch at one second, so no window mixes the two
    // tones.
    const PitchContour first = pitchContourOfFile(path, 0, 0.9);
    QVERIFY(voicedCount(first) > 50);
    QVERIFY(allNear(first, 200, 0.02));
    const PitchContour second = pitchContourOfFile(path, 1.1, 0);
    QVERIFY(voicedCount(second) > 50);
    QVERIFY(allNear(second, 300, 0.02));
    // The whole file holds both tones.
    const PitchContour whole = pitchContourOfFile(path, 0, 0);
    QVERIFY(whole.size() > first.size() + second.size());

    // A start past the two-second file and an end before the start both yield nothing, as do a
    // missing file and bytes that are not a WAV image.
    QVERIFY(pitchContourOfFile(path, 5, 0).empty());
    QVERIFY(pitchContourOfFile(path, 1.5, 1.0).empty());
    QVERIFY(pitchContourOfFile(dir.filePath(QStringLiteral("missing.wav")), 0, 0).empty());
    QVERIFY(pitchContourOfImage(QByteArray("not a sound")).empty());
}

void PitchContourTest::chartScale() {
    const PitchContour line = {0, 0, 220, 0, 230, 0};
    // The span is half-open: index 4 is the last voiced hop, so last is 5; with nothing voiced,
    // last is 0.
    QCOMPARE(voicedSpan(line).first, 2);
    QCOMPARE(voicedSpan(line).last, 5);
    QCOMPARE(voicedSpan({0, 0}).last, 0);
    QVERIFY(sharedSemitoneRange({0, 0}, {}).isEmpty());

    // Both lines share one scale that holds every voiced pitch.
    const SemitoneRange wide = sharedSemitoneRange({110, 0}, {0, 880});
    QVERIFY(wide.low < semitonesOf(110) && wide.high > semitonesOf(880));
    // A monotone still gets an octave, so small wobbles stay small.
    const SemitoneRange flat = sharedSemitoneRange({220, 221}, {});
    // Exactly twelve semitones, one octave, though the two pitches differ by far less.
    QCOMPARE(flat.high - flat.low, 12.0);
    QVERIFY(flat.low < semitonesOf(220) && flat.high > semitonesOf(221));

    // One stray value among many does not squeeze the tones into a thin band.
    PitchContour spoken(80, 200.0f);
    spoken[40] = 1000.0f;
    const SemitoneRange robust = sharedSemitoneRange(spoken, {});
    QVERIFY(robust.high < semitonesOf(1000));
}

void PitchContourTest::outliersAreRemoved() {
    // An octave slip of one hop takes its neighbours' pitch; a lone voiced blip and a
    // two-hop run count as unvoiced; a tone's slope is kept.
    PitchContour contour = {0, 0, 200, 202, 404, 206, 208, 0, 0, 300, 0, 0, 250, 251, 0};
    removePitchOutliers(contour);
    QCOMPARE(contour[4], 206.0f);
    QCOMPARE(contour[2], 202.0f);
    QCOMPARE(contour[9], 0.0f);
    QCOMPARE(contour[12], 0.0f);
    QCOMPARE(contour[13], 0.0f);
    // The rising line through hops 3, 5 and 6 must still rise after the cleanup.
    QVERIFY(contour[3] < contour[5] && contour[5] < contour[6] + 1);
}

QTEST_GUILESS_MAIN(PitchContourTest)
#include "tst_pitch_contour.moc"
