// What dictation (我念你写) plays besides the lesson sounds: the spoken prompt on
// entering it (Data/sndsoft/tingxie.mp3), the spoken "再听一遍" (replay.mp3) and
// the speaker movie with its two buttons (Data/systxt/laba.swf, a QML movie).
#pragma once

#include "builder.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace linvora::datagen {

std::vector<SoundJob> dictationSoundJobs();

// Where the speaker movie goes under Data, copied from sample/movies/laba.qml.
inline const QString kSpeakerMovie = QStringLiteral("systxt/laba.swf");

// One line for each way the speaker movie at `path` would fail the program: it is
// not a QML document that compiles and starts without a warning (also when its
// variables change), its root is not an item, its stage is not 250 × 250, or it
// lacks a member the program uses. Needs a QGuiApplication.
QStringList checkSpeakerMovie(const QString& path);

// One line for each dictation file of `dataDir` that is missing or empty, each
// sound that does not play and each fault of the movie; empty when all are fine.
QStringList checkDictationFiles(const QString& dataDir);

} // namespace linvora::datagen
