#include "dictation_media.h"

#include "sound_check.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1 cannot be read").arg(path)};
    QStringList faults;
    QQmlEngine engine;
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [&](const QList<QQmlError>& list) {
        for (const QQmlError& error : list)
            faults << error.toString();
    });
    QQmlComponent component(&engine);
    component.setData(file.readAll(), QUrl::fromLocalFile(path));
    const std::unique_ptr<QObject> root(component.isReady() ? component.create() : nullptr);
    if (!root) {
        for (const QQmlError& error : component.errors())
            faults << error.toString();
        return faults.isEmpty() ? QStringList{QStringLiteral("%1 does not start").arg(path)}
                                : faults;
    }
    if (!root->inherits("QQuickItem"))
        faults << QStringLiteral("%1: the root is not an Item").arg(path);
    if (root->property("stageWidth").toInt() != 250 || root->property("stageHeight").toInt() != 250)
        faults << QStringLiteral("%1: the stage is not 250 × 250").arg(path);
    const QMetaObject* meta = root->metaObject();
    for (const char* name :
         {"variables", "playing", "state_text", "currentFrame", "frameCount", "frameRate"})
        if (meta->indexOfProperty(name) < 0)
            faults << QStringLiteral("%1: no property %2").arg(path, QLatin1String(name));
    if (meta->indexOfSignal("fscommand(QString,QString)") < 0)
        faults << QStringLiteral("%1: no signal fscommand(string, string)").arg(path);
    // What the program does to it while a dictation runs: a binding that breaks on
    // a change only warns, so the changes are made here once.
    root->setProperty("state_text", QStringLiteral("第1个，共3个"));
    for (const char* playing : {"1", "0"}) {
        root->setProperty("playing", QString::fromLatin1(playing));
        root->setProperty("currentFrame", 5);
        root->setProperty("currentFrame", 0);
    }
    return faults;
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
