/*
 * A scrolling grid of equal cells that stores one string per cell, row by row, and leaves drawing
 * each cell to the owner's callback. The vertical scroll bar's value is the top row shown, so
 * scrolling, painting and cellRect all go by whole rows. Clicks and arrow keys move the current
 * cell, which setCurrentCell keeps in range and scrolls into view. Setting the row count empties
 * every cell.
 */
#include "tables/char_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace linvora {

namespace {
constexpr int kLine = 1; // grid line between cells
const QColor kLineColour(0xC0, 0xC0, 0xC0);
} // namespace

CharGrid::CharGrid(int columns, QWidget* parent)
    : QAbstractScrollArea(parent), m_columns(std::max(1, columns)) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void CharGrid::setRowCount(int rows) {
    m_rows = std::max(0, rows);
    // Cells are stored row by row, with cell (column, row) at row × columns + column; for example,
    // (2, 3) in a 10-column grid is at 32.
    m_cells = QStringList(qsizetype(m_rows) * m_columns);
    m_currentColumn = 0;
    m_currentRow = 0;
    updateScrollBar();
    viewport()->update();
}

void CharGrid::setCellSize(int width, int height) {
    m_cellWidth = std::max(1, width);
    m_cellHeight = std::max(1, height);
    updateScrollBar();
    viewport()->update();
}

int CharGrid::fullWidth() const {
    // Each column takes a cell and the line before it, plus one closing line: 10 columns of 64
    // give 651 pixels before the frames and the scroll bar.
    return m_columns * (m_cellWidth + kLine) + kLine + 2 * frameWidth() +
           verticalScrollBar()->sizeHint().width();
}

QString CharGrid::cell(int column, int row) const {
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return {};
    return m_cells[qsizetype(row) * m_columns + column];
}

void CharGrid::setCell(int column, int row, const QString& text) {
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return;
    m_cells[qsizetype(row) * m_columns + column] = text;
    viewport()->update(cellRect(column, row));
}

void CharGrid::setCurrentCell(int column, int row) {
    // With no rows there is no valid row to clamp to, so the current cell is left unchanged.
    if (m_rows == 0)
        return;
    m_currentColumn = std::clamp(column, 0, m_columns - 1);
    m_currentRow = std::clamp(row, 0, m_rows - 1);
    showCurrentRow();
    viewport()->update();
}

int CharGrid::topRow() const {
    return verticalScrollBar()->value();
}

QRect CharGrid::cellRect(int column, int row) const {
    // Rows above the top row get a negative y: row 5 with top row 3 and height 64 starts at 1 + 2
    // × 65 = 131.
    return QRect(kLine + column * (m_cellWidth + kLine),
                 kLine + (row - topRow()) * (m_cellHeight + kLine), m_cellWidth, m_cellHeight);
}

void CharGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    // Lines are what shows between the cells; right of the last column and below
    // the last row the grid is empty.
    painter.fillRect(dirty, kLineColour);
    const int right = kLine + m_columns * (m_cellWidth + kLine);
    painter.fillRect(QRect(right, 0, viewport()->width(), viewport()->height()), Qt::white);
    // bottom moves up as the grid scrolls, and it falls inside the viewport only when the last row
    // ends above the viewport's bottom edge.
    const int bottom = kLine + (m_rows - topRow()) * (m_cellHeight + kLine);
    painter.fillRect(QRect(0, bottom, right, viewport()->height()), Qt::white);
    // Without a callback only the lines and the white margins are painted.
    if (!m_draw)
        return;
    // Two extra rows cover a row cut off at the bottom plus rounding; cells outside the dirty
    // rectangle are skipped below anyway.
    const int rowsShown = viewport()->height() / (m_cellHeight + kLine) + 2;
    const int last = std::min(m_rows, topRow() + rowsShown);
    for (int row = topRow(); row < last; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const QRect rect = cellRect(column, row);
            if (!rect.intersects(dirty))
                continue;
            // The clip and the save/restore pair keep one cell's drawing and painter settings from
            // spilling into the next cell.
            painter.save();
            painter.setClipRect(rect);
            m_draw(painter, column, row, rect);
            painter.restore();
        }
    }
}

void CharGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Resizing changes how many rows fit, so the scroll range and page step are set again after
    // the base class's handling.
    updateScrollBar();
}

void CharGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Integer division maps a point to a cell: with 64-pixel cells, x from 1 to 65 is column 0.
    // The test for x ≥ 1 is needed because (0 − 1) / 65 truncates to 0 as well.
    const int column = (p.x() - kLine) / (m_cellWidth + kLine);
    const int row = topRow() + (p.y() - kLine) / (m_cellHeight + kLine);
    if (p.x() >= kLine && p.y() >= kLine && column < m_columns && row < m_rows)
        setCurrentCell(column, row);
}

void CharGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentCell(m_currentColumn - 1, m_currentRow);
        break;
    case Qt::Key_Right:
        setCurrentCell(m_currentColumn + 1, m_currentRow);
        break;
    case Qt::Key_Up:
        setCurrentCell(m_currentColumn, m_currentRow - 1);
        break;
    case Qt::Key_Down:
        setCurrentCell(m_currentColumn, m_currentRow + 1);
        break;
    default:
        // Other keys go to the scroll area's own handling, such as paging.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void CharGrid::scrollContentsBy(int, int) {
    // Cell positions come from the scroll bar value through topRow, so the whole viewport is
    // repainted instead of being shifted.
    viewport()->update();
}

void CharGrid::updateScrollBar() {
    // Scrolling moves by whole rows, as a string grid does.
    const int fullRows = std::max(1, viewport()->height() / (m_cellHeight + kLine));
    QScrollBar* bar = verticalScrollBar();
    // The largest value shows the last full page: 20 rows with 5 fitting give a range of 0 to 15.
    bar->setRange(0, std::max(0, m_rows - fullRows));
    bar->setPageStep(fullRows);
    bar->setSingleStep(1);
}

void CharGrid::showCurrentRow() {
    const int fullRows = std::max(1, viewport()->height() / (m_cellHeight + kLine));
    QScrollBar* bar = verticalScrollBar();
    // Scrolls only as far as needed, up to put the current row at the top, or down to make it the
    // last full row.
    if (m_currentRow < bar->value())
        bar->setValue(m_currentRow);
    else if (m_currentRow >= bar->value() + fullRows)
        bar->setValue(m_currentRow - fullRows + 1);
}

} // namespace linvora
