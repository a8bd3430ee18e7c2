/*
 * Builds and patches the 44-byte little-endian header of a PCM WAV image held in a QByteArray.
 * pcmWavHeader writes every field, finalizeWavImage rewrites only the two size fields once the
 * samples have been appended, and pcmWavImage joins a fresh header to the given samples.
 */
#include "media/audio/wav_image.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace linvora {

namespace {

void put32(char* at, quint32 value) {
    qToLittleEndian(value, at);
}
void put16(char* at, quint16 value) {
    qToLittleEndian(value, at);
}

} // namespace

QByteArray pcmWavHeader(quint32 dataBytes, int sampleRate, int channels, int bitsPerSample) {
    QByteArray header(kWavHeaderSize, '\0');
    char* h = header.data();
    // Bytes per sample frame. With 2 channels at 16 bits this is 2 × 2 = 4, so the byte rate
    // written at offset 28 is 44100 × 4 = 176400.
    const quint32 blockAlign = quint32(channels) * quint32(bitsPerSample / 8);
    std::copy_n("RIFF", 4, h);
    // The RIFF size counts everything after its own 8 bytes: the remaining 36 header bytes plus
    // the data.
    put32(h + 4, 36 + dataBytes);
    std::copy_n("WAVEfmt ", 8, h + 8);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, quint16(channels));
    put32(h + 24, quint32(sampleRate));
    put32(h + 28, quint32(sampleRate) * blockAlign);
    put16(h + 32, quint16(blockAlign));
    put16(h + 34, quint16(bitsPerSample));
    std::copy_n("data", 4, h + 36);
    put32(h + 40, dataBytes);
    return header;
}

bool finalizeWavImage(QByteArray& image) {
    if (image.size() < kWavHeaderSize || image.size() > std::numeric_limits<quint32>::max())
        return false;
    const quint32 size = quint32(image.size());
    // For a 1044-byte image this writes 1036 at offset 4 and 1000 at offset 40.
    put32(image.data() + 4, size - 8);
    put32(image.data() + 40, size - kWavHeaderSize);
    return true;
}

QByteArray pcmWavImage(const QByteArray& samples, int sampleRate, int channels, int bitsPerSample) {
    return pcmWavHeader(quint32(samples.size()), sampleRate, channels, bitsPerSample) + samples;
}

} // namespace linvora
