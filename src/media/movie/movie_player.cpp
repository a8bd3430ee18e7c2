/*
 * Hosts one MovieContent at a time. PutMovie reads the file, picks QmlMovie or StrokeMovie by its
 * detected format, wires the content's signals to the player and fits its view, and a precise
 * QTimer drives advanceFrame while playing. Because m_content is a QPointer, content deleted
 * elsewhere reads as null and the player then behaves as empty. unload stops the clock, detaches
 * the old content and defers its deletion, and every load begins with it.
 */
#include "media/movie/movie_player.h"

#include "data/data_paths.h"
#include "media/movie/movie_content.h"
#include "media/movie/movie_format.h"

#include <algorithm>

namespace linvora {

namespace {

int frameInterval(int frameRate) {
    // The rate is clamped to 1..120, so the interval stays between 8 and 1000 ms. For example, 25
    // fps gives 40 ms, and 200 fps is clamped to 120, giving 1000/120 = 8 ms.
    return 1000 / std::clamp(frameRate, 1, 120);
}

} // namespace

MoviePlayer::MoviePlayer(QWidget* parent) : QWidget(parent) {
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Only a movie with buttons of its own takes the keyboard (through its view);
    // the owner of a player that acts on a click makes it focusable itself.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    // With auto-fill on, this window colour fills an empty player and the margins around a stage.
    PutBackgroundColor(m_background);
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, &MoviePlayer::advanceFrame);
}

MoviePlayer::~MoviePlayer() {
    m_clock.stop();
    // The clock stops first so no advanceFrame can reach content that is being deleted. Deleting a
    // null pointer, as for an empty player, does nothing.
    delete m_content.data();
}

void MoviePlayer::unload() {
    m_clock.stop();
    m_path.clear();
    setFocusProxy(nullptr);
    MovieContent* old = m_content;
    if (!old)
        return;
    m_content = nullptr;
    // Once disconnected, a command or broken signal that the old content emits before its deferred
    // deletion no longer reaches this player.
    disconnect(old, nullptr, this, nullptr);
    if (QWidget* view = old->widget())
        view->hide();
    // The movie may be running script right now (a command it sent led here), so
    // it goes away once control returns to the event loop.
    old->deleteLater();
}

void MoviePlayer::PutMovie(const QString& path) {
    unload();
    // The path is kept even when the file proves unplayable, so moviePath still reports it while
    // isEmpty is true.
    m_path = path;
    const QByteArray bytes = readMovieFile(path);
    MovieContent* content = nullptr;
    switch (detectMovieFormat(bytes)) {
    case MovieFormat::Qml:
        content = QmlMovie::create(path, bytes, this);
        break;
    case MovieFormat::Strokes:
        content = StrokeMovie::create(bytes, this);
        break;
    case MovieFormat::None:
        break;
    }
    if (!content) {
        // Repaints so the background shows where a hidden old view used to be.
        update();
        return;
    }
    m_content = content;
    connect(content, &MovieContent::command, this, &MoviePlayer::FSCommand);
    connect(content, &MovieContent::soundRequested, this, &MoviePlayer::playSound);
    connect(content, &MovieContent::broken, this, [this] {
        unload();
        update();
    });
    // The content gets the current colour before it is shown. The view then covers the whole
    // player, and fitStage places the stage inside it.
    content->setBackgroundColor(m_background);
    QWidget* view = content->widget();
    view->setContextMenuPolicy(Qt::PreventContextMenu);
    view->setGeometry(rect());
    content->fitStage();
    view->show();
    // Only a view that takes focus becomes the focus proxy, and it takes on the player's
    // accessible name.
    if (view->focusPolicy() != Qt::NoFocus) {
        setFocusProxy(view);
        view->setAccessibleName(accessibleName());
    }
}

void MoviePlayer::LoadMovie(int layer, const QString& path) {
    // Any layer other than 0 is ignored.
    if (layer != 0)
        return;
    if (path.isEmpty())
        unload();
    else
        PutMovie(path);
}

void MoviePlayer::Play() {
    // Calling Play while already playing leaves the running timer alone. The interval comes from
    // the content's own frame rate.
    if (!m_content || m_clock.isActive())
        return;
    m_clock.start(frameInterval(m_content->frameRate()));
}

void MoviePlayer::Stop() {
    m_clock.stop();
}

void MoviePlayer::StopPlay() {
    Stop();
}

void MoviePlayer::GotoFrame(int frame) {
    // For a 10-frame movie, GotoFrame(25) lands on 9 and GotoFrame(-3) lands on 0.
    if (m_content)
        m_content->setCurrentFrame(std::clamp(frame, 0, m_content->frameCount() - 1));
}

void MoviePlayer::SetVariable(const QString& name, const QString& value) {
    if (m_content && !name.isEmpty())
        m_content->setVariable(name, value);
}

void MoviePlayer::TCallFrame(const QString& target, int frame) {
    // Only the main timeline is addressable, so any other target does nothing.
    if (m_content && target == QLatin1String("_root"))
        m_content->callFrame(frame);
}

void MoviePlayer::PutBackgroundColor(const QColor& color) {
    m_background = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    if (m_content)
        m_content->setBackgroundColor(color);
}

void MoviePlayer::setLoop(bool loop) {
    m_loop = loop;
}

void MoviePlayer::setSoundFunction(std::function<void(const QString&)> play) {
    m_playSound = std::move(play);
}

bool MoviePlayer::isEmpty() const {
    return !m_content;
}

int MoviePlayer::currentFrame() const {
    return m_content ? m_content->currentFrame() : 0;
}

int MoviePlayer::frameCount() const {
    return m_content ? m_content->frameCount() : 0;
}

QObject* MoviePlayer::movieRoot() const {
    return m_content ? m_content->root() : nullptr;
}

void MoviePlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_content) {
        m_content->widget()->setGeometry(rect());
        m_content->fitStage();
    }
}

void MoviePlayer::advanceFrame() {
    MovieContent* content = m_content;
    if (!content) {
        m_clock.stop();
        return;
    }
    // For a 5-frame movie at frame 4, next is 5: without looping the clock stops, and with looping
    // the movie returns to frame 0.
    const int next = content->currentFrame() + 1;
    if (next >= content->frameCount()) {
        if (!m_loop) {
            m_clock.stop();
            return;
        }
        content->setCurrentFrame(0);
    } else {
        content->setCurrentFrame(next);
    }
    // The movie's script may have replaced or stopped it meanwhile.
    if (m_content != content || !m_clock.isActive())
        return;
    // A frame's script may change the rate. The interval is reset only when it differs, because
    // setInterval restarts a running QTimer.
    const int interval = frameInterval(content->frameRate());
    if (interval != m_clock.interval())
        m_clock.setInterval(interval);
}

void MoviePlayer::playSound(const QString& relativePath) {
    if (!m_playSound || relativePath.isEmpty())
        return;
    // Only files inside the program folder; resolvePath refuses the rest.
    const QString path = resolvePath(relativePath);
    // An empty result means resolvePath refused the path, so nothing is played.
    if (!path.isEmpty())
        m_playSound(path);
}

} // namespace linvora
