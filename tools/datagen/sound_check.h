// The checks a run ends with for the sounds the program plays by name.
#pragma once

#include <QString>

namespace linvora::datagen {

// Seconds of sound the program's decoder gets out of a file; 0 when it plays nothing.
double playableSeconds(const QString& path);

// A line saying what is wrong with the sound file at `path` (missing or empty, a
// .wav that is not a WAV file, nothing the decoder can play); empty when it is fine.
QString soundFault(const QString& path);

// A line when `path` is not a readable, non-empty regular file; empty otherwise.
QString missingFault(const QString& path);

} // namespace linvora::datagen
