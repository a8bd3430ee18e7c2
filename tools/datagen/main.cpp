// linvora-datagen: builds the sample data set (Data/) from the readable sources in
// sample/. Reruns only redo what changed.
#include "builder.h"
#include "course.h"
#include "dictation_media.h"
#include "drill_feedback.h"
#include "lesson_book.h"
#include "marking.h"
#include "page_painter.h"
#include "readings.h"
#include "test_papers.h"
#include "topic_media.h"
#include "topic_pictures.h"

#include "common/runtime_folder.h"
#include "data/atomic_file.h"
#include "data/narration_index.h"
#include "data/text_codec.h"
#include "reader/lesson_pages.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace linvora;
using namespace linvora::datagen;

namespace {

// Flushing at once keeps these lines in order with the messages `fail` writes to stderr, even when
// stdout is a pipe or a log file.
void say(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// Only reports the message, prefixed with the tool's name. Callers stop the run themselves
// afterwards. `main` also uses it for the missing-font warning and then carries on.
void fail(const QString& text) {
    std::fprintf(stderr, "linvora-datagen: %s\n", text.toUtf8().constData());
}

// A missing or unreadable file gives an empty array, the same as an empty file. Several callers
// therefore treat an empty result as a failure: the tone, music and sound makers, and the movie
// templates in `main`.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file only when its content changed. Returns false on a failed write.
bool updateFile(const QString& path, const QByteArray& bytes, int* written) {
    // Comparing first leaves an unchanged file untouched, so its time stamp stays and it is not
    // counted. An existing file that cannot be read compares as empty and is rewritten unless the
    // new bytes are empty too.
    if (QFileInfo::exists(path) && readFile(path) == bytes)
        return true;
    if (!writeFileAtomically(path, bytes))
        return false;
    // `written` counts only files whose content really changed; the final summary reports it as
    // files updated.
    ++*written;
    return true;
}

// Runs a tool without a shell; `input` goes to its standard input.
bool runTool(const QString& program, const QStringList& args, const QByteArray& input,
             QString* error) {
    // The program gets its arguments as a list, so texts and paths reach it unsplit and
    // unexpanded.
    QProcess process;
    process.start(program, args);
    // Not starting within 30 seconds nearly always means the program is not on the PATH, hence the
    // hint in the message.
    if (!process.waitForStarted(30000)) {
        *error = QStringLiteral("%1 could not be started (is it installed?)").arg(program);
        return false;
    }
    // The whole input is written before stdin is closed. Closing it is what ends the text for
    // `espeak-ng --stdin`; tools given no input see the end at once.
    process.write(input);
    process.closeWriteChannel();
    // Each run gets two minutes. On a timeout the child is killed and then reaped, so no process
    // outlives the call.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        *error = QStringLiteral("%1 did not finish").arg(program);
        return false;
    }
    // A crash and a non-zero exit code both count as failure. The tool's trimmed stderr becomes
    // the message, so the cause reaches the user.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error =
            QStringLiteral("%1 failed: %2")
                .arg(program, QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

// Speaks one text into an MP3 file. Narration segments carry no header frame, so
// that segments joined end to end still form one clean stream.
bool speak(const QString& text, const Voice& voice, const QString& wav, const QString& mp3,
           bool segment, QString* error) {
    // `espeak-ng` reads the text from stdin and writes a WAV using the voice's speed, amplitude
    // and pitch. `lame` then encodes it at a constant 64 kbit/s. At that rate 8000 bytes make one
    // second, which is how byte positions in a narration's sentence index can become times.
    if (!runTool(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-v"), QStringLiteral("cmn-latn-pinyin"), QStringLiteral("-s"),
                  QString::number(voice.speed), QStringLiteral("-a"),
                  QString::number(voice.amplitude), QStringLiteral("-p"),
                  QString::number(voice.pitch), QStringLiteral("-w"), wav,
                  QStringLiteral("--stdin")},
                 text.toUtf8(), error))
        return false;
    QStringList lame{QStringLiteral("-b"), QStringLiteral("64"), QStringLiteral("--quiet")};
    // Only narration pieces drop the tag frame. A single word or phrase sound is a whole file and
    // keeps it.
    if (segment)
        lame << QStringLiteral("-t");
    lame << wav << mp3;
    return runTool(QStringLiteral("lame"), lame, {}, error);
}

// Makes a 16-bit mono WAV with sox out of nothing but its effects.
bool makeTone(const QStringList& effects, const QString& wav, const QString& target,
              QString* error) {
    // `-n` gives sox no input file, so the effects alone make the sound at `kToneRate`, 16-bit and
    // mono. The result stays a WAV: its bytes are copied to the target as they are.
    const QStringList args{QStringLiteral("-r"), QString::number(kToneRate),
                           QStringLiteral("-n"), QStringLiteral("-b"),
                           QStringLiteral("16"), QStringLiteral("-c"),
                           QStringLiteral("1"),  wav};
    if (!runTool(QStringLiteral("sox"), args + effects, {}, error))
        return false;
    // The work WAV is removed before the result is checked, so a failed write leaves nothing
    // behind. An empty WAV counts as a write failure.
    const QByteArray tone = readFile(wav);
    QFile::remove(wav);
    if (tone.isEmpty() || !writeFileAtomically(target, tone)) {
        *error = QStringLiteral("cannot write %1").arg(target);
        return false;
    }
    return true;
}

// Makes each voice with sox out of nothing, mixes them at their own levels and
// encodes the mix as MP3; the work files start with `work`.
bool makeMusic(const QStringList& voices, const QString& work, const QString& target,
               QString* error) {
    // This is checked before any sox run, because the mix step below takes `parts.first()` and
    // needs at least one voice.
    if (voices.isEmpty()) {
        *error = QStringLiteral("music without a voice");
        return false;
    }
    // `parts` lists every work file in the order it is made. `cleanUp` removes exactly these, and
    // each name is added before the tool that writes it runs, so a half-written file is removed
    // too.
    QStringList parts;
    const QStringList format{QStringLiteral("-r"), QString::number(kToneRate), QStringLiteral("-n"),
                             QStringLiteral("-b"), QStringLiteral("16"),       QStringLiteral("-c"),
                             QStringLiteral("1")};
    const auto cleanUp = [&] {
        for (const QString& file : parts)
            QFile::remove(file);
    };
    for (const QString& voice : voices) {
        // Each voice gets its own numbered work file, for example `work-v0.wav` and `work-v1.wav`.
        // The number is the count so far, so names never collide within one call.
        parts << work + QStringLiteral("-v%1.wav").arg(parts.size());
        // A voice is one string of sox effects split at spaces and placed after the output file.
        // No single effect argument can therefore contain a space; repeated spaces are dropped.
        if (!runTool(QStringLiteral("sox"),
                     format + QStringList{parts.last()} + voice.split(u' ', Qt::SkipEmptyParts), {},
                     error)) {
            cleanUp();
            return false;
        }
    }
    // With one voice, that voice's WAV is encoded directly and no mix is made.
    QString mix = parts.first();
    if (parts.size() > 1) {
        // -v 1 before each input keeps its level: sox -m would otherwise divide by
        // the number of voices.
        QStringList args{QStringLiteral("-m")};
        for (const QString& part : parts)
            args << QStringLiteral("-v") << QStringLiteral("1") << part;
        // The mix file joins `parts` before sox runs, so `cleanUp` removes it on success and
        // failure alike.
        mix = work + QStringLiteral("-mix.wav");
        parts << mix;
        if (!runTool(QStringLiteral("sox"), args << mix, {}, error)) {
            cleanUp();
            return false;
        }
    }
    const QString mp3 = work + QStringLiteral(".mp3");
    parts << mp3;
    const bool encoded =
        runTool(QStringLiteral("lame"),
                {QStringLiteral("-b"), QStringLiteral("64"), QStringLiteral("--quiet"), mix, mp3},
                {}, error);
    // The MP3 is read before `cleanUp` deletes it, and the work files are removed whether or not
    // encoding worked.
    const QByteArray bytes = encoded ? readFile(mp3) : QByteArray();
    cleanUp();
    if (!encoded)
        return false;
    // An empty encoding is reported as a write failure, the same as a failed atomic write.
    if (bytes.isEmpty() || !writeFileAtomically(target, bytes)) {
        *error = QStringLiteral("cannot write %1").arg(target);
        return false;
    }
    return true;
}

// Tone jobs become WAVs and music jobs go to `makeMusic`. Narration jobs are spoken one sentence
// at a time, and any other kind speaks only its first text. The target's folder is made first.
// `work` is this worker's own file stem, so parallel jobs never share work files.
bool makeSound(const SoundJob& job, const QString& dataDir, const QString& work, QString* error) {
    const QString target = QDir(dataDir).filePath(job.path);
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(target);
        return false;
    }
    const QString wav = work + QStringLiteral(".wav");
    if (job.kind == SoundJob::Kind::Tone)
        return makeTone(job.texts, wav, target, error);
    if (job.kind == SoundJob::Kind::Music)
        return makeMusic(job.texts, work, target, error);
    const QString part = work + QStringLiteral(".mp3");
    QByteArray mp3;
    std::vector<SentenceRange> sentences;
    // Every sentence reuses the same work WAV and MP3, which are overwritten each round. Each
    // piece's starting byte and size are recorded as it is appended. For example, pieces of 12000
    // and 8000 bytes give the ranges (0, 12000) and (12000, 8000).
    if (job.kind == SoundJob::Kind::Narration) {
        for (const QString& sentence : job.texts) {
            if (!speak(sentence, job.voice, wav, part, true, error))
                return false;
            const QByteArray piece = readFile(part);
            sentences.push_back({mp3.size(), piece.size(), sentence});
            mp3 += piece;
        }
    } else {
        // `value(0)` gives an empty text when the job has none, rather than failing.
        if (!speak(job.texts.value(0), job.voice, wav, part, false, error))
            return false;
        mp3 = readFile(part);
    }
    QFile::remove(wav);
    QFile::remove(part);
    // Nothing encoded, for example a narration with no sentences, is an error rather than an empty
    // sound.
    if (mp3.isEmpty()) {
        *error = QStringLiteral("lame wrote nothing");
        return false;
    }
    // The sentence index is written before the MP3. A run stopped in between then has no MP3, and
    // because a missing file makes `makeSounds` redo the job, the index and recording get made
    // again together.
    if (job.kind == SoundJob::Kind::Narration &&
        !writeFileAtomically(sentenceIndexPath(target), sentenceIndex(sentences))) {
        *error = QStringLiteral("cannot write %1").arg(sentenceIndexPath(target));
        return false;
    }
    if (!writeFileAtomically(target, mp3)) {
        *error = QStringLiteral("cannot write %1").arg(target);
        return false;
    }
    return true;
}

// Counts finished jobs across worker threads. The count is atomic, and printing happens under the
// mutex so lines never mix. On a terminal one line is rewritten in place; otherwise a line is
// printed every 250 jobs and at the last. For 600 jobs that prints 250, 500 and 600.
class Progress {
public:
    // `isatty(1)` asks whether stdout is a terminal, which selects the in-place or the
    // line-by-line output.
    Progress(const char* what, int total) : m_what(what), m_total(total), m_tty(isatty(1)) {}
    void step() {
        // Each call prints the count its own increment produced; the increment happens outside the
        // lock.
        const int done = ++m_done;
        std::lock_guard lock(m_mutex);
        if (m_tty)
            std::fprintf(stdout, "\r%s: %d/%d", m_what, done, m_total);
        else if (done == m_total || done % 250 == 0)
            std::fprintf(stdout, "%s: %d/%d\n", m_what, done, m_total);
        std::fflush(stdout);
    }
    // Only the in-place terminal line lacks a newline, and only if something was printed.
    void end() {
        if (m_tty && m_done > 0)
            std::fprintf(stdout, "\n");
    }

private:
    const char* m_what;
    int m_total;
    bool m_tty;
    std::atomic<int> m_done{0};
    std::mutex m_mutex;
};

// Runs `make(job, worker, error)` for each job on `threads` threads and records each
// finished job in the manifest; stops at the first failure and reports it.
template <typename Job>
bool runJobs(const char* what, const std::vector<Job>& todo, int threads, Manifest& manifest,
             const QString& manifestPath, const std::function<QString(const Job&)>& key,
             const std::function<QByteArray(const Job&)>& recipe,
             const std::function<bool(const Job&, int, QString*)>& make) {
    Progress progress(what, int(todo.size()));
    // `next` is a shared cursor. Each worker claims an index with `next++`, so every job is run by
    // exactly one worker.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    QString firstError;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Workers stop claiming new jobs once any job has failed; jobs already running finish.
            for (size_t i = next++; i < todo.size() && !failed; i = next++) {
                QString error;
                if (!make(todo[i], t, &error)) {
                    std::lock_guard lock(mutex);
                    // `exchange` returns the old flag, so only the first failure's message is
                    // kept, even when several fail at once.
                    if (!failed.exchange(true))
                        firstError = error;
                    return;
                }
                {
                    // The manifest is shared by all workers, so it is written under the mutex.
                    // Recording each job right after it succeeds keeps the work done before a
                    // failure.
                    std::lock_guard lock(mutex);
                    manifest.set(key(todo[i]), recipe(todo[i]));
                }
                progress.step();
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    progress.end();
    // The manifest is saved even after a failure, so the next run skips the jobs that did finish.
    manifest.save(manifestPath);
    if (failed) {
        fail(firstError);
        return false;
    }
    return true;
}

// Makes the sounds on `jobs` threads; stops at the first failure.
bool makeSounds(const std::vector<SoundJob>& all, const QString& dataDir, int threads, int* made) {
    const QString manifestPath = QDir(dataDir).filePath(QStringLiteral(".datagen/sounds"));
    Manifest manifest;
    manifest.load(manifestPath);
    std::vector<const SoundJob*> todo;
    for (const SoundJob& job : all)
        if (!manifest.isCurrent(job.path, job.recipe()) ||
            !QFileInfo::exists(QDir(dataDir).filePath(job.path)))
            todo.push_back(&job);
    *made = int(todo.size());
    if (todo.empty())
        return true;

    QDir().mkpath(QFileInfo(manifestPath).absolutePath());
    // The `XXXXXX` part becomes a unique name. `QTemporaryDir` removes the folder and its content
    // on leaving scope, so a failed run's work files go too.
    QTemporaryDir work(QDir(dataDir).filePath(QStringLiteral(".datagen/work-XXXXXX")));
    if (!work.isValid()) {
        fail(QStringLiteral("cannot create a work folder in %1").arg(dataDir));
        return false;
    }
    return runJobs<const SoundJob*>(
        "sounds", todo, threads, manifest, manifestPath,
        [](const SoundJob* job) { return job->path; },
        [](const SoundJob* job) { return job->recipe(); },
        [&](const SoundJob* job, int worker, QString* error) {
            // The worker number gives each thread its own stem (w0, w1, …), so concurrent jobs
            // never write the same work files.
            const QString stem = work.filePath(QStringLiteral("w%1").arg(worker));
            if (makeSound(*job, dataDir, stem, error))
                return true;
            *error = job->at.toString() + QStringLiteral(": ") + *error;
            return false;
        });
}

// Stroke data of each character, under the movie name the program loads.
bool copyStrokes(const QStringList& chars, const QString& npmDir, const QString& dataDir,
                 int* written, int* missing) {
    // The presence of `package.json` is taken as the sign that the package is installed.
    const QString source = QDir(npmDir).filePath(QStringLiteral("hanzi-writer-data"));
    if (!QFileInfo::exists(QDir(source).filePath(QStringLiteral("package.json")))) {
        fail(QStringLiteral("hanzi-writer-data not found in %1").arg(npmDir));
        return false;
    }
    // Each character's JSON is copied unchanged into the edition's `hzbs` folder under the name
    // `<char>.swf`. Characters without data are counted as missing rather than failing the run.
    const QString target = QDir(dataDir).filePath(kEdition + QStringLiteral("/hzbs"));
    for (const QString& c : chars) {
        const QString from = QDir(source).filePath(c + QStringLiteral(".json"));
        if (!QFileInfo::exists(from)) {
            ++*missing;
            continue;
        }
        if (!updateFile(QDir(target).filePath(c + QStringLiteral(".swf")), readFile(from), written))
            return false;
    }
    // The outlines come with their licence, which travels with them.
    for (const QString& name : {QStringLiteral("ARPHICPL.TXT"), QStringLiteral("README.md")}) {
        // The README is renamed so it is identifiable as the stroke data's among the `.swf` files;
        // the licence keeps its name.
        const QString to =
            name == u"README.md" ? QStringLiteral("hanzi-writer-data-README.md") : name;
        if (!updateFile(QDir(target).filePath(to), readFile(QDir(source).filePath(name)), written))
            return false;
    }
    return true;
}

// Removes the files of `folder` with one of `suffixes` that a rerun no longer
// makes (a lesson or spread that moved), so the reader never shows a stale page.
void pruneFolder(const QString& folder, const QStringList& suffixes, const QSet<QString>& keep) {
    // Only plain files in this folder whose names end in one of the suffixes are candidates;
    // subfolders and other files are left alone. A folder that does not exist lists nothing.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        if (!keep.contains(file.fileName()) &&
            std::any_of(suffixes.begin(), suffixes.end(),
                        [&](const QString& suffix) { return file.fileName().endsWith(suffix); }))
            QFile::remove(file.filePath());
}

// The page pictures of every volume, drawn on `threads` threads; pictures whose
// content has not changed since the last run are kept.
bool writePictures(const std::vector<VolumeBook>& books, const QString& dataDir, int threads,
                   int* made) {
    // The manifest under `.datagen/pictures` records each picture's recipe against its path,
    // `<volume folder>/picture/<label>.jpg`.
    const QString manifestPath = QDir(dataDir).filePath(QStringLiteral(".datagen/pictures"));
    Manifest manifest;
    manifest.load(manifestPath);
    struct Job {
        const Picture* picture;
        QString path;
        QByteArray recipe;
    };
    std::vector<Job> todo;
    for (const VolumeBook& book : books)
        for (const Picture& picture : book.pictures) {
            const QString path = lessonBookFolder(book.volume) + QStringLiteral("/picture/") +
                                 picture.label + QStringLiteral(".jpg");
            // The recipe is computed once and kept in the job, so the manifest records the same
            // bytes that were compared.
            QByteArray recipe = picture.recipe();
            if (!manifest.isCurrent(path, recipe) ||
                !QFileInfo::exists(QDir(dataDir).filePath(path)))
                todo.push_back({&picture, path, std::move(recipe)});
        }
    // Pruning keeps every current label, changed or not. It runs even when nothing needs drawing,
    // so a spread that moved loses its old file.
    for (const VolumeBook& book : books) {
        QSet<QString> keep;
        for (const Picture& picture : book.pictures)
            keep.insert(picture.label + QStringLiteral(".jpg"));
        pruneFolder(QDir(dataDir).filePath(lessonBookFolder(book.volume) + "/picture"),
                    {QStringLiteral(".jpg")}, keep);
    }
    *made = int(todo.size());
    // With nothing to draw, the manifest is left as it was.
    if (todo.empty())
        return true;
    QDir().mkpath(QFileInfo(manifestPath).absolutePath());
    return runJobs<Job>(
        "pictures", todo, threads, manifest, manifestPath, [](const Job& job) { return job.path; },
        [](const Job& job) { return job.recipe; },
        [&](const Job& job, int, QString* error) {
            const QString target = QDir(dataDir).filePath(job.path);
            // Painting and JPEG encoding happen on the worker threads; an empty JPEG counts as a
            // write failure.
            const QByteArray jpeg = jpegBytes(paintPicture(*job.picture));
            if (jpeg.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath()) ||
                !writeFileAtomically(target, jpeg)) {
                *error = QStringLiteral("cannot write %1").arg(target);
                return false;
            }
            return true;
        });
}

