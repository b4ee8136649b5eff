#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestSupport.h"
#include "convert/Utf8Fields.h"
#include "data/LaneRules.h"
#include "data/SavePreparation.h"

namespace {

// The default menu with every name cleared; products 1-17 enabled, the rest disabled.
class SavePreparation : public ::testing::Test {
protected:
    void SetUp() override {
        for (Product& p : lib().products) std::memset(p.name, 0, sizeof p.name);
    }
    void name(int product, std::uint8_t lang, const std::u16string& text) {
        ASSERT_TRUE(Utility_storeNameField(lib().products[product].name[lang], text));
    }
    std::u16string stored(int product, int lang) { return Utility_readNameField(lib().products[product].name[lang]); }
    ProductLibrary& lib() { return *menu.library; }
    TestMenu menu;
};

TEST_F(SavePreparation, NamesAreCompletedFromEnglishOrTheHighestNamedLanguage) {
    name(0, LangGerman, u"WURST");
    name(1, LangEnglish, u"FRIES");
    name(1, LangRussian, u"КАРТОФЕЛЬ");
    name(2, LangFrench, u"POULET");
    name(2, LangItalian, u"POLLO");
    completeProductNames(lib());

    for (int lang = 0; lang < kLanguageCount; ++lang) {
        SCOPED_TRACE(lang);
        EXPECT_EQ(stored(0, lang), u"WURST");
        EXPECT_EQ(stored(1, lang), lang == LangRussian ? u"КАРТОФЕЛЬ" : u"FRIES");
        const std::u16string third = lang == LangFrench ? u"POULET" : u"POLLO";
        EXPECT_EQ(stored(2, lang), third);
    }
    EXPECT_EQ(lib().products[0].productEnabled, 1);
}

TEST_F(SavePreparation, OnlyProductsEnabledWithOneAreTouched) {
    lib().products[3].productEnabled = 1;   // no name anywhere: switched off
    lib().products[20].productEnabled = 0;  // disabled: neither completed nor changed
    name(20, LangGerman, u"WURST");
    lib().products[21].productEnabled = 2;  // a foreign value: left as it is
    name(21, LangGerman, u"WURST");
    completeProductNames(lib());

    EXPECT_EQ(lib().products[3].productEnabled, 0);
    EXPECT_EQ(lib().products[20].productEnabled, 0);
    EXPECT_EQ(lib().products[21].productEnabled, 2);
    for (int product : {20, 21}) {
        EXPECT_EQ(stored(product, LangEnglish), u"") << product;
        EXPECT_EQ(stored(product, LangGerman), u"WURST") << product;
    }
    EXPECT_EQ(lib().products[22].productEnabled, 0);
}

TEST_F(SavePreparation, ACompletedNameCarriesOnlyTheText) {
    // Bytes after a terminator mean nothing and must not travel with the name.
    char* german = lib().products[0].name[LangGerman];
    std::memcpy(german, "WURST\0junk", 10);
    char* swedish = lib().products[0].name[LangSwedish];
    std::memset(swedish + 1, 'Q', kProductNameWidth - 1);
    completeProductNames(lib());
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        if (lang == LangGerman) continue;
        const char* field = lib().products[0].name[lang];
        EXPECT_EQ(std::memcmp(field, "WURST", 5), 0) << lang;
        for (int i = 5; i < kProductNameWidth; ++i) ASSERT_EQ(field[i], 0) << lang << ":" << i;
    }
}

TEST_F(SavePreparation, AllRecipesLanesAreTheTwelveFirstBytesOfEachPair) {
    std::uint8_t* block = lib().laneProduct.laneProduct[0];
    std::memset(block, 0, kLaneBlockBytes);
    EXPECT_FALSE(allRecipesLanesChosen(lib()));
    for (int lane = 1; lane <= kLaneCount; ++lane) block[laneByte(lane)] = 5;
    EXPECT_TRUE(allRecipesLanesChosen(lib()));  // the second bytes may stay empty
    block[laneByte(12)] = 0;
    EXPECT_FALSE(allRecipesLanesChosen(lib()));
    std::memset(block, 1, kLaneBlockBytes);
    block[laneByte(1)] = 0;
    EXPECT_FALSE(allRecipesLanesChosen(lib()));
}

// A lane naming a product that was switched off or deleted after it was chosen shows empty on the
// lanes page: it is no choice. A product that merely left a group is still one, and so is a byte
// past the 40 products, which the lanes page never shows either.
TEST_F(SavePreparation, AnAllRecipesLaneOfADisabledProductIsEmpty) {
    std::uint8_t* block = lib().laneProduct.laneProduct[0];
    std::memset(block, 1, kLaneBlockBytes);
    block[laneByte(4)] = 2;
    lib().products[1].groupMask = 1;  // product 2 in no user group
    EXPECT_TRUE(allRecipesLanesChosen(lib()));
    lib().products[1].productEnabled = 0;
    EXPECT_FALSE(allRecipesLanesChosen(lib()));
    block[laneByte(4)] = 41;
    EXPECT_TRUE(allRecipesLanesChosen(lib()));
    // Enabled with a value other than 1 (a file made elsewhere) is enabled.
    block[laneByte(4)] = 2;
    lib().products[1].productEnabled = 2;
    EXPECT_TRUE(allRecipesLanesChosen(lib()));

    // The save preparation refuses it, also where its own name completion switched the product off.
    lib().products[1].productEnabled = 1;
    name(0, LangEnglish, u"FRIES");
    const Outcome refused = prepareMenuForSave(lib(), *menu.groups);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "Select Product In All Lanes ");
    EXPECT_EQ(lib().products[1].productEnabled, 0);
    block[laneByte(4)] = 1;
    EXPECT_TRUE(prepareMenuForSave(lib(), *menu.groups).ok);
}

TEST_F(SavePreparation, ARefusedSaveKeepsItsCompletions) {
    name(0, LangGerman, u"WURST");
    lib().products[1].productEnabled = 1;
    lib().products[0].groupMask = 1 << 1;
    std::memset(&lib().laneProduct, 0, sizeof lib().laneProduct);

    const Outcome refused = prepareMenuForSave(lib(), *menu.groups);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "Select Product In All Lanes ");
    EXPECT_EQ(stored(0, LangEnglish), u"WURST");
    EXPECT_EQ(lib().products[1].productEnabled, 0);
    EXPECT_EQ(lib().laneProduct.laneProduct[1][23], 1);  // group 1's lanes took its member

    loadDefaultLaneData(lib());
    const Outcome accepted = prepareMenuForSave(lib(), *menu.groups);
    EXPECT_TRUE(accepted.ok);
    EXPECT_EQ(accepted.message, "");
}

}  // namespace
