#include "data/GroupRules.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "convert/KP8CharSet.h"
#include "convert/Utf8Fields.h"
#include "data/KP8Menus.h"
#include "data/MenuRules.h"

namespace {

Outcome refused(std::string message) { return Outcome::refused(std::move(message)); }

// Rows end at the current group count, so row + 1 is a slot in use whenever this holds.
bool validRow(const ProductGroups_Tag& groups, int row) { return row >= 0 && row < userGroupCount(groups); }

char16_t upperCase(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);
    // This block sits 0x50 above its capitals, not 0x20: U+0451 becomes U+0401.
    if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);
    // The extended Cyrillic letters come in pairs, capital first. Between U+04C1 and U+04CE the
    // pairs start on an odd code point, so there the small letter is the even one.
    const bool evenPairs = (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x04FF);
    // The small letter is the odd one here, so U+0491 becomes U+0490, while a capital is even and
    // falls through unchanged.
    if (evenPairs && (c & 1) == 1) return static_cast<char16_t>(c - 1);
    if (c >= 0x04C1 && c <= 0x04CE && (c & 1) == 0) return static_cast<char16_t>(c - 1);
    return c;
}

}  // namespace

const char* groupOnText(bool on) { return on ? "Group ON" : "Group OFF"; }

std::u16string reservedGroupName(std::uint8_t language) {
    if (language >= kLanguageCount) return {};
    return allRecipesNames[language];
}

std::u16string groupNameUpperCase(const std::u16string& text) {
    std::u16string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(), upperCase);
    return upper;
}

// Counts characters, while groupNameFits counts bytes, so both limits matter: ten Cyrillic letters
// take 20 bytes and fit, ten katakana take 30 and do not.
int groupNameMaxLength(std::uint8_t language) { return language == LangSpanish ? 9 : 10; }

bool groupNameAcceptsChar(char16_t c, std::uint8_t language) { return KP8CharSet_isCharMapped(c, language); }

bool groupNameAcceptsPaste(const std::u16string& text, std::uint8_t language) {
    return std::all_of(text.begin(), text.end(),
                       [language](char16_t c) { return KP8CharSet_isCharMapped(c, language); });
}

bool groupNameFits(const std::u16string& text) { return Utility_fitsNameField(text, kGroupNameWidth); }

Outcome addNewGroup(ProductGroups_Tag& groups) {
    const int count = userGroupCount(groups);
    if (count >= kMaxUserGroups) return refused("Can not add new group. Max groups count reached!");
    const int slot = count + 1;
    groups.groupCount = static_cast<std::uint8_t>(slot);
    groups.groupOn[slot] = 0;
    // Blank fields in all languages let the first saved name spread to them in saveGroupName.
    for (auto& language : groups.groupName) Utility_clearNameField(language[slot]);
    return {};
}

// Keeps the bits under the slot, drops its own and shifts the higher ones down. Mask 0x1A (slots
// 1, 3, 4) with slot 3 deleted: above is 0x10 >> 1 = 0x08, below is 0x1A & 0x07 = 0x02, giving
// 0x0A (slots 1 and 3). A slot outside 1-7 returns the mask as it was.
std::uint8_t groupMaskAfterDelete(std::uint8_t mask, int slot) {
    if (slot < 1 || slot > kMaxUserGroups) return mask;
    const unsigned above = (mask & (0xFFu << (slot + 1))) >> 1;
    const unsigned below = mask & (0xFFu >> (8 - slot));
    return static_cast<std::uint8_t>((above | below) & 0xFFu);
}

void deleteGroup(ProductLibrary& library, ProductGroups_Tag& groups, int row) {
    if (!validRow(groups, row)) return;
    const int slot = row + 1;
    const int newCount = userGroupCount(groups) - 1;
    auto& lanes = library.laneProduct.laneProduct;

    // Must run upwards, as each slot has to be read before it is overwritten. With three groups
    // and row 0, slot 2 moves to 1 and 3 to 2; deleting the last group skips the loop.
    for (int k = slot; k <= newCount; ++k) {
        groups.groupOn[k] = groups.groupOn[k + 1];
        for (auto& language : groups.groupName) std::memcpy(language[k], language[k + 1], kGroupNameWidth);
        // The lane choices belong to the group, not to the slot it happens to sit in.
        std::memcpy(lanes[k], lanes[k + 1], kLaneBlockBytes);
    }
    const int freed = newCount + 1;
    groups.groupOn[freed] = 0;
    for (auto& language : groups.groupName) Utility_clearNameField(language[freed]);
    std::memset(lanes[freed], 0, kLaneBlockBytes);

    // Every product, enabled or not, stays in its own groups: a disabled one's membership would
    // otherwise slide onto the group that took the slot (and into its lanes).
    for (Product& product : library.products) product.groupMask = groupMaskAfterDelete(product.groupMask, slot);

    groups.groupCount = static_cast<std::uint8_t>(newCount);
}

void setGroupOnOff(ProductGroups_Tag& groups, int row, bool on) {
    if (!validRow(groups, row)) return;
    // Clearing first makes ON exclusive; OFF leaves the other groups' bytes alone.
    if (on) std::fill(std::begin(groups.groupOn), std::end(groups.groupOn), std::uint8_t{0});
    groups.groupOn[row + 1] = on ? 1 : 0;
}

Outcome saveGroupName(ProductGroups_Tag& groups, int row, std::uint8_t language, const std::u16string& text) {
    if (!validRow(groups, row) || language >= kLanguageCount) return Outcome::silent("no such group or language");
    std::u16string name = text;
    // Runs before the empty check, so a text of nothing but carriage returns is refused as empty.
    std::erase(name, u'\r');

    if (name.empty()) return refused("Group name could not be empty!");
    if (!groupNameFits(name)) return refused("Group name is too long!");
    // Only the typed name is upper-cased, so the match relies on the table holding its entry in
    // capitals.
    if (groupNameUpperCase(name) == reservedGroupName(language))
        return refused("\"" + Utility_encodeUtf8(name) + "\" group name is reserved!");

    const int slot = row + 1;
    char candidate[kGroupNameWidth] = {};
    const std::string utf8 = Utility_encodeUtf8(name);
    // The copy has no bound of its own: the length check above must come first. The zero-filled
    // buffer supplies the ending.
    std::memcpy(candidate, utf8.data(), utf8.size());
    const int count = userGroupCount(groups);
    for (int k = 0; k < count; ++k) {
        // Skipping its own row lets a group be saved again under the name it already has.
        if (k == row) continue;
        if (Utility_sameNameField(candidate, groups.groupName[language][k + 1], kGroupNameWidth))
            return refused("Group name is duplicated!");
    }

    Utility_storeNameField(groups.groupName[language][slot], name);
    // A group named in one language shows that name wherever it has none yet.
    for (auto& other : groups.groupName)
        if (other[slot][0] == 0) Utility_storeNameField(other[slot], name);
    return {};
}

bool toggleGroupMember(ProductLibrary& library, const ProductGroups_Tag& groups, int row, int product) {
    if (product < 0 || product >= kProductCount || !validRow(groups, row)) return false;
    Product& p = library.products[product];
    if (p.productEnabled == 0) return false;
    // Flips one bit: row 2 is slot 3, mask 0x08. A second call restores the membership.
    p.groupMask = static_cast<std::uint8_t>(p.groupMask ^ (1u << (row + 1)));
    return true;
}

bool isGroupMember(const Product& product, int row) {
    if (row < 0 || row >= kMaxUserGroups) return false;
    return (product.groupMask >> (row + 1)) & 1u;
}
