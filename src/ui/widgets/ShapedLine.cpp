#include "ui/widgets/ShapedLine.h"

#include <QPainter>
#include <QTextLine>

bool ShapedLine::handles(const QString& text) {
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return false;
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9C) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

// The layout drawText makes of one line, left to right: left-aligned in a line too wide to wrap, at the top, its
// height the line's ascent and descent.
ShapedLine::ShapedLine(const QString& text, const QFont& font, const QPaintDevice* device)
    : text_(text), layout_(text, font, device) {
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout_.endLayout();
    advance_ = line.horizontalAdvance();
    naturalWidth_ = line.naturalTextWidth();
    height_ = line.ascent() + line.descent();
}

void ShapedLine::draw(QPainter& painter, const QRect& rect, int flags) const {
    const QRectF r(rect);
    const Qt::Alignment align(flags);
    qreal yoff = 0;
    if (align & Qt::AlignBottom) yoff = r.height() - height_;
    else if (align & Qt::AlignVCenter) yoff = (r.height() - height_) / 2;
    qreal boundsX = 0;
    if (align & Qt::AlignRight) boundsX = r.width() - naturalWidth_;
    else if (align & Qt::AlignHCenter) boundsX = (r.width() - naturalWidth_) / 2;
    qreal xoff = 0;
    if (align & Qt::AlignRight) xoff = r.width() - advance_;
    else if (align & Qt::AlignHCenter) xoff = (r.width() - advance_) / 2;
    // Text that reaches out of the rectangle is clipped to it, unless told not to be.
    const bool clip =
        !(flags & Qt::TextDontClip) && !r.contains(QRectF(r.x() + boundsX, r.y() + yoff, naturalWidth_, height_));
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    layout_.lineAt(0).draw(&painter, QPointF(r.x() + xoff, r.y() + yoff));
    if (clip) painter.restore();
}

void ShapedLine::drawAt(QPainter& painter, qreal x, qreal baseline) const {
    const QTextLine line = layout_.lineAt(0);
    line.draw(&painter, QPointF(x, baseline - line.ascent()));
}
