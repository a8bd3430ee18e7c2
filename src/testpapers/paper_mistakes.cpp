#include "testpapers/paper_mistakes.h"

#include <QRegularExpression>

#include <algorithm>

namespace linvora {

record::ChoiceQuestion choiceQuestionOf(const TestEntry& entry) {
    if (entry.type != QuestionType::SingleChoice && entry.type != QuestionType::MultipleChoiceRows &&
        entry.type != QuestionType::MultipleChoiceRow)
        return {};
    if (entry.problem != EntryProblem::None)
        return {};
    record::ChoiceQuestion question;
    // The title says what to do ("1. 选择正确的读音。"), without its number on its
    // own; the body is the question itself.
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s*[.、．]\\s*"));
    const QString title = entry.title.simplified().remove(number);
    question.question = QStringList{title, entry.body().simplified()}.join(u'\n').trimmed();
    const bool single = entry.type == QuestionType::SingleChoice;
    // The single choice shows four options at most; the multiple choice all of them.
    const std::size_t shown = single ? std::min<std::size_t>(entry.options.size(), 4)
                                     : entry.options.size();
    for (std::size_t k = 0; k < shown; ++k) {
        const ChoiceOption& option = entry.options[k];
        if (option.isPicture || option.isSound || option.text.trimmed().isEmpty())
            return {};
        question.options << option.text.trimmed();
    }
    question.right = entry.correctOptions;
    if (single && question.right.size() != 1)
        return {};
    return question.isValid() ? question : record::ChoiceQuestion{};
}

record::ChoiceQuestion statementQuestion(const QString& sentence, const QString& answer) {
    const QString sign = answer.trimmed();
    const QStringList signs{QStringLiteral("√"), QStringLiteral("×")};
    if (!signs.contains(sign) || sentence.trimmed().isEmpty())
        return {};
    return {sentence.simplified(), signs, {int(signs.indexOf(sign))}};
}

} // namespace linvora
