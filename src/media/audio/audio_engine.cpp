/*
 * Runs one mixer for all playback and feeds it from one of two places: the output device's
 * callback, or a clock thread that mixes in real time and throws the sound away. `init()` finds
 * the capture inputs and opens the output, falling back to the clock, and `shutdown()` undoes
 * these in reverse order. Query methods call `settleDeferredInit()` first, so a start requested by
 * `deferInit()` happens at first use. Each `AudioStream` attaches a decoding source to the
 * engine's mixer and takes the mixer's lock around every call on that source, because the mixing
 * thread changes the same state.
 */
#include "media/audio/audio_engine.h"

#include "media/audio/audio_decoder.h"
#include "media/audio/audio_libraries.h"
#include "media/audio/audio_mixer.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <thread>
#include <vector>

// Resources of a static library are registered by hand, outside any namespace.
static void registerSoundResources() {
    Q_INIT_RESOURCE(audio_sounds);
}

namespace linvora {

namespace {

// 512 frames at 44100 Hz: a block every 11.6 ms keeps the delay from a play call to
// sound short.
constexpr int kBlockFrames = 512;
// Frames per capture callback asked for, both for the probe and for a real recording.
constexpr int kCaptureBlockFrames = 1024;
// Range that a nonzero `setFrequency()` value is clamped to, so 50 Hz plays at 100 Hz.
constexpr double kMinFrequency = 100;
constexpr double kMaxFrequency = 1000000;

} // namespace

// Holds every piece of engine state; `AudioStream` reaches it through the friend pointer `d`.
struct AudioEngine::Impl {
    audio::Mixer mixer;
    // Set by `init()` and cleared by `shutdown()`; streams and `playBuiltIn()` refuse to start
    // while it is false.
    bool running = false;
    // Asked to start, not started yet: the first use starts it.
    bool deferred = false;
    // The SDL audio subsystem started; capture needs it, and `shutdown()` quits the subsystem only
    // when it is set.
    bool sdlAudio = false;
    bool recordingAvailable = false;
    // 0 means no device, which is what makes `init()` start the clock and `shutdown()` join it.
    SDL_AudioDeviceID output = 0;

    // The silent clock, when no output device opened.
    std::thread clock;
    std::mutex clockLock;
    std::condition_variable clockWake;
    // Guarded by `clockLock`; `shutdown()` sets it, and the clock's wait checks it.
    bool clockStop = false;

    QList<CaptureInput> inputs;
    SDL_AudioDeviceID capture = 0;
    // Input being recorded, -1 when none, so volume changes reach the live gain only for that
    // input.
    int captureIndex = -1;
    CaptureCallback captureCallback;
    // Written on the interface thread and read on the capture thread, hence atomic.
    std::atomic<float> captureGain{1.0f};
    // Room for scaled samples, sized from the device's buffer in `startCapture()`.
    std::vector<qint16> captureScratch;

    QByteArray okSound;
    QByteArray wrongSound;
    // One stream serves both built-in sounds, so each new one frees the one before.
    AudioStream builtIn;

    // Bytes become stereo float frames, for example 4096 bytes / 8 = 512 frames.
    static void outputCallback(void* user, Uint8* stream, int bytes) {
        static_cast<Impl*>(user)->mixer.mix(reinterpret_cast<float*>(stream),
                                            bytes / int(2 * sizeof(float)));
    }

    // Bytes become 16-bit samples, counting both channels: 4096 bytes give 2048 samples.
    static void captureFeed(void* user, Uint8* stream, int bytes) {
        static_cast<Impl*>(user)->deliverCapture(reinterpret_cast<const qint16*>(stream),
                                                 bytes / int(sizeof(qint16)));
    }

