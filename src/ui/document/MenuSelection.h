// What the window shows beyond the menu itself: the page in view, the input language, the product
// and the group shown. The frame, the pages and the document share one; no page asks another.
#pragma once

#include <QObject>

enum class MenuPage { Products, Groups, Lanes };

class MenuSelection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    MenuPage page = MenuPage::Products;  // set by the frame whenever it shows a page
    int currentInputLanguage = 0;        // the language in which every page shows and takes names
    int currentProduct = 0;              // the product the product page shows
    // The group shown, by its position in the list of groups: the groups page's selected row, or
    // the lanes page's selected entry, whose all-recipes entry comes after the last group; -1
    // while the lanes page's list has no selection.
    int currentGroup = 0;
    int SelectLaneGroup = 0;  // 1-based entry the lanes page shows; 0 until it was first shown

    // Shows the group at `position`: the groups page loads it into its controls and the lanes
    // page gives its lane lists the group's candidates, whichever page made the choice.
    void showGroup(int position) {
        currentGroup = position;
        emit groupShown(position);
    }

signals:
    void groupShown(int position);
};
