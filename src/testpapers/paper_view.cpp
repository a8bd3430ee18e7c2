#include "testpapers/paper_view.h"

#include "common/look.h"
#include "testpapers/builders.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>

#include <cmath>

namespace linvora {

QFont PaperStyle::questionFont() const {
    return ui::pixelFont(fontName, pixels(sizes[1] - 1));
}

PaperStyle PaperStyle::forPrint(int points) {
    PaperStyle style;
    style.fontName = QStringLiteral("宋体");
    // Question text is B − 1 and lists E − 1; headings A + 2, printed bold.
    style.sizes = {points - 2, points + 1, points, points, points + 1};
    style.paper = Qt::white;
    style.printCopy = true;
    return style;
}

QFont PaperStyle::singleChoiceFont() const {
    return ui::pixelFont(fontName, pixels(sizes[2]));
}

QFont PaperStyle::multiChoiceFont() const {
    return ui::pixelFont(fontName, pixels(sizes[3]));
}

QFont PaperStyle::passageTitleFont() const {
    return ui::pixelFont(fontName, pixels(sizes[1] + 1));
}

QFont PaperStyle::trueFalseFont() const {
    return ui::pixelFont(fontName, pixels(sizes[4] - 1));
}

QFont PaperStyle::headingFont() const {
    return ui::pixelFont(QStringLiteral("微软雅黑"), pixels(sizes[0] + 2), true);
}

const EntryBuilder* BuilderRegistry::find(QuestionType type) const {
    auto it = m_builders.find(type);
    return it == m_builders.end() ? nullptr : &it->second;
}

BuilderRegistry BuilderRegistry::standard() {
    using namespace paper_detail;
    BuilderRegistry registry;
    registry.add(QuestionType::SectionHeading, buildHeading);
    registry.add(QuestionType::BracketBlanks, buildBlanks);
    registry.add(QuestionType::UnderlineBlanks, buildBlanks);
    registry.add(QuestionType::TrueFalse, buildBlanks);
    registry.add(QuestionType::OpenBracketBlanks, buildBlanks);
    registry.add(QuestionType::OpenUnderlineBlanks, buildBlanks);
    registry.add(QuestionType::LineMatching, buildLineMatching);
    registry.add(QuestionType::StrikeOut, buildStrikeOut);
    registry.add(QuestionType::WrittenAnswer, buildWrittenAnswer);
    registry.add(QuestionType::ReadingPassage, buildReadingPassage);
    registry.add(QuestionType::UnderlinedPassage, buildMarkedPassage);
    registry.add(QuestionType::FilledPassage, buildMarkedPassage);
    registry.add(QuestionType::SingleChoice, buildSingleChoice);
    registry.add(QuestionType::MultipleChoiceRows, buildMultipleChoice);
    registry.add(QuestionType::MultipleChoiceRow, buildMultipleChoice);
    return registry;
}

PaperView::PaperView(QWidget* parent, BuilderRegistry registry)
    : QScrollArea(parent), m_registry(std::move(registry)) {
    setObjectName(QStringLiteral("sbox"));
    setAccessibleName(QStringLiteral("试卷"));
    setWidgetResizable(false);
    // The paper is laid out at the width it had when built; when the key panel
    // opens beside it, its right side is reached by scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Always shown, so the paper width does not change with the paper's length.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(kScrollStep);
    verticalScrollBar()->setTracking(true);
    viewport()->installEventFilter(this);
}

void PaperView::build(const TestPaper& paper) {
    build(paper, nullptr, 0);
}

void PaperView::setPaperColour(const QColor& colour) {
    m_style.paper = colour;
    if (!m_paper)
        return;
    // The surface and every control that paints its own background follow.
    ui::setColors(m_paper, colour, Qt::black);
    for (QWidget* child : m_paper->findChildren<QWidget*>()) {
        if (child->autoFillBackground()) {
            QPalette palette = child->palette();
            palette.setColor(QPalette::Window, colour);
            palette.setColor(QPalette::Base, colour);
            palette.setColor(QPalette::Button, colour);
            child->setPalette(palette);
        }
    }
}

void PaperView::build(const TestPaper& paper, QWidget* header, int lineTop) {
    m_controls.clear();
    m_bands.clear();
    m_kind = paper.kind;
    m_handedIn = false;
    auto* surface = new QWidget;
    surface->setObjectName(QStringLiteral("paper"));
    surface->setAutoFillBackground(true);
    ui::setColors(surface, m_style.paper, Qt::black);
    const int width = m_paperWidth > 0 ? m_paperWidth : viewport()->width();
    surface->resize(width, viewport()->height());
    m_paper = surface;

    // The header moves onto the new paper before the old one is deleted with it.
    if (header) {
        header->setParent(surface);
        header->move(0, 0);
        header->resize(width, header->height());
        header->show();
    }
    BuildContext context{this, surface, &m_style, width, paper.kind, 0, 0};
    int top = lineTop + kFirstTop;
    int bottom = top;
    for (std::size_t i = 0; i < paper.entries.size(); ++i) {
        const TestEntry& entry = paper.entries[i];
        const EntryBuilder* builder = m_registry.find(entry.type);
        if (!builder)
            continue;
        context.entryNo += 1;
        context.entryIndex = int(i);
        const int before = int(surface->children().size());
        const int entryTop = top;
        top = (*builder)(context, entry, top);
        bottom = std::max(bottom, top);
        // The entry's band: from its top to the lowest of the widgets it made, so a
        // page break can fall between entries and never through one.
        QRect band(0, entryTop, width, 0);
        const QObjectList& children = surface->children();
        for (int c = before; c < children.size(); ++c)
            if (auto* w = qobject_cast<QWidget*>(children[c]))
                band = band.united(QRect(0, w->y(), width, w->height()));
        if (children.size() > before) {
            m_bands.append({int(i), entry.type, band.top(), band.bottom() + 1});
            // On paper the questions follow one another more closely.
            if (m_style.printCopy)
                top = band.bottom() + 1 + kPrintGap;
        }
    }
    if (m_style.printCopy)
        makePrintCopy(surface);
    for (QWidget* child : surface->findChildren<QWidget*>())
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    surface->resize(width, std::max(bottom, viewport()->height()));
    setWidget(surface); // deletes the paper shown before
    watchWheel(surface);
}

void PaperView::makePrintCopy(QWidget* surface) {
    // What is only for answering on screen is not printed: the blanks' edits and
    // lists (their markers show instead), listening and re-link buttons.
    for (const AnswerControl& control : std::as_const(m_controls))
        if (control.kind == AnswerKind::Blank || control.kind == AnswerKind::Statement)
            control.widget->hide();
    m_controls.clear();
    for (QAbstractButton* button : surface->findChildren<QAbstractButton*>())
        if (qobject_cast<QPushButton*>(button))
            button->hide();
    // Black on white.
    for (QWidget* child : surface->findChildren<QWidget*>()) {
        QPalette palette = child->palette();
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, Qt::black);
        child->setPalette(palette);
    }
}

void PaperView::addAnswerControl(QWidget* widget, AnswerKind kind, int entryIndex,
                                 int answerIndex) {
    m_controls.append({widget, kind, entryIndex, answerIndex});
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

void WrappedText::hideRange(int start, int length) {
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = length;
    range.format.setForeground(Qt::transparent);
    m_hidden.append(range);
    update();
}

void WrappedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_color);
    m_layout->draw(&painter, QPointF(0, 0), m_hidden);
}

} // namespace paper_detail

} // namespace linvora
