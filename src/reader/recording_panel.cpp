/*
 * A fixed-size widget that records the pupil through the audio engine and charts the recording's
 * pitch against a reference segment. Button clicks and the one-second timer go to VoiceRecording,
 * whose PanelAction answer handle() turns into message boxes or a save, after refresh() has copied
 * the recording's state into the controls. When a recording stops, its WAV image is analysed on a
 * one-thread pool, and setReference queues the reference the same way; a counter per kind lets a
 * newer request void an older one. The device list and volume slider read and write the capture
 * inputs of the AudioEngine singleton.
 */
#include "reader/recording_panel.h"

#include "common/look.h"
#include "common/message_box.h"
#include "data/atomic_file.h"
#include "data/user_files.h"
#include "media/audio/audio_engine.h"
#include "media/audio/wav_image.h"
#include "reader/engine_recording_device.h"
#include "reader/tone_chart.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace linvora {

namespace {

const QString kSaveTitle = QStringLiteral("保存录音");
const QString kRecordFirst = QStringLiteral("请先点击左侧的“录音”按钮，录制你的句子发音！\r\r\r"
                                            "录完自己的发音后，可进行播放与保存！");

const QString kUnsavedRecording = QStringLiteral("你的录音还没有保存，退出后就没有了！\r\r\r"
                                                 "点击“是”保存录音，点击“否”不保存并退出，"
                                                 "点击“取消”继续学习。");

// One chooser for every panel, held in a function-local static; it stays empty until
// setSaveFileChooser stores one, and askForSaveFile uses the file dialog while it is empty.
RecordingPanel::SaveFileChooser& saveFileChooser() {
    static RecordingPanel::SaveFileChooser chooser;
    return chooser;
}

QString askForSaveFile(QWidget* parent, const QString& suggested) {
    if (saveFileChooser())
        return saveFileChooser()(parent, suggested);
    return QFileDialog::getSaveFileName(parent, kSaveTitle, suggested,
                                        QStringLiteral("WAV files (*.wav);;All files (*)"));
}

// A null name leaves the label without an object name, for the captions this file does not keep.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
              const QColor& color) {
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setFont(ui::pixelFont(QStringLiteral("宋体"), 12));
    ui::setColors(l, QColor(), color);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setFont(ui::pixelFont(QStringLiteral("黑体"), 13, true));
    b->setCursor(Qt::PointingHandCursor);
    // The reader's buttons, smaller.
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; border: 1px solid #7fa7d9; border-radius: 6px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4f86c6, stop:1 #23508c); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #6aa0df, stop:1 #2f64a8); }"
        "QPushButton:pressed { background: #1b3f70; }"
        "QPushButton:disabled { color: #8795a6; border-color: #44546a; background: #26384a; }"));
    return b;
}

} // namespace

void RecordingPanel::setSaveFileChooser(SaveFileChooser chooser) {
    saveFileChooser() = std::move(chooser);
}

// The counters are held through shared pointers that each job and finished handler copies, so a
// job can still read its counter after the panel is gone.
RecordingPanel::RecordingPanel(QWidget* parent)
    : QWidget(parent), m_referenceRequest(std::make_shared<std::atomic<int>>(0)),
      m_recordingRequest(std::make_shared<std::atomic<int>>(0)) {
    setObjectName(QStringLiteral("pnlrec"));
    // Capture runs on the engine's thread; the recording takes the samples under its lock.
    m_device = std::make_unique<EngineRecordingDevice>(
        [this](const char* data, qsizetype size) { m_recording->appendCaptured(data, size); });
    m_recording = std::make_unique<VoiceRecording>(*m_device);
    // Analysis stays on one thread, leaving the other core to the reader.
    m_analysis.setMaxThreadCount(1);

    // The controls must exist before the connections below and before setUpInputs fills the combo
    // box.
    buildControls();
    m_PosTimer.setInterval(1000);
    connect(&m_PosTimer, &QTimer::timeout, this, &RecordingPanel::PosTimerTimer);
    connect(m_bRecord, &QPushButton::clicked, this, &RecordingPanel::bRecordClick);
    connect(m_bPlay, &QPushButton::clicked, this, &RecordingPanel::bPlayClick);
    connect(m_bSave, &QPushButton::clicked, this, &RecordingPanel::bSaveClick);
    connect(m_ComboBox1, &QComboBox::currentIndexChanged, this, &RecordingPanel::ComboBox1Change);
    connect(m_TrackBar1, &QSlider::valueChanged, this, &RecordingPanel::TrackBar1Change);

    // Without a usable input the panel stays hidden, and setReference then does nothing.
    m_available = setUpInputs();
    setVisible(m_available);
}

