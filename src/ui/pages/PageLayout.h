// The pages' controls at their design positions.
//
// Every page is laid out for a client area of 588 x 700. When the window is resized, a control keeps
// its distance from the top and moves sideways by half the change of width, so the layout stays
// centred; the two tall grids also take up the change of height.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

constexpr int kDesignWidth = 588;
constexpr int kDesignHeight = 700;
// The menu strip lies over the top of every page: the pages' controls start below it.
constexpr int kMenuStripHeight = 24;
// The least height of the window's client area: 531 outside, in a standard frame.
constexpr int kLeastHeight = 531 - 39;

class PageLayout {
public:
    enum class Anchor { Top, TopAndBottom };

    // Places `widget` at its design rectangle and keeps it placed.
    template <typename W>
    W* place(W* widget, const QRect& design, Anchor anchor = Anchor::Top) {
        add(widget, design, anchor);
        return widget;
    }
    // Puts every placed control where it belongs on a page of `width` x `height`.
    void apply(int width, int height) const;

private:
    void add(QWidget* widget, const QRect& design, Anchor anchor);
    struct Placement {
        QWidget* widget;
        QRect design;
        Anchor anchor;
    };
    std::vector<Placement> placements_;
};

// A page of the window: it fills the window (PageArea places it) and keeps its controls placed.
class LaidOutPage : public QWidget {
    Q_OBJECT
public:
    // An opaque panel over the whole client area, named `name`.
    LaidOutPage(const char* name, QWidget* parent);
    // Gives the page `size` and puts every control where it belongs at once, shown or not.
    void fitTo(QSize size);
    // Whether the page is the one in view. The pages lie one over the other and the lanes page is
    // never hidden, so being shown is not being in view: a screen reader is told this instead.
    void setInView(bool inView);
    bool isInView() const { return inView_; }

protected:
    // After the controls were placed: what follows them (an open editor) goes along.
    virtual void laidOut() {}
    PageLayout layout_;

private:
    bool inView_ = false;
};
