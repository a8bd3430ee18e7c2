/*
 * Draws and words a lesson's marks. The delegate asks its lessonAt function which lesson a tree
 * row is and finds that lesson's LessonMark in the session's marks for the book. From the mark it
 * paints up to three signs after the row's text (a studied disc, a practised tick, a best-score
 * badge) and answers tooltips with lessonMarkText. The sign painters are free functions laid out
 * for a 14-pixel box, so a larger box scales them. iconWithCount stands apart: it repaints a
 * toolbar icon with a red count.
 */
#include "record/lesson_marks.h"

#include "drills/drill_questions.h"
#include "record/record_session.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace linvora::record {

namespace {

// kMarksWidth is 4+14+4+14+4+24+4 = 68 pixels, the room for all three signs that sizeHint adds.
constexpr int kSign = 14;
constexpr int kGap = 4;
constexpr int kBadge = 24;
constexpr int kMarksWidth = kGap + kSign + kGap + kSign + kGap + kBadge + kGap;

// A lesson whose character count is unknown (0) never counts as fully studied, so it keeps the
// half disc.
bool studiedAll(const LessonMark& m) {
    return m.lessonCharacters > 0 && m.studiedCharacters >= m.lessonCharacters;
}

} // namespace

// The colour uses the raw score while the badge shows it rounded: 89.5 is orange but prints as 90.
QColor scoreColour(double score) {
    if (score >= 90)
        return QColor(0x2E, 0x7D, 0x32);
    if (score >= 60)
        return QColor(0xEF, 0x6C, 0x00);
    return QColor(0xC6, 0x28, 0x28);
}

void drawStudiedSign(QPainter& painter, const QRectF& box, bool all) {
    // Drawn for 14 pixels; larger signs scale their lines with them.
    const double scale = box.width() / kSign;
    const QRectF disc = box.adjusted(0.5 * scale, 0.5 * scale, -0.5 * scale, -0.5 * scale);
    painter.save();
    painter.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 1.5 * scale));
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc);
    painter.setBrush(QColor(0x43, 0xA0, 0x47));
    // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock, so the pie
    // starts at the top and sweeps 180 degrees through the left side.
    if (all)
        painter.drawEllipse(disc);
    else
        painter.drawPie(disc, 90 * 16, 180 * 16);
    painter.restore();
}

void drawPractisedSign(QPainter& painter, const QRectF& box) {
    // The tick's points are in the 14-pixel layout, multiplied by s.
    const double s = box.width() / kSign;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1E, 0x6F, 0xD9));
    painter.drawRoundedRect(box, 3 * s, 3 * s);
    painter.setPen(QPen(Qt::white, 2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(box.x() + 3.5 * s, box.y() + 7.5 * s);
    tick.lineTo(box.x() + 6 * s, box.y() + 10 * s);
    tick.lineTo(box.x() + 10.5 * s, box.y() + 4.5 * s);
    painter.drawPath(tick);
    painter.restore();
}

void drawScoreBadge(QPainter& painter, const QRectF& box, double score, const QFont& font) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(scoreColour(score));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, QString::number(std::lround(score)));
    painter.restore();
}

// One line per thing recorded, so an empty mark gives an empty string and the delegate shows no
// tooltip.
QString lessonMarkText(const LessonMark& m) {
    const auto percent = [](double ratio) { return std::lround(ratio * 100); };
    QStringList lines;
    if (m.studiedCharacters > 0)
        lines << (m.lessonCharacters > 0
                      ? QStringLiteral("生字学了 %1/%2 个")
                            .arg(m.studiedCharacters)
                            .arg(m.lessonCharacters)
                      : QStringLiteral("生字学了 %1 个").arg(m.studiedCharacters));
    // Sorted so the drills are listed in number order; a drill with an empty caption gets no line.
    QList<int> drills = m.drillBest.keys();
    std::ranges::sort(drills);
    for (int drill : drills) {
        const QString caption = drillCaption(drill);
        if (!caption.isEmpty())
            lines
                << QStringLiteral("%1：最好答对 %2%").arg(caption).arg(percent(m.drillBest[drill]));
    }
    if (m.dictationLast)
        lines << QStringLiteral("听写：上次写对 %1%").arg(percent(*m.dictationLast));
    // Shown only when the lesson was practised but has no drill best and no dictation result to
    // list.
    if (m.practised && drills.isEmpty() && !m.dictationLast)
        lines << QStringLiteral("练习过");
    if (m.bestScore)
        lines << (m.lastScore && std::lround(*m.lastScore) != std::lround(*m.bestScore)
                      ? QStringLiteral("测验：最高 %1 分，最近 %2 分")
                            .arg(std::lround(*m.bestScore))
                            .arg(std::lround(*m.lastScore))
                      : QStringLiteral("测验：最高 %1 分").arg(std::lround(*m.bestScore)));
    // Whole minutes only: 59 seconds gives no line, 150 seconds gives 2 minutes.
    if (m.seconds >= 60)
        lines << QStringLiteral("用时 %1 分钟").arg(m.seconds / 60);
    return lines.join(u'\n');
}