RecordingPanel::~RecordingPanel() {
    // Capture must end before the recording it writes into goes; a queued analysis
    // need not start.
    m_device->stopCapture();
    ++*m_referenceRequest;
    ++*m_recordingRequest;
}

void RecordingPanel::buildControls() {
    setFixedSize(262, 308);
    setAutoFillBackground(true);
    // The colour of the side panel the reader puts it in.
    ui::setColors(this, QColor(0x18, 0x22, 0x2e), Qt::white);

    m_Bevel1 = new QFrame(this);
    m_Bevel1->setObjectName(QStringLiteral("Bevel1"));
    m_Bevel1->setGeometry(24, 8, 214, 24);
    m_Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_Bevel1->setLineWidth(1);
    // The red bar starts 0 wide and refresh sets it to the recording's barWidth; m_lPos, made
    // after it, lies over it and carries the status text.
    m_lblprogro = new QLabel(m_Bevel1);
    m_lblprogro->setObjectName(QStringLiteral("lblprogro"));
    m_lblprogro->setGeometry(1, 1, 0, 22);
    m_lblprogro->setAutoFillBackground(true);
    ui::setColors(m_lblprogro, Qt::red, Qt::red);
    m_lPos = label(m_Bevel1, "lPos", kRecordPrompt, QRect(1, 1, 212, 22), Qt::yellow);
    m_lPos->setAlignment(Qt::AlignCenter);

    m_bRecord = button(this, "bRecord", QStringLiteral("录音"), QRect(24, 40, 60, 26));
    m_bPlay = button(this, "bPlay", QStringLiteral("播放"), QRect(90, 40, 60, 26));
    m_bSave = button(this, "bSave", QStringLiteral("保存录音"), QRect(156, 40, 82, 26));

    // The chart and the hint share the spot at (11,74); analyseRecording swaps them once there is
    // a recording.
    m_chart = new ToneChart(this);
    m_chart->move(11, 74);
    // Shown once there is a recording to compare; until then a line says what it is for.
    m_chart->hide();
    m_toneHint = label(this, "tone_hint", QStringLiteral("录完音，这里会画出原声和你的声调。"),
                       QRect(11, 74, 240, 80), QColor(0x9f, 0xb3, 0xc8));
    m_toneHint->setAlignment(Qt::AlignCenter);
    m_toneHint->setWordWrap(true);

    m_pnl_rec = new QWidget(this);
    m_pnl_rec->setObjectName(QStringLiteral("pnl_rec"));
    m_pnl_rec->setGeometry(0, 162, 262, 146);
    label(m_pnl_rec, nullptr, QStringLiteral("　录音设备："), QRect(8, 6, 200, 18), Qt::white);
    m_ComboBox1 = new QComboBox(m_pnl_rec);
    m_ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_ComboBox1->setAccessibleName(QStringLiteral("录音设备"));
    m_ComboBox1->setGeometry(16, 26, 230, 22);
    m_ComboBox1->setFont(ui::pixelFont(QStringLiteral("宋体"), 12));
    m_lblsoundinfo = label(m_pnl_rec, "lblsoundinfo", QString(), QRect(16, 52, 230, 18), Qt::white);
    label(m_pnl_rec, nullptr, QStringLiteral("　录音音量："), QRect(8, 76, 200, 18), Qt::white);
    m_TrackBar1 = new QSlider(Qt::Horizontal, m_pnl_rec);
    m_TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    m_TrackBar1->setAccessibleName(QStringLiteral("录音音量"));
    m_TrackBar1->setGeometry(16, 96, 230, 22);
    m_TrackBar1->setRange(0, 100);
    // 50 only until UpdateInputInfo shows the selected input's level.
    m_TrackBar1->setValue(50);
    m_lblsound = label(m_pnl_rec, "lblsound", QString(), QRect(16, 122, 230, 18), Qt::white);
}

bool RecordingPanel::setUpInputs() {
    AudioEngine& engine = AudioEngine::instance();
    if (!engine.recordingAvailable())
        return false;
    const QList<CaptureInput> inputs = engine.captureInputs();
    if (inputs.isEmpty())
        return false;
    // The last input the engine reports enabled is chosen, or the last input when none is.
    int selected = int(inputs.size()) - 1;
    {
        // Blocked so that filling and selecting do not call ComboBox1Change; selectInput runs once
        // below instead.
        const QSignalBlocker blocker(m_ComboBox1);
        for (int i = 0; i < inputs.size(); ++i) {
            // The system's own input when it cannot list its devices.
            m_ComboBox1->addItem(inputs[i].name.isEmpty() ? QStringLiteral("默认录音设备")
                                                          : inputs[i].name);
        }
        for (int i = 0; i < inputs.size(); ++i) {
            if (inputs[i].enabled)
                selected = i;
        }
        m_ComboBox1->setCurrentIndex(selected);
    }
    // The panel is available only when the engine accepts the selection and the input's details
    // can be shown.
    return selectInput();
}

