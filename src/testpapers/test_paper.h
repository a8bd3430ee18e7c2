// The tests a pupil takes, read from XML: a volume's lesson tests (one file, the
// lesson's elements picked by a section filter) and the comprehensive papers (one
// file per paper). Each question element becomes one TestEntry with its values
// decoded, its markers found, its media resolved and its answer key checked, so
// the question layout and the marking never look at the XML themselves.
#pragma once

#include "data/data_layout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace linvora {

// Title and text of the box shown when a test file is missing or cannot be read.
inline QString testFileErrorTitle() {
    return QStringLiteral("测试文件丢失或损坏");
}
inline QString testFileErrorText() {
    return QStringLiteral("没有找到本测试文件！\n请重新安装软件，或与客服联系。");
}

// Files larger than this are treated as unreadable; a real paper is tens of KB.
inline constexpr qint64 kMaxTestFileBytes = 8 * 1024 * 1024;

// The question types, numbered as the files number them (`ty`).
enum class QuestionType {
    BracketBlanks = 1,        // "(  " blanks, marked automatically
    UnderlineBlanks = 2,      // "﹏_" blanks, marked automatically
    SingleChoice = 3,         // options A..D, one letter
    MultipleChoiceRows = 4,   // options A..F, one per row
    MultipleChoiceRow = 5,    // options A..F in one row, no picture
    LineMatching = 6,         // items (1)..(8), two columns
    StrikeOut = 7,            // a sentence with one or two word pairs
    TrueFalse = 8,            // "(     " statements, "√" or "×"
    WrittenAnswer = 9,        // marked by hand
    ReadingPassage = 10,      // no answer
    OpenBracketBlanks = 11,   // like 1, marked by hand
    OpenUnderlineBlanks = 12, // like 2, marked by hand
    SectionHeading = 13,      // resets the numbering
    UnderlinedPassage = 14,   // no answer
    FilledPassage = 15,       // "_______" shown filled in
};

// Lesson tests read `item13` only where the format lists it and never use it;
// comprehensive papers score with it.
enum class PaperKind { LessonTest, Comprehensive };

// Where a question picture stands relative to the text (`item11`). `Other` is a
// word the layout does not know: the picture stays top left.
enum class PicturePlacement { Left, Right, Top, Bottom, Other };

// What is wrong with an entry's key; the reader logs it. An entry whose markers
// and answers differ in number cannot be laid out: the layout shows its
// "特别说明！" box and skips it. One with a bad key is shown and marked as it
// stands, so it can never be right. Either keeps its answer-key line.
enum class EntryProblem {
    None,
    MarkerCountMismatch, // markers in the text ≠ answers in the list
    BadAnswerKey,        // the key names no valid option, link, word or verdict
};

// The attributes a question element may carry, in the order the reader reads them.
enum class EntryAttribute {
    Ty,
    Item12,
    Item11,
    Bt,
    Item1,
    Item2,
    Item3,
    Item4,
    Item5,
    Item6,
    Item7,
    Item8,
    Item9,
    Item13,
    TopicSnd,
    SndType
};
QString attributeName(EntryAttribute attribute);

// The texts of the marker a type places in `item1`, or empty for types without one.
QString markerFor(QuestionType type);

// One option of a choice question.
struct ChoiceOption {
    QString text;
    // Type 3 only: resolved clip when the text names a recording (".mp3" in any
    // case); the layout shows a listening button instead of the text then.
    bool isSound = false;
    QString clip;
    // Type 3 only: resolved picture when the text names one (".jpg" or ".png" in
    // any case, which wins over ".mp3"); empty when the name cannot be a file name.
    bool isPicture = false;
    QString picture;
};

// One question element of a paper.
struct TestEntry {
    // Where it came from: the element's name and its position among the document
    // element's child elements (0-based), for messages.
    QString elementName;
    int elementIndex = 0;

    QuestionType type = QuestionType::SectionHeading;

    // Decoded values. Only the attributes the type reads are filled; the others
    // stay empty even when the element carries them. items[i] is `item{i}`
    // (items[0] and items[10] are never used; item13 is kept as stored).
    QString title; // bt
    std::array<QString, 14> items;
    QString topicSound; // topicsnd
    QString soundStyle; // snd_type

    const QString& body() const { return items[1]; }
    const QString& pointsText() const { return items[13]; }

    // Picture: name and placement word as stored, whether the question shows it,
    // and its file (empty when the name cannot be a file name).
    bool hasPicture = false;
    PicturePlacement placement = PicturePlacement::Other;
    QString picturePath;

    // Listening clip of the question (types 1, 2, 3, 11, 12), empty when none.
    // For snd_type "词语" without a picture it is the word recording.
    QString questionClip;

