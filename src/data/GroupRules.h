// Rules of the groups page: adding, deleting, naming, switching ON and filling user groups.
// User group row g (0-based, as the group list shows it) is group slot g + 1.
#pragma once

#include <cstdint>
#include <string>

#include "data/MenuRecords.h"
#include "data/Outcome.h"

// The texts of the ON/OFF radio pair: "Group ON", "Group OFF".
const char* groupOnText(bool on);

// The all-recipes name of `language`, which no user group may take in that language.
std::u16string reservedGroupName(std::uint8_t language);

// Upper case as the reserved-name check needs it: ASCII and Cyrillic letters; others unchanged.
std::u16string groupNameUpperCase(const std::u16string& text);

// Characters the name box admits: 9 when the language is Spanish, 10 otherwise.
int groupNameMaxLength(std::uint8_t language);

// The name box's filters: a typed character is let in when the display shows it (backspace and
// Enter are the box's own keys); a paste only when every character is shown. A name must also fit
// its field: at most 27 bytes of UTF-8.
bool groupNameAcceptsChar(char16_t c, std::uint8_t language);
bool groupNameAcceptsPaste(const std::u16string& text, std::uint8_t language);
bool groupNameFits(const std::u16string& text);

// Appends a user group: OFF, empty names in every language (members are whatever products already
// carry its slot's bit). Refused with "Can not add new group. Max groups count reached!" at 7.
Outcome addNewGroup(ProductGroups_Tag& groups);

// Deletes user group `row`: the slots above move down one (names, ON bytes), the freed top slot is
// cleared; every product's mask, enabled or not, loses the slot's bit and the higher bits move down; the
// lane blocks move down with their groups and the freed top block is cleared.
void deleteGroup(ProductLibrary& library, ProductGroups_Tag& groups, int row);

// A product's mask after the group in `slot` (1-7) was deleted.
std::uint8_t groupMaskAfterDelete(std::uint8_t mask, int slot);

// ON: every slot OFF (slot 0 included), then this group ON. OFF: this group OFF.
void setGroupOnOff(ProductGroups_Tag& groups, int row, bool on);

// Stores `text` as the name of `row` in `language`, or refuses it: empty ("Group name could not be
// empty!"), the language's reserved name in any letter case ("\"" + text + "\" group name is
// reserved!"), another group's exact name in that language ("Group name is duplicated!"), or too
// long for the field. When stored, every other language where this group has no name gets it too.
Outcome saveGroupName(ProductGroups_Tag& groups, int row, std::uint8_t language, const std::u16string& text);

// Toggles product `product` in the group of `row`; nothing for a disabled product or without user
// groups. Returns whether the membership changed.
bool toggleGroupMember(ProductLibrary& library, const ProductGroups_Tag& groups, int row, int product);

// Whether `product` is a member of the group of `row`.
bool isGroupMember(const Product& product, int row);
