#include "ui/widgets/RowLineDelegate.h"

#include <QPainter>

void RowLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // The line is the cell's last row of pixels.
    const QRect& cell = option.rect;
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), option.palette.color(QPalette::Mid));
}
