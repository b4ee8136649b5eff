#pragma once

#include <QStyledItemDelegate>

// Draws a line under every row of a list grid: horizontal grid lines only.
class RowLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell of plain text, `option` filled in for it as the delegate fills it in from the model,
    // drawn as the style draws one, its line under it included.
    static void paintTextCell(QPainter* painter, const QStyleOptionViewItem& option);
    // The line under a cell, as QPainter::drawLine draws it in `colour`.
    static void drawRowLine(QPainter& painter, const QRect& cell, const QColor& colour);
};
