// Blanks (types 1, 2, 11, 12), true/false statements (8) and section headings (13).
#include "common/look.h"
#include "common/message_box.h"
#include "testpapers/builders.h"
#include "testpapers/entry_parts.h"
#include "testpapers/marking.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace linvora::paper_detail {

namespace {

// What a blank asks, said on its own (for a screen reader and the mistake book):
// the words from the blank before it, the blank shown as "（　）", and for the
// last blank the words after it too. A blank with no words of its own gets the
// whole text.
QString blankPrompt(const TestEntry& entry, int k) {
    const QString body = entry.body();
    const QList<int>& at = entry.markerPositions;
    if (k < 0 || k >= at.size() || entry.marker.isEmpty())
        return body;
    const auto markerEnd = [&](int i) {
        int end = at[i] + int(entry.marker.size());
        if (end < body.size() && (body[end] == u')' || body[end] == u'）'))
            ++end;
        return end;
    };
    const int from = k > 0 ? markerEnd(k - 1) : 0;
    const int to = k + 1 < at.size() ? at[k + 1] : int(body.size());
    QString before = body.mid(from, at[k] - from);
    const int openBracket = int(before.lastIndexOf(u'('));
    if (openBracket >= 0 && before.mid(openBracket + 1).trimmed().isEmpty())
        before.truncate(openBracket);
    // Words after a blank that another blank follows lead up to that one.
    const QString after = k + 1 < at.size() ? QString() : body.mid(markerEnd(k), to - markerEnd(k));
    // Simplified in parts, which would take the blank's ideographic space too.
    const QString segment = before.simplified() + QStringLiteral("（　）") + after.simplified();
    if (segment.size() <= 4)
        return body.simplified();
    return segment;
}

enum class BlankKind { Bracket, Underline, Statement };

BlankKind blankKind(QuestionType type) {
    switch (type) {
    case QuestionType::TrueFalse:
        return BlankKind::Statement;
    case QuestionType::UnderlineBlanks:
    case QuestionType::OpenUnderlineBlanks:
        return BlankKind::Underline;
    default:
        return BlankKind::Bracket;
    }
}

bool marksByHand(QuestionType type) {
    return type == QuestionType::OpenBracketBlanks || type == QuestionType::OpenUnderlineBlanks;
}

QComboBox* statementList(BuildContext& context, const TestEntry& entry, const QString& name,
                         const QString& answer, QRect place) {
    auto* list = new QComboBox(context.paper);
    list->setObjectName(name);
    list->setFont(context.style->trueFalseFont());
    list->addItems({QStringLiteral("×"), QStringLiteral("√")});
    list->setCurrentIndex(-1);
    ui::setColors(list, context.style->paper, kGreen);
    tagAnswer(list, answer, verdict::kBlankWrong, entry);
    // The list needs room for its arrow and a sign even for a short answer.
    place.setWidth(std::max(place.width(), list->minimumSizeHint().width()));
    list->setGeometry(place);
    PaperView* view = context.view;
    QObject::connect(list, &QComboBox::currentTextChanged, list, [list, view](const QString& text) {
        list->setProperty(kVerdictProperty,
                          trueFalseVerdict(text, list->property(kHintProperty).toString()));
        // Back to the paper, so the wheel scrolls it rather than turning the list.
        view->setFocus();
    });
    list->show();
    return list;
}

// A blank: the pupil's text over a thin line to write on.
class BlankEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        painter.setPen(QColor(0xb0, 0xb0, 0xb0));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
};

QLineEdit* blankEdit(BuildContext& context, const TestEntry& entry, const QString& name,
                     const QString& answer, const QRect& place) {
    const PaperStyle& style = *context.style;
    auto* edit = new BlankEdit(context.paper);
    edit->setObjectName(name);
    edit->setFont(style.questionFont());
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    // See-through: its marker is not drawn, and text that follows the marker
    // stays whole under a blank wider than the marker.
    ui::setColors(edit, Qt::transparent, kNavy);
    edit->setAutoFillBackground(false);
    edit->setGeometry(place);
    if (marksByHand(entry.type)) {
        tagAnswer(edit, answer, verdict::kHandMarked, entry);
    } else {
        tagAnswer(edit, answer, verdict::kBlankWrong, entry);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            edit->setProperty(kVerdictProperty,
                              blankVerdict(text, edit->property(kHintProperty).toString()));
        });
    }
    edit->show();
    return edit;
}

} // namespace

void showMismatch(BuildContext& context) {
    // The pupil has been told once, when the paper was shown; not again for a
    // print copy.
    if (!context.style->printCopy)
        ui::information(context.view, markerMismatchTitle(), markerMismatchText());
}

