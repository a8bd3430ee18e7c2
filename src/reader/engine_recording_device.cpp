/*
 * Connects the recording panel to the shared audio engine. Capture starts and stops through the
 * engine singleton and sends samples to the sink given at construction. Playback of a finished
 * recording runs on a stream this object owns.
 */
#include "reader/engine_recording_device.h"

#include <algorithm>
#include <utility>

namespace linvora {

EngineRecordingDevice::EngineRecordingDevice(AudioEngine::CaptureCallback sink)
    : m_sink(std::move(sink)) {}

EngineRecordingDevice::~EngineRecordingDevice() {
    stopCapture();
    m_RecordedVoiceStream.free();
}

bool EngineRecordingDevice::hasInput() const {
    return AudioEngine::instance().selectedCaptureInput() >= 0;
}

bool EngineRecordingDevice::startCapture() {
    // A second start while already capturing succeeds without asking the engine again.
    if (m_capturing)
        return true;
    m_capturing = AudioEngine::instance().startCapture(m_sink);
    return m_capturing;
}

void EngineRecordingDevice::stopCapture() {
    // Capture belongs to whoever started it; another panel's recording is left alone.
    if (!m_capturing)
        return;
    AudioEngine::instance().stopCapture();
    m_capturing = false;
}

bool EngineRecordingDevice::openPlayback(const QByteArray& image) {
    return m_RecordedVoiceStream.createFromMemory(image);
}

void EngineRecordingDevice::freePlayback() {
    m_RecordedVoiceStream.free();
}

void EngineRecordingDevice::playFromStart() {
    m_RecordedVoiceStream.play(true);
}

qint64 EngineRecordingDevice::playbackPosition() const {
    // A negative stream position reads as 0.
    return std::max<qint64>(0, m_RecordedVoiceStream.position());
}

} // namespace linvora
