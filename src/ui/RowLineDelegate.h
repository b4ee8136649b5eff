#pragma once

#include <QStyledItemDelegate>

// Draws a line under every row of a list grid: horizontal grid lines only.
class RowLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
