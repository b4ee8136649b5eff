#include "ui/widgets/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "ui/widgets/ElidingLabel.h"
#include "ui/widgets/FocusMark.h"
#include "ui/widgets/ShapedLine.h"

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

LinkLabel::~LinkLabel() = default;

namespace {
QFont underlined(QFont font) {
    font.setUnderline(true);
    return font;
}
}  // namespace

const ShapedLine& LinkLabel::shaped() const {
    if (!shaped_) shaped_ = std::make_unique<ShapedLine>(text_, underlined(font()), this);
    return *shaped_;
}

void LinkLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) shaped_.reset();
    QWidget::changeEvent(event);
}

void LinkLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QSize LinkLabel::sizeHint() const { return {textWidth(), documentLineHeight(font())}; }

// Underlining changes no advance.
int LinkLabel::textWidth() const {
    return ShapedLine::handles(text_) ? qCeil(shaped().width()) : qCeil(QFontMetricsF(font()).horizontalAdvance(text_));
}

QRect LinkLabel::linkRect() const {
    const QRect area = contentsRect();
    const int lineHeight = documentLineHeight(font());
    const int top = alignment_ & Qt::AlignVCenter  ? std::max((area.height() - lineHeight) / 2, 0)
                    : alignment_ & Qt::AlignBottom ? std::max(area.height() - lineHeight, 0)
                                                   : 0;
    return {area.x(), area.y() + top, textWidth(), lineHeight};
}

void LinkLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(underlined(font()));
    painter.setPen(palette().color(QPalette::Link));
    const QRect link = linkRect();
    const qreal baseline = link.y() + fontMetrics().ascent();
    if (ShapedLine::handles(text_)) shaped().drawAt(painter, link.x(), baseline);
    else painter.drawText(QPointF(link.x(), baseline), text());
    // Around the text, one pixel out where the label leaves room for it.
    if (hasFocus()) drawFocusMark(painter, this, link.adjusted(-1, 0, 1, 0) & rect());
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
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
