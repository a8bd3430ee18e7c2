// "错题复习": the mistakes due today, asked again in the form that fits each one
// (hear and pick the character, write it, fill the blank, pick the partner word,
// choose among a test question's options).
// Each answer moves the mistake along its schedule; three right reviews in a row
// retire it.
#pragma once

#include "app/mode.h"
#include "drills/stroke_match.h"
#include "record/record_store.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace linvora {

class HandwritingRecognizer;
class WritingArea;

namespace record {

class RecordSession;

// Three wrong choices to go with `right`, drawn from `pool` (then `fallback`),
// never the right one and never twice.
QStringList reviewChoices(const QString& right, const QStringList& pool,
                          const QStringList& fallback);

// The characters a "hear and pick" mistake may be mixed with: the other such
// mistakes of the round and the lesson's characters (`pinyins` by position), but
// none read alike the mistake's prompt, which would be right too.
QStringList characterChoicePool(const Mistake& mistake, const QList<Mistake>& round,
                                const QStringList& characters, const QStringList& pinyins);

class MistakeReviewMode : public QObject, public Mode {
    Q_OBJECT
public:
    MistakeReviewMode(ModeHost& host, RecordSession& session, QObject* parent = nullptr);
    ~MistakeReviewMode() override;

    void enter() override;
    void leave() override;
    void lessonChanged() override {}
    void resized() override;
    bool needsCharacters() const override { return false; }

    // The mistakes of this round and the one asked now (-1 once done).
    const QList<Mistake>& round() const { return m_round; }
    int current() const { return m_current; }
    QWidget* panel() const { return m_panel; }
    QList<QPushButton*> choiceButtons() const { return m_choices; }
    QLineEdit* blankEdit() const { return m_blank; }
    const QList<WritingArea*>& writingBoxes() const { return m_boxes; }

    // How the lessons are named where a mistake says where it came from.
    void setLessonCaptions(std::function<QString(const LessonRef&)> caption) {
        m_lessonCaption = std::move(caption);
    }

    // The pupil's answer to the mistake asked now (a choice, the typed or written
    // text); marks it, records the review and shows the verdict.
    void answer(const QString& given);
    void next();

private:
    void build();
    void ask();
    void clearAnswerArea();
    // A test's choice question or true/false statement, its options as buttons.
    void askChoice(const Mistake& mistake);
    // Marks the options checked in a choice with several right ones.
    void answerChecked();
    // After an answer: 确定 goes, 下一题 (完成 for the last one) takes the focus.
    void showNextButton();
    // Marks the mistake asked now, records the review and shows the verdict.
    void settle(bool right);
    void speak(const QString& pinyin);
    // Written characters are judged as in the dictation, against their stroke data.
    void checkWriting();
    std::optional<QList<Polyline>> mediansOf(const QString& character, int book) const;
    void showEnd();
    // "小明的错题复习": whose mistakes these are.
    QString title() const;

    ModeHost& m_host;
    RecordSession& m_session;
    QWidget* m_panel = nullptr;
    QLabel* m_lbl_progress = nullptr;
    QLabel* m_lbl_source = nullptr;
    QLabel* m_lbl_prompt = nullptr;
    QWidget* m_answerArea = nullptr;
    QLabel* m_lbl_verdict = nullptr;
    QPushButton* m_btn_listen = nullptr;
    QPushButton* m_btn_check = nullptr;
    QPushButton* m_btn_next = nullptr;
    QList<QPushButton*> m_choices;
    QLineEdit* m_blank = nullptr;
    QList<WritingArea*> m_boxes;
    std::unique_ptr<HandwritingRecognizer> m_recognizer;
    std::function<QString(const LessonRef&)> m_lessonCaption;

    QList<Mistake> m_round;
    int m_current = -1;
    bool m_answered = false;
    int m_right = 0;
    int m_wrong = 0;
};

} // namespace record
} // namespace linvora
