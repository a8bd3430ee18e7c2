// The lines of timing files and of the contents file: each one an active region
// of a page picture ("｛page,x,y,w,h,type｝body"), the time pairs they play, and
// the regions of one page gathered from the current and the previous lesson.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace linvora {

// Searches on a decoded line take the first occurrence of each delimiter in the
// whole line, header included.

// The text after the first `a` up to the first `b`; empty when either is missing
// or the first `b` lies before the first `a`.
QString textBetween(QStringView line, QStringView a, QStringView b);
// The text after the first `a` to the end of the line; empty when `a` is missing.
QString textAfter(QStringView line, QStringView a);

// Region types, compared as text; any other type is a region that does nothing.
namespace region_type {
inline const QString kPageLink = QStringLiteral("0");
inline const QString kWord = QStringLiteral("1");
inline const QString kTimedSegment = QStringLiteral("2");
inline const QString kSentence = QStringLiteral("3");
inline const QString kCommentary = QStringLiteral("4");
} // namespace region_type

// One region line, with the data its type takes from the line.
struct Region {
    QString page;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QString type;
    QString target;      // page link: the page label to go to
    QString lessonFile;  // page link: the lesson file name of the target
    QString word;        // word; sentence: the word after its brackets, when not timed
    QString bracketText; // timed segment and sentence: the text in square brackets
    QString caption;     // timed segment
    QString translation; // sentence
    QString commentary;  // commentary
};

// nullopt when the header does not hold four decimal integers and a type.
std::optional<Region> parseRegionLine(const QString& decodedLine);

// A sentence is timed when its bracket text is long enough to be a time pair;
// otherwise it names a word.
bool isTimedSentence(const Region& region);

// Seconds from the start of the lesson recording.
struct TimePair {
    double start = 0;
    double end = 0; // 0: up to the end of the recording
};

// "minutes:seconds" (1:05.5) in seconds, or seconds alone ("0"); nullopt when it
// is not written so.
std::optional<double> parseTime(QStringView text);
// "start,end"; nullopt when either time is not written as a time.
std::optional<TimePair> parseTimePair(QStringView bracketText);
// Whether the pair plays anything at all.
bool plays(const TimePair& pair);

// The page shows regions of its own lesson and, on the spread where a lesson
// starts, those of the lesson before.
enum class RegionSet { Current, Previous };

struct PageRegion {
    int number = 0; // 1..kMaxPageRegions, in the order the regions were found
    RegionSet set = RegionSet::Current;
    Region region;
};

// The reader has this many region labels per page.
inline constexpr int kMaxPageRegions = 320;

struct PageRegions {
    QList<PageRegion> regions;
    // The previous lesson file name, cleared when its timing file gave no region.
    QString previousLessonFile;
};

// The regions of page `page` from the decoded lines of the lesson's timing file
// and of the previous lesson's (used only when `previousLessonFile` has at least
// two characters).
PageRegions pageRegions(const QString& page, const QStringList& lessonLines,
                        const QString& previousLessonFile, const QStringList& previousLines);

// The region's rectangle over a picture shown at `zoomPercent` with its top left
// corner at `pictureTopLeft`.
QRect regionRect(const Region& region, int zoomPercent, QPoint pictureTopLeft);

// The lesson file whose recording a time pair of a region plays: with a previous
// lesson, a region starting in the left half of the picture belongs to its end.
QString recordingLessonFile(const QString& lessonFile, const QString& previousLessonFile,
                            int regionLeft, int pictureLeft, int pictureWidth);

enum class ClickAction { None, GoToPage, PlayWord, PlayTimePair, OpenCommentary };
enum class HoverStyle { None, Frame, FrameAndCaption, Translation, CommentaryHint };

// What a region does and the texts the reader keeps for it.
struct RegionBehaviour {
    ClickAction click = ClickAction::None;
    HoverStyle hover = HoverStyle::None;
    QString text;  // lesson file name, caption or translation shown on hover
    QString datum; // target label, word, "[time pair]" or commentary used on click
};
RegionBehaviour regionBehaviour(const Region& region, RegionSet set);

// A short caption is shown only with at least two characters and no "U" in
// either case.
bool showsShortCaption(const QString& text);

// Translations and commentaries write a line break as "#13 ".
QString withLineBreaks(QString text);

} // namespace linvora
