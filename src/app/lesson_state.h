// The shared lesson state: what the selected lesson is and its character and word
// lists. The main window owns it; every mode reads it when it starts.
#pragma once

#include "data/settings.h"
#include "record/learning_events.h"

#include <QString>
#include <QStringList>

namespace linvora {

struct LessonState {
    int bookNo = 0;   // volume number 1..12
    int unitNo = 0;   // unit position in its volume, from 1
    int lessonNo = 0; // lesson position in its unit, from 1
    QString bookCode; // two-digit position of the volume node
    QString unitCode;
    QString lessonCode;
    QString lessonKey; // element name of the lesson's records, e.g. lesson101
    QString lessonName;
    QString lessonTitle; // volume + "→【" + lesson + "】"

    QStringList lessonChars;
    QStringList lessonCharPinyins;
    QStringList masterChars;
    QStringList masterCharPinyins;
    QStringList lessonWords;

    // Font sizes A..E of the next lesson test.
    TestFontSizes testFontSizes{20, 20, 18, 18, 18};

    // The lesson as the learning record knows it.
    record::LessonRef recordRef() const { return {bookNo, lessonKey}; }
};

} // namespace linvora
