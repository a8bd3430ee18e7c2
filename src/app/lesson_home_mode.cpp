#include "app/lesson_home_mode.h"

#include "app/movie_command_table.h"
#include "data/data_paths.h"
#include "data/narration_index.h"
#include "data/regular_file.h"
#include "media/audio/audio_engine.h"
#include "media/movie/movie_player.h"
#include "reader/frm_lessonclick.h"

#include <QFileInfo>

namespace linvora {

namespace {

// A lesson's sentence index has a line per sentence: a few kilobytes.
constexpr qint64 kMaxSentenceIndexBytes = 1024 * 1024;

} // namespace

LessonHomeMode::LessonHomeMode(ModeHost& host, QObject* parent) : QObject(parent), m_host(host) {
    MovieCommandTable& commands = m_host.movieCommands();
    commands.add(QStringLiteral("read_lx"), [this](const QString& args) { read_lx(args); });
    commands.add(QStringLiteral("lesson_page"), [this](const QString&) { lesson_page(); });
    commands.add(QStringLiteral("lesson_play"), [this](const QString& args) { lesson_play(args); });
    commands.add(QStringLiteral("btnkwxx"), [this](const QString&) { openReader(); });
    commands.add(QStringLiteral("btnbkyd"),
                 [this](const QString&) { m_host.showLessonKeyPoints(); });
}

void LessonHomeMode::enter() {
    if (!m_host.runningTestGuard(
            QStringLiteral("确定要进入同步学课文吗？"),
            QStringLiteral("当前正在进行每课测验，您确定要离开测试页面，进入同步学课文吗？\r\r"
                           "点击确定，进入同步学课文，点击取消，会停留在当前测试的页面中。")))
        return;
    m_host.pressButtonOf(this);
    // The narration is not freed: entering the home again lets it go on.
    m_host.leaveOtherModes(this);
    m_host.refreshLessonFromSelection();

    MoviePlayer* movie = m_host.flashbg();
    movie->show();
    m_host.strokePlayer()->hide();
    // Loading an untouched home movie again would change nothing but the time it takes.
    const QString home = paths::homeMovie();
    const quint64 received = m_host.movieCommands().received();
    if (m_loadedAt != received || movie->moviePath() != home || movie->isPlaying() ||
        movie->currentFrame() != 0) {
        movie->PutMovie(home);
        m_loadedAt = received;
    }
    // The movie can dim the buttons whose commands nobody answers.
    movie->SetVariable(QStringLiteral("home_commands"), m_host.movieCommands().names().join(u','));
    showLessonMovie();
    if (!m_host.moviePanel()->isVisible())
        m_host.showWorkContent(m_host.moviePanel());
    m_host.focusWorkArea(movie);
}

void LessonHomeMode::showLessonMovie() {
    const LessonState& lesson = m_host.lesson();
    if (lesson.lessonName.isEmpty())
        return;
    // The home movie shows the lesson and offers each sentence of the narration.
    MoviePlayer* movie = m_host.flashbg();
    movie->SetVariable(QStringLiteral("lesson_title"), lesson.lessonName);
    movie->SetVariable(QStringLiteral("lesson_book"), lesson.lessonTitle);
    movie->SetVariable(QStringLiteral("lesson_sentences"), sentenceList());
}

QString LessonHomeMode::sentenceList() {
    const QString path = sentenceIndexPath(narrationPath());
    const QFileInfo file(path);
    const QDateTime modified = file.lastModified();
    const qint64 size = file.exists() ? file.size() : -1;
    if (path != m_index.path || modified != m_index.modified || size != m_index.size) {
        const auto index = readRegularFile(path, kMaxSentenceIndexBytes);
        m_index = {
            path, modified, size,
            homeSentences(index ? parseSentenceIndex(*index) : std::vector<SentenceRange>{})};
    }
    return m_index.sentences;
}

QString LessonHomeMode::narrationPath() const {
    const LessonState& lesson = m_host.lesson();
    return m_host.layout().narration(lesson.bookCode, lesson.unitCode, lesson.lessonCode);
}

void LessonHomeMode::openReader() {
    if (m_reader)
        return;
    QWidget* main = m_host.dialogParent()->window();
    ReaderContext context{m_host.settings(), m_host.layout(), m_host.lesson().bookNo, main,
                          [this](bool keep) { return m_host.storeKeepPitch(keep); }};
    m_reader = new Tfrm_LessonClick(std::move(context));
    m_reader->show();
    // The main window steps aside while the reader is open; the reader brings it
    // back with the same move when it closes.
    main->move(-main->x() - 5000, main->y());
}

void LessonHomeMode::read_lx(const QString& args) {
    if (args == u"true") {
        m_host.lessonStream().free();
        m_host.lessonStream().playFile(narrationPath());
        if (homeMovieFollowsNarration(m_host.lesson().bookCode)) {
            m_host.flashbg()->GotoFrame(1);
            m_host.flashbg()->Play();
        }
    } else {
        m_host.voiceStream().stop();
        m_host.lessonStream().stop();
        m_host.flashbg()->Stop();
    }
}

void LessonHomeMode::lesson_page() {
    if (homeMovieFollowsNarration(m_host.lesson().bookCode)) {
        m_host.lessonStream().stop();
        m_host.flashbg()->Stop();
    }
}

void LessonHomeMode::lesson_play(const QString& args) {
    const NarrationPart part = parseLessonPlay(args);
    AudioStream& stream = m_host.lessonStream();
    stream.free();
    // A length of 0 reads to the end of the file; an end before the start plays nothing.
    if (part.length >= 0 &&
        stream.createFileRange(narrationPath(), part.start, part.toEnd ? 0 : part.length))
        stream.play(false);
    m_host.flashbg()->Stop();
}

} // namespace linvora
