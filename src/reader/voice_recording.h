// The voice recording panel `pnlrec` without its window: record and stop, the
// once-a-second `PosTimer` tick, replay progress and the WAV image that is saved.
// The panel's window drives it from its buttons and timer and shows its texts.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

namespace linvora {

// Capture on `RecordChannel` and playback on `RecordedVoiceStream`, as the audio
// engine provides them.
class RecordingDevice {
public:
    virtual ~RecordingDevice() = default;
    virtual bool hasInput() const = 0;
    // Captured buffers go to VoiceRecording::appendCaptured until stopCapture.
    virtual bool startCapture() = 0;
    virtual void stopCapture() = 0;
    virtual bool openPlayback(const QByteArray& image) = 0;
    virtual void freePlayback() = 0;
    virtual void playFromStart() = 0;
    // Bytes of samples played so far.
    virtual qint64 playbackPosition() const = 0;
};

inline const QString kUnknownInputType = QStringLiteral("未知录音设备");
// The text `lblsoundinfo` shows for an input's type code (CaptureInput::typeCode).
QString captureInputTypeText(int typeCode);
// The level slider's position for an input volume of 0..1, halves to the even side.
int levelSliderPosition(float volume);

inline const QString kRecordPrompt = QStringLiteral("点击“录音”，进行发音对比。");
// The progress bar grows one pixel a second up to the frame width less its border.
inline constexpr int kMaxRecordingBar = 212;

// What the window does after a button or a tick: show one of the panel's boxes or
// open the save dialog.
enum class PanelAction {
    None,
    RecordFirstToPlay, // "播放说明！"
    RecordFirstToSave, // "保存说明！"
    CannotRecord,      // capture did not start
    CannotPlay,        // the recording cannot be opened for playback
    ChooseSaveFile,    // the save dialog; the window then writes image()
};

// Locking: appendCaptured runs on the capture thread; everything else runs on the
// window's thread and changes the image only while capture is stopped.
class VoiceRecording {
public:
    explicit VoiceRecording(RecordingDevice& device) : m_device(device) {}

    enum class State { Idle, Recording, Recorded, PlayingBack };
    State state() const;

    // `bRecordClick`: stops a running recording, else starts a new one. The timer
    // runs from a started capture until the recording or its replay ends.
    PanelAction recordClicked();
    // `bPlayClick`; nothing while play is disabled.
    PanelAction playClicked();
    // `bSaveClick`; nothing while save is disabled.
    PanelAction saveClicked() const;
    // `PosTimerTimer`, once a second while timerRunning().
    PanelAction tick();
    // The reader closes: the timer stops and a running recording ends.
    void readerClosing();

    void appendCaptured(const char* data, qsizetype size);

    QByteArray image() const;
    bool isRecording() const { return m_recording; }
    bool timerRunning() const { return m_timerRunning; }
    int ticks() const { return m_ticks; }
    int barWidth() const { return m_barWidth; }
    QString status() const { return m_status; }
    QString recordCaption() const;
    bool playEnabled() const { return m_playEnabled; }
    bool saveEnabled() const { return m_saveEnabled; }
    // A recording is running, or one that could be saved has not been since it was
    // made: it lives only as long as the reader, so closing asks first.
    bool hasUnsavedRecording() const;
    // The image was written to a file.
    void recordingSaved() { m_saved = true; }

private:
    PanelAction startRecording();
    PanelAction stopRecording();
    qsizetype imageSize() const;

    RecordingDevice& m_device;
    mutable QMutex m_imageLock;
    QByteArray m_image;
    bool m_recording = false;
    bool m_timerRunning = false;
    int m_ticks = 0;
    int m_barWidth = 0;
    QString m_status = kRecordPrompt;
    bool m_playEnabled = true;
    bool m_saveEnabled = true;
    bool m_saved = false;
};

} // namespace linvora
