#include "ui/ClickLabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(QWidget* parent) : ElidingLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (takesFocusOnClick_) setFocus(Qt::MouseFocusReason);
    pressed_ = event->button() == Qt::LeftButton;
    emit mouseDown();
    ElidingLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    ElidingLabel::mouseReleaseEvent(event);
    // Emitted last, so a slot finds the press already reset and the base class done.
    if (click) emit clicked();
}
