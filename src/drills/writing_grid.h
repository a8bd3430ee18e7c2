// A large 田字格 the pupil writes one character on, stroke by stroke, with the
// mouse, a pen or a finger. Each finished stroke is judged against the
// character's stroke data: a match snaps to the stroke's outline, anything else
// flashes red and goes, and after three misses on a stroke its outline is shown
// as a hint, growing along the stroke the way it is written. The drill around
// it decides what a finished character means.
#pragma once

#include "drills/stroke_match.h"
#include "media/movie/stroke_data.h"

#include <QPainterPath>
#include <QString>
#include <QTimer>
#include <QTransform>
#include <QWidget>

namespace linvora {

class WritingGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFlashMs = 300;
    static constexpr int kHintMs = 600;
    static constexpr int kHintTickMs = 30;

    explicit WritingGrid(QWidget* parent = nullptr);

    // Starts writing a character afresh; data without strokes leaves the grid empty.
    void setCharacter(const QString& ch, const StrokeData& data);
    // An empty grid, no character.
    void clear();
    // The same character again from its first stroke.
    void restart();

    // The whole character in a very faint grey under the writing.
    void setShowOutline(bool show);
    bool showOutline() const { return m_showOutline; }

    QString character() const { return m_character; }
    const WritingSession& session() const { return m_session; }
    int expectedStroke() const { return m_session.expectedStroke(); }
    int strokeCount() const { return m_session.strokeCount(); }
    int totalMisses() const { return m_session.totalMisses(); }
    bool isFinished() const { return m_session.strokeCount() > 0 && m_session.isDone(); }
    // The stroke whose hint shows, or -1.
    int hintStroke() const { return m_hintStroke; }
    bool isFlashing() const { return m_flashTimer.isActive(); }
    bool isHintGrowing() const { return m_hintTimer.isActive(); }
    bool isWriting() const { return m_writing; }

    // Where a point of the stroke data's box is on the widget, in logical pixels.
    QPointF mapFromBox(const QPointF& boxPoint) const { return m_boxToWidget.map(boxPoint); }
    // The square of the grid on the widget.
    QRectF gridRect() const { return m_grid; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {360, 360}; }
    QSize minimumSizeHint() const override { return {120, 120}; }

    // The end of a miss's red flash: the flashed ink goes.
    void flashTimerTimeout();
    // One step of the hint growing along its stroke.
    void hintTimerTimeout();

signals:
    void strokeMatched(int stroke);
    void strokeMissed(int stroke, linvora::StrokeVerdict verdict);
    void hintShown(int stroke);
    void characterFinished(int misses, bool neededHint);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    void beginStroke(const QPointF& pos);
    void extendStroke(const QPointF& pos);
    void endStroke(const QPointF& pos);
    void cancelStroke();
    void judgeStroke();
    void updateGeometryCache();
    void hideHint();
    // The hint's outline as far as it has grown, on the widget.
    void updateHintPath();

    QString m_character;
    StrokeData m_data;
    WritingSession m_session;
    bool m_showOutline = true;

    // Box → widget, and the outlines mapped through it once per resize.
    QTransform m_boxToWidget;
    QTransform m_widgetToBox;
    QRectF m_grid;
    QList<QPainterPath> m_outlines;

    // Ink of the stroke being written, in box units so it keeps its place on resize.
    Polyline m_ink;
    bool m_writing = false;
    Polyline m_flashInk;
    QTimer m_flashTimer;
    int m_hintStroke = -1;
    double m_hintProgress = 0; // how much of the hint stroke shows, 0 to 1
    QPainterPath m_hintPath;
    QTimer m_hintTimer;
};

} // namespace linvora
