// Cost of the pitch contour of a recording for the tone chart: ten seconds of 44.1 kHz
// stereo, a voice-like glide with pauses, from the WAV image the panel keeps. Goal: at
// most 100 ms, so the chart follows the end of a recording at once.
#include "media/audio/wav_image.h"
#include "reader/pitch_contour.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using namespace linvora;

namespace {

// Syllables of 0.3 s gliding between 180 and 320 Hz with a few harmonics, each
// followed by 0.1 s of pause.
QByteArray recording(double seconds) {
    constexpr int rate = 44100;
    const qint64 frames = qint64(seconds * rate);
    QByteArray pcm(frames * 4, Qt::Uninitialized);
    double phase = 0;
    for (qint64 i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double inSyllable = std::fmod(t, 0.4);
        double value = 0;
        if (inSyllable < 0.3) {
            const double hz = 250 + 70 * std::sin(2 * std::numbers::pi * t / 1.7);
            phase += 2 * std::numbers::pi * hz / rate;
            value = 0.4 * std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        }
        const auto sample = qint16(std::lround(value * 32767));
        qToLittleEndian(sample, pcm.data() + i * 4);
        qToLittleEndian(sample, pcm.data() + i * 4 + 2);
    }
    return pcmWavImage(pcm);
}

} // namespace

int main() {
    const QByteArray image = recording(10.0);
    constexpr int rounds = 21;
    std::vector<double> times;
    size_t hops = 0;
    size_t voiced = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const PitchContour contour = pitchContourOfImage(image);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        hops = contour.size();
        voiced =
            size_t(std::count_if(contour.begin(), contour.end(), [](float hz) { return hz > 0; }));
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("pitch contour of 10 s 44.1 kHz stereo: median %.1f ms (min %.1f, max %.1f) "
                "over %d rounds, %zu hops, %zu voiced; goal <= 100 ms\n",
                median, times.front(), times.back(), rounds, hops, voiced);
    return median <= 100.0 ? 0 : 1;
}
