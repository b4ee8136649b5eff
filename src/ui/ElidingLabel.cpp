#include "ui/ElidingLabel.h"

#include <QPainter>
#include <QStyle>
#include <QtMath>

// Where QLabel lays out its text: inside the frame and the margin, and past the indent on the
// side the text is aligned to.
QRect ElidingLabel::textRect() const {
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int m = indent();
    // A negative indent means that none was set. A framed label then takes half the width of an x
    // less the margin: an x of 8 pixels and a margin of 1 give 8 / 2 - 1 = 3. Without a frame m
    // stays negative and the rectangle is not moved.
    if (m < 0 && frameWidth() > 0) m = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (m > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (align & Qt::AlignLeft) r.setLeft(r.left() + m);
        if (align & Qt::AlignRight) r.setRight(r.right() - m);
        if (align & Qt::AlignTop) r.setTop(r.top() + m);
        if (align & Qt::AlignBottom) r.setBottom(r.bottom() - m);
    }
    return r;
}

QString ElidingLabel::shownText() const {
    if (!pixmap().isNull()) return text();
    const QFontMetrics metrics = fontMetrics();
    const int width = textRect().width();
    QStringList lines = text().split(QLatin1Char('\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    const bool fits = shown == text();
    if (fits && (!documentLineLayout_ || !pixmap().isNull() || text().isEmpty())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (fits) drawLinesAsDocument(painter, align);
    else style()->drawItemText(&painter, textRect(), int(align), palette(), isEnabled(), shown, foregroundRole());
}
int documentLineHeight(const QFont& font) {
    const QFontMetricsF metrics(font);
    return qCeil(metrics.ascent() + metrics.descent() + metrics.leading());
}

// QLabel places a text document's block at the top of the pixel where its centred (or
// bottom-aligned) position falls.
void ElidingLabel::drawLinesAsDocument(QPainter& painter, Qt::Alignment align) const {
    const QRect area = textRect();
    const int lineHeight = documentLineHeight(font());
    const QStringList lines = text().split(QLatin1Char('\n'));
    const qreal blockHeight = qreal(lineHeight) * lines.size();
    qreal offset = 0;
    if (align & Qt::AlignVCenter) offset = std::max((area.height() - blockHeight) / 2, qreal(0));
    else if (align & Qt::AlignBottom) offset = std::max(area.height() - blockHeight, qreal(0));
    int top = qFloor(area.y() + offset);
    const int flags = int(align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip;
    for (const QString& line : lines) {
        if (!line.isEmpty())
            style()->drawItemText(&painter, QRect(area.x(), top, area.width(), lineHeight), flags, palette(), isEnabled(),
                                  line, foregroundRole());
        top += lineHeight;
    }
}
