#include "record/learning_events.h"

namespace linvora::record {

namespace {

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

QString promptWord(const QString& prompt) {
    return prompt.section(u'|', 1);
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
