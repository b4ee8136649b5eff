// A menu as one self-contained HTML page, for the people who approve a menu by looking at it:
// every product as a card with its picture, names and settings as the editor shows them, the user
// groups with their members, the lanes of every entry and the image list. Beside a second menu,
// every difference that `cbrtool diff` lists is marked where it shows, with that menu's value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"

struct SheetMenu {
    std::string fileName;  // as the page names the file
    const ProductLibrary& library;
    const ProductGroups_Tag& groups;
    const ImageList& images;
    // The file as it was read, for its size and SHA-256; none when the page is not to give them.
    const std::vector<std::uint8_t>* bytes = nullptr;
};

struct SheetOptions {
    // The cards of the enabled products alone (beside A: those enabled in either menu).
    bool enabledOnly = false;
    // When the page was made, as it says it: "2026-12-20T14:31:09Z"; empty for no date.
    std::string madeAt;
};

// The page of `menu`, with its names in `language` first: the file's size, SHA-256 and summary with
// what the editor would refuse in it, the date the page was made, and every product, group, lane
// and picture. With `before` ("A"), the page is that
// of `menu` ("B") and every difference from A is marked: at the field or picture it concerns,
// with A's value beside it, and a difference that shows nowhere on the page (a header offset, a
// reserved byte) in a list at the top. The page needs no script and no other file.
std::string menuSheet(const SheetMenu& menu, std::uint8_t language, const SheetMenu* before = nullptr,
                      const SheetOptions& options = {});

// The language whose name (as the editor's language lists show it, letter case aside) is `name`;
// -1 for none.
int sheetLanguage(const std::string& name);
