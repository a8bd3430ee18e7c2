/*
 * Checks the sound files the program plays. missingFault checks that the file exists, is readable
 * and is not empty. soundFault then checks .wav files for a RIFF header and decodes the whole file
 * with the program's own decoder. A file passes only when the decoder returns at least one frame.
 */
#include "sound_check.h"

#include "media/audio/audio_decoder.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace linvora::datagen {

namespace {

bool startsWith(const QString& path, const QByteArray& head) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(head.size()) == head;
}

} // namespace

double playableSeconds(const QString& path) {
    const std::unique_ptr<audio::Decoder> decoder = audio::openFile(path);
    if (!decoder)
        return 0;
    // Room for 4096 frames of interleaved samples across all channels.
    std::vector<qint16> buffer(4096 * size_t(decoder->channels()));
    qint64 frames = 0;
    // Reads until a call returns 0 frames. Example: 88200 frames at 44100 Hz give 2.0 seconds.
    while (const qint64 n = decoder->read(buffer.data(), 4096))
        frames += n;
    return double(frames) / decoder->sampleRate();
}

QString missingFault(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable() || file.size() == 0)
        return QStringLiteral("%1 is missing or empty").arg(path);
    return {};
}

QString soundFault(const QString& path) {
    if (QString fault = missingFault(path); !fault.isEmpty())
        return fault;
    // Only a lowercase .wav extension gets the header check; every other file goes straight to
    // decoding.
    if (path.endsWith(QStringLiteral(".wav")) && !startsWith(path, "RIFF"))
        return QStringLiteral("%1 is not a WAV file").arg(path);
    if (playableSeconds(path) <= 0)
        return QStringLiteral("%1 does not play").arg(path);
    return {};
}

} // namespace linvora::datagen
