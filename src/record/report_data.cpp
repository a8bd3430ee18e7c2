/*
 * Builds a ParentReport for one profile and one volume from the store's marks and scores, and
 * turns one lesson's progress into the short texts of its grid row and a spoken sentence.
 * buildParentReport walks the caller's lesson list, so every lesson gets a row, and fills in from
 * the store's marks only the lessons it finds there. It then names each score and takes the items
 * most often wrong. The counting methods and progressTexts only read finished LessonProgress
 * values, and durationText formats the seconds for both.
 */
#include "record/report_data.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace linvora::record {

// Starts empty, so a lesson with no drills gives nullopt. On the first entry value_or(accuracy)
// makes max compare the accuracy with itself. For example, {(1, 0.6), (2, 0.9)} gives 0.6 and then
// 0.9.
std::optional<double> LessonProgress::bestDrill() const {
    std::optional<double> best;
    for (const auto& [drill, accuracy] : drillBest)
        best = std::max(accuracy, best.value_or(accuracy));
    return best;
}

// A lesson counts here once at least one character was studied. The practised and tested counts
// below work the same way, so one lesson can count in all three.
int ParentReport::studiedLessons() const {
    return int(std::count_if(lessons.begin(), lessons.end(),
                             [](const LessonProgress& l) { return l.isStudied(); }));
}

int ParentReport::practisedLessons() const {
    return int(std::count_if(lessons.begin(), lessons.end(),
                             [](const LessonProgress& l) { return l.practised; }));
}

int ParentReport::testedLessons() const {
    return int(std::count_if(lessons.begin(), lessons.end(),
                             [](const LessonProgress& l) { return l.isTested(); }));
}

ParentReport buildParentReport(RecordStore& store, int profile, const ReportVolume& volume) {
    ParentReport report;
    report.book = volume.book;
    report.volume = volume.caption;
    // With no match the default Profile stays and only its id is set below. If two profiles share
    // the id, the later one wins.
    for (const Profile& p : store.profiles())
        if (p.id == profile)
            report.profile = p;
    report.profile.id = profile;

    const QHash<QString, LessonMark> marks = store.marks(profile, volume.book);
    // Kept by key so the score loop below can name a lesson test after its caption.
    QHash<QString, QString> captions;
    for (const ReportLesson& lesson : volume.lessons) {
        captions.insert(lesson.key, lesson.caption);
        LessonProgress progress;
        progress.key = lesson.key;
        progress.caption = lesson.caption;
        progress.characters = lesson.characters;
        // A lesson with no mark keeps its zeros and empty optionals, so it shows as not studied.
        const auto it = marks.constFind(lesson.key);
        if (it != marks.constEnd()) {
            const LessonMark& m = *it;
            // A lesson without characters now (its file unreadable) keeps the
            // count it had when it was studied; a changed lesson never shows more
            // studied than it has.
            if (progress.characters <= 0)
                progress.characters = m.lessonCharacters;
            // For example, the lesson now has 8 characters and the mark says 10 were studied, so 8
            // is shown. When both counts are 0, the recorded number is shown as it is.
            progress.studied = progress.characters > 0
                                   ? std::min(m.studiedCharacters, progress.characters)
                                   : m.studiedCharacters;
            progress.practised = m.practised;
            // QHash iteration order is unspecified, so the pairs are sorted, by drill number
            // first.
            for (auto d = m.drillBest.constBegin(); d != m.drillBest.constEnd(); ++d)
                progress.drillBest.append({d.key(), d.value()});
            std::sort(progress.drillBest.begin(), progress.drillBest.end());
            progress.dictationLast = m.dictationLast;
            progress.bestScore = m.bestScore;
            progress.lastScore = m.lastScore;
            progress.seconds = m.seconds;
            // Only lessons of this volume that have a mark add to the total.
            report.seconds += m.seconds;
        }
        report.lessons.append(progress);
    }

    for (const ScorePoint& point : store.scores(profile, volume.book)) {
        // A paper or a quiz has its own name; a lesson test is named after its
        // lesson.
        QString name = point.paper;
        if (name.isEmpty())
            name = captions.value(point.lesson.key, point.lesson.key);
        report.scores.append({point.at, point.score, name, point.source});
    }
    report.mostWrong = store.mostWrong(profile, volume.book, kReportWrongItems);
    return report;
}

QString reportFileName(const QString& profileName) {
    QString name;
    for (const QChar c : profileName.trimmed()) {
        const bool unsafe =
            c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
        name += unsafe ? u'_' : c;
    }
    if (name.size() > 40)
        name.truncate(name.at(39).isHighSurrogate() ? 39 : 40);
    return name.isEmpty() ? QStringLiteral("学习报告") : QStringLiteral("学习报告-") + name;
}

// Minutes are truncated. 59 s gives "不到 1 分钟", 3900 s gives 65 minutes, shown as "1 小时 5 分钟", and
// 7200 s gives "2 小时". Zero or negative seconds give an empty string.
QString durationText(int seconds) {
    if (seconds <= 0)
        return {};
    const int minutes = seconds / 60;
    if (minutes == 0)
        return QStringLiteral("不到 1 分钟");
    if (minutes < 60)
        return QStringLiteral("%1 分钟").arg(minutes);
    return minutes % 60 == 0
               ? QStringLiteral("%1 小时").arg(minutes / 60)
               : QStringLiteral("%1 小时 %2 分钟").arg(minutes / 60).arg(minutes % 60);
}

// Builds each column and its spoken clause together. percent rounds the ratio, so 0.875 becomes
// "88%". "做过练习" appears only when the lesson was practised but has neither a drill nor a dictation
// value. The last score is shown only with a best score and only when the two round differently:
// best 94.6 and last 95 both give 95, so no last score is shown.
ProgressTexts progressTexts(const LessonProgress& p) {
    ProgressTexts t;
    const auto percent = [](double ratio) {
        return QStringLiteral("%1%").arg(std::lround(ratio * 100));
    };
    QStringList said;
    if (p.isStudied()) {
        t.studied = p.characters > 0 ? QStringLiteral("%1/%2").arg(p.studied).arg(p.characters)
                                     : QString::number(p.studied);
        said << QStringLiteral("生字学了 %1 个").arg(t.studied);
    }
    QStringList practice;
    if (const std::optional<double> drill = p.bestDrill()) {
        practice << QStringLiteral("练习 ") + percent(*drill);
        said << QStringLiteral("练习最好答对 ") + percent(*drill);
    }
    if (p.dictationLast) {
        practice << QStringLiteral("听写 ") + percent(*p.dictationLast);
        said << QStringLiteral("最近听写答对 ") + percent(*p.dictationLast);
    }
    if (p.practised && practice.isEmpty()) {
        practice << QStringLiteral("做过练习");
        said << QStringLiteral("做过练习");
    }
    t.practised = practice.join(QStringLiteral("  "));
    if (p.bestScore) {
        t.tested = QString::number(std::lround(*p.bestScore));
        said << QStringLiteral("测验最高 %1 分").arg(t.tested);
        if (p.lastScore && std::lround(*p.lastScore) != std::lround(*p.bestScore)) {
            t.lastScore = QStringLiteral("最近 %1").arg(std::lround(*p.lastScore));
            said << QStringLiteral("最近一次 %1 分").arg(std::lround(*p.lastScore));
        }
    }
    t.time = durationText(p.seconds);
    if (!t.time.isEmpty())
        said << QStringLiteral("用时 ") + t.time;
    t.sentence = said.isEmpty() ? QStringLiteral("还没有学习") : said.join(QStringLiteral("，"));
    return t;
}

} // namespace linvora::record
