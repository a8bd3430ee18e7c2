/*
 * Paints the red marking pictures from one fixed spec table, lists the spoken score comments as
 * sound jobs, and checks a data directory for both. markingSpecs is the single source for the
 * pictures: markingPictureNames and paintMarkingPicture both walk it, so adding an entry makes it
 * both listed and paintable. Ticks and crosses scale with the shorter side of their size, while
 * boxes use the whole size and a fixed text pixel size. checkMarkingFiles reuses
 * markingPictureNames and scoreSoundJobs, so it checks exactly the files that are generated.
 */
#include "marking.h"

#include "page_painter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace linvora::datagen {

namespace {

// The red of a teacher's marking pen.
const QColor kMarkRed(0xD8, 0x1E, 0x06);

enum class Shape { Tick, Cross, Box };

// One entry per picture; text and pixels are read only for Box, so ticks and crosses carry an
// empty text and zero.
struct MarkingSpec {
    const char* name;
    Shape shape;
    QSize size;
    const char16_t* text; // the words in a box
    int pixels;           // their size
};

// Built once on first call; its order sets the order of markingPictureNames.
const std::vector<MarkingSpec>& markingSpecs() {
    static const std::vector<MarkingSpec> specs{
        {"dsmall.png", Shape::Tick, {32, 32}, u"", 0},
        {"csmall.png", Shape::Cross, {32, 32}, u"", 0},
        {"hssmall.png", Shape::Box, {44, 24}, u"核实", 14},
        {"hslarge.png", Shape::Box, {220, 60}, u"请人工给此题判分", 22},
        {"dui.png", Shape::Tick, {80, 80}, u"", 0},
        {"cuo.png", Shape::Cross, {80, 80}, u"", 0},
    };
    return specs;
}

// A tick as a pen draws it: thin where the pen lands, widest at the turn, tapering
// off along the long upward stroke.
void drawTick(QPainter& p, qreal s) {
    // Every point is a fraction of the side s, so one outline serves 32 and 80 pixels; for s = 80
    // the turn is at (32, 64).
    const QPointF start(0.13 * s, 0.50 * s);
    const QPointF turn(0.40 * s, 0.80 * s);
    const QPointF end(0.90 * s, 0.14 * s);
    const qreal thin = 0.05 * s;
    const qreal thick = 0.13 * s;
    QPainterPath tick;
    // The outline runs round the stroke: a rounded cap at the start, the upper edge past the turn
    // to the end, a rounded cap there, then the lower edge back round the turn; offsets use thick
    // only near the turn, which makes it widest there.
    tick.moveTo(start + QPointF(-thin * 0.7, thin * 0.7));
    tick.quadTo(start + QPointF(-thin * 0.7, -thin), start + QPointF(thin * 0.7, -thin * 0.7));
    tick.lineTo(turn + QPointF(0, -thick * 1.1));
    tick.lineTo(end + QPointF(-thin * 0.6, -thin * 0.5));
    tick.quadTo(end + QPointF(thin * 0.6, -thin * 0.2), end + QPointF(thin * 0.5, thin * 0.6));
    tick.lineTo(turn + QPointF(thick * 0.3, thick * 0.45));
    tick.quadTo(turn + QPointF(-thick * 0.35, thick * 0.7),
                turn + QPointF(-thick * 0.6, thick * 0.1));
    tick.closeSubpath();
    // Filled with no pen, so the outline alone sets the width; a pen would thicken every edge.
    p.setPen(Qt::NoPen);
    p.setBrush(kMarkRed);
    p.drawPath(tick);
}

void drawCross(QPainter& p, qreal s) {
    // For s = 32 the pen is 3.52 wide and the strokes run between 6.4 and 25.6 on each axis.
    QPen pen(kMarkRed, 0.11 * s, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const qreal a = 0.20 * s;
    const qreal b = 0.80 * s;
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(b, a), QPointF(a, b));
}

// A rounded red frame with the words centred in it, like a rubber stamp.
void drawBox(QPainter& p, const QSize& size, const QString& text, int pixels) {
    // Whole-pixel pens on half-pixel lines keep the straight edges sharp.
    const qreal pen = size.height() >= 40 ? 3 : 2;
    // The extra 1 leaves a clear pixel outside the stroke: pen 2 at inset 2 covers pixels 1 to 3,
    // and pen 3 at inset 2.5 covers 1 to 4.
    const qreal inset = pen / 2 + 1;
    p.setPen(QPen(kMarkRed, pen));
    p.setBrush(Qt::NoBrush);
    const QRectF frame = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(inset, inset, -inset, -inset);
    // 24 high gives a radius of 5.28, 60 high gives 13.2.
    const qreal radius = size.height() * 0.22;
    p.drawRoundedRect(frame, radius, radius);
    QFont font;
    font.setFamilies({kHeiFamily, kKaiFamily});
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    // Text is centred in the inset frame, so it sits inside the border rather than the whole
    // image.
    p.drawText(frame, Qt::AlignCenter, text);
}

} // namespace

