// Single choice (type 3) and multiple choice (types 4 and 5): the body, and an
// answer panel holding the options, whose verdict follows every click.
#include "common/look.h"
#include "data/picture_file.h"
#include "testpapers/builders.h"
#include "testpapers/entry_parts.h"
#include "testpapers/marking.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace linvora::paper_detail {

namespace {

// Controls keep this far from the paper's right edge.
constexpr int kRightMargin = 10;

// A radio button that answers a click anywhere on its face, so a long caption,
// drawn by a wrapping label laid on it, is clickable as a whole.
class OptionRadio : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Captions go through QAbstractButton, which would take "&" for a shortcut.
QString buttonCaption(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A check box whose caption wraps at the width it is given, the box growing as
// tall as the caption needs, and which answers a click anywhere on its face. The
// caption is drawn by a label laid on it; the box draws only its indicator, beside
// the caption's first line.
class OptionBox : public QCheckBox {
public:
    OptionBox(const QString& caption, const QFont& font, QWidget* parent)
        : QCheckBox(buttonCaption(caption), parent), m_caption(new QLabel(caption, this)) {
        setFont(font);
        ui::setColors(this, QColor(), kGreen);
        m_caption->setFont(font);
        m_caption->setTextFormat(Qt::PlainText);
        m_caption->setWordWrap(true);
        m_caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        ui::setColors(m_caption, QColor(), kGreen);
    }

    // Where the caption starts, after the indicator and its spacing.
    int captionLeft() const {
        return std::max(20,
                        style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
                            style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this));
    }
    // The width the caption takes on one line, with the indicator.
    int oneLineWidth() const {
        return captionLeft() + QFontMetrics(font()).horizontalAdvance(m_caption->text()) +
               kCaptionEnd + 2;
    }
    // `width` wide and at least `minHeight` tall; a one-line caption is centred.
    void layOut(int left, int top, int width, int minHeight) {
        const int captionWidth = std::max(1, width - captionLeft() - kCaptionEnd);
        const int captionHeight = m_caption->heightForWidth(captionWidth);
        const int height = std::max(minHeight, captionHeight + 6);
        m_caption->setGeometry(captionLeft(), (height - captionHeight) / 2, captionWidth,
                               captionHeight);
        setGeometry(left, top, std::max(width, captionLeft() + 1), height);
    }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const int side = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
        const int line = QFontMetrics(font()).height();
        option.rect = QRect(0, m_caption->y() + (line - side) / 2,
                            style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this), side);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = m_caption->geometry().adjusted(-2, -1, 2, 1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

private:
    // A wrapped caption keeps this far from what stands right of its box (a picture).
    static constexpr int kCaptionEnd = 6;
    QLabel* m_caption;
};

QString letterCaption(int index) {
    return QStringLiteral("(%1):").arg(QChar(u'A' + index));
}

// The answer panel "pnl" + n: no frame, the paper's colour.
QWidget* answerPanel(BuildContext& context, const TestEntry& entry, const QString& hint) {
    auto* panel = new QWidget(context.paper);
    panel->setObjectName(QStringLiteral("pnl%1").arg(context.entryNo));
    ui::setColors(panel, context.style->paper, Qt::black);
    tagAnswer(panel, hint, verdict::kPanelWrong, entry);
    context.view->addAnswerControl(panel, AnswerKind::Panel, context.entryIndex, 0);
    return panel;
}

// The placement word the picture of `entry` was really placed by.
PicturePlacement placedBy(const TestEntry& entry) {
    return honoursPlacement(entry.type, entry.placement) ? entry.placement : PicturePlacement::Top;
}

enum class OptionKind { Text, Picture, Sound };

// One option of a single-choice panel: its radio and, for picture and sound
// options, the picture or play button to its right.
struct Option {
    OptionKind kind = OptionKind::Text;
    QRadioButton* radio = nullptr;
    QWidget* companion = nullptr;

