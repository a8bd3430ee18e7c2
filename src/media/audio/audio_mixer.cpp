/*
 * Decodes sounds on worker threads and mixes them into one interleaved stereo block for the output
 * thread. Each Source's worker fills memory-mapped chunks of kChunkFrames frames and publishes the
 * decoded count under the shared lock. Mixer::mix then zeroes the block and asks every source to
 * add its frames. A source plays straight, resampled by Catmull-Rom interpolation at its frequency
 * over kMixRate, or through its Stretcher when its tempo is not 1. Every switch between the two
 * cross-fades over Stretcher::kFadeFrames frames. While stretching, m_position runs ahead of what
 * is heard and is mapped back through the stretcher's marks.
 */
#include "media/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <sys/mman.h>

namespace linvora::audio {

namespace {

// The worker fills each chunk completely before making the next, so frame / kChunkFrames always
// finds a frame's chunk.
constexpr qint64 kChunkFrames = 65536;
// The first read is short so that playing can start as soon as the worker runs.
constexpr qint64 kFirstReadFrames = 1024;
// Decoding stops after an hour of sound, so no file can take all the memory.
constexpr qint64 kMaxSeconds = 3600;
// A sound stopped at its end mark fades out over the last 3 ms before it, so the cut
// does not click.
constexpr double kEndFadeFrames = 128;

// How loud a frame `left` mixed frames before the end mark plays.
float endFade(double left) {
    // With 64 mixed frames left the gain is 0.5; at or below 0 it is silent, and from 128 on it is
    // full.
    return float(std::clamp(left / kEndFadeFrames, 0.0, 1.0));
}

// Catmull-Rom interpolation between y1 and y2; t = 0 gives y1 exactly, so a sound at
// the mixing rate passes through unchanged.
float interpolate(float y0, float y1, float y2, float y3, float t) {
    // These coefficients make t = 1 give y2 as well: c1 + c2 + c3 works out to y2 - y1.
    const float c1 = 0.5f * (y2 - y0);
    const float c2 = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
    const float c3 = 0.5f * (y3 - y0) + 1.5f * (y1 - y2);
    return ((c3 * t + c2) * t + c1) * t + y1;
}

} // namespace

// Two bytes per sample; a refused mapping leaves m_data null, which decodeLoop checks before
// writing.
SampleChunk::SampleChunk(size_t samples) : m_bytes(samples * sizeof(qint16)) {
    void* memory =
        mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED)
        m_data = static_cast<qint16*>(memory);
}

SampleChunk::~SampleChunk() {
    if (m_data)
        munmap(m_data, m_bytes);
}

// The rate, channels and expected length are read before the decoder is moved. The frequency
// starts at the native rate, so the step is m_rate / kMixRate.
Source::Source(std::unique_ptr<Decoder> decoder, bool loop, std::mutex& lock)
    : m_lock(lock), m_rate(decoder->sampleRate()), m_channels(decoder->channels()), m_loop(loop),
      m_expectedFrames(decoder->expectedFrames()), m_decoder(std::move(decoder)),
      m_frequency(m_rate) {}

// The worker runs on this object, so it must be joined before any member is destroyed.
Source::~Source() {
    stopDecoding();
}

void Source::startDecoding() {
    m_worker = std::thread([this] { decodeLoop(); });
}

