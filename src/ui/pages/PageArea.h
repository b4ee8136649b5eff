// Where the pages lie, under the menu strip. A page fills the window; where the window is smaller
// than the page as designed (a small screen, a large scale, the window's least size), the pages keep
// their designed size and scroll inside the window, the menu strip staying in view, and the
// control that takes the keyboard is scrolled into view.
#pragma once

#include <QScrollArea>
#include <vector>

class LaidOutPage;

class PageArea final : public QScrollArea {
    Q_OBJECT
public:
    explicit PageArea(QWidget* parent);

    // What the pages are made in.
    QWidget* stack() const { return stack_; }
    // `page`, made in stack(), is laid out with the others from now on.
    void add(LaidOutPage* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut(LaidOutPage* page);
    void keepInView(QWidget* focused);

    QWidget* stack_;
    std::vector<LaidOutPage*> pages_;
};
