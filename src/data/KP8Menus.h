// The working menu and the menu the program carries built in.
#pragma once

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

// The English names of the ten languages, in language order.
extern const char* const languageNames[kLanguageCount];
