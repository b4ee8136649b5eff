#include "ui/widgets/PlainBox.h"

#include <QPainter>

bool drawPlainBox(QPainter& painter, const QFrame& frame) {
    // The colour group the style takes: the one of a widget disabled, or in a window not active.
    const QPalette::ColorGroup group = !frame.isEnabled()       ? QPalette::Disabled
                                       : frame.isActiveWindow() ? QPalette::Active
                                                                : QPalette::Inactive;
    const QColor colour = frame.palette().color(group, frame.foregroundRole());
    if (frame.frameShape() != QFrame::Box || frame.frameShadow() != QFrame::Plain || frame.lineWidth() != 1 ||
        colour.alpha() != 255 || painter.device()->devicePixelRatioF() != 1)
        return false;
    const QRect r = frame.frameRect();
    if (r.isEmpty()) return true;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    return true;
}

void BoxPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!drawPlainBox(painter, *this)) drawFrame(&painter);
}
