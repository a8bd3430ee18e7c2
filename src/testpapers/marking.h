// Marking a paper without its controls: the verdict each kind of answer keeps while
// the pupil works, and what handing the paper in counts, scores and plays.
#pragma once

#include "testpapers/test_paper.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace linvora {

// Verdicts as the answer controls keep them.
namespace verdict {
inline constexpr int kRight = 100;
inline constexpr int kBlankWrong = -1;   // blanks and true/false lists, also untouched
inline constexpr int kHandMarked = -100; // open blanks
inline constexpr int kPanelWrong = 0;    // choice and matching panels
inline constexpr int kFirstOfPair = -2;  // strike-out: the word that should be struck
inline constexpr int kSecondOfPair = -3; // strike-out: the other word, not counted
} // namespace verdict

// The pupil's text and the answer are compared after this: full-width digits and
// ！，？；“”。 become their ASCII forms and blanks (ASCII and ideographic) go, so
// "１２, 3" answers "12，3". Letter case still counts.
QString normaliseBlank(const QString& text);
int blankVerdict(const QString& typed, const QString& answer);

// A true/false list: the chosen "√" or "×" against the answer.
int trueFalseVerdict(const QString& chosen, const QString& answer);
// A single-choice panel: the clicked letter against the keyed one.
int singleChoiceVerdict(const QString& clicked, const QString& answer);
// A multiple-choice panel: the digits ("1".."6") of the checked boxes in box order.
// A lesson test joins them as text; a test paper reads them as one decimal number,
// so no box checked is "0". Either way exactly the keyed boxes must be checked.
int multipleChoiceVerdict(const QStringList& checkedDigits, const QString& answer, PaperKind kind);

// A line-matching panel: items 1..8, odd numbers in the left column, even in the
// right. Clicks select and link items; the link text keeps each linked pair as two
// digits, the smaller first.
class MatchingPanel {
public:
    enum class Item { Free, Selected, Linked };
    struct Link {
        int left = 0; // the left-column item (odd)
        int right = 0;
    };

    MatchingPanel(int items, QString answer);

    // A click on item `number` (1-based); linking two items returns the new link.
    std::optional<Link> click(int number);
    // "重新连线": every item free, no links, verdict 0.
    void relink();

    Item item(int number) const;
    const QString& linkText() const { return m_links; }
    const QList<Link>& links() const { return m_drawn; }
    int verdict() const { return m_verdict; }

private:
    void check();

    QString m_answer;
    QList<Item> m_items;
    QString m_links;
    QList<Link> m_drawn;
    int m_verdict = verdict::kPanelWrong;
};

// A strike-out pair: the first word and the second, each "must be struck" or not.
// Striking one shows the other normal again; only one verdict of the pair counts.
class StrikeOutPair {
public:
    // `firstMustGo`: the first word is the one to strike out.
    explicit StrikeOutPair(bool firstMustGo) : m_firstMustGo(firstMustGo) {}
    void strike(bool first);
    bool firstStruck() const { return m_struck == 1; }
    bool secondStruck() const { return m_struck == 2; }
    int firstVerdict() const { return m_first; }
    int secondVerdict() const { return m_second; }

private:
    bool m_firstMustGo;
    int m_struck = 0;
    int m_first = verdict::kFirstOfPair;
    int m_second = verdict::kSecondOfPair;
};

// How a counted verdict is marked when the paper is handed in.
enum class Mark { Right, Wrong, HandMarked, NotCounted };

// A test paper starts from this score and loses points for wrong answers.
inline constexpr int kFullScore = 100;

// What the answer controls add up to at handing in.
struct Tally {
    int right = 0;
    int wrong = 0;
    int handMarked = 0;
    // Test papers: points lost by wrong answers (an entry's `points`, 0 when its
    // item13 is not a whole number), at most the full score.
    int lost = 0;
    void add(Mark mark, int points = 0);
};

// "做对 R 题　做错 W 题　需核实 H 题", the counts as the answer sheet prints them.
QString tallyText(const Tally& tally);

// The lesson test's score-sound value: (right + hand-marked) × 100 / all counted.
// A paper with nothing to count has none, and then plays nothing.
std::optional<int> lessonTestPercent(const Tally& tally);
// The test paper's score: 100 less the points of every wrong answer, never below
// 0 (a paper whose points add up to more than 100 can lose them all).
int testPaperScore(const Tally& tally);

// The score sound of a value: "test1.mp3" for 100 down to "test9.mp3" for 0; none
// for 1 or a value outside 0..100.
std::optional<QString> scoreSoundFile(int value);

// "用时：MM分SS秒", minutes cut to their last two digits.
QString elapsedTimeText(int seconds);

} // namespace linvora