// Draws the pictures whose file is missing or whose recipe changed since the last
// run, on `threads` threads; `manifestName` names their manifest in .datagen.
template <typename Drawing>
bool drawPictures(const char* what, const std::vector<Drawing>& all, const QString& manifestName,
                  const std::function<QImage(const Drawing&)>& paint, const QString& dataDir,
                  int threads, int* made) {
    // This follows the same scheme as `writePictures`, but for any type with a `path` and a
    // `recipe()`. Results are PNG and nothing is pruned.
    const QString manifestPath = QDir(dataDir).filePath(QStringLiteral(".datagen/") + manifestName);
    Manifest manifest;
    manifest.load(manifestPath);
    std::vector<const Drawing*> todo;
    for (const Drawing& picture : all)
        if (!manifest.isCurrent(picture.path, picture.recipe()) ||
            !QFileInfo::exists(QDir(dataDir).filePath(picture.path)))
            todo.push_back(&picture);
    *made = int(todo.size());
    if (todo.empty())
        return true;
    QDir().mkpath(QFileInfo(manifestPath).absolutePath());
    return runJobs<const Drawing*>(
        what, todo, threads, manifest, manifestPath, [](const Drawing* p) { return p->path; },
        [](const Drawing* p) { return p->recipe(); },
        [&](const Drawing* p, int, QString* error) {
            const QString target = QDir(dataDir).filePath(p->path);
            const QByteArray png = pngBytes(paint(*p));
            if (png.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath()) ||
                !writeFileAtomically(target, png)) {
                *error = QStringLiteral("cannot write %1").arg(target);
                return false;
            }
            return true;
        });
}

