// The working menu and the menu the program carries built in.
#pragma once

#include <array>

#include "data/MenuRecords.h"

// The one working library and groups record of the process; every call returns the same object.
ProductLibrary* KP8Menus_getProductsMenu();
ProductGroups_Tag* KP8Menus_getProductGroups();

// Fills both working records with the built-in default menu. The groups record's crc and its
// reserved bytes keep what they held (zero at start-up, else what the last file left there).
void KP8Menus_loadDefaultLibrary();
// Writes the localized all-recipes names into group slot 0 of the working groups record.
void KP8Menus_setAllRecipesName();

// The same two operations on records of the caller's choosing (the working ones above use them).
void KP8Menus_loadDefaultLibrary(ProductLibrary& library, ProductGroups_Tag& groups);
void KP8Menus_setAllRecipesName(ProductGroups_Tag& groups);

// The built-in tables.
const ProductLibrary& KP8Menus_defaultLibrary();
extern const char16_t defaultProductNames[kProductCount][kLanguageCount][kProductNameWidth];
extern const char16_t defaultMenuNames[kGroupSlotCount][kLanguageCount][kGroupNameWidth];
extern const char16_t allRecipesNames[kLanguageCount][kGroupNameWidth];
// The default product and group names as their fields hold them, laid out as the records' fields
// (Product::name of each product; ProductGroups_Tag::groupName).
using DefaultProductNameFields =
    std::array<std::array<std::array<char, kProductNameWidth>, kLanguageCount>, kProductCount>;
using DefaultGroupNameFields =
    std::array<std::array<std::array<char, kGroupNameWidth>, kGroupSlotCount>, kLanguageCount>;
extern const DefaultProductNameFields defaultProductNameFields;
extern const DefaultGroupNameFields defaultGroupNameFields;
static_assert(sizeof(DefaultProductNameFields::value_type) == sizeof(Product::name));
static_assert(sizeof(DefaultGroupNameFields) == sizeof(ProductGroups_Tag::groupName));

// The English names of the ten languages, in language order.
extern const char* const languageNames[kLanguageCount];
