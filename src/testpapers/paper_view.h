// The scrolling paper both test windows show: each entry of a TestPaper is built
// top to bottom by the builder registered for its type, and the answer controls
// keep their expected answer ("hint") and their current verdict ("verdict") as
// properties, so marking reads them straight off the controls.
#pragma once

#include "data/settings.h"
#include "testpapers/test_paper.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <map>
#include <memory>

namespace linvora {

// Fonts and paper colour of a paper; sizes A..E are points, as the settings keep them.
struct PaperStyle {
    QString fontName = QStringLiteral("宋体");
    TestFontSizes sizes{20, 20, 18, 18, 18};
    QColor paper = Qt::white;
    // A blank copy for printing: black on white, no answer controls, listening
    // buttons or re-link buttons, "﹏_" shown as "___", writing lines for answers.
    bool printCopy = false;

    // The print copy's style: every text in 宋体 at `points`.
    static PaperStyle forPrint(int points);

    // Pixel size of a point size.
    static int pixels(int points) { return (points * 4 + 1) / 3; }
    QFont questionFont() const;     // titles, body text, blanks: B − 1
    QFont singleChoiceFont() const; // single-choice options, written answers: C
    QFont multiChoiceFont() const;  // multiple-choice options: D
    QFont trueFalseFont() const;    // true/false lists: E − 1
    QFont headingFont() const;      // section headings: 微软雅黑 A + 2, bold
    QFont passageTitleFont() const; // reading-passage titles: B + 1
};

// What a builder works with: the paper surface, its width, the entry number n of
// the entry being built (for "lbl_pnl" + n) and where answer controls are handed in.
// The layout's window width FW is the paper's own width W too: whatever holds the
// paper (the main window, a print copy's hidden area), nothing of it may lie
// outside the paper.
class PaperView;
struct BuildContext {
    PaperView* view = nullptr;
    QWidget* paper = nullptr;
    const PaperStyle* style = nullptr;
    int width = 0; // W, the width of the paper area
    PaperKind kind = PaperKind::LessonTest;
    int entryNo = 0;    // n, from 1
    int entryIndex = 0; // position of the entry in the paper
};

// Builds one entry at `top` and returns the top of the next entry.
using EntryBuilder = std::function<int(BuildContext& context, const TestEntry& entry, int top)>;

// Builders by question type; a type without a builder is left out of the paper.
class BuilderRegistry {
public:
    void add(QuestionType type, EntryBuilder builder) { m_builders[type] = std::move(builder); }
    const EntryBuilder* find(QuestionType type) const;
    bool contains(QuestionType type) const { return find(type) != nullptr; }

    // A builder for every question type.
    static BuilderRegistry standard();

private:
    std::map<QuestionType, EntryBuilder> m_builders;
};

// What an answer control is, which decides how handing in marks it.
enum class AnswerKind {
    Blank,     // edit of types 1, 2 (verdict 100 / −1) and 11, 12 (−100, by hand)
    Statement, // true/false list (100 / −1)
    Panel,     // single choice, multiple choice, line matching (100 / 0)
    Word,      // a word of a strike-out pair (100 / −1 / −2 / −3)
    Essay,     // written-answer box, always marked by hand
};

// The vertical extent of one built entry on the paper.
struct EntryBand {
    int entryIndex = 0;
    QuestionType type = QuestionType::SectionHeading;
    int top = 0;
    int bottom = 0; // exclusive
};

// One answer control of the paper.
struct AnswerControl {
    QWidget* widget = nullptr;
    AnswerKind kind = AnswerKind::Blank;
    int entryIndex = 0;  // in TestPaper::entries
    int answerIndex = 0; // k-th marker, option panel or word of the entry
};

// Property names the answer controls carry.
inline constexpr char kHintProperty[] = "hint";
inline constexpr char kVerdictProperty[] = "verdict";
// The question type of a title label ("lbl_pnl" + n).
inline constexpr char kEntryTypeProperty[] = "entryType";
// Points the entry of a control loses when it is wrong (test papers).
inline constexpr char kPointsProperty[] = "points";

// Title and text of the box for an entry whose markers and answers differ in number.
inline QString markerMismatchTitle() {
    return QStringLiteral("特别说明！");
}
inline QString markerMismatchText() {
    return QStringLiteral("题目的答案数量和括号数量不匹配，请核实一下！");
}

class PaperView : public QScrollArea {
    Q_OBJECT
public:
    // Scrolling steps of the paper, in pixels.
    static constexpr int kScrollStep = 10;
    // The first entry starts this far below the header's separator line (or the
    // top of the paper when there is no header).
    static constexpr int kFirstTop = 28;
    // A print copy's next question starts this far below the last one.
    static constexpr int kPrintGap = 14;

