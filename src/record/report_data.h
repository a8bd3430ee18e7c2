// What the parent report (家长报告) shows of one profile and one volume: each
// lesson of the volume with what was done in it, the test scores over time and
// the characters that went wrong most. The caller names the volume's lessons (the
// record knows only the lessons something was done in), so a lesson never opened
// shows as not yet studied.
#pragma once

#include "record/record_store.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace linvora::record {

// A lesson of the volume as the table of contents lists it.
struct ReportLesson {
    QString key;        // the key of its records ("lesson101")
    QString caption;    // "11 小雨点"
    int characters = 0; // its new characters
};

struct ReportVolume {
    int book = 0;
    QString caption; // "一年级上册"
    QList<ReportLesson> lessons;
};

struct LessonProgress {
    QString key;
    QString caption;
    int characters = 0; // the lesson's new characters (as it has them now)
    int studied = 0;    // of them opened in character study
    // A drill or a dictation gone through, or answers given in them.
    bool practised = false;
    // The best accuracy (0..1) of each drill gone through, by drill number.
    QList<std::pair<int, double>> drillBest;
    std::optional<double> dictationLast; // 0..1
    std::optional<double> bestScore;     // lesson tests, out of 100
    std::optional<double> lastScore;
    int seconds = 0;

    bool isStudied() const { return studied > 0; }
    bool studiedAll() const { return characters > 0 && studied >= characters; }
    bool isTested() const { return bestScore.has_value(); }
    // The best of the drills' best accuracies.
    std::optional<double> bestDrill() const;
};

// A score of a lesson test, a test paper or a topic quiz of the volume.
struct ReportScore {
    QDateTime at;
    double score = 0;
    QString name; // the paper's or topic's name, else the lesson's caption
    Source source = Source::LessonTest;
};

struct ParentReport {
    Profile profile;
    int book = 0;
    QString volume;
    QList<LessonProgress> lessons; // in the order of the volume
    QList<ReportScore> scores;     // oldest first
    QList<WrongItem> mostWrong;    // most first, at most kReportWrongItems
    int seconds = 0;               // time in the volume's lessons

    int studiedLessons() const;
    int practisedLessons() const;
    int testedLessons() const;
};

inline constexpr int kReportWrongItems = 10;

// Reads the report of `profile` for `volume` from the store. A profile the store
// does not know gets an empty name and the first picture.
ParentReport buildParentReport(RecordStore& store, int profile, const ReportVolume& volume);

// The file name offered for the report's PDF: "学习报告-<name>", with what a
// file name cannot hold (separators, control characters) replaced.
QString reportFileName(const QString& profileName);

// "1 小时 5 分钟", "12 分钟", "不到 1 分钟"; empty for none.
QString durationText(int seconds);

// A lesson's row in words, column by column; a column is empty when nothing of
// its kind was done.
struct ProgressTexts {
    QString studied;   // "5/8"
    QString practised; // "练习 88%  听写 75%"
    QString tested;    // the best score, "95"
    QString lastScore; // "最近 70" when the last differs from the best
    QString time;      // durationText
    // All of it in one sentence, for screen readers: "生字学了 5/8 个，…".
    QString sentence;
};
ProgressTexts progressTexts(const LessonProgress& lesson);

} // namespace linvora::record
