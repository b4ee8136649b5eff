#pragma once

#include "ui/widgets/ElidingLabel.h"

// A label that reports the press and the click of the mouse: the product page's value labels and
// the product picture. With `setTakesFocusOnClick`, a press moves the focus to it, as Qt's click
// focus would; the label itself keeps no focus policy, because Qt gives a focusable label a whole
// text document to lay out and draw its text. A label made a tab stop (`setTabStop`) is one all
// the same: the window's Tab takes it in (frmMain), it shows a focus mark while it has the focus,
// and Return, Space or F2 on it is `activated`, as a click is.
class ClickLabel : public ElidingLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    void setTakesFocusOnClick(bool takes) { takesFocusOnClick_ = takes; }
    void setTabStop(bool tabStop) { tabStop_ = tabStop; }
    bool isTabStop() const { return tabStop_; }
    // What the label stands for, for a screen reader: its caption on the page ("Cook Temp").
    void setCaption(const QString& caption) { caption_ = caption; }
    const QString& caption() const { return caption_; }
    // Does what Return on it does (a screen reader pressing it).
    void activate() { emit activated(); }

signals:
    void mouseDown();
    void clicked();
    // Return, Space or F2 while the label has the focus.
    void activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
    bool takesFocusOnClick_ = false;
    bool tabStop_ = false;
    QString caption_;
};
