#include "drill_feedback.h"

#include "sound_check.h"

namespace linvora::datagen {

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
    for (const SoundJob& job : drillSoundJobs())
        faults << soundFault(dataDir + u'/' + job.path);
    faults << missingFault(dataDir + u'/' + kSuccessMovie);
    faults.removeAll(QString());
    return faults;
}

} // namespace linvora::datagen