    // At gain 1 or more the device's buffer goes out unchanged, with no amplification. Below 1 the
    // samples are scaled into the scratch buffer and sent piece by piece; for example, at gain 0.5
    // a sample of 1001 becomes `lround(500.5)` = 501.
    void deliverCapture(const qint16* samples, int count) {
        const float gain = captureGain.load();
        if (gain >= 1.0f) {
            captureCallback(reinterpret_cast<const char*>(samples), qsizetype(count) * 2);
            return;
        }
        while (count > 0) {
            // Each pass holds at most the scratch size, so 3000 samples with a 2048-sample scratch
            // go out as 2048 and then 952.
            const int n = std::min(count, int(captureScratch.size()));
            for (int i = 0; i < n; ++i)
                captureScratch[size_t(i)] = qint16(std::lround(float(samples[i]) * gain));
            captureCallback(reinterpret_cast<const char*>(captureScratch.data()), qsizetype(n) * 2);
            samples += n;
            count -= n;
        }
    }

    // Mixes block after block against a steady clock and throws the sound away.
    void runClock() {
        using namespace std::chrono;
        // 512 stereo frames, that is 1024 floats.
        std::vector<float> block(size_t(kBlockFrames) * 2);
        // 512 / 44100 s, about 11.6 ms per block.
        const auto period = duration_cast<steady_clock::duration>(
            duration<double>(double(kBlockFrames) / kMixRate));
        auto next = steady_clock::now();
        std::unique_lock lock(clockLock);
        while (!clockStop) {
            // The lock is held only around the stop check and the wait, so `shutdown()` can set
            // `clockStop` while a block is being mixed.
            lock.unlock();
            mixer.mix(block.data(), kBlockFrames);
            lock.lock();
            // Deadlines advance by a fixed step from the previous one rather than from now, so the
            // time spent mixing does not add drift.
            next += period;
            // After a long stall (a suspended machine) carry on from now.
            if (steady_clock::now() - next > milliseconds(200))
                next = steady_clock::now();
            // Wakes early when `shutdown()` sets `clockStop` and notifies.
            clockWake.wait_until(lock, next, [this] { return clockStop; });
        }
    }

    // Opens the default capture device once in the capture format to learn whether recording
    // works, then lists the named inputs and switches on the system's default one.
    void findCaptureInputs() {
        SDL_AudioSpec want{};
        want.freq = kCaptureRate;
        want.format = AUDIO_S16SYS;
        want.channels = kCaptureChannels;
        want.samples = kCaptureBlockFrames;
        // The probe is closed at once, so its callback does nothing.
        want.callback = [](void*, Uint8*, int) {};
        SDL_AudioSpec have{};
        const SDL_AudioDeviceID probe = audio::sdl()->OpenAudioDevice(nullptr, 1, &want, &have, 0);
        recordingAvailable = probe != 0;
        if (probe)
            audio::sdl()->CloseAudioDevice(probe);

        const int count = audio::sdl()->GetNumAudioDevices(1);
        for (int i = 0; i < count; ++i) {
            const QString name = QString::fromUtf8(audio::sdl()->GetAudioDeviceName(i, 1));
            // Each input starts at full volume and switched off.
            inputs.append({name, captureInputKindFromName(name), 1.0f, false});
        }
        // The system cannot list its devices but has a default one: an unnamed input.
        if (inputs.isEmpty() && recordingAvailable)
            inputs.append({QString(), CaptureInputKind::Microphone, 1.0f, false});
        if (inputs.isEmpty())
            return;

        // The system's default input is on, the others are off.
        int on = 0;
        char* defaultName = nullptr;
        SDL_AudioSpec defaultSpec{};
        if (audio::sdl()->GetDefaultAudioInfo(&defaultName, &defaultSpec, 1) == 0 && defaultName) {
            const QString name = QString::fromUtf8(defaultName);
            for (int i = 0; i < inputs.size(); ++i) {
                if (inputs[i].name == name)
                    on = i;
            }
            // The name was allocated by SDL and is freed through it.
            audio::sdl()->free(defaultName);
        }
        // Exactly one input is on after the search.
        inputs[on].enabled = true;
    }

