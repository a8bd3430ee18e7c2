/*
 * Holds the process-wide event sink and the prompt helpers. The sink pointer starts at a
 * do-nothing DropEvents object, and setLearningEvents replaces a nullptr with that same object, so
 * learningEvents() has a sink to return before any is installed. Quiz prompts join topic and word
 * with '|' and split them back. Choice questions go to compact JSON under the keys "q", "o" and
 * "r" and come back through isValid.
 */
#include "record/learning_events.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace linvora::record {

namespace {

// Every override ignores its arguments; this is the sink in use until one is installed and after
// nullptr is set.
class DropEvents : public LearningEvents {
public:
    void lessonOpened(const LessonRef&) override {}
    void characterStudied(const LessonRef&, const QString&, int) override {}
    void answered(const Answer&) override {}
    void drillFinished(const LessonRef&, int, int, int) override {}
    void dictationFinished(const LessonRef&, int, int) override {}
    void testScored(const LessonRef&, Source, const QString&, double) override {}
};

DropEvents g_drop;
LearningEvents* g_sink = &g_drop;
int g_offsetDays = 0;

} // namespace

QString partnerPrompt(const QString& topic, const QString& word) {
    return topic + u'|' + word;
}

QString promptTopic(const QString& prompt) {
    return prompt.section(u'|', 0, 0);
}

// Takes everything after the first '|', so a word holding '|' comes back whole; a prompt with no
// '|' gives an empty word.
QString promptWord(const QString& prompt) {
    return prompt.section(u'|', 1);
}

bool ChoiceQuestion::isValid() const {
    if (options.size() < 2 || right.isEmpty())
        return false;
    return std::ranges::all_of(right, [&](int i) { return i >= 0 && i < options.size(); });
}

QString ChoiceQuestion::rightText() const {
    return textOf(right);
}

// Takes `chosen` by value so it can sort it and skips indices outside the options, so with options
// {春天, 夏天, 秋天}, chosen {2, 0} gives "春天、秋天", the same as rightText() for right {0, 2}.
QString ChoiceQuestion::textOf(QList<int> chosen) const {
    std::ranges::sort(chosen);
    QStringList texts;
    for (int i : chosen)
        if (i >= 0 && i < options.size())
            texts << options[i];
    return texts.join(u'、');
}

QString choicePrompt(const ChoiceQuestion& question) {
    QJsonArray right;
    for (int i : question.right)
        right.append(i);
    const QJsonObject object{{QStringLiteral("q"), question.question},
                             {QStringLiteral("o"), QJsonArray::fromStringList(question.options)},
                             {QStringLiteral("r"), right}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON object gives a default question; a missing or non-integer entry in "r"
// becomes -1, which fails isValid.
ChoiceQuestion parseChoicePrompt(const QString& prompt) {
    const QJsonDocument document = QJsonDocument::fromJson(prompt.toUtf8());
    if (!document.isObject())
        return {};
    const QJsonObject object = document.object();
    ChoiceQuestion question;
    question.question = object.value(QStringLiteral("q")).toString();
    for (const QJsonValue& v : object.value(QStringLiteral("o")).toArray())
        question.options << v.toString();
    for (const QJsonValue& v : object.value(QStringLiteral("r")).toArray())
        question.right << v.toInt(-1);
    return question.isValid() ? question : ChoiceQuestion{};
}

LearningEvents& learningEvents() {
    return *g_sink;
}

void setLearningEvents(LearningEvents* sink) {
    g_sink = sink ? sink : &g_drop;
}

int clockOffsetDays() {
    return g_offsetDays;
}

void setClockOffsetDays(int days) {
    g_offsetDays = days;
}

} // namespace linvora::record
