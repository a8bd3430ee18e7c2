/*
 * A window for picking a volume, a character kind and a set of units, which then shows the
 * matching characters ten to a row, with red pinyin above each. Every change ends on one path: the
 * ticks become a lesson filter, selectUnitChars reads the selection, fillGrid copies the
 * characters into the grid and showTexts updates title and status. reset empties the selection and
 * rebuilds the unit list for m_volume. It runs on each non-spontaneous show, on a volume change
 * and when the last tick is removed. The quick-memory window is made on first request and is given
 * the current selection.
 */
#include "tables/frm_shengzi.h"

#include "common/look.h"
#include "common/message_box.h"
#include "tables/char_grid.h"
#include "tables/frm_shengzibiao_suji.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

namespace linvora {

namespace {

constexpr int kMinimumWidth = 900;
constexpr int kLeftColumnWidth = 193;
constexpr int kStatusHeight = 26;
constexpr int kStatusPanelWidth = 185;
constexpr int kUnitItemHeight = 36;
constexpr int kTopStripHeight = 46;
constexpr int kPinyinPoints = 10;

const QColor kColumnColour = ui::bgr(0xF7F0CD);
const QColor kMainColour = ui::bgr(0xFBF7EC);
const QColor kCurrentCellColour = ui::bgr(0xFFF0DC);

// Bold captions over the left column's three groups.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui::pixelFont(QStringLiteral("宋体"), 16, true));
    return label;
}

} // namespace

