// Delay from a play call to the first mixed sample of that sound (goal: 30 ms at most),
// the time the call itself takes on the calling thread, and the resident memory of the
// engine with a few sounds loaded. Runs on the driver SDL_AUDIODRIVER names (dummy when
// unset), or on the silent clock when no device opens.
#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace linvora;
using Clock = std::chrono::steady_clock;

namespace {

// Armed by measure just before each start and cleared by the mix observer on the first audible
// sample, so later mixed blocks cannot move the recorded time.
std::atomic<bool> g_armed{false};
// Stays at -1 until the observer sees sound; measure polls it and treats -1 as "nothing heard
// yet".
std::atomic<qint64> g_firstSample{-1};

// Both measure and the mix observer read this same steady clock, so their differences give the
// delay directly.
qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// Builds a 440 Hz stereo 16-bit tone at 44100 Hz with peak 12000 of 32767; for 1.0 s that is 44100
// frames of 4 bytes, 176400 bytes of samples.
QByteArray toneWav(double seconds) {
    const int rate = 44100;
    const qint64 frames = qint64(seconds * rate);
    QByteArray pcm(frames * 4, Qt::Uninitialized);
    for (qint64 i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(12000 * std::sin(2 * std::numbers::pi * 440 * i / rate)));
        // The same sample goes to the left and right channel, in little-endian order.
        qToLittleEndian(v, pcm.data() + 4 * i);
        qToLittleEndian(v, pcm.data() + 4 * i + 2);
    }
    return pcmWavImage(pcm, rate, 2);
}

// A short write counts as failure as well as a failed open, so main never plays a truncated file.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The second field of /proc/self/statm is the resident page count; for example 25600 pages of 4096
// bytes give 100 MiB. Returns 0 when the file cannot be read or has fewer than two fields.
double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

struct Sample {
    double delayMs;
    double callMs;
};

// Runs `start` (which frees, creates and plays, or just plays) many times.
std::vector<Sample> measure(int runs, const std::function<bool()>& start) {
    // A fixed seed makes every run of the bench use the same jitter sequence.
    std::mt19937 random(7);
    // Up to 12 ms of sleep before each start.
    std::uniform_int_distribution<int> jitter(0, 12000);
    std::vector<Sample> samples;
    for (int r = 0; r < runs; ++r) {
        // Start at a different point of the output's block cycle each time.
        std::this_thread::sleep_for(std::chrono::microseconds(jitter(random)));
        // Reset before arming: arming first could let the observer store a time that this reset
        // then erases.
        g_firstSample = -1;
        g_armed = true;
        // t0 is taken before the call, so the delay includes the time the call itself takes.
        const qint64 t0 = nowNs();
        if (!start()) {
            std::fprintf(stderr, "play failed\n");
            // An empty result makes report print nothing for this series.
            return {};
        }
        const qint64 t1 = nowNs();
        // Polling every 100 µs limits the delay's resolution to about 0.1 ms; the wait counts 2 s
        // from t0.
        while (g_firstSample < 0 && nowNs() - t0 < 2'000'000'000)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (g_firstSample < 0) {
            std::fprintf(stderr, "no sound within 2 s\n");
            return {};
        }
        samples.push_back({double(g_firstSample - t0) / 1e6, double(t1 - t0) / 1e6});
    }
    return samples;
}

