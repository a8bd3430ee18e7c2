// Turns the sample course into the files of the data directory: textbook XML,
// settings, spoken sounds and stroke-order files.
#pragma once

#include "course.h"
#include "data/pinyin_entries.h"
#include "data/settings.h"

#include <QByteArray>
#include <QSet>

#include <QString>
#include <array>

#include <functional>
#include <map>
#include <vector>

namespace linvora::datagen {

// The edition folder the sample data set fills.
inline const QString kEdition = QStringLiteral("rj");

// A generated file: path relative to Data ('/' separated) and its content.
struct GeneratedFile {
    QString path;
    QByteArray bytes;
};

// unit.xml and the per-volume character, word, key-point and summary files.
std::vector<GeneratedFile> textbookFiles(const std::vector<VolumeSource>& course);

// Set.ini with the keys the sample data set needs and each volume's page range;
// other keys of `existing` (a choice the program stored) are kept.
QByteArray settingsFile(const std::array<PageRange, 12>& pages, const QByteArray& existing);

// Codes of a lesson's narration: volume, unit and lesson position, two digits each.
QString narrationCode(int volume, int unit, int lesson);

// Movies of the data set: source file in sample/movies and its place under Data.
struct MovieFile {
    const char* source;
    const char* target;
};
const std::vector<MovieFile>& movieFiles();

// One movie per pinyin entry made from the template, plus the empty movie.
std::vector<GeneratedFile> pinyinMovies(const QByteArray& entryTemplate, const QByteArray& blank);

// How espeak-ng speaks; the defaults are the voice of the lessons.
struct Voice {
    int speed = 140;     // words a minute
    int amplitude = 100; // 0 to 200
    int pitch = 50;      // 0 to 99
    bool operator==(const Voice&) const = default;
};

// One sound to make: spoken by espeak-ng and encoded as MP3, a tone made by sox as a
// 16-bit mono WAV, or music made by sox and encoded as MP3.
struct SoundJob {
    enum class Kind { Reading, Speech, Narration, Tone, Music };
    QString path; // relative to Data
    Kind kind = Kind::Speech;
    // One text, or the sentences of a narration; for a tone, the sox effects that
    // make it out of nothing, one argument each; for music, its voices, each a line
    // of such effects (arguments separated by spaces), mixed as they are.
    QStringList texts;
    SourcePlace at;
    Voice voice;
    // Identifies what the file holds; a changed recipe makes the file again.
    QByteArray recipe() const;
};

// The rate of the tones and the music sox makes.
inline constexpr int kToneRate = 22050;

// Words shorter than two characters do not count as example words and get no sound.
bool isExampleWord(const QString& text);

// Every sound of the chosen volumes (1..12; empty means all), each path once.
std::vector<SoundJob> soundJobs(const std::vector<VolumeSource>& course, const QSet<int>& volumes);

// The spoken sound of every pinyin entry.
std::vector<SoundJob> pinyinSoundJobs();

// Characters of the chosen volumes, each once, in course order.
QStringList courseCharacters(const std::vector<VolumeSource>& course, const QSet<int>& volumes);

// Recipes of the files made so far, kept beside the data so reruns skip them.
class Manifest {
public:
    bool load(const QString& path);
    bool save(const QString& path) const;
    bool isCurrent(const QString& file, const QByteArray& recipe) const;
    void set(const QString& file, const QByteArray& recipe) { m_entries[file] = recipe; }

private:
    std::map<QString, QByteArray> m_entries;
};

} // namespace linvora::datagen
