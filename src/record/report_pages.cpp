/*
 * Paints the parent report with QPainter in logical pixels: the lesson grid, the legend of its
 * signs, the score chart and the boxes of the items most often wrong, then lays these out on A4
 * pages. paintReportPages picks a row height for the grid and splits its rows over pages. It
 * measures the chart and wrong items, calling paintWrongItems with a null painter to measure only,
 * to decide whether they share the grid's last page. It draws a footer at each page break.
 * beginPage rescales the painter for a page and must follow every newPage.
 */
#include "record/report_pages.h"

#include "common/look.h"
#include "record/lesson_marks.h"
#include "record/profile_windows.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace linvora::record {

namespace {

const QColor kLine(0xDD, 0xE3, 0xEA);
const QColor kHeaderFill(0xEE, 0xF3, 0xF8);
const QColor kStripe(0xF8, 0xFA, 0xFC);
const QColor kQuiet(0x66, 0x66, 0x66);
const QColor kNothing(0xBB, 0xBB, 0xBB);
const QColor kChartLine(0x1E, 0x6F, 0xD9); // the blue of the practised sign

// The columns after the lesson's caption: 学过, 练过, 测过, 用时.
constexpr double kColumns[] = {100, 170, 120, 110};
// The caption column keeps at least this width, scaled by the same shrink as the other columns.
constexpr double kCaptionMinimum = 130;
constexpr double kPad = 8;

// Left edges and widths of the five grid columns; index 0 is the caption.
struct Columns {
    double caption;
    double left[5];
    double width[5];
};

// The four fixed columns take 500, so a width under 630 shrinks everything. Width 315 gives shrink
// 0.5, a caption of max(65, 65) = 65 and columns 50, 85, 60 and 55, which sum to 315. At width 800
// the caption gets 300.
Columns columnsFor(double width) {
    Columns c{};
    double fixed = 0;
    for (const double w : kColumns)
        fixed += w;
    // A narrow grid narrows every column alike.
    const double shrink = width < kCaptionMinimum + fixed ? width / (kCaptionMinimum + fixed) : 1;
    c.caption = std::max(kCaptionMinimum * shrink, width - fixed * shrink);
    c.left[0] = 0;
    c.width[0] = c.caption;
    for (int i = 0; i < 4; ++i) {
        c.left[i + 1] = c.left[i] + c.width[i];
        c.width[i + 1] = kColumns[i] * shrink;
    }
    return c;
}

// 60% of the row height, at most 18 px: 30 px rows give 18 and 26 px rows give 15.6.
double signSize(const GridStyle& style) {
    return std::min(style.rowHeight * 0.6, 18.0);
}

// The score on a badge `height` high.
QFont badgeFont(const QFont& font, double height) {
    QFont f = font;
    // 75% of the badge height, at least 9 px. A height of 18 gives 14 (13.5 rounded), and 10 gives
    // 9.
    f.setPixelSize(std::max(9, int(std::lround(height * 0.75))));
    f.setBold(true);
    return f;
}

// Elides to the rectangle's whole-pixel width, so a long caption ends in an ellipsis instead of
// running into the next column.
void drawText(QPainter& p, const QRectF& r, const QString& text, const QColor& colour,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    p.setPen(colour);
    p.drawText(r, align | Qt::TextSingleLine,
               p.fontMetrics().elidedText(text, Qt::ElideRight, int(r.width())));
}

// The rectangle of the page's content in logical pixels, the painter scaled to it.
QRectF beginPage(QPainter& painter, const QPagedPaintDevice& device) {
    // Scales logical 96-per-inch lengths to the device: 1200 dpi gives 12.5. resetTransform drops
    // the previous page's scale so it is not applied twice. The viewport divided by the scale is
    // the page in logical pixels.
    const double scale = device.logicalDpiX() / 96.0;
    const QRect viewport = painter.viewport();
    painter.resetTransform();
    painter.scale(scale, scale);
    return QRectF(0, 0, viewport.width() / scale, viewport.height() / scale);
}

// No zero padding, e.g. 2024年3月5日.
QString monthDay(const QDate& day) {
    return QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
}

} // namespace

