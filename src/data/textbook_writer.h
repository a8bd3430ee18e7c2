// Writing textbook files in the form the readers expect: records with Base64
// attribute values, and the plain-text table of contents.
#pragma once

#include "data/char_record.h"
#include "data/textbook.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace linvora {

struct TextbookRecord {
    QString element;                                 // the lesson or unit key
    std::vector<std::pair<QString, QString>> values; // attribute name, plain value
};

// A character record with its attributes in the order the character files have them.
TextbookRecord textbookRecord(const CharRecord& record);

// A records file; every value is stored as EncodeValue writes it.
QByteArray recordsXml(const std::vector<TextbookRecord>& records);
// A table of contents; element names are chosen by level (edition, book, unit, lesson).
QByteArray tocXml(const std::vector<TocNode>& roots);

} // namespace linvora
