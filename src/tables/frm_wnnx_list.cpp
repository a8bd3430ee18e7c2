/*
 * Lists a dictation's items in a table, one per cell, and reads an item aloud when it is clicked.
 * setContent stores what to show, and FormShow rebuilds the grid from it, either from showEvent or
 * at once if the window is already visible. FormShow takes the grid's shape from
 * wordListLayout(mode) and fills the cells in row order. The pupil's writing is stored in item
 * data roles, and WrittenDelegate paints it. centreGrid keeps the grid in the middle of the window
 * after every fill and resize.
 */
#include "tables/frm_wnnx_list.h"

#include "common/look.h"
#include "data/text_codec.h"
#include "media/audio/audio_engine.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>

namespace linvora {

namespace {

// Item data roles that carry the pupil's text and its mark. When a cell has no kWrittenRole value,
// the delegate falls back to the plain painting.
constexpr int kWrittenRole = Qt::UserRole;
constexpr int kRightRole = Qt::UserRole + 1;
const QColor kMaroon(0x80, 0x00, 0x00);

// A cell with what the pupil wrote shows the answer smaller at the top and the
// writing with its mark along the bottom.
class WrittenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Cells filled without written entries, such as after a setContent call with no `written`
        // list, keep the default look.
        const QVariant written = index.data(kWrittenRole);
        if (!written.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The pen and font changes below are undone by restore, so they cannot reach the painting
        // of other cells.
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        // The answer takes the upper three fifths and the writing the lower two. For an 80-pixel
        // cell at y 0, the answer spans rows 2 to 47 (46 high) and the writing spans rows 48 to
        // 77.
        const QRect answerRect = option.rect.adjusted(0, 2, 0, -option.rect.height() * 2 / 5);
        const QRect writtenRect = option.rect.adjusted(0, option.rect.height() * 3 / 5, 0, -2);
        QFont answerFont = option.font;
        // The font is capped at 40 pixels. With the 46-pixel answer area above, min(40, 42) gives
        // 40.
        answerFont.setPixelSize(std::min(40, answerRect.height() - 4));
        painter->setFont(answerFont);
        painter->setPen(kMaroon);
        painter->drawText(answerRect, Qt::AlignCenter, index.data().toString());
        const bool right = index.data(kRightRole).toBool();
        QFont writtenFont = ui::pixelFont(QStringLiteral("楷体_GB2312"), 22, true);
        painter->setFont(writtenFont);
        painter->setPen(right ? QColor(0x00, 0x90, 0x00) : QColor(0xD0, 0x00, 0x00));
        painter->drawText(writtenRect, Qt::AlignCenter,
                          written.toString() +
                              (right ? QStringLiteral(" ✓") : QStringLiteral(" ✗")));
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        // The rectangle is shrunk by one pixel so the grey border falls inside the cell.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

// `voice` is kept by reference, so the stream must outlive this window. The custom-hint flags
// leave only a title bar and a close button.
Tfrm_wnnx_list::Tfrm_wnnx_list(AudioStream& voice, std::function<QString(const QString&)> soundFile,
                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_voice(voice), m_soundFile(std::move(soundFile)) {
    setObjectName(QStringLiteral("frm_wnnx_list"));
    setWindowTitle(QStringLiteral("我念你写－－字词列表"));
    ui::setColors(this, Qt::black, Qt::white);
    setAutoFillBackground(true);

    m_pnl_main = ui::colouredPanel(this, "pnl_main", Qt::black);
    // The grid starts with six columns, and FormShow resets the column count for each mode.
    m_GridChar = new QTableWidget(WordListLayout::kRows, 6, m_pnl_main);
    m_GridChar->setObjectName(QStringLiteral("GridChar"));
    m_GridChar->setAccessibleName(QStringLiteral("听写词语"));
    m_GridChar->horizontalHeader()->hide();
    m_GridChar->verticalHeader()->hide();
    m_GridChar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_GridChar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_GridChar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_GridChar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_GridChar->setFocusPolicy(Qt::NoFocus);
    m_GridChar->setFrameShape(QFrame::NoFrame);
    m_GridChar->setItemDelegate(new WrittenDelegate(m_GridChar));
    ui::setColors(m_GridChar, Qt::white, kMaroon);
    // A minimum section size of 1 lets the widths and heights set in FormShow hold exactly as
    // given.
    m_GridChar->verticalHeader()->setMinimumSectionSize(1);
    m_GridChar->horizontalHeader()->setMinimumSectionSize(1);
    // A click on any cell, even an empty one, reaches GridCharSelectCell.
    connect(m_GridChar, &QTableWidget::cellClicked, this, &Tfrm_wnnx_list::GridCharSelectCell);
    resize(800, 600);
}

void Tfrm_wnnx_list::setContent(int mode, const QStringList& items, const QStringList& soundTexts,
                                const QList<Written>& written) {
    m_mode = mode;
    m_items = items;
    m_soundTexts = soundTexts;
    m_written = written;
    // A hidden window is redrawn later, by showEvent.
    if (isVisible())
        FormShow();
}

void Tfrm_wnnx_list::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void Tfrm_wnnx_list::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Emitted after the base handling, for every close, including one from close() on Esc.
    emit closed();
}

void Tfrm_wnnx_list::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    centreGrid();
}

void Tfrm_wnnx_list::keyPressEvent(QKeyEvent* event) {
    // The list covers the main window: Esc puts it away as the close box does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tfrm_wnnx_list::FormShow() {
    const WordListLayout layout = wordListLayout(m_mode);
    // clearContents drops the items but keeps the kRows rows, so the row heights set below still
    // apply.
    m_GridChar->clearContents();
    m_GridChar->setColumnCount(layout.columns);
    QFont font(QStringLiteral("仿宋_GB2312"));
    font.setPointSize(layout.fontPoints);
    font.setBold(true);
    m_GridChar->setFont(font);
    for (int c = 0; c < layout.columns; ++c)
        m_GridChar->setColumnWidth(c, layout.columnWidth);
    for (int r = 0; r < WordListLayout::kRows; ++r)
        m_GridChar->setRowHeight(r, WordListLayout::kRowHeight);
    m_GridChar->resize(layout.gridWidth, layout.gridHeight());

    // Items beyond the grid's capacity are not shown. Mode 2 holds 7×5 = 35 items and modes 0 and
    // 1 hold 42.
    const int shown = std::min(int(m_items.size()), layout.capacity());
    for (int i = 0; i < shown; ++i) {
        auto* cell = new QTableWidgetItem(m_items[i]);
        cell->setTextAlignment(Qt::AlignCenter);
        cell->setForeground(kMaroon);
        // Written entries are matched to items by index, and items past the end of that list get
        // plain cells.
        if (i < m_written.size()) {
            cell->setData(kWrittenRole, m_written[i].text);
            cell->setData(kRightRole, m_written[i].right);
        }
        // Row-major placement: item 13 with 6 columns goes to row 2, column 1.
        m_GridChar->setItem(i / layout.columns, i % layout.columns, cell);
    }
    // Removes any cell highlight left from an earlier click.
    m_GridChar->clearSelection();
    centreGrid();
}

void Tfrm_wnnx_list::centreGrid() {
    m_pnl_main->setGeometry(rect());
    // For an 800×600 window and a 489×560 grid, the grid lands at (155, 20). A window smaller than
    // the grid gives negative offsets, so the grid is cut on both sides.
    m_GridChar->move((m_pnl_main->width() - m_GridChar->width()) / 2,
                     (m_pnl_main->height() - m_GridChar->height()) / 2);
}

void Tfrm_wnnx_list::GridCharSelectCell(int row, int column) {
    // This is called before the index check, so it runs even for a click that finds no item.
    m_voice.free();
    const int index = wordListLayout(m_mode).itemAt(row, column);
    // A cell outside the grid gives -1. A cell past the last sound text is empty, and both cases
    // play nothing.
    if (index < 0 || index >= m_soundTexts.size())
        return;
    // The text is trimmed, turned into a file name, and then turned into the edition's path by
    // m_soundFile.
    m_voice.playFile(m_soundFile(SoundFileName(m_soundTexts[index].trimmed())));
}

} // namespace linvora