    // Asks for stereo float at the mixing rate in 512-frame blocks and unpauses the device at
    // once, so the callback starts mixing. Returns false when no device opened.
    bool openOutput() {
        SDL_AudioSpec want{};
        want.freq = kMixRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBlockFrames;
        want.callback = &Impl::outputCallback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts our format to the device's.
        output = audio::sdl()->OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (output)
            audio::sdl()->PauseAudioDevice(output, 0);
        return output != 0;
    }

    // Loads the sounds once; a sound file that fails to open leaves its array empty.
    void loadBuiltInSounds() {
        if (!okSound.isEmpty())
            return;
        registerSoundResources();
        QFile ok(QStringLiteral(":/sounds/ok.wav"));
        if (ok.open(QIODevice::ReadOnly))
            okSound = ok.readAll();
        QFile wrong(QStringLiteral(":/sounds/wrong.wav"));
        if (wrong.open(QIODevice::ReadOnly))
            wrongSound = wrong.readAll();
    }
};

// Does no audio work: that is left to `init()`.
AudioEngine::AudioEngine() : d(new Impl) {}

// The engine lives as long as the process, so handles may be freed at any time.
AudioEngine::~AudioEngine() {
    delete d;
}

// Allocated on first call and never deleted, so no destructor runs at process exit.
AudioEngine& AudioEngine::instance() {
    static AudioEngine* engine = new AudioEngine;
    return *engine;
}

// Has no effect once the engine is running.
void AudioEngine::deferInit() {
    if (!d->running)
        d->deferred = true;
}

// The `const_cast` lets const queries start the engine; `init()` clears `deferred`, so this
// happens once.
void AudioEngine::settleDeferredInit() const {
    if (d->deferred)
        const_cast<AudioEngine*>(this)->init();
}

// Order: built-in sounds, SDL subsystem, capture inputs, output device, then the clock when no
// device opened.
AudioStartResult AudioEngine::init() {
    d->deferred = false;
    if (d->running)
        return {hasOutputDevice(), d->recordingAvailable};
    d->loadBuiltInSounds();
    // Without the library the engine runs on its silent clock, as without a device.
    if (const audio::SdlApi* sdl = audio::sdl()) {
        // Keeps SDL from installing its own handlers for interrupt and terminate signals.
        sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        d->sdlAudio = sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (d->sdlAudio) {
        d->findCaptureInputs();
        d->openOutput();
    }
    // Reached with no library, a failed subsystem start or a device that did not open.
    if (!d->output) {
        // A previous `shutdown()` left `clockStop` true; without this reset the new clock would
        // exit at once.
        d->clockStop = false;
        d->clock = std::thread([this] { d->runClock(); });
    }
    d->running = true;
    return {hasOutputDevice(), d->recordingAvailable};
}

// Capture stops first, then output is closed (or the clock joined) before sources are removed, so
// nothing mixes while the mixer empties. A pending deferred start is dropped as well.
void AudioEngine::shutdown() {
    d->deferred = false;
    if (!d->running)
        return;
    stopCapture();
    if (d->output) {
        audio::sdl()->CloseAudioDevice(d->output);
        d->output = 0;
    } else {
        {
            std::lock_guard lock(d->clockLock);
            d->clockStop = true;
        }
        // Notifies after the lock is released, so the woken clock thread can take the lock at
        // once.
        d->clockWake.notify_all();
        d->clock.join();
    }
    d->mixer.removeAll();
    if (d->sdlAudio)
        audio::sdl()->QuitSubSystem(SDL_INIT_AUDIO);
    // Everything is reset so that the next `init()` probes devices afresh.
    d->sdlAudio = false;
    d->recordingAvailable = false;
    d->inputs.clear();
    d->running = false;
}

bool AudioEngine::isRunning() const {
    settleDeferredInit();
    return d->running;
}

// False in clock mode even while the engine runs.
bool AudioEngine::hasOutputDevice() const {
    settleDeferredInit();
    return d->output != 0;
}

bool AudioEngine::recordingAvailable() const {
    settleDeferredInit();
    return d->recordingAvailable;
}

// Does nothing when the engine is not running; creating on `builtIn` cuts off whatever it was
// playing.
void AudioEngine::playBuiltIn(BuiltInSound sound) {
    settleDeferredInit();
    if (!d->running)
        return;
    const QByteArray& image = sound == BuiltInSound::Ok ? d->okSound : d->wrongSound;
    if (d->builtIn.createFromMemory(image))
        d->builtIn.play(false);
}

// Returns a copy, so later changes through the setters are not seen in it.
QList<CaptureInput> AudioEngine::captureInputs() const {
    settleDeferredInit();
    return d->inputs;
}

// Several inputs may be on at once, and a running capture is unaffected; `startCapture()` records
// from the last one on.
bool AudioEngine::setCaptureInputEnabled(int index, bool enabled) {
    settleDeferredInit();
    if (index < 0 || index >= d->inputs.size())
        return false;
    d->inputs[index].enabled = enabled;
    return true;
}

// NaN is rejected before clamping; otherwise 1.7 becomes 1 and -0.2 becomes 0. The new volume
// applies at once when this input is being recorded.
bool AudioEngine::setCaptureInputVolume(int index, float volume) {
    settleDeferredInit();
    if (index < 0 || index >= d->inputs.size() || std::isnan(volume))
        return false;
    volume = std::clamp(volume, 0.0f, 1.0f);
    d->inputs[index].volume = volume;
    if (index == d->captureIndex)
        d->captureGain = volume;
    return true;
}

bool AudioEngine::selectCaptureInput(int index) {
    settleDeferredInit();
    if (index < 0 || index >= d->inputs.size())
        return false;
    for (int i = 0; i < d->inputs.size(); ++i)
        d->inputs[i].enabled = i == index;
    return true;
}

// Scans from the end so the last input that is on wins: with 0 and 2 on, it returns 2.
int AudioEngine::selectedCaptureInput() const {
    settleDeferredInit();
    for (int i = int(d->inputs.size()) - 1; i >= 0; --i) {
        if (d->inputs[i].enabled)
            return i;
    }
    return -1;
}

// The callback, index and gain are stored before the device opens and are cleared again when the
// open fails, so a failed start leaves no capture state.
bool AudioEngine::startCapture(CaptureCallback callback) {
    settleDeferredInit();
    const int index = selectedCaptureInput();
    if (!d->sdlAudio || d->capture || !callback || index < 0)
        return false;
    // Kept in a local so `constData()` stays valid through the open call; an empty name opens the
    // default device, which is the unnamed input.
    const QByteArray name = d->inputs[index].name.toUtf8();
    SDL_AudioSpec want{};
    want.freq = kCaptureRate;
    want.format = AUDIO_S16SYS;
    want.channels = kCaptureChannels;
    want.samples = kCaptureBlockFrames;
    want.callback = &Impl::captureFeed;
    want.userdata = d;
    SDL_AudioSpec have{};
    // Devices open paused, so the callback and its buffer are set before it first runs.
    d->captureCallback = std::move(callback);
    d->captureIndex = index;
    d->captureGain = d->inputs[index].volume;
    d->capture = audio::sdl()->OpenAudioDevice(name.isEmpty() ? nullptr : name.constData(), 1,
                                               &want, &have, 0);
    if (!d->capture) {
        d->captureCallback = nullptr;
        d->captureIndex = -1;
        return false;
    }
    // The device's buffer in bytes becomes samples, with at least 4096 bytes: a 1024-byte buffer
    // still gets 2048 samples of scratch.
    d->captureScratch.assign(size_t(std::max<Uint32>(have.size, 4096) / sizeof(qint16)), 0);
    audio::sdl()->PauseAudioDevice(d->capture, 0);
    return true;
}

// Does not settle a deferred start, since with no capture there is nothing to stop; the callback
// is cleared only after the device has closed.
void AudioEngine::stopCapture() {
    if (!d->capture)
        return;
    // Closing waits for the capture thread, so no callback runs after this.
    audio::sdl()->CloseAudioDevice(d->capture);
    d->capture = 0;
    d->captureIndex = -1;
    d->captureCallback = nullptr;
}

bool AudioEngine::isCapturing() const {
    settleDeferredInit();
    return d->capture != 0;
}

void AudioEngine::setMixObserver(std::function<void(const float* frames, int count)> observer) {
    settleDeferredInit();
    d->mixer.setObserver(std::move(observer));
}

// --- AudioStream -------------------------------------------------------------------------

AudioStream::~AudioStream() {
    free();
}

// The source gets the mixer's lock and joins the mixer before its decoding starts; `m_source` is
// set last. A null decoder, from a file that cannot be played, returns false.
bool AudioStream::attach(std::unique_ptr<audio::Decoder> decoder, bool loop) {
    if (!decoder)
        return false;
    AudioEngine::Impl* engine = AudioEngine::instance().d;
    auto source = std::make_shared<audio::Source>(std::move(decoder), loop, engine->mixer.lock());
    engine->mixer.add(source);
    source->startDecoding();
    m_source = std::move(source);
    return true;
}

bool AudioStream::createFile(const QString& path, bool loop) {
    return createFileRange(path, 0, 0, loop);
}

// Frees first, so a failed create leaves the handle empty; `isRunning()` also settles a deferred
// start.
bool AudioStream::createFileRange(const QString& path, qint64 offset, qint64 length, bool loop) {
    free();
    if (!AudioEngine::instance().isRunning())
        return false;
    return attach(audio::openFile(path, offset, length), loop);
}

bool AudioStream::createFromMemory(const QByteArray& image, bool loop) {
    free();
    if (!AudioEngine::instance().isRunning())
        return false;
    return attach(audio::openMemory(image), loop);
}

bool AudioStream::playFile(const QString& path) {
    return createFile(path) && play(false);
}

// Moves the source out first, so the handle is empty before the mixer drops the source.
void AudioStream::free() {
    if (!m_source)
        return;
    const std::shared_ptr<audio::Source> source = std::move(m_source);
    m_source.reset();
    AudioEngine::instance().d->mixer.remove(source);
}

// The mixer's lock, taken around every call on a source, because the mixing thread changes the
// same source.
std::mutex& AudioStream::engineLock() {
    return AudioEngine::instance().d->mixer.lock();
}

bool AudioStream::play(bool restart) {
    if (!m_source)
        return false;
    std::lock_guard guard(engineLock());
    return m_source->play(restart);
}

void AudioStream::stop() {
    if (!m_source)
        return;
    std::lock_guard guard(engineLock());
    m_source->stop();
}

bool AudioStream::pause() {
    if (!m_source)
        return false;
    std::lock_guard guard(engineLock());
    return m_source->pause();
}

AudioStream::State AudioStream::state() const {
    if (!m_source)
        return Stopped;
    std::lock_guard guard(engineLock());
    // A source that reports `released()` reads as Stopped, whatever its own state.
    return m_source->released() ? Stopped : m_source->state();
}

bool AudioStream::isValid() const {
    if (!m_source)
        return false;
    std::lock_guard guard(engineLock());
    return !m_source->released();
}

qint64 AudioStream::position() const {
    if (!isValid())
        return -1;
    std::lock_guard guard(engineLock());
    // Frames × block alignment: for stereo 16-bit, 44100 frames give 176400 bytes.
    return m_source->positionFrames() * m_source->blockAlign();
}

bool AudioStream::setPosition(qint64 bytes) {
    if (!isValid() || bytes < 0)
        return false;
    std::lock_guard guard(engineLock());
    // Rounds down to a whole frame: 10 bytes of stereo 16-bit give frame 2.
    return m_source->setPositionFrames(bytes / m_source->blockAlign());
}

qint64 AudioStream::length() const {
    if (!isValid())
        return -1;
    std::lock_guard guard(engineLock());
    return m_source->lengthFrames() * m_source->blockAlign();
}

bool AudioStream::isDecoded() const {
    if (!isValid())
        return false;
    std::lock_guard guard(engineLock());
    return m_source->isComplete();
}

bool AudioStream::setEndPosition(qint64 bytes) {
    if (!isValid() || bytes < 0)
        return false;
    std::lock_guard guard(engineLock());
    const int align = m_source->blockAlign();
    // Rounds up to a whole frame: 10 bytes with alignment 4 give (10 + 3) / 4 = 3; 0 stays 0.
    return m_source->setEndFrame((bytes + align - 1) / align);
}

qint64 AudioStream::endPosition() const {
    // Gives 0 without a sound, where the other positions give -1.
    if (!isValid())
        return 0;
    std::lock_guard guard(engineLock());
    return m_source->endFrame() * m_source->blockAlign();
}

qint64 AudioStream::secondsToBytes(double seconds) const {
    if (!isValid())
        return -1;
    // Zero, negative and NaN seconds all give 0.
    if (!(seconds > 0))
        return 0;
    // The 1e9 cap keeps the product in range; 1.5 s at 44100 Hz stereo gives floor(66150) × 4 =
    // 264600 bytes.
    const double frames = std::floor(std::min(seconds, 1e9) * m_source->sampleRate());
    return qint64(frames) * m_source->blockAlign();
}

double AudioStream::bytesToSeconds(qint64 bytes) const {
    if (!isValid())
        return -1;
    // The inverse, without rounding: 264600 / (44100 × 4) = 1.5 s.
    return double(bytes) / (double(m_source->sampleRate()) * m_source->blockAlign());
}

int AudioStream::sampleRate() const {
    return isValid() ? m_source->sampleRate() : 0;
}

int AudioStream::channels() const {
    return isValid() ? m_source->channels() : 0;
}

float AudioStream::frequency() const {
    if (!isValid())
        return 0;
    std::lock_guard guard(engineLock());
    return float(m_source->frequency());
}

bool AudioStream::setFrequency(float hz) {
    // The `!(hz >= 0)` test rejects negatives and NaN, and `isinf` rejects infinity.
    if (!isValid() || !(hz >= 0) || std::isinf(hz))
        return false;
    std::lock_guard guard(engineLock());
    m_source->setFrequency(hz == 0 ? double(m_source->sampleRate())
                                   : std::clamp(double(hz), kMinFrequency, kMaxFrequency));
    return true;
}

float AudioStream::tempo() const {
    if (!isValid())
        return 1;
    std::lock_guard guard(engineLock());
    return float(m_source->tempo());
}

bool AudioStream::setTempo(float factor) {
    // The range test also rejects NaN.
    if (!isValid() || !(factor >= kMinTempo && factor <= kMaxTempo))
        return false;
    // Making a stretcher allocates a lot: it is done here, off the mixer's lock.
    std::unique_ptr<audio::Stretcher> made;
    bool needed = false;
    {
        std::lock_guard guard(engineLock());
        // A stretcher is needed only for a factor other than 1 on a source without one; at 1,
        // `made` stays null.
        needed = factor != 1.0f && !m_source->hasStretcher();
    }
    // The lock is released while the stretcher is built and taken again to apply the tempo.
    if (needed)
        made = std::make_unique<audio::Stretcher>(m_source->channels());
    std::lock_guard guard(engineLock());
    m_source->setTempo(factor, std::move(made));
    return true;
}

} // namespace linvora
