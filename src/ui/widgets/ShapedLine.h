#pragma once

#include <QString>
#include <QTextLayout>

class QFont;
class QPaintDevice;
class QPainter;
class QRect;

// One line of plain text shaped once: measured (to tell whether it must be cut) and drawn from the
// same layout, placed exactly where QPainter::drawText(rect, flags, text) places it. Drawing text
// that way shapes it again, and so did measuring it first with QFontMetrics.
class ShapedLine {
public:
    // Whether `text` is a line ShapedLine lays out as drawText would: no line breaks, tabs or
    // length variants, and no white space at either end (drawText and elidedText count that
    // differently).
    static bool handles(const QString& text);

    // `text` must be one that handles() takes; laid out left to right for `device` (a widget, the
    // painter's device).
    ShapedLine(const QString& text, const QFont& font, const QPaintDevice* device);

    const QString& text() const { return text_; }
    // The width the line takes, as QFontMetrics measures it for eliding: its glyphs' advances.
    qreal width() const { return advance_; }
    // The width drawText's layout gives the line (its advances and a last glyph's overhang) and
    // the line's height (its ascent and descent).
    qreal naturalWidth() const { return naturalWidth_; }
    qreal height() const { return height_; }
    // Whether QFontMetrics::elidedText keeps the line whole in `room` pixels: when it is no wider,
    // or a single character (which it never cuts).
    bool fitsIn(int room) const { return advance_ <= room || text_.size() <= 1; }
    // As painter.drawText(rect, flags, text()) draws it with the painter's pen and a left-to-right
    // layout; `flags` take the alignment (left, right, centred; top, bottom, centred) and
    // Qt::TextDontClip.
    void draw(QPainter& painter, const QRect& rect, int flags) const;
    // As painter.drawText(QPointF(x, baseline), text()) draws it.
    void drawAt(QPainter& painter, qreal x, qreal baseline) const;

private:
    QString text_;
    QTextLayout layout_;
    qreal advance_ = 0;
    qreal naturalWidth_ = 0;  // the advances and a last glyph's overhang, which drawText clips by
    qreal height_ = 0;
};
