// The builder of each question type, registered by BuilderRegistry::standard().
// Each builds one entry at `top` and returns the top of the next entry.
#pragma once

#include "testpapers/paper_view.h"

namespace linvora::paper_detail {

int buildHeading(BuildContext& context, const TestEntry& entry, int top);        // 13
int buildBlanks(BuildContext& context, const TestEntry& entry, int top);         // 1, 2, 8, 11, 12
int buildSingleChoice(BuildContext& context, const TestEntry& entry, int top);   // 3
int buildMultipleChoice(BuildContext& context, const TestEntry& entry, int top); // 4, 5
int buildLineMatching(BuildContext& context, const TestEntry& entry, int top);   // 6
int buildStrikeOut(BuildContext& context, const TestEntry& entry, int top);      // 7
int buildWrittenAnswer(BuildContext& context, const TestEntry& entry, int top);  // 9
int buildReadingPassage(BuildContext& context, const TestEntry& entry, int top); // 10
int buildMarkedPassage(BuildContext& context, const TestEntry& entry, int top);  // 14, 15

// The "特别说明！" box for an entry whose markers and answers do not agree.
void showMismatch(BuildContext& context);

} // namespace linvora::paper_detail
