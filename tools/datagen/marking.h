// What a handed-in test paper is marked with: the red marks drawn beside answers
// (Data/dsmall.png, cuo.png …) and the spoken comment on the score (Data/sndsoft).
#pragma once

#include "builder.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace linvora::datagen {

// File names of the marking pictures, each directly in Data.
const QStringList& markingPictureNames();

// One marking picture on a transparent background; a null image for a name that is
// not one of markingPictureNames().
QImage paintMarkingPicture(const QString& name);

// The spoken comments on a score, sndsoft/test1.mp3 (full marks) to test9.mp3 (none).
std::vector<SoundJob> scoreSoundJobs();

// One line for each marking picture that does not load and each score sound that is
// missing or empty in `dataDir`; empty when all of them are there.
QStringList checkMarkingFiles(const QString& dataDir);

} // namespace linvora::datagen
