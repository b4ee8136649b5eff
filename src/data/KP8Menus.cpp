#include "data/KP8Menus.h"

#include <cstring>

#include "convert/Utf8Fields.h"

namespace {

ProductLibrary productLibrary_l;
ProductGroups_Tag productGroups_l;

// Copies a built-in UTF-16 entry into a name field. The built-in texts all fit their fields.
template <std::size_t W, std::size_t N>
void storeBuiltInName(char (&field)[W], const char16_t (&entry)[N]) {
    Utility_storeNameField(field, std::u16string_view(entry));  // zero-fills the whole field first
}

// The default library over `library`, record by record; the reserved image-record slots only when
// `withSlots`.
void copyDefaultRecords(ProductLibrary& library, bool withSlots) {
    const ProductLibrary& defaults = KP8Menus_defaultLibrary();
    library.header = defaults.header;
    library.config = defaults.config;
    std::memcpy(library.products, defaults.products, sizeof library.products);
    if (withSlots) std::memcpy(library.iconSlots, defaults.iconSlots, sizeof library.iconSlots);
    library.laneProduct = defaults.laneProduct;
}

void loadDefaultNames(ProductLibrary& library, ProductGroups_Tag& groups) {
    for (int i = 0; i < kProductCount; ++i)
        std::memcpy(library.products[i].name, defaultProductNameFields[i].data(), sizeof library.products[i].name);
    groups.groupCount = 3;
    for (int slot = 0; slot < kGroupSlotCount; ++slot) groups.groupOn[slot] = 0;
    std::memcpy(groups.groupName, defaultGroupNameFields.data(), sizeof groups.groupName);
}

}  // namespace

ProductLibrary* KP8Menus_getProductsMenu() { return &productLibrary_l; }
ProductGroups_Tag* KP8Menus_getProductGroups() { return &productGroups_l; }

void KP8Menus_loadDefaultLibrary(ProductLibrary& library, ProductGroups_Tag& groups) {
    copyDefaultRecords(library, true);
    loadDefaultNames(library, groups);
}

void KP8Menus_setAllRecipesName(ProductGroups_Tag& groups) {
    for (int lang = 0; lang < kLanguageCount; ++lang)
        storeBuiltInName(groups.groupName[lang][0], allRecipesNames[lang]);
}

// The working library starts all zero, as the default's reserved image-record slots are: the first
// load, at start-up, leaves those 393 KB alone instead of faulting them in to write zeros.
void KP8Menus_loadDefaultLibrary() {
    static bool slotsAsTheProcessStarted = true;
    copyDefaultRecords(productLibrary_l, !slotsAsTheProcessStarted);
    slotsAsTheProcessStarted = false;
    loadDefaultNames(productLibrary_l, productGroups_l);
}
void KP8Menus_setAllRecipesName() { KP8Menus_setAllRecipesName(productGroups_l); }
