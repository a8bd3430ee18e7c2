// Line matching (type 6), strike-out pairs (7) and written answers (9).
#include "common/keyboard.h"
#include "common/look.h"
#include "testpapers/builders.h"
#include "testpapers/entry_parts.h"
#include "testpapers/link_surface.h"
#include "testpapers/marking.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace linvora::paper_detail {

namespace {

// A matching panel's links as the pupil made them, each pair smaller number first.
constexpr char kLinksProperty[] = "links";
// A matching item's number (1..8).
constexpr char kNumberProperty[] = "number";
// A strike-out word: "1" when it is the one to strike out, "-1" when it stays.
constexpr char kMustStrikeProperty[] = "mustStrike";

// Labels have no click of their own: a left button released over the widget it
// was pressed on counts as one, and so does Enter or Space while it has the focus.
class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* target, std::function<void()> onClick)
        : QObject(target), m_onClick(std::move(onClick)) {
        target->setFocusPolicy(Qt::StrongFocus);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && ui::isPressKey(static_cast<QKeyEvent*>(event))) {
            m_onClick();
            return true;
        }
        // The press is taken too, so the release comes back to this widget.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* widget = static_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton &&
                widget->rect().contains(mouse->position().toPoint())) {
                m_onClick();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

// The pupil's side of one matching panel: which items are selected or linked, the
// lines between them and the verdict the panel keeps for marking.
class MatchingBoard : public QObject {
public:
    MatchingBoard(QWidget* panel, LinkSurface* surface, QList<QLabel*> items, const QString& key)
        : QObject(panel), m_panel(panel), m_surface(surface), m_items(std::move(items)),
          m_state(int(m_items.size()), key) {}

    void click(int number) {
        m_state.click(number);
        show();
    }
    void relink() {
        m_state.relink();
        show();
    }

private:
    void show() {
        for (int i = 0; i < m_items.size(); ++i) {
            const bool free = m_state.item(i + 1) == MatchingPanel::Item::Free;
            ui::setColors(m_items[i], QColor(), free ? QColor(Qt::black) : QColor(Qt::red));
        }
        // From the middle of the left item's right edge to the middle of the right
        // item's left edge.
        QList<QLine> lines;
        for (const MatchingPanel::Link& link : m_state.links()) {
            const QRect from = m_items[link.left - 1]->geometry();
            const QRect to = m_items[link.right - 1]->geometry();
            lines << QLine(from.x() + from.width(), from.y() + from.height() / 2, to.x(),
                           to.y() + to.height() / 2);
        }
        m_surface->setLines(std::move(lines));
        m_panel->setProperty(kVerdictProperty, m_state.verdict());
        m_panel->setProperty(kLinksProperty, m_state.linkText());
    }

    QWidget* m_panel;
    LinkSurface* m_surface;
    QList<QLabel*> m_items;
    MatchingPanel m_state;
};

QLabel* matchingItem(QWidget* panel, const BuildContext& context, int number, const QString& text,
                     const QFont& font, int left, int top) {
    QLabel* label =
        plainLabel(panel, QStringLiteral("lbl_item%1_%2").arg(context.entryNo).arg(number), text,
                   font, Qt::black, left, top);
    label->setCursor(Qt::PointingHandCursor);
    label->setProperty(kNumberProperty, number);
    return label;
}

int rightOf(const QWidget* widget) {
    return widget->x() + widget->width();
}

// Strikes `word` out and marks its pair; its partner, named in its hint, is shown
// normal again.
void strikeWord(QLabel* word, QWidget* paper) {
    QFont struck = word->font();
    struck.setStrikeOut(true);
    word->setFont(struck);
    // The clicked word stands first in the pair as the marking rule sees it.
    StrikeOutPair pair(word->property(kMustStrikeProperty).toString() == QStringLiteral("1"));
    pair.strike(true);
    word->setProperty(kVerdictProperty, pair.firstVerdict());
    auto* partner = paper->findChild<QLabel*>(word->property(kHintProperty).toString(),
                                              Qt::FindDirectChildrenOnly);
    if (!partner)
        return;
    QFont normal = partner->font();
    normal.setStrikeOut(false);
    partner->setFont(normal);
    partner->setProperty(kVerdictProperty, pair.secondVerdict());
}

} // namespace

LinkSurface::LinkSurface(QWidget* parent) : QWidget(parent) {
    // Clicks go to the items under it; it draws nothing but the lines.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LinkSurface::setLines(QList<QLine> lines) {
    m_lines = std::move(lines);
    update();
}

void LinkSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, kPenWidth));
    painter.drawLines(m_lines);
}

