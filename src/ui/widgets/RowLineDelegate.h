#pragma once

#include <QStyledItemDelegate>

// Draws each cell as the style does and a line under it: the list grids show horizontal grid
// lines only.
class RowLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
