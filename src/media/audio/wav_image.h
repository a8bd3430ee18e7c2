// A recording kept in memory as a complete PCM WAV file: a 44-byte header followed by
// the samples. While a recording grows the header carries placeholder sizes; finishing
// it writes the real ones.
#pragma once

#include <QByteArray>

namespace linvora {

inline constexpr int kWavHeaderSize = 44;

// The header of a PCM WAV image holding dataBytes bytes of samples. With dataBytes 0 it
// is the header written when a recording starts (sizes 36 and 0).
QByteArray pcmWavHeader(quint32 dataBytes = 0, int sampleRate = 44100, int channels = 2,
                        int bitsPerSample = 16);

// Writes image size - 8 at offset 4 and image size - 44 at offset 40. False, and the
// image unchanged, when it is shorter than a header or too large for 32-bit sizes.
bool finalizeWavImage(QByteArray& image);

// A finished image of the given samples.
QByteArray pcmWavImage(const QByteArray& samples, int sampleRate = 44100, int channels = 2,
                       int bitsPerSample = 16);

} // namespace linvora
