// One recognition drill's panel: the question (a sliding label, or only a sound
// with a replay button) and up to four answer buttons, with the success movie
// shown where the right answer was clicked.
#pragma once

#include "drills/drill_page.h"
#include "drills/drill_questions.h"

#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace linvora {

class MoviePlayer;

class DrillPanel : public DrillPage {
    Q_OBJECT
public:
    DrillPanel(DrillKind kind, DrillSource& source, QWidget* parent);

    DrillKind kind() const { return m_kind; }
    void setUpQuestion(int item) override;
    void layOut() override;
    void hideSuccess() override;

    // The text a button must show to be right: the character, the hint of the
    // character label, or the caption of the hidden pinyin label.
    QString correctAnswer() const;
    // An answer button was clicked: true when it was the right one, which hides the
    // buttons and plays the success movie on its place.
    bool check(QPushButton* button);
    // The slide-in of the question label, one step; false once it stands still.
    bool slideStep();
    // Plays the question's sound again, as stored (not trimmed).
    void replay();

    QPushButton* answerButton(int i) const { return m_buttons[size_t(i)]; }
    int visibleButtons() const;
    QPushButton* replayButton() const { return m_replay; }
    QLabel* questionLabel() const { return m_question; }
    MoviePlayer* successMovie() const { return m_success; }
    int item() const { return m_item; }
    // Counts the questions set up, so that a question asked again is a new one.
    int asked() const { return m_asked; }

signals:
    void answerClicked(QPushButton* button);

private:
    void loadSuccessMovie();

    DrillKind m_kind;
    DrillSource& m_source;
    int m_item = 0;
    int m_asked = 0;
    std::array<QPushButton*, kMostAnswers> m_buttons{};
    QLabel* m_question = nullptr;     // lbl_kyrz_pinyin, lbl_kzry_zi
    QLabel* m_hiddenAnswer = nullptr; // lbl_tyby_pinyin
    QPushButton* m_replay = nullptr;
    MoviePlayer* m_success = nullptr;
    bool m_movieLoaded = false;
};

} // namespace linvora
