#include "ui/widgets/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "ui/widgets/ButtonKeys.h"
#include "ui/widgets/FocusMark.h"

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

QFont LinkLabel::linkFont() const {
    QFont underlined = font();
    underlined.setUnderline(true);
    return underlined;
}

void LinkLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QSize LinkLabel::sizeHint() const {
    const QFontMetrics metrics(linkFont());
    return {metrics.horizontalAdvance(text_), metrics.height()};
}

QRect LinkLabel::linkRect() const {
    const QSize text = sizeHint();
    return QStyle::alignedRect(layoutDirection(), alignment_, text, contentsRect()) & contentsRect();
}

void LinkLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(linkFont());
    painter.setPen(palette().color(QPalette::Link));
    const QRect link = linkRect();
    painter.drawText(link, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
    // Around the text, one pixel out where the label leaves room for it.
    if (hasFocus()) drawFocusMark(painter, this, link.adjusted(-1, 0, 1, 0) & rect());
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (isPlainKey(event) && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        emit linkClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    pressedOnLink_ = event->button() == Qt::LeftButton && linkRect().contains(event->position().toPoint());
    QWidget::mousePressEvent(event);
    if (pressedOnLink_) event->accept();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    if (linkRect().contains(event->position().toPoint())) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool follow =
        pressedOnLink_ && event->button() == Qt::LeftButton && linkRect().contains(event->position().toPoint());
    pressedOnLink_ = false;
    QWidget::mouseReleaseEvent(event);
    if (follow) {
        event->accept();
        emit linkClicked();
    }
}
