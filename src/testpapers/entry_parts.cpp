/*
 * Builds the parts every question on the paper shares: the title label, the listening and option
 * play buttons, the question picture and the rectangle its picture leaves for the body. A builder
 * calls buildTitle first and starts its body at the returned bodyTop. It then calls buildPicture
 * and placeBody, which move the picture and return the body's left, top and width. Once the body
 * is laid out, placePictureBelow moves a picture placed "bottom" under it. Play buttons keep their
 * clip in kHintProperty, and answer controls carry hint, verdict and points as dynamic properties
 * that the marking code reads later.
 */
#include "testpapers/entry_parts.h"

#include "common/look.h"
#include "data/picture_file.h"
#include "testpapers/marking.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace linvora::paper_detail {

const QColor kNavy = ui::bgr(0x800000);
const QColor kGreen = ui::bgr(0x008000);
const QColor kMaroon = ui::bgr(0x000080);

namespace {

// Types whose missing title pulls the next element 40 pixels up.
bool pullsUpWithoutTitle(QuestionType type) {
    // Without a title these types start their body 20 pixels above the given top: for top 300,
    // bottom is 260 and bodyTop 280.
    switch (type) {
    case QuestionType::MultipleChoiceRows:
    case QuestionType::MultipleChoiceRow:
    case QuestionType::LineMatching:
    case QuestionType::StrikeOut:
    case QuestionType::WrittenAnswer:
    case QuestionType::ReadingPassage:
    case QuestionType::SectionHeading:
        return true;
    default:
        return false;
    }
}

// The width the title wraps or is cut at, as the paper width less a right margin. On a 900-pixel
// paper a written answer's title gets 750 and most other titles get 860.
int titleWidth(QuestionType type, int width) {
    switch (type) {
    case QuestionType::MultipleChoiceRows:
    case QuestionType::LineMatching:
    case QuestionType::StrikeOut:
    case QuestionType::ReadingPassage:
    case QuestionType::UnderlinedPassage:
    case QuestionType::FilledPassage:
        return width - 50;
    case QuestionType::WrittenAnswer:
        return width - 150;
    default:
        return width - 40;
    }
}

// A style sheet with a fixed base background and text colour, `hot` on hover and `down` while
// pressed. QString::arg fills %1 to %5 from its arguments in order, so %5 standing before %4 in
// the text does not matter.
QString buttonStyle(const QColor& down, const QColor& hot, const QColor& shadow, bool border) {
    const QColor base = ui::bgr(0xFDF9EE);
    return QStringLiteral("QPushButton { background: %1; color: %5; border: %4;"
                          " border-radius: 3px; padding: 0 6px; }"
                          "QPushButton:hover { background: %2; }"
                          "QPushButton:pressed { background: %3; }")
        .arg(base.name(), hot.name(), down.name(),
             border ? QStringLiteral("1px solid ") + shadow.name() : QStringLiteral("none"),
             ui::bgr(0x808000).name());
}

} // namespace

// For example, a font 20 pixels high gives an indent of 60.
int indentFor(const QFont& titleFont) {
    return 20 + 2 * QFontMetrics(titleFont).height();
}

// heightForWidth gives the height of the word-wrapped text, so the label ends exactly where its
// last line does. Plain text format shows any markup in stored text literally.
QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                     const QColor& color, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setColors(label, QColor(), color);
    label->setGeometry(left, top, width, label->heightForWidth(width));
    label->show();
    return label;
}

// Without word wrap, adjustSize makes the label one line as wide as its text.
QLabel* plainLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                   const QColor& color, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    ui::setColors(label, QColor(), color);
    label->move(left, top);
    label->adjustSize();
    label->show();
    return label;
}

