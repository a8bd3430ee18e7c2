// The square writing area of the pad: a 田字格 grid on which the pupil writes one
// character with the mouse, one stroke per press-drag-release.
#pragma once

#include "handwrite/handwriting_recognizer.h"

#include <QWidget>

namespace linvora {

class WritingArea : public QWidget {
    Q_OBJECT

public:
    explicit WritingArea(QWidget* parent = nullptr);

    // Finished strokes in widget coordinates.
    const QList<Stroke>& strokes() const { return m_strokes; }
    // The pen is down: a stroke is being written.
    bool isDrawing() const { return m_drawing; }
    QSize sizeHint() const override { return {kSide, kSide}; }

    void clear();
    void undoStroke();

    static constexpr int kSide = 300;

signals:
    // The pen went down to write a stroke.
    void strokeStarted();
    // After a stroke was finished or removed.
    void strokesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF clamped(const QPointF& p) const;

    QList<Stroke> m_strokes;
    Stroke m_current;
    bool m_drawing = false;
};

} // namespace linvora
