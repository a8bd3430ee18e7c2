#include "testpapers/paper_view.h"

#include "common/look.h"
#include "common/message_box.h"
#include "testpapers/marking.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>

#include <cmath>

namespace linvora {

namespace {

const QColor kNavy = ui::bgr(0x800000);
const QColor kGreen = ui::bgr(0x008000);
const QString kHeadingFont = QStringLiteral("微软雅黑");

// The title indent of the body: 20 + twice the height of the title font.
int indentFor(const QFont& titleFont) {
    return 20 + 2 * QFontMetrics(titleFont).height();
}

QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                     const QColor& color, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    ui::setColors(label, QColor(), color);
    label->setGeometry(left, top, width, label->heightForWidth(width));
    label->show();
    return label;
}

// The question title "lbl_pnl" + n; returns the top of the body. A title of fewer
// than two characters is not shown and the body starts at `top`.
int buildTitle(BuildContext& context, const TestEntry& entry, int top) {
    if (entry.title.size() < 2)
        return top;
    QLabel* title =
        wrappedLabel(context.paper, QStringLiteral("lbl_pnl%1").arg(context.entryNo), entry.title,
                     context.style->questionFont(), kNavy, 20, top, context.width - 40);
    title->setCursor(Qt::PointingHandCursor);
    return title->geometry().bottom() + 1 + 20;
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

// The body text with one answer control laid over each marker.
int buildBlanks(BuildContext& context, const TestEntry& entry, int top) {
    // A key that cannot be marked (wrong count, empty answer, a verdict other than
    // √ or ×) is told about and the entry left out.
    if (entry.markerPositions.size() != entry.answers.size() ||
        entry.problem != EntryProblem::None) {
        ui::information(context.view, markerMismatchTitle(), markerMismatchText());
        return top;
    }
    const PaperStyle& style = *context.style;
    const QFont blankFont = style.questionFont();
    const QFontMetrics blank(blankFont);
    const int ws = blank.horizontalAdvance(QLatin1Char('s'));
    const int indent = indentFor(blankFont);
    const BlankKind kind = blankKind(entry.type);

    const int bodyTop = buildTitle(context, entry, top);
    auto* body = new paper_detail::WrappedText(context.paper, entry.body(), blankFont, Qt::black,
                                               context.width - indent - 20);
    body->setObjectName(QStringLiteral("lbl_body%1").arg(context.entryNo));
    body->move(indent, bodyTop);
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
        } else if (kind == BlankKind::Statement) {
            left += ws;
        }
        const QRect place(left, body->y() + at.y(), width, at.height());
        const QString name = QStringLiteral("txt_key%1_%2").arg(context.entryNo).arg(k + 1);

        if (kind == BlankKind::Statement) {
            auto* list = new QComboBox(context.paper);
            list->setObjectName(name);
            list->setFont(style.trueFalseFont());
            list->addItems({QStringLiteral("×"), QStringLiteral("√")});
            list->setCurrentIndex(-1);
            ui::setColors(list, style.paper, kGreen);
            list->setProperty(kHintProperty, answer);
            list->setProperty(kVerdictProperty, verdict::kBlankWrong);
            // The list needs room for its arrow and a sign even for a short answer.
            QRect box = place;
            box.setWidth(std::max(width, list->minimumSizeHint().width()));
            list->setGeometry(box);
            QObject::connect(
                list, &QComboBox::currentTextChanged, list, [list](const QString& text) {
                    list->setProperty(
                        kVerdictProperty,
                        trueFalseVerdict(text, list->property(kHintProperty).toString()));
                });
            list->show();
            context.view->addAnswerControl(list, context.entryIndex, k);
            continue;
        }
        auto* edit = new QLineEdit(context.paper);
        edit->setObjectName(name);
        edit->setFont(blankFont);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        edit->setStyleSheet(
            QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid #b0b0b0;"
                           " background: %1; color: %2; }")
                .arg(style.paper.name(), kNavy.name()));
        edit->setProperty(kHintProperty, answer);
        edit->setProperty(kVerdictProperty, verdict::kBlankWrong);
        edit->setGeometry(place);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            edit->setProperty(kVerdictProperty,
                              blankVerdict(text, edit->property(kHintProperty).toString()));
        });
        edit->show();
        context.view->addAnswerControl(edit, context.entryIndex, k);
    }
    return body->geometry().bottom() + 1 + 40;
}

// A section heading and its optional note. Without a heading the note is pulled
// up by 40 pixels.
int buildHeading(BuildContext& context, const TestEntry& entry, int top) {
    const QFont headingFont = context.style->headingFont();
    int bottom = top - 40;
    if (entry.title.size() >= 2) {
        auto* heading = new QLabel(entry.title, context.paper);
        heading->setObjectName(QStringLiteral("lbl_pnl%1").arg(context.entryNo));
        heading->setFont(headingFont);
        heading->setTextFormat(Qt::PlainText);
        ui::setColors(heading, QColor(), kGreen);
        heading->move(20, top);
        heading->adjustSize();
        heading->setCursor(Qt::PointingHandCursor);
        heading->show();
        bottom = heading->geometry().bottom() + 1;
    }
    if (entry.body().size() > 1) {
        const int indent = indentFor(headingFont);
        QLabel* note =
            wrappedLabel(context.paper, QStringLiteral("lbl_note%1").arg(context.entryNo),
                         entry.body(), context.style->questionFont(), Qt::black, indent,
                         bottom + 20, context.width - indent - 20);
        bottom = note->geometry().bottom() + 1;
    }
    return bottom + 40;
}

} // namespace

