// What the window shows beyond the menu itself: the page in view, the input language, the product
// and the group shown. The frame, the pages and the document share one; no page asks another.
#pragma once

#include <QObject>

enum class MenuPage { Products, Groups, Lanes };

class MenuSelection : public QObject {
    Q_OBJECT
public:
    // What changed() tells of: a part that took a new value, or a group shown (showGroup), which
    // is told even when it is the group shown already.
    enum class Part { Page, InputLanguage, Product, Group, LaneEntry, GroupShown };
    Q_ENUM(Part)

    using QObject::QObject;

    // The page in view; the frame sets it whenever it shows a page.
    MenuPage page() const { return page_; }
    void setPage(MenuPage page) { set(page_, page, Part::Page); }
    // The language in which every page shows and takes names.
    int currentInputLanguage() const { return currentInputLanguage_; }
    void setCurrentInputLanguage(int language) { set(currentInputLanguage_, language, Part::InputLanguage); }
    // The product the product page shows.
    int currentProduct() const { return currentProduct_; }
    void setCurrentProduct(int product) { set(currentProduct_, product, Part::Product); }
    // The group shown, by its position in the list of groups: the groups page's selected row, or
    // the lanes page's selected entry, whose all-recipes entry comes after the last group; -1
    // while the lanes page's list has no selection. Setting it shows nothing (showGroup does).
    int currentGroup() const { return currentGroup_; }
    void setCurrentGroup(int position) { set(currentGroup_, position, Part::Group); }
    // The 1-based entry the lanes page shows; 0 until the page was first shown.
    int SelectLaneGroup() const { return SelectLaneGroup_; }
    void setSelectLaneGroup(int entry) { set(SelectLaneGroup_, entry, Part::LaneEntry); }

    // Shows the group at `position`: the groups page loads it into its controls and the lanes
    // page gives its lane lists the group's candidates, whichever page made the choice.
    void showGroup(int position) {
        setCurrentGroup(position);
        emit changed(Part::GroupShown);
    }

signals:
    void changed(MenuSelection::Part part);

private:
    template <typename T>
    void set(T& field, T value, Part part) {
        if (field == value) return;
        field = value;
        emit changed(part);
    }

    MenuPage page_ = MenuPage::Products;
    int currentInputLanguage_ = 0;
    int currentProduct_ = 0;
    int currentGroup_ = 0;
    int SelectLaneGroup_ = 0;
};
