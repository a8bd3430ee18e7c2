// The sample course as its readable source files describe it: twelve volumes of
// units, lessons, characters, words and texts.
#pragma once

#include "data/char_record.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace linvora::datagen {

// Where a statement came from, for messages.
struct SourcePlace {
    QString file;
    int line = 0;
    QString toString() const {
        return line > 0 ? QStringLiteral("%1:%2").arg(file).arg(line) : file;
    }
};

// A character record of the course and the line that wrote it.
struct CharSource : CharRecord {
    SourcePlace at;
};

struct TextLine {
    QString text;
    SourcePlace at;
};

struct LessonSource {
    QString caption;
    QStringList keypoints;
    std::vector<TextLine> text;
    std::vector<CharSource> chars;
    std::vector<TextLine> words; // one entry per dictation word
    SourcePlace at;
};

struct UnitSource {
    QString caption;
    QStringList summary;
    std::vector<LessonSource> lessons;
    SourcePlace at;
};

struct VolumeSource {
    QString caption;
    std::vector<UnitSource> units;
    QString file;
};

struct SourceError {
    SourcePlace at;
    QString message;
    QString toString() const { return at.toString() + QStringLiteral(": ") + message; }
};

// Parses one volume file. Returns false with the first error.
bool parseVolume(const QByteArray& bytes, const QString& fileName, VolumeSource& volume,
                 SourceError& error);

// Units whose summary disagrees with the program's unit-summary menu
// (hasUnitSummary), which offers unit n of a volume as its n-th unit: a summary the
// menu never shows, or a menu item without one.
std::vector<SourceError> checkSummaries(const std::vector<VolumeSource>& course);

// Units that disagree with the new-character table's own unit names
// (charTableUnitNames), which pick a volume's units by their place: the course has
// as many units, in that order and under those names ("汉语拼音" stands for the
// numbered pinyin units, as the program knows the pinyin unit by that caption).
std::vector<SourceError> checkUnits(const std::vector<VolumeSource>& course);

// Reads book01.txt .. book12.txt of a folder and checks that they hold the
// twelve volumes in order.
bool loadCourse(const QString& folder, std::vector<VolumeSource>& course, SourceError& error);

} // namespace linvora::datagen