// The lesson tests and the comprehensive papers; a paper folder keeps no paper that
// is no longer made, since the menu lists every file in it.
bool writeTestPapers(const std::vector<TestPaper>& papers, const QString& dataDir, int* written) {
    // Only folders of comprehensive papers are pruned. Lesson test folders keep any extra files.
    std::map<QString, QSet<QString>> keep;
    for (const TestPaper& paper : papers) {
        const QString path = QDir(dataDir).filePath(paper.path);
        // Each paper's XML is built and compared with the file on disk, so unchanged papers are
        // not rewritten.
        if (!updateFile(path, testPaperXml(paper), written)) {
            fail(QStringLiteral("cannot write %1").arg(paper.path));
            return false;
        }
        if (paper.comprehensive)
            keep[QFileInfo(path).absolutePath()].insert(QFileInfo(path).fileName());
    }
    for (const auto& [folder, names] : keep)
        pruneFolder(folder, {QStringLiteral(".xml")}, names);
    return true;
}

// The contents file, each lesson's timing file and, where the narration has been
// made, the lesson recording.
bool writeLessonFiles(const std::vector<VolumeBook>& books, const std::vector<VolumeSource>& course,
                      const QString& dataDir, int* written, int* timed) {
    const QDir data(dataDir);
    // A word counts as sounded when its MP3 exists in the edition's sound folder. The timing file
    // leaves out word regions without one, which is why lesson files are written after the sounds
    // are made.
    const auto hasSound = [&](const QString& word) {
        return QFileInfo::exists(
            data.filePath(kEdition + QStringLiteral("/sound/") + SoundFileName(word) + ".mp3"));
    };
    for (const VolumeBook& book : books) {
        const QString folder = data.filePath(lessonBookFolder(book.volume) + "/Lesson/");
        // The contents file is written first and is the first name kept, so pruning never removes
        // it.
        if (!updateFile(folder + kContentsPage + QStringLiteral(".lrc"), contentsFile(book),
                        written)) {
            fail(QStringLiteral("cannot write %1").arg(folder + kContentsPage));
            return false;
        }
        QSet<QString> keep{kContentsPage + QStringLiteral(".lrc")};
        for (const LessonLayout& lesson : book.lessons) {
            // Unit and lesson positions are 0-based in the volume's source, while volumes are
            // numbered from 1.
            const LessonSource& source = course[size_t(book.volume - 1)]
                                             .units[size_t(lesson.unit)]
                                             .lessons[size_t(lesson.lesson)];
            // `narrationCode` takes 1-based unit and lesson numbers, hence the +1 on both.
            const QString narration = data.filePath(
                kEdition + QStringLiteral("/lessonread/") +
                narrationCode(book.volume, lesson.unit + 1, lesson.lesson + 1) + ".mp3");
            std::optional<std::vector<SentenceTime>> times;
            const auto sentences = parseSentenceIndex(readFile(sentenceIndexPath(narration)));
            // A lesson counts as recorded only when the MP3 exists, the lesson has text, and the
            // index has one range per text line. For example, six lines with five ranges leaves
            // the lesson without times, and its recording is not copied.
            const bool recorded = QFileInfo::exists(narration) && !source.text.empty() &&
                                  sentences.size() == source.text.size();
            if (recorded)
                times = sentenceTimes(sentences);
            // The `||` short-circuits, so the recording is copied only after its timing file was
            // written, and only for a recorded lesson.
            if (!updateFile(folder + lesson.file + QStringLiteral(".lrc"),
                            timingFile(lesson, times, hasSound), written) ||
                (recorded && !updateFile(folder + lesson.file + QStringLiteral(".mp3"),
                                         readFile(narration), written))) {
                fail(QStringLiteral("cannot write the files of %1").arg(folder + lesson.file));
                return false;
            }
            *timed += recorded ? 1 : 0;
            keep.insert(lesson.file + QStringLiteral(".lrc"));
            if (recorded)
                keep.insert(lesson.file + QStringLiteral(".mp3"));
        }
        // This removes timing files and recordings no longer made, for example the MP3 of a lesson
        // whose narration no longer matches.
        pruneFolder(folder, {QStringLiteral(".lrc"), QStringLiteral(".mp3")}, keep);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Pictures are drawn without a screen, on the build machine too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    linvora::ensureRuntimeFolder();
    // A `QGuiApplication` rather than a core application is needed because the run uses fonts and
    // paints pictures.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("linvora-datagen"));
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral(
        "Builds Linvora's sample data set.\n\n"
        "The lesson reader's page pictures and contents files are made for all twelve\n"
        "volumes. Sounds are made for the volumes of --volumes only, and a lesson's\n"
        "timing file plays only what exists: its time pairs and its recording come\n"
        "with the lesson narration, its word regions with the words' sounds. A later\n"
        "run with more volumes completes the timing files of those volumes.\n\n"
        "The lesson tests, the comprehensive test papers and their pictures are made\n"
        "for all volumes, their spoken clips for the volumes of --volumes, and so are\n"
        "the spoken words of the synonym and antonym tables."));
    options.addHelpOption();
    const QCommandLineOption sampleOpt(QStringLiteral("sample"), QStringLiteral("Source folder."),
                                       QStringLiteral("dir"));
    const QCommandLineOption outOpt(
        QStringLiteral("out"), QStringLiteral("The Data folder to fill."), QStringLiteral("dir"));
    const QCommandLineOption npmOpt(QStringLiteral("npm"),
                                    QStringLiteral("node_modules holding hanzi-writer-data."),
                                    QStringLiteral("dir"));
    const QCommandLineOption volumesOpt(
        QStringLiteral("volumes"),
        QStringLiteral("Make sounds and strokes of these volumes only (1,2,...)."),
        QStringLiteral("list"));
    const QCommandLineOption jobsOpt(QStringLiteral("jobs"), QStringLiteral("Parallel jobs."),
                                     QStringLiteral("n"));
    const QCommandLineOption unihanOpt(
        QStringLiteral("unihan"), QStringLiteral("Unihan_Readings.txt(.bz2) for the pinyin check."),
        QStringLiteral("file"), defaultUnihanPath());
    const QCommandLineOption checkOpt(QStringLiteral("check-only"),
                                      QStringLiteral("Only check the sources."));
    options.addOptions({sampleOpt, outOpt, npmOpt, volumesOpt, jobsOpt, unihanOpt, checkOpt});
    // Handles `--help` and unknown options, exiting before any work is done.
    options.process(app);

    QElapsedTimer clock;
    clock.start();
    // `--check-only` needs only `--sample`, while a build also needs `--out` and `--npm`. Usage
    // errors exit with 2 and source errors with 1.
    if (!options.isSet(sampleOpt) ||
        (!options.isSet(checkOpt) && (!options.isSet(outOpt) || !options.isSet(npmOpt)))) {
        fail(QStringLiteral("--sample, --out and --npm are needed (see --help)"));
        return 2;
    }
    std::vector<VolumeSource> course;
    SourceError error;
    if (!loadCourse(options.value(sampleOpt), course, error)) {
        fail(error.toString());
        return 1;
    }
    ReadingTable readings;
    if (!readings.load(options.value(unihanOpt))) {
        fail(QStringLiteral("cannot read %1 (Debian package unicode-data)")
                 .arg(options.value(unihanOpt)));
        return 1;
    }
    // Every check runs and every problem is printed before exiting, so one run shows all faults in
    // the sources.
    std::vector<SourceError> problems = checkCourse(course, readings);
    for (SourceError& problem : checkSummaries(course))
        problems.push_back(std::move(problem));
    for (SourceError& problem : checkUnits(course))
        problems.push_back(std::move(problem));
    for (const SourceError& problem : problems)
        fail(problem.toString());
    if (!problems.empty())
        return 1;

    QSet<int> volumes;
    // An unset `--volumes` gives an empty set, and duplicates collapse. For example, "1,3,,3"
    // gives {1, 3}.
    for (const QString& v : options.value(volumesOpt).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok || n < 1 || n > 12) {
            fail(QStringLiteral("--volumes takes numbers 1 to 12"));
            return 2;
        }
        volumes.insert(n);
    }
    // Sound jobs from every source go into one list, so one manifest and one thread pool make them
    // all.
    std::vector<SoundJob> jobs = soundJobs(course, volumes);
    const std::vector<TestPaper> papers = testPapers(course);
    {
        const QStringList faults = checkTestPapers(papers, course);
        for (const QString& fault : faults)
            fail(fault);
        if (!faults.isEmpty())
            return 1;
    }
    for (SoundJob& job : testSoundJobs(papers, volumes))
        jobs.push_back(std::move(job));
    for (SoundJob& job : pinyinSoundJobs())
        jobs.push_back(std::move(job));
    for (SoundJob& job : scoreSoundJobs())
        jobs.push_back(std::move(job));
    for (SoundJob& job : drillSoundJobs())
        jobs.push_back(std::move(job));
    for (SoundJob& job : dictationSoundJobs())
        jobs.push_back(std::move(job));
    for (SoundJob& job : topicSoundJobs())
        jobs.push_back(std::move(job));
    {
        // Many topic words are lesson words as well, and one file is made once.
        QSet<QString> paths;
        // Every path queued so far is collected, and only topic-word jobs are checked against it.
        for (const SoundJob& job : jobs)
            paths.insert(job.path);
        for (SoundJob& job : topicWordSoundJobs(volumes))
            if (!paths.contains(job.path))
                jobs.push_back(std::move(job));
    }
    const QStringList chars = courseCharacters(course, volumes);
    int lessons = 0;
    int records = 0;
    int units = 0;
    // These counts cover every volume and are used only in the summaries.
    for (const VolumeSource& volume : course)
        for (const UnitSource& unit : volume.units) {
            ++units;
            lessons += int(unit.lessons.size());
            for (const LessonSource& lesson : unit.lessons)
                records += int(lesson.chars.size());
        }
    // Check-only mode ends here, before anything in Data is written.
    if (options.isSet(checkOpt)) {
        say(QStringLiteral(
                "sources are fine: %1 volumes, %2 units, %3 lessons, %4 character records")
                .arg(course.size())
                .arg(units)
                .arg(lessons)
                .arg(records));
        return 0;
    }

    // The folder is made absolute so every later path resolves the same way.
    const QString dataDir = QDir(options.value(outOpt)).absolutePath();
    int written = 0;
    for (const GeneratedFile& file : textbookFiles(course))
        if (!updateFile(QDir(dataDir).filePath(file.path), file.bytes, &written)) {
            fail(QStringLiteral("cannot write %1").arg(file.path));
            return 1;
        }
    // A missing font is only a warning: the pictures are still drawn with whatever substitute is
    // available.
    if (!QFontDatabase::families().contains(kKaiFamily))
        fail(QStringLiteral("the font %1 is missing (Debian package fonts-arphic-ukai); the page "
                            "pictures use a substitute")
                 .arg(kKaiFamily));
    if (!writeTestPapers(papers, dataDir, &written))
        return 1;
    std::vector<VolumeBook> books;
    // Every volume is laid out, whatever `--volumes` says. The volume number is the 1-based
    // position in the course.
    for (size_t v = 0; v < course.size(); ++v)
        books.push_back(layoutVolume(course[v], int(v) + 1, FontMeasure()));
    const QString settings = QDir(dataDir).filePath(QStringLiteral("systxt/Set.ini"));
    // The page ranges come from the layouts just made, and Set.ini is rebuilt from its current
    // content.
    if (!updateFile(settings, settingsFile(pageRanges(books), readFile(settings)), &written)) {
        fail(QStringLiteral("cannot write %1").arg(settings));
        return 1;
    }
    // Each movie is copied from `sample/movies`; a source that cannot be opened stops the run.
    for (const MovieFile& movie : movieFiles()) {
        const QString from =
            QDir(options.value(sampleOpt))
                .filePath(QStringLiteral("movies/") + QString::fromUtf8(movie.source));
        QFile source(from);
        if (!source.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("%1: %2").arg(from, source.errorString()));
            return 1;
        }
        if (!updateFile(QDir(dataDir).filePath(QString::fromUtf8(movie.target)), source.readAll(),
                        &written)) {
            fail(QStringLiteral("cannot write %1").arg(QString::fromUtf8(movie.target)));
            return 1;
        }
    }
    {
        const QDir movies(QDir(options.value(sampleOpt)).filePath(QStringLiteral("movies")));
        const QByteArray entryTemplate = readFile(movies.filePath(QStringLiteral("pinyin.qml")));
        const QByteArray blank = readFile(movies.filePath(QStringLiteral("blank.qml")));
        // Both templates must be present and non-empty before any pinyin movie is built.
        if (entryTemplate.isEmpty() || blank.isEmpty()) {
            fail(QStringLiteral("%1: pinyin.qml and blank.qml are needed").arg(movies.path()));
            return 1;
        }
        for (const GeneratedFile& file : pinyinMovies(entryTemplate, blank))
            if (!updateFile(QDir(dataDir).filePath(file.path), file.bytes, &written)) {
                fail(QStringLiteral("cannot write %1").arg(file.path));
                return 1;
            }
    }
    // Marking pictures are painted on this thread every run; only changed bytes are written.
    for (const QString& name : markingPictureNames())
        if (!updateFile(QDir(dataDir).filePath(name), pngBytes(paintMarkingPicture(name)),
                        &written)) {
            fail(QStringLiteral("cannot write %1").arg(name));
            return 1;
        }
    int missingStrokes = 0;
    if (!copyStrokes(chars, options.value(npmOpt), dataDir, &written, &missingStrokes))
        return 1;

    // A `--jobs` value that is not a number reads as 0 and becomes 1. Without the option, the
    // machine's ideal thread count is used.
    const int threads = options.isSet(jobsOpt) ? std::max(1, options.value(jobsOpt).toInt())
                                               : std::max(1, QThread::idealThreadCount());
    int made = 0;
    // Sounds are made before the lesson files, because timing files and recordings depend on which
    // narrations and word sounds exist.
    if (!makeSounds(jobs, dataDir, threads, &made))
        return 1;
    int pictures = 0;
    int pictureCount = 0;
    for (const VolumeBook& book : books)
        pictureCount += int(book.pictures.size());
    // `pictureCount` is every page picture, while `pictures` counts only those drawn this run.
    if (!writePictures(books, dataDir, threads, &pictures))
        return 1;
    const std::vector<TestPicture> testDrawings = testPictures(papers);
    int testDrawn = 0;
    if (!drawPictures<TestPicture>("test pictures", testDrawings, QStringLiteral("test-pictures"),
                                   paintTestPicture, dataDir, threads, &testDrawn))
        return 1;
    int topicDrawn = 0;
    if (!drawPictures<TopicPicture>("topic pictures", topicPictures(),
                                    QStringLiteral("topic-pictures"), paintTopicPicture, dataDir,
                                    threads, &topicDrawn))
        return 1;
    int timed = 0;
    // Lesson files come last among the writes, so they see the sounds made above.
    if (!writeLessonFiles(books, course, dataDir, &written, &timed))
        return 1;
    // Marking a paper needs its marks and score comments, every drill its chime,
    // hint and star burst, dictation its prompts and speaker, and topic study its
    // pictures, music, sounds and wrong-pair movie, whatever volumes were made.
    {
        // These checks read what is now in Data, so files made by earlier runs count as well. All
        // faults are printed before exiting.
        const QStringList faults = checkMarkingFiles(dataDir) + checkDrillFiles(dataDir) +
                                   checkDictationFiles(dataDir) + checkTopicFiles(dataDir);
        for (const QString& fault : faults)
            fail(fault);
        if (!faults.isEmpty())
            return 1;
    }
    // Stroke files are the characters asked for minus those without data; the time is shown in
    // seconds with one decimal.
    say(QStringLiteral("Data ready in %1: %2 volumes, %3 units, %4 lessons, %5 character records, "
                       "%6 sounds (%7 made), %8 stroke files (%9 characters without), "
                       "%10 page pictures (%11 drawn), %12 lessons with recordings, "
                       "%13 test files with %14 pictures (%15 drawn), %16 topic-study pictures "
                       "(%17 drawn), %18 files updated, %19 s")
            .arg(dataDir)
            .arg(course.size())
            .arg(units)
            .arg(lessons)
            .arg(records)
            .arg(jobs.size())
            .arg(made)
            .arg(chars.size() - missingStrokes)
            .arg(missingStrokes)
            .arg(pictureCount)
            .arg(pictures)
            .arg(timed)
            .arg(papers.size())
            .arg(testDrawings.size())
            .arg(testDrawn)
            .arg(topicPictures().size())
            .arg(topicDrawn)
            .arg(written)
            .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1));
    return 0;
}
