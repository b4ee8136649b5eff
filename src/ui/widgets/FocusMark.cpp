#include "ui/widgets/FocusMark.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void drawFocusMark(QPainter& painter, const QWidget* widget, const QRect& area) {
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.rect = area;
    // The style draws the frame only for a focus that the keyboard can move; ours always can.
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    option.backgroundColor = widget->palette().color(widget->backgroundRole());
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
}
