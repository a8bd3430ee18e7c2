// The lesson reader's textbook: each volume laid out as page spreads (what every
// picture shows and where), the contents file and one timing file per lesson
// whose regions cover exactly what the pictures draw.
#pragma once

#include "course.h"
#include "data/narration_index.h"
#include "data/settings.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace linvora::datagen {

// A picture is a spread of two pages at the design size of the settings.
inline constexpr int kSpreadWidth = 1530;
inline constexpr int kSpreadHeight = 1096;
inline constexpr int kPageWidth = kSpreadWidth / 2;
// Every volume's first page number; the contents page comes before it.
inline constexpr int kFirstPage = 2;

// The kinds of text a picture draws; each has its own font and look.
enum class Ink {
    UnitTitle,
    Summary,
    Title,
    Text,
    Pinyin,
    Heading,
    Word,
    Sentence,
    Badge,
    Link,
    PageNumber,
    ContentsTitle,
    ContentsUnit,
    ContentsEntry
};

// Sizes of texts as the painter will draw them.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int width(Ink ink, const QString& text) const = 0;
    virtual int height(Ink ink) const = 0;
};

// One text and the rectangle it takes on the picture (boxed inks include their box).
struct DrawnText {
    Ink ink = Ink::Text;
    QString text;
    QRect rect;
    // Lesson text is set in cells, one per character, so pinyin fits above each;
    // empty: the text is drawn as one run.
    QList<int> cells = {};
};

struct Picture {
    QString label;
    std::vector<DrawnText> items;
    // Changes whenever anything drawn changes, so reruns skip unchanged pictures.
    QByteArray recipe() const;
};

// A region of a picture and what it does. Timed regions name a sentence of the
// lesson narration; their times are filled in when the timing file is written.
struct BookRegion {
    QString label;
    QRect rect;
    QString type;
    QString text;       // link: target label; word; timed segment: the row's text
    QString lessonFile; // link: the target's lesson file name
    QString note;       // link: free text; segment: caption; sentence: translation;
                        // commentary: the commentary with "#13 " breaks
    int sentence = -1;  // timed segment and timed sentence: index in the narration
    QString word;       // word sentence: the word it plays
};

struct LessonLayout {
    int unit = 0;   // 0-based positions in the volume's source
    int lesson = 0; //
    QString file;   // lesson file name
    QString caption;
    int firstPage = 0;
    int lastPage = 0;
    QString firstLabel;
    std::vector<BookRegion> regions;
};

struct VolumeBook {
    int volume = 0; // 1..12
    int firstPage = kFirstPage;
    int lastPage = 0;
    std::vector<Picture> pictures; // the contents page first, then every spread
    std::vector<LessonLayout> lessons;
    std::vector<BookRegion> contents; // one page link per lesson, in page order
};

// Lesson file name of the lesson at `position` (1-based, counted over the volume).
QString lessonFileName(int position);
// The label of the spread that shows page `page`.
QString spreadLabel(int firstPage, int page);
// Folder of a volume's pictures and lesson files, relative to Data.
QString lessonBookFolder(int volume);

// Lays a volume out: a unit page opens every unit, the lesson text follows with
// pinyin over the lesson's characters and a sentence and a word to talk about, and
// a page of the lesson's words ends each lesson. A lesson starts beside the end of
// the one before only when no sentence of that one is on the spread.
VolumeBook layoutVolume(const VolumeSource& source, int volume, const TextMeasure& measure);

// Each volume's page range for Set.ini; volumes without a book keep 0, 0.
std::array<PageRange, 12> pageRanges(const std::vector<VolumeBook>& books);

// Start and end of each narration sentence in seconds, from the sentence index of
// a 64 kbit/s constant-rate recording.
struct SentenceTime {
    double start = 0;
    double end = 0;
};
std::vector<SentenceTime> sentenceTimes(const std::vector<SentenceRange>& sentences);

// "m:ss.ss"; starts are rounded up and ends down, so a pair stays within its sentence.
QString timeText(double seconds, bool roundUp);

// The decoded line of a region. Timed regions need `times`.
QString regionLine(const BookRegion& region, const std::vector<SentenceTime>& times);

// Lines stored as Base64 of the UTF-8 text, one per line.
QByteArray encodedLines(const QStringList& decodedLines);

QByteArray contentsFile(const VolumeBook& book);

// A lesson's timing file. Regions that would play nothing are left out: timed
// ones without narration times, words without their sound.
QByteArray timingFile(const LessonLayout& lesson,
                      const std::optional<std::vector<SentenceTime>>& times,
                      const std::function<bool(const QString& word)>& hasSound);

// The English gloss of a lesson sentence or word, for the translation boxes.
struct Gloss {
    QString sentence;    // a text line of the lesson
    QString translation; // its English
    QString word;        // an example word of the lesson
    QString wordTranslation;
};
// The written glosses; lessons without one get a gloss made from their title.
const std::vector<std::pair<std::pair<int, int>, Gloss>>& glossTable();
// The gloss of lesson `position` (1-based) of volume `volume`.
Gloss lessonGloss(int volume, int position, const LessonSource& lesson);

// The example words of a lesson that get a sound (the sound jobs' word filter).
QStringList soundWords(const LessonSource& lesson);

} // namespace linvora::datagen
