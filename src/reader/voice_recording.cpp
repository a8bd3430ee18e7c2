/*
 * Holds the voice recording panel's state and turns its clicks and timer ticks into device calls
 * and PanelAction results for the window. recordClicked alternates startRecording and
 * stopRecording. Capture appends to a WAV image behind m_imageLock; stopRecording finalizes that
 * image and opens it for playback. tick shows elapsed time while recording and the percentage
 * while playing back. state() is derived from the recording flag, the status text and the timer
 * flag rather than stored.
 */
#include "reader/voice_recording.h"

#include "media/audio/wav_image.h"

#include <QMutexLocker>

#include <cmath>

namespace linvora {

QString captureInputTypeText(int typeCode) {
    switch (typeCode) {
    case 1:
        return QStringLiteral("digital");
    case 2:
        return QStringLiteral("线路输入");
    case 3:
        return QStringLiteral("麦克风;话筒");
    case 4:
        return QStringLiteral("midi synth");
    case 5:
        return QStringLiteral("analog cd");
    case 6:
        return QStringLiteral("telephone");
    case 7:
        return QStringLiteral("PC 扬声器");
    case 8:
        return QStringLiteral("wave/pcm");
    case 9:
        return QStringLiteral("aux");
    case 10:
        return QStringLiteral("analog");
    default:
        // Codes outside 1–10 give the unknown-device text.
        return kUnknownInputType;
    }
}

int levelSliderPosition(float volume) {
    // The default rounding mode rounds halves to even.
    return int(std::nearbyint(double(volume) * 100.0));
}

VoiceRecording::State VoiceRecording::state() const {
    if (m_recording)
        return State::Recording;
    // The status keeps the prompt until the first tick writes a time, so it doubles as the
    // never-recorded flag.
    if (m_status == kRecordPrompt)
        return State::Idle;
    return m_timerRunning ? State::PlayingBack : State::Recorded;
}

QString VoiceRecording::recordCaption() const {
    return m_recording ? QStringLiteral("停止") : QStringLiteral("录音");
}

PanelAction VoiceRecording::recordClicked() {
    if (m_recording) {
        m_timerRunning = false;
        return stopRecording();
    }
    // The bar and tick count restart; the status keeps its old text until the first tick.
    m_barWidth = 0;
    m_ticks = 0;
    return startRecording();
}

PanelAction VoiceRecording::startRecording() {
    if (!m_device.hasInput())
        return PanelAction::None;
    // A previous recording's playback is freed and its image dropped before the new header goes
    // in.
    if (imageSize() > 0) {
        m_device.freePlayback();
        QMutexLocker lock(&m_imageLock);
        m_image.clear();
    }
    {
        QMutexLocker lock(&m_imageLock);
        m_image = pcmWavHeader();
    }
    // On failure the header goes too, so imageSize() is 0 and tick does nothing.
    if (!m_device.startCapture()) {
        QMutexLocker lock(&m_imageLock);
        m_image.clear();
        return PanelAction::CannotRecord;
    }
    m_recording = true;
    m_timerRunning = true;
    m_playEnabled = false;
    m_saveEnabled = false;
    m_saved = false;
    return PanelAction::None;
}

PanelAction VoiceRecording::stopRecording() {
    m_device.stopCapture();
    m_recording = false;
    QByteArray finished;
    {
        QMutexLocker lock(&m_imageLock);
        finalizeWavImage(m_image);
        // The image is copied out under the lock so openPlayback runs without holding it.
        finished = m_image;
    }
    if (!m_device.openPlayback(finished))
        return PanelAction::CannotPlay;
    m_playEnabled = true;
    m_saveEnabled = true;
    return PanelAction::None;
}

PanelAction VoiceRecording::playClicked() {
    if (!m_playEnabled)
        return PanelAction::None;
    // Until a tick has replaced the prompt, play asks for a recording first.
    if (m_status == kRecordPrompt)
        return PanelAction::RecordFirstToPlay;
    m_timerRunning = true;
    m_device.playFromStart();
    return PanelAction::None;
}

PanelAction VoiceRecording::saveClicked() const {
    if (!m_saveEnabled)
        return PanelAction::None;
    if (m_status == kRecordPrompt)
        return PanelAction::RecordFirstToSave;
    return PanelAction::ChooseSaveFile;
}

bool VoiceRecording::hasUnsavedRecording() const {
    if (m_recording)
        return true;
    return m_saveEnabled && !m_saved && m_status != kRecordPrompt && imageSize() > 0;
}

PanelAction VoiceRecording::tick() {
    const qsizetype size = imageSize();
    if (!m_timerRunning || size == 0)
        return PanelAction::None;
    if (m_recording) {
        // One pixel and one status line per tick; after 212 ticks the recording stops on its own.
        if (m_barWidth < kMaxRecordingBar) {
            ++m_ticks;
            m_status = QStringLiteral("录音用时：%1秒").arg(double(m_ticks), 0, 'f', 1);
            ++m_barWidth;
            return PanelAction::None;
        }
        const PanelAction message = stopRecording();
        m_timerRunning = false;
        m_ticks = 0;
        return message;
    }
    // The position counts samples and the size the header too, so the end of a
    // recording shows 99 %.
    const qint64 progress = m_device.playbackPosition() * 100 / qint64(size);
    m_status = QStringLiteral("播放进度：%1%").arg(progress);
    // Integer division: position 990 of a 1000-byte image gives 99, which shows as 100 % and stops
    // the timer.
    if (progress == 99) {
        m_status = QStringLiteral("播放进度：100%");
        m_timerRunning = false;
    }
    return PanelAction::None;
}

void VoiceRecording::readerClosing() {
    m_timerRunning = false;
    m_ticks = 0;
    // Stopping still finalizes and opens playback; its PanelAction is dropped.
    if (m_recording)
        stopRecording();
}

void VoiceRecording::appendCaptured(const char* data, qsizetype size) {
    QMutexLocker lock(&m_imageLock);
    m_image.append(data, size);
}

QByteArray VoiceRecording::image() const {
    QMutexLocker lock(&m_imageLock);
    return m_image;
}

qsizetype VoiceRecording::imageSize() const {
    QMutexLocker lock(&m_imageLock);
    return m_image.size();
}

} // namespace linvora
