#include "topic_media.h"

#include "movie_check.h"
#include "sound_check.h"
#include "topic_pictures.h"

#include "data/text_codec.h"
#include "topics/word_tables.h"

#include <QImageReader>
#include <QObject>
#include <QVariant>

#include <cmath>
#include <iterator>

namespace linvora::datagen {

namespace {

// The tune's beat: an eighth note is 0.24 s at the tones' rate, 125 crotchets a
// minute.
constexpr int kEighth = 5292;
// 5 ms: a note that starts from nothing at once would click.
constexpr int kAttack = 110;

// Twelve bars of 4/4 in C major, a bar a line: note names with their lengths in
// eighths, "-" for a rest. The last bar ends on a rest, so the loop comes round
// to the first note out of silence.
const char* const kMelody[] = {
    "E5 1 G5 1 C6 2 G5 1 E5 1 G5 2",      "A5 2 F5 1 A5 1 G5 2 E5 2",
    "F5 1 E5 1 D5 1 E5 1 F5 2 B4 2",      "C5 2 E5 2 G5 2 - 2",
    "A5 1 A5 1 C6 2 A5 1 G5 1 F5 2",      "G5 1 G5 1 E5 2 C5 1 D5 1 E5 2",
    "D5 1 F5 1 A5 2 G5 1 F5 1 E5 1 D5 1", "G5 4 B4 2 D5 2",
    "E5 1 G5 1 C6 2 G5 1 E5 1 G5 2",      "A5 2 F5 1 A5 1 G5 2 E5 2",
    "F5 1 E5 1 D5 1 B4 1 D5 2 G5 2",      "C6 2 G5 1 E5 1 C5 2 - 2",
};
// Under it a bouncing bass, root and fifth in crotchets.
const char* const kBass[] = {
    "C3 2 G2 2 C3 2 G2 2", "F2 2 C3 2 F2 2 C3 2", "G2 2 D3 2 G2 2 D3 2", "C3 2 G2 2 C3 2 G2 2",
    "F2 2 C3 2 F2 2 C3 2", "C3 2 G2 2 C3 2 G2 2", "D3 2 A2 2 D3 2 A2 2", "G2 2 D3 2 G2 2 D3 2",
    "C3 2 G2 2 C3 2 G2 2", "F2 2 C3 2 F2 2 C3 2", "G2 2 D3 2 G2 2 D3 2", "C3 2 G2 2 C3 2 - 2",
};

// Hertz of a note name such as "A4" or "F#3"; 0 for a name that is none.
double noteFrequency(const QString& name) {
    static const QString letters = QStringLiteral("C D EF G A B");
    const qsizetype step = name.isEmpty() ? -1 : letters.indexOf(name.front());
    const bool sharp = name.size() == 3 && name[1] == u'#';
    if (step < 0 || name.size() != (sharp ? 3 : 2) || !name.back().isDigit())
        return 0;
    const int midi = 12 * (name.back().digitValue() + 1) + int(step) + (sharp ? 1 : 0);
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A note's tone: the synth line of its two partials and their mix.
struct Timbre {
    const char* synth; // "%1" is the fundamental, "%2" the octave
    const char* remix;
    const char* volume;
};
// Melody: a sine with a touch of its octave, like a music box.
const Timbre kBell{"sine %1 sine %2", "1v0.85,2v0.15", "0.26"};
// Bass: a triangle, with the octave so that small loudspeakers carry it.
const Timbre kPluck{"triangle %1 sine %2", "1v0.8,2v0.2", "0.22"};

// The sox effects of one voice: one effect chain per note, each as long as the
// note to the sample, so the voices stay together. A note rises in 5 ms and dies
// away over the last three quarters of its length, back to silence before the next.
QString voiceEffects(const char* const* bars, size_t count, const Timbre& timbre) {
    QStringList chains;
    for (size_t b = 0; b < count; ++b) {
        const QStringList items = QString::fromLatin1(bars[b]).split(u' ');
        for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
            const int samples = kEighth * items[i + 1].toInt();
            const QString length = QStringLiteral("%1s").arg(samples);
            const double hz = noteFrequency(items[i]);
            if (hz <= 0) {
                chains << QStringLiteral("synth %1 sine 440 vol 0").arg(length);
                continue;
            }
            chains << QStringLiteral("channels 2 synth %1 %2 remix %3 fade h %4s %1 %5s vol %6")
                          .arg(length,
                               QString::fromLatin1(timbre.synth)
                                   .arg(hz, 0, 'f', 2)
                                   .arg(2 * hz, 0, 'f', 2),
                               QLatin1String(timbre.remix))
                          .arg(kAttack)
                          .arg(samples * 3 / 4)
                          .arg(QLatin1String(timbre.volume));
        }
    }
    return chains.join(QStringLiteral(" : "));
}

} // namespace

std::vector<SoundJob> topicSoundJobs() {
    const SourcePlace at{QStringLiteral("topic study"), 0};
    // A little quicker and higher than the lessons' voice: it cheers.
    const Voice cheer{150, 100, 70};
    // 60 ms: two partials that are no harmonics of each other, as a wood block
    // sounds, dying away at once.
    const QString click = QStringLiteral("channels 2 synth 1323s sine 1100 sine 2750 remix "
                                         "1v0.7,2v0.3 fade l 22s 1323s 1301s vol 0.45");
    return {
        {QStringLiteral("sndsoft/bg.mp3"),
         SoundJob::Kind::Music,
         {voiceEffects(kMelody, std::size(kMelody), kBell),
          voiceEffects(kBass, std::size(kBass), kPluck)},
         at,
         {}},
        {QStringLiteral("sndsoft/zhenbang.mp3"),
         SoundJob::Kind::Speech,
         {QStringLiteral("真棒！你赢了！")},
         at,
         cheer},
        {QStringLiteral("sndsoft/click1.mp3"), SoundJob::Kind::Music, {click}, at, {}},
    };
}

std::vector<SoundJob> topicWordSoundJobs(const QSet<int>& volumes) {
    std::vector<SoundJob> jobs;
    QSet<QString> seen;
    for (const auto& [topic, table] :
         {std::pair{kAntonymTopic, &AntonymTable()}, std::pair{kSynonymTopic, &SynonymTable()}})
        for (qsizetype i = 0; i < table->size(); ++i) {
            const WordPairRecord& pair = table->at(i);
            if (!volumes.isEmpty() && !volumes.contains(pair.Volume.toInt()))
                continue;
            const SourcePlace at{QStringLiteral("%1 %2").arg(topic).arg(i), 0};
            for (const QString& word : {pair.Word1, pair.Word2}) {
                const QString path = kEdition + QStringLiteral("/sound/") + SoundFileName(word) +
                                     QStringLiteral(".mp3");
                if (seen.contains(path))
                    continue;
                seen.insert(path);
                jobs.push_back({path, SoundJob::Kind::Speech, {word}, at, {}});
            }
        }
    return jobs;
}

QStringList checkWrongMovie(const QString& path) {
    MovieContract contract;
    contract.stage = {200, 200};
    contract.members = {"stageWidth", "stageHeight", "currentFrame", "frameCount", "frameRate"};
    // The game plays it through once and hides it a second after it started.
    contract.exercise = [&path](QObject& root) {
        QStringList faults;
        const int frames = root.property("frameCount").toInt();
        const int rate = root.property("frameRate").toInt();
        if (frames < 2 || rate <= 0)
            return QStringList{
                QStringLiteral("%1: %2 frames at %3 a second").arg(path).arg(frames).arg(rate)};
        const double seconds = double(frames) / rate;
        if (seconds < 0.5 || seconds > 1.0)
            faults << QStringLiteral("%1 plays %2 s, not about the second the game shows it")
                          .arg(path)
                          .arg(seconds);
        for (int frame = 0; frame < frames; ++frame)
            root.setProperty("currentFrame", frame);
        root.setProperty("currentFrame", 0);
        return faults;
    };
    return checkQmlMovie(path, contract);
}

QStringList checkTopicFiles(const QString& dataDir) {
    QStringList faults;
    for (const TopicPicture& picture : topicPictures()) {
        const QString path = dataDir + u'/' + picture.path;
        if (const QString missing = missingFault(path); !missing.isEmpty()) {
            faults << missing;
            continue;
        }
        // The header tells the kind and the size; the pictures were written whole.
        QImageReader reader(path);
        const QSize size = reader.canRead() ? reader.size() : QSize();
        if (!size.isValid())
            faults << QStringLiteral("%1 is not a readable picture").arg(path);
        else if (size != picture.size)
            faults << QStringLiteral("%1 is %2 × %3, not %4 × %5")
                          .arg(path)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(picture.size.width())
                          .arg(picture.size.height());
    }
    for (const SoundJob& job : topicSoundJobs())
        faults << soundFault(dataDir + u'/' + job.path);
    const QString movie = dataDir + u'/' + kWrongMovie;
    if (const QString missing = missingFault(movie); !missing.isEmpty())
        faults << missing;
    else
        faults << checkWrongMovie(movie);
    faults.removeAll(QString());
    return faults;
}

} // namespace linvora::datagen
