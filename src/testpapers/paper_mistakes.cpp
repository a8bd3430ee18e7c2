#include "testpapers/paper_mistakes.h"

#include <QRegularExpression>

#include <algorithm>

namespace linvora {

namespace {

// The title says what to do ("2. 看拼音，写汉字。"); it is shown without its number.
QString instruction(const TestEntry& entry) {
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s*[.、．]\\s*"));
    return entry.title.simplified().remove(number);
}

// The text on one line. Unlike QString::simplified() it keeps the ideographic
// space that holds a blank open: "（　）".
QString oneLine(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("[ \\t]*[\\r\\n]+[ \\t]*"));
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
}

// A question with a picture or a recording cannot be asked again without them.
bool askedAwayFromPaper(const TestEntry& entry) {
    return !entry.hasPicture && entry.questionClip.isEmpty();
}

} // namespace

QString blankMistakePrompt(const TestEntry& entry, const QString& sentence) {
    if (!askedAwayFromPaper(entry) || sentence.trimmed().isEmpty())
        return {};
    return QStringList{instruction(entry), oneLine(sentence)}.join(u'\n').trimmed();
}

record::ChoiceQuestion choiceQuestionOf(const TestEntry& entry) {
    if (entry.type != QuestionType::SingleChoice &&
        entry.type != QuestionType::MultipleChoiceRows &&
        entry.type != QuestionType::MultipleChoiceRow)
        return {};
    if (entry.problem != EntryProblem::None || !askedAwayFromPaper(entry))
        return {};
    record::ChoiceQuestion question;
    question.question =
        QStringList{instruction(entry), oneLine(entry.body())}.join(u'\n').trimmed();
    const bool single = entry.type == QuestionType::SingleChoice;
    // The single choice shows four options at most; the multiple choice all of them.
    const std::size_t shown =
        single ? std::min<std::size_t>(entry.options.size(), 4) : entry.options.size();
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
    return {oneLine(sentence), signs, {int(signs.indexOf(sign))}};
}

} // namespace linvora
