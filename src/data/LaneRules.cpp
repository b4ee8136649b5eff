#include "data/LaneRules.h"

#include <algorithm>
#include <cstring>

#include "data/MenuRules.h"

namespace {

bool validSlot(LaneEntry entry) { return entry.allRecipes || (entry.slot >= 1 && entry.slot <= kMaxUserGroups); }

// Call only after validSlot has passed: slot -1 would index in front of the lane blocks.
int blockOf(LaneEntry entry) { return entry.allRecipes ? 0 : entry.slot; }

bool validLane(int lane) { return lane >= 1 && lane <= kLaneCount; }

// Zero means an empty lane, which is why products are stored from 1 and index = number - 1.
bool isProductNumber(std::uint8_t v) { return v >= 1 && v <= kProductCount; }

}  // namespace

LaneEntry laneEntryAt(const ProductGroups_Tag& groups, int position) {
    const int count = userGroupCount(groups);
    // With three groups, positions 0-2 give slots 1-3 and position 3 gives all recipes; with none,
    // position 0 is already all recipes.
    if (position == count) return LaneEntry{true, 0};
    if (position >= 0 && position < count) return LaneEntry{false, position + 1};
    return LaneEntry{false, -1};
}

std::vector<int> laneCandidates(const ProductLibrary& library, LaneEntry entry) {
    std::vector<int> candidates;
    if (!validSlot(entry)) return candidates;
    for (int i = 0; i < kProductCount; ++i) {
        const Product& p = library.products[i];
        // Any nonzero value counts as enabled here, unlike the fallback in loadAllLanes, which
        // wants exactly 1.
        if (p.productEnabled == 0) continue;
        if (entry.allRecipes || ((p.groupMask >> entry.slot) & 1u)) candidates.push_back(i);
    }
    return candidates;
}

void saveLaneChoice(ProductLibrary& library, const ProductGroups_Tag& groups, int lanegroupIndex, int laneProductIndex,
                    int laneIndex) {
    const LaneEntry entry = laneEntryAt(groups, lanegroupIndex);
    if (!validSlot(entry) || !validLane(laneIndex)) return;
    const std::vector<int> candidates = laneCandidates(library, entry);
    const bool known = laneProductIndex >= 0 && laneProductIndex < static_cast<int>(candidates.size());
    const int number = known ? candidates[static_cast<std::size_t>(laneProductIndex)] + 1 : 0;
    library.laneProduct.laneProduct[blockOf(entry)][laneByte(laneIndex)] = static_cast<std::uint8_t>(number);
}

int storedLanePosition(const ProductLibrary& library, LaneEntry entry, int lane, const std::vector<int>& candidates) {
    if (!validSlot(entry) || !validLane(lane)) return -1;
    const std::uint8_t v = library.laneProduct.laneProduct[blockOf(entry)][laneByte(lane)];
    if (!isProductNumber(v)) return -1;
    // Pass the candidates of this same entry, or the position refers to another list. A stored 10
    // is sought as index 9.
    const auto it = std::find(candidates.begin(), candidates.end(), v - 1);
    return it == candidates.end() ? -1 : static_cast<int>(it - candidates.begin());
}

void loadDefaultLaneData(ProductLibrary& library) {
    std::memset(library.laneProduct.laneProduct[0], 1, kLaneBlockBytes);
}

void loadAllLanes(ProductLibrary& library, const ProductGroups_Tag& groups) {
    const int count = userGroupCount(groups);
    for (int slot = 1; slot <= count; ++slot) {
        std::uint8_t* block = library.laneProduct.laneProduct[slot];
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << slot);

        int first = 0;
        // Looks through all 24 bytes, the odd ones too, so a number no lane shows can still become
        // the filler.
        for (int b = 0; b < kLaneBlockBytes && first == 0; ++b)
            if (isProductNumber(block[b])) first = block[b];

        // Membership alone counts here, enabled or not: the controller offers what the bits say.
        int member = 0;
        for (int i = 0; i < kProductCount && member == 0; ++i)
            if (library.products[i].groupMask & bit) member = i + 1;

        // A group with nothing to offer takes the first product that is plainly enabled, and that
        // product joins it so that the lanes and the membership agree in the file.
        int fallback = 0;
        // Membership is changed only when neither the block nor the masks name a product;
        // otherwise the products stay untouched.
        if (first == 0 && member == 0) {
            for (int i = 0; i < kProductCount && fallback == 0; ++i) {
                if (library.products[i].productEnabled == 1) {
                    fallback = i + 1;
                    library.products[i].groupMask = static_cast<std::uint8_t>(library.products[i].groupMask | bit);
                }
            }
        }

        const int fill = first != 0 ? first : member != 0 ? member : fallback;
        // With no product to use, the block keeps its zeros and the next group is tried.
        if (fill == 0) continue;
        // Only zeros are replaced, so choices already made survive. An empty block whose first
        // member is index 4 becomes 24 bytes of 5.
        for (int b = 0; b < kLaneBlockBytes; ++b)
            if (block[b] == 0) block[b] = static_cast<std::uint8_t>(fill);
    }
}
