// The movie player control: shows one movie scaled to show all of its stage,
// answers the operations the windows use (load, play, stop, go to a frame, set a
// variable, call a frame) and reports the commands the movie sends.
#pragma once

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace linvora {

class MovieContent;

class MoviePlayer : public QWidget {
    Q_OBJECT
public:
    explicit MoviePlayer(QWidget* parent = nullptr);
    ~MoviePlayer() override;

    // Loads the movie of a file; its content decides how it plays. A file that is
    // not a movie we can play leaves the player empty. The new movie stands at its
    // first frame and does not play until Play.
    void PutMovie(const QString& path);
    // Layer 0 is the only layer; an empty path unloads the movie.
    void LoadMovie(int layer, const QString& path);

    void Play();
    void Stop();
    // The same as Stop: the movie keeps its frame.
    void StopPlay();
    // Frames count from 0; a frame past the end goes to the last one. Playing or
    // not stays as it was.
    void GotoFrame(int frame);
    void SetVariable(const QString& name, const QString& value);
    // Reruns a frame's script of the main timeline ("_root") so the movie takes
    // the variables set since.
    void TCallFrame(const QString& target, int frame);
    // The colour around the movie's stage and behind a movie that does not paint.
    void PutBackgroundColor(const QColor& color);

    // Off by default: a playing movie stops at its last frame.
    void setLoop(bool loop);
    bool loop() const { return m_loop; }

    // Plays a sound a movie asks for, given the absolute path of the file. Without
    // one, a movie's sounds are not played.
    void setSoundFunction(std::function<void(const QString& absolutePath)> play);

    bool isEmpty() const;
    QString moviePath() const { return m_path; }
    bool isPlaying() const { return m_clock.isActive(); }
    int currentFrame() const;
    int frameCount() const;
    QColor backgroundColor() const { return m_background; }
    // The root object of a QML movie, nullptr for any other.
    QObject* movieRoot() const;

signals:
    void FSCommand(const QString& command, const QString& args);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void unload();
    void advanceFrame();
    void startClock();
    void playSound(const QString& relativePath);

    QPointer<MovieContent> m_content;
    QString m_path;
    QTimer m_clock;
    bool m_loop = false;
    QColor m_background = Qt::white;
    std::function<void(const QString&)> m_playSound;
};

} // namespace linvora
