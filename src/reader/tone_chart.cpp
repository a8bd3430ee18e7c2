/*
 * Draws the reference pitch contour and the pupil's recording as two coloured lines on a fixed 240
 * × 80 black chart, with a legend row on top. Setting either contour stores it and schedules a
 * repaint. paintEvent draws the frame and legend, takes one semitone range shared by both
 * contours, and draws each through drawContour. Each line is stretched across the chart over its
 * own voiced span, so the two meet the edges at their own first and last voiced points.
 */
#include "reader/tone_chart.h"

#include "common/look.h"

#include <QPainter>

#include <QPainterPath>
#include <algorithm>

#include <utility>

namespace linvora {

namespace {

// Height reserved for the legend; the plot area starts 3 pixels below it.
constexpr int kLegendHeight = 16;

} // namespace

ToneChart::ToneChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tone_chart"));
    setFixedSize(240, 80);
    setFont(ui::pixelFont(QStringLiteral("宋体"), 12));
}

QColor ToneChart::referenceColor() {
    return QColor(0x40, 0xE0, 0x40);
}

QColor ToneChart::recordingColor() {
    return QColor(0xFF, 0x90, 0x30);
}

void ToneChart::setReference(PitchContour contour) {
    m_reference = std::move(contour);
    update();
}

void ToneChart::setRecording(PitchContour contour) {
    m_recording = std::move(contour);
    update();
}

void ToneChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // The legend names the lines in their own colours.
    const QFontMetrics metrics(font());
    const QString original = QStringLiteral("原声");
    const QString mine = QStringLiteral("我的录音");
    int x = 6;
    for (const auto& [text, color] :
         {std::pair{original, referenceColor()}, std::pair{mine, recordingColor()}}) {
        painter.fillRect(x, 7, 12, 3, color);
        x += 16;
        painter.setPen(color);
        painter.drawText(x, 2 + metrics.ascent(), text);
        x += metrics.horizontalAdvance(text) + 12;
    }

    // With an empty range only the frame and legend are drawn.
    const SemitoneRange range = sharedSemitoneRange(m_reference, m_recording);
    if (range.isEmpty())
        return;
    const QRectF area(4, kLegendHeight + 3, width() - 8, height() - kLegendHeight - 7);
    painter.setRenderHint(QPainter::Antialiasing);
    drawContour(painter, m_reference, area, range, referenceColor());
    drawContour(painter, m_recording, area, range, recordingColor());
}

void ToneChart::drawContour(QPainter& painter, const PitchContour& contour, const QRectF& area,
                            const SemitoneRange& range, const QColor& color) const {
    const VoicedSpan span = voicedSpan(contour);
    // An empty span draws nothing.
    if (span.last <= span.first)
        return;
    // The last point lands on the right edge: span 10..20 gives 9 steps, with index 19 at full
    // width; a one-point span divides by 1 instead of 0.
    const double steps = std::max<double>(1, double(span.last - span.first - 1));
    QPainterPath path;
    bool inLine = false;
    for (qsizetype i = span.first; i < span.last; ++i) {
        const float hz = contour[size_t(i)];
        // Unvoiced hops break the line.
        if (hz <= 0) {
            inLine = false;
            continue;
        }
        // The rare value outside the shared range sits on the chart's edge.
        const double height =
            std::clamp((semitonesOf(hz) - range.low) / (range.high - range.low), 0.0, 1.0);
        const QPointF point(area.left() + area.width() * double(i - span.first) / steps,
                            area.bottom() - area.height() * height);
        if (inLine) {
            path.lineTo(point);
        } else {
            path.moveTo(point);
            // A single voiced hop still shows as a dot.
            path.lineTo(point + QPointF(0.5, 0));
            inLine = true;
        }
    }
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace linvora
