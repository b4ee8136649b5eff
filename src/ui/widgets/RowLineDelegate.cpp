#include "ui/widgets/RowLineDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <optional>

#include "ui/widgets/ShapedLine.h"

void RowLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) {
        QStyledItemDelegate::paint(painter, option, index);
        drawRowLine(*painter, option.rect, option.palette.color(QPalette::Mid));
    } else {
        paintTextCell(painter, opt);
    }
}

void RowLineDelegate::paintTextCell(QPainter* painter, const QStyleOptionViewItem& opt) {
    // Drawn as the style draws a cell of text, but with the text laid out once.
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    painter->save();
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    painter->setPen(
        opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    const int flags = int(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    // Shaped once: the layout that shows the text fits also draws it. Text that does not fit
    // is cut with an ellipsis.
    std::optional<ShapedLine> line;
    if (opt.direction == Qt::LeftToRight && painter->layoutDirection() == Qt::LeftToRight &&
        ShapedLine::handles(opt.text))
        line.emplace(opt.text, opt.font, painter->device());
    if (line && line->fitsIn(textRect.width())) line->draw(*painter, textRect, flags);
    else if (!opt.text.isEmpty())
        painter->drawText(textRect, flags,
                          QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width()));
    painter->restore();
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup focusGroup =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor =
            opt.palette.color(focusGroup, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    drawRowLine(*painter, opt.rect, opt.palette.color(QPalette::Mid));
}

// A line of one pixel along the cell's bottom edge. Where the painter draws such a line exactly
// as it fills a rectangle one pixel high (no transform beyond a shift, no antialiasing, one
// device pixel to a pixel), it is filled: the pen's line takes a stroker set up for each cell.
void RowLineDelegate::drawRowLine(QPainter& painter, const QRect& cell, const QColor& colour) {
    const QTransform::TransformationType transform = painter.transform().type();
    if (transform <= QTransform::TxTranslate && !painter.testRenderHint(QPainter::Antialiasing) &&
        painter.device()->devicePixelRatioF() == 1) {
        painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), colour);
        return;
    }
    painter.save();
    painter.setPen(colour);
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.restore();
}