// The left column gets a vertical layout; the main panel's children get none here and are placed
// by hand in FormResize.
Tfrm_shengzi::Tfrm_shengzi(DataLayout layout, std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Window), m_layout(std::move(layout)), m_closed(std::move(closed)) {
    setObjectName(QStringLiteral("frm_shengzi"));
    setWindowTitle(QStringLiteral("生字表"));
    setMinimumWidth(kMinimumWidth);
    setFont(ui::pixelFont(QStringLiteral("宋体"), 14));

    m_Panel1 = ui::colouredPanel(this, "Panel1", kColumnColour);
    auto* column = new QVBoxLayout(m_Panel1);
    column->setContentsMargins(8, 10, 8, 8);
    column->setSpacing(6);
    column->addWidget(caption(QStringLiteral("年级范围"), m_Panel1));
    m_cmb_grade = new QComboBox(m_Panel1);
    m_cmb_grade->setObjectName(QStringLiteral("cmb_grade"));
    // Combo index + 1 is the volume number, matching the order of charTableVolumeTexts.
    m_cmb_grade->addItems(charTableVolumeTexts());
    m_cmb_grade->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    column->addWidget(m_cmb_grade);
    column->addSpacing(10);
    column->addWidget(caption(QStringLiteral("生字类型"), m_Panel1));
    m_cmb_rendu = new QComboBox(m_Panel1);
    m_cmb_rendu->setObjectName(QStringLiteral("cmb_rendu"));
    m_cmb_rendu->addItems(charTableKindTexts());
    m_cmb_rendu->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    column->addWidget(m_cmb_rendu);
    column->addSpacing(10);
    column->addWidget(caption(QStringLiteral("单元范围"), m_Panel1));
    m_chk_unit = new QListWidget(m_Panel1);
    m_chk_unit->setObjectName(QStringLiteral("chk_unit"));
    m_chk_unit->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    // With no selection and no focus, a line is never highlighted, and only its check mark shows
    // whether the unit is chosen.
    m_chk_unit->setSelectionMode(QAbstractItemView::NoSelection);
    m_chk_unit->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_chk_unit, 1);

    m_pnl_main = ui::colouredPanel(this, "pnl_main", kMainColour);
    m_lbl_record = new QLabel(m_pnl_main);
    m_lbl_record->setObjectName(QStringLiteral("lbl_record"));
    m_lbl_record->setFont(ui::pixelFont(QStringLiteral("宋体"), 22, true));
    ui::setColors(m_lbl_record, QColor(), ui::bgr(0x000080));
    m_chk_pinyin = new QCheckBox(QStringLiteral("显示拼音"), m_pnl_main);
    m_chk_pinyin->setObjectName(QStringLiteral("chk_pinyin"));
    m_chk_pinyin->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    // Pinyin starts shown. The box itself only triggers a repaint, and StringGridDrawCell reads
    // its state for every cell.
    m_chk_pinyin->setChecked(true);
    m_btn_liulan = new QPushButton(QStringLiteral("生字快速浏览学习"), m_pnl_main);
    m_btn_liulan->setObjectName(QStringLiteral("btn_liulan"));
    m_btn_liulan->setFont(ui::pixelFont(QStringLiteral("宋体"), 16));
    m_btn_liulan->setFixedSize(170, 34);
    m_StringGrid = new CharGrid(kCharTableColumns, m_pnl_main);
    m_StringGrid->setObjectName(QStringLiteral("StringGrid"));
    m_StringGrid->setAccessibleName(QStringLiteral("生字表"));
    // Cells are painted by StringGridDrawCell, which reads m_selection and m_chk_pinyin; both
    // exist before the grid can paint.
    m_StringGrid->setDrawCell([this](QPainter& painter, int c, int r, const QRect& rect) {
        StringGridDrawCell(painter, c, r, rect);
    });
    // Starting size of the character font. FormResize replaces it from the row height, except for
    // rows of 200 pixels or more.
    m_gridFont = ui::pixelFont(QStringLiteral("宋体"), pointsToPixels(15));
    // Pinyin needs every tone-marked vowel (ǎ ǒ ǔ ǚ), which the sans-serif face
    // the design names lacks here.
    m_pinyinFont = ui::pinyinFont(pointsToPixels(kPinyinPoints));

    m_sb_state = new QStatusBar(this);
    m_sb_state->setObjectName(QStringLiteral("sb_state"));
    m_sb_state->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(m_sb_state);
    m_statusPanel->setObjectName(QStringLiteral("sb_state_0"));
    m_statusPanel->setAlignment(Qt::AlignCenter);
    // The panel keeps its width unless the text needs more.
    m_statusPanel->setMinimumWidth(kStatusPanelWidth);
    m_sb_state->addWidget(m_statusPanel);

    // The combos are connected after their items were added, so filling them runs no handler
    // during construction.
    connect(m_cmb_grade, &QComboBox::currentIndexChanged, this, &Tfrm_shengzi::cmb_gradeChange);
    connect(m_cmb_rendu, &QComboBox::currentIndexChanged, this, &Tfrm_shengzi::cmb_renduChange);
    // A click anywhere on a unit's line ticks it, not only on its box.
    connect(m_chk_unit, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Re-reads every tick, so the selection always matches the whole list and not just the
        // clicked line.
        chk_unitClickCheck();
    });
    connect(m_chk_pinyin, &QCheckBox::clicked, this, &Tfrm_shengzi::chk_pinyinClick);
    connect(m_btn_liulan, &QPushButton::clicked, this, &Tfrm_shengzi::btn_liulanClick);

    // m_volume starts at 1 here; FormShow takes the real volume from the combo before the window
    // appears.
    m_file = charTableFile(m_volume);
    showTexts();
}

Tfrm_shengzi::~Tfrm_shengzi() = default;

void Tfrm_shengzi::fixVolume(int volume) {
    // Out-of-range volumes are clamped to 1..12 first, so 0 picks the first volume and 15 the
    // last. If the index changes, cmb_gradeChange runs and resets the list; the disabled combo
    // then holds that volume.
    m_cmb_grade->setCurrentIndex(std::clamp(volume, 1, kCharTableVolumes) - 1);
    m_cmb_grade->setEnabled(false);
}

QString Tfrm_shengzi::statusText() const {
    return m_statusPanel->text();
}

void Tfrm_shengzi::FormShow() {
    {
        // The blocker keeps cmb_renduChange from running for this forced index, since reset below
        // rebuilds everything; m_kind is set by hand instead.
        const QSignalBlocker quiet(m_cmb_rendu);
        m_cmb_rendu->setCurrentIndex(0);
    }
    m_kind = 0;
    // Reads the volume from the combo, so a volume set by fixVolume before the show is kept.
    m_volume = m_cmb_grade->currentIndex() + 1;
    m_file = charTableFile(m_volume);
    reset();
}

