// A segment stops within 15 ms of its end, at the sound's own speed, resampled faster
// (frequency x1.21) and stretched slower with the pitch kept (tempo 0.7); and what
// stretching costs.
//
// Segments are played two ways: with the timer alone (seek to the segment's start,
// play, and a 10 ms QTimer stops the stream once position() has reached the segment's
// end), and the way the lesson reader plays them now, with an end mark at the
// segment's end as well, which the mixer stops at (the timer then only sees the end
// reached). The overrun is counted on the engine's clock, in mixed frames:
//   - by position: with the timer alone, frames mixed after the end byte was passed,
//     from the position read when stopping (it follows what is heard) plus any block
//     mixed before the stop; with the mark, from the frame where the mark was due (the
//     last position read between two blocks while playing, carried on at the speed) to
//     the last sounding frame of the mix;
//   - by ear: the recording changes tone at every segment end, so the frames of the
//     next tone found in the mix are what was heard past the end.
// A lesson recording named on the command line is measured too, by position only.
// Runs on SDL's dummy driver (a silent real-time clock) unless SDL_AUDIODRIVER says
// otherwise.
#include "media/audio/audio_engine.h"
#include "media/audio/audio_stretch.h"
#include "media/audio/wav_image.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

using namespace linvora;

namespace {

constexpr int kRate = 22050; // mono, as the lesson recordings are
constexpr int kSeconds = 40;
constexpr double kLowHz = 440;
constexpr double kHighHz = 660;

// Tones alternating every second, phase-continuous: second k is high when k is odd.
QByteArray recording() {
    QByteArray pcm(qsizetype(kRate) * kSeconds * 2, Qt::Uninitialized);
    double phase = 0;
    for (qint64 i = 0; i < qint64(kRate) * kSeconds; ++i) {
        const double hz = (i / kRate) % 2 ? kHighHz : kLowHz;
        phase += 2 * std::numbers::pi * hz / kRate;
        qToLittleEndian(qint16(std::lround(12000 * std::sin(phase))), pcm.data() + 2 * i);
    }
    return pcmWavImage(pcm, kRate, 1);
}

// Long enough for one run of segments.
class Capture {
public:
    Capture() : m_frames(size_t(AudioEngine::kMixRate) * 300) {
        AudioEngine::instance().setMixObserver([this](const float* frames, int count) {
            const qint64 at = m_count.load();
            for (int i = 0; i < count && at + i < qint64(m_frames.size()); ++i)
                m_frames[size_t(at + i)] = frames[2 * i];
            m_count.store(at + count);
        });
    }
    ~Capture() { AudioEngine::instance().setMixObserver(nullptr); }
    qint64 count() const { return m_count.load(); }
    const std::vector<float>& frames() const { return m_frames; }

private:
    std::vector<float> m_frames;
    std::atomic<qint64> m_count{0};
};

// Frames of the mix in [from, to) after the tone changed from `before` to `after` Hz,
// found from the spacing of rising zero crossings.
qint64 heardPastChange(const std::vector<float>& mix, qint64 from, qint64 to, double before,
                       double after) {
    std::vector<qint64> crossings;
    qint64 last = from;
    for (qint64 i = from + 1; i < to; ++i) {
        if (mix[size_t(i - 1)] < 0 && mix[size_t(i)] >= 0)
            crossings.push_back(i);
        if (std::fabs(mix[size_t(i)]) > 0.01f)
            last = i + 1;
    }
    const double beforePeriod = AudioEngine::kMixRate / before;
    const double afterPeriod = AudioEngine::kMixRate / after;
    auto isAfter = [&](size_t k) {
        const double period = double(crossings[k + 1] - crossings[k]);
        return std::fabs(period - afterPeriod) < std::fabs(period - beforePeriod);
    };
    // Walk back from the last full period while the periods are the new tone's; the
    // stretcher's blur at the start of a segment cannot fool this.
    if (crossings.size() < 2)
        return 0;
    size_t k = crossings.size() - 1;
    while (k > 0 && isAfter(k - 1))
        --k;
    return k + 1 < crossings.size() ? std::max<qint64>(0, last - crossings[k]) : 0;
}

struct Overrun {
    double byPositionMs;
    double byEarMs;
};

// Plays `count` segments. On the tone recording (`tones`) each segment lies within one
// second and ends where the tone changes; on another recording segments of 0.5 to 2 s
// end anywhere, and only the overrun by position is known. `marked` sets an end mark at
// each segment's end.
std::vector<Overrun> playSegments(AudioStream& stream, double frequency, float tempo, int count,
                                  bool tones, bool marked) {
    Capture capture;
    const int rate = stream.sampleRate();
    const int frameBytes = 2 * stream.channels();
    stream.setFrequency(float(rate * frequency));
    stream.setTempo(tempo);
    const double speed = frequency * tempo;
    const double seconds = stream.bytesToSeconds(stream.length());
    std::mt19937 random(11);
    std::uniform_real_distribution<double> length(tones ? 0.3 : 0.5, tones ? 0.95 : 2.0);
    std::uniform_real_distribution<double> anyEnd(0.5, std::max(0.6, seconds - 0.1));
    std::vector<Overrun> overruns;
    for (int s = 0; s < count; ++s) {
        const double endSecond = tones ? 3 + s % (kSeconds - 4) : anyEnd(random);
        const qint64 end = stream.secondsToBytes(endSecond);
        const qint64 start = stream.secondsToBytes(std::max(0.0, endSecond - length(random)));
        const double before = int(endSecond - 1) % 2 ? kHighHz : kLowHz;
        const double after = int(endSecond) % 2 ? kHighHz : kLowHz;

        const qint64 mixedAtStart = capture.count();
        stream.setPosition(start);
        stream.setEndPosition(marked ? end : 0);
        stream.play(false);
        QEventLoop loop;
        QTimer timer;
        timer.setInterval(10);
        double byPosition = -1;
        // Mixed frames and position read between two blocks, while playing.
        std::pair<qint64, qint64> lastSeen{-1, -1};
        const double mixFramesPerByte = double(AudioEngine::kMixRate) / rate / speed / frameBytes;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const qint64 mixedBefore = capture.count();
            const qint64 position = stream.position();
            if (position < end && stream.state() == AudioStream::Playing) {
                if (capture.count() == mixedBefore)
                    lastSeen = {mixedBefore, position};
                return;
            }
            stream.stop();
            const qint64 mixedAfter = capture.count();
            byPosition =
                double(position - end) * mixFramesPerByte + double(mixedAfter - mixedBefore);
            timer.stop();
            loop.quit();
        });
        timer.start();
        loop.exec();
        // Let the last block go through before reading the mix.
        QEventLoop settle;
        QTimer::singleShot(40, &settle, &QEventLoop::quit);
        settle.exec();
        if (marked) {
            const std::vector<float>& mix = capture.frames();
            qint64 lastSound = mixedAtStart;
            for (qint64 i = mixedAtStart; i < capture.count(); ++i) {
                if (std::fabs(mix[size_t(i)]) > 0.01f)
                    lastSound = i + 1;
            }
            const double due =
                double(lastSeen.first) + double(end - lastSeen.second) * mixFramesPerByte;
            byPosition = lastSeen.first < 0 ? -1 : double(lastSound) - due;
        }
        const qint64 byEar = tones ? heardPastChange(capture.frames(), mixedAtStart,
                                                     capture.count(), before * frequency,
                                                     after * frequency)
                                   : qint64(-1); // unknown
        overruns.push_back({byPosition * 1000 / AudioEngine::kMixRate,
                            double(byEar) * 1000 / AudioEngine::kMixRate});
    }
    return overruns;
}

