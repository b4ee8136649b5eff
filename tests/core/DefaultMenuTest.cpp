#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "convert/KP8CharSet.h"
#include "convert/Utf8Fields.h"
#include "data/KP8Menus.h"

namespace {

TEST(DefaultProductNames, EveryNameKeepsTheDisplayLimits) {
    int twoLine = 0;
    for (int product = 0; product < kProductCount; ++product) {
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            const std::u16string name = defaultProductNames[product][lang];
            SCOPED_TRACE("product " + std::to_string(product + 1) + ", language " + std::to_string(lang));
            // Indexes from 17 on, which are products 18 and up, have no default name in any
            // language.
            if (product >= 17) {
                EXPECT_TRUE(name.empty());
                continue;
            }
            ASSERT_FALSE(name.empty());
            const std::size_t lineFeed = name.find(u'\n');
            // Without a line feed, find returns npos and substr takes the whole name, so a
            // one-line name passes through the same checks with an empty second line.
            const std::u16string first = name.substr(0, lineFeed);
            const std::u16string second = lineFeed == std::u16string::npos ? u"" : name.substr(lineFeed + 1);
            const std::size_t perLine = lang == LangKatakana ? 7 : 9;
            EXPECT_EQ(second.find(u'\n'), std::u16string::npos) << "more than two lines";
            EXPECT_FALSE(first.empty());
            EXPECT_LE(first.size(), perLine);
            EXPECT_LE(second.size(), perLine);
            // Two lines of 9 and the line feed make 19.
            EXPECT_LE(name.size(), 19u);
            // The byte limit is separate from the character limit. Two full Cyrillic lines take 18
            // x 2 + 1 = 37 bytes and just fit, but two full Katakana lines of 7 would take 14 x 3
            // + 1 = 43, so a name can keep its line lengths and still be too long.
            EXPECT_LE(Utility_encodeUtf8(name).size(), 37u);
            EXPECT_EQ(name.find(u'\r'), std::u16string::npos);
            // The line feed is skipped because it is a line separator and not part of the display
            // set.
            for (char16_t c : name)
                if (c != u'\n') {
                    EXPECT_TRUE(KP8CharSet_isCharMapped(c, static_cast<std::uint8_t>(lang))) << int(c);
                }
            twoLine += lineFeed != std::u16string::npos;
        }
    }
    // With ten languages the 17 named products give 170 names, so more than half must have a
    // second line.
    EXPECT_GT(twoLine, 85) << "most default names are meant to use both lines";
}

TEST(DefaultMenu, WorkingRecordsAreOneObjectEach) {
    // Other tests keep a reference across a reload and expect to see the new contents through it,
    // which works only if the getters return the same object on each call.
    EXPECT_EQ(KP8Menus_getProductsMenu(), KP8Menus_getProductsMenu());
    EXPECT_EQ(KP8Menus_getProductGroups(), KP8Menus_getProductGroups());
}