GridStyle screenGridStyle() {
    return {ui::pixelFont(QStringLiteral("宋体"), 15), 30};
}

// One extra row for the header. With rows < 0 all lessons count: 20 lessons at 26 px give 546.
double progressGridHeight(const ParentReport& report, const GridStyle& style, int rows) {
    return style.rowHeight * double((rows < 0 ? report.lessons.size() : rows) + 1);
}

void paintProgressGrid(QPainter& p, const ParentReport& report, const GridStyle& style, double top,
                       double width, int first, int count) {
    // first is clamped to [0, size]; past the end only the header is drawn. Striping uses the
    // absolute row index, so stripes continue across pages, and every call repeats the header.
    first = std::clamp(first, 0, int(report.lessons.size()));
    const int end = count < 0 ? int(report.lessons.size())
                              : std::min(int(report.lessons.size()), first + count);
    const Columns c = columnsFor(width);
    const double h = style.rowHeight;
    const double sign = signSize(style);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The header row.
    p.fillRect(QRectF(0, top, width, h), kHeaderFill);
    QFont head = style.font;
    head.setBold(true);
    p.setFont(head);
    const QString titles[5] = {QStringLiteral("课文"), QStringLiteral("学过"),
                               QStringLiteral("练过"), QStringLiteral("测过"),
                               QStringLiteral("用时")};
    for (int i = 0; i < 5; ++i)
        drawText(p, QRectF(c.left[i] + kPad, top, c.width[i] - 2 * kPad, h), titles[i], Qt::black);

    p.setFont(style.font);
    const QFont badge = badgeFont(style.font, sign);
    // Sized for "100", so every badge in the column has the same width whatever its score.
    const double badgeWidth =
        QFontMetricsF(badge).horizontalAdvance(QStringLiteral("100")) + sign * 0.8;
    double y = top + h;
    for (int row = first; row < end; ++row, y += h) {
        const LessonProgress& lesson = report.lessons[row];
        const ProgressTexts t = progressTexts(lesson);
        if (row % 2 == 1)
            p.fillRect(QRectF(0, y, width, h), kStripe);
        const double signTop = y + (h - sign) / 2;
        // The column inset by kPad on both sides and by `after` on the left, for text after a
        // sign. The width never goes below zero in very narrow columns.
        const auto cell = [&](int column, double after) {
            return QRectF(c.left[column] + kPad + after, y,
                          std::max(0.0, c.width[column] - 2 * kPad - after), h);
        };
        const auto nothing = [&](int column) {
            drawText(p, cell(column, 0), QStringLiteral("—"), kNothing);
        };
        drawText(p, cell(0, 0), lesson.caption, Qt::black);
        if (lesson.isStudied()) {
            drawStudiedSign(p, QRectF(c.left[1] + kPad, signTop, sign, sign), lesson.studiedAll());
            drawText(p, cell(1, sign + 6), t.studied, Qt::black);
        } else {
            nothing(1);
        }
        if (lesson.practised) {
            drawPractisedSign(p, QRectF(c.left[2] + kPad, signTop, sign, sign));
            drawText(p, cell(2, sign + 6), t.practised, Qt::black);
        } else {
            nothing(2);
        }
        if (lesson.bestScore) {
            drawScoreBadge(p, QRectF(c.left[3] + kPad, y + (h - sign) / 2, badgeWidth, sign),
                           *lesson.bestScore, badge);
            // Resets the row font after the badge so the last-score text uses it.
            p.setFont(style.font);
            drawText(p, cell(3, badgeWidth + 6), t.lastScore, kQuiet);
        } else {
            nothing(3);
        }
        if (t.time.isEmpty())
            nothing(4);
        else
            drawText(p, cell(4, 0), t.time, Qt::black);
    }
    // The rules between the rows and the columns.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kLine, 1));
    p.setBrush(Qt::NoBrush);
    // Draws the rules from top down to y, the bottom of the last row. The 0.5 absorbs
    // floating-point drift so the last rule is not skipped.
    for (double line = top; line <= y + 0.5; line += h)
        p.drawLine(QPointF(0, line), QPointF(width, line));
    // One rule on each column's left edge; the next line adds the right border.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(c.left[i], top), QPointF(c.left[i], y));
    p.drawLine(QPointF(width, top), QPointF(width, y));
    p.restore();
}

