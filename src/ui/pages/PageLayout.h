// The pages' controls at their design positions, and the styles the pages share.
//
// Every page is laid out for a client area of 588 x 700. When the window is resized, a control keeps
// its distance from the top and moves sideways by half the change of width, so the layout stays
// centred; the two tall grids also take up the change of height.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <vector>

class ElidingLabel;
class LinkLabel;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

constexpr int kDesignWidth = 588;
constexpr int kDesignHeight = 700;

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

// A page of the window: it fills the window's client area and keeps its controls placed.
class LaidOutPage : public QWidget {
    Q_OBJECT
public:
    // An opaque panel over the whole client area, named `name`.
    LaidOutPage(const char* name, QWidget* parent);
    // Gives the page `size` and puts every control where it belongs at once, shown or not.
    void fitTo(QSize size);

protected:
    // After the controls were placed: what follows them (an open editor) goes along.
    virtual void laidOut() {}
    PageLayout layout_;
};

// The shared control styles; each control gets its object name and is placed on `page`.
namespace PageControls {
// "MENU PRODUCTS": bold, boxed, centred.
QLabel* sectionHeader(PageLayout& layout, QWidget* page, const char* name, const QString& text, const QRect& r);
// "Cook Temp": bold, boxed, left-aligned, cut with an ellipsis when too long.
ElidingLabel* captionLabel(PageLayout& layout, QWidget* page, const char* name, const QString& text, const QRect& r);
// A drop-down list that cannot be typed into, in the page's font.
QComboBox* dropDown(PageLayout& layout, QWidget* page, const char* name, const QRect& r);
// A list grid with its column widths.
QTableWidget* listGrid(PageLayout& layout, QWidget* page, const char* name, const QRect& r,
                       std::initializer_list<int> widths, PageLayout::Anchor anchor = PageLayout::Anchor::Top);
// A boxed panel, 23 high, holding two radio buttons; the second at `secondX` in the panel.
QFrame* radioPair(PageLayout& layout, QWidget* page, const char* name, const QRect& r, QRadioButton*& first,
                  const char* firstName, const QString& firstText, QRadioButton*& second, const char* secondName,
                  const QString& secondText, int secondX);
// A bold button of 101 x 28 at (x, y).
QPushButton* button(PageLayout& layout, QWidget* page, const char* name, const QString& text, int x, int y);
// A page link in bold; an empty size fits the link's text.
LinkLabel* pageLink(PageLayout& layout, QWidget* page, const char* name, const QString& text, QPoint at,
                    QSize size = QSize());
// The ten languages, in index order.
QStringList languageItems();
}  // namespace PageControls
