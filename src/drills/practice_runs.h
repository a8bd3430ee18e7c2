// How a drill or a quick browse moves through the lesson's characters, and what
// stops one from starting.
#pragma once

#include "app/mode_rules.h"

#include <QString>

#include <optional>

namespace linvora {

// The position in a drill: an ordered run through the items with a progress bar,
// or the continuous mode, which draws the next item at random without end.
class DrillRun {
public:
    enum class Step { Next, EndQuestion };

    // A new run over `count` items: the first item, or a random one when continuous.
    void start(int count, bool continuous);
    // After a right answer. An ordered run past its last item asks whether to go
    // again (the index then stands one past the end until restart()).
    Step advance();
    // The ordered run from its first item again.
    void restart();
    // Switching the mode on keeps the item; switching it off starts from the first.
    void setContinuous(bool on);

    int count() const { return m_count; }
    // The current item; in [0, count) except after the end question's Cancel.
    int index() const { return m_index; }
    bool hasItem() const { return m_index >= 0 && m_index < m_count; }
    bool continuous() const { return m_continuous; }
    // The progress bar: its maximum is the count, its value index + 1.
    int progress() const { return m_progress; }
    // Shared with dictation, which sets the item itself.
    void setIndex(int index) { m_index = index; }

private:
    int m_count = 0;
    int m_index = 0;
    int m_progress = 1;
    bool m_continuous = false;
};

enum class BrowseSpeed { Slow, Medium, Fast };

// The wait between two items at each speed.
int browseInterval(BrowseSpeed speed);

// Quick browse: one item per tick. The first tick comes soon after the start; the
// chosen interval applies from then on.
class BrowseRun {
public:
    static constexpr int kFirstItemMs = 400;

    struct Tick {
        bool ended = false; // every item has been shown: ask whether to go again
        int item = -1;      // the item to show
        int interval = 0;   // the timer's interval from now on
    };

    void start() {
        m_next = 0;
        m_interval = kFirstItemMs;
    }
    Tick tick(int count, BrowseSpeed speed);
    // The index of the next item to show.
    int next() const { return m_next; }
    int interval() const { return m_interval; }
    void setInterval(int ms) { m_interval = ms; }

private:
    int m_next = 0;
    int m_interval = kFirstItemMs;
};

// The status line of quick browse; `shown` counts from 1.
QString browseStatus(const QString& lessonTitle, int shown, int count);

// The question a practice entry asks before it leaves a running lesson test;
// `caption` is the entry's own.
EntryRefusal runningTestQuestion(const QString& caption);

// A box shown instead of starting a drill. `pressed` tells whether the drill's
// toolbar button is already down when it shows.
struct PracticeRefusal {
    EntryRefusal box;
    bool pressed = false;
};

// Why a drill cannot start on this selection; `leastItems` is the number of
// characters it needs (two for a choice between answers).
std::optional<PracticeRefusal> drillRefusal(const SelectedNode& node, const QString& lessonTitle,
                                            int characters, int leastItems = 2);

// Why quick browse cannot start; a lesson without characters is reported last.
std::optional<PracticeRefusal> browseRefusal(const SelectedNode& node, const QString& lessonTitle,
                                             int characters);

} // namespace linvora
