/*
 * Keeps the inherited width, which DropDownList measures for its popup, and replaces the height.
 */
#include "ui/FixedRowDelegate.h"

#include "ui/DropDownList.h"

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), DropDownList::kItemHeight};
}
