// How the recognition drills answer a click: a chime for a right answer
// (Data/sndsoft/right.wav), a gentle spoken "再想想" for a wrong one (think.mp3) and
// the star burst over the right button (Data/systxt/lose.txt, a movie).
#pragma once

#include "builder.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace linvora::datagen {

// The chime, made by sox, and the spoken hint.
std::vector<SoundJob> drillSoundJobs();

// Where the success movie goes under Data, copied from sample/movies/lose.qml.
inline const QString kSuccessMovie = QStringLiteral("systxt/lose.txt");

// One line for each drill file that is missing or empty in `dataDir`, and for each
// sound the program's decoder cannot play; empty when all of them are fine.
QStringList checkDrillFiles(const QString& dataDir);

} // namespace linvora::datagen