    void moveTo(int left, int top) {
        radio->move(left, top);
        if (companion)
            companion->move(left + radio->width(), top);
    }
    int left() const { return radio->x(); }
    int top() const { return radio->y(); }
    // What ends the option on the right, and where the next one after it starts.
    const QWidget* end() const { return companion ? companion : radio; }
    int after() const { return end()->x() + end()->width() + (kind == OptionKind::Text ? 0 : 3); }
    int right() const { return std::max(radio->x() + radio->width(), end()->x() + end()->width()); }
    int bottom() const { return std::max(bottomOf(radio), bottomOf(companion)); }
};

Option textOption(QWidget* panel, const QFont& font, int index, const QString& text, int width) {
    Option option;
    option.radio = new OptionRadio(panel);
    option.radio->setFont(font);
    ui::setColors(option.radio, QColor(), kGreen);
    const QString caption = letterCaption(index) + text;
    option.radio->setAccessibleName(caption);
    // The caption starts where a radio's own caption would, after the circle.
    const QStyle* style = option.radio->style();
    const int captionLeft =
        std::max(20, style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                         style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    const int captionWidth = std::max(1, width - captionLeft);
    auto* label = new QLabel(caption, option.radio);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui::setColors(label, QColor(), kGreen);
    const int captionHeight = label->heightForWidth(captionWidth);
    label->setGeometry(captionLeft, 3, captionWidth, captionHeight);
    option.radio->resize(std::max(width, captionLeft + 1), captionHeight + 6);
    return option;
}

Option pictureOption(QWidget* panel, const QFont& font, int index, const QString& file) {
    Option option;
    option.kind = OptionKind::Picture;
    option.radio = new OptionRadio(letterCaption(index), panel);
    option.radio->setFont(font);
    ui::setColors(option.radio, QColor(), kGreen);
    option.radio->resize(100, 80);
    auto* picture = new QLabel(panel);
    picture->setAttribute(Qt::WA_TranslucentBackground);
    // A picture that cannot be loaded stays an empty image of no size.
    const QPixmap pixmap = readPixmapFile(file);
    if (!pixmap.isNull()) {
        picture->setPixmap(pixmap);
        picture->resize(pixmap.size());
    } else {
        picture->resize(0, 0);
    }
    option.companion = picture;
    return option;
}

Option soundOption(BuildContext& context, QWidget* panel, const QFont& font, int index,
                   const QString& clip) {
    Option option;
    option.kind = OptionKind::Sound;
    option.radio = new OptionRadio(letterCaption(index), panel);
    option.radio->setFont(font);
    ui::setColors(option.radio, QColor(), kGreen);
    option.radio->resize(80, 40);
    QPushButton* button =
        playButton(context, clip, QStringLiteral("播放本选项听力"), QRect(0, 0, 180, 40), true);
    button->setParent(panel);
    option.companion = button;
    return option;
}

// The width a text option gets: the longest option text (a later one wins a tie)
// and three spaces, measured in 宋体 32 px, at least 240 and at most one column.
int textOptionWidth(const TestEntry& entry, int panelWidth, int columns) {
    QString longest;
    for (const ChoiceOption& option : entry.options)
        if (option.text.size() >= longest.size())
            longest = option.text;
    const int measured = QFontMetrics(ui::pixelFont(QStringLiteral("宋体"), 32))
                             .horizontalAdvance(longest + QStringLiteral("   "));
    const int column = panelWidth / columns - 1;
    // Capped at one column, so that `columns` options always fit side by side.
    return std::min(column, std::max(measured, 240));
}

// Places the options by the column count: one column, rows of two, or one row.
void placeOptions(QList<Option>& options, int columns) {
    if (options.isEmpty())
        return;
    options[0].moveTo(0, 0);
    // Below an option means below the row it stands on.
    auto rowBottom = [&](int first, int last) {
        int bottom = 0;
        for (int i = first; i <= last && i < options.size(); ++i)
            bottom = std::max(bottom, options[i].bottom());
        return bottom;
    };
    for (int i = 1; i < options.size(); ++i) {
        const Option& a = options[0];
        const Option& previous = options[i - 1];
        if (columns == 1) {
            options[i].moveTo(a.left(), previous.bottom() + 10);
        } else if (columns == 2) {
            if (i == 1)
                options[i].moveTo(previous.after(), a.top());
            else if (i == 2)
                options[i].moveTo(a.left(), rowBottom(0, 1) + 10);
            else
                options[i].moveTo(options[1].left(), options[2].top());
        } else {
            options[i].moveTo(previous.after(), a.top());
        }
    }
}

} // namespace

// A key that names no option is logged by the reader; the question is shown all
// the same (and can never be marked right).
int buildSingleChoice(BuildContext& context, const TestEntry& entry, int top) {
    const PaperStyle& style = *context.style;
    const QFont questionFont = style.questionFont();
    const int indent = indentFor(questionFont);
    const int w = context.width;

    const Title title = buildTitle(context, entry, top);
    const int y = buildListenButton(context, entry, title, title.bodyTop);
    QLabel* picture = buildPicture(context, entry);
    const BodyPlace place = placeBody(context, entry, picture, y, indent);

    // A body of a few characters (a pair of brackets) has the options beside it.
    const QString& text = entry.body();
    const bool shortBody = !text.isEmpty() && text.size() <= 4;
    const QString bodyName = QStringLiteral("lbl_body%1").arg(context.entryNo);
    QLabel* body = nullptr;
    if (shortBody)
        body = plainLabel(context.paper, bodyName, text, questionFont, Qt::black, place.left,
                          place.top);
    else if (!text.isEmpty())
        body = wrappedLabel(context.paper, bodyName, text, questionFont, Qt::black, place.left,
                            place.top, place.width);

    // Without a body the panel takes the body's place, which is below a picture on top.
    int left = place.left;
    int panelTop = place.top;
    if (shortBody)
        left = body->x() + body->width() + 50;
    else if (body)
        panelTop = bottomOf(body) + 10;
    // A test paper keeps the options beside its picture only while the body does
    // not reach below it; under the picture they start at the title's left.
    if (context.kind == PaperKind::Comprehensive && picture && body && !shortBody &&
        bottomOf(body) >= bottomOf(picture))
        left = 20;
    const bool pictureLeft = picture && placedBy(entry) == PicturePlacement::Left;
    int width = pictureLeft ? w - picture->x() - left : w - 2 * left;
    if (body)
        width = std::max(width, body->width());
    const int widest = std::max(1, w - kRightMargin - left);
    width = std::clamp(width, 1, widest);

    const QString answer = entry.correctOptions.isEmpty()
                               ? entry.items[6].trimmed()
                               : QString(QChar(u'A' + entry.correctOptions.first()));
    QWidget* panel = answerPanel(context, entry, answer);

    const int columns = std::clamp(entry.optionColumns, 1, 4);
    const int textWidth = textOptionWidth(entry, width, columns);
    const QFont optionFont = style.singleChoiceFont();
    auto* group = new QButtonGroup(panel);
    group->setExclusive(true);
    QList<Option> options;
    for (int k = 0; k < int(entry.options.size()) && k < 4; ++k) {
        const ChoiceOption& choice = entry.options[std::size_t(k)];
        Option option = choice.isPicture ? pictureOption(panel, optionFont, k, choice.picture)
                        : choice.isSound ? soundOption(context, panel, optionFont, k, choice.clip)
                                         : textOption(panel, optionFont, k, choice.text, textWidth);
        option.radio->setProperty(kHintProperty, QString(QChar(u'A' + k)));
        option.radio->setCursor(Qt::PointingHandCursor);
        group->addButton(option.radio);
        options.append(option);
    }
    QObject::connect(
        group, &QButtonGroup::buttonToggled, panel, [panel](QAbstractButton* button, bool checked) {
            if (!checked)
                return;
            panel->setProperty(kVerdictProperty,
                               singleChoiceVerdict(button->property(kHintProperty).toString(),
                                                   panel->property(kHintProperty).toString()));
        });
    placeOptions(options, columns);

    int bottom = 0;
    int right = 0;
    for (const Option& option : std::as_const(options)) {
        bottom = std::max(bottom, option.bottom());
        right = std::max(right, option.right());
    }
    // Wide pictures or play buttons widen the panel as far as the paper allows.
    width = std::clamp(right, width, std::max(width, widest));
    panel->setGeometry(left, panelTop, width, bottom + 2);
    panel->show();
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
    return std::max({bottomOf(panel), bottomOf(picture), bottomOf(body)}) + 40;
}

int buildMultipleChoice(BuildContext& context, const TestEntry& entry, int top) {
    const PaperStyle& style = *context.style;
    const QFont questionFont = style.questionFont();
    const int indent = indentFor(questionFont);
    const int w = context.width;
    const bool oneRow = entry.type == QuestionType::MultipleChoiceRow;

    const Title title = buildTitle(context, entry, top);
    QLabel* picture = oneRow ? nullptr : buildPicture(context, entry);
    const BodyPlace place = placeBody(context, entry, picture, title.bodyTop, indent);
    QLabel* body =
        wrappedLabel(context.paper, QStringLiteral("lbl_body%1").arg(context.entryNo), entry.body(),
                     questionFont, Qt::black, place.left, place.top, place.width);
    if (entry.body().isEmpty())
        body->resize(body->width(), 0);
    body->resize(body->width(), std::max(body->height(), place.minHeight));

    int left = 20;
    int panelTop = bottomOf(body) + 20;
    int width = w - 50;
    if (!oneRow) {
        left = body->x();
        panelTop = bottomOf(body) + 10;
        if (place.pictureBelow) {
            placePictureBelow(context, entry, picture, bottomOf(body), indent);
            panelTop = bottomOf(picture) + 10;
        }
        if (picture && placedBy(entry) == PicturePlacement::Left)
            width = w - picture->width();
        else if (picture && placedBy(entry) == PicturePlacement::Right)
            width = picture->x() - left;
        width = std::max(width, body->width());
    }
    const int widest = std::max(1, w - kRightMargin - left);
    width = std::clamp(width, 1, widest);

    QWidget* panel = answerPanel(context, entry, entry.items[8].trimmed());

    const QFont optionFont = style.multiChoiceFont();
    const int d = optionFont.pixelSize();
    // D + 18 with D in points, as the sizes are set, and never shorter than a line.
    const int boxHeight = std::max(style.sizes[3] + 18, QFontMetrics(optionFont).height() + 6);
    QList<QCheckBox*> boxes;
    int x = 2 * d;
    int boxTop = 0;
    int right = 0;
    int rowHeight = 0;
    for (int k = 0; k < int(entry.options.size()) && k < 6; ++k) {
        const QString caption = letterCaption(k) + entry.options[std::size_t(k)].text;
        auto* box = new OptionBox(caption, optionFont, panel);
        box->setCursor(Qt::PointingHandCursor);
        box->setProperty(kHintProperty, QString::number(k + 1));
        if (oneRow) {
            // A caption longer than a row's room wraps inside the box.
            const int boxWidth =
                std::max(d, std::min(std::max(int(caption.size()) * d, box->oneLineWidth()),
                                     widest - 2 * d - 10));
            // A row that would run off the paper goes on below its tallest box.
            if (x > 2 * d && x + boxWidth + 10 > widest) {
                x = 2 * d;
                boxTop += rowHeight + 10;
                rowHeight = 0;
            }
            box->layOut(x, boxTop, boxWidth, boxHeight);
            rowHeight = std::max(rowHeight, box->height());
            x += boxWidth;
        } else {
            box->layOut(2 * d, boxTop, std::max(1, width - 2 * d), boxHeight);
            boxTop += box->height() + 10;
        }
        right = std::max(right, box->x() + box->width());
        boxes.append(box);
    }
    for (QCheckBox* box : std::as_const(boxes)) {
        const PaperKind kind = context.kind;
        QObject::connect(box, &QCheckBox::toggled, panel, [panel, boxes, kind] {
            QStringList checked;
            for (const QCheckBox* b : boxes)
                if (b->isChecked())
                    checked << b->property(kHintProperty).toString();
            panel->setProperty(
                kVerdictProperty,
                multipleChoiceVerdict(checked, panel->property(kHintProperty).toString(), kind));
        });
    }
    if (oneRow)
        width = std::clamp(right + 10, width, std::max(width, widest));
    int bottom = 0;
    for (const QCheckBox* box : std::as_const(boxes))
        bottom = std::max(bottom, bottomOf(box));
    panel->setGeometry(left, panelTop, width, bottom + 2);
    panel->show();
    for (QCheckBox* box : std::as_const(boxes))
        box->show();
    return std::max(bottomOf(panel), bottomOf(picture)) + 40;
}

} // namespace linvora::paper_detail
