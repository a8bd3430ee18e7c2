// The pages of a volume's textbook and the lesson each page belongs to: the
// labels of the page list, reading a lesson's timing file or the contents file,
// and the contents file as an index from pages to lesson file names.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace linvora {

// The contents page: its page label and its lesson file name.
inline const QString kContentsPage = QStringLiteral("目录");

// A settings file may name any page range; a textbook has far fewer spreads than
// this, and the list stops here instead of filling memory.
inline constexpr int kMaxPageLabels = 2000;

// "目录", then "F-(F+1)", "(F+2)-(F+3)", ... while the first number is below L,
// and "L" alone when the steps land exactly on L.
QStringList pageLabels(int firstPage, int lastPage);

// Timing and contents files hold far less; a larger file is not one of them.
inline constexpr qint64 kMaxLessonFileBytes = 16 * 1024 * 1024;

// The decoded lines of a timing file or of the contents file; a line that does not
// decode is kept as written. nullopt when the file is missing or unreadable.
std::optional<QStringList> readLessonLines(const QString& path);

// The lesson a page belongs to. `badLabel` is set when the walk met a label whose
// first number is not a whole number: the page selection then fails with it.
struct LessonOfPage {
    QString lessonFile;
    QString previousLessonFile; // the lesson the spread may still show the end of
    std::optional<QString> badLabel;
};

// Walks the decoded lines of the contents file for the page label `page`.
LessonOfPage lessonOfPage(const QStringList& contentsLines, const QString& page);

} // namespace linvora