// The sign is 85% of the line height, rounded, and the line is the taller of sign and text plus 4.
// Each sign advances x by its size, then say() adds 5 px, the label and an 18 px gap. The three
// sample badges, 95, 75 and 50, show the score colour bands. The caller advances by the returned
// height.
double paintGridLegend(QPainter& p, const QFont& font, const QPointF& at) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    const double sign = std::round(metrics.height() * 0.85);
    const double height = std::max(sign, metrics.height()) + 4;
    const double signTop = at.y() + (height - sign) / 2;
    double x = at.x();
    const auto say = [&](const QString& text) {
        x += 5;
        p.setPen(kQuiet);
        p.drawText(QRectF(x, at.y(), metrics.horizontalAdvance(text) + 2, height),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
        x += metrics.horizontalAdvance(text) + 18;
    };
    drawStudiedSign(p, QRectF(x, signTop, sign, sign), true);
    x += sign;
    say(QStringLiteral("生字全学过"));
    drawStudiedSign(p, QRectF(x, signTop, sign, sign), false);
    x += sign;
    say(QStringLiteral("学过一部分"));
    drawPractisedSign(p, QRectF(x, signTop, sign, sign));
    x += sign;
    say(QStringLiteral("练过（最好正确率）"));
    const QFont badge = badgeFont(font, sign);
    const double badgeWidth = QFontMetricsF(badge).horizontalAdvance(QStringLiteral("100")) + 8;
    for (const double score : {95.0, 75.0, 50.0}) {
        drawScoreBadge(p, QRectF(x, signTop, badgeWidth, sign), score, badge);
        x += badgeWidth + 3;
    }
    say(QStringLiteral("测验最高分"));
    p.restore();
    return height;
}

