// What the lesson test window and the test paper window share: the paper with its
// title and separator line, the result and answer-key panel on the right, the
// clock, the paper colour and the handwriting pad button. The two windows differ
// in where their file comes from, their buttons and how they hand in.
#pragma once

#include "record/learning_events.h"
#include "testpapers/hand_in.h"
#include "testpapers/paper_clock.h"
#include "testpapers/paper_print.h"
#include "testpapers/paper_view.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace linvora {

class AudioStream;

// What a test window needs from the main window.
struct TestWindowServices {
    // The stream that plays listening clips and the score sound (TestStream in
    // the lesson test, VoiceStream in the test paper).
    AudioStream* stream = nullptr;
    // The paper colour chosen with the 背景 button, kept for later papers.
    std::function<void(const QColor&)> paperColourChosen;
    // Starts the handwriting pad, or closes it when it is running.
    std::function<void()> togglePad;
    // The pictures of the window's buttons: "test_background", "test_pad",
    // "test_print", "test_help", "test_handin", "test_exit".
    std::function<QIcon(const QString&)> icon;
    // What the learning record calls this paper: its lesson (a test paper's
    // volume only), the kind and the paper's name.
    record::LessonRef lesson;
    record::Source source = record::Source::LessonTest;
    QString paperName;
};

class TestWindow : public QWidget {
    Q_OBJECT
public:
    // The panel on the right is this wide once the paper is handed in.
    static constexpr int kKeyPanelWidth = 200;
    // The print copy is laid out this wide and fitted to the page; its first
    // question starts this far down.
    static constexpr int kPrintWidth = 740;
    static constexpr int kPrintTop = 46;

    TestWindow(const TestWindowServices& services, QWidget* parent);
    ~TestWindow() override;

    // Reads the paper and builds it (FormShow). A file that cannot be read shows
    // the error box and closes the window; false then.
    bool buildPaper(const PaperStyle& style);

    PaperView* paperView() const { return m_sbox; }
    PaperClock& clock() { return m_clock; }
    QPlainTextEdit* keyMemo() const { return m_txtkey; }
    bool isHandedIn() const { return m_sbox->isHandedIn(); }
    // A built paper as the printing takes it.
    static PrintedPaper printedPaper(const PaperView& view, const QString& title);
    // The title printed above the paper.
    virtual QString printTitle() const = 0;

    // The 背景 button: a colour dialog for the paper colour.
    void btnbgClick();
    // A print size of the 打印 menu: a blank copy of the paper in 宋体 at
    // `points`, shown in the print preview.
    void printAt(int points);
    // The blank copy printAt prints; null when the file can no longer be read
    // (the window has then shown why and closed).
    std::unique_ptr<PaperView> makePrintCopy(int points);
    QMenu* popprint() const { return m_popprint; }
    // The paper as answered and marked, with the score, the time and the key, as
    // a PDF for the parent (after hand-in).
    bool exportAnswerSheet(const QString& path, QString* error = nullptr);
    void btnreportClick();
    // The 交卷 button.
    virtual void btnkeyClick() = 0;

signals:
    // Emitted when the window has closed itself (error, 退出).
    void closed();

protected:
    // The paper to build: read by the window kind from its own file.
    virtual TestPaper readPaper() const = 0;
    // Header height above the separator line: 70 in the lesson test, 89 in the
    // test paper (whose title is shown elsewhere).
    virtual int titleHeight() const = 0;
    // After the paper is built: start the clock, place buttons.
    virtual void paperBuilt() = 0;
    // The result line of the answer sheet.
    virtual QString resultText() const = 0;

    // The shared part of handing in: stop the clock, open the key panel, mark the
    // paper and fill in the counts. Returns what was marked.
    std::optional<HandInResult> markPaper();
    void playScoreSound(const HandInResult& result);
    // Tells the learning record the answers and the score of a marked paper.
    void recordResult(const HandInResult& result);
    void showHandInNote();

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // A button with its picture `icon` ("test_" + icon from the services).
    QToolButton* makeButton(const char* name, const QString& caption, const QString& hint,
                            const QString& icon);
    void layoutParts();

    TestWindowServices m_services;
    PaperView* m_sbox = nullptr;
    QLabel* m_lblbiaoti = nullptr;
    QWidget* m_shpline = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_pnlkey = nullptr;
    QWidget* m_pnlscore = nullptr;
    QLabel* m_lbl_right = nullptr;
    QLabel* m_lbl_wrong = nullptr;
    QLabel* m_lbl_heshi = nullptr;
    QLabel* m_Label3 = nullptr;
    QLabel* m_lbl_pingjia = nullptr;
    QPlainTextEdit* m_txtkey = nullptr;
    QPushButton* m_btnreport = nullptr;
    QMenu* m_popprint = nullptr;
    std::optional<HandInResult> m_result;
    // The questions of the paper shown, for what the learning record keeps of them.
    std::vector<TestEntry> m_entries;
    PaperClock m_clock;
    int m_keyWidth = 0;
    int m_top = 0; // where the paper area starts (below a toolbar)
};

} // namespace linvora
