#include "ui/widgets/RowListAccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QScrollBar>

#include "ui/widgets/RowList.h"

namespace {

class RowListAccessible;

class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(RowList* list, int row, int column) : list_(list), row_(row), column_(column) {}

    bool isValid() const override { return list_ && row_ < list_->rowCount() && column_ < list_->columnCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return list_->text(row_, column_);
        if (t == QAccessible::Description) return list_->toolTip(row_, column_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = list_->visualCellRect(row_, column_);
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = isSelected();
        s.focused = list_->hasFocus() && list_->currentRow() == row_ && list_->currentColumn() == column_;
        s.disabled = !list_->isEnabled();
        const QRect r = list_->visualCellRect(row_, column_);
        s.invisible = !list_->isVisible() || !list_->viewport()->rect().intersects(r);
        s.offscreen = s.invisible;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && list_->selectedRow() == row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<RowList> list_;
    int row_;
    int column_;
};

class RowListAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit RowListAccessible(RowList* list) : QAccessibleWidget(list, QAccessible::Table) {}
    ~RowListAccessible() override {
        for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The cells, row by row, then the scroll bar when it is shown.
    int childCount() const override { return cellCount() + (list()->verticalScrollBar()->isVisible() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        if (index >= 0 && index < cellCount())
            return cell(index / list()->columnCount(), index % list()->columnCount());
        if (index == cellCount() && list()->verticalScrollBar()->isVisible())
            return QAccessible::queryAccessibleInterface(list()->verticalScrollBar());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == list()->verticalScrollBar()) return cellCount();
        if (const auto* c = const_cast<QAccessibleInterface*>(child)->tableCellInterface())
            if (c->table() == this) return list()->cellIndex(c->rowIndex(), c->columnIndex());
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const int row = list()->rowAt(at.y());
        const int column = list()->columnAt(at.x());
        if (list()->viewport()->rect().contains(at) && row >= 0 && column >= 0) return cell(row, column);
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface* focusChild() const override {
        if (!list()->hasFocus() || list()->currentRow() < 0) return nullptr;
        return cell(list()->currentRow(), list()->currentColumn());
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        return cell(row, column);
    }
    int selectedCellCount() const override { return list()->selectedRow() >= 0 ? columnCount() : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (list()->selectedRow() >= 0)
            for (int c = 0; c < columnCount(); ++c) cells << cell(list()->selectedRow(), c);
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return list()->selectedRow() >= 0 ? 1 : 0; }
    int columnCount() const override { return list()->columnCount(); }
    int rowCount() const override { return list()->rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        return list()->selectedRow() >= 0 ? QList<int>{list()->selectedRow()} : QList<int>{};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row >= 0 && row == list()->selectedRow(); }
    // A screen reader selects as the operator would by clicking the row.
    bool selectRow(int row) override {
        if (row < 0 || row >= rowCount()) return false;
        list()->selectRow(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    RowList* list() const { return static_cast<RowList*>(widget()); }
    int cellCount() const { return list()->rowCount() * list()->columnCount(); }
    // Each cell keeps one interface, so a screen reader sees the same object each time it asks.
    QAccessibleInterface* cell(int row, int column) const {
        const int index = list()->cellIndex(row, column);
        auto found = cells_.constFind(index);
        if (found != cells_.constEnd()) return QAccessible::accessibleInterface(*found);
        auto* made = new CellAccessible(list(), row, column);
        cells_.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    mutable QHash<int, QAccessible::Id> cells_;
};

}  // namespace

QAccessibleInterface* rowListAccessible(RowList* list) { return new RowListAccessible(list); }
