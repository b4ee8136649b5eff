// What every save does to the working menu before it is written.
#pragma once

#include <string>

#include "data/MenuRecords.h"
#include "data/Outcome.h"

// Name completion: an enabled product (productEnabled exactly 1) with no name at all is switched
// off; one with some names gets its empty ones from the English name, which itself comes from the
// highest-numbered named language when it is empty. Names that exist never change.
void completeProductNames(ProductLibrary& library);

// Whether name completion switches the product off: enabled (productEnabled exactly 1) without a
// name in any language.
bool saveSwitchesOff(const Product& product);

// What a lane of the all-recipes block holds as the save sees it: a product, none, or a product
// that is switched off (or deleted) since it was chosen, which the lanes page shows as none and
// which counts as none. (A byte over 40 names no product the editor knows and is left as it is.)
enum class AllRecipesLane { Chosen, Empty, SwitchedOff };
AllRecipesLane allRecipesLane(const ProductLibrary& library, int lane);

// True when every one of the 12 lanes of the all-recipes block is Chosen.
bool allRecipesLanesChosen(const ProductLibrary& library);

// Name completion, lane completion, then the all-recipes lane check. The changes of the first two
// stay whatever the check says.
Outcome prepareMenuForSave(ProductLibrary& library, ProductGroups_Tag& groups);
