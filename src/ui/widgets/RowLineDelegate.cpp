#include "ui/widgets/RowLineDelegate.h"

#include <QPainter>

#include "ui/widgets/ListGrid.h"

void RowLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // A grid that marks its whole row draws that mark itself, over the cells.
    if (const auto* grid = qobject_cast<const ListGrid*>(option.widget); grid && grid->marksTheRow()) {
        QStyleOptionViewItem unmarked = option;
        unmarked.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, unmarked, index);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    // The line is the cell's last row of pixels.
    const QRect& cell = option.rect;
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), option.palette.color(QPalette::Mid));
}
