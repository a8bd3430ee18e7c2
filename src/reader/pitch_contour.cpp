/*
 * Extracts a pitch contour in Hz, one value per hop, from raw samples, a file span or an in-memory
 * audio image, using aubio's YIN detector. Input is mixed to mono, averaged down to about 11 kHz
 * and fed to YIN hop by hop. Each hop outside the voice range or below the confidence floor
 * becomes 0. Warm-up hops are then dropped and outliers replaced by a local median. contourTiming
 * gives the hop and window in seconds of the source rate, and semitonesOf and sharedSemitoneRange
 * place two contours on one chart scale.
 */
#include "reader/pitch_contour.h"

#include "media/audio/audio_decoder.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace linvora {

namespace {

// Voices are analysed at about 11 kHz: a child's pitch and its first harmonics lie far
// below that, and YIN's cost grows with the square of the window.
constexpr int kAnalysisRate = 11025;
// The window holds at least 40 ms, two periods of a 50 Hz voice.
constexpr double kWindowSeconds = 0.04;
// Passed to aubio: hops quieter than -45 dB get no pitch, and 0.15 is the tolerance YIN uses when
// accepting a period.
constexpr float kSilenceDb = -45.0f;
constexpr float kTolerance = 0.15f;
// Below this YIN found no clear period: noise, breath or a consonant.
constexpr float kMinConfidence = 0.7f;
// Pitches detected outside 60 to 1000 Hz count as unvoiced.
constexpr float kLowestVoice = 60.0f;
constexpr float kHighestVoice = 1000.0f;

// These deleters let unique_ptr release the aubio objects on every return path.
struct PitchDeleter {
    void operator()(aubio_pitch_t* p) const { del_aubio_pitch(p); }
};
struct VectorDeleter {
    void operator()(fvec_t* v) const { del_fvec(v); }
};

// factor is how many source samples are averaged into one, rate is the analysed rate, and window
// and hop are counted in analysed samples.
struct Grid {
    int factor;
    int rate;
    uint_t window;
    uint_t hop;
};

Grid gridFor(int sampleRate) {
    Grid grid{};
    // Example: 44100 Hz gives factor 4 and rate 11025; the window doubles from 64 until it reaches
    // the 441-sample minimum, ending at 512, with a hop of 128. At 8000 Hz the factor stays 1 and
    // the 320-sample minimum also gives a window of 512.
    grid.factor = std::max(1, sampleRate / kAnalysisRate);
    grid.rate = sampleRate / grid.factor;
    grid.window = 64;
    while (grid.window < kWindowSeconds * grid.rate)
        grid.window *= 2;
    grid.hop = grid.window / 4;
    return grid;
}

} // namespace

ContourTiming contourTiming(int sampleRate) {
    if (sampleRate <= 0)
        return {};
    const Grid grid = gridFor(sampleRate);
    // At 44100 Hz one hop is 128 × 4 / 44100 ≈ 11.6 ms and one window is about 46.4 ms of the
    // source.
    return {double(grid.hop * grid.factor) / sampleRate,
            double(grid.window * grid.factor) / sampleRate};
}

