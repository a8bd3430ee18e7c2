// "See your tones": the pitch of the sentence the reader played last and that of the
// pupil's recording, drawn over each other. Each line is stretched over the chart's
// width from its first to its last voiced moment, and both share one semitone scale.
#pragma once

#include "reader/pitch_contour.h"

#include <QWidget>

namespace linvora {

class ToneChart : public QWidget {
    Q_OBJECT

public:
    explicit ToneChart(QWidget* parent = nullptr);

    void setReference(PitchContour contour);
    void setRecording(PitchContour contour);
    const PitchContour& reference() const { return m_reference; }
    const PitchContour& recording() const { return m_recording; }

    static QColor referenceColor();
    static QColor recordingColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawContour(QPainter& painter, const PitchContour& contour, const QRectF& area,
                     const SemitoneRange& range, const QColor& color) const;

    PitchContour m_reference;
    PitchContour m_recording;
};

} // namespace linvora
