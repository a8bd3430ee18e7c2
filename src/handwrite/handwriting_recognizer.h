// Recognition of one handwritten character with zinnia and the simplified-Chinese
// model: strokes in, the best-matching characters out, best first.
#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

struct zinnia_recognizer_t;

namespace linvora {

// One stroke: the pen's points from press to release.
using Stroke = QList<QPointF>;

struct Candidate {
    QString text;
    float score = 0;
};

class HandwritingRecognizer {
public:
    // The model of the tegaki-zinnia-simplified-chinese package (6763 characters,
    // stroke order matters).
    static QString defaultModelPath();

    explicit HandwritingRecognizer(const QString& modelPath = defaultModelPath());
    ~HandwritingRecognizer();
    HandwritingRecognizer(const HandwritingRecognizer&) = delete;
    HandwritingRecognizer& operator=(const HandwritingRecognizer&) = delete;

    // False when the model could not be opened; recognize() then finds nothing.
    bool isReady() const { return m_recognizer != nullptr; }
    QString modelPath() const { return m_modelPath; }

    // `strokes` are in a writing box of size `box`; they are scaled to the model's
    // own box. Empty strokes are skipped; no points at all gives no candidates.
    QList<Candidate> recognize(const QList<Stroke>& strokes, const QSizeF& box,
                               int count = 10) const;

private:
    QString m_modelPath;
    zinnia_recognizer_t* m_recognizer = nullptr;
};

} // namespace linvora
