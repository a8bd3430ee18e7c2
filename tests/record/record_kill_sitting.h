// One sitting as the kill test's child writes it, in one transaction: a fixed
// number of answers (some wrong), a drill run, a dictation, a test score whose
// paper is the sitting's number, a character studied and a second of time. The
// shape is fixed, so the test can tell from the sums how many whole sittings a
// database holds, and a sitting written in part shows.
#pragma once

#include "record/record_store.h"

#include <QList>
#include <QString>

namespace linvora::record::kill {

inline constexpr int kAnswers = 8;
// Answers 0, 3 and 6 are wrong.
inline constexpr int kWrong = 3;

inline QList<RecordEvent> sitting(int profile, int number) {
    static const QString chars = QStringLiteral("天地人你我他日月水火山石田禾口耳目手足站坐");
    const LessonRef lesson{1 + number % 12, QStringLiteral("lesson%1").arg(101 + number % 17)};
    const QDateTime at = QDateTime::currentDateTime();
    const auto event = [&](RecordEvent::Kind kind) {
        RecordEvent e;
        e.kind = kind;
        e.profile = profile;
        e.at = at;
        e.lesson = lesson;
        return e;
    };
    QList<RecordEvent> events;
    for (int i = 0; i < kAnswers; ++i) {
        RecordEvent e = event(RecordEvent::Kind::Answer);
        e.source = Source(1 + i % 3);
        e.form = ReviewForm(1 + (number + i) % 4);
        e.item = chars.at((number * kAnswers + i) % chars.size());
        e.prompt = QStringLiteral("第%1题").arg(i);
        e.right = i % 3 != 0;
        events.append(e);
    }
    RecordEvent drill = event(RecordEvent::Kind::DrillRun);
    drill.drill = 11 + number % 8;
    drill.count = number % 9;
    drill.total = 8;
    RecordEvent dictation = event(RecordEvent::Kind::DictationRun);
    dictation.count = number % 5;
    dictation.total = 4;
    RecordEvent test = event(RecordEvent::Kind::TestScore);
    test.source = Source::LessonTest;
    test.item = QString::number(number);
    test.score = number % 101;
    RecordEvent studied = event(RecordEvent::Kind::Studied);
    studied.item = chars.at(number % chars.size());
    studied.total = int(chars.size());
    RecordEvent time = event(RecordEvent::Kind::LessonTime);
    time.count = 1;
    events << drill << dictation << test << studied << time;
    return events;
}

} // namespace linvora::record::kill
