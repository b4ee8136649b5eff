#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestSupport.h"
#include "convert/Utf8Fields.h"
#include "data/GroupRules.h"

namespace {

TEST(GroupNames, UpperCaseCoversAsciiAndCyrillicPairs) {
    struct Case {
        char16_t in;
        char16_t out;
    };
    const Case cases[] = {
        {u'a', u'A'},           {u'z', u'Z'},           {u'A', u'A'},     {u'1', u'1'},
        {0x0430, 0x0410},       {0x044F, 0x042F},       {0x0451, 0x0401}, {0x045F, 0x040F},
        {0x0461, 0x0460},       {0x0481, 0x0480},       {0x0460, 0x0460},  // omega pair
        {0x048B, 0x048A},       {0x04BF, 0x04BE},       {0x048A, 0x048A}, {0x04C2, 0x04C1},
        {0x04CE, 0x04CD},       {0x04C1, 0x04C1},  // these pairs start odd
        {0x04C0, 0x04C0},       {0x04D1, 0x04D0},       {0x04FF, 0x04FE}, {0x04D0, 0x04D0},
        {0x0482, 0x0482},       {0x0483, 0x0483},  // signs between the pair runs
        {u'\u00E9', u'\u00E9'}, {u'\u30A2', u'\u30A2'}, {0x0410, 0x0410},
    };
    for (const Case& c : cases)
        EXPECT_EQ(groupNameUpperCase(std::u16string(1, c.in)), std::u16string(1, c.out)) << std::hex << int(c.in);
    EXPECT_EQ(groupNameUpperCase(u"all Recipe"), u"ALL RECIPE");
}

TEST(GroupNames, FiltersAndLimits) {
    EXPECT_EQ(groupNameMaxLength(LangSpanish), 9);
    EXPECT_EQ(groupNameMaxLength(LangEnglish), 10);
    EXPECT_EQ(groupNameMaxLength(LangKatakana), 10);
    EXPECT_TRUE(groupNameAcceptsChar(u'Q', LangFrench));
    EXPECT_FALSE(groupNameAcceptsChar(u'\u00E9', LangFrench));
    // A paste is judged as a whole: one refused letter, the accented one in the next text, refuses
    // all of it.
    EXPECT_TRUE(groupNameAcceptsPaste(u"LUNCH 2", LangFrench));
    EXPECT_FALSE(groupNameAcceptsPaste(u"D\u00C9J", LangFrench));
    // The length limit counts characters, but the stored field is limited in UTF-8 bytes, and a
    // katakana letter takes three. Ten of them meet the limit of 10 above and still do not fit.
    EXPECT_TRUE(groupNameFits(std::u16string(9, u'\u30A2')));    // 27 bytes
    EXPECT_FALSE(groupNameFits(std::u16string(10, u'\u30A2')));  // 30 bytes
}

// The default menu: three user groups BREAKFAST, LUNCH and CHANGEOVER in slots 1-3.
class GroupEditing : public ::testing::Test {
protected:
    std::u16string name(int slot, std::uint8_t lang) const {
        return Utility_readNameField(menu.groups->groupName[lang][slot]);
    }
    ProductGroups_Tag& groups() { return *menu.groups; }
    TestMenu menu;
};

TEST_F(GroupEditing, ReservedNameIsTheInputLanguagesOwnInAnyCase) {
    struct Case {
        std::uint8_t lang;
        std::u16string text;
        const char* refusal;
    };
    const Case cases[] = {
        {LangEnglish, u"all recipe", "\"all recipe\" group name is reserved!"},
        {LangEnglish, u"ALL RECIPE", "\"ALL RECIPE\" group name is reserved!"},
        {LangFrench, u"ALL RECIPE", nullptr},
        {LangFrench, u"toute Recette", "\"toute Recette\" group name is reserved!"},
        {LangRussian, u"все рецепты", "\"все рецепты\" group name is reserved!"},
        {LangKatakana, u"すべてのレシピ", "\"すべてのレシピ\" group name is reserved!"},
        {LangEnglish, u"ALL RECIPES", nullptr},
    };
    for (const Case& c : cases) {
        const Outcome out = saveGroupName(groups(), 0, c.lang, c.text);
        EXPECT_EQ(out.ok, c.refusal == nullptr) << c.refusal;
        EXPECT_EQ(out.message, c.refusal ? c.refusal : "");
    }
    EXPECT_EQ(reservedGroupName(LangSpanish), u"TODAS LAS RECETAS");
}

TEST_F(GroupEditing, RefusedNamesLeaveTheStoredOneAlone) {
    struct Case {
        std::u16string text;
        const char* message;
    };
    const Case cases[] = {
        {u"", "Group name could not be empty!"},
        {u"\r", "Group name could not be empty!"},
        {u"LUNCH", "Group name is duplicated!"},
        {u"CHANGEOVER", "Group name is duplicated!"},
        {std::u16string(10, u'\u30A2'), "Group name is too long!"},
    };
    for (const Case& c : cases) {
        const ProductGroups_Tag before = groups();
        const Outcome out = saveGroupName(groups(), 0, LangEnglish, c.text);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(std::memcmp(&groups(), &before, sizeof before), 0) << c.message;
    }
}

TEST_F(GroupEditing, DuplicatesAreExactAmongUserGroupsOfOneLanguage) {
    // A free slot may hold a stale name from a file; it is no group.
    ASSERT_TRUE(Utility_storeNameField(groups().groupName[LangEnglish][5], u"STALE"));
    // Each pass overwrites slot 1. "lunch" differs from slot 2's LUNCH in case and is accepted,
    // and BREAKFAST is free again once "lunch" has replaced it.
    for (const std::u16string text : {u"lunch", u"BREAKFAST", u"STALE"}) {
        EXPECT_TRUE(saveGroupName(groups(), 0, LangEnglish, text).ok);
        EXPECT_EQ(name(1, LangEnglish), text);
    }
    EXPECT_TRUE(saveGroupName(groups(), 0, LangFrench, u"LUNCH").ok);  // LUNCH is English and Swedish only
    EXPECT_EQ(name(1, LangFrench), u"LUNCH");
    // The same text and row as in French, but slot 2 holds LUNCH in Swedish, so here it clashes.
    EXPECT_EQ(saveGroupName(groups(), 0, LangSwedish, u"LUNCH").message, "Group name is duplicated!");
}

TEST_F(GroupEditing, ANewGroupTakesItsFirstNameInEveryLanguage) {
    // Stale content in the slot a new group is given must not survive.
    groups().groupOn[4] = 1;
    ASSERT_TRUE(Utility_storeNameField(groups().groupName[LangGerman][4], u"ALT"));
    // Bit 4 belongs to the slot that the next group will get, so this product is a member before
    // the group exists.
    menu.library->products[2].groupMask = 1 << 4;

    ASSERT_TRUE(addNewGroup(groups()).ok);
    EXPECT_EQ(groups().groupCount, 4);
    EXPECT_EQ(groups().groupOn[4], 0);
    // Every byte is checked, not just the first, so no tail of the old German name may remain
    // behind a terminator.
    for (int lang = 0; lang < kLanguageCount; ++lang)
        for (char c : groups().groupName[lang][4]) ASSERT_EQ(c, 0) << lang;
    EXPECT_EQ(menu.library->products[2].groupMask, 1 << 4);  // members are whatever carries the bit

    // Row 3 is the new slot 4. Its name is still empty in all languages, and that is when a save
    // fills every one of them.
    ASSERT_TRUE(saveGroupName(groups(), 3, LangRussian, u"ОБЕД 2").ok);
    for (int lang = 0; lang < kLanguageCount; ++lang) EXPECT_EQ(name(4, static_cast<std::uint8_t>(lang)), u"ОБЕД 2");
    // Now the slot has a name, so a second save changes the input language alone.
    ASSERT_TRUE(saveGroupName(groups(), 3, LangRussian, u"УЖИН").ok);
    EXPECT_EQ(name(4, LangRussian), u"УЖИН");
    EXPECT_EQ(name(4, LangEnglish), u"ОБЕД 2");
}

TEST_F(GroupEditing, AddingStopsAtSevenAndAForeignCountMeansNone) {
    // Three groups exist already, so four additions reach seven. Slot 0 is not a user group, which
    // leaves slots 1 to 7.
    for (int n = 4; n <= 7; ++n) ASSERT_TRUE(addNewGroup(groups()).ok) << n;
    const Outcome full = addNewGroup(groups());
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.message, "Can not add new group. Max groups count reached!");
    EXPECT_EQ(groups().groupCount, 7);

