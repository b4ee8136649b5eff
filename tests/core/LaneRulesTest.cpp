#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TestSupport.h"
#include "data/LaneRules.h"

namespace {

// Every product disabled and in no group, every lane empty, `count` user groups.
class Lanes : public ::testing::Test {
protected:
    void SetUp() override { reset(3); }
    void reset(int count) {
        for (Product& p : lib().products) {
            p.productEnabled = 0;
            p.groupMask = 0;
        }
        std::memset(&lib().laneProduct, 0, sizeof lib().laneProduct);
        menu.groups->groupCount = static_cast<std::uint8_t>(count);
    }
    void enable(std::initializer_list<int> indexes, std::uint8_t mask = 0) {
        for (int i : indexes) {
            lib().products[i].productEnabled = 1;
            lib().products[i].groupMask = mask;
        }
    }
    ProductLibrary& lib() { return *menu.library; }
    std::uint8_t* block(int slot) { return lib().laneProduct.laneProduct[slot]; }
    TestMenu menu;
};

TEST_F(Lanes, EntriesAreUserGroupsThenAllRecipesByPosition) {
    struct Case {
        int position;
        bool allRecipes;
        int slot;
    };
    const Case cases[] = {{0, false, 1}, {2, false, 3}, {3, true, 0}, {4, false, -1}, {-1, false, -1}};
    for (const Case& c : cases) {
        const LaneEntry e = laneEntryAt(*menu.groups, c.position);
        EXPECT_EQ(e.allRecipes, c.allRecipes) << c.position;
        EXPECT_EQ(e.slot, c.slot) << c.position;
    }
    menu.groups->groupCount = 8;  // a foreign count stands for no groups
    EXPECT_TRUE(laneEntryAt(*menu.groups, 0).allRecipes);
    EXPECT_EQ(laneEntryAt(*menu.groups, 1).slot, -1);
}

TEST_F(Lanes, CandidatesAreEnabledProductsOfTheEntryInProductOrder) {
    enable({9, 2, 30}, 1 << 2);
    enable({5}, 1 << 1);
    lib().products[7].groupMask = 1 << 2;   // a disabled member is no candidate
    lib().products[11].productEnabled = 2;  // any non-zero value counts as enabled here
    lib().products[11].groupMask = 1 << 2;
    EXPECT_EQ(laneCandidates(lib(), laneEntryAt(*menu.groups, 1)), (std::vector<int>{2, 9, 11, 30}));
    EXPECT_EQ(laneCandidates(lib(), laneEntryAt(*menu.groups, 0)), (std::vector<int>{5}));
    EXPECT_EQ(laneCandidates(lib(), laneEntryAt(*menu.groups, 2)), (std::vector<int>{}));
    EXPECT_EQ(laneCandidates(lib(), laneEntryAt(*menu.groups, 3)), (std::vector<int>{2, 5, 9, 11, 30}));
    EXPECT_TRUE(laneCandidates(lib(), laneEntryAt(*menu.groups, 4)).empty());
}

TEST_F(Lanes, AChoiceStoresOneByteOfTheEntrysBlock) {
    enable({1, 4, 6, 8}, 1 << 2);
    const LaneProduct before = lib().laneProduct;
    saveLaneChoice(lib(), *menu.groups, 1, 2, 5);  // third candidate, lane 5, group 2
    LaneProduct expected = before;
    expected.laneProduct[2][8] = 7;
    EXPECT_EQ(std::memcmp(&lib().laneProduct, &expected, sizeof expected), 0);

    saveLaneChoice(lib(), *menu.groups, 3, 3, 12);  // all recipes: block 0, lane 12
    EXPECT_EQ(block(0)[22], 9);
    saveLaneChoice(lib(), *menu.groups, 3, 4, 12);  // no fifth candidate: the lane empties
    EXPECT_EQ(block(0)[22], 0);
}

TEST_F(Lanes, ChoicesOutsideTheListsStoreNothing) {
    enable({1});
    block(0)[0] = 2;
    const LaneProduct before = lib().laneProduct;
    saveLaneChoice(lib(), *menu.groups, -1, 0, 1);
    saveLaneChoice(lib(), *menu.groups, 4, 0, 1);
    saveLaneChoice(lib(), *menu.groups, 3, 0, 0);
    saveLaneChoice(lib(), *menu.groups, 3, 0, 13);
    EXPECT_EQ(std::memcmp(&lib().laneProduct, &before, sizeof before), 0);
}

TEST_F(Lanes, StoredChoiceIsFoundOnlyAmongTheCandidates) {
    enable({2, 6, 9}, 1 << 1);
    const LaneEntry group1 = laneEntryAt(*menu.groups, 0);
    const std::vector<int> candidates = laneCandidates(lib(), group1);
    struct Case {
        std::uint8_t stored;
        int position;
    };
    const Case cases[] = {{7, 1}, {3, 0}, {10, 2}, {0, -1}, {41, -1}, {255, -1}, {5, -1}};
    for (const Case& c : cases) {
        block(1)[laneByte(3)] = c.stored;
        EXPECT_EQ(storedLanePosition(lib(), group1, 3, candidates), c.position) << int(c.stored);
    }
    block(1)[laneByte(3) + 1] = 7;  // the hidden second byte of the pair is never read as a lane
    block(1)[laneByte(3)] = 0;
    EXPECT_EQ(storedLanePosition(lib(), group1, 3, candidates), -1);
    EXPECT_EQ(storedLanePosition(lib(), laneEntryAt(*menu.groups, 4), 3, candidates), -1);
}

TEST_F(Lanes, DefaultFillsOnlyTheAllRecipesBlock) {
    loadDefaultLaneData(lib());
    for (int b = 0; b < kLaneBlockBytes; ++b) ASSERT_EQ(block(0)[b], 1) << b;
    for (int slot = 1; slot < kGroupSlotCount; ++slot)
        for (int b = 0; b < kLaneBlockBytes; ++b) ASSERT_EQ(block(slot)[b], 0) << slot;
}

TEST_F(Lanes, CompletionSpreadsTheFirstStoredProduct) {
    block(1)[5] = 50;  // over 40: neither a product to spread nor a byte to fill
    block(1)[laneByte(3)] = 7;
    block(1)[9] = 12;
    enable({0}, 1 << 1);  // a member, but a stored lane comes first
    loadAllLanes(lib(), *menu.groups);
    for (int b = 0; b < kLaneBlockBytes; ++b) {
        const int expected = b == 5 ? 50 : b == 9 ? 12 : 7;
        EXPECT_EQ(block(1)[b], expected) << b;
    }

    // Byte order, not lane order: a hidden second byte before the first lane still counts.
    reset(3);
    block(2)[1] = 9;
    block(2)[2] = 4;
    loadAllLanes(lib(), *menu.groups);
    EXPECT_EQ(block(2)[0], 9);
    EXPECT_EQ(block(2)[2], 4);
    EXPECT_EQ(block(2)[23], 9);
}

TEST_F(Lanes, CompletionFallsBackToTheFirstMemberEnabledOrNot) {
    lib().products[4].groupMask = 1 << 2;  // disabled, still a member
    enable({2}, 1 << 2);
    enable({1});
    loadAllLanes(lib(), *menu.groups);
    for (int b = 0; b < kLaneBlockBytes; ++b) ASSERT_EQ(block(2)[b], 3) << b;

    reset(3);
    lib().products[4].groupMask = 1 << 2;
    loadAllLanes(lib(), *menu.groups);
    for (int b = 0; b < kLaneBlockBytes; ++b) ASSERT_EQ(block(2)[b], 5) << b;
}

TEST_F(Lanes, AnEmptyGroupTakesTheFirstPlainlyEnabledProductAsMember) {
    lib().products[0].productEnabled = 2;  // enabled for the pages, not for the completion
    enable({3, 6});
    loadAllLanes(lib(), *menu.groups);
    for (int slot = 1; slot <= 3; ++slot)
        for (int b = 0; b < kLaneBlockBytes; ++b) ASSERT_EQ(block(slot)[b], 4) << slot << ":" << b;
    EXPECT_EQ(lib().products[3].groupMask, 0b1110);
    EXPECT_EQ(lib().products[6].groupMask, 0);
    EXPECT_EQ(lib().products[0].groupMask, 0);
}

TEST_F(Lanes, CompletionLeavesAllRecipesFreeSlotsAndHopelessGroupsAlone) {
    reset(2);
    enable({0});
    block(0)[4] = 3;
    block(3)[0] = 0;
    loadAllLanes(lib(), *menu.groups);
    for (int b = 0; b < kLaneBlockBytes; ++b) {
        EXPECT_EQ(block(0)[b], b == 4 ? 3 : 0) << b;
        EXPECT_EQ(block(3)[b], 0) << b;  // slot 3 is free with two groups
    }
    EXPECT_EQ(block(2)[0], 1);

    reset(2);  // nothing enabled, no members, no lanes: the blocks stay empty
    loadAllLanes(lib(), *menu.groups);
    for (int slot = 1; slot <= 2; ++slot)
        for (int b = 0; b < kLaneBlockBytes; ++b) ASSERT_EQ(block(slot)[b], 0);

    reset(9);  // a foreign count: no user groups to complete
    enable({0});
    loadAllLanes(lib(), *menu.groups);
    for (int slot = 1; slot < kGroupSlotCount; ++slot) ASSERT_EQ(block(slot)[0], 0) << slot;
    EXPECT_EQ(lib().products[0].groupMask, 0);
}

}  // namespace
