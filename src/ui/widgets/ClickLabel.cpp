#include "ui/widgets/ClickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/ButtonKeys.h"
#include "ui/widgets/FocusMark.h"

ClickLabel::ClickLabel(QWidget* parent) : ElidingLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    emit mouseDown();
    ElidingLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    ElidingLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (isTabStop() && isPlainKey(event) &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_F2)) {
        event->accept();
        emit activated();
        return;
    }
    ElidingLabel::keyPressEvent(event);
}

// QLabel draws no focus mark of its own.
void ClickLabel::paintEvent(QPaintEvent* event) {
    ElidingLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusMark(painter, this, contentsRect().adjusted(1, 1, -1, -1));
    }
}