    // A count above seven is read as zero rather than clamped, so the next addition gives one
    // group, not eight.
    groups().groupCount = 9;
    ASSERT_TRUE(addNewGroup(groups()).ok);
    EXPECT_EQ(groups().groupCount, 1);
}

TEST(GroupMask, DeletedSlotsBitGoesAndHigherBitsMoveDown) {
    struct Case {
        std::uint8_t mask;
        int slot;
        std::uint8_t after;
    };
    const Case cases[] = {
        {0xFF, 1, 0x7F},
        {0xFF, 7, 0x7F},
        {0x80, 7, 0x00},
        {0x80, 1, 0x40},
        {0x03, 1, 0x01},  // bit 0 is no group's and stays
        {0x01, 3, 0x01},
        {0b10110100, 2, 0b01011000},
        {0b10110100, 4, 0b01010100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(groupMaskAfterDelete(c.mask, c.slot), c.after) << int(c.mask) << " @" << c.slot;
}

class GroupDelete : public GroupEditing {
protected:
    void SetUp() override {
        groups().groupCount = 4;
        for (int slot = 1; slot <= 4; ++slot) {
            for (int lang = 0; lang < kLanguageCount; ++lang)
                ASSERT_TRUE(Utility_storeNameField(
                    groups().groupName[lang][slot],
                    u"G" + std::u16string(1, char16_t(u'0' + slot)) + u"L" + std::u16string(1, char16_t(u'0' + lang))));
        }
        std::memset(groups().groupOn, 0, sizeof groups().groupOn);
        groups().groupOn[3] = 1;
        for (int block = 0; block < kGroupSlotCount; ++block)
            for (int b = 0; b < kLaneBlockBytes; ++b)
                menu.library->laneProduct.laneProduct[block][b] = static_cast<std::uint8_t>(block * 30 + b);
        for (Product& p : menu.library->products) p.groupMask = 0;
        products[0].groupMask = 1 << 2;   // group 2 only
        products[1].groupMask = 1 << 4;   // group 4
        products[2].groupMask = 0b11110;  // groups 1-4
        products[30].groupMask = 1 << 4;  // disabled, in group 4
        ASSERT_EQ(products[30].productEnabled, 0);
    }
    Product* products = menu.library->products;
};

TEST_F(GroupDelete, SlotsAboveMoveDownWithNamesStateMembersAndLanes) {
    const LaneProduct lanesBefore = menu.library->laneProduct;
    // Row 1 is slot 2, so slots 3 and 4 must move to 2 and 3, and slot 4 is cleared.
    deleteGroup(*menu.library, groups(), 1);  // group 2

    EXPECT_EQ(groups().groupCount, 3);
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::u16string l(1, char16_t(u'0' + lang));
        EXPECT_EQ(name(1, static_cast<std::uint8_t>(lang)), u"G1L" + l);
        EXPECT_EQ(name(2, static_cast<std::uint8_t>(lang)), u"G3L" + l);
        EXPECT_EQ(name(3, static_cast<std::uint8_t>(lang)), u"G4L" + l);
        for (char c : groups().groupName[lang][4]) ASSERT_EQ(c, 0);
    }
    // The on flag was set for slot 3 and travels with its group.
    EXPECT_EQ(groups().groupOn[2], 1);
    EXPECT_EQ(groups().groupOn[3], 0);
    EXPECT_EQ(groups().groupOn[4], 0);

    const auto& lanes = menu.library->laneProduct.laneProduct;
    const auto& old = lanesBefore.laneProduct;
    EXPECT_EQ(std::memcmp(lanes[0], old[0], kLaneBlockBytes), 0);
    EXPECT_EQ(std::memcmp(lanes[1], old[1], kLaneBlockBytes), 0);
    EXPECT_EQ(std::memcmp(lanes[2], old[3], kLaneBlockBytes), 0);
    EXPECT_EQ(std::memcmp(lanes[3], old[4], kLaneBlockBytes), 0);
    for (int b = 0; b < kLaneBlockBytes; ++b) ASSERT_EQ(lanes[4][b], 0) << b;
    EXPECT_EQ(std::memcmp(lanes[5], old[5], 3 * kLaneBlockBytes), 0);  // beyond the groups: untouched

    EXPECT_EQ(products[0].groupMask, 0);
    EXPECT_EQ(products[1].groupMask, 1 << 3);
    EXPECT_EQ(products[2].groupMask, 0b1110);
    // A disabled product stays in its own groups too: a group added next does not inherit it.
    EXPECT_EQ(products[30].groupMask, 1 << 3);
    // The new group takes slot 4, which is row 3. Had the disabled product kept bit 4, it would
    // now be a member of a group it never joined.
    ASSERT_TRUE(addNewGroup(groups()).ok);
    EXPECT_TRUE(isGroupMember(products[30], 2));
    EXPECT_FALSE(isGroupMember(products[30], 3));
}

TEST_F(GroupDelete, TheLastGroupLeavesNoGroupsAndBadRowsNothing) {
    const ProductGroups_Tag before = groups();
    // With four groups the valid rows are 0 to 3, so 4 and -1 lie just outside on either side.
    deleteGroup(*menu.library, groups(), 4);
    deleteGroup(*menu.library, groups(), -1);
    EXPECT_EQ(std::memcmp(&groups(), &before, sizeof before), 0);

    // Row 0 is deleted each time because the remaining groups move down into it. The mask 0b11110
    // shrinks to 0b1110, 0b110, 0b10 and then 0.
    for (int n = 4; n > 0; --n) deleteGroup(*menu.library, groups(), 0);
    EXPECT_EQ(groups().groupCount, 0);
    for (int slot = 1; slot < kGroupSlotCount; ++slot) {
        EXPECT_EQ(groups().groupOn[slot], 0);
        EXPECT_EQ(groups().groupName[LangEnglish][slot][0], 0) << slot;
        EXPECT_EQ(menu.library->laneProduct.laneProduct[slot][0], slot > 4 ? slot * 30 : 0) << slot;
    }
    EXPECT_EQ(products[2].groupMask, 0);
}

TEST_F(GroupEditing, AtMostOneGroupIsOn) {
    groups().groupOn[0] = 1;  // a file may say so
    groups().groupOn[1] = 1;
    // Row 2 is slot 3. Switching it on clears every other flag, including the one in slot 0.
    setGroupOnOff(groups(), 2, true);
    const std::uint8_t onlyThird[kGroupSlotCount] = {0, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(groups().groupOn, onlyThird, kGroupSlotCount), 0);

    groups().groupOn[1] = 1;
    setGroupOnOff(groups(), 2, false);
    EXPECT_EQ(groups().groupOn[3], 0);
    EXPECT_EQ(groups().groupOn[1], 1);  // OFF touches only its own group

    // A row without a group is ignored before anything is cleared, so slot 1 stays on.
    setGroupOnOff(groups(), 3, true);  // no such group
    EXPECT_EQ(groups().groupOn[4], 0);
    EXPECT_EQ(groups().groupOn[1], 1);
}

TEST_F(GroupEditing, OnlyEnabledProductsJoinOrLeaveExistingGroups) {
    Product& enabled = menu.library->products[0];
    Product& disabled = menu.library->products[30];
    enabled.groupMask = 0;
    disabled.groupMask = 0;

    EXPECT_TRUE(toggleGroupMember(*menu.library, groups(), 2, 0));
    EXPECT_EQ(enabled.groupMask, 1 << 3);
    EXPECT_TRUE(isGroupMember(enabled, 2));
    EXPECT_FALSE(isGroupMember(enabled, 1));
    EXPECT_TRUE(toggleGroupMember(*menu.library, groups(), 2, 0));
    EXPECT_EQ(enabled.groupMask, 0);

    EXPECT_FALSE(toggleGroupMember(*menu.library, groups(), 2, 30));
    EXPECT_EQ(disabled.groupMask, 0);
    EXPECT_FALSE(toggleGroupMember(*menu.library, groups(), 3, 0));  // only three groups
    groups().groupCount = 8;                                         // a foreign count: none
    EXPECT_FALSE(toggleGroupMember(*menu.library, groups(), 0, 0));
    EXPECT_EQ(enabled.groupMask, 0);
}

}  // namespace
