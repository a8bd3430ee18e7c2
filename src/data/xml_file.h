// Loading XML files written by Windows tools: UTF-8 or UTF-16 with or without BOM,
// or a legacy Chinese encoding named in the XML declaration.
#pragma once

#include <QString>

#include <pugixml.hpp>

namespace linvora {

// Loads a file into doc. Returns false (and leaves doc empty) when the file cannot
// be read or is not well-formed XML; *error then says why, with the line.
bool loadXmlFile(const QString& path, pugi::xml_document& doc, QString* error = nullptr);
bool loadXmlText(const QByteArray& bytes, pugi::xml_document& doc, QString* error = nullptr);

inline QString fromXml(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace linvora
