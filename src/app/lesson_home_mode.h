// "同步学课文", the program's home: the lesson home movie, the narration whole or
// sentence by sentence, and the lesson's key points.
#pragma once

#include "app/home_commands.h"
#include "app/mode.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <optional>

namespace linvora {

class Tfrm_LessonClick;

class LessonHomeMode : public QObject, public Mode {
    Q_OBJECT

public:
    explicit LessonHomeMode(ModeHost& host, QObject* parent = nullptr);

    void enter() override;

private:
    // "课文点读": the lesson reader of the lesson's volume, in its own window.
    void openReader();
    void read_lx(const QString& args);
    void lesson_page();
    void lesson_play(const QString& args);
    void showLessonMovie();
    QString narrationPath() const;
    // The home movie's sentence list of the lesson's narration.
    QString sentenceList();

    ModeHost& m_host;
    QPointer<Tfrm_LessonClick> m_reader;
    // The commands received when the home movie was loaded: one that sent none
    // since is still at its start.
    std::optional<quint64> m_loadedAt;
    // The entry runs twice at start and once more per selection: the index of a
    // narration is read once while its file stays as it was.
    struct ReadIndex {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        QString sentences;
    } m_index;
};

} // namespace linvora
