// The parent report drawn: the grid of the volume's lessons with their marks (the
// same signs as the table of contents, larger), the chart of the scores over
// time, the items most often wrong, and the report's A4 pages. Lengths are in
// logical pixels (96 per inch); on paper the painter is scaled to the device, so
// text, lines and the chart stay vector drawings at any resolution.
#pragma once

#include "record/report_data.h"

#include <QDate>
#include <QFont>
#include <QPageLayout>
#include <QRectF>

class QChart;
class QPagedPaintDevice;
class QPainter;

namespace linvora::record {

// The grid: a row per lesson under a header row, the columns 课文, 学过, 练过,
// 测过 and 用时.
struct GridStyle {
    QFont font;
    double rowHeight = 28;
};
GridStyle screenGridStyle();
// The height of the header and `rows` rows (all the lessons for -1).
double progressGridHeight(const ParentReport& report, const GridStyle& style, int rows = -1);
// Draws the header and the rows of lessons `first` to `first + count - 1` (all from
// `first` for -1) across `width` from `top`.
void paintProgressGrid(QPainter& painter, const ParentReport& report, const GridStyle& style,
                       double top, double width, int first = 0, int count = -1);

// The line of the signs' meanings above the grid; its height.
double paintGridLegend(QPainter& painter, const QFont& font, const QPointF& at);

// The scores over time as a line chart with a date axis and a 0–100 axis, its
// points coloured like the score badges. The caller owns it.
QChart* makeScoreChart(const ParentReport& report, int labelPixels);

// The items most often wrong as boxes in rows across `width`: the item large in
// 楷体, how often it went wrong under it. Returns the height they take; draws
// when `painter` is given.
double paintWrongItems(QPainter* painter, const ParentReport& report, const QPointF& at,
                       double width);

// A4 upright with 15 mm margins.
QPageLayout reportPageLayout();

// The report on A4 pages: the heading with the profile's picture, the grid, the
// chart and the items most often wrong; one page or two for a volume of a usual
// size (a very long one continues its grid on further pages). `made` is the day
// it is dated. Returns the number of pages drawn.
int paintReportPages(QPagedPaintDevice& device, const ParentReport& report, const QDate& made);

} // namespace linvora::record
