#pragma once

#include "ui/widgets/ElidingLabel.h"

// A label that reports the press and the click of the mouse: the product page's value labels and
// the product picture. A label made a tab stop (`setTabStop`) takes the focus from Tab and from a
// click (before the press reaches it), shows a focus mark while it has it, and takes Return,
// Space or F2 as `activated`, as a click.
class ClickLabel : public ElidingLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    void setTabStop(bool tabStop) { setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus); }
    bool isTabStop() const { return focusPolicy() & Qt::TabFocus; }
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
    QString caption_;
};
