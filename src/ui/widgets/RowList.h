// A list grid of text rows drawn by us: what the pages' list grids are (fixed rows of 20 pixels,
// whole-row single selection, read-only, a line under each row, a vertical scroll bar when the
// rows do not fit), with the keyboard, mouse and screen-reader behaviour of Qt's table view set
// up that way, without an item model, headers and their widgets behind it.
#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QString>
#include <QTimer>
#include <initializer_list>
#include <vector>

class QScrollBar;
class QStyleOptionViewItem;

class RowList final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;

    explicit RowList(QWidget* parent);
    ~RowList() override;

    // The columns, left to right, by their widths in pixels.
    void setColumns(std::initializer_list<int> widths);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    int columnWidth(int column) const { return columns_[static_cast<std::size_t>(column)].width; }
    // How the cells of `column` place their text (left and centred vertically unless set).
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // Rows are added empty and the selection starts empty.
    void setRowCount(int rows);
    int rowCount() const { return rows_; }
    // A cell that is not there reads empty and takes nothing.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    QString toolTip(int row, int column) const;
    void setToolTip(int row, int column, const QString& tip);

    // The selected row, or -1.
    int selectedRow() const { return selected_; }
    // Selects `row` and makes its first cell the current one, scrolled into view when the list is
    // shown; -1 clears the selection.
    void selectRow(int row);
    // The current cell: where the focus mark stands and where typing searches.
    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }

    void scrollToTop();
    // Scrolls as little as shows all of `row`.
    void scrollToRow(int row);

    // The part of the list the rows are drawn in, and a cell's place in it.
    QWidget* viewport() const { return viewport_; }
    QScrollBar* verticalScrollBar() const { return bar_; }
    QRect visualCellRect(int row, int column) const;
    // The row at height `y` of the viewport, or -1.
    int rowAt(int y) const;
    int columnAt(int x) const;

    // The index a screen reader gives the cell, and back.
    int cellIndex(int row, int column) const { return row * columnCount() + column; }

signals:
    // After the selected row changed, by the operator or by selectRow.
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Rows;
    struct Column {
        int width;
        Qt::Alignment alignment;
    };
    struct Cell {
        QString text;
        QString toolTip;
    };

    // The part of the list that takes the mouse, the wheel and the tooltips.
    void paintRows(QPainter& painter, const QRect& area);
    void mousePress(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    bool toolTipAt(const QPoint& at, const QPoint& global);

    // How far the rows are scrolled, in pixels, and how many whole rows the viewport holds.
    int scrollOffset() const;
    int wholeRowsInView() const;
    void layOut();
    // Makes (row, column) the current cell and selects as `command` says, as the view does when
    // the operator moves there; scrolls it into view.
    enum class Select { ClearAndSelect, Deselect };
    void moveTo(int row, int column, Select command);
    Select commandFor(int row, Qt::KeyboardModifiers modifiers, bool moving) const;
    void setSelected(int row);
    void keyboardSearch(const QString& typed);
    void autoScrollStep();
    bool hasCell(int row, int column) const;
    Cell& cell(int row, int column) { return cells_[static_cast<std::size_t>(cellIndex(row, column))]; }
    const Cell& cell(int row, int column) const { return cells_[static_cast<std::size_t>(cellIndex(row, column))]; }
    void tellScreenReader(int row, int column, bool focusMoved, bool selectionMoved);

    QWidget* viewport_;
    QScrollBar* bar_;
    std::vector<Column> columns_;
    std::vector<Cell> cells_;
    int rows_ = 0;
    int selected_ = -1;
    int currentRow_ = -1;
    int currentColumn_ = -1;
    // Typing searches the current column for a cell starting with what was typed in a row.
    QString typed_;
    QElapsedTimer typedAt_;
    // A drag beyond the rows in view scrolls them.
    QTimer autoScroll_;
    int autoScrollDirection_ = 0;
};