TEST(DefaultMenu, LoadsProductsConfigurationAndLanes) {
    KP8Menus_loadDefaultLibrary();
    const ProductLibrary& lib = *KP8Menus_getProductsMenu();
    const ProductLibrary& def = KP8Menus_defaultLibrary();

    EXPECT_EQ(lib.header.crc, 0xFFFF);
    EXPECT_EQ(lib.config.crc, 0xFFFF);
    EXPECT_EQ(lib.config.imageCount, 40);
    EXPECT_EQ(lib.config.languageCount, 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lib.config.languageOrder[i], i);
    EXPECT_EQ(lib.config.temperatureUnit, 1);

    LaneProduct zero{};
    EXPECT_EQ(std::memcmp(&lib.laneProduct, &zero, sizeof zero), 0);
    Icon zeroIcon{};
    for (const Icon& slot : lib.iconSlots) EXPECT_EQ(std::memcmp(&slot, &zeroIcon, sizeof zeroIcon), 0);

    for (int i = 0; i < kProductCount; ++i) {
        const Product& p = lib.products[i];
        SCOPED_TRACE("product " + std::to_string(i + 1));
        EXPECT_EQ(p.crc, 0xFFFF);
        EXPECT_EQ(p.productIndex, i);
        EXPECT_EQ(p.productEnabled, i < 17 ? 1 : 0);
        EXPECT_EQ(p.aifEnabled, i < 20 ? 0 : 1);
        EXPECT_EQ(p.groupMask, 0);
        EXPECT_EQ(p.imageIndex, i < 12 ? i + 1 : 0);
        EXPECT_EQ(p.cookTemp, i < 17 ? 350 : 32);
        EXPECT_EQ(p.shakeTime1 + p.shakeTime2 + p.instantOn + p.filterCount, 0);
        EXPECT_EQ(Utility_readNameField(p.name[LangEnglish]).empty(), i >= 17);
        // Names aside, the working product is the built-in one byte for byte.
        Product withoutNames = p;
        std::memset(withoutNames.name, 0, sizeof withoutNames.name);
        EXPECT_EQ(std::memcmp(&withoutNames, &def.products[i], sizeof(Product)), 0);
    }

    struct Row {
        int number;
        std::uint16_t hold, cook;
        std::uint8_t flex;
        std::uint16_t drain, basket;
    };
    for (const Row& r : {Row{1, 7200, 180, 5, 30, 2}, Row{4, 0, 40, 5, 10, 2}, Row{5, 14400, 360, 5, 30, 2},
                         Row{7, 0, 40, 0, 60, 0}, Row{12, 2700, 180, 0, 30, 1}, Row{17, 1800, 150, 0, 30, 2},
                         Row{18, 0, 0, 4, 30, 2}, Row{40, 0, 0, 4, 30, 2}}) {
        const Product& p = lib.products[r.number - 1];
        SCOPED_TRACE("product " + std::to_string(r.number));
        EXPECT_EQ(p.holdTime, r.hold);
        EXPECT_EQ(p.cookTime, r.cook);
        EXPECT_EQ(p.cookFlex, r.flex);
        EXPECT_EQ(p.drainTimer, r.drain);
        EXPECT_EQ(p.basketOption, r.basket);
    }
}

// Every load after the first brings back every byte of the default, the reserved image-record
// slots among them (the first load finds those as the process started them: zero).
TEST(DefaultMenu, ALaterLoadPutsBackEveryRecord) {
    // make_unique value-initialises both records, so the image slots of the expected library start
    // as zero.
    auto expected = std::make_unique<ProductLibrary>();
    auto expectedGroups = std::make_unique<ProductGroups_Tag>();
    KP8Menus_loadDefaultLibrary(*expected, *expectedGroups);
    // This load makes the one after the damage a later load, whatever test ran before.
    KP8Menus_loadDefaultLibrary();
    ProductLibrary& lib = *KP8Menus_getProductsMenu();
    // The damage reaches the header, the configuration, a product, the first and last image slots
    // and the lane record, so a load that skipped one of these sections would fail the comparison.
    lib.header.crc = 0x1234;
    lib.config.temperatureUnit = 0;
    lib.products[39].cookTemp = 99;
    lib.iconSlots[0].width = 70;
    lib.iconSlots[39].reserved14 = 0xA5A5;
    lib.laneProduct.laneProduct[7][23] = 40;
    KP8Menus_loadDefaultLibrary();
    EXPECT_EQ(std::memcmp(&lib, expected.get(), sizeof lib), 0);
}

TEST(DefaultMenu, NameFieldsAreZeroFilledBehindTheText) {
    ProductLibrary& lib = *KP8Menus_getProductsMenu();
    // The fill covers the full width and leaves no terminator, so a load that copied just the text
    // and one zero would leave stale bytes behind.
    std::memset(lib.products[0].name[LangEnglish], 'x', kProductNameWidth);  // stale bytes of an earlier name
    KP8Menus_loadDefaultLibrary();
    const char* field = lib.products[0].name[LangEnglish];
    const std::string english = Utility_encodeUtf8(defaultProductNames[0][LangEnglish]);
    EXPECT_EQ(std::string(field), english);
    // Starting at the text's length includes the terminator in the check.
    for (std::size_t i = english.size(); i < kProductNameWidth; ++i) EXPECT_EQ(field[i], 0) << i;
}

