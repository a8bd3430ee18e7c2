/*
 * Marks a handed-in paper in one pass over the view's answer controls. placementFor turns each
 * control's kind and stored verdict into a Mark, a picture name and a position. handIn loads that
 * picture through a cache kept only for the call, places it on the paper as a label that ignores
 * the mouse, and adds the mark and the control's points to a Tally. After the loop the tally gives
 * the score: points for a comprehensive paper, a percentage otherwise. The score then chooses the
 * sound. The view is flagged as handed in first, so any later call returns nothing.
 */
#include "testpapers/hand_in.h"

#include "data/data_paths.h"
#include "data/picture_file.h"
#include "testpapers/paper_view.h"

#include <QLabel>
#include <QPixmap>

namespace linvora {

namespace {

// How a control counts, its marking picture and where that goes: `at`, moved by
// `perPicture` times the picture's size (for marks placed by their far edge), or,
// with a `row`, at `at`'s x and centred on the row, no taller than it.
struct Placement {
    Placement() = default;
    Placement(Mark mark, QString picture, QPoint at, QPoint perPicture = {})
        : mark(mark), picture(std::move(picture)), at(at), perPicture(perPicture) {}
    Mark mark = Mark::NotCounted;
    QString picture;
    QPoint at;
    QPoint perPicture;
    QRect row;
    // For example, with at (300,100), perPicture (−1,0) and a 60×40 picture, the top left is
    // (240,100), so the picture's right edge stands at x 300. With a row at y 50 and 30 tall, a
    // 20-pixel picture goes to y 55.
    QPoint topLeft(const QSize& size) const {
        if (row.isValid())
            return {at.x(), row.y() + (row.height() - size.height()) / 2};
        return at + QPoint(perPicture.x() * size.width(), perPicture.y() * size.height());
    }
};

Placement placementFor(const AnswerControl& answer, PaperKind kind) {
    const QWidget* control = answer.widget;
    const QRect g = control->geometry();
    // The verdict is read from the widget's property. A verdict that matches no case below leaves
    // the placement NotCounted, and handIn skips it.
    const int verdict = control->property(kVerdictProperty).toInt();
    const int right = g.x() + g.width();
    Placement p;
    switch (answer.kind) {
    case AnswerKind::Blank:
        // For a blank at y 100 and 30 tall, a right mark sits at y 120, two thirds down, just past
        // the blank's right edge.
        if (verdict == verdict::kRight)
            p = {Mark::Right, QStringLiteral("dsmall.png"),
                 QPoint(right, g.y() + g.height() * 2 / 3)};
        else if (verdict == verdict::kHandMarked && control->isVisibleTo(control->parentWidget()))
            p = {Mark::HandMarked, QStringLiteral("hssmall.png"),
                 QPoint(right, g.y() + g.height() * 2 / 3)};
        else if (verdict == verdict::kBlankWrong)
            p = {Mark::Wrong, QStringLiteral("csmall.png"),
                 QPoint(right, g.y() + g.height() - (kind == PaperKind::Comprehensive ? 20 : 8))};
        break;
    case AnswerKind::Statement:
        // Statements stand on consecutive lines, and our marks are about a line
        // tall: placed lower, as on blanks, a mark would sit beside the next one.
        if (verdict == verdict::kRight)
            p = {Mark::Right, QStringLiteral("dsmall.png"), QPoint(right, g.y())};
        else if (verdict == verdict::kBlankWrong)
            p = {Mark::Wrong, QStringLiteral("csmall.png"), QPoint(right, g.y())};
        // The row is set whatever the verdict, but it only matters when a mark was chosen.
        p.row = g;
        break;
    case AnswerKind::Essay:
        // The stamp sits at the box's top right, over the gap above the box.
        p = {Mark::HandMarked, QStringLiteral("hslarge.png"), QPoint(right - 30, g.y() - 80),
             QPoint(-1, 0)};
        break;
    case AnswerKind::Panel:
        // Every panel is counted: any verdict other than kRight, including an untouched panel's,
        // gets the wrong mark.
        if (verdict == verdict::kRight)
            p = {Mark::Right, QStringLiteral("dui.png"), QPoint(g.x() + g.width() / 2, g.y() + 20),
                 QPoint(0, -1)};
        else
            p = {Mark::Wrong, QStringLiteral("cuo.png"), QPoint(g.x() + g.width() / 2, g.y() + 40),
                 QPoint(0, -1)};
        break;
    case AnswerKind::Word:
        if (verdict == verdict::kRight)
            p = {Mark::Right, QStringLiteral("dsmall.png"), QPoint(right, g.y() - 10)};
        else if (verdict == verdict::kFirstOfPair)
            p = {Mark::Wrong, QStringLiteral("csmall.png"), QPoint(right, g.y() - 10)};
        break;
    }
    return p;
}

// The marking pictures are small and few; each is loaded once per hand-in.
QPixmap markingPixmap(const QString& name, QHash<QString, QPixmap>& cache) {
    // The cache lives for one hand-in, so each picture file is read at most once per call.
    auto it = cache.find(name);
    if (it == cache.end()) {
        // A missing picture leaves an empty mark; counting goes on.
        it = cache.insert(name, readPixmapFile(paths::markingPicture(name)));
    }
    return *it;
}

} // namespace

QString handInNoteTitle() {
    return QStringLiteral("试卷判断说明");
}

QString handInNoteText() {
    return QStringLiteral(
        "【特别说明】：\r\r1、在交卷判分时，对答案不固定的题目，软件不会扣分。\r\r"
        "2、答案不固定题目，会标上“核实”或“请人工给此题判分”。\r\r"
        " 　请根据给出的答案和实际答题情况，进行判断，再确定最后得分。");
}

QString secondHandInTitle() {
    return QStringLiteral("试卷说明！");
}

QString secondHandInText() {
    return QStringLiteral("交卷后，不能重复再交卷啦！");
}

QString scoringHelpTitle() {
    return QStringLiteral("试卷评分说明");
}

QString scoringHelpText() {
    return QStringLiteral("１、因为采用电脑进行判断，有些答案内容不固定，无\r\r"
                          "　　法准确判断。这种题在评卷时不会扣分，会在题目\r\r"
                          "　　答案区标上“核实”或“请人工给此题判分”。\r\r\r"
                          "２、遇到答案不固定的题目，请孩子或家长根据我们给\r\r"
                          "　　出的参考答案进行相应评判！");
}

std::optional<HandInResult> handIn(PaperView& view) {
    // A second hand-in, or a view with no paper, marks nothing.
    if (view.isHandedIn() || !view.paper())
        return std::nullopt;
    // The view is flagged before anything is marked, so a repeated call returns early even while
    // this one is placing marks.
    view.setHandedIn();
    const PaperKind kind = view.kind();
    HandInResult result;
    QHash<QString, QPixmap> cache;
    int index = 0;
    for (const AnswerControl& answer : view.answerControls()) {
        if (!answer.widget)
            continue;
        const Placement place = placementFor(answer, kind);
        if (place.mark == Mark::NotCounted)
            continue;
        QPixmap pixmap = markingPixmap(place.picture, cache);
        // Only row-placed marks are scaled, and only down, to the row's height.
        if (place.row.isValid() && pixmap.height() > place.row.height())
            pixmap = pixmap.scaledToHeight(place.row.height(), Qt::SmoothTransformation);
        // A lesson test adds 0 points per wrong answer, so its tally's lost stays 0.
        const int points =
            kind == PaperKind::Comprehensive ? answer.widget->property(kPointsProperty).toInt() : 0;
        result.tally.add(place.mark, points);
        result.judged.append({answer, place.mark});

        auto* mark = new QLabel(view.paper());
        // Labels are numbered img_mark1, img_mark2 and so on, in the order of the counted
        // controls.
        mark->setObjectName(QStringLiteral("img_mark%1").arg(++index));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setAttribute(Qt::WA_TranslucentBackground);
        mark->setProperty("picture", place.picture);
        mark->setPixmap(pixmap);
        // A picture that failed to load gives a zero-sized label, which still counts.
        const QSize size = pixmap.isNull() ? QSize(0, 0) : pixmap.size();
        mark->setGeometry(QRect(place.topLeft(size), size));
        mark->raise();
        mark->show();
        result.marks.append(mark);
    }
    const int counted = result.tally.right + result.tally.wrong + result.tally.handMarked;
    // With nothing counted the value stays empty, and so does the sound path.
    if (counted > 0)
        result.value = kind == PaperKind::Comprehensive ? testPaperScore(result.tally)
                                                        : lessonTestPercent(result.tally);
    if (result.value) {
        // A value of 1, or one outside 0..100, selects no sound file.
        if (const auto file = scoreSoundFile(*result.value))
            result.soundPath = paths::promptSound(*file);
    }
    return result;
}

} // namespace linvora
