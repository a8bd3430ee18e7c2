// The synonym and antonym quiz (综合训练): a word and four partners to choose
// from for each question, handed in for ticks, crosses, a score and a spoken
// verdict, with the answer key beside; printable.
#pragma once

#include "topics/topic_quiz.h"

#include <QColor>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace linvora {

class ModeHost;
class Tfrm_zhuanti_choice;
struct PrintedPaper;
namespace ui {
class ClickLabel;
}

class Tfrm_jinfanci_study : public QWidget {
    Q_OBJECT
public:
    Tfrm_jinfanci_study(ModeHost& host, Tfrm_zhuanti_choice& chooser, QWidget* parent);
    ~Tfrm_jinfanci_study() override;

    // Draws the questions anew (QuestionCount of them).
    void showtimu();
    // A count button: asks first, then draws that many.
    void rb1Click(int count);
    void btnkeyClick();
    void btnbgClick();
    void btnprintClick();
    void btnexitClick();
    // The pupil picks option `slot` (0..3) of question `number` (from 1).
    void answer(int number, int slot);

    int QuestionCount() const { return m_QuestionCount; }
    const QList<QuizQuestion>& questions() const { return m_questions; }
    // The answer panel of question `number` (its Tag: 100 right, 0 not).
    QWidget* answerPanel(int number) const;
    QPlainTextEdit* txtkey() const { return m_txtkey; }
    QWidget* questionPage() const { return m_page; }
    bool handedIn() const { return m_handedIn; }
    // Writes the question area as a PDF, as printing does; false with *error.
    bool exportPdf(const QString& path, QString* error = nullptr) const;

    // The colour a quiz window starts with, and how it applies a new one (the
    // background button asks for it).
    void setQuizBackColor(const QColor& colour);
    QColor quizBackColor() const { return m_QuizBackColor; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One question on the page: its label, its answer panel, its mark once handed in.
    struct Block {
        ui::ClickLabel* label = nullptr;
        QWidget* panel = nullptr;
        QList<QRadioButton*> options;
        QList<int> optionWidths; // each option's own width, before wrapping
        QLabel* mark = nullptr;
    };

    void build();
    void layOut();
    void addQuestion(int number, const QuizQuestion& question);
    // Places the questions one below the other for the page's width.
    void reflow();
    void placeMark(const Block& block);
    // The room a mark takes at the right of the page: options and question texts
    // wrap before it.
    int markRoom() const;
    PrintedPaper printedPaper() const;

    ModeHost& m_host;
    Tfrm_zhuanti_choice& m_chooser;
    int m_QuestionCount = kQuizCounts[0];
    QColor m_QuizBackColor;
    QList<QuizQuestion> m_questions;
    bool m_handedIn = false;

    // The band above the questions holds the title and the button strip; the
    // questions scroll below it, never under the strip.
    QWidget* m_header = nullptr;
    QScrollArea* m_sbox = nullptr;
    QWidget* m_page = nullptr;
    QLabel* m_lblbiaoti = nullptr;
    QSize m_markSize;
    QList<Block> m_blocks;
    int m_bottom = 0;

    QWidget* m_pnl_anniu = nullptr;
    QRadioButton* m_rb[3] = {};
    QPushButton* m_btnbg = nullptr;
    QPushButton* m_btnprint = nullptr;
    QPushButton* m_btnkey = nullptr;
    QPushButton* m_btnexit = nullptr;
    QWidget* m_pnlkey = nullptr;
    QLabel* m_lbl_pingjia = nullptr;
    QLabel* m_lbl_right = nullptr;
    QLabel* m_lbl_wrong = nullptr;
    QPlainTextEdit* m_txtkey = nullptr;
};

} // namespace linvora