// Every default name lands in its field as storing its text would put it there.
TEST(DefaultMenu, EveryNameFieldIsItsStoredText) {
    KP8Menus_loadDefaultLibrary();
    const ProductLibrary& lib = *KP8Menus_getProductsMenu();
    const ProductGroups_Tag& groups = *KP8Menus_getProductGroups();
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        for (int product = 0; product < kProductCount; ++product) {
            // The buffer starts uninitialised, so comparing its full width relies on
            // Utility_storeNameField writing the zeros behind the text too.
            char field[kProductNameWidth];
            ASSERT_TRUE(Utility_storeNameField(field, defaultProductNames[product][lang]));
            EXPECT_EQ(std::memcmp(lib.products[product].name[lang], field, sizeof field), 0) << product << " " << lang;
        }
        for (int slot = 0; slot < kGroupSlotCount; ++slot) {
            char field[kGroupNameWidth];
            ASSERT_TRUE(Utility_storeNameField(field, defaultMenuNames[slot][lang]));
            // The index order turns round here: the source table is [slot][lang] and the record is
            // [lang][slot].
            EXPECT_EQ(std::memcmp(groups.groupName[lang][slot], field, sizeof field), 0) << slot << " " << lang;
        }
    }
}

TEST(DefaultMenu, LoadsThreeUserGroupsAndKeepsReservedBytes) {
    ProductGroups_Tag& groups = *KP8Menus_getProductGroups();
    groups.groupOn[2] = 1;
    groups.crc = 0x1234;
    std::memset(groups.reserved2251, 0xA5, sizeof groups.reserved2251);
    KP8Menus_loadDefaultLibrary();

    EXPECT_EQ(groups.groupCount, 3);
    for (int s = 0; s < kGroupSlotCount; ++s) EXPECT_EQ(groups.groupOn[s], 0);
    EXPECT_EQ(groups.crc, 0x1234);
    for (std::uint8_t b : groups.reserved2251) EXPECT_EQ(b, 0xA5);

    EXPECT_EQ(std::string(groups.groupName[LangEnglish][1]), "BREAKFAST");
    EXPECT_EQ(std::string(groups.groupName[LangEnglish][2]), "LUNCH");
    EXPECT_EQ(std::string(groups.groupName[LangEnglish][3]), "CHANGEOVER");
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        EXPECT_EQ(groups.groupName[lang][0][0], 0);
        for (int s = 4; s < kGroupSlotCount; ++s) EXPECT_EQ(groups.groupName[lang][s][0], 0);
    }
    // The line feed of the Katakana name and the zero-width space behind the Russian one survive.
    EXPECT_EQ(std::string(groups.groupName[LangKatakana][1]),
              "\xE6\x9C\x9D\xE9\xA3\x9F\n\xE3\x83\x81\xE3\x82\xAD\xE3\x83\xB3");
    EXPECT_EQ(std::string(groups.groupName[LangRussian][2]), "\xD0\x9E\xD0\x91\xD0\x95\xD0\x94\xE2\x80\x8B");
    EXPECT_EQ(Utility_readNameField(groups.groupName[LangRussian][2]), u"ОБЕД\u200B");
}

TEST(DefaultMenu, AllRecipesNamesGoIntoSlotZeroOnly) {
    KP8Menus_loadDefaultLibrary();
    ProductGroups_Tag& groups = *KP8Menus_getProductGroups();
    std::memset(groups.groupName[LangSpanish][0], 'z', kGroupNameWidth - 1);
    groups.groupOn[0] = 1;
    ProductGroups_Tag before = groups;
    KP8Menus_setAllRecipesName();

    const char* expected[] = {
        "ALL RECIPE",       "TOUTE RECETTE",
        "TOUTE RECETTE",    "TODAS LAS RECETAS",
        "TODA RECEITAS",    "ALLE REZEP",
        "VARJE RECEPT",     "\xD0\x92\xD0\xA1\xD0\x95 \xD0\xA0\xD0\x95\xD0\xA6\xD0\x95\xD0\x9F\xD0\xA2\xD0\xAB",
        "TUTTE LE RICETTE", "\xE3\x81\x99\xE3\x81\xB9\xE3\x81\xA6\xE3\x81\xAE\xE3\x83\xAC\xE3\x82\xB7\xE3\x83\x94"};
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const char* field = groups.groupName[lang][0];
        EXPECT_EQ(std::string(field), expected[lang]) << lang;
        for (std::size_t i = std::strlen(expected[lang]); i < kGroupNameWidth; ++i) EXPECT_EQ(field[i], 0);
        // Everything but slot 0's names is as it was.
        std::memcpy(before.groupName[lang][0], field, kGroupNameWidth);
    }
    EXPECT_EQ(std::memcmp(&before, &groups, sizeof groups), 0);
    EXPECT_EQ(groups.groupOn[0], 1);
}

}  // namespace
