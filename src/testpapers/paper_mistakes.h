// What the mistake book keeps of a paper's choice questions and true/false
// statements, so that a review can ask them again away from the paper.
#pragma once

#include "record/learning_events.h"
#include "testpapers/test_paper.h"

namespace linvora {

// The prompt a wrong blank of `entry` is asked again with: the question's title
// over the blank's sentence. Empty when the question shows a picture or is heard
// from a recording, which a review cannot give.
QString blankMistakePrompt(const TestEntry& entry, const QString& sentence);

// A single or multiple choice (types 3, 4, 5) with its text options and right
// answers. Questions with a picture or a recording (of their own or as options),
// or whose key names no option, give an invalid question: a review could not
// show them.
record::ChoiceQuestion choiceQuestionOf(const TestEntry& entry);

// A true/false statement asked as a choice between "√" and "×"; `answer` is the
// key's sign. Invalid when the key is neither sign.
record::ChoiceQuestion statementQuestion(const QString& sentence, const QString& answer);

} // namespace linvora
