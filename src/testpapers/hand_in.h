// Handing a paper in: every counted answer control gets its marking picture, the
// verdicts are counted and the result (the lesson test's percentage, the test
// paper's points score) chooses the score sound.
#pragma once

#include "testpapers/marking.h"
#include "testpapers/paper_view.h"

#include <QList>
#include <QString>

#include <optional>

class QLabel;

namespace linvora {

class PaperView;

// The information boxes of handing in and of the scoring help button.
QString handInNoteTitle(); // "试卷判断说明"
QString handInNoteText();
QString secondHandInTitle(); // "试卷说明！"
QString secondHandInText();
QString scoringHelpTitle(); // "试卷评分说明"
QString scoringHelpText();

struct HandInResult {
    Tally tally;
    // Percentage (lesson test) or score (test paper); none when nothing on the
    // paper could be counted, and then no sound is played either.
    std::optional<int> value;
    // The score sound to play, resolved; empty when the value selects none.
    QString soundPath;
    // The marking pictures placed on the paper, in the order of the controls.
    QList<QLabel*> marks;
    // Each counted control with its verdict.
    QList<std::pair<AnswerControl, Mark>> judged;
};

// Marks every answer control of `view`'s paper and counts them. Handing in the
// same paper again marks nothing and returns nothing: the window says why.
std::optional<HandInResult> handIn(PaperView& view);

} // namespace linvora
