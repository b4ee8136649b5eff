#include "tools/MenuFindings.h"

#include <cstring>

#include "convert/Utf8Fields.h"
#include "data/GroupRules.h"
#include "data/KP8Menus.h"
#include "data/MenuRules.h"
#include "data/NameRules.h"
#include "data/ProductRules.h"
#include "data/SavePreparation.h"
#include "tools/CommandSupport.h"

namespace {

std::string indexed(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

class Findings {
public:
    void add(const std::string& path, std::string why) {
        // One line a finding, whatever the editor's message holds.
        list.push_back({path, cbrtool::oneLine(std::move(why))});
    }
    std::vector<MenuFinding> list;
};

bool sameName(const char* a, const char* b, std::size_t width) { return std::strncmp(a, b, width) == 0; }

// With `againstEarlier`, a duplicated name is told once, at the later of the two products.
void findInProduct(const ProductLibrary& library, int i, std::size_t imageCount, bool againstEarlier, Findings& w) {
    const Product& p = library.products[i];
    const std::string at = indexed("products", static_cast<std::size_t>(i));
    struct Value {
        ProductValue value;
        const char* key;
    };
    static constexpr Value kValues[] = {
        {ProductValue::CookTemp, "cookTemp"},       {ProductValue::CookFlex, "cookFlex"},
        {ProductValue::FilterCount, "filterCount"}, {ProductValue::CookTime, "cookTime"},
        {ProductValue::ShakeTime1, "shakeTime1"},   {ProductValue::ShakeTime2, "shakeTime2"},
        {ProductValue::DrainTimer, "drainTimer"},   {ProductValue::HoldTime, "holdTime"},
        {ProductValue::InstantOn, "instantOn"},
    };
    for (const Value& v : kValues) {
        const std::uint16_t value = productFieldValue(p, v.value);
        // A shake time of 0 is no shake at all, whatever the cook time.
        if (value == 0 && (v.value == ProductValue::ShakeTime1 || v.value == ProductValue::ShakeTime2)) continue;
        // The editor's own checks, as if the value were entered now into this very product.
        Product copy = p;
        const Outcome check = isNumberValue(v.value) ? enterNumber(copy, v.value, value, library.config.temperatureUnit)
                                                     : enterDuration(copy, v.value, value);
        if (!check.ok) w.add(at + "." + v.key, std::to_string(value) + ": " + check.message);
    }
    if (p.basketOption > 2)
        w.add(at + ".basketOption",
              std::to_string(p.basketOption) + ": the editor offers 0 (NONE), 1 (OPTION) and 2 (FULL)");
    if (p.productEnabled > 1)
        w.add(at + ".productEnabled", std::to_string(p.productEnabled) + ": the editor writes 0 or 1");
    if (p.aifEnabled > 1) w.add(at + ".aifEnabled", std::to_string(p.aifEnabled) + ": the editor writes 0 or 1");
    if (p.imageIndex >= imageCount)
        w.add(at + ".imageIndex", std::to_string(p.imageIndex) + ": the menu's pictures are 0 to " +
                                      std::to_string(imageCount - 1) + "; the editor shows the blank one");
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        const std::string path = at + ".names." + languageNames[lang];
        const std::u16string name = Utility_readNameField(p.name[lang]);
        if (name.empty()) continue;
        if (nameBreaksRules(name, static_cast<std::uint8_t>(lang)))
            w.add(path, "the editor takes two lines at most, of " +
                            std::to_string(nameLineLimit(static_cast<std::uint8_t>(lang))) +
                            " characters that the display can show");
        for (int k = 0; k < kProductCount; ++k)
            if (k != i && sameName(p.name[lang], library.products[k].name[lang], kProductNameWidth)) {
                if (k < i || !againstEarlier)
                    w.add(path, "the same name as products[" + std::to_string(k) + "]: Product name is duplicated!");
                break;
            }
    }
    // The save switches such a product off: the fryer would never get it as the menu says.
    if (saveSwitchesOff(p))
        w.add(at + ".names", "enabled without a name in any language: the editor switches it off when it saves");
}

void findInGroups(const ProductGroups_Tag& groups, Findings& w) {
    if (groups.groupCount > kMaxUserGroups)
        w.add("groups.groupCount",
              std::to_string(groups.groupCount) + ": more than 7 user groups; the editor shows none");
    int on = 0;
    for (int s = 0; s < kGroupSlotCount; ++s) {
        if (groups.groupOn[s] > 1)
            w.add(indexed("groups.slots", static_cast<std::size_t>(s)) + ".groupOn",
                  std::to_string(groups.groupOn[s]) + ": the editor writes 0 or 1");
        on += groups.groupOn[s] == 1;
    }
    if (on > 1) w.add("groups.slots", std::to_string(on) + " groups are ON; the editor lets one at a time be ON");
    for (int row = 0; row < userGroupCount(groups); ++row) {
        const std::string slot = indexed("groups.slots", static_cast<std::size_t>(row) + 1);
        std::string unnamed;
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            const auto language = static_cast<std::uint8_t>(lang);
            const std::u16string name = Utility_readNameField(groups.groupName[lang][row + 1]);
            if (name.empty()) {
                unnamed += (unnamed.empty() ? "" : ", ") + std::string(languageNames[lang]);
                continue;
            }
            // Reserved and duplicate names. The characters are not judged: the built-in menu's
            // own group names have line breaks and kanji that the name box does not let in.
            ProductGroups_Tag copy = groups;
            const Outcome saved = saveGroupName(copy, row, language, name);
            if (!saved.ok) w.add(slot + ".names." + languageNames[lang], saved.message);
        }
        // The editor checks the name in the input language of the moment, Spanish after Open.
        if (!unnamed.empty())
            w.add(slot + ".names", "no name in " + unnamed + ": the editor refuses to save in that input language: " +
                                       emptyGroupNameMessage(row + 1));
    }
}

