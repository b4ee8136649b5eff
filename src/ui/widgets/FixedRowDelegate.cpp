#include "ui/widgets/FixedRowDelegate.h"

#include "ui/widgets/DropDownList.h"

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), DropDownList::kItemHeight};
}
