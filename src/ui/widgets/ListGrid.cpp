#include "ui/widgets/ListGrid.h"

#include <QHeaderView>
#include <QPainter>

#include "ui/style/Fonts.h"
#include "ui/widgets/FocusMark.h"
#include "ui/widgets/RowLineDelegate.h"

int selectedRow(const QTableWidget* grid) {
    const QList<QTableWidgetItem*> selected = grid->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

ListGrid::ListGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setFont(Fonts::arial(8.25));
    setItemDelegate(new RowLineDelegate(this));
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListGrid::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!marksTheRow_ || !hasFocus() || !current.isValid()) return;
    const QRect row =
        visualRect(model()->index(current.row(), 0)) | visualRect(model()->index(current.row(), columnCount() - 1));
    QPainter painter(viewport());
    // Inside the part of the row in view, above the line under it.
    drawFocusMark(painter, viewport(), (row & viewport()->rect()).adjusted(1, 1, -1, -2));
}
