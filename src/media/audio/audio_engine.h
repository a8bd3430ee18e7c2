// Every sound of the program: MP3 and WAV playback on handles, the two built-in short
// sounds, and capture from a chosen input.
//
// The main window starts the engine once (`AudioEngine::instance().init()`) and shuts it
// down when it closes. Each purpose has its own `AudioStream` handle; a new sound on a
// handle frees the one before it, sounds on different handles play together. Failures
// are silent: a sound that cannot be opened returns false and plays nothing.
//
// Without an output device the engine mixes on a silent real-time clock, so positions
// advance and every behaviour is the same as with sound.
#pragma once

#include "media/audio/audio_format.h"
#include "media/audio/capture_input.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace linvora {

namespace audio {
class Decoder;
class Source;
} // namespace audio

// One playback handle. Used from the user-interface thread.
//
// Two ways to change the speed. setFrequency() resamples: speed and pitch change
// together, as a tape played faster. setTempo() stretches time with Rubber Band: the
// sound plays faster or slower at its own pitch. They combine: the frequency resamples
// first and the tempo stretches what that gives, so the speed is
// frequency / sampleRate × tempo and the pitch follows the frequency alone. At tempo 1
// the sound is not stretched at all. Positions always count the sound's own bytes: while
// stretched they move at tempo × real time and follow what is heard (the stretcher's
// delay is taken off), so a position reached means that part of the sound was heard.
class AudioStream {
public:
    using State = audio::PlayState;
    static constexpr State Stopped = State::Stopped;
    static constexpr State Playing = State::Playing;
    static constexpr State Paused = State::Paused;

    AudioStream() = default;
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Each create frees the handle's previous sound first and needs a running engine.
    // The content decides the format (MP3 or WAV), not the name. A looping sound
    // starts again at its end. Opening reads only the first frames; the rest is decoded
    // on a worker thread, a few hundred times faster than it plays.
    bool createFile(const QString& path, bool loop = false);
    // `length` bytes from `offset`, fed raw to the decoder, which starts at the first
    // frame header it finds; `length` 0 means up to the end of the file.
    bool createFileRange(const QString& path, qint64 offset, qint64 length, bool loop = false);
    // A complete WAV (or MP3) image in memory; the bytes are shared, not borrowed.
    bool createFromMemory(const QByteArray& image, bool loop = false);
    // Free, create from the whole file, play without restart.
    bool playFile(const QString& path);

    // Restart plays from the beginning; otherwise a paused or stopped sound goes on
    // from where it was (one that has played to its end starts again).
    bool play(bool restart);
    void stop();
    bool pause();
    State state() const;
    // Has a sound (created and not freed, engine running).
    bool isValid() const;
    void free();

    // Positions and lengths count decoded 16-bit PCM bytes at the sound's own rate and
    // channel count; -1 without a sound. The length is exact once the whole sound has
    // been decoded (soon after creation) and an estimate before.
    qint64 position() const;
    bool setPosition(qint64 bytes);
    qint64 length() const;
    // The whole sound has been decoded: length() is exact and playing can no longer
    // run ahead of the decoder, however busy the machine.
    bool isDecoded() const;
    // An end mark: once what is heard reaches it, the mixer itself ends the sound there
    // (with a 3 ms fade just before it), the state turns Stopped and position() reads
    // the mark. It counts the sound's own bytes like position(), so it holds at any
    // frequency and tempo; it is rounded up to a whole frame. Reaching it uses it up,
    // so play() then goes on past it. Pause, stop and play keep it; a setPosition() at
    // or past it drops it, and so do create*, free and setEndPosition(0). False (and
    // the mark unchanged) without a sound, for a mark already heard, and for a looping
    // sound, which never ends. endPosition() is 0 without a mark.
    bool setEndPosition(qint64 bytes);
    qint64 endPosition() const;
    qint64 secondsToBytes(double seconds) const;
    double bytesToSeconds(qint64 bytes) const;

    // The sound's own sample rate and channel count; 0 without a sound.
    int sampleRate() const;
    int channels() const;
    // The playback rate, initially sampleRate(). Setting another rate resamples, so
    // speed and pitch change together (1.5 times the rate plays 1.5 times as fast);
    // 0 restores the sound's own rate.
    float frequency() const;
    bool setFrequency(float hz);
    // Plays `factor` times as fast with the pitch kept (0.25 to 4, otherwise false);
    // applies at once to a playing sound, with a short cross-fade. 1 after each create
    // and without a sound. A new position empties the stretcher.
    static constexpr float kMinTempo = 0.25f;
    static constexpr float kMaxTempo = 4.0f;
    float tempo() const;
    bool setTempo(float factor);

private:
    bool attach(std::unique_ptr<audio::Decoder> decoder, bool loop);
    static std::mutex& engineLock();

    std::shared_ptr<audio::Source> m_source;
};

enum class BuiltInSound { Ok, Wrong };

struct AudioStartResult {
    // A real output device opened; without one the caller tells the user.
    bool outputDevice = false;
    // The default capture device can be opened.
    bool recordingAvailable = false;
};

class AudioEngine {
public:
    static constexpr int kMixRate = audio::kMixRate;
    static constexpr int kCaptureRate = audio::kCaptureRate;
    static constexpr int kCaptureChannels = audio::kCaptureChannels;

    static AudioEngine& instance();

    // Opens the output device (or starts the silent clock) and looks for capture
    // inputs. Calling it again while running returns the same result.
    AudioStartResult init();
    // Asks for the start without doing it yet, so a program can show its window
    // first: the engine starts at the first use of it or of a stream (or with init).
    void deferInit();
    // Stops capture and playback and frees every sound.
    void shutdown();
    bool isRunning() const;
    bool hasOutputDevice() const;
    bool recordingAvailable() const;

    // Plays a built-in sound without waiting; a new one cuts off the previous one.
    void playBuiltIn(BuiltInSound sound);

    // Capture inputs, as found by init(). Index-based, like the old library.
    QList<CaptureInput> captureInputs() const;
    // False when there is no such input.
    bool setCaptureInputEnabled(int index, bool enabled);
    bool setCaptureInputVolume(int index, float volume);
    // Switches the input on and every other one off.
    bool selectCaptureInput(int index);
    // The last input that is on, -1 when none is.
    int selectedCaptureInput() const;

    // Called on the capture thread with 16-bit stereo samples at 44100 Hz, already
    // scaled by the input's volume.
    using CaptureCallback = std::function<void(const char* data, qsizetype size)>;
    // Records from the selected input until stopCapture(). False when no input is
    // selected, capture is already running, or the device cannot be opened.
    bool startCapture(CaptureCallback callback);
    // After it returns the callback is not called again.
    void stopCapture();
    bool isCapturing() const;

    // Sees every mixed block (interleaved stereo at kMixRate) on the mixing thread, for
    // measurements; it runs under the mixer's lock, so it must not call the engine. An
    // empty function removes it.
    void setMixObserver(std::function<void(const float* frames, int count)> observer);

private:
    AudioEngine();
    void settleDeferredInit() const;
    ~AudioEngine();

    friend class AudioStream;
    struct Impl;
    Impl* d;
};

} // namespace linvora
