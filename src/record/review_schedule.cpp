/*
 * Computes a mistake's next review day from its last mistake day and right-review streak, and
 * moves that state on after a mistake or a review.
 */
#include "record/review_schedule.h"

#include <algorithm>

namespace linvora::record {

QDate ReviewState::dueDay() const {
    if (retired || !mistakeDay.isValid() || rightStreak >= int(kReviewOffsets.size()))
        return {};
    const QDate due = mistakeDay.addDays(kReviewOffsets[size_t(rightStreak)]);
    // A late review pushes the next one out: with a mistake on day D and a right review on D+3 at
    // streak 0, the streak becomes 1 and the next review falls on max(D+3, D+4) = D+4.
    return lastReview.isValid() ? std::max(due, lastReview.addDays(1)) : due;
}

bool ReviewState::isDue(const QDate& today) const {
    const QDate due = dueDay();
    return due.isValid() && today >= due;
}

ReviewState afterMistake(const QDate& day) {
    return {day, 0, false, {}};
}

ReviewState afterReview(const ReviewState& state, const QDate& day, bool right) {
    if (!state.isDue(day))
        return state;
    if (!right)
        return afterMistake(day);
    ReviewState next = state;
    ++next.rightStreak;
    next.lastReview = day;
    next.retired = next.rightStreak >= int(kReviewOffsets.size());
    return next;
}

} // namespace linvora::record
