// 写一写: the lesson's characters one after another on a large 田字格, written
// stroke by stroke. Each finished character says how many strokes went wrong;
// the characters that needed a hint stay offered for more practice.
#pragma once

#include "drills/drill_page.h"

class QLabel;
class QPushButton;

namespace linvora {

class WritingGrid;

class WritePage : public DrillPage {
    Q_OBJECT
public:
    WritePage(DrillSource& source, QWidget* parent);

    void started() override;
    void setUpQuestion(int item) override;
    void layOut() override;
    void hideSuccess() override {}
    QString endQuestionText() const override;

    WritingGrid* grid() const { return m_grid; }
    int item() const { return m_item; }
    // Characters of this run that needed a hint, in the order they were written.
    const QStringList& needingPractice() const { return m_hinted; }
    QLabel* note() const { return m_note; }
    // Writes one character again outside the run (a practice button).
    void practise(const QString& character);

private:
    void characterFinished(int misses, bool neededHint);
    // Loads the character's strokes; false (with a note) when it has none.
    bool showCharacter(const QString& character);
    void updatePracticeButtons();

    DrillSource& m_source;
    int m_item = 0;
    WritingGrid* m_grid = nullptr;
    QLabel* m_pinyin = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_read = nullptr;
    QPushButton* m_again = nullptr;
    QLabel* m_practiceTitle = nullptr;
    QList<QPushButton*> m_practice;
    QStringList m_hinted;
    // What the note says about the character being written, between a miss's words.
    QString m_standingNote;
    // Writing a character from the practice buttons, not the run's.
    bool m_practising = false;
};

} // namespace linvora
