// The reader's voice recording panel `pnlrec`: record the pupil, play the recording
// back, save it as a WAV file, and compare its tones with the sentence the reader
// played last. The reader window places it in its black side panel.
#pragma once

#include "reader/pitch_contour.h"
#include "reader/voice_recording.h"

#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
template <typename T> class QFutureWatcher;

namespace linvora {

class EngineRecordingDevice;
class ToneChart;

class RecordingPanel : public QWidget {
    Q_OBJECT

public:
    // Lists the capture inputs of the running audio engine and selects one; without a
    // usable input the panel hides itself.
    explicit RecordingPanel(QWidget* parent = nullptr);
    ~RecordingPanel() override;

    // False when there is nothing to record from, or the input is of no known kind.
    bool shouldShow() const;
    // The reader is about to close. With a recording that was never saved (a running
    // one is stopped first) it asks whether to save it: false keeps the reader open,
    // after 取消 or when the save did not happen.
    bool readerMayClose();
    // The reader closes: the timer stops and a running recording ends.
    void readerClosing();
    // The segment the reader just played, for the tone chart. endSeconds 0 means to the
    // end of the file; only the first kMaxContourSeconds are analysed.
    void setReference(const QString& recordingFile, double startSeconds, double endSeconds);

    // Asks where to save a recording; an empty answer cancels. Tests replace the
    // dialog; an empty function restores it.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    static void setSaveFileChooser(SaveFileChooser chooser);

    void ComboBox1Change();
    void TrackBar1Change();
    void bRecordClick();
    void bPlayClick();
    void bSaveClick();
    void PosTimerTimer();

    const VoiceRecording& recording() const { return *m_recording; }
    ToneChart* toneChart() const { return m_chart; }

signals:
    // A contour of the chart was analysed and drawn.
    void contoursChanged();

private:
    void buildControls();
    bool setUpInputs();
    bool selectInput();
    bool UpdateInputInfo();
    // Shows what an action asks for and brings the controls up to date.
    void handle(PanelAction action, bool wasRecording);
    void refresh();
    // True when the recording was written to the file the pupil chose.
    bool saveRecording();
    void analyseRecording();
    void startAnalysis(std::function<PitchContour()> job, bool reference);

    QFrame* m_Bevel1 = nullptr;
    QLabel* m_lblprogro = nullptr;
    QLabel* m_lPos = nullptr;
    QPushButton* m_bRecord = nullptr;
    QPushButton* m_bPlay = nullptr;
    QPushButton* m_bSave = nullptr;
    ToneChart* m_chart = nullptr;
    QLabel* m_toneHint = nullptr;
    QWidget* m_pnl_rec = nullptr;
    QComboBox* m_ComboBox1 = nullptr;
    QLabel* m_lblsoundinfo = nullptr;
    QSlider* m_TrackBar1 = nullptr;
    QLabel* m_lblsound = nullptr;
    QTimer m_PosTimer;
    bool m_available = false;

    // The device goes first: it stops the capture that writes into the recording.
    std::unique_ptr<VoiceRecording> m_recording;
    std::unique_ptr<EngineRecordingDevice> m_device;

    // One analysis at a time; a newer request of the same kind replaces an older one.
    QFutureWatcher<PitchContour>* m_referenceWatcher = nullptr;
    QFutureWatcher<PitchContour>* m_recordingWatcher = nullptr;
    // Bumped by each request, so a queued analysis that was replaced does no work.
    std::shared_ptr<std::atomic<int>> m_referenceRequest;
    std::shared_ptr<std::atomic<int>> m_recordingRequest;
    // Declared last so it is destroyed first: it waits for a running analysis.
    QThreadPool m_analysis;
};

} // namespace linvora
