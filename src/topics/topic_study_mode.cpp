/*
 * Runs topic study as a work-area mode. Its menu entry, or enter, builds a fresh chooser after the
 * running-test guard; leave, stopTimers and resized pass on to the chooser while one is open.
 */
#include "topics/topic_study_mode.h"

#include "drills/practice_runs.h"
#include "media/audio/audio_engine.h"
#include "topics/frm_zhuanti_choice.h"

#include <QAction>

namespace linvora {

TopicStudyMode::TopicStudyMode(ModeHost& host, QAction* entry, QObject* parent)
    : QObject(parent), m_host(host) {
    if (entry) {
        entry->setEnabled(true);
        connect(entry, &QAction::triggered, this, &TopicStudyMode::N23Click);
    }
}

Tfrm_zhuanti_choice* TopicStudyMode::chooser() const {
    return m_chooser;
}

void TopicStudyMode::N23Click() {
    const EntryRefusal question = runningTestQuestion(QStringLiteral("近义词、反义词学习"));
    if (!m_host.runningTestGuard(question.title, question.text))
        return;
    // Every other mode leaves: their clocks stop, their panels and the lesson
    // test go away, the time panel is put back.
    m_host.leaveOtherModes(this);
    closeChooser();
    m_host.lessonStream().free();
    m_host.voiceStream().free();
    m_host.pressButtonOf(this);

    m_chooser = new Tfrm_zhuanti_choice(m_host, m_host.workArea());
    m_chooser->setGeometry(m_host.workArea()->rect());
    m_host.showWorkContent(m_chooser);
}

void TopicStudyMode::closeChooser() {
    if (!m_chooser)
        return;
    m_chooser->closeTopicWindows();
    m_chooser->hide();
    // Deletion waits for the event loop, but the pointer is cleared at once so later calls see no
    // chooser.
    m_chooser->deleteLater();
    m_chooser = nullptr;
}

void TopicStudyMode::leave() {
    closeChooser();
}

void TopicStudyMode::stopTimers() {
    if (m_chooser)
        m_chooser->stopClocks();
}

void TopicStudyMode::resized() {
    if (m_chooser)
        m_chooser->fitWorkArea();
}

} // namespace linvora
