// The mark a control of our own draws while it has the keyboard focus.
#pragma once

class QPainter;
class QRect;
class QWidget;

// The style's focus frame around `area` of `widget`, as it frames a focused button or list item.
void drawFocusMark(QPainter& painter, const QWidget* widget, const QRect& area);
