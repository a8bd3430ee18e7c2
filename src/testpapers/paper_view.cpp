#include "testpapers/paper_view.h"

#include "common/look.h"
#include "testpapers/builders.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>

#include <cmath>

namespace linvora {

QFont PaperStyle::questionFont() const {
    return ui::pixelFont(fontName, pixels(sizes[1] - 1));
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
    registry.add(QuestionType::SingleChoice, buildSingleChoice);
    registry.add(QuestionType::MultipleChoiceRows, buildMultipleChoice);
    registry.add(QuestionType::MultipleChoiceRow, buildMultipleChoice);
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
    m_kind = paper.kind;
    auto* surface = new QWidget;
    surface->setObjectName(QStringLiteral("paper"));
    surface->setAutoFillBackground(true);
    ui::setColors(surface, m_style.paper, Qt::black);
    const int width = viewport()->width();
    surface->resize(width, viewport()->height());
    m_paper = surface;

    BuildContext context{this, surface, &m_style, width, window()->width(), paper.kind, 0, 0};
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

void WrappedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_color);
    m_layout->draw(&painter, QPointF(0, 0));
}

} // namespace paper_detail

} // namespace linvora
