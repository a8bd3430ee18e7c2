// The known readings of characters, from Unicode's Unihan database, to check the
// pinyin of the sample course.
#pragma once

#include "course.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace linvora::datagen {

class ReadingTable {
public:
    // Reads Unihan_Readings.txt, plain or bzip2-compressed. False when unreadable.
    bool load(const QString& path);
    void parse(const QByteArray& text);

    bool isEmpty() const { return m_readings.isEmpty(); }
    // A reading is known when Unihan lists it, or when it is the neutral-tone
    // form of a listed reading (的 de, 么 me).
    bool isKnown(const QString& character, const QString& reading) const;
    QStringList readings(const QString& character) const;

private:
    QHash<QString, QSet<QString>> m_readings;
};

// The default location on Debian (package unicode-data).
QString defaultUnihanPath();

// Every reading field of every character that is not a known reading, and every
// example word or sentence that lacks its character.
std::vector<SourceError> checkCourse(const std::vector<VolumeSource>& course,
                                     const ReadingTable& table);

} // namespace linvora::datagen
