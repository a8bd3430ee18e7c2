/*
 * Tracks where drills and quick browse stand and decides why a practice entry is refused. DrillRun
 * holds an index and a progress count over the items: start first, advance after each right
 * answer, and restart after the end question. BrowseRun hands out one item per timer tick and
 * switches from the short first interval to the speed's interval on the first tick. The refusal
 * helpers check the selection in a fixed order and return the first box to show, or nothing when
 * the entry may start.
 */
#include "drills/practice_runs.h"

#include "data/program_random.h"

namespace linvora {

void DrillRun::start(int count, bool continuous) {
    m_count = count;
    m_continuous = continuous;
    m_index = continuous ? chance::below(count) : 0;
    m_progress = 1;
}

DrillRun::Step DrillRun::advance() {
    // The random source is reseeded from the clock on every step, before any draw.
    chance::reseedFromClock();
    if (m_continuous) {
        // Continuous mode may draw the same item again and leaves the progress value as it was.
        m_index = chance::below(m_count);
        return Step::Next;
    }
    ++m_index;
    ++m_progress;
    // Example with three items: the index goes 1 and 2 with Next, then 3 with EndQuestion, and
    // stays at 3 until restart().
    return m_index >= m_count ? Step::EndQuestion : Step::Next;
}

void DrillRun::restart() {
    m_index = 0;
    m_progress = 1;
}

void DrillRun::setContinuous(bool on) {
    m_continuous = on;
    // Switching the mode on leaves the index and progress as they are.
    if (!on)
        restart();
}

int browseInterval(BrowseSpeed speed) {
    switch (speed) {
    case BrowseSpeed::Slow:
        return 8000;
    case BrowseSpeed::Fast:
        return 2000;
    case BrowseSpeed::Medium:
        break;
    }
    return 4000;
}

BrowseRun::Tick BrowseRun::tick(int count, BrowseSpeed speed) {
    // The speed is read only while the interval still equals kFirstItemMs, which is normally on
    // the first tick after start().
    if (m_interval == kFirstItemMs)
        m_interval = browseInterval(speed);
    Tick tick;
    tick.interval = m_interval;
    // Example with three items: ticks give items 0, 1 and 2, and the fourth tick reports ended and
    // resets to 0; a count of 0 ends on the first tick.
    if (m_next > count - 1) {
        m_next = 0;
        tick.ended = true;
        return tick;
    }
    tick.item = m_next++;
    return tick;
}

QString browseStatus(const QString& lessonTitle, int shown, int count) {
    return QStringLiteral("学习内容：【%1】，当前是第%2个，字词总量：%3")
        .arg(lessonTitle)
        .arg(shown)
        .arg(count);
}

EntryRefusal runningTestQuestion(const QString& caption) {
    return {QStringLiteral("确定要取消当前课文的测试吗？"),
            QStringLiteral("当前正在进行每课测验，您确定要离开测试页面，进入[%1]？\r\r"
                           "点击确定，进入[%1]，点击取消，会停留在当前测试的页面中。")
                .arg(caption)};
}

namespace {

const QString kNotALesson = QStringLiteral("您选择的不是具体的课文！\r请选择具体的课文进行学习。");
const QString kChooseALesson = QStringLiteral("请通过左侧目录，先选择用于学习的具体课程！");

// A lesson title is the volume, an arrow and the lesson in brackets: a shorter one
// means no lesson has been chosen since the start.
bool noLessonYet(const QString& lessonTitle) {
    // A title of four characters or fewer counts as no lesson chosen.
    return lessonTitle.size() <= 4;
}

} // namespace

std::optional<PracticeRefusal> drillRefusal(const SelectedNode& node, const QString& lessonTitle,
                                            int characters, int leastItems) {
    // A level-0 node is refused first, before the character count or the title is looked at.
    if (node.exists && node.level == 0)
        return PracticeRefusal{{QStringLiteral("练习说明！"), kNotALesson}, false};
    if (characters == 0)
        return PracticeRefusal{noCharactersNotice(), false};
    if (noLessonYet(lessonTitle))
        return PracticeRefusal{{QStringLiteral("学习说明！"), kChooseALesson}, true};
    // With the default leastItems of 2, a single character is refused here, after the title check.
    if (characters < leastItems)
        return PracticeRefusal{{QStringLiteral("生字练习说明！"),
                                QStringLiteral("本课程中用于听写练习的字词数量少于2个！\r"
                                               "请选择其它课文进行相关字词的练习！")},
                               true};
    return std::nullopt;
}

std::optional<PracticeRefusal> browseRefusal(const SelectedNode& node, const QString& lessonTitle,
                                             int characters) {
    // Unlike drillRefusal, browse checks the title before the character count.
    if (node.exists && node.level == 0)
        return PracticeRefusal{{QStringLiteral("字词速记说明！"), kNotALesson}, false};
    if (noLessonYet(lessonTitle))
        return PracticeRefusal{{QStringLiteral("练习说明！"), kChooseALesson}, true};
    if (characters == 0)
        return PracticeRefusal{noCharactersNotice(), true};
    return std::nullopt;
}

} // namespace linvora