Title buildTitle(BuildContext& context, const TestEntry& entry, int top) {
    Title title;
    title.top = top;
    // Titles of zero or one character count as missing; no label is made.
    if (entry.title.size() < 2) {
        if (pullsUpWithoutTitle(entry.type)) {
            title.bottom = top - 40;
            title.bodyTop = title.bottom + 20;
        } else {
            title.bottom = top;
            title.bodyTop = top;
        }
        return title;
    }
    const int width = titleWidth(entry.type, context.width);
    const QString name = QStringLiteral("lbl_pnl%1").arg(context.entryNo);
    QLabel* label;
    // Only a passage title is centred and uses the passage title font.
    if (entry.type == QuestionType::ReadingPassage) {
        label = wrappedLabel(context.paper, name, entry.title, context.style->passageTitleFont(),
                             kMaroon, 20, top, width);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    } else if (entry.type == QuestionType::WrittenAnswer) {
        // One line, cut at the label's width.
        label = plainLabel(context.paper, name, entry.title, context.style->questionFont(), kNavy,
                           20, top);
        // Widened or narrowed to the fixed title width after adjustSize, so a long title cannot
        // push past it.
        label->resize(width, label->height());
    } else {
        label = wrappedLabel(context.paper, name, entry.title, context.style->questionFont(), kNavy,
                             20, top, width);
    }
    // Titles of types 3, 10 and 14 keep the normal cursor; all others show a pointing hand.
    if (entry.type != QuestionType::SingleChoice && entry.type != QuestionType::ReadingPassage &&
        entry.type != QuestionType::UnderlinedPassage)
        label->setCursor(Qt::PointingHandCursor);
    // The window looks titles up by this property after the paper is built.
    label->setProperty(kEntryTypeProperty, int(entry.type));
    title.label = label;
    title.bottom = bottomOf(label);
    title.bodyTop = title.bottom + 20;
    return title;
}

QPushButton* playButton(BuildContext& context, const QString& clip, const QString& caption,
                        const QRect& geometry, bool option) {
    auto* button = new QPushButton(caption, context.paper);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(button->style()->standardIcon(QStyle::SP_MediaPlay));
    button->setIconSize(QSize(24, 24));
    button->setFont(ui::pixelFont(QStringLiteral("微软雅黑"), 16));
    // The clip is read back from the property at click time, not captured, so the button plays
    // whatever clip the property holds when pressed.
    button->setProperty(kHintProperty, clip);
    button->setToolTip(caption.isEmpty() ? QStringLiteral("播放本题听力") : caption.trimmed());
    button->setGeometry(geometry);
    // A caption longer than its button has room for is drawn smaller rather than cut.
    if (!caption.isEmpty()) {
        QFont font = button->font();
        // Room for the caption is the button width less the icon and 20 pixels: a 240-wide button
        // with a 24-pixel icon leaves 196. The font then shrinks one pixel at a time until the
        // caption fits or reaches 12 pixels.
        const int room = geometry.width() - button->iconSize().width() - 20;
        while (font.pixelSize() > 12 && QFontMetrics(font).horizontalAdvance(caption) > room)
            font.setPixelSize(font.pixelSize() - 1);
        button->setFont(font);
    }
    PaperView* view = context.view;
    // The view is the connection's context, so the connection goes away with the view.
    QObject::connect(button, &QPushButton::clicked, view, [view, button] {
        emit view->clipRequested(button->property(kHintProperty).toString());
    });
    // Option buttons look the same wherever they stand; the question's own buttons
    // are styled by the case that places them.
    if (option)
        button->setStyleSheet(
            buttonStyle(ui::bgr(0xCEE2B8), ui::bgr(0xF3F5E9), ui::bgr(0x808040), true));
    button->show();
    return button;
}