void report(const char* what, const std::vector<Overrun>& overruns) {
    auto stats = [&](auto field) {
        std::vector<double> values;
        for (const Overrun& o : overruns)
            values.push_back(o.*field);
        std::sort(values.begin(), values.end());
        return std::pair{values[values.size() / 2], values.back()};
    };
    const auto [positionMedian, positionMax] = stats(&Overrun::byPositionMs);
    const auto [earMedian, earMax] = stats(&Overrun::byEarMs);
    std::printf("%-34s past the end by position: median %5.1f ms  max %5.1f", what, positionMedian,
                positionMax);
    if (earMax >= 0)
        std::printf(" | by ear: median %5.1f ms  max %5.1f", earMedian, earMax);
    std::printf("  (%zu segments)\n", overruns.size());
}

// Seconds of processing per second of output, for a voice-like signal (a gliding tone
// with harmonics and a little noise) stretched on this thread.
double stretchCost(int channels, double tempo) {
    audio::Stretcher stretcher(channels);
    int pad = stretcher.restart(tempo);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-0.02f, 0.02f);
    const qint64 inputFrames = qint64(AudioEngine::kMixRate) * 60;
    qint64 fed = 0;
    qint64 out = 0;
    double phase = 0;
    const auto t0 = std::chrono::steady_clock::now();
    while (fed < inputFrames) {
        const int n = pad > 0 ? std::min(pad, audio::Stretcher::kMaxBlock) : stretcher.wanted();
        pad = std::max(0, pad - n);
        for (int i = 0; i < n; ++i, ++fed) {
            const double hz = 180 + 60 * std::sin(double(fed) / AudioEngine::kMixRate);
            phase += 2 * std::numbers::pi * hz / AudioEngine::kMixRate;
            const float v = float(0.3 * std::sin(phase) + 0.15 * std::sin(2 * phase) +
                                  0.08 * std::sin(3 * phase)) +
                            noise(random);
            for (int c = 0; c < channels; ++c)
                stretcher.input()[c][i] = v;
        }
        stretcher.feed(n, 0, 1);
        while (stretcher.available() > 0)
            out += stretcher.take(audio::Stretcher::kMaxBlock);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return seconds / (double(out) / AudioEngine::kMixRate);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.wav"));
    QFile file(path);
    const QByteArray image = recording();
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(image) != image.size()) {
        std::fprintf(stderr, "cannot write the recording\n");
        return 1;
    }
    file.close();

    const AudioStartResult started = AudioEngine::instance().init();
    std::printf("driver %s: %s\n", qgetenv("SDL_AUDIODRIVER").constData(),
                started.outputDevice ? "output device" : "silent clock");
    AudioStream stream;
    if (!stream.createFile(path)) {
        std::fprintf(stderr, "cannot open the recording\n");
        return 1;
    }
    constexpr int kSegments = 40;
    struct Mode {
        const char* name;
        double frequency;
        float tempo;
    };
    const Mode modes[] = {{"own speed", 1.0, 1.0f},
                          {"setFrequency(x1.21)", 1.21, 1.0f},
                          {"setTempo(0.7)", 1.0, 0.7f},
                          {"setTempo(1.21)", 1.0, 1.21f}};
    auto runModes = [&](bool tones) {
        for (const Mode& mode : modes) {
            for (const bool marked : {false, true}) {
                const QByteArray name =
                    QByteArray(mode.name) + (marked ? ", mark + timer" : ", timer");
                report(name.constData(),
                       playSegments(stream, mode.frequency, mode.tempo, kSegments, tones, marked));
            }
        }
    };
    std::printf("tone recording (22050 Hz mono, the tone changes at every segment end):\n");
    runModes(true);
    // A lesson recording given on the command line, e.g. from the sample data set.
    if (argc > 1) {
        if (!stream.createFile(QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "cannot open %s\n", argv[1]);
            return 1;
        }
        // Decoding takes a moment; lengths are exact once it is done.
        QEventLoop decoding;
        QTimer::singleShot(300, &decoding, &QEventLoop::quit);
        decoding.exec();
        std::printf("%s (%d Hz, %d channel%s, %.1f s):\n", argv[1], stream.sampleRate(),
                    stream.channels(), stream.channels() > 1 ? "s" : "",
                    stream.bytesToSeconds(stream.length()));
        runModes(false);
    }
    stream.free();
    AudioEngine::instance().shutdown();

    std::printf("stretching cost (processing time / sound time, one core):\n");
    for (const int channels : {1, 2}) {
        for (const double tempo : {0.7, 0.9, 1.21}) {
            std::printf("  %d channel%s, tempo %.2f: %.4f\n", channels, channels > 1 ? "s" : "",
                        tempo, stretchCost(channels, tempo));
        }
    }
    return 0;
}
