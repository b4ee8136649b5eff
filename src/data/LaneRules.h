// Rules of the lanes page and the lane completion before a save.
#pragma once

#include <vector>

#include "data/MenuRecords.h"

// An entry of the lane-group list: user group rows 0 .. n-1, then the all-recipes entry at n
// (n = the number of user groups). The all-recipes entry is told apart by its position only.
// A position outside the list (-1 when nothing is selected) gives a user entry with slot -1:
// it has no candidates and no lane block, so nothing is stored or selected for it.
// The text of the all-recipes entry, the same in every input language.
inline constexpr const char* kAllRecipesEntryText = "ALL RECIPE";

struct LaneEntry {
    bool allRecipes = true;
    int slot = 0;  // group slot and lane block: 0 for all recipes, else row + 1
};
LaneEntry laneEntryAt(const ProductGroups_Tag& groups, int position);

// The products (indexes 0-39, in product order) that the entry's lane lists offer: every enabled
// product for all recipes, the enabled members of the slot for a user group.
std::vector<int> laneCandidates(const ProductLibrary& library, LaneEntry entry);

// Stores the choice at `laneProductIndex` of lane list `laneIndex` (1-12) for the entry at
// `lanegroupIndex`: the candidate's product number, or 0 when there is no such candidate.
void saveLaneChoice(ProductLibrary& library, const ProductGroups_Tag& groups, int lanegroupIndex, int laneProductIndex,
                    int laneIndex);

// Where the stored product of `lane` (1-12) stands among `candidates`; -1 when it is 0, over 40 or
// not a candidate.
int storedLanePosition(const ProductLibrary& library, LaneEntry entry, int lane, const std::vector<int>& candidates);

// Start-up default: every byte of lane block 0 holds product 1.
void loadDefaultLaneData(ProductLibrary& library);

// Lane completion of the user groups' blocks before a save: the empty bytes take the first stored
// product of the block, else the group's first member, else the first product enabled with 1
// (which then joins the group). Block 0 is left alone; bytes over 40 stay.
void loadAllLanes(ProductLibrary& library, const ProductGroups_Tag& groups);
