// When a mistake comes back for review. A mistake is asked again 1, 3 and 7 days
// after it was made; a wrong review is a new mistake and starts over from that
// day; three right reviews in a row retire it. Days are whole calendar days, so a
// review any time on the due day counts. A review made late is never followed by
// another on the same day: the next one falls a day later at the earliest.
#pragma once

#include <QDate>

#include <array>

namespace linvora::record {

// Days after the mistake on which the reviews fall.
inline constexpr std::array<int, 3> kReviewOffsets{1, 3, 7};

struct ReviewState {
    QDate mistakeDay;    // the day of the last mistake (or wrong review)
    int rightStreak = 0; // right reviews since then
    bool retired = false;
    QDate lastReview; // the day of the last right review, if any

    // The day the next review falls on; invalid once retired.
    QDate dueDay() const;
    // Whether it is asked on `today`: due that day or overdue.
    bool isDue(const QDate& today) const;
};

// A (new) mistake on `day`: the schedule starts over.
ReviewState afterMistake(const QDate& day);
// The outcome of a review on `day`. A review of an item that is not due changes
// nothing: only due items are asked.
ReviewState afterReview(const ReviewState& state, const QDate& day, bool right);

} // namespace linvora::record
