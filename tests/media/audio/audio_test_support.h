// Helpers for the audio tests: tones built in memory, an engine started on a chosen SDL
// driver, and measurements of what SDL's disk driver recorded of the mix.
#pragma once

#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"

#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace linvora::testing {

// 16-bit PCM of a sine tone; every channel carries the same samples.
inline QByteArray toneSamples(double hz, int rate, int channels, double seconds,
                              double amplitude = 0.5) {
    const qint64 frames = qint64(std::llround(seconds * rate));
    QByteArray pcm(frames * channels * 2, Qt::Uninitialized);
    char* out = pcm.data();
    for (qint64 i = 0; i < frames; ++i) {
        const auto value = qint16(
            std::lround(amplitude * 32767.0 * std::sin(2 * std::numbers::pi * hz * i / rate)));
        for (int c = 0; c < channels; ++c, out += 2)
            qToLittleEndian(value, out);
    }
    return pcm;
}

inline QByteArray toneWav(double hz, int rate, int channels, double seconds,
                          double amplitude = 0.5) {
    return pcmWavImage(toneSamples(hz, rate, channels, seconds, amplitude), rate, channels);
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Starts the engine on an SDL driver. "disk" writes the mix to diskOut as raw stereo
// float samples and captures from the raw file diskIn; a driver name SDL does not know
// leaves the engine without any device.
inline AudioStartResult startEngine(const QByteArray& driver, const QString& diskOut = {},
                                    const QString& diskIn = {}) {
    AudioEngine::instance().shutdown();
    qputenv("SDL_AUDIODRIVER", driver);
    if (diskOut.isEmpty())
        qunsetenv("SDL_DISKAUDIOFILE");
    else
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(diskOut));
    if (diskIn.isEmpty())
        qunsetenv("SDL_DISKAUDIOFILEIN");
    else
        qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(diskIn));
    return AudioEngine::instance().init();
}

// The left channel of a mix written by the disk driver.
inline std::vector<float> readMix(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const qsizetype frames = bytes.size() / qsizetype(2 * sizeof(float));
    std::vector<float> left(static_cast<size_t>(frames));
    for (qsizetype i = 0; i < frames; ++i)
        std::memcpy(&left[size_t(i)], bytes.constData() + i * 2 * sizeof(float), sizeof(float));
    return left;
}

// Amplitude of one frequency in samples[from, from + count) (Goertzel); a sine of
// amplitude A at a frequency that fits the window gives A.
inline double toneAmplitude(const std::vector<float>& samples, size_t from, size_t count, double hz,
                            double rate = AudioEngine::kMixRate) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double coeff = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (size_t i = from; i < from + count && i < samples.size(); ++i) {
        const double s = samples[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / double(count);
}

// First and one-past-last frame louder than the threshold; {0, 0} for silence.
inline std::pair<qint64, qint64> soundSpan(const std::vector<float>& samples,
                                           float threshold = 0.01f) {
    qint64 first = -1;
    qint64 last = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > threshold) {
            if (first < 0)
                first = qint64(i);
            last = qint64(i);
        }
    }
    return first < 0 ? std::pair<qint64, qint64>{0, 0} : std::pair{first, last + 1};
}

} // namespace linvora::testing
