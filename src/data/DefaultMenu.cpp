// The built-in default menu: parameters of the 40 products, default names and group names.
#include "data/KP8Menus.h"

#include <cstring>

#include "convert/Utf8Fields.h"

namespace {

struct DefaultParameters {
    std::uint16_t holdTime;
    std::uint16_t cookTime;
    std::uint16_t cookTemp;  // Fahrenheit, the unit of the default configuration
    std::uint8_t cookFlex;
    std::uint8_t imageIndex;
    std::uint8_t productEnabled;
    std::uint8_t aifEnabled;
    std::uint16_t drainTimer;
    std::uint16_t basketOption;
};

constexpr DefaultParameters kProducts1To17[17] = {
    {7200, 180, 350, 5, 1, 1, 0, 30, 2},   //  1
    {1800, 55, 350, 5, 2, 1, 0, 30, 2},    //  2
    {7200, 40, 350, 5, 3, 1, 0, 30, 1},    //  3
    {0, 40, 350, 5, 4, 1, 0, 10, 2},       //  4
    {14400, 360, 350, 5, 5, 1, 0, 30, 2},  //  5
    {3600, 150, 350, 0, 6, 1, 0, 30, 1},   //  6
    {0, 40, 350, 0, 7, 1, 0, 60, 0},       //  7
    {0, 40, 350, 0, 8, 1, 0, 60, 0},       //  8
    {0, 55, 350, 0, 9, 1, 0, 30, 2},       //  9
    {1800, 180, 350, 5, 10, 1, 0, 30, 2},  // 10
    {1800, 90, 350, 0, 11, 1, 0, 30, 2},   // 11
    {2700, 180, 350, 0, 12, 1, 0, 30, 1},  // 12
    {1200, 180, 350, 0, 0, 1, 0, 30, 1},   // 13
    {1800, 55, 350, 0, 0, 1, 0, 30, 2},    // 14
    {1800, 55, 350, 0, 0, 1, 0, 30, 0},    // 15
    {3600, 40, 350, 0, 0, 1, 0, 30, 2},    // 16
    {1800, 150, 350, 0, 0, 1, 0, 30, 2},   // 17
};
constexpr DefaultParameters kProducts18To20 = {0, 0, 32, 4, 0, 0, 0, 30, 2};
constexpr DefaultParameters kProducts21To40 = {0, 0, 32, 4, 0, 0, 1, 30, 2};

// Sets what is not zero in the default library: `library` starts all zero.
void fillDefaultLibrary(ProductLibrary& library) {
    library.header.crc = 0xFFFF;
    library.config.crc = 0xFFFF;
    library.config.imageCount = 40;
    library.config.languageCount = kLanguageCount;
    for (int i = 0; i < kLanguageCount; ++i) library.config.languageOrder[i] = static_cast<std::uint8_t>(i);
    library.config.temperatureUnit = 1;
    for (int i = 0; i < kProductCount; ++i) {
        const DefaultParameters& d = i < 17 ? kProducts1To17[i] : i < 20 ? kProducts18To20 : kProducts21To40;
        Product& p = library.products[i];
        p.crc = 0xFFFF;
        p.productIndex = static_cast<std::uint8_t>(i);
        p.holdTime = d.holdTime;
        p.cookTime = d.cookTime;
        p.cookTemp = d.cookTemp;
        p.cookFlex = d.cookFlex;
        p.imageIndex = d.imageIndex;
        p.productEnabled = d.productEnabled;
        p.aifEnabled = d.aifEnabled;
        p.drainTimer = d.drainTimer;
        p.basketOption = d.basketOption;
    }
}

}  // namespace

// Filled where it lies: static storage starts as zeros, so the 393 KB of reserved image-record
// slots, all zero in the default, are never written and cost start-up no memory.
const ProductLibrary& KP8Menus_defaultLibrary() {
    static ProductLibrary defaultLibrary_l;
    static const bool filled = (fillDefaultLibrary(defaultLibrary_l), true);
    (void)filled;
    return defaultLibrary_l;
}

// Products 1-17 in every language; 18-40 have no names. Our own texts, in unaccented capitals
// because the display has no accented letters: two lines of at most 9 characters (7 in Katakana).
constexpr char16_t defaultProductNames[kProductCount][kLanguageCount][kProductNameWidth] = {
#include "default_product_names.inc"
};

constexpr char16_t defaultMenuNames[kGroupSlotCount][kLanguageCount][kGroupNameWidth] = {
    {},  // slot 0, the all-recipes group, gets its names at every save
    {u"BREAKFAST", u"PT-DEJNR", u"PT-DEJNR", u"DESAYUNO", u"CAFE MAN.", u"FRUHSTUCK", u"FRUKOST", u"ЗАВТРАК",
     u"COLAZIONE", u"朝食\nチキン"},
    {u"LUNCH", u"DEJEUNER", u"DEJEUNER", u"ALMUERZO", u"ALMOCO", u"MITTAG", u"LUNCH", u"ОБЕД\u200B", u"PRANZO",
     u"ランチ"},
    {u"CHANGEOVER", u"CHANGMNT", u"CHANGMNT", u"CAMBIO", u"TROCAR", u"WECHSEL", u"OVERLAMNA", u"СМЕНАМЕНЮ", u"CAMBIO",
     u"チェンジオーバー"},
};

// The same names as their fields hold them: encoded when the program is compiled, so that loading
// the default menu copies them.
constexpr DefaultProductNameFields defaultProductNameFields = [] {
    DefaultProductNameFields fields{};
    for (int product = 0; product < kProductCount; ++product)
        for (int lang = 0; lang < kLanguageCount; ++lang)
            fields[product][lang] = Utility_nameField<kProductNameWidth>(defaultProductNames[product][lang]);
    return fields;
}();

constexpr DefaultGroupNameFields defaultGroupNameFields = [] {
    DefaultGroupNameFields fields{};
    for (int slot = 0; slot < kGroupSlotCount; ++slot)
        for (int lang = 0; lang < kLanguageCount; ++lang)
            fields[lang][slot] = Utility_nameField<kGroupNameWidth>(defaultMenuNames[slot][lang]);
    return fields;
}();

const char16_t allRecipesNames[kLanguageCount][kGroupNameWidth] = {
    u"ALL RECIPE", u"TOUTE RECETTE", u"TOUTE RECETTE", u"TODAS LAS RECETAS", u"TODA RECEITAS",
    u"ALLE REZEP", u"VARJE RECEPT",  u"ВСЕ РЕЦЕПТЫ",   u"TUTTE LE RICETTE",  u"すべてのレシピ",
};

const char* const languageNames[kLanguageCount] = {
    "English", "French",  "French Canadian", "Spanish", "Portuguese",
    "German",  "Swedish", "Russian",         "Italian", "Katakana",
};