    // Blank and statement markers (types 1, 2, 8, 11, 12, 15): positions in
    // body() of each marker, in order, counted in UTF-16 units of the decoded
    // text (a CR LF counts two); `marker` is the text searched for.
    QString marker;
    QList<int> markerPositions;
    // The "|"-separated answers (types 1, 2, 8, 11, 12, 15) or phrases (14).
    QStringList answers;

    // Choice questions (3, 4, 5): the options from A on, and the correct ones as
    // 0-based option indexes (one for type 3). Type 3 also has its column count
    // (`item7`; 1 when it is not a number).
    std::vector<ChoiceOption> options;
    QList<int> correctOptions;
    int optionColumns = 1;

    // Line matching (6): rows (2..4, from the key's length) and the keyed links,
    // smaller number first (none for a bad key).
    int matchingRows = 0;
    std::vector<std::pair<int, int>> matchingLinks;
    // Strike-out (7): one or two word pairs; the words to strike, 1 = item2,
    // 2 = item3, 3 = item5, 4 = item6.
    int wordPairs = 0;
    QList<int> struckWords;

    // Running number for the answer key (0 for types that take none).
    int number = 0;
    // Points of a comprehensive paper; a lesson test reads `item13` for some
    // types but scores in percent and ignores these.
    // `item13` as a whole number of points; 0 when it is not a plain decimal
    // number such as "abc", "-5" or "" (pointsValid is then false). A negative or
    // non-numeric value would otherwise add points or break the 100 total, so it
    // counts nothing.
    int points = 0;
    bool pointsValid = false;

    EntryProblem problem = EntryProblem::None;
    QString problemDetail;

    // Answers the pupil gives: blanks, statements or word pairs; 1 for one choice,
    // matching or written answer; 0 for types without answer.
    int answerCount() const;
    // Whether the type is marked automatically (1..8) or by hand (9, 11, 12).
    bool isAutoMarked() const;
    bool isHandMarked() const;
    // Points this entry can lose in a comprehensive paper: points × answerCount()
    // for blanks, statements and word pairs, points for the whole-question types,
    // 0 for hand-marked and answerless types.
    int possibleLoss() const;
    // The entry's line in the answer key, without the final "|" → "，" step
    // (answerKeyText does that); empty for types without a line.
    QString answerKeyLine() const;
};

// The paper stopped at an element lacking an attribute its type reads.
struct ReadStop {
    int elementIndex = 0;
    QString elementName;
    EntryAttribute attribute = EntryAttribute::Ty;
    QString message() const;
};

struct TestPaper {
    PaperKind kind = PaperKind::LessonTest;
    // False when the file is missing, too large or not XML: show the
    // testFileError box and build nothing. `fileError` says why, for the log.
    bool fileOk = false;
    QString fileError;
    std::vector<TestEntry> entries;
    // Set when reading stopped early; the entries before that element are kept.
    std::optional<ReadStop> stop;
    // Elements left out (an unknown `ty`), one message each.
    QStringList skipped;
};

// How a file is read: which elements are taken and which media folder the
// pictures and clips come from (the volume {N} of a lesson test, the book {V}
// of a comprehensive paper's menu group).
struct TestPaperOptions {
    PaperKind kind = PaperKind::LessonTest;
    // Elements whose name contains this text are taken; empty takes every child.
    QString sectionFilter;
    DataLayout layout;
    int mediaBook = 1;
};

// "c" + unit + "s" + lesson, without padding: unit 3, lesson 12 → "c3s12". The
// filter is a containment test, so "c1s1" also takes c1s10..c1s19: the lesson
// test files are written to work with exactly that.
QString lessonSectionFilter(int unitNo, int lessonNo);
bool matchesSectionFilter(const QString& elementName, const QString& filter);

// The comprehensive papers of a volume: names of the *.xml files (any case) in
// ceshi\book{V}, without extension, in natural order ("第2套" before "第10套").
QStringList listComprehensivePapers(const DataLayout& layout, int book);

// Readers. A missing file gives fileOk false; a lesson without elements an empty
// paper. Reading stops (stop set, qWarning) at an element lacking an attribute.
TestPaper readLessonTest(const DataLayout& layout, int book, int unitNo, int lessonNo);
TestPaper readComprehensivePaper(const DataLayout& layout, int book, const QString& paperName);
TestPaper readTestPaperFile(const QString& path, const TestPaperOptions& options);
TestPaper readTestPaperText(const QByteArray& bytes, const TestPaperOptions& options);
TestPaper readTestPaperDocument(const pugi::xml_document& doc, const TestPaperOptions& options);

// The whole answer key: the entries' lines joined by line breaks, every "|"
// replaced by "，".
QString answerKeyText(const TestPaper& paper);

// Parts of a "|"-separated list: empty parts kept, an empty value has none.
QStringList splitList(const QString& value);
// Non-overlapping positions of `marker` in `text`, left to right.
QList<int> findMarkers(const QString& text, const QString& marker);

} // namespace linvora