void Tfrm_shengzi::reset() {
    // Clearing the selection and the filter makes the grid, title and status show zero characters
    // until units are ticked again.
    m_selection = {};
    m_filter.clear();
    m_chk_unit->clear();
    // The list does not toggle the marks itself: a click anywhere on a line does
    // (see the constructor).
    for (const QString& name : charTableUnitNames(m_volume)) {
        // Lines are added in charTableUnitNames order, so line i is unit i + 1 for unitFilter.
        auto* item = new QListWidgetItem(name, m_chk_unit);
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, kUnitItemHeight));
    }
    fillGrid();
    showTexts();
}

void Tfrm_shengzi::cmb_gradeChange() {
    const int volume = m_cmb_grade->currentIndex() + 1;
    // The file is recomputed on every call, but reset runs only on a real volume change, so the
    // ticks survive otherwise.
    m_file = charTableFile(volume);
    if (volume != m_volume) {
        m_volume = volume;
        reset();
    }
}

void Tfrm_shengzi::cmb_renduChange() {
    const int kind = m_cmb_rendu->currentIndex();
    // Only a real change re-reads. The re-read reuses the ticked units with the new kind, and with
    // nothing ticked it ends in reset.
    if (kind != m_kind) {
        m_kind = kind;
        chk_unitClickCheck();
    }
}

void Tfrm_shengzi::chk_unitClickCheck() {
    QList<bool> checked;
    for (int i = 0; i < m_chk_unit->count(); ++i)
        checked.append(m_chk_unit->item(i)->checkState() == Qt::Checked);
    m_filter = unitFilter(checked);
    // With nothing ticked, reset runs instead of a file read, so the grid empties and the status
    // shows zero characters.
    if (m_filter.isEmpty()) {
        reset();
        return;
    }
    m_selection = selectUnitChars(m_file, m_filter, m_kind);
    fillGrid();
    showTexts();
}

void Tfrm_shengzi::fillGrid() {
    const int count = m_selection.count();
    // Character i goes to column i % 10, row i / 10; for example, index 22 goes to column 2, row
    // 2. This is the inverse of cellIndex, which the painter uses to find the matching pinyin.
    m_StringGrid->setRowCount(gridRowCount(count));
    for (int i = 0; i < count; ++i)
        m_StringGrid->setCell(i % kCharTableColumns, i / kCharTableColumns, m_selection.chars[i]);
    // After each refill the first cell becomes current and is painted in the highlight colour.
    m_StringGrid->setCurrentCell(0, 0);
}

void Tfrm_shengzi::showTexts() {
    m_lbl_record->setText(charTableTitle(m_volume, m_kind));
    m_statusPanel->setText(charTableStatus(m_volume, m_kind, m_selection.count()));
}

void Tfrm_shengzi::chk_pinyinClick() {
    m_StringGrid->viewport()->update();
}

void Tfrm_shengzi::StringGridDrawCell(QPainter& painter, int column, int row, const QRect& rect) {
    const bool current =
        column == m_StringGrid->currentColumn() && row == m_StringGrid->currentRow();
    painter.fillRect(rect, current ? kCurrentCellColour : QColor(Qt::white));
    painter.setFont(m_gridFont);
    painter.setPen(Qt::black);
    // The character comes from the grid's own text and the pinyin from m_selection at the same
    // column and row. The two agree because fillGrid filled the grid from that selection.
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, m_StringGrid->cell(column, row));
    // With the box unticked or an empty selection, only characters are drawn, so hiding pinyin
    // needs a repaint but no refill.
    if (!m_chk_pinyin->isChecked() || m_selection.count() == 0)
        return;
    const QString pinyin = cellText(m_selection.pinyins, column, row);
    if (pinyin.isEmpty())
        return;
    painter.setFont(m_pinyinFont);
    painter.setPen(Qt::red);
    // Pinyin is drawn 2 pixels below the cell's top edge and centred across, in the same cell as
    // the centred character.
    painter.drawText(rect.adjusted(0, 2, 0, 0),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, pinyin);
}

