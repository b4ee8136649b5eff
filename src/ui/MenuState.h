// What the pages of the main window and its dialogs share: the working menu, the main image list
// and the window's state. The frame owns it and hands it to each page and dialog.
#pragma once

#include <QString>

#include "convert/Pixels.h"
#include "data/KP8Menus.h"
#include "data/MenuRecords.h"

struct MenuState {
    // The one working menu of the program.
    ProductLibrary& library() const { return *KP8Menus_getProductsMenu(); }
    ProductGroups_Tag& groups() const { return *KP8Menus_getProductGroups(); }

    // The main image list: image 0 is the blank picture; products name theirs by position.
    ImageList lstProductImages;

    int currentInputLanguage = 0;  // the language in which every page shows and takes names
    int currentProduct = 0;        // the product the product page shows
    // On the groups page the selected row; on the lanes page the selected entry's position.
    int currentGroup = 0;
    int SelectLaneGroup = 0;  // 1-based entry the lanes page shows; 0 until it was first shown
    QString menuFileName;     // the file the menu was opened from or last saved to
};
