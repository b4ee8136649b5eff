#include "ui/widgets/ListGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "ui/style/Fonts.h"
#include "ui/widgets/RowLineDelegate.h"

int selectedRow(const QTableWidget* grid) {
    const QList<QTableWidgetItem*> selected = grid->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

void setUpListGrid(QTableWidget* grid) {
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(false);
    grid->setWordWrap(false);
    grid->setTabKeyNavigation(false);
    grid->setFont(Fonts::arial(8.25));
    grid->setItemDelegate(new RowLineDelegate(grid));
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
