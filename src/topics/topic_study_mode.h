// Topic study in the work area: the topic chooser, opened from the 专项学习
// menu, with its list, quiz and matching game. It opens on the volume of the
// selected lesson and does not follow the lessons chosen afterwards.
#pragma once

#include "app/mode.h"

#include <QObject>
#include <QPointer>

class QAction;

namespace linvora {

class Tfrm_zhuanti_choice;

class TopicStudyMode : public QObject, public Mode {
    Q_OBJECT
public:
    // `entry` is the menu item that opens topic study.
    TopicStudyMode(ModeHost& host, QAction* entry, QObject* parent = nullptr);

    // A new chooser, after the running-test guard.
    void N23Click();

    void enter() override { N23Click(); }
    void leave() override;
    void stopTimers() override;
    void lessonChanged() override {}
    void resized() override;
    bool needsCharacters() const override { return false; }

    Tfrm_zhuanti_choice* chooser() const;

private:
    void closeChooser();

    ModeHost& m_host;
    QPointer<Tfrm_zhuanti_choice> m_chooser;
};

} // namespace linvora