// The body text with one answer control laid over each marker.
int buildBlanks(BuildContext& context, const TestEntry& entry, int top) {
    // Without one answer per marker the blanks cannot be placed: told about and
    // left out. Any other fault of the key (an empty answer, a verdict other than
    // √ or ×) is the reader's to log; the question is shown and marked as it stands.
    if (entry.markerPositions.size() != entry.answers.size()) {
        showMismatch(context);
        return top;
    }
    const PaperStyle& style = *context.style;
    const QFont blankFont = style.questionFont();
    const QFontMetrics blank(blankFont);
    const int ws = blank.horizontalAdvance(QLatin1Char('s'));
    const int indent = indentFor(blankFont);
    const BlankKind kind = blankKind(entry.type);
    const bool statements = kind == BlankKind::Statement;

    const Title title = buildTitle(context, entry, top);
    int y = title.bodyTop;
    QLabel* picture = nullptr;
    BodyPlace place;
    if (statements) {
        place.left = indent;
        place.top = y;
        place.width = context.width - indent - 20;
    } else {
        y = buildListenButton(context, entry, title, y);
        if (entry.hasPicture && entry.questionClip.isEmpty() && title.label)
            y += title.height() + 20;
        picture = buildPicture(context, entry);
        place = placeBody(context, entry, picture, y, indent);
    }

    // The width of each blank, as it is measured against its marker.
    const auto blankWidth = [&](const QString& answer) {
        return kind == BlankKind::Bracket ? blank.horizontalAdvance(answer + QStringLiteral("   "))
                                          : blank.horizontalAdvance(answer) + 2 * ws;
    };
    // The text as laid out. On paper an underline blank is a plain line to write
    // on. On screen each blank replaces its marker (and the bracket closing it):
    // those are not drawn, and a marker narrower than its blank is followed by
    // no-break spaces, so the text after it moves clear of what is written.
    QString text = entry.body();
    QList<int> positions = entry.markerPositions;
    QList<int> spans; // characters of each marker that are not drawn
    if (style.printCopy && kind == BlankKind::Underline)
        text.replace(QStringLiteral("\uFE4F_"), QStringLiteral("___"));
    if (!statements && !style.printCopy) {
        const int space = std::max(1, blank.horizontalAdvance(QChar(0x00A0)));
        for (int k = int(positions.size()) - 1; k >= 0; --k) {
            const int position = positions[k];
            int end = position + int(entry.marker.size());
            if (kind == BlankKind::Bracket && end < text.size() &&
                (text[end] == u')' || text[end] == u'）'))
                ++end;
            const QString span = text.mid(position, end - position);
            // A bracket blank starts a character cell before the end of its "(".
            const int reach =
                kind == BlankKind::Bracket ? blank.horizontalAdvance(QLatin1Char('(')) - ws : 0;
            const int missing =
                reach + blankWidth(entry.answers[k]) + ws / 2 - blank.horizontalAdvance(span);
            const int pad = missing > 0 ? (missing + space - 1) / space : 0;
            text.insert(end, QString(pad, QChar(0x00A0)));
            for (int later = k + 1; later < positions.size(); ++later)
                positions[later] += pad;
            spans.prepend(end - position);
        }
    }
    auto* body = new WrappedText(context.paper, text, blankFont, Qt::black, place.width);
    body->setObjectName(QStringLiteral("lbl_body%1").arg(context.entryNo));
    body->move(place.left, place.top);
    body->show();

    for (int k = 0; k < positions.size(); ++k) {
        const int position = positions[k];
        const QString& answer = entry.answers[k];
        // Bracket markers are measured just after their "(", on the bracket's line.
        const QRect at = body->cursorRect(position, kind == BlankKind::Underline ? 0 : 1);
        int left = body->x() + at.x();
        const int width = blankWidth(answer);
        if (kind == BlankKind::Bracket)
            left -= ws;
        else if (statements)
            left += ws;
        if (!spans.isEmpty())
            body->hideRange(position, spans[k]);
        const QRect box(left, body->y() + at.y(), width, at.height());
        const QString name = QStringLiteral("txt_key%1_%2").arg(context.entryNo).arg(k + 1);
        QWidget* control =
            statements ? static_cast<QWidget*>(statementList(context, entry, name, answer, box))
                       : blankEdit(context, entry, name, answer, box);
        // A screen reader names the blank and reads the sentence it stands in.
        control->setAccessibleName(QStringLiteral("第%1空").arg(k + 1));
        control->setAccessibleDescription(blankPrompt(entry, k));
        context.view->addAnswerControl(
            control, statements ? AnswerKind::Statement : AnswerKind::Blank, context.entryIndex, k);
    }
    const int bodyBottom = bottomOf(body);
    if (place.pictureBelow)
        placePictureBelow(context, entry, picture, bodyBottom, indent);
    return std::max(bodyBottom, bottomOf(picture)) + 40;
}

// A section heading and its optional note. Without a heading the note is pulled
// up by 40 pixels.
int buildHeading(BuildContext& context, const TestEntry& entry, int top) {
    const QFont headingFont = context.style->headingFont();
    int bottom = top - 40;
    if (entry.title.size() >= 2) {
        QLabel* heading =
            plainLabel(context.paper, QStringLiteral("lbl_pnl%1").arg(context.entryNo), entry.title,
                       headingFont, kGreen, 20, top);
        heading->setCursor(Qt::PointingHandCursor);
        heading->setProperty(kEntryTypeProperty, int(entry.type));
        bottom = bottomOf(heading);
    }
    if (entry.body().size() > 1) {
        const int indent = indentFor(headingFont);
        QLabel* note =
            wrappedLabel(context.paper, QStringLiteral("lbl_note%1").arg(context.entryNo),
                         entry.body(), context.style->questionFont(), Qt::black, indent,
                         bottom + 20, context.width - indent - 20);
        bottom = bottomOf(note);
    }
    return bottom + 40;
}

} // namespace linvora::paper_detail