void findInLanes(const ProductLibrary& library, Findings& w) {
    const LaneProduct& lanes = library.laneProduct;
    std::string empty;
    for (int lane = 1; lane <= kLaneCount; ++lane)
        if (allRecipesLane(library, lane) == AllRecipesLane::Empty)
            empty += (empty.empty() ? "" : ", ") + std::to_string(lane);
    if (!empty.empty())
        w.add("laneProduct.blocks[0]", "no product on lane " + empty + " of all recipes: Select Product In All Lanes ");
    for (int lane = 1; lane <= kLaneCount; ++lane) {
        if (allRecipesLane(library, lane) != AllRecipesLane::SwitchedOff) continue;
        const int byte = laneByte(lane);
        w.add(indexed("laneProduct.blocks[0]", static_cast<std::size_t>(byte)),
              std::to_string(lanes.laneProduct[0][byte]) + ": lane " + std::to_string(lane) +
                  " of all recipes has a product that is switched off: Select Product In All Lanes ");
    }
    for (int b = 0; b < kGroupSlotCount; ++b)
        for (int k = 0; k < kLaneBlockBytes; ++k)
            if (lanes.laneProduct[b][k] > kProductCount)
                w.add(indexed(indexed("laneProduct.blocks", static_cast<std::size_t>(b)), static_cast<std::size_t>(k)),
                      std::to_string(lanes.laneProduct[b][k]) + ": there are 40 products");
}

}  // namespace

std::vector<MenuFinding> productFindings(const ProductLibrary& library, int index, std::size_t imageCount) {
    Findings findings;
    findInProduct(library, index, imageCount, false, findings);
    return std::move(findings.list);
}

std::vector<MenuFinding> menuFindings(const ProductLibrary& library, const ProductGroups_Tag& groups,
                                      const ImageList& images) {
    Findings findings;
    for (int i = 0; i < kProductCount; ++i) findInProduct(library, i, images.size(), true, findings);
    findInGroups(groups, findings);
    findInLanes(library, findings);
    return std::move(findings.list);
}
