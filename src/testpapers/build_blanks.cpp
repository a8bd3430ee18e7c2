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

// A blank: the paper's colour over the marker it covers, and a thin line to write on.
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
    ui::setColors(edit, style.paper, kNavy);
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
    ui::information(context.view, markerMismatchTitle(), markerMismatchText());
}

// The body text with one answer control laid over each marker.
int buildBlanks(BuildContext& context, const TestEntry& entry, int top) {
    // A key that cannot be marked (wrong count, empty answer, a verdict other than
    // √ or ×) is told about and the entry left out.
    if (entry.markerPositions.size() != entry.answers.size() ||
        entry.problem != EntryProblem::None) {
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

    auto* body = new WrappedText(context.paper, entry.body(), blankFont, Qt::black, place.width);
    body->setObjectName(QStringLiteral("lbl_body%1").arg(context.entryNo));
    body->move(place.left, place.top);
    body->show();

    for (int k = 0; k < entry.markerPositions.size(); ++k) {
        const int position = entry.markerPositions[k];
        const QString& answer = entry.answers[k];
        // Bracket markers are measured just after their "(", on the bracket's line.
        const QRect at = body->cursorRect(position, kind == BlankKind::Underline ? 0 : 1);
        int left = body->x() + at.x();
        int width = blank.horizontalAdvance(answer) + 2 * ws;
        if (kind == BlankKind::Bracket) {
            left -= ws;
            width = blank.horizontalAdvance(answer + QStringLiteral("   "));
        } else if (statements) {
            left += ws;
        }
        const QRect box(left, body->y() + at.y(), width, at.height());
        const QString name = QStringLiteral("txt_key%1_%2").arg(context.entryNo).arg(k + 1);
        QWidget* control =
            statements ? static_cast<QWidget*>(statementList(context, entry, name, answer, box))
                       : blankEdit(context, entry, name, answer, box);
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