QIcon iconWithCount(const QIcon& base, int count) {
    if (count <= 0)
        return base;
    constexpr int kSide = 34;
    constexpr qreal kRatio = 2;
    // Drawn at twice the logical size so the badge stays sharp on high-density screens.
    QPixmap pixmap(QSize(kSide, kSide) * kRatio);
    pixmap.setDevicePixelRatio(kRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    base.paint(&p, QRect(0, 0, kSide, kSide));
    const QString text = count > 99 ? QStringLiteral("99+") : QString::number(count);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    // The badge is at least 16 pixels wide, otherwise the text's width plus 8, and sits in the
    // top-right corner.
    const int width = std::max(16, QFontMetrics(font).horizontalAdvance(text) + 8);
    const QRectF badge(kSide - width, 0, width, 16);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(0xE5, 0x39, 0x35));
    p.drawRoundedRect(badge, 8, 8);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, text);
    p.end();
    return QIcon(pixmap);
}

LessonMarksDelegate::LessonMarksDelegate(RecordSession& session, LessonAt lessonAt, QObject* parent)
    : QStyledItemDelegate(parent), m_session(session), m_lessonAt(std::move(lessonAt)) {}

// Null for rows lessonAt reports as invalid and for lessons with no entry in the session's marks.
// The pointer refers into the session's hash and is used only within the calling method.
const LessonMark* LessonMarksDelegate::markOf(const QModelIndex& index) const {
    const LessonRef lesson = m_lessonAt(index);
    if (!lesson.isValid())
        return nullptr;
    const QHash<QString, LessonMark>& marks = m_session.marks(lesson.book);
    const auto it = marks.constFind(lesson.key);
    return it == marks.constEnd() ? nullptr : &*it;
}

QSize LessonMarksDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // Room for the marks after the name; a narrow tree shows them over its end.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The width is added for every lesson with a mark, even one whose mark has nothing to draw.
    if (markOf(index))
        size.rwidth() += kMarksWidth;
    return size;
}

void LessonMarksDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const LessonMark* mark = markOf(index);
    if (!mark)
        return;
    const bool studied = mark->studiedCharacters > 0;
    const bool tested = mark->bestScore.has_value();
    // Only the signs this mark has take room: studied and tested gives 14+4 + 24+4 = 46 pixels.
    const int width = (studied ? kSign + kGap : 0) + (mark->practised ? kSign + kGap : 0) +
                      (tested ? kBadge + kGap : 0);
    if (width == 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    // Right after the lesson's name; in a narrow tree, at its visible right edge,
    // over the end of a long name.
    QStyleOptionViewItem item = option;
    // Fills item.text and item.fontMetrics so the name's drawn width can be measured.
    initStyleOption(&item, index);
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    int right = r.right();
    // Stops the marks at the viewport's right edge when the row is wider than the visible part of
    // the view.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(item.widget))
        right = std::min(right, view->viewport()->width() - 1);
    // Just after the name plus a gap, but pulled left far enough that the whole width fits before
    // `right`.
    int x = std::min(textRect.left() + item.fontMetrics.horizontalAdvance(item.text) + kGap,
                     right - width);
    if (x + width > right || x < textRect.left() + item.fontMetrics.horizontalAdvance(item.text)) {
        // Over the name: a fade hides what lies under the marks.
        const QColor under = (option.state & QStyle::State_Selected)
                                 ? option.palette.color(QPalette::Highlight)
                                 : option.palette.color(QPalette::Base);
        // A 12-pixel ramp from clear to the row's background (the highlight when selected),
        // followed by solid fill under the marks.
        QLinearGradient fade(x - 12, 0, x, 0);
        QColor clear = under;
        clear.setAlpha(0);
        fade.setColorAt(0, clear);
        fade.setColorAt(1, under);
        painter->fillRect(QRect(x - 12, r.top(), width + 12, r.height()), fade);
    }
    // The 14-pixel signs and the 16-pixel badge are each centred on the row's middle.
    const int y = r.center().y() - kSign / 2;
    if (studied) {
        drawStudiedSign(*painter, QRectF(x, y, kSign, kSign), studiedAll(*mark));
        x += kSign + kGap;
    }
    if (mark->practised) {
        drawPractisedSign(*painter, QRectF(x, y, kSign, kSign));
        x += kSign + kGap;
    }
    if (tested) {
        QFont font = option.font;
        font.setPixelSize(11);
        font.setBold(true);
        drawScoreBadge(*painter, QRectF(x, r.center().y() - 8, kBadge, 16), *mark->bestScore, font);
    }
    painter->restore();
}

bool LessonMarksDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Only tooltips with text are handled here; every other help event, and a tooltip for an
    // unmarked row, goes to the base class.
    if (event->type() == QEvent::ToolTip) {
        if (const LessonMark* mark = markOf(index)) {
            const QString text = lessonMarkText(*mark);
            if (!text.isEmpty()) {
                QToolTip::showText(event->globalPos(), text, view);
                return true;
            }
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace linvora::record