void RecordingPanel::ComboBox1Change() {
    selectInput();
}

bool RecordingPanel::selectInput() {
    // The engine switches every other input off.
    if (!AudioEngine::instance().selectCaptureInput(m_ComboBox1->currentIndex()))
        return false;
    return UpdateInputInfo();
}

bool RecordingPanel::UpdateInputInfo() {
    const QList<CaptureInput> inputs = AudioEngine::instance().captureInputs();
    const int index = m_ComboBox1->currentIndex();
    // An empty combo box gives index -1, and a list shorter than when it was filled can leave the
    // index past its end; both count as failure.
    if (index < 0 || index >= inputs.size())
        return false;
    const CaptureInput& input = inputs[index];
    {
        // Showing the level must not write it back rounded.
        const QSignalBlocker blocker(m_TrackBar1);
        // levelSliderPosition maps the input's volume to the slider's 0..100 scale; the label then
        // shows the position the slider took.
        m_TrackBar1->setValue(levelSliderPosition(input.volume));
    }
    m_lblsound->setText(QStringLiteral("录音音量：") + QString::number(m_TrackBar1->value()));
    m_lblsoundinfo->setText(captureInputTypeText(input.typeCode()));
    return true;
}

void RecordingPanel::TrackBar1Change() {
    // The slider's 0..100 becomes the engine's 0..1 level: 50 sets 0.5.
    const int position = m_TrackBar1->value();
    AudioEngine::instance().setCaptureInputVolume(m_ComboBox1->currentIndex(),
                                                  float(position) / 100.0f);
    m_lblsound->setText(QStringLiteral("录音音量：") + QString::number(position));
}

bool RecordingPanel::shouldShow() const {
    // Also false when UpdateInputInfo found the input's type to be the unknown one.
    return m_available && m_lblsoundinfo->text() != kUnknownInputType;
}

void RecordingPanel::bRecordClick() {
    // Read before the click so handle can tell whether this click started or stopped a recording.
    const bool wasRecording = m_recording->isRecording();
    handle(m_recording->recordClicked(), wasRecording);
}

void RecordingPanel::bPlayClick() {
    handle(m_recording->playClicked(), m_recording->isRecording());
}

void RecordingPanel::bSaveClick() {
    handle(m_recording->saveClicked(), m_recording->isRecording());
}

void RecordingPanel::PosTimerTimer() {
    // Read before tick so a recording the tick ends is analysed just as one the button stops.
    const bool wasRecording = m_recording->isRecording();
    handle(m_recording->tick(), wasRecording);
}

bool RecordingPanel::readerMayClose() {
    if (!m_recording->hasUnsavedRecording())
        return true;
    // Stopping goes through bRecordClick so the recording is analysed and the controls refresh; it
    // may then no longer count as unsaved, hence the second check.
    if (m_recording->isRecording())
        bRecordClick();
    if (!m_recording->hasUnsavedRecording())
        return true;
    // 是 closes only when the save succeeds, 否 closes without saving, and any other answer keeps
    // the reader open.
    const ui::BoxAnswer answer =
        ui::askYesNoCancel(this, QStringLiteral("录音说明！"), kUnsavedRecording);
    if (answer == ui::BoxAnswer::Yes)
        return saveRecording();
    return answer == ui::BoxAnswer::No;
}

void RecordingPanel::readerClosing() {
    m_recording->readerClosing();
    // Both counters move on, so no analysis still queued or running draws on the chart.
    ++*m_referenceRequest;
    ++*m_recordingRequest;
    refresh();
}