// One line series through all scores, plus three scatter series by band: at least 90, 60 to 89,
// and below 60, coloured via scoreColour of 100, 75 and 0. x is milliseconds since the epoch,
// which QDateTimeAxis expects.
QChart* makeScoreChart(const ParentReport& report, int labelPixels) {
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 8, 12, 4));
    chart->setAnimationOptions(QChart::NoAnimation);
    const QFont labels = ui::pixelFont(QStringLiteral("宋体"), labelPixels);

    auto* line = new QLineSeries(chart);
    line->setName(QStringLiteral("测验成绩"));
    line->setPen(QPen(kChartLine, 2));
    // The points in the colours of the score badges, over the line.
    QScatterSeries* bands[3];
    for (int i = 0; i < 3; ++i) {
        bands[i] = new QScatterSeries(chart);
        bands[i]->setColor(scoreColour(i == 0 ? 100 : i == 1 ? 75 : 0));
        bands[i]->setBorderColor(Qt::white);
        bands[i]->setMarkerSize(std::max(8, labelPixels - 2));
    }
    for (const ReportScore& s : report.scores) {
        const double x = double(s.at.toMSecsSinceEpoch());
        line->append(x, s.score);
        // For example, 85 goes to band 1 and 59.5 to band 2.
        bands[s.score >= 90 ? 0 : s.score >= 60 ? 1 : 2]->append(x, s.score);
    }
    // A score over each point while they are few enough to read; the points carry
    // them, so that they keep clear of the markers.
    if (report.scores.size() <= 12) {
        for (QScatterSeries* band : bands) {
            // With 12 scores or fewer, each point shows its score. Clipping is off so labels at
            // 100 near the top edge still show.
            band->setPointLabelsVisible(true);
            band->setPointLabelsFormat(QStringLiteral("@yPoint"));
            band->setPointLabelsFont(labels);
            band->setPointLabelsColor(QColor(0x33, 0x33, 0x33));
            band->setPointLabelsClipping(false);
        }
    }
    chart->addSeries(line);
    for (QScatterSeries* band : bands)
        chart->addSeries(band);

    // Whole days, the ticks on midnights: up to a week a tick a day, beyond that
    // six steps of whole days.
    QDate first = QDate::currentDate();
    QDate last = first;
    if (!report.scores.isEmpty()) {
        first = report.scores.first().at.toLocalTime().date();
        last = report.scores.last().at.toLocalTime().date();
    }
    // Counts both ends. Scores over 10 days give steps 6 and days rounded up to 12, so ticks fall
    // every 2 days. Over 5 days there are 5 daily steps. The range ends at the midnight after the
    // last day, so that day's points fall inside it.
    qint64 days = first.daysTo(last) + 1;
    int steps = int(days);
    if (days > 7) {
        steps = 6;
        days = (days + steps - 1) / steps * steps;
    }
    auto* time = new QDateTimeAxis(chart);
    // The full year appears when the range crosses a year end.
    time->setFormat(first.year() == first.addDays(days).year() ? QStringLiteral("M月d日")
                                                               : QStringLiteral("yyyy/M/d"));
    time->setRange(first.startOfDay(), first.addDays(days).startOfDay());
    time->setTickCount(steps + 1);
    time->setLabelsFont(labels);
    time->setLabelsColor(QColor(0x44, 0x44, 0x44));
    time->setGridLineColor(kLine);
    auto* score = new QValueAxis(chart);
    score->setRange(0, 100);
    score->setTickCount(6);
    score->setLabelFormat(QStringLiteral("%d"));
    score->setLabelsFont(labels);
    score->setLabelsColor(QColor(0x44, 0x44, 0x44));
    score->setGridLineColor(kLine);
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(score, Qt::AlignLeft);
    // Axes are attached after every series has been added to the chart.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(time);
        series->attachAxis(score);
    }
    return chart;
}

// Measures when p is null and draws otherwise, with the same layout code, so the measured height
// equals the painted one. Boxes flow in rows and wrap when one would pass `width`, unless it is
// first in its row. With width 500 and 52 px boxes, 8 fit in a row, so 10 items give 82 + 52 + 20
// = 154. With no items it returns 0.
double paintWrongItems(QPainter* p, const ParentReport& report, const QPointF& at, double width) {
    const QFont big = ui::pixelFont(QStringLiteral("楷体"), 34);
    const QFont small = ui::pixelFont(QStringLiteral("宋体"), 12);
    const QFontMetricsF bigMetrics(big);
    constexpr double kBox = 52;
    constexpr double kUnder = 20;
    constexpr double kGap = 10;
    double x = 0;
    double y = 0;
    if (p) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
    }
    for (const WrongItem& item : report.mostWrong) {
        // A long answer (a phrase of a blank) gets a wide box, at most a row.
        const double boxWidth =
            std::min(std::max(kBox, bigMetrics.horizontalAdvance(item.item) + 16), width);
        if (x > 0 && x + boxWidth > width) {
            x = 0;
            y += kBox + kUnder + kGap;
        }
        if (p) {
            const QRectF box(at.x() + x, at.y() + y, boxWidth, kBox);
            // A 田字格 for a single character, as in the exercise books.
            p->setPen(QPen(QColor(0xE5, 0x73, 0x73), 1));
            p->setBrush(Qt::white);
            p->drawRect(box);
            // Only a single UTF-16 unit gets the dashed cross lines.
            if (item.item.size() == 1) {
                p->setPen(QPen(QColor(0xEF, 0x9A, 0x9A), 0.8, Qt::DashLine));
                p->drawLine(QPointF(box.center().x(), box.top()),
                            QPointF(box.center().x(), box.bottom()));
                p->drawLine(QPointF(box.left(), box.center().y()),
                            QPointF(box.right(), box.center().y()));
            }
            p->setFont(big);
            p->setPen(Qt::black);
            p->drawText(box, Qt::AlignCenter,
                        bigMetrics.elidedText(item.item, Qt::ElideRight, boxWidth - 8));
            p->setFont(small);
            p->setPen(kQuiet);
            // The count's label spans the box plus half a gap on each side.
            p->drawText(QRectF(box.left() - kGap / 2, box.bottom(), boxWidth + kGap, kUnder),
                        Qt::AlignCenter, QStringLiteral("错 %1 次").arg(item.wrong));
        }
        x += boxWidth + kGap;
    }
    if (p)
        p->restore();
    return report.mostWrong.isEmpty() ? 0 : y + kBox + kUnder;
}