void Tfrm_shengzi::FormResize() {
    // Cell size and font follow the main panel's width. When there is no font step (rows of 200
    // pixels and more), m_gridFont keeps its last size.
    const GridSizing sizing = gridSizing(m_pnl_main->width());
    m_StringGrid->setCellSize(sizing.columnWidth, sizing.rowHeight);
    if (sizing.fontSize)
        m_gridFont.setPixelSize(pointsToPixels(*sizing.fontSize));

    const int w = m_pnl_main->width();
    const int h = m_pnl_main->height();
    // The top strip is laid out right to left: the button 4 pixels from the right edge, then the
    // pinyin box 16 pixels before it, then the title from x = 12, leaving a 24-pixel gap. All
    // three are centred vertically in the 46-pixel strip.
    m_btn_liulan->move(w - m_btn_liulan->width() - 4,
                       (kTopStripHeight - m_btn_liulan->height()) / 2);
    // adjustSize comes first so the box's width is known before it is placed left of the button.
    m_chk_pinyin->adjustSize();
    m_chk_pinyin->move(m_btn_liulan->x() - m_chk_pinyin->width() - 16,
                       (kTopStripHeight - m_chk_pinyin->height()) / 2);
    m_lbl_record->setGeometry(12, 0, std::max(0, m_chk_pinyin->x() - 24), kTopStripHeight);
    // The grid is never wider than the panel. It is centred below the strip and fills the height
    // to 4 pixels above the panel's bottom.
    const int gridWidth = std::min(w, m_StringGrid->fullWidth());
    m_StringGrid->setGeometry((w - gridWidth) / 2, kTopStripHeight, gridWidth,
                              std::max(0, h - kTopStripHeight - 4));
    // The repaint picks up the new m_gridFont, which the cells read at paint time.
    m_StringGrid->viewport()->update();
}

void Tfrm_shengzi::btn_liulanClick() {
    // An empty selection shows a message instead of opening an empty view.
    if (m_selection.count() == 0) {
        ui::information(this, QStringLiteral("说明"),
                        QStringLiteral("当前所选单元没有任何生字，请重新选择单元！"));
        return;
    }
    if (!m_quickMemory)
        m_quickMemory = new Tfrm_shengzibiao_suji(m_layout, this);
    m_quickMemory->setItems(m_selection.chars, m_selection.pinyins);
    if (const QScreen* screen = this->screen())
        m_quickMemory->setGeometry(screen->availableGeometry());
    m_quickMemory->showMaximized();
    m_quickMemory->raise();
    m_quickMemory->activateWindow();
}

void Tfrm_shengzi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming back from the task bar is not a new showing: the selection stays.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_shengzi::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Manual layout: the status bar takes the bottom 26 pixels, the left column is 193 pixels wide
    // above it and the main panel takes the rest. For a 900 × 600 window the main panel is 707 ×
    // 574.
    m_sb_state->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
    m_Panel1->setGeometry(0, 0, kLeftColumnWidth, h - kStatusHeight);
    m_pnl_main->setGeometry(kLeftColumnWidth, 0, w - kLeftColumnWidth, h - kStatusHeight);
    FormResize();
}

void Tfrm_shengzi::FormClose() {
    // Only a visible quick-memory view is closed, so its timer and sound shutdown runs only when
    // it is on screen.
    if (m_quickMemory && m_quickMemory->isVisible())
        m_quickMemory->close();
    // The callback is optional; the door's callback brings the main window back.
    if (m_closed)
        m_closed();
}

void Tfrm_shengzi::closeEvent(QCloseEvent* event) {
    // Closing a window that is not shown must not move the main window again.
    const bool wasShown = isVisible();
    QWidget::closeEvent(event);
    if (wasShown)
        FormClose();
}

} // namespace linvora
