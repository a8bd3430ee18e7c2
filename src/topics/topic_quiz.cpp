/*
 * Draws quiz questions from a range of a word table, then formats and places them. Each question
 * takes a record not yet asked and builds wrong options from distinct partners of other records.
 * The answer is slotted in at random, and the text and placement helpers shape the result for
 * display.
 */
#include "topics/topic_quiz.h"

#include "data/program_random.h"

#include <QSet>

namespace linvora {

QList<QuizQuestion> drawQuiz(const WordTable& table, TopicRange range, int count) {
    QList<QuizQuestion> questions;
    // A range that is empty or runs outside the table gives no questions.
    if (range.isEmpty() || range.first < 0 || range.last >= table.size())
        return questions;
    count = std::min(count, range.size());
    QSet<int> used;
    for (int q = 0; q < count; ++q) {
        int c = range.first + chance::below(range.size());
        while (used.contains(c))
            c = range.first + chance::below(range.size());
        used.insert(c);

        // Drawing among the records that may stand beside c is the same as
        // redrawing until one may, and cannot loop when none can. A word already
        // offered is not offered again: two equal options would leave the pupil
        // guessing which of them is meant.
        const QString& answer = table[c].Word2;
        QList<int> others;
        // Records that share the question's word or its answer are left out, so no wrong option
        // repeats the answer.
        for (int i = range.first; i <= range.last; ++i)
            if (i != c && table[i].Word1 != table[c].Word1 && table[i].Word2 != answer)
                others << i;
        QStringList wrong;
        while (wrong.size() < kQuizOptions - 1 && !others.isEmpty()) {
            const QString word = table[others[chance::below(int(others.size()))]].Word2;
            wrong << word;
            // Every record with the drawn word is removed, so no word is offered twice.
            others.removeIf([&](int i) { return table[i].Word2 == word; });
        }
        QuizQuestion question;
        question.record = c;
        question.word = table[c].Word1;
        // With three wrong words and slot 2, the options read wrong0, wrong1, answer, wrong2.
        question.correctSlot = chance::below(int(wrong.size()) + 1);
        question.options = wrong;
        question.options.insert(question.correctSlot, answer);
        questions << question;
    }
    return questions;
}

QString quizKeyLine(int number, QChar letter) {
    return QStringLiteral("第%1题：%2").arg(number).arg(letter);
}

QString quizQuestionText(int number, const QString& word) {
    return QStringLiteral(" %1、%2").arg(number).arg(word);
}

QString quizOptionText(int slot, const QString& option) {
    return QStringLiteral("(%1):%2").arg(QChar(u'A' + slot)).arg(option);
}

QString quizTitle(const QString& topicTitle) {
    return QStringLiteral("　　　　【") + topicTitle + QStringLiteral("练习】");
}

QList<QRect> quizOptionPlaces(const QList<int>& widths, int left, int limit, int rowHeight) {
    QList<QRect> places;
    const int row = std::max(1, limit - left);
    int x = left;
    int y = 0;
    for (const int width : widths) {
        const int w = std::clamp(width, 0, row);
        // The first option of a row never wraps. With left 10, limit 300 and widths of 120, the
        // third option would end at 250 + 120 > 300, so it starts a new row at 10.
        if (x > left && x + w > limit) {
            x = left;
            y += rowHeight;
        }
        places << QRect(x, y, w, rowHeight);
        x += w;
    }
    return places;
}

int quizScore(int right, int wrong) {
    // Integer division: 7 right and 2 wrong give 700/9 = 77.
    return right + wrong > 0 ? right * 100 / (right + wrong) : 0;
}

} // namespace linvora