QPageLayout reportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

int paintReportPages(QPagedPaintDevice& device, const ParentReport& report, const QDate& made) {
    QPainter p;
    // Returns 0 pages when the painter cannot start on the device.
    if (!p.begin(&device))
        return 0;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRectF page = beginPage(p, device);

    const QFont title = ui::pixelFont(QStringLiteral("黑体"), 26, true);
    const QFont text = ui::pixelFont(QStringLiteral("宋体"), 15);
    const QFont section = ui::pixelFont(QStringLiteral("黑体"), 17, true);
    const QFont small = ui::pixelFont(QStringLiteral("宋体"), 12);
    constexpr double kFooter = 28;
    constexpr double kChartHeight = 270;
    // The footer is drawn 18 px from the page bottom; content stops kFooter above it.
    const double bottom = page.height() - kFooter;

    // The heading: the child's picture, name, volume and the day.
    constexpr double kPicture = 72;
    p.drawPixmap(QRectF(0, 0, kPicture, kPicture), profilePicture(report.profile.picture, 128),
                 QRectF());
    p.setFont(title);
    p.setPen(Qt::black);
    p.drawText(QRectF(kPicture + 16, 2, page.width() - kPicture - 16, 38),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1的学习报告").arg(report.profile.name));
    p.setFont(text);
    p.setPen(kQuiet);
    p.drawText(QRectF(kPicture + 16, 42, page.width() - kPicture - 16, 26),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1　　%2").arg(report.volume, monthDay(made)));
    double y = kPicture + 16;
    p.setPen(Qt::black);
    QString summary = QStringLiteral("本册 %1 课：学过 %2 课，练过 %3 课，测过 %4 课")
                          .arg(report.lessons.size())
                          .arg(report.studiedLessons())
                          .arg(report.practisedLessons())
                          .arg(report.testedLessons());
    if (report.seconds > 0)
        summary += QStringLiteral("，共用时 ") + durationText(report.seconds);
    p.drawText(QRectF(0, y, page.width(), 26), Qt::AlignLeft | Qt::AlignVCenter,
               summary + QStringLiteral("。"));
    y += 26 + 14;

    const auto heading = [&](const QString& caption) {
        p.setFont(section);
        p.setPen(QColor(0x1E, 0x4E, 0x8C));
        p.drawText(QRectF(0, y, page.width(), 28), Qt::AlignLeft | Qt::AlignVCenter, caption);
        y += 30;
    };

    // The grid fills the rest of the first page at most: rows shrink to fit a long
    // volume, down to a size still read easily on paper; a longer one goes on.
    heading(QStringLiteral("各课进度"));
    y += paintGridLegend(p, small, QPointF(0, y)) + 6;
    GridStyle grid{ui::pixelFont(QStringLiteral("宋体"), 13), 26};
    const int lessons = int(report.lessons.size());
    // Divides the space left by the lessons plus the header, clamped to 17–26 px. 800 px and 30
    // lessons give 25; 60 lessons give 13.3, clamped to 17, and rows under 21 px switch to an 11
    // px font.
    grid.rowHeight = std::clamp(std::floor((bottom - y) / (lessons + 1)), 17.0, 26.0);
    if (grid.rowHeight < 21)
        grid.font = ui::pixelFont(QStringLiteral("宋体"), 11);
    // Rows per page after the header row, at least 1; later pages start at 0. Each gridPages entry
    // is (first row, count). With 46 rows first and 57 later, 60 lessons give (0, 46) and (46,
    // 14), and 0 lessons give (0, 0), a header only.
    const int firstRows = std::max(1, int((bottom - y) / grid.rowHeight) - 1);
    const int laterRows = std::max(1, int(bottom / grid.rowHeight) - 1);
    QList<std::pair<int, int>> gridPages{{0, std::min(lessons, firstRows)}};
    for (int row = firstRows; row < lessons; row += laterRows)
        gridPages.append({row, std::min(laterRows, lessons - row)});
    // A grid that fits on one page starts at y; a continued grid's last part starts at the page
    // top.
    const double gridEnd =
        (gridPages.size() == 1 ? y : 0) + progressGridHeight(report, grid, gridPages.last().second);

    // The chart and the items most often wrong go under the grid when they fit.
    const double wrongHeight =
        report.mostWrong.isEmpty() ? 26 : paintWrongItems(nullptr, report, {}, page.width());
    // The spacing, headings and parts drawn below, in the same amounts. When they don't fit under
    // the grid they get a page of their own. The page count is fixed here so each footer can show
    // the total.
    const double rest =
        22 + 30 + (report.scores.isEmpty() ? 26 : kChartHeight) + 16 + 30 + wrongHeight;
    const bool restApart = gridEnd + rest > bottom;
    const int pages = int(gridPages.size()) + (restApart ? 1 : 0);
    int pageNo = 1;
    // Draws the current page's footer, then, unless this is the last page, starts a new page and
    // resets y. The calls match `pages`: one per extra grid page, one for restApart and the final
    // one.
    const auto nextPage = [&] {
        p.setFont(small);
        p.setPen(kQuiet);
        const QRectF line(0, page.height() - 18, page.width(), 18);
        p.drawText(
            line, Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("Linvora 家长报告 · %1 · %2").arg(report.profile.name, report.volume));
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("第 %1 页，共 %2 页").arg(pageNo).arg(pages));
        if (pageNo == pages)
            return;
        device.newPage();
        page = beginPage(p, device);
        ++pageNo;
        y = 0;
    };
    for (const auto& [first, count] : gridPages) {
        if (first > 0)
            nextPage();
        paintProgressGrid(p, report, grid, y, page.width(), first, count);
        y += progressGridHeight(report, grid, count);
    }
    if (restApart)
        nextPage();
    else
        y += 22;

    heading(QStringLiteral("测验成绩"));
    p.setFont(text);
    p.setPen(kQuiet);
    if (report.scores.isEmpty()) {
        p.drawText(QRectF(0, y, page.width(), 26), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("本册还没有测验成绩。"));
        y += 26;
    } else {
        // The chart is drawn by its scene straight onto the page: vector lines and
        // text, sharp at any resolution.
        QGraphicsScene scene;
        QChart* chart = makeScoreChart(report, 12);
        scene.addItem(chart);
        const QRectF area(0, 0, page.width(), kChartHeight);
        chart->setGeometry(area);
        // Source and target have the same size, so the chart is placed at y without scaling.
        scene.render(&p, QRectF(0, y, area.width(), area.height()), area);
        y += kChartHeight;
    }
    y += 16;

    heading(QStringLiteral("错得最多的字词"));
    if (report.mostWrong.isEmpty()) {
        p.setFont(text);
        p.setPen(kQuiet);
        p.drawText(QRectF(0, y, page.width(), 26), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("本册还没有做错的字词。"));
    } else {
        paintWrongItems(&p, report, QPointF(0, y), page.width());
    }
    // The last footer; pageNo equals pages here, so no new page starts.
    nextPage();
    p.end();
    return pages;
}

} // namespace linvora::record