QFont PaperStyle::questionFont() const {
    return ui::pixelFont(fontName, pixels(sizes[1] - 1));
}

QFont PaperStyle::trueFalseFont() const {
    return ui::pixelFont(fontName, pixels(sizes[4] - 1));
}

QFont PaperStyle::headingFont() const {
    return ui::pixelFont(kHeadingFont, pixels(sizes[0] + 2), true);
}

const EntryBuilder* BuilderRegistry::find(QuestionType type) const {
    auto it = m_builders.find(type);
    return it == m_builders.end() ? nullptr : &it->second;
}

BuilderRegistry BuilderRegistry::standard() {
    BuilderRegistry registry;
    registry.add(QuestionType::SectionHeading, buildHeading);
    registry.add(QuestionType::BracketBlanks, buildBlanks);
    registry.add(QuestionType::UnderlineBlanks, buildBlanks);
    registry.add(QuestionType::TrueFalse, buildBlanks);
    return registry;
}

PaperView::PaperView(QWidget* parent, BuilderRegistry registry)
    : QScrollArea(parent), m_registry(std::move(registry)) {
    setObjectName(QStringLiteral("sbox"));
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the paper width does not change with the paper's length.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setTracking(true);
    viewport()->installEventFilter(this);
}

void PaperView::build(const TestPaper& paper) {
    m_controls.clear();
    auto* surface = new QWidget;
    surface->setObjectName(QStringLiteral("paper"));
    surface->setAutoFillBackground(true);
    ui::setColors(surface, m_style.paper, Qt::black);
    const int width = viewport()->width();
    surface->resize(width, viewport()->height());
    m_paper = surface;

    BuildContext context{this, surface, &m_style, width, 0, 0};
    int top = kFirstTop;
    int bottom = top;
    for (std::size_t i = 0; i < paper.entries.size(); ++i) {
        const TestEntry& entry = paper.entries[i];
        const EntryBuilder* builder = m_registry.find(entry.type);
        if (!builder)
            continue;
        context.entryNo += 1;
        context.entryIndex = int(i);
        top = (*builder)(context, entry, top);
        bottom = std::max(bottom, top);
    }
    for (QWidget* child : surface->findChildren<QWidget*>())
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    surface->resize(width, std::max(bottom, viewport()->height()));
    setWidget(surface); // deletes the paper shown before
    watchWheel(surface);
}

void PaperView::addAnswerControl(QWidget* widget, int entryIndex, int answerIndex) {
    m_controls.append({widget, entryIndex, answerIndex});
}

void PaperView::watchWheel(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

void PaperView::scrollByWheel(int angleDeltaY) {
    m_wheelRest += angleDeltaY;
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() - notches * kScrollStep);
}

bool PaperView::eventFilter(QObject* watched, QEvent* event) {
    // Every wheel turn scrolls the paper; a list under the pointer does not change.
    if (event->type() == QEvent::Wheel) {
        scrollByWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

namespace paper_detail {

namespace {

// The text as the layout breaks it: a line break becomes a line separator and the
// CR of a CR LF a zero-width space, so every marker keeps its position.
QString laidOutText(QString text) {
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            text[i] = QChar(0x200B);
        else if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
            text[i] = QChar::LineSeparator;
    }
    return text;
}

} // namespace

WrappedText::WrappedText(QWidget* parent, const QString& text, const QFont& font,
                         const QColor& color, int width)
    : QWidget(parent), m_text(text), m_color(color),
      m_layout(std::make_unique<QTextLayout>(laidOutText(text), font)) {
    setFont(font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    // Lines are evenly spaced at the tallest line's height, whichever fonts the
    // characters of a line come from, so every blank of a line is the same height.
    m_layout->beginLayout();
    qreal lineHeight = QFontMetricsF(font).height();
    for (;;) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lineHeight = std::max(lineHeight, line.height());
    }
    m_lineHeight = int(std::ceil(lineHeight));
    for (int i = 0; i < m_layout->lineCount(); ++i)
        m_layout->lineAt(i).setPosition(QPointF(0, i * m_lineHeight));
    m_layout->endLayout();
    resize(width, m_layout->lineCount() * m_lineHeight);
}

WrappedText::~WrappedText() = default;

int WrappedText::lineOf(int position) const {
    const QTextLine line = m_layout->lineForTextPosition(position);
    return line.isValid() ? line.lineNumber() : -1;
}

int WrappedText::lineCount() const {
    return m_layout->lineCount();
}

QRect WrappedText::cursorRect(int position, int offset) const {
    QTextLine line = m_layout->lineForTextPosition(position);
    if (!line.isValid())
        line = m_layout->lineAt(m_layout->lineCount() - 1);
    if (!line.isValid())
        return {};
    const int x = int(std::lround(line.cursorToX(position + offset)));
    return QRect(x, line.lineNumber() * m_lineHeight, 0, m_lineHeight);
}

void WrappedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_color);
    m_layout->draw(&painter, QPointF(0, 0));
}

} // namespace paper_detail

} // namespace linvora