void Source::stopDecoding() {
    // m_cancel is atomic because the worker reads it on every pass without the lock.
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

void Source::decodeLoop() {
    // At 44100 Hz this is 158,760,000 frames.
    const qint64 maxFrames = qint64(m_rate) * kMaxSeconds;
    qint16* chunk = nullptr;
    // Starting full makes the first pass map a chunk.
    qint64 fill = kChunkFrames;
    qint64 total = 0;
    while (!m_cancel && total < maxFrames) {
        if (fill == kChunkFrames) {
            // The mapping is made off the lock, and only the push is locked. The chunk pointer
            // stays valid after the unique_ptr moves into the list.
            auto fresh = std::make_unique<SampleChunk>(size_t(kChunkFrames * m_channels));
            chunk = fresh->data();
            if (!chunk)
                break;
            fill = 0;
            std::lock_guard guard(m_lock);
            m_chunks.push_back(std::move(fresh));
        }
        // The read is limited by the chunk's room, by 1024 frames on the first read, and by what
        // is left of the hour. With fill at 65000, at most 536 frames are read.
        const qint64 want = std::min(
            {kChunkFrames - fill, total == 0 ? kFirstReadFrames : kChunkFrames, maxFrames - total});
        // Samples are written off the lock. The mixer only reads frames below m_decoded, which is
        // raised after the write.
        const qint64 got = m_decoder->read(chunk + fill * m_channels, want);
        // End of file and a failed read both end decoding, and the sound counts as complete with
        // what it has.
        if (got <= 0)
            break;
        fill += got;
        total += got;
        std::lock_guard guard(m_lock);
        m_decoded = total;
    }
    m_decoder.reset(); // closes the file
    std::lock_guard guard(m_lock);
    m_complete = true;
}

qint64 Source::lengthFrames() const {
    // Before completion the length is the larger of the estimate and the frames decoded: an
    // estimate of 1000 with 400 decoded gives 1000.
    return m_complete ? m_decoded : std::max(m_expectedFrames, m_decoded);
}

void Source::release() {
    m_released = true;
    m_state = PlayState::Stopped;
}

void Source::dropSamples() {
    // This must follow stopDecoding(), because the worker writes into these chunks.
    m_chunks.clear();
    m_decoded = 0;
}

bool Source::atEnd() const {
    return m_complete && m_position >= double(m_decoded);
}

bool Source::play(bool restart) {
    if (m_released)
        return false;
    // A sound that has played to its end starts again from the beginning.
    if (restart || (m_state == PlayState::Stopped && atEnd())) {
        // Dropping the stretching flag makes the next mix with tempo not 1 prime the stretcher
        // afresh from frame 0.
        m_position = 0;
        m_stretching = false;
    }
    m_state = PlayState::Playing;
    return true;
}

void Source::stop() {
    if (m_released)
        return;
    // Stopped, the sound goes on later from what was last heard.
    if (m_stretching) {
        // While stretching, m_position is ahead of what is heard, so the position is taken from
        // what was heard instead.
        m_position = stretchedPosition();
        m_stretching = false;
    }
    m_state = PlayState::Stopped;
}

bool Source::pause() {
    if (m_released || m_state != PlayState::Playing)
        return false;
    m_state = PlayState::Paused;
    return true;
}

qint64 Source::positionFrames() const {
    // The fraction is truncated, and once the sound is complete the position is capped at the
    // decoded length.
    const qint64 frame = qint64(m_stretching ? stretchedPosition() : m_position);
    return m_complete ? std::min(frame, m_decoded) : frame;
}

bool Source::setPositionFrames(qint64 frame) {
    if (m_released || frame < 0 || frame > lengthFrames())
        return false;
    // A mark at or before the new position would stop playback on the very next mixed frame.
    if (m_endFrame > 0 && frame >= m_endFrame)
        m_endFrame = 0;
    m_position = double(frame);
    // A seek cancels stretching and any cross-fade; a tempo other than 1 re-primes the stretcher
    // from the new spot.
    m_stretching = false;
    m_fadeLeft = 0;
    return true;
}

bool Source::setEndFrame(qint64 frame) {
    // 0 clears the mark; any other frame must lie beyond what has been heard.
    if (m_released || m_loop || frame < 0 || (frame > 0 && frame <= positionFrames()))
        return false;
    m_endFrame = frame;
    return true;
}

void Source::stopAtEndMark() {
    // Parking exactly on the mark lets a later play() go on from there, since play() rewinds only
    // at the sound's end.
    m_position = double(m_endFrame);
    m_endFrame = 0;
    m_stretching = false;
    m_state = PlayState::Stopped;
}

void Source::setTempo(double tempo, std::unique_ptr<Stretcher> made) {
    // Only the first stretcher handed over is kept; later ones are dropped here.
    if (!m_stretcher)
        m_stretcher = std::move(made);
    m_tempo = tempo;
}

float Source::sampleAt(qint64 frame, int channel) const {
    // Wrapping applies only to a complete looping sound. With 1000 frames, frame -1 reads 999 and
    // frame 1001 reads 1; otherwise reads are held at the first or last frame.
    const bool wraps = m_loop && m_complete;
    if (frame < 0)
        frame = wraps ? frame + m_decoded : 0;
    else if (frame >= m_decoded)
        frame = wraps ? frame - m_decoded : m_decoded - 1;
    frame = std::clamp<qint64>(frame, 0, m_decoded - 1);
    // Frame 70000 lies in chunk 1 at offset 4464.
    const qint16* chunk = m_chunks[size_t(frame / kChunkFrames)]->data();
    // Scales 16-bit samples to [-1, 1): -32768 becomes -1.0.
    return float(chunk[(frame % kChunkFrames) * m_channels + channel]) * (1.0f / 32768.0f);
}

float Source::channelAt(double position, int channel) const {
    // Position 10.25 reads frames 9 to 12 with t = 0.25.
    const qint64 at = qint64(position);
    const float t = float(position - double(at));
    return interpolate(sampleAt(at - 1, channel), sampleAt(at, channel), sampleAt(at + 1, channel),
                       sampleAt(at + 2, channel), t);
}

void Source::addFrame(float* out, int i, float left, float right, float gain) {
    if (m_fadeLeft > 0) {
        // k counts up from 0, so the new playback fades in from 0 while the tail of the old one
        // fades out.
        const int k = Stretcher::kFadeFrames - m_fadeLeft;
        const float in = float(k) / Stretcher::kFadeFrames;
        const float* tail = m_stretcher->fadeTail() + 2 * k;
        left = left * in + tail[0] * (1 - in);
        right = right * in + tail[1] * (1 - in);
        --m_fadeLeft;
    }
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
}

void Source::mixInto(float* out, int frames) {
    if (m_released || m_state != PlayState::Playing)
        return;
    if (m_tempo != 1.0) {
        if (!m_stretching)
            startStretching();
        mixStretched(out, frames);
    } else {
        if (m_stretching)
            stopStretching();
        mixStraight(out, frames);
    }
}

void Source::mixStraight(float* out, int frames) {
    // A source at half of kMixRate advances half a source frame per mixed frame.
    const double step = m_frequency / kMixRate;
    for (int i = 0; i < frames; ++i) {
        if (m_endFrame > 0 && m_position >= double(m_endFrame)) {
            stopAtEndMark();
            return;
        }
        if (m_complete) {
            if (m_position >= double(m_decoded)) {
                // An empty sound stops even when looping, which also keeps fmod away from a zero
                // length.
                if (!m_loop || m_decoded == 0) {
                    m_position = double(m_decoded);
                    m_state = PlayState::Stopped;
                    return;
                }
                // The fraction is kept: 1000.5 in a 1000-frame loop becomes 0.5.
                m_position = std::fmod(m_position, double(m_decoded));
            }
        } else if (qint64(m_position) + 2 >= m_decoded) {
            // Interpolation reads up to frame at + 2, so playing waits for those frames; the rest
            // of the block gets nothing from this sound.
            return; // the worker has not got this far yet
        }
        const float left = channelAt(m_position, 0);
        const float right = m_channels == 2 ? channelAt(m_position, 1) : left;
        if (m_fadeLeft > 0 || m_endFrame > 0) {
            const float gain =
                m_endFrame > 0 ? endFade((double(m_endFrame) - m_position) / step) : 1.0f;
            addFrame(out, i, left, right, gain);
        } else {
            out[2 * i] += left;
            out[2 * i + 1] += right;
        }
        m_position += step;
    }
}

// Primes the stretcher with the sound just before m_position, so the first frame heard
// is m_position's and nothing is lost, and fades over from straight playback.
void Source::startStretching() {
    Stretcher& stretcher = *m_stretcher;
    const double step = m_frequency / kMixRate;
    const double start = m_position;
    // The tail is what straight playback would give over the next kFadeFrames mixed frames; it
    // fades out while the stretcher's output fades in.
    float* tail = stretcher.fadeTail();
    for (int i = 0; i < Stretcher::kFadeFrames; ++i) {
        const double at = start + i * step;
        const bool sounds = m_decoded > 0 && (m_loop || at < double(m_decoded));
        const float left = sounds ? channelAt(at, 0) : 0.0f;
        tail[2 * i] = left;
        tail[2 * i + 1] = sounds && m_channels == 2 ? channelAt(at, 1) : left;
    }
    m_fadeLeft = Stretcher::kFadeFrames;

    // Feeding pad frames from before the start means the stretcher's first audible frame is the
    // start itself. With pad 1000 and step 1, feeding begins 1000 frames earlier, and frames
    // before 0 feed silence.
    int pad = stretcher.restart(m_tempo);
    m_stretchEnd = -1;
    m_position = start - pad * step;
    while (pad > 0) {
        const int n = std::min(pad, Stretcher::kMaxBlock);
        const double from = m_position;
        float* const* input = stretcher.input();
        for (int i = 0; i < n; ++i, m_position += step) {
            for (int c = 0; c < m_channels; ++c)
                input[c][i] = m_position >= 0 && m_decoded > 0 ? channelAt(m_position, c) : 0.0f;
        }
        // Each block records its source start and step, so heard input frames can be mapped back
        // to source frames.
        stretcher.feed(n, from, step);
        pad -= n;
    }
    // The stretcher has been fed up to the start, so the next feed carries on from there.
    m_position = start;
    m_stretching = true;
}

// Back to straight playback from what is heard now, fading out what the stretcher
// would have played next.
void Source::stopStretching() {
    Stretcher& stretcher = *m_stretcher;
    // The heard position is taken before draining, because take() moves it on.
    const double heard = stretchedPosition();
    float* tail = stretcher.fadeTail();
    int filled = 0;
    while (filled < Stretcher::kFadeFrames) {
        if (stretcher.available() <= 0) {
            // If the worker is not far enough along, filling stops and the rest of the tail is
            // zeroed below.
            if (!feedStretcher(m_frequency / kMixRate))
                break;
            continue;
        }
        const int got = stretcher.take(Stretcher::kFadeFrames - filled);
        const float* const* output = stretcher.output();
        for (int i = 0; i < got; ++i, ++filled) {
            tail[2 * filled] = output[0][i];
            tail[2 * filled + 1] = output[m_channels == 2 ? 1 : 0][i];
        }
    }
    std::fill(tail + 2 * filled, tail + 2 * Stretcher::kFadeFrames, 0.0f);
    m_fadeLeft = Stretcher::kFadeFrames;
    // Straight playback resumes at the heard frame, so what the stretcher held but had not played
    // is heard again straight while its tail fades out.
    m_position = heard;
    m_stretching = false;
}

// Feeds the stretcher one block from m_position; false when the worker has not
// decoded that far yet. Past the end of a sound that does not loop it feeds silence,
// so the stretcher gives out what it still holds.
bool Source::feedStretcher(double step) {
    Stretcher& stretcher = *m_stretcher;
    const int n = stretcher.wanted();
    // The whole block plus two frames of interpolation must already be decoded.
    if (!m_complete && qint64(m_position + n * step) + 2 >= m_decoded)
        return false;
    const double from = m_position;
    float* const* input = stretcher.input();
    for (int i = 0; i < n; ++i) {
        if (m_complete && m_position >= double(m_decoded)) {
            if (m_loop && m_decoded > 0) {
                m_position = std::fmod(m_position, double(m_decoded));
            } else {
                // Only the first input frame past the end is recorded, as the stretcher's count
                // where the sound ended.
                if (m_stretchEnd < 0)
                    m_stretchEnd = stretcher.fed() + i;
                m_position = double(m_decoded);
                for (int c = 0; c < m_channels; ++c)
                    input[c][i] = 0.0f;
                continue;
            }
        }
        for (int c = 0; c < m_channels; ++c)
            input[c][i] = channelAt(m_position, c);
        m_position += step;
    }
    stretcher.feed(n, from, step);
    return true;
}

void Source::mixStretched(float* out, int frames) {
    Stretcher& stretcher = *m_stretcher;
    stretcher.setTempo(m_tempo);
    const double step = m_frequency / kMixRate;
    int done = 0;
    while (done < frames) {
        int wanted = frames - done;
        // The playing stops once the end mark's frame, or the last frame of a sound that
        // does not loop, has been heard. The mark's input frame is looked up each time:
        // a rate changed before the mark was fed moves it.
        double end = m_stretchEnd;
        bool toMark = false;
        // With nothing fed there are no marks, and inputAt would answer 0.
        if (m_endFrame > 0 && stretcher.fed() > 0) {
            const double mark = stretcher.inputAt(double(m_endFrame));
            toMark = m_stretchEnd < 0 || mark <= m_stretchEnd;
            if (toMark)
                end = mark;
        }
        double left = 0;
        if (toMark || end >= 0) {
            // Input frames still to be heard, over the tempo, give output frames left: end 5000,
            // heard 4600 and tempo 2 leave 200.
            left = (end - stretcher.heard()) / stretcher.tempo();
            if (left <= 0) {
                if (toMark) {
                    stopAtEndMark();
                    return;
                }
                m_position = double(m_decoded);
                m_stretching = false;
                m_state = PlayState::Stopped;
                return;
            }
            // The ceiling keeps a fractional remainder, so the final frame is still taken.
            wanted = std::min(wanted, int(std::ceil(left)));
        }
        if (stretcher.available() <= 0) {
            if (!feedStretcher(step))
                return; // the worker has not got this far yet
            continue;
        }
        // This is 0 while the start delay is dropped; the loop then simply asks again.
        const int got = stretcher.take(wanted);
        const float* const* output = stretcher.output();
        for (int i = 0; i < got; ++i) {
            const float value = output[0][i];
            // The gain falls frame by frame as the mark approaches.
            const float gain = toMark ? endFade(left - i) : 1.0f;
            addFrame(out, done + i, value, m_channels == 2 ? output[1][i] : value, gain);
        }
        done += got;
    }
}

double Source::stretchedPosition() const {
    // The heard input frame is mapped to a source frame, wrapped for a complete loop, and clamped
    // to the known length.
    double frame = m_stretcher->sourceAt(m_stretcher->heard());
    if (m_loop && m_complete && m_decoded > 0)
        frame = std::fmod(frame, double(m_decoded));
    return std::clamp(frame, 0.0, double(lengthFrames()));
}

void Mixer::add(std::shared_ptr<Source> source) {
    std::lock_guard guard(m_lock);
    m_sources.push_back(std::move(source));
}

void Mixer::remove(const std::shared_ptr<Source>& source) {
    {
        std::lock_guard guard(m_lock);
        // Released under the lock, the sound is skipped by the next mix. The join happens after
        // the lock is let go, because the worker takes the lock to publish.
        std::erase(m_sources, source);
        source->release();
    }
    source->stopDecoding();
}

void Mixer::removeAll() {
    std::vector<std::shared_ptr<Source>> sources;
    {
        std::lock_guard guard(m_lock);
        // Swapping empties the list in one locked step, so the output thread never sees some
        // sounds released and others not.
        sources.swap(m_sources);
        for (const auto& source : sources)
            source->release();
    }
    for (const auto& source : sources)
        source->stopDecoding();
    // The samples are freed only after every worker has been joined.
    std::lock_guard guard(m_lock);
    for (const auto& source : sources)
        source->dropSamples();
}

void Mixer::setObserver(MixObserver observer) {
    std::lock_guard guard(m_lock);
    m_observer = std::move(observer);
}

void Mixer::mix(float* out, int frames) {
    // Zeroing happens before the lock is taken, keeping the locked section short.
    std::memset(out, 0, sizeof(float) * size_t(frames) * 2);
    std::lock_guard guard(m_lock);
    for (const auto& source : m_sources)
        source->mixInto(out, frames);
    // The observer sees the block after the sum is clipped to [-1, 1].
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    if (m_observer)
        m_observer(out, frames);
}

} // namespace linvora::audio
