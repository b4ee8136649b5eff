#pragma once

#include "ui/ElidingLabel.h"

// A label that reports the press and the click of the mouse: the product page's value labels and
// the product picture. With `setTakesFocusOnClick`, a press moves the focus to it, as Qt's click
// focus would; the label itself keeps no focus policy, because Qt gives a focusable label a whole
// text document to lay out and draw its text.
class ClickLabel : public ElidingLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    void setTakesFocusOnClick(bool takes) { takesFocusOnClick_ = takes; }

signals:
    void mouseDown();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    bool takesFocusOnClick_ = false;
};