int buildListenButton(BuildContext& context, const TestEntry& entry, const Title& title, int y) {
    // Nothing to listen to on paper, and no room kept for it.
    if (entry.questionClip.isEmpty() || context.style->printCopy)
        return y;
    // Entries with a picture, and single-choice entries, get the wide captioned button. A
    // single-choice one stands at `y`, the others 10 pixels under the title.
    const bool captioned = entry.hasPicture || entry.type == QuestionType::SingleChoice;
    if (captioned) {
        const int top = entry.type == QuestionType::SingleChoice ? y : title.bottom + 10;
        QPushButton* button =
            playButton(context, entry.questionClip, QStringLiteral("　点击播放本题听力部分"),
                       QRect(80, top, 240, 46), false);
        button->setStyleSheet(
            buttonStyle(ui::bgr(0xCEE2B8), ui::bgr(0xF3F5E9), ui::bgr(0xB59284), true));
        return bottomOf(button) + 10;
    }
    // The trimmed sound-style word picks the button's look and place.
    const QString style = entry.soundStyle.trimmed();
    const QString plainStyle =
        buttonStyle(ui::bgr(0xB59284), ui::bgr(0xDED3D6), ui::bgr(0xB59284), true);
    if (style == QStringLiteral("内容")) {
        QPushButton* button =
            playButton(context, entry.questionClip, {}, QRect(5, title.bottom + 2, 45, 46), false);
        button->setStyleSheet(plainStyle);
        // The running top moves only 10 pixels below the title, not below this 46-pixel button,
        // which sits left of the body at x 5.
        return title.bottom + 10;
    }
    if (style == QStringLiteral("词语")) {
        const bool longTitle = entry.title.size() > 2;
        const int top = longTitle ? title.bottom : y - 10;
        QPushButton* button =
            playButton(context, entry.questionClip, {}, QRect(15, top, 43, 43), false);
        button->setStyleSheet(
            buttonStyle(ui::bgr(0xB59284), ui::bgr(0xDED3D6), ui::bgr(0xB59284), false));
        // With a title of two characters or fewer, the button is placed 10 above `y` and no room
        // is kept for it.
        return longTitle ? title.bottom + 10 : y;
    }
    const int indent = indentFor(context.style->questionFont());
    // Any other word, including an empty one, becomes the caption, and the width grows 16 pixels
    // per character: a 4-character word gives 119. An empty word gives a 55-pixel button with the
    // default tooltip.
    const int width = 16 * int(style.size()) + 55;
    QPushButton* button = playButton(context, entry.questionClip, style,
                                     QRect(indent, title.bottom + 10, width, 46), false);
    button->setStyleSheet(plainStyle);
    return bottomOf(button) + 10;
}

QLabel* buildPicture(BuildContext& context, const TestEntry& entry) {
    if (!entry.hasPicture)
        return nullptr;
    auto* picture = new QLabel(context.paper);
    picture->setObjectName(QStringLiteral("img_pic%1").arg(context.entryNo));
    picture->setAttribute(Qt::WA_TranslucentBackground);
    const QPixmap pixmap = readPixmapFile(entry.picturePath);
    // A picture that fails to load still yields a shown label of size 0×0. placeBody then lays out
    // the body as if the picture had no width or height.
    if (!pixmap.isNull()) {
        picture->setPixmap(pixmap);
        picture->resize(pixmap.size());
    } else {
        picture->resize(0, 0);
    }
    picture->show();
    return picture;
}

// Left is always honoured and Other never. Right and Bottom are honoured except for single choice.
// Top is honoured except for types 4 and 10, and placeBody turns any unhonoured word into Top.
bool honoursPlacement(QuestionType type, PicturePlacement placement) {
    switch (placement) {
    case PicturePlacement::Other:
        return false;
    case PicturePlacement::Left:
        return true;
    case PicturePlacement::Right:
    case PicturePlacement::Bottom:
        return type != QuestionType::SingleChoice;
    case PicturePlacement::Top:
        return type != QuestionType::MultipleChoiceRows && type != QuestionType::ReadingPassage;
    }
    return false;
}