// Two columns of items the pupil links by clicking one of each, and a button that
// takes every link back.
int buildLineMatching(BuildContext& context, const TestEntry& entry, int top) {
    const PaperStyle& style = *context.style;
    const QFont font = style.questionFont();
    const int indent = indentFor(font);
    const int n = context.entryNo;

    const Title title = buildTitle(context, entry, top);
    QLabel* picture = buildPicture(context, entry);
    BodyPlace place;
    if (picture) {
        place = placeBody(context, entry, picture, title.bodyTop, indent);
    } else {
        place.left = 0;
        place.top = title.bottom + 10;
        place.width = context.width - 20;
    }

    auto* panel = new QWidget(context.paper);
    panel->setObjectName(QStringLiteral("pnl%1").arg(n));
    ui::setColors(panel, style.paper, Qt::black);
    tagAnswer(panel, entry.items[9], verdict::kPanelWrong, entry);
    // Made first, so it lies under the items.
    auto* surface = new LinkSurface(panel);
    surface->setObjectName(QStringLiteral("lines%1").arg(n));

    const int rows = entry.matchingRows;
    QList<QLabel*> items;
    int rowTop = 10;
    for (int row = 0; row < rows; ++row) {
        const int number = 2 * row + 1;
        QLabel* left = matchingItem(panel, context, number,
                                    QStringLiteral("　　(%1) ").arg(number) + entry.items[number],
                                    font, 10, rowTop);
        QLabel* right = matchingItem(
            panel, context, number + 1,
            QStringLiteral("(%1) ").arg(number + 1) + entry.items[number + 1], font, 0, rowTop);
        items << left << right;
        rowTop = std::max(bottomOf(left), bottomOf(right)) + 28;
    }
    // The right column stands 120 pixels after (1); a longer item further down
    // still keeps clear of it.
    int columnLeft = rightOf(items[0]) + 120;
    for (int i = 2; i < items.size(); i += 2)
        columnLeft = std::max(columnLeft, rightOf(items[i]) + 20);
    int columnRight = 0;
    for (int i = 1; i < items.size(); i += 2) {
        items[i]->move(columnLeft, items[i]->y());
        columnRight = std::max(columnRight, rightOf(items[i]));
    }
    const int height = bottomOf(items.last()) + 20;

    auto* clear = new QPushButton(QStringLiteral("重新连线"), panel);
    clear->setObjectName(QStringLiteral("btn_clear%1").arg(n));
    clear->setFont(ui::pixelFont(QStringLiteral("仿宋_GB2312"), PaperStyle::pixels(16), true));
    ui::setColors(clear, QColor(), kGreen);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setFocusPolicy(Qt::NoFocus);
    const int buttonLeft = std::max(rightOf(items[1]) + 80, columnRight + 20);
    clear->setGeometry(buttonLeft, (height - 42) / 2, 100, 42);

    // As wide as the place of the body, or as the button needs, within the paper.
    const int width = std::max(
        40, std::min(std::max(place.width, rightOf(clear) + 10), context.width - place.left));
    panel->setGeometry(place.left, place.top, width, height);
    surface->setGeometry(panel->rect());

    auto* board = new MatchingBoard(panel, surface, items, entry.items[9].trimmed());
    for (QLabel* item : std::as_const(items)) {
        const int number = item->property(kNumberProperty).toInt();
        new ClickFilter(item, [board, number] { board->click(number); });
    }
    QObject::connect(clear, &QPushButton::clicked, board, [board] { board->relink(); });
    board->relink();
    panel->show();
    context.view->addAnswerControl(panel, AnswerKind::Panel, context.entryIndex, 0);

    if (place.pictureBelow)
        placePictureBelow(context, entry, picture, bottomOf(panel), indent);
    return std::max(bottomOf(panel), bottomOf(picture)) + 20;
}