void RecordingPanel::handle(PanelAction action, bool wasRecording) {
    const bool recording = m_recording->isRecording();
    // Only the step from not recording to recording restarts the timer and clears the old
    // recording line; the reference line stays.
    if (recording && !wasRecording) {
        // A new recording: its time counts from now, and the old line goes.
        m_PosTimer.start();
        m_chart->setRecording({});
    }
    // refresh runs first so the controls show the new state before analysis starts and before any
    // message box.
    refresh();
    if (wasRecording && !recording)
        analyseRecording();

    switch (action) {
    case PanelAction::None:
        break;
    case PanelAction::RecordFirstToPlay:
        ui::information(this, QStringLiteral("播放说明！"), kRecordFirst);
        break;
    case PanelAction::RecordFirstToSave:
        ui::information(this, QStringLiteral("保存说明！"), kRecordFirst);
        break;
    case PanelAction::CannotRecord:
        ui::error(this, QStringLiteral("录音"),
                  QStringLiteral("不能录音，请检查您的声卡设备或相关驱动是否正确安装!"));
        break;
    case PanelAction::CannotPlay:
        ui::error(this, QStringLiteral("录音"),
                  QStringLiteral("不能创建录音，请检查您的声卡设备或相关驱动是否正确安装!"));
        break;
    case PanelAction::ChooseSaveFile:
        // A cancelled or failed save leaves the recording unsaved; a failed write has already
        // shown its error.
        saveRecording();
        break;
    }
}

void RecordingPanel::refresh() {
    m_bRecord->setText(m_recording->recordCaption());
    m_lblprogro->resize(m_recording->barWidth(), m_lblprogro->height());
    m_lPos->setText(m_recording->status());
    m_bPlay->setEnabled(m_recording->playEnabled());
    m_bSave->setEnabled(m_recording->saveEnabled());
    // The timer follows the recording's own timerRunning, whatever handle started.
    if (!m_recording->timerRunning())
        m_PosTimer.stop();
    else if (!m_PosTimer.isActive())
        m_PosTimer.start();
}

bool RecordingPanel::saveRecording() {
    QString path =
        askForSaveFile(this, userFiles::recordingsFolder() + QStringLiteral("/我的录音.wav"));
    if (path.isEmpty())
        return false;
    // A name typed without a suffix gets .wav; any suffix the pupil typed stays.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".wav");
    QString why;
    // why receives the reason for a failure, shown on the error's second line.
    if (!writeFileAtomically(path, m_recording->image(), &why)) {
        ui::error(
            this, kSaveTitle,
            QStringLiteral("不能保存录音文件“%1”。\r%2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    // Only a successful write marks the recording saved, so readerMayClose asks again after a
    // failure.
    m_recording->recordingSaved();
    return true;
}

void RecordingPanel::analyseRecording() {
    const QByteArray image = m_recording->image();
    // An image no longer than the WAV header holds no samples, so the hint stays and nothing is
    // queued.
    if (image.size() <= kWavHeaderSize)
        return;
    m_toneHint->hide();
    m_chart->show();
    // The image is captured by value, so the analysis thread never reads m_recording while a new
    // recording may be written into it.
    startAnalysis([image] { return pitchContourOfImage(image); }, false);
}

void RecordingPanel::setReference(const QString& recordingFile, double startSeconds,
                                  double endSeconds) {
    if (!m_available)
        return;
    startAnalysis(
        [recordingFile, startSeconds, endSeconds] {
            return pitchContourOfFile(recordingFile, startSeconds, endSeconds);
        },
        true);
}

void RecordingPanel::startAnalysis(std::function<PitchContour()> job, bool reference) {
    // A reference to the member slot, so the new watcher takes the place of the old one of the
    // same kind.
    QFutureWatcher<PitchContour>*& watcher = reference ? m_referenceWatcher : m_recordingWatcher;
    const std::shared_ptr<std::atomic<int>> latest =
        reference ? m_referenceRequest : m_recordingRequest;
    if (watcher) {
        // Cut off from this panel before deletion so its finished signal cannot reach the chart;
        // its job still runs, or skips its work once the counter moves below.
        watcher->disconnect(this);
        watcher->deleteLater();
    }
    // The number this request is known by; any later request of the same kind makes it stale.
    const int request = ++*latest;
    watcher = new QFutureWatcher<PitchContour>(this);
    QFutureWatcher<PitchContour>* mine = watcher;
    connect(mine, &QFutureWatcherBase::finished, this, [this, mine, reference, latest, request] {
        // Stale when another request of this kind came after it, even if this one finished first.
        if (latest->load() != request)
            return;
        const PitchContour contour = mine->future().result();
        if (reference)
            m_chart->setReference(contour);
        else
            m_chart->setRecording(contour);
        emit contoursChanged();
    });
    // The pool has one thread, so jobs run one at a time in the order they were queued.
    watcher->setFuture(QtConcurrent::run(&m_analysis, [latest, request, job = std::move(job)] {
        // A newer request of the same kind came while this one waited.
        if (latest->load() != request)
            return PitchContour();
        return job();
    }));
}

} // namespace linvora
