#include "dictation_media.h"

#include "movie_check.h"
#include "sound_check.h"

#include <QObject>
#include <QVariant>

namespace linvora::datagen {

std::vector<SoundJob> dictationSoundJobs() {
    const SourcePlace at{QStringLiteral("dictation"), 0};
    // A little slower than the lessons' voice: said to a child who is about to write.
    const Voice prompt{125, 100, 50};
    return {
        {QStringLiteral("sndsoft/tingxie.mp3"),
         SoundJob::Kind::Speech,
         {QStringLiteral("我念你写，请准备好纸和笔")},
         at,
         prompt},
        {QStringLiteral("sndsoft/replay.mp3"),
         SoundJob::Kind::Speech,
         {QStringLiteral("再听一遍")},
         at,
         prompt},
    };
}

QStringList checkSpeakerMovie(const QString& path) {
    MovieContract contract;
    contract.stage = {250, 250};
    contract.members = {"variables",    "playing",    "state_text",
                        "currentFrame", "frameCount", "frameRate"};
    contract.signatures = {"fscommand(QString,QString)"};
    // What the program does to it while a dictation runs: a binding that breaks on
    // a change only warns, so the changes are made here once.
    contract.exercise = [](QObject& root) {
        root.setProperty("state_text", QStringLiteral("第1个，共3个"));
        for (const char* playing : {"1", "0"}) {
            root.setProperty("playing", QString::fromLatin1(playing));
            root.setProperty("currentFrame", 5);
            root.setProperty("currentFrame", 0);
        }
        return QStringList();
    };
    return checkQmlMovie(path, contract);
}

QStringList checkDictationFiles(const QString& dataDir) {
    QStringList faults;
    for (const SoundJob& job : dictationSoundJobs())
        faults << soundFault(dataDir + u'/' + job.path);
    const QString movie = dataDir + u'/' + kSpeakerMovie;
    if (const QString missing = missingFault(movie); !missing.isEmpty())
        faults << missing;
    else
        faults << checkSpeakerMovie(movie);
    faults.removeAll(QString());
    return faults;
}

} // namespace linvora::datagen
