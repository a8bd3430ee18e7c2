// The synonym and antonym quiz without its window: drawing the questions of a
// volume's block, marking the answers and the score.
#pragma once

#include "topics/word_tables.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

namespace linvora {

// The counts the quiz offers; the first is the one shown first.
inline constexpr std::array<int, 3> kQuizCounts{10, 20, 30};

inline constexpr int kQuizOptions = 4;

struct QuizQuestion {
    int record = -1;     // the record asked
    QString word;        // its Word1, the question
    QStringList options; // A.. (four, fewer only when the block has too few words)
    int correctSlot = 0; // index into options
    QChar letter() const { return QChar(u'A' + correctSlot); }
};

// `count` questions on different records of `range`, fewer when the range holds
// fewer records. Each offers the record's partner in a random slot and, in the
// other slots in order, the partners of records drawn from the range whose first
// word differs from the question's. No two options of a question read the same,
// so the partner stands among them once.
QList<QuizQuestion> drawQuiz(const WordTable& table, TopicRange range, int count);

// "第q题：X", one line of the answer key (q from 1).
QString quizKeyLine(int number, QChar letter);
// " q、word", the question's label (a plain space first).
QString quizQuestionText(int number, const QString& word);
// "(A):option" for slot 0..3.
QString quizOptionText(int slot, const QString& option);
// The quiz title: four ideographic spaces, then "【" + title + "练习】".
QString quizTitle(const QString& topicTitle);

// Where the options of a question stand in its answer panel: from `left`, each
// right after the previous one, and on a new row (`rowHeight` lower) when it
// would pass `limit`. An option wider than a whole row is given the row.
QList<QRect> quizOptionPlaces(const QList<int>& widths, int left, int limit, int rowHeight);

// right × 100 div (right + wrong); 0 when nothing was asked.
int quizScore(int right, int wrong);

} // namespace linvora