void report(const char* what, std::vector<Sample> samples) {
    if (samples.empty())
        return;
    // Picks by index floor(p·(n−1)); with 200 samples p=0.5 gives index 99, p=0.9 gives 179 and
    // p=1.0 gives 199, the maximum.
    auto percentile = [&](double p, auto field) {
        std::vector<double> values;
        for (const Sample& s : samples)
            values.push_back(s.*field);
        std::sort(values.begin(), values.end());
        return values[size_t(p * double(values.size() - 1))];
    };
    std::printf("%-34s delay median %6.2f ms  p90 %6.2f  max %6.2f | call median %5.2f ms  "
                "max %5.2f\n",
                what, percentile(0.5, &Sample::delayMs), percentile(0.9, &Sample::delayMs),
                percentile(1.0, &Sample::delayMs), percentile(0.5, &Sample::callMs),
                percentile(1.0, &Sample::callMs));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Only set when empty, so a driver chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    const QString longWav = dir.filePath(QStringLiteral("long.wav"));
    const QString mp3 = QStringLiteral(LINVORA_AUDIO_FIXTURE);
    if (!dir.isValid() || !writeFile(wav, toneWav(1.0)) || !writeFile(longWav, toneWav(30.0)) ||
        !QFile::exists(mp3)) {
        std::fprintf(stderr, "cannot prepare the sound files\n");
        return 1;
    }

    // Read before the engine is first touched, so afterInit − before is the cost of init.
    const double before = residentMiB();
    AudioEngine& engine = AudioEngine::instance();
    const AudioStartResult started = engine.init();
    std::printf("driver %s: %s\n", qgetenv("SDL_AUDIODRIVER").constData(),
                started.outputDevice ? "output device" : "silent clock");
    const double afterInit = residentMiB();
    engine.setMixObserver([](const float* frames, int count) {
        if (!g_armed)
            return;
        // count is in frames of two interleaved channels, so 2·count floats are scanned; anything
        // above 1e-4 counts as sound.
        for (int i = 0; i < 2 * count; ++i) {
            if (std::fabs(frames[i]) > 1e-4f) {
                g_firstSample = nowNs();
                // Disarming keeps only the first audible sample of this run.
                g_armed = false;
                return;
            }
        }
    });

    constexpr int kRuns = 200;
    AudioStream stream;
    report("playFile(mp3)", measure(kRuns, [&] { return stream.playFile(mp3); }));
    report("playFile(wav)", measure(kRuns, [&] { return stream.playFile(wav); }));
    stream.createFile(wav);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    report("play(restart) of a loaded sound", measure(kRuns, [&] {
               // Stopping first makes each run a fresh start of the loaded sound.
               stream.stop();
               return stream.play(true);
           }));
    stream.free();
    // Removed before the memory part, so the observer does no work while memory is measured.
    engine.setMixObserver(nullptr);

    // Memory: four 30 s stereo sounds (5.3 MB of samples each) and the MP3, all playing.
    const double beforeStreams = residentMiB();
    std::vector<std::unique_ptr<AudioStream>> streams;
    auto loadStreams = [&] {
        for (int i = 0; i < 5; ++i) {
            streams.push_back(std::make_unique<AudioStream>());
            // The first four streams load the 30 s tone and the fifth loads the MP3.
            streams.back()->createFile(i < 4 ? longWav : mp3, true);
            streams.back()->play(false);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    };
    loadStreams();
    const double withStreams = residentMiB();
    // 4 × 30 s × 44100 frames × 4 bytes = 21,168,000 bytes ≈ 20.19 MiB, plus 44,100 bytes ≈ 0.04
    // MiB, about 20.2 MiB in all.
    const double pcmMiB = 4 * 30.0 * 44100 * 4 / (1 << 20) + 22050.0 * 2 / (1 << 20);
    std::printf("resident: %.1f MiB before init, %.1f after init (+%.1f), %.1f with 5 sounds "
                "(+%.1f; their decoded samples %.1f MiB)\n",
                before, afterInit, afterInit - before, withStreams, withStreams - beforeStreams,
                pcmMiB);
    // Freed samples go back to the system; loading the sounds again costs the same.
    streams.clear();
    // Loads the same five again, so the printed size can be compared with the first load.
    loadStreams();
    std::printf("resident after freeing and loading them again: %.1f MiB\n", residentMiB());
    streams.clear();
    std::printf("resident after freeing them: %.1f MiB\n", residentMiB());
    engine.shutdown();
    return 0;
}
