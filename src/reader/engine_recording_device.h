// The recording panel's device on the audio engine: capture from the selected input and
// playback of the finished recording on the panel's own `RecordedVoiceStream`.
#pragma once

#include "media/audio/audio_engine.h"
#include "reader/voice_recording.h"

namespace linvora {

class EngineRecordingDevice : public RecordingDevice {
public:
    // Captured samples go to `sink` on the capture thread.
    explicit EngineRecordingDevice(AudioEngine::CaptureCallback sink);
    // Stops a capture it started and frees its sound.
    ~EngineRecordingDevice() override;

    bool hasInput() const override;
    bool startCapture() override;
    void stopCapture() override;
    bool openPlayback(const QByteArray& image) override;
    void freePlayback() override;
    void playFromStart() override;
    qint64 playbackPosition() const override;

    const AudioStream& playbackStream() const { return m_RecordedVoiceStream; }

private:
    AudioEngine::CaptureCallback m_sink;
    bool m_capturing = false;
    AudioStream m_RecordedVoiceStream;
};

} // namespace linvora