const QStringList& markingPictureNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const MarkingSpec& spec : markingSpecs())
            list << QString::fromLatin1(spec.name);
        return list;
    }();
    return names;
}

// Exact, case-sensitive match on the file name; an unknown name falls through to a null image.
QImage paintMarkingPicture(const QString& name) {
    for (const MarkingSpec& spec : markingSpecs()) {
        if (name != QLatin1String(spec.name))
            continue;
        QImage image(spec.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Tick and cross are drawn in a square of this side at the top left.
        const qreal side = std::min(spec.size.width(), spec.size.height());
        switch (spec.shape) {
        case Shape::Tick:
            drawTick(p, side);
            break;
        case Shape::Cross:
            drawCross(p, side);
            break;
        case Shape::Box:
            drawBox(p, spec.size, QString::fromUtf16(spec.text), spec.pixels);
            break;
        }
        // The painter must end before conversion, while it still holds the image.
        p.end();
        // PNG keeps the straight alpha the program composes with.
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    return {};
}

std::vector<SoundJob> scoreSoundJobs() {
    // Best score first: 100, 90-99, 80-89, 70-79, 60-69, 41-59, 21-40, 2-20, 0.
    static const char16_t* const comments[] = {
        u"太棒了，满分！",       u"真棒，成绩优秀！",   u"很好，继续努力！",
        u"不错，还可以更好！",   u"及格了，要加油哦！", u"没有及格，再练一练吧！",
        u"别灰心，多复习几遍！", u"从头再学一遍吧！",   u"不要紧，我们重新开始！",
    };
    std::vector<SoundJob> jobs;
    int n = 0;
    for (const char16_t* comment : comments) {
        ++n;
        // Numbering starts at 1 in table order, so test1 is the best band and test9 the worst; n
        // also goes into the job's numbered field.
        jobs.push_back({QStringLiteral("sndsoft/test%1.mp3").arg(n),
                        SoundJob::Kind::Speech,
                        {QString::fromUtf16(comment)},
                        {QStringLiteral("score comments"), n},
                        {}});
    }
    return jobs;
}

// Pictures must decode; sounds are only checked as readable non-empty files, never decoded.
QStringList checkMarkingFiles(const QString& dataDir) {
    QStringList faults;
    for (const QString& name : markingPictureNames()) {
        const QString path = dataDir + u'/' + name;
        if (QImage(path).isNull())
            faults << QStringLiteral("%1 is not a readable picture").arg(path);
    }
    for (const SoundJob& job : scoreSoundJobs()) {
        const QFileInfo file(dataDir + u'/' + job.path);
        if (!file.isFile() || !file.isReadable() || file.size() == 0)
            faults << QStringLiteral("%1 is missing or empty").arg(file.filePath());
    }
    return faults;
}

} // namespace linvora::datagen
