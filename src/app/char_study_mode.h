// " 字词学习 ": the lesson's characters in groups of eight, each studied with its
// readings, words, example sentence, stroke order and sound.
#pragma once

#include "app/char_study.h"
#include "app/mode.h"

#include <QObject>

#include <array>

class QToolButton;

namespace linvora {

class CharStudyMode : public QObject, public Mode {
    Q_OBJECT

public:
    explicit CharStudyMode(ModeHost& host, QObject* parent = nullptr);

    void enter() override;
    void leave() override;
    void resized() override;

    // A character button of the group bar, the group arrows.
    void btn_zc_1Click(QToolButton* button);
    void btn_zc_nextClick();
    void btn_zc_preClick();

private:
    void buildGroupBar();
    // The movie above the group bar, the bar and its buttons.
    void layOut();
    void layoutGroupBar();
    void showGroup(const GroupCaptions& group);
    void placeStrokePlayer(const QRect& stageRect);
    void strokePlayerPressed();
    void speak(const QString& soundPath);
    QString lookUp(const char* attribute) const;

    ModeHost& m_host;
    QWidget* m_pnl_zc = nullptr;
    std::array<QToolButton*, kGroupSize> m_charButtons{};
    QToolButton* m_btn_zc_pre = nullptr;
    QToolButton* m_btn_zc_next = nullptr;
    QString m_movieUrlFolder;
    // The character studied last and what the movie's buttons speak.
    QString m_currentChar;
    QString m_currentReading;
    std::array<QString, 3> m_currentWords;
};

} // namespace linvora
