// The pad's window "手写输入": the writing area, the best ten characters for what
// was written, and buttons to clear the area or take back the last stroke.
#pragma once

#include "handwrite/handwriting_recognizer.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace linvora {

class WritingArea;

class PadWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCandidateCount = 10;

    explicit PadWindow(const QString& modelPath = HandwritingRecognizer::defaultModelPath(),
                       QWidget* parent = nullptr);

    WritingArea* writingArea() const { return m_area; }
    // The characters on the candidate buttons, best first.
    QStringList candidates() const;
    bool canRecognize() const { return m_recognizer.isReady(); }

    // Sends the candidate on; the area is cleared for the next character.
    void chooseCandidate(int index);

signals:
    void candidateChosen(const QString& text);

private:
    void recognize();
    void showCandidates(const QList<Candidate>& found);

    HandwritingRecognizer m_recognizer;
    WritingArea* m_area = nullptr;
    std::array<QPushButton*, kCandidateCount> m_buttons{};
    QLabel* m_message = nullptr;
};

} // namespace linvora
