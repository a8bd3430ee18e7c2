// A grid of equal square cells with a vertical scroll bar, painted cell by cell
// by its owner: the character table's string grid.
#pragma once

#include <QAbstractScrollArea>
#include <QStringList>

#include <functional>

namespace linvora {

class CharGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Paints one cell inside `rect` (grid lines excluded).
    using DrawCell = std::function<void(QPainter& painter, int column, int row, const QRect& rect)>;

    explicit CharGrid(int columns, QWidget* parent = nullptr);

    void setDrawCell(DrawCell draw) { m_draw = std::move(draw); }

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    // Clears every cell and sets the number of rows.
    void setRowCount(int rows);
    void setCellSize(int width, int height);
    int columnWidth() const { return m_cellWidth; }
    int rowHeight() const { return m_cellHeight; }
    // The width that shows every column and the scroll bar.
    int fullWidth() const;

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    int currentColumn() const { return m_currentColumn; }
    int currentRow() const { return m_currentRow; }
    void setCurrentCell(int column, int row);
    // The first row shown.
    int topRow() const;
    // Where a cell is drawn in the viewport (it may lie outside it).
    QRect cellRect(int column, int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBar();
    void showCurrentRow();

    int m_columns;
    int m_rows = 0;
    int m_cellWidth = 64;
    int m_cellHeight = 64;
    int m_currentColumn = 0;
    int m_currentRow = 0;
    QStringList m_cells;
    DrawCell m_draw;
};

} // namespace linvora