PitchContour pitchContour(const float* samples, qsizetype frames, int sampleRate) {
    if (!samples || frames <= 0 || sampleRate <= 0)
        return {};
    // Averaging each group of `factor` samples filters and decimates in one pass.
    const auto [factor, rate, window, hop] = gridFor(sampleRate);
    // Trailing samples that do not fill a group of factor are ignored; fewer decimated samples
    // than one window give an empty contour.
    const qsizetype count = frames / factor;
    if (count < qsizetype(window))
        return {};

    std::unique_ptr<aubio_pitch_t, PitchDeleter> pitch(
        new_aubio_pitch("yin", window, hop, uint_t(rate)));
    std::unique_ptr<fvec_t, VectorDeleter> in(new_fvec(hop));
    std::unique_ptr<fvec_t, VectorDeleter> out(new_fvec(1));
    // If any aubio object fails to allocate, the result is an empty contour.
    if (!pitch || !in || !out)
        return {};
    aubio_pitch_set_unit(pitch.get(), "Hz");
    aubio_pitch_set_silence(pitch.get(), kSilenceDb);
    aubio_pitch_set_tolerance(pitch.get(), kTolerance);

    PitchContour contour;
    contour.reserve(size_t(count / hop));
    const float scale = 1.0f / float(factor);
    const float* source = samples;
    // Each pass consumes hop × factor source samples, so a trailing part shorter than one hop is
    // dropped and reads never go past frames.
    for (qsizetype done = 0; done + qsizetype(hop) <= count; done += hop) {
        for (uint_t i = 0; i < hop; ++i) {
            float sum = 0;
            for (int k = 0; k < factor; ++k)
                sum += *source++;
            in->data[i] = sum * scale;
        }
        aubio_pitch_do(pitch.get(), in.get(), out.get());
        const float hz = out->data[0];
        // A hop counts as voiced only when its pitch is in range and YIN's confidence reaches 0.7;
        // unvoiced hops still get a 0 so the contour stays aligned in time.
        const bool voiced = hz >= kLowestVoice && hz <= kHighestVoice &&
                            aubio_pitch_get_confidence(pitch.get()) >= kMinConfidence;
        contour.push_back(voiced ? hz : 0.0f);
    }
    // aubio answers for the window that ends at each hop: drop the hops before the
    // first full window, so the contour starts where the sound does.
    const size_t warmUp = std::min(contour.size(), size_t(window / hop - 1));
    // The window is always four hops, so exactly three leading values are dropped.
    contour.erase(contour.begin(), contour.begin() + qsizetype(warmUp));
    removePitchOutliers(contour);
    return contour;
}

PitchContour pitchContour(const qint16* samples, qsizetype frames, int sampleRate, int channels) {
    if (!samples || frames <= 0 || channels <= 0)
        return {};
    std::vector<float> mono(static_cast<size_t>(frames));
    // Channels are summed and divided by 32768 × channels, which averages them into −1..1: stereo
    // samples of 16384 and 16384 give 0.5.
    const float scale = 1.0f / (32768.0f * float(channels));
    for (qsizetype f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += samples[f * channels + c];
        mono[size_t(f)] = float(sum) * scale;
    }
    // The sample rate is checked by the float overload.
    return pitchContour(mono.data(), frames, sampleRate);
}

namespace {

// Skips `skipFrames`, then reads up to `wantFrames` and analyses them.
PitchContour contourOfDecoder(audio::Decoder* decoder, qint64 skipFrames, qint64 wantFrames) {
    if (!decoder || decoder->sampleRate() <= 0 || decoder->channels() <= 0)
        return {};
    const int channels = decoder->channels();
    constexpr qint64 kChunk = 4096;
    std::vector<qint16> scratch(size_t(kChunk * channels));
    // Skipped audio is read into a scratch buffer and discarded; running out before the start
    // gives an empty contour.
    while (skipFrames > 0) {
        const qint64 n = decoder->read(scratch.data(), std::min(kChunk, skipFrames));
        if (n <= 0)
            return {};
        skipFrames -= n;
    }
    std::vector<qint16> samples;
    qint64 have = 0;
    while (have < wantFrames) {
        // The buffer grows one chunk at a time and reading stops early at the end of the stream,
        // so a span past the end analyses whatever audio there is.
        samples.resize(size_t((have + kChunk) * channels));
        const qint64 n =
            decoder->read(samples.data() + have * channels, std::min(kChunk, wantFrames - have));
        if (n <= 0)
            break;
        have += n;
    }
    // Only the frames actually read are analysed; if none were read, the contour is empty.
    return pitchContour(samples.data(), have, decoder->sampleRate(), channels);
}

} // namespace

PitchContour pitchContourOfImage(const QByteArray& image) {
    const std::unique_ptr<audio::Decoder> decoder = audio::openMemory(image);
    if (!decoder)
        return {};
    // An in-memory image is analysed from its start for at most kMaxContourSeconds.
    return contourOfDecoder(decoder.get(), 0,
                            qint64(std::llround(kMaxContourSeconds * decoder->sampleRate())));
}

