// Rules over the working records that more than one command relies on.
#pragma once

#include <cstdint>
#include <string>

#include "data/MenuRecords.h"

// The number of user groups that the slots hold. A count of 8 or more (only a file made
// elsewhere can hold one) stands for no user groups, as the groups page treats it.
int userGroupCount(const ProductGroups_Tag& groups);

// The number of products enabled: those whose productEnabled is not 0.
int enabledProductCount(const ProductLibrary& library);

// True when a user group has an empty name in `language`; `message` then holds the warning for
// the first such group. Names in other languages and the ON state play no part.
bool isAnyGroupNameEmpty(const ProductGroups_Tag& groups, std::uint8_t language, std::string* message = nullptr);

// The writer's refusal when user group `group` (1-7) has no name in the input language.
std::string emptyGroupNameMessage(int group);
