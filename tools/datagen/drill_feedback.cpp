#include "drill_feedback.h"

#include "media/audio/audio_decoder.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace linvora::datagen {

namespace {

// Seconds of sound the program's decoder gets out of a file; 0 when it plays nothing.
double playableSeconds(const QString& path) {
    const std::unique_ptr<audio::Decoder> decoder = audio::openFile(path);
    if (!decoder)
        return 0;
    std::vector<qint16> buffer(4096 * size_t(decoder->channels()));
    qint64 frames = 0;
    while (const qint64 n = decoder->read(buffer.data(), 4096))
        frames += n;
    return double(frames) / decoder->sampleRate();
}

bool startsWith(const QString& path, const QByteArray& head) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(head.size()) == head;
}

} // namespace

std::vector<SoundJob> drillSoundJobs() {
    const SourcePlace at{QStringLiteral("drill feedback"), 0};
    // Three notes struck one after another (C6, E6, G6), each with its octave for a
    // glassy edge, dying away in a straight fade; half a second in all. Each tone
    // is a channel of its own, so delay can stagger them before remix joins them.
    const QStringList chime =
        QStringList{
            QStringLiteral("channels 6"),
            QStringLiteral("synth 0.32 sine 1046.5 sine 2093 sine 1318.5 sine 2637 sine 1568 "
                           "sine 3136"),
            QStringLiteral("fade t 0.006 0.32 0.3"),
            QStringLiteral("delay 0 0 0.09 0.09 0.18 0.18"),
            QStringLiteral("remix 1v0.7,2v0.2,3v0.7,4v0.2,5v0.7,6v0.2"),
            QStringLiteral("norm -3"),
        }
            .join(u' ')
            .split(u' ');
    // Slower, lower and quieter than the lessons' voice: an encouragement, not a
    // reproach.
    const Voice gentle{115, 70, 40};
    return {
        {QStringLiteral("sndsoft/right.wav"), SoundJob::Kind::Tone, chime, at, {}},
        {QStringLiteral("sndsoft/think.mp3"),
         SoundJob::Kind::Speech,
         {QStringLiteral("再想想")},
         at,
         gentle},
    };
}

QStringList checkDrillFiles(const QString& dataDir) {
    QStringList faults;
    QStringList files{kSuccessMovie};
    for (const SoundJob& job : drillSoundJobs())
        files << job.path;
    for (const QString& name : files) {
        const QString path = dataDir + u'/' + name;
        const QFileInfo file(path);
        if (!file.isFile() || !file.isReadable() || file.size() == 0)
            faults << QStringLiteral("%1 is missing or empty").arg(path);
        else if (name.endsWith(QStringLiteral(".wav")) && !startsWith(path, "RIFF"))
            faults << QStringLiteral("%1 is not a WAV file").arg(path);
        else if (name != kSuccessMovie && playableSeconds(path) <= 0)
            faults << QStringLiteral("%1 does not play").arg(path);
    }
    return faults;
}

} // namespace linvora::datagen
