// What the window shows beyond the menu itself: the page in view, the input language, the product
// and the group shown. The frame, the pages and the document share one; no page asks another.
#pragma once

#include <QObject>

enum class MenuPage { Products, Groups, Lanes };

class MenuSelection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The page in view; the frame sets it whenever it shows a page.
    MenuPage page() const { return page_; }
    void setPage(MenuPage page) { page_ = page; }
    // The language in which every page shows and takes names.
    int currentInputLanguage() const { return currentInputLanguage_; }
    void setCurrentInputLanguage(int language) { currentInputLanguage_ = language; }
    // The product the product page shows.
    int currentProduct() const { return currentProduct_; }
    void setCurrentProduct(int product) { currentProduct_ = product; }
    // The group shown, by its position in the list of groups: the groups page's selected row, or
    // the lanes page's selected entry, whose all-recipes entry comes after the last group; -1
    // while the lanes page's list has no selection. Setting it shows nothing (showGroup does).
    int currentGroup() const { return currentGroup_; }
    void setCurrentGroup(int position) { currentGroup_ = position; }
    // The 1-based entry the lanes page shows; 0 until the page was first shown.
    int SelectLaneGroup() const { return SelectLaneGroup_; }
    void setSelectLaneGroup(int entry) { SelectLaneGroup_ = entry; }

    // Shows the group at `position`: the groups page loads it into its controls and the lanes
    // page gives its lane lists the group's candidates, whichever page made the choice. Told
    // even when it is the group shown already.
    void showGroup(int position) {
        setCurrentGroup(position);
        emit groupShown();
    }

signals:
    void groupShown();

private:
    MenuPage page_ = MenuPage::Products;
    int currentInputLanguage_ = 0;
    int currentProduct_ = 0;
    int currentGroup_ = 0;
    int SelectLaneGroup_ = 0;
};
