// A page of the drills in the work area, and what the pages need from the drills
// that own them: the lesson's items and the sounds.
#pragma once

#include "record/learning_events.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace linvora {

class DrillSource {
public:
    virtual ~DrillSource() = default;
    virtual const QStringList& characters() const = 0;
    // The character's pinyin from its record, trimmed; empty when the look-up fails.
    virtual QString pinyinOf(const QString& character) const = 0;
    // The item's sound; `trimmed` trims its stored pinyin before the file name is made.
    virtual void speakItem(int item, bool trimmed) = 0;
    // The stroke-order file of a character in this installation.
    virtual QString strokeFile(const QString& character) const = 0;
    // The lesson the characters come from, as the learning record knows it.
    virtual record::LessonRef lessonRef() const = 0;
};

class DrillPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // A new run is about to ask its first question.
    virtual void started() {}
    // Shows the question of `item`.
    virtual void setUpQuestion(int item) = 0;
    // Places the controls for the page's size.
    virtual void layOut() = 0;
    // The success shown after a right answer goes away for the next question.
    virtual void hideSuccess() = 0;
    // The question asked after the last item of an ordered run.
    virtual QString endQuestionText() const { return standardEndQuestion(); }
    static QString standardEndQuestion();

signals:
    // A right answer was given: the next question follows shortly.
    void solved();
    // The item cannot be asked: the next question follows shortly, without praise.
    void skipped();
};

} // namespace linvora
