/*
 * Builds the shared study-note card window and fills its text from a lesson-info record. The
 * constructor sizes the window as a share of the primary screen's available area and centres it.
 * It then stacks a fixed-height coloured band, holding the title and a drawn print button, above a
 * read-only text that always shows its scroll bar. Subclasses fill the text through showRecord or
 * showText. The print button passes the title label's current text and the plain text to the card
 * preview.
 */
#include "cards/info_card.h"

#include "cards/card_report.h"
#include "common/look.h"
#include "common/message_box.h"
#include "data/textbook.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace linvora {

namespace {

// The icon is painted at run time in white on a transparent 40x40 pixmap. It is three shapes, the
// middle one filled translucent, so that it shows on the coloured band.
QIcon printerIcon() {
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12, 6, 16, 10));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(5, 15, 30, 14), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(12, 24, 16, 11));
    return QIcon(pixmap);
}

} // namespace

// The flags make a separate top-level window that stays above others, with maximise and close
// buttons but no minimise button.
InfoCard::InfoCard(const QString& caption, double share, bool sizeable, int textPixels,
                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Example: a share of 0.8 on a 1920x1040 area gives 1536x832. The window is then moved to (959
    // - 768, 519 - 416) = (191, 103). The int casts truncate any fraction.
    const QSize size(int(screen.width() * share), int(screen.height() * share));
    // With `sizeable` false the size is fixed, so the pupil cannot drag-resize the card.
    if (sizeable)
        resize(size);
    else
        setFixedSize(size);
    move(screen.center() - QPoint(size.width() / 2, size.height() / 2));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("pnl_title"));
    band->setFixedHeight(52);
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, ui::bgr(0x808040));
    band->setPalette(pal);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(8, 0, 8, 0);
    // This is only a starting title; lbltitle() lets the owner replace it, and whatever it holds
    // at click time is what gets printed.
    m_lbltitle = new QLabel(QStringLiteral("     本课要点"), band);
    m_lbltitle->setObjectName(QStringLiteral("lbltitle"));
    m_lbltitle->setFont(ui::pixelFont(QStringLiteral("宋体"), 19, true));
    ui::setColors(m_lbltitle, QColor(), Qt::white);
    m_btninfo = new QToolButton(band);
    m_btninfo->setObjectName(QStringLiteral("btninfo"));
    m_btninfo->setIcon(printerIcon());
    m_btninfo->setIconSize(QSize(36, 36));
    m_btninfo->setAutoRaise(true);
    m_btninfo->setToolTip(QStringLiteral("点击可打印"));
    m_btninfo->setAccessibleName(QStringLiteral("打印"));
    // The stretch of 1 gives the label all the spare width, which pushes the print button to the
    // band's right edge.
    bandLayout->addWidget(m_lbltitle, 1);
    bandLayout->addWidget(m_btninfo);
    layout->addWidget(band);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("txt_LessonInfo"));
    m_text->setAccessibleName(QStringLiteral("要点"));
    m_text->setReadOnly(true);
    // Keeping the scroll bar always visible keeps the text width the same whether or not the text
    // overflows.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setFont(ui::pixelFont(QStringLiteral("宋体"), textPixels));
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->document()->setDocumentMargin(8);
    ui::setColors(m_text, ui::bgr(0xFFFFF4), Qt::black);
    layout->addWidget(m_text, 1);

    connect(m_btninfo, &QToolButton::clicked, this, &InfoCard::btninfoClick);
}

void InfoCard::btninfoClick() {
    showCardPreview(this, m_lbltitle->text(), m_text->toPlainText());
}

void InfoCard::showText(const QString& text) {
    m_text->setPlainText(text);
}

// The text is cleared first, so a missing record or an unreadable file leaves the card empty
// instead of showing the previous record. NoRecord stays silent; FileError leaves the card empty
// and also shows the error box.
void InfoCard::showRecord(const QString& path, const QString& element) {
    m_text->clear();
    QString text;
    switch (readLessonInfo(path, element, text)) {
    case InfoStatus::Found:
        m_text->setPlainText(text);
        break;
    case InfoStatus::FileError:
        ui::error(this, QStringLiteral("课文要点文件丢失或损坏"),
                  QStringLiteral("没有找到课文要点的文件（或者是结构已经损坏）！\r"
                                 "请重新安装软件，或与客服联系。"));
        break;
    case InfoStatus::NoRecord:
        break;
    }
}

} // namespace linvora