BodyPlace placeBody(const BuildContext& context, const TestEntry& entry, QLabel* picture, int top,
                    int indent) {
    const int w = context.width;
    const QuestionType type = entry.type;
    BodyPlace place;
    place.left = indent;
    place.top = top;
    // With no picture the width is chosen by type and then clamped to the paper less 20 and the
    // indent. With w 900 and indent 60, a reading passage gets 780, while the default 880 is cut
    // to 820.
    if (!picture) {
        place.width = w - 20;
        if (type == QuestionType::WrittenAnswer)
            place.width = w - 60;
        else if (type == QuestionType::SingleChoice || type == QuestionType::ReadingPassage)
            place.width = w - 2 * indent;
        place.width = std::max(40, std::min(place.width, w - 20 - place.left));
        return place;
    }
    const int pw = picture->width();
    const int ph = picture->height();
    const PicturePlacement placement =
        honoursPlacement(type, entry.placement) ? entry.placement : PicturePlacement::Top;
    switch (placement) {
    case PicturePlacement::Left:
        // The picture hugs the left edge and the body starts 10 pixels to its right. Types 4, 7
        // and 9 also get a minimum height equal to the picture's.
        picture->move(10, top);
        place.left = picture->x() + pw + 10;
        place.width = w - place.left - (type == QuestionType::SingleChoice ? 15 : 20);
        if (type == QuestionType::MultipleChoiceRows || type == QuestionType::StrikeOut ||
            type == QuestionType::WrittenAnswer)
            place.minHeight = ph;
        break;
    case PicturePlacement::Right:
        // For example, w 900, pw 200 and indent 60 put the picture at x 670. The body width of 660
        // is later clamped to 670 − 10 − 60 = 600.
        picture->move(w - pw - 30, top);
        place.width = w - pw - 40;
        break;
    case PicturePlacement::Bottom:
        // The picture is not moved here; the flag tells the builder to call placePictureBelow once
        // the body's bottom is known.
        place.pictureBelow = true;
        switch (type) {
        case QuestionType::MultipleChoiceRows:
        case QuestionType::LineMatching:
        case QuestionType::WrittenAnswer:
        case QuestionType::ReadingPassage:
        case QuestionType::OpenBracketBlanks:
        case QuestionType::OpenUnderlineBlanks:
            place.width = w - 10;
            break;
        default:
            place.width = w - 2 * indent;
        }
        break;
    case PicturePlacement::Top:
    case PicturePlacement::Other: {
        int left = indent;
        // Written answers, and single-choice pictures at least 800 wide, are centred on the paper.
        // The body starts 20 pixels below the picture.
        if (type == QuestionType::WrittenAnswer ||
            (type == QuestionType::SingleChoice && pw >= 800))
            left = (w - pw) / 2;
        picture->move(left, top);
        place.top = top + ph + 20;
        switch (type) {
        case QuestionType::LineMatching:
        case QuestionType::OpenBracketBlanks:
        case QuestionType::OpenUnderlineBlanks:
            place.width = w - pw - 40;
            break;
        case QuestionType::WrittenAnswer:
            place.width = w - 60;
            break;
        default:
            place.width = w - 2 * indent;
        }
        break;
    }
    }
    // The widths above reach past the paper's right edge (and under a picture on
    // the right) once the indent is added; the body stops 20 pixels short of both.
    int right = w - 20;
    if (placement == PicturePlacement::Right)
        right = std::min(right, picture->x() - 10);
    // Never narrower than 40 pixels, even if that runs past `right`.
    place.width = std::max(40, std::min(place.width, right - place.left));
    return place;
}

// Does nothing for a null picture. Types 4, 7, 9 and 10 centre the picture, others keep it at the
// indent, and type 4 leaves a 20-pixel gap where the rest leave 10.
void placePictureBelow(const BuildContext& context, const TestEntry& entry, QLabel* picture,
                       int bodyBottom, int indent) {
    if (!picture)
        return;
    const int w = context.width;
    const int pw = picture->width();
    int left = indent;
    switch (entry.type) {
    case QuestionType::MultipleChoiceRows:
    case QuestionType::StrikeOut:
    case QuestionType::WrittenAnswer:
    case QuestionType::ReadingPassage:
        left = (w - pw) / 2;
        break;
    default:
        break;
    }
    const int gap = entry.type == QuestionType::MultipleChoiceRows ? 20 : 10;
    picture->move(left, bodyBottom + gap);
}

// Each of the three values goes into its own dynamic property on the control.
void tagAnswer(QWidget* control, const QString& hint, int verdict, const TestEntry& entry) {
    control->setProperty(kHintProperty, hint);
    control->setProperty(kVerdictProperty, verdict);
    control->setProperty(kPointsProperty, entry.points);
}

// y + height is the first row below the widget.
int bottomOf(const QWidget* widget, int fallback) {
    return widget ? widget->y() + widget->height() : fallback;
}

} // namespace linvora::paper_detail
