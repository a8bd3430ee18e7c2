// The modes of the work area and what they may ask of the main window.
//
// A mode is one thing the work area shows: the lesson home, character study, a
// drill, quick browse, dictation, the topic chooser, a lesson test. It is built
// by the main window with a ModeHost and registered there with the toolbar
// button that stands for it; from then on the window talks to it only through
// this interface, and the mode talks to the window only through its host.
#pragma once

#include "app/lesson_state.h"
#include "app/mode_rules.h"
#include "data/data_layout.h"
#include "data/settings.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>

class QWidget;

namespace linvora {

class AudioStream;
class MovieCommandTable;
class MoviePlayer;

class Mode {
public:
    virtual ~Mode() = default;

    // Shows the mode for the lesson now selected (the toolbar button was pressed,
    // or program code repeats the entry).
    virtual void enter() = 0;
    // Another mode is entering: stop timers and sounds, close own windows.
    virtual void leave() {}
    // Something now covers the whole window (a test paper, the character table):
    // stop the clocks that move on by themselves, keep what is shown.
    virtual void stopTimers() {}
    // A test paper now covers the whole window (true) or has closed (false): a
    // clock the pupil cannot see meanwhile holds, and goes on once the paper is gone.
    virtual void coveredByPaper(bool) {}
    // A new lesson was chosen while this mode was the active one.
    virtual void lessonChanged() { enter(); }
    // The work area changed size while the mode was shown.
    virtual void resized() {}
    // A lesson test is running: leaving it asks first.
    virtual bool isRunningTest() const { return false; }
    // The mode needs the lesson's characters; on a lesson without any, the window
    // shows its notice instead of repeating the entry.
    virtual bool needsCharacters() const { return true; }
};

// What the main window offers its modes.
class ModeHost {
public:
    virtual ~ModeHost() = default;

    // Parent for message boxes and the modes' own windows.
    virtual QWidget* dialogParent() = 0;
    // The work area, and the white panel with the movie players that the lesson
    // home and character study share.
    virtual QWidget* workArea() = 0;
    virtual QWidget* moviePanel() = 0;
    virtual MoviePlayer* flashbg() = 0;
    virtual MoviePlayer* strokePlayer() = 0;
    // Makes `content` the only visible content of the work area.
    virtual void showWorkContent(QWidget* content) = 0;
    // Shows the panel of a lesson without characters.
    virtual void showInfoPanel() = 0;

    virtual const Settings& settings() const = 0;
    // The files of the installed edition.
    virtual const DataLayout& layout() const = 0;
    virtual const LessonState& lesson() const = 0;
    virtual SelectedNode selectedNode() const = 0;
    // The home entry takes the numbers of a selected lesson node again.
    virtual void refreshLessonFromSelection() = 0;
    // An attribute of a character's record in the selected lesson (" " when there
    // is none), from the volume's character file read at the selection.
    virtual QString characterAttribute(const QString& character,
                                       const QString& attribute) const = 0;

    virtual AudioStream& voiceStream() = 0;
    virtual AudioStream& lessonStream() = 0;
    // The lesson test's clips and score sounds.
    virtual AudioStream& testStream() = 0;
    // The paper colour of tests (TestBackColor), kept for the rest of the run.
    virtual QColor testBackColor() const = 0;
    virtual void setTestBackColor(const QColor& colour) = 0;
    // Starts the handwriting pad, or closes it when it runs.
    virtual void togglePad() = 0;
    // The voice prompts of the settings menu are switched on.
    virtual bool voicePrompts() const = 0;
    // The picture of a button, by its name.
    virtual QIcon buttonIcon(const QString& name) const = 0;
    // The time panel at the right end of the status bar, shown with `text`.
    virtual void showTimePanel(const QString& text) = 0;
    // Hides the time panel, leaving `text` as its caption for the next showing.
    virtual void hideTimePanel(const QString& text) = 0;
    // Stores the reader's "保持音调" choice; false when it could not be written.
    virtual bool storeKeepPitch(bool keep) = 0;
    // The commands of the home and study movies (flashbg).
    virtual MovieCommandTable& movieCommands() = 0;

    // Before a mode shows itself: every other mode leaves and the lesson test and
    // the timer panel are put away.
    virtual void leaveOtherModes(Mode* entering) = 0;
    // Asks before leaving a running lesson test; false when the pupil stays.
    virtual bool runningTestGuard(const QString& title, const QString& text) = 0;
    // Every mode stops its clocks (see Mode::stopTimers).
    virtual void stopModeTimers() = 0;
    // A test paper covers the window or has closed (see Mode::coveredByPaper).
    virtual void paperCoverChanged(bool covered) = 0;
    // Gives the keyboard focus to a control of the work area, unless the table of
    // contents holds it: a pupil walking the lessons with the arrow keys goes on.
    virtual void focusWorkArea(QWidget* widget) = 0;
    // Presses a mode's toolbar button down without running its entry.
    virtual void pressButtonOf(Mode* mode) = 0;
    // The lesson key-points card.
    virtual void showLessonKeyPoints() = 0;
    // A left press on the stroke-order player reaches this handler.
    virtual void setStrokePlayerPressed(std::function<void()> handler) = 0;
};

} // namespace linvora