// One sentence with one or two pairs of words; the pupil strikes out one word of
// each pair.
int buildStrikeOut(BuildContext& context, const TestEntry& entry, int top) {
    const QFont font = context.style->questionFont();
    const int indent = indentFor(font);
    const int n = context.entryNo;
    const QString key = entry.items[8].trimmed();

    const Title title = buildTitle(context, entry, top);
    QLabel* picture = buildPicture(context, entry);
    const BodyPlace place = placeBody(context, entry, picture, title.bodyTop, indent);

    QLabel* first = plainLabel(context.paper, QStringLiteral("lbl_nr1_%1").arg(n), entry.items[1],
                               font, Qt::black, place.left, place.top);
    first->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (place.minHeight > first->height())
        first->resize(first->width(), place.minHeight);
    QList<QLabel*> pieces{first};

    // Items 2, 3, 5 and 6 are the words, keyed by the digits 1 to 4.
    const QList<int> itemsInRow =
        key.size() > 1 ? QList<int>{2, 3, 4, 5, 6, 7} : QList<int>{2, 3, 4};
    int x = rightOf(first);
    int wordIndex = 0;
    for (const int item : itemsInRow) {
        const QString name = QStringLiteral("lbl_nr%1_%2").arg(item).arg(n);
        if (item == 4 || item == 7) {
            QLabel* text =
                plainLabel(context.paper, name, entry.items[item], font, Qt::black, x, place.top);
            pieces << text;
            x = rightOf(text);
            continue;
        }
        const bool firstOfPair = item == 2 || item == 5;
        const int partnerItem = firstOfPair ? item + 1 : item - 1;
        const int digit = item < 4 ? item - 1 : item - 2;
        QLabel* word =
            plainLabel(context.paper, name, entry.items[item], font, kMaroon, x, place.top);
        word->setCursor(Qt::PointingHandCursor);
        tagAnswer(word, QStringLiteral("lbl_nr%1_%2").arg(partnerItem).arg(n),
                  firstOfPair ? verdict::kFirstOfPair : verdict::kSecondOfPair, entry);
        word->setProperty(kMustStrikeProperty, key.contains(QString::number(digit))
                                                   ? QStringLiteral("1")
                                                   : QStringLiteral("-1"));
        QWidget* paper = context.paper;
        new ClickFilter(word, [word, paper] { strikeWord(word, paper); });
        context.view->addAnswerControl(word, AnswerKind::Word, context.entryIndex, wordIndex++);
        pieces << word;
        x = rightOf(word);
    }

    int bottom = 0;
    for (const QLabel* piece : std::as_const(pieces))
        bottom = std::max(bottom, bottomOf(piece));
    if (place.pictureBelow)
        placePictureBelow(context, entry, picture, bottom, indent);
    return std::max(bottom, bottomOf(picture)) + 40;
}

// A question answered in a free text box, marked by hand.
namespace {

// Ruled lines for a printed answer, spaced like 18-point handwriting.
class WritingLines : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        const int step = PaperStyle::pixels(18) + 12;
        for (int y = step; y < height(); y += step)
            painter.drawLine(0, y, width(), y);
    }
};

} // namespace

int buildWrittenAnswer(BuildContext& context, const TestEntry& entry, int top) {
    const PaperStyle& style = *context.style;
    const QFont font = style.questionFont();
    const int indent = indentFor(font);
    const int n = context.entryNo;
    const int w = context.width;

    const Title title = buildTitle(context, entry, top);
    QLabel* picture = buildPicture(context, entry);
    const BodyPlace place = placeBody(context, entry, picture, title.bodyTop, indent);

    int bodyBottom = place.top + 10;
    if (!entry.body().trimmed().isEmpty()) {
        QLabel* body =
            wrappedLabel(context.paper, QStringLiteral("lbl_body%1").arg(n), entry.body(), font,
                         Qt::black, place.left, place.top, place.width);
        bodyBottom = bottomOf(body);
    }
    bodyBottom = std::max(bodyBottom, place.top + place.minHeight);
    int boxTop = bodyBottom + 20;
    if (place.pictureBelow && picture) {
        placePictureBelow(context, entry, picture, bodyBottom, indent);
        boxTop = bottomOf(picture) + 20;
    }

    const int left = place.left;
    int width = w - 2 * left - 20;
    if (picture && honoursPlacement(entry.type, entry.placement)) {
        if (entry.placement == PicturePlacement::Left)
            width = w - picture->width() - 30;
        else if (entry.placement == PicturePlacement::Right)
            width = picture->x() - left;
    }
    width = std::max(40, std::min(width, w - 10 - left));

    const QString& answer = entry.items[2];
    const bool essay = answer.trimmed().isEmpty() || answer.contains(u"作文") ||
                       answer.contains(u"写作") || entry.title.contains(u"作文") ||
                       entry.title.contains(u"习作");

    if (style.printCopy) {
        // Printed, the answer is written by hand on ruled lines.
        auto* lines = new WritingLines(context.paper);
        lines->setObjectName(QStringLiteral("txt_answer%1").arg(n));
        lines->setGeometry(left, boxTop, width, essay ? 400 : 200);
        lines->show();
        return std::max(bottomOf(lines) + 10, bottomOf(picture) + 10);
    }
    auto* box = new QPlainTextEdit(context.paper);
    box->setObjectName(QStringLiteral("txt_answer%1").arg(n));
    box->setAccessibleName(QStringLiteral("答题区"));
    box->setAccessibleDescription(entry.title);
    box->setFont(style.singleChoiceFont());
    ui::setColors(box, style.paper, kGreen);
    box->setGeometry(left, boxTop, width, essay ? 400 : 100);
    tagAnswer(box, answer, verdict::kHandMarked, entry);
    box->show();
    context.view->addAnswerControl(box, AnswerKind::Essay, context.entryIndex, 0);
    return std::max(bottomOf(box) + 40, bottomOf(picture) + 20);
}

} // namespace linvora::paper_detail
