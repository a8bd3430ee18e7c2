// Readers of the textbook files: the table of contents and the per-volume character,
// word, key-point and summary files, whose attribute values are Base64 text.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <pugixml.hpp>

namespace linvora {

// "lesson" + unit number (no padding) + lesson number padded to two digits.
QString lessonKey(int unitNo, int lessonNo);
// Two-digit code of a volume, unit or lesson position ("%2.2d").
QString twoDigits(int value);

// A record query: the child of the document element with this exact element name
// whose Chinese attribute holds this exact (encoded) value.
struct RecordQuery {
    QString elementName;
    QString chineseValue;
};

// FindCharAttr, ReadLessonList, ReadWordList and ReadUnitChars keep the names the
// textbook tools have always given these look-ups, so data makers recognise them.

// The query of a character's record in a volume's character file.
RecordQuery charRecordQuery(const QString& lessonKey, const QString& character);

// Decoded attribute of the first record matching the query; " " when there is
// no such record or attribute, or anything fails.
QString FindCharAttr(const pugi::xml_document& doc, const RecordQuery& query,
                     const QString& attribute);

// The characters of a lesson to master and write (bx_shengzi "1").
struct MasterLists {
    QStringList chars;
    QStringList pinyins;
};

// Decoded `attribute` of every record whose element name contains `key`, in file
// order; on success `master` is replaced by the lesson's must-master characters.
// Fails (nullopt, `master` untouched) when the file cannot be read or a selected
// record lacks the attribute.
std::optional<QStringList> ReadLessonList(const QString& path, const QString& key,
                                          const QString& attribute, MasterLists& master);
// The same on a parsed file; an empty document counts as an unreadable file.
std::optional<QStringList> ReadLessonList(const pugi::xml_document& doc, const QString& key,
                                          const QString& attribute, MasterLists& master);
std::optional<QStringList> ReadWordList(const QString& path, const QString& key,
                                        const QString& attribute);

// Which records of the selected units ReadUnitChars keeps.
enum class UnitCharMode { All = 0, MustWrite = 1, RecogniseOnly = 2 };

// Fills both lists from the records whose first seven name characters occur in
// `unitFilter` ("lesson1,lesson3,"). Stops at an unreadable file or at a record
// lacking an attribute, keeping what it gathered. Returns the first list's size.
int ReadUnitChars(const QString& path, const QString& unitFilter, UnitCharMode mode,
                  const QString& firstAttribute, const QString& secondAttribute, QStringList& first,
                  QStringList& second);

// One node of the table of contents.
struct TocNode {
    QString text;
    int imageIndex = 0;
    int selectedIndex = 0;
    std::vector<TocNode> children;
};

struct TableOfContents {
    std::vector<TocNode> roots;
    // Empty when the whole file was read; otherwise what went wrong. Nodes read
    // before an element with a missing or non-numeric attribute are kept.
    QString error;
};

TableOfContents readTableOfContents(const QString& path);

// Result of reading one key-point or summary record.
enum class InfoStatus { Found, NoRecord, FileError };

// LessonInfo of the first record whose element name equals `elementName`.
InfoStatus readLessonInfo(const QString& path, const QString& elementName, QString& text);

} // namespace linvora