PitchContour pitchContourOfFile(const QString& path, double startSeconds, double endSeconds) {
    const std::unique_ptr<audio::Decoder> decoder = audio::openFile(path);
    if (!decoder)
        return {};
    const double start = std::max(0.0, startSeconds);
    // A non-positive end reads up to kMaxContourSeconds from the start; an end at or before the
    // start gives nothing. Example at 44100 Hz: 1.5 to 3.0 s skips 66150 frames and reads 66150.
    double seconds = kMaxContourSeconds;
    if (endSeconds > 0) {
        if (endSeconds <= start)
            return {};
        seconds = std::min(seconds, endSeconds - start);
    }
    const int rate = decoder->sampleRate();
    return contourOfDecoder(decoder.get(), qint64(std::llround(start * rate)),
                            qint64(std::llround(seconds * rate)));
}

VoicedSpan voicedSpan(const PitchContour& contour) {
    const auto voiced = [](float hz) { return hz > 0; };
    const auto first = std::find_if(contour.begin(), contour.end(), voiced);
    if (first == contour.end())
        return {};
    const auto last = std::find_if(contour.rbegin(), contour.rend(), voiced).base();
    // Returns the first voiced index and one past the last: [0, 0, 200, 0, 210, 0] gives 2 and 5;
    // a contour with no voiced value gives the default span.
    return {first - contour.begin(), last - contour.begin()};
}

// Examples: 110 Hz gives 12 and 220 Hz gives 24.
double semitonesOf(float hz) {
    // Semitones above 55 Hz, the A an octave below any voice.
    return 12.0 * std::log2(double(hz) / 55.0);
}

void removePitchOutliers(PitchContour& contour) {
    constexpr qsizetype kReach = 2;
    // The copy keeps the original values as neighbours, so a frame that was already replaced never
    // feeds the next frame's median.
    const PitchContour in = contour;
    const qsizetype n = qsizetype(in.size());
    std::vector<float> near;
    for (qsizetype i = 0; i < n; ++i) {
        if (in[size_t(i)] <= 0)
            continue;
        near.clear();
        for (qsizetype j = std::max<qsizetype>(0, i - kReach); j <= std::min(n - 1, i + kReach);
             ++j)
            if (in[size_t(j)] > 0)
                near.push_back(in[size_t(j)]);
        // A voiced frame with fewer than three voiced values within two frames of it, itself
        // included, is treated as a blip and silenced.
        if (near.size() < 3) {
            contour[size_t(i)] = 0;
            continue;
        }
        std::nth_element(near.begin(), near.begin() + qsizetype(near.size() / 2), near.end());
        // The median replaces the value, taking the upper middle for an even count: [0, 200, 400,
        // 210, 205, 0] at index 2 collects 200, 400, 210 and 205 and becomes 210.
        contour[size_t(i)] = near[near.size() / 2];
    }
}

SemitoneRange sharedSemitoneRange(const PitchContour& a, const PitchContour& b) {
    std::vector<double> voiced;
    for (const PitchContour* contour : {&a, &b})
        for (float hz : *contour)
            if (hz > 0)
                voiced.push_back(semitonesOf(hz));
    // If neither contour has a voiced frame, the result is the default range.
    if (voiced.empty())
        return {};
    // The few most extreme values left are cut off at the chart's edges rather than
    // squeezing every tone into a thin band.
    std::sort(voiced.begin(), voiced.end());
    // Example: 200 voiced values give a cut of 5, so low and high start at the 6th lowest and the
    // 6th highest value.
    const size_t cut = voiced.size() / 40;
    double low = voiced[cut];
    double high = voiced[voiced.size() - 1 - cut];
    low -= 1;
    high += 1;
    // Each end gets one semitone of margin, and the range always spans at least an octave: 20..24
    // pads to 19..25, which is then widened around 22 to 16..28.
    if (high - low < 12) {
        const double middle = (low + high) / 2;
        low = middle - 6;
        high = middle + 6;
    }
    return {low, high};
}

} // namespace linvora
