// The engine's insides: sounds being decoded and played, and the mixer that sums them.
// One lock guards the mixer's list and every sound's playback state and decoded length;
// it is held briefly by the user-interface thread (controls), by decoder workers (to
// publish what they decoded) and by the output thread for one mixed block. Nobody holds
// it while reading a file or making a stretcher; a sound's stretcher, once handed over,
// is used only under it.
#pragma once

#include "media/audio/audio_decoder.h"
#include "media/audio/audio_format.h"
#include "media/audio/audio_stretch.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace linvora::audio {

// Decoded samples live in blocks mapped straight from the system: pages are committed
// only as they are written, and a freed sound gives its memory back at once, whichever
// thread decoded it.
class SampleChunk {
public:
    explicit SampleChunk(size_t samples);
    ~SampleChunk();
    SampleChunk(const SampleChunk&) = delete;
    SampleChunk& operator=(const SampleChunk&) = delete;

    // Null when the system refused the memory.
    qint16* data() const { return m_data; }

private:
    qint16* m_data = nullptr;
    size_t m_bytes;
};

// One sound: samples decoded ahead by a worker thread into a list of fixed-size chunks,
// and the state of its playback. Members marked "locked" are used with the lock held.
class Source {
public:
    Source(std::unique_ptr<Decoder> decoder, bool loop, std::mutex& lock);
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    int sampleRate() const { return m_rate; }
    int channels() const { return m_channels; }
    int blockAlign() const { return m_channels * 2; }

    void startDecoding();
    // Ends the worker; called without the lock.
    void stopDecoding();

    // locked: frames known so far (exact once decoding is complete).
    qint64 lengthFrames() const;
    // The worker has decoded the whole sound.
    bool isComplete() const { return m_complete; }
    // locked: the sound has been freed or the engine shut down.
    bool released() const { return m_released; }
    void release();
    // locked, after stopDecoding(): frees the samples of a released sound.
    void dropSamples();

    // locked: playback controls.
    PlayState state() const { return m_state; }
    bool play(bool restart);
    void stop();
    bool pause();
    qint64 positionFrames() const;
    bool setPositionFrames(qint64 frame);
    // locked: the source frame where playing stops by itself, 0 for none. Refused for a
    // looping sound and for a frame already heard; a seek to it or past it drops it, and
    // reaching it uses it up.
    qint64 endFrame() const { return m_endFrame; }
    bool setEndFrame(qint64 frame);
    double frequency() const { return m_frequency; }
    void setFrequency(double hz) { m_frequency = hz; }
    // locked: tempo 1 plays the samples straight; any other tempo needs a stretcher,
    // which is made off the lock and handed over here once (`made` may be null after).
    double tempo() const { return m_tempo; }
    bool hasStretcher() const { return m_stretcher != nullptr; }
    void setTempo(double tempo, std::unique_ptr<Stretcher> made);

    // locked: adds this sound's next frames to an interleaved stereo block at kMixRate.
    void mixInto(float* out, int frames);

private:
    void decodeLoop();
    float sampleAt(qint64 frame, int channel) const;
    float channelAt(double position, int channel) const;
    bool atEnd() const;
    // Adds one frame at out[2 * i], cross-faded with the tail of the way the sound
    // played before a switch between straight and stretched playback.
    // `gain` fades the sound out towards an end mark.
    void addFrame(float* out, int i, float left, float right, float gain = 1.0f);
    void stopAtEndMark();
    void mixStraight(float* out, int frames);
    void mixStretched(float* out, int frames);
    void startStretching();
    void stopStretching();
    bool feedStretcher(double step);
    double stretchedPosition() const;

    std::mutex& m_lock;
    const int m_rate;
    const int m_channels;
    const bool m_loop;
    const qint64 m_expectedFrames;
    // Only the worker touches the decoder once it has started.
    std::unique_ptr<Decoder> m_decoder;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};

    // locked
    std::vector<std::unique_ptr<SampleChunk>> m_chunks;
    qint64 m_decoded = 0;
    bool m_complete = false;
    bool m_released = false;
    PlayState m_state = PlayState::Stopped;
    double m_position = 0; // in source frames, fractional while resampling
    double m_frequency;
    double m_tempo = 1;
    std::unique_ptr<Stretcher> m_stretcher;
    // The stretcher holds the sound from m_position on; m_position then runs ahead of
    // what is heard by the stretcher's latency.
    bool m_stretching = false;
    // Input frame (of the stretcher's count) where a sound that does not loop ended.
    double m_stretchEnd = -1;
    int m_fadeLeft = 0;
    qint64 m_endFrame = 0;
};

using MixObserver = std::function<void(const float* frames, int count)>;

class Mixer {
public:
    std::mutex& lock() { return m_lock; }

    void add(std::shared_ptr<Source> source);
    // Takes the sound out of the mix and releases it; its worker is then stopped.
    void remove(const std::shared_ptr<Source>& source);
    // Releases every sound (engine shutdown).
    void removeAll();
    void setObserver(MixObserver observer);

    // Fills an interleaved stereo float block at kMixRate.
    void mix(float* out, int frames);

private:
    std::mutex m_lock;
    std::vector<std::shared_ptr<Source>> m_sources;
    MixObserver m_observer;
};

} // namespace linvora::audio
