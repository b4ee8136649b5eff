#pragma once

#include <QStyledItemDelegate>

// The rows of a drop-down list's opened list, each as high as DropDownList::kItemHeight.
class FixedRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
