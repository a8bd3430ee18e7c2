/*
 * Builds the fixed-size modal dialog that asks whether the handwriting pad should start with each
 * run, and carries out the answer. The constructor places three labels and two buttons at absolute
 * pixel positions on a white face. Each button's handler first stores the choice in the settings
 * store, then starts or quits the pad through the PadLink, then closes the dialog. Both the
 * PadLink and the SettingsStore are held by reference, so they must outlive the dialog. showEvent
 * recentres the dialog on the primary screen each time it appears.
 */
#include "cards/frm_showwrite.h"

#include "cards/pad_link.h"
#include "common/look.h"
#include "data/settings.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace linvora {

namespace {

// The right-hand button's left edge is computed from kWidth, so changing the width moves that
// button with it.
constexpr int kWidth = 460;
constexpr int kHeight = 250;

// The label is owned by `parent`, so callers may drop the returned pointer. Word wrap lets the
// long question break across its 56-pixel-high box instead of being cut off. The colour goes on
// the WindowText role, which is the role a label's text is drawn with.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QFont& font,
              const QColor& colour, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    l->setWordWrap(true);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    l->setGeometry(geometry);
    return l;
}

// Both buttons share one row (top 186, 160 by 36), so only `left` differs. Turning autoDefault off
// keeps the dialog from making the focused button its default, so Enter is not routed through
// default-button handling.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(ui::pixelFont(QStringLiteral("宋体"), 15));
    b->setGeometry(left, 186, 160, 36);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The flags give a title bar with a system menu and a close button, but no minimise or maximise
// button.
Tfrm_showwrite::Tfrm_showwrite(PadLink& pad, SettingsStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_pad(pad), m_store(store) {
    setObjectName(QStringLiteral("Tfrm_showwrite"));
    setWindowTitle(QStringLiteral("手写板启动设置"));
    setModal(true);
    setFixedSize(kWidth, kHeight);
    // A plain white face: everything but the texts and buttons reads as background.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    // The heading and the question share this ink; the note is drawn in grey.
    const QColor ink(0x1f, 0x3b, 0x64);
    label(this, "lbl_heading", QStringLiteral("手写板"),
          ui::pixelFont(QStringLiteral("楷体"), 30, true), ink, QRect(28, 18, 300, 42));
    label(this, "lbl_note", QStringLiteral("软件的“设置”中也可以打开手写板。"),
          ui::pixelFont(QStringLiteral("宋体"), 13), QColor(0x80, 0x80, 0x80),
          QRect(30, 66, 400, 22));
    label(this, "lbl_question", QStringLiteral("每次运行软件，是否开启“鼠标手写识字”的功能？"),
          ui::pixelFont(QStringLiteral("宋体"), 17), ink, QRect(30, 106, 400, 56));

    m_Button1 = button(this, "Button1", QStringLiteral("我不用鼠标写字"), 40);
    // 460 - 40 - 160 = 260, so this button spans x 260 to 420 and leaves the same 40-pixel margin
    // on the right that Button1 leaves on the left.
    m_btnkey = button(this, "btnkey", QStringLiteral("开启鼠标写字"), kWidth - 40 - 160);
    connect(m_Button1, &QPushButton::clicked, this, &Tfrm_showwrite::Button1Click);
    connect(m_btnkey, &QPushButton::clicked, this, &Tfrm_showwrite::btnkeyClick);
}

// The choice is stored before start() runs, and start()'s result is not consulted, so Start is
// recorded whether or not the pad program launches.
void Tfrm_showwrite::btnkeyClick() {
    m_store.setHandwritingChoice(HandwritingChoice::Start);
    m_pad.start();
    close();
}

// quit() does nothing when no pad answers on the channel, so this button is harmless when the pad
// is not running.
void Tfrm_showwrite::Button1Click() {
    m_store.setHandwritingChoice(HandwritingChoice::DontStart);
    m_pad.quit();
    close();
}

// The available geometry leaves out the taskbar. Example: on a 1920x1040 area the centre is (959,
// 519), so the 460x250 frame's top-left lands at (730, 395). When there is no primary screen, the
// dialog stays where Qt put it.
void Tfrm_showwrite::showEvent(QShowEvent* event) {
    // Centred on the desktop, not on the window that opened it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

} // namespace linvora
