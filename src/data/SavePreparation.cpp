#include "data/SavePreparation.h"

#include <cstring>

#include "data/LaneRules.h"

namespace {

bool isEmpty(const char (&name)[kProductNameWidth]) { return name[0] == 0; }

// Copies one stored name into an empty field, zero-filling it first as every name store does.
void copyName(char (&to)[kProductNameWidth], const char (&from)[kProductNameWidth]) {
    const void* end = std::memchr(from, 0, kProductNameWidth);
    const std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - from) : kProductNameWidth;
    std::memset(to, 0, kProductNameWidth);
    std::memcpy(to, from, length);
}

}  // namespace

bool saveSwitchesOff(const Product& product) {
    // Only a product enabled in the editor's own sense; other values come from foreign files.
    if (product.productEnabled != 1) return false;
    for (const auto& name : product.name)
        if (!isEmpty(name)) return false;
    return true;
}

void completeProductNames(ProductLibrary& library) {
    for (Product& product : library.products) {
        if (saveSwitchesOff(product)) {
            // The controller cannot show a product without a name in any language.
            product.productEnabled = 0;
            continue;
        }
        if (product.productEnabled != 1) continue;

        int named = 0;
        int highestNamed = -1;
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            if (isEmpty(product.name[lang])) continue;
            ++named;
            highestNamed = lang;
        }
        if (named == kLanguageCount) continue;
        if (isEmpty(product.name[LangEnglish])) copyName(product.name[LangEnglish], product.name[highestNamed]);
        for (int lang = 1; lang < kLanguageCount; ++lang)
            if (isEmpty(product.name[lang])) copyName(product.name[lang], product.name[LangEnglish]);
    }
}

AllRecipesLane allRecipesLane(const ProductLibrary& library, int lane) {
    const std::uint8_t number = library.laneProduct.laneProduct[0][laneByte(lane)];
    if (number == 0) return AllRecipesLane::Empty;
    // The fryer must not get a product the operator no longer sees on the lane.
    if (number <= kProductCount && library.products[number - 1].productEnabled == 0) return AllRecipesLane::SwitchedOff;
    return AllRecipesLane::Chosen;
}

bool allRecipesLanesChosen(const ProductLibrary& library) {
    for (int lane = 1; lane <= kLaneCount; ++lane)
        if (allRecipesLane(library, lane) != AllRecipesLane::Chosen) return false;
    return true;
}

Outcome prepareMenuForSave(ProductLibrary& library, ProductGroups_Tag& groups) {
    completeProductNames(library);
    loadAllLanes(library, groups);
    if (!allRecipesLanesChosen(library)) return Outcome::refused("Select Product In All Lanes ");
    return {};
}
