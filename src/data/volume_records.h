// A volume's character file (hanzi{n}.xml) parsed once: every lesson selection and
// character look-up of the volume reads the same parse, shared while the file on
// disk stays as it is.
#pragma once

#include "data/textbook.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <pugixml.hpp>

namespace linvora {

// What a lesson selection takes from the character file: the lesson's characters,
// their first readings and the characters to master. All empty when the file
// cannot be read or a record of the lesson lacks its character or reading.
struct LessonCharLists {
    QStringList chars;
    QStringList pinyins;
    MasterLists master;
};

class VolumeRecords {
public:
    // Parses the file now, without the cache. A file that cannot be read or parsed
    // gives records that answer as a missing file does.
    explicit VolumeRecords(const QString& path);
    VolumeRecords(const VolumeRecords&) = delete;
    VolumeRecords& operator=(const VolumeRecords&) = delete;

    // The records of `path`, shared with every earlier caller while the file is
    // unchanged; a file whose size, modification time or identity (a file renamed
    // over it) differs is parsed again. The last few volumes are kept; files that
    // are missing or not regular are never kept. Safe to call from any thread.
    static std::shared_ptr<const VolumeRecords> open(const QString& path);

    bool isReadable() const { return bool(m_doc.document_element()); }

    // ReadLessonList on this file.
    std::optional<QStringList> lessonList(const QString& key, const QString& attribute,
                                          MasterLists& master) const;
    // What a lesson selection fills in for the lesson with this key.
    LessonCharLists lessonChars(const QString& key) const;
    // FindCharAttr on this file.
    QString findCharAttr(const RecordQuery& query, const QString& attribute) const;

private:
    pugi::xml_document m_doc;
};

} // namespace linvora
