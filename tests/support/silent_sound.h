// Recordings for fixtures: silence of a given length, so that what plays can be
// told apart by its length (44.1 kHz, stereo, 16-bit, as the engine decodes).
#pragma once

#include "media/audio/wav_image.h"

#include <QByteArray>

namespace linvora::testing {

inline QByteArray silence(int ms) {
    return pcmWavImage(QByteArray(44100 * 4 * ms / 1000, '\0'));
}

// The decoded length of silence(ms).
inline qint64 bytesOf(int ms) {
    return 44100LL * 4 * ms / 1000;
}

} // namespace linvora::testing
