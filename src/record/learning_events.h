// What the pupil does that the learning record keeps, as the windows report it.
// The windows only describe what happened; where it goes (the record of the
// profile studying now, or a test's own list) is decided by the sink the program
// installs. Until one is installed, events go nowhere.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace linvora::record {

// Where an answer came from.
enum class Source : int {
    Drill = 1,
    Dictation = 2,
    LessonTest = 3,
    TestPaper = 4,
    Quiz = 5,
    Writing = 6,
    Review = 7,
};

// How a mistake is asked again in review.
enum class ReviewForm : int {
    // Hear the character (or read its pinyin) and pick it among others.
    PickCharacter = 1,
    // Hear it and write it.
    WriteCharacter = 2,
    // The sentence with its blank, typed in.
    FillBlank = 3,
    // A word and its synonym or antonym to pick.
    PickPartner = 4,
    // A choice question of a test (or a true/false statement): its options to pick from.
    ChooseOption = 5,
};

// A lesson: its volume and the key of its records ("lesson101"). A test paper
// belongs to a volume only (empty key).
struct LessonRef {
    int book = 0;
    QString key;

    bool isValid() const { return book > 0; }
    bool operator==(const LessonRef&) const = default;
};

struct Answer {
    LessonRef lesson;
    Source source = Source::Drill;
    ReviewForm form = ReviewForm::PickCharacter;
    // The character or word asked for.
    QString item;
    // What a review shows besides the item: the pinyin, the sentence with its
    // blank, the quiz word and its topic.
    QString prompt;
    bool right = false;
};

// A quiz mistake's prompt holds the topic ("反义词", "近义词") and the word asked.
QString partnerPrompt(const QString& topic, const QString& word);
QString promptTopic(const QString& prompt);
QString promptWord(const QString& prompt);

// A choice question as the mistake book keeps it: the question, its options in
// their order and the right ones (0-based). Several right options make a
// multiple choice.
struct ChoiceQuestion {
    QString question;
    QStringList options;
    QList<int> right;

    bool isValid() const;
    // The right options' texts, as the book shows the item ("春天、夏天").
    QString rightText() const;
    // The texts of `chosen` options in the options' order, comparable with rightText().
    QString textOf(QList<int> chosen) const;
    bool operator==(const ChoiceQuestion&) const = default;
};
// The prompt of a ChooseOption mistake holds the whole question, as JSON.
QString choicePrompt(const ChoiceQuestion& question);
// The question of such a prompt; an invalid one for anything else.
ChoiceQuestion parseChoicePrompt(const QString& prompt);

class LearningEvents {
public:
    virtual ~LearningEvents() = default;

    // A lesson was chosen (time in a lesson counts from here to the next choice).
    virtual void lessonOpened(const LessonRef& lesson) = 0;
    // A character was opened in character study; the lesson has `lessonCharacters`.
    virtual void characterStudied(const LessonRef& lesson, const QString& character,
                                  int lessonCharacters) = 0;
    // One answer, right or wrong; a wrong one enters the mistake book.
    virtual void answered(const Answer& answer) = 0;
    // A drill went through the whole lesson: right first answers of `total`.
    virtual void drillFinished(const LessonRef& lesson, int drill, int right, int total) = 0;
    // An on-screen dictation was marked.
    virtual void dictationFinished(const LessonRef& lesson, int right, int total) = 0;
    // A lesson test or a test paper was handed in; `score` out of 100.
    virtual void testScored(const LessonRef& lesson, Source source, const QString& paper,
                            double score) = 0;
};

// The sink the windows report to; a sink that drops everything until one is set.
LearningEvents& learningEvents();
// Installs a sink (not owned); nullptr goes back to dropping.
void setLearningEvents(LearningEvents* sink);

// Days added to the record's clock, to try out the mistake book's schedule
// (the --days-ahead option); 0 normally.
int clockOffsetDays();
void setClockOffsetDays(int days);

} // namespace linvora::record
