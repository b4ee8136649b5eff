#pragma once

#include <QFrame>

class QPainter;

// Draws `frame`'s box when it is a plain box of one pixel, as the style draws one (one-pixel lines
// of the foreground colour along the frame's edges), without the style option and the outline of
// a rectangle it takes the style to get there. False, and nothing drawn, for any other frame.
bool drawPlainBox(QPainter& painter, const QFrame& frame);

// A frame, a plain box of one pixel round its radio buttons, drawn as four strips.
class BoxPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override;
};
