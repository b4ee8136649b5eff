// What the editor would refuse in a menu that the file holds all the same: the rules of the
// editor's value entry, name boxes, groups page, lanes page and save, applied to every value as
// if it were entered now. build warns of these (or refuses them with --strict), check reports
// them, and copy-product refuses a product that has one.
#pragma once

#include <string>
#include <vector>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"

struct MenuFinding {
    std::string path;  // where, as the dump names it: "products[3].cookTemp"
    std::string text;  // what and why: "600: Value is out of valid range! ..."
    std::string line() const { return path + ": " + text; }
};

// Every finding of the menu, in the order of the dump.
std::vector<MenuFinding> menuFindings(const ProductLibrary& library, const ProductGroups_Tag& groups,
                                      const ImageList& images);

// The findings of product `index` alone (its values, names, picture, and its names beside the
// other products' names).
std::vector<MenuFinding> productFindings(const ProductLibrary& library, int index, std::size_t imageCount);
