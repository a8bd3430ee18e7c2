// What the mistake book keeps of a paper's choice questions and true/false
// statements, so that a review can ask them again away from the paper.
#pragma once

#include "record/learning_events.h"
#include "testpapers/test_paper.h"

namespace linvora {

// A single or multiple choice (types 3, 4, 5) with its text options and right
// answers. Questions whose options are pictures or recordings, or whose key names
// no option, give an invalid question: a review could not show them.
record::ChoiceQuestion choiceQuestionOf(const TestEntry& entry);

// A true/false statement asked as a choice between "√" and "×"; `answer` is the
// key's sign. Invalid when the key is neither sign.
record::ChoiceQuestion statementQuestion(const QString& sentence, const QString& answer);

} // namespace linvora
