/*
 * Builds the pad window: the writing area with undo and clear buttons on the left, a grid of
 * candidate buttons on the right, placed near the lower right of the primary screen. Every
 * finished or removed stroke makes the area emit strokesChanged, which runs the recognizer over
 * all strokes and relabels the buttons. Clicking a filled button emits candidateChosen and then
 * clears the area, which emits strokesChanged again and so recognizes the now empty area. When the
 * recognizer is not ready, a message naming the missing model file stands above the grid and the
 * candidate buttons are hidden.
 */
#include "handwrite/pad_window.h"

#include "handwrite/pad_channel.h"
#include "handwrite/writing_area.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace linvora {

namespace {

QFont kaiFont(int pixels) {
    QFont font;
    // The families are tried in the order given.
    font.setFamilies({QStringLiteral("AR PL UKai CN"), QStringLiteral("楷体")});
    font.setPixelSize(pixels);
    return font;
}

QPushButton* toolButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // No button takes focus even when clicked, matching the window flags that keep the pad from
    // being activated.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(kaiFont(20));
    button->setMinimumHeight(38);
    return button;
}

} // namespace

PadWindow::PadWindow(const QString& modelPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_recognizer(modelPath) {
    // The pad never takes the keyboard focus, so the field Linvora types into keeps it.
    setObjectName(QStringLiteral("PadWindow"));
    setWindowTitle(padchannel::kPadTitle);
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_area = new WritingArea(this);
    m_area->setObjectName(QStringLiteral("writingArea"));
    connect(m_area, &WritingArea::strokesChanged, this, &PadWindow::recognize);

    QPushButton* undo = toolButton(QStringLiteral("btn_undo"), QStringLiteral("退一笔"), this);
    QPushButton* clear = toolButton(QStringLiteral("btn_clear"), QStringLiteral("清除"), this);
    connect(undo, &QPushButton::clicked, m_area, &WritingArea::undoStroke);
    connect(clear, &QPushButton::clicked, m_area, &WritingArea::clear);

    auto* tools = new QHBoxLayout;
    tools->addWidget(undo);
    tools->addWidget(clear);
    auto* left = new QVBoxLayout;
    left->addWidget(m_area);
    left->addLayout(tools);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    for (int i = 0; i < kCandidateCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("btn_candidate%1").arg(i));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(kaiFont(36));
        button->setFixedSize(64, 60);
        button->setEnabled(false);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: white; color: #17375e; border: 1px solid #9fb3c8;"
            " border-radius: 6px; }"
            "QPushButton:hover { background: #e8f1fc; }"
            "QPushButton:disabled { background: #f4f6f8; border-color: #dde3ea; }"));
        // The index is captured by value, so each button always chooses its own slot.
        connect(button, &QPushButton::clicked, this, [this, i] { chooseCandidate(i); });
        // Two columns: the ten buttons fill five rows; for example, i = 7 lands in row 3, column
        // 1.
        grid->addWidget(button, i / 2, i % 2);
        m_buttons[size_t(i)] = button;
    }

    auto* right = new QVBoxLayout;
    // The buttons are only hidden, not removed, so m_buttons stays full and candidates() and
    // chooseCandidate still work on them.
    if (!m_recognizer.isReady()) {
        m_message = new QLabel(
            QStringLiteral("没有找到手写识别数据，不能识别汉字。\n\n缺少文件：%1").arg(modelPath),
            this);
        m_message->setObjectName(QStringLiteral("lbl_message"));
        m_message->setWordWrap(true);
        m_message->setFixedWidth(134);
        m_message->setStyleSheet(QStringLiteral("color: #b03020;"));
        right->addWidget(m_message);
        for (QPushButton* button : m_buttons)
            button->hide();
    }
    right->addLayout(grid);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(12);
    layout->addLayout(left);
    layout->addLayout(right);
    // The window is pinned to the size its layout asks for, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Out of the way of Linvora's work area: the lower right corner of the screen.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        // Leaves 40 px to the right edge and 80 px to the bottom of the available area, computed
        // after adjustSize has given the final size.
        move(free.right() - width() - 40, free.bottom() - height() - 80);
    }
}

// Empty buttons are skipped, so the list holds only the candidates actually shown.
QStringList PadWindow::candidates() const {
    QStringList texts;
    for (const QPushButton* button : m_buttons) {
        if (!button->text().isEmpty())
            texts.append(button->text());
    }
    return texts;
}

void PadWindow::chooseCandidate(int index) {
    // Guards callers outside the button lambdas, which only pass 0 to 9.
    if (index < 0 || index >= kCandidateCount)
        return;
    const QString text = m_buttons[size_t(index)]->text();
    // A button without a candidate sends nothing and leaves the area as it is.
    if (text.isEmpty())
        return;
    emit candidateChosen(text);
    // Cleared only after the signal, so receivers still see the strokes that produced the text.
    m_area->clear();
}

void PadWindow::recognize() {
    // The area's size goes along with the strokes, which are in widget coordinates.
    showCandidates(m_recognizer.recognize(m_area->strokes(), m_area->size(), kCandidateCount));
}

void PadWindow::showCandidates(const QList<Candidate>& found) {
    for (int i = 0; i < kCandidateCount; ++i) {
        QPushButton* button = m_buttons[size_t(i)];
        const bool has = i < found.size();
        // Buttons past the end of `found` are blanked and disabled; three results fill buttons 0
        // to 2 and empty 3 to 9.
        button->setText(has ? found[i].text : QString());
        button->setEnabled(has);
    }
}

} // namespace linvora