    explicit PaperView(QWidget* parent = nullptr,
                       BuilderRegistry registry = BuilderRegistry::standard());

    void setStyle(const PaperStyle& style) { m_style = style; }
    const PaperStyle& style() const { return m_style; }

    // Builds the paper at the current width, replacing any paper shown before.
    // `header` (the window's title and separator line) is put at the top of the
    // new paper and the first entry starts kFirstTop below `lineTop`.
    void build(const TestPaper& paper);
    void build(const TestPaper& paper, QWidget* header, int lineTop);
    // Papers are built this wide instead of the viewport's width (a print copy
    // that is never shown); 0 follows the viewport.
    void setPaperWidth(int width) { m_paperWidth = width; }
    // The paper colour, for this paper and the ones built after it.
    void setPaperColour(const QColor& colour);
    PaperKind kind() const { return m_kind; }
    // Whether the paper shown has been handed in; building a new one clears it.
    bool isHandedIn() const { return m_handedIn; }
    void setHandedIn() { m_handedIn = true; }

    QWidget* paper() const { return m_paper; }
    const QList<AnswerControl>& answerControls() const { return m_controls; }
    // Where each built entry lies, top to bottom (entries that built nothing have none).
    const QList<EntryBand>& entryBands() const { return m_bands; }
    // Called by builders for each answer control they create, in creation order.
    void addAnswerControl(QWidget* widget, AnswerKind kind, int entryIndex, int answerIndex = 0);

    // Wheel turns over `widget` (and whatever it holds) scroll the paper one step
    // per notch; the paper and its controls are watched already.
    void watchWheel(QWidget* widget);
    // One step per notch: a turn towards the user (negative delta) scrolls down.
    void scrollByWheel(int angleDeltaY);

signals:
    // A listening button was pressed: play this clip on the window's stream.
    void clipRequested(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makePrintCopy(QWidget* surface);

    BuilderRegistry m_registry;
    PaperStyle m_style;
    QWidget* m_paper = nullptr;
    QList<AnswerControl> m_controls;
    QList<EntryBand> m_bands;
    PaperKind m_kind = PaperKind::LessonTest;
    bool m_handedIn = false;
    int m_paperWidth = 0;
    int m_wheelRest = 0;
};

namespace paper_detail {

// Word-wrapped text drawn from the very layout the blanks are measured on, so the
// answer controls sit exactly over their markers.
class WrappedText : public QWidget {
    Q_OBJECT
public:
    WrappedText(QWidget* parent, const QString& text, const QFont& font, const QColor& color,
                int width);
    ~WrappedText() override;
    QString text() const { return m_text; }
    // Where the text position `position` + `offset` is drawn, measured on the line
    // holding `position` (a bracket at a line end stays on its line): x, line top
    // and line height in this widget's coordinates.
    QRect cursorRect(int position, int offset = 0) const;
    int lineOf(int position) const;
    int lineCount() const;
    int lineHeight() const { return m_lineHeight; }
    // Characters that are laid out but not drawn (a marker under its blank).
    void hideRange(int start, int length);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_color;
    int m_lineHeight = 0;
    QList<QTextLayout::FormatRange> m_hidden;
    std::unique_ptr<QTextLayout> m_layout;
};

} // namespace paper_detail

} // namespace linvora
