#include "data/MenuRules.h"

int userGroupCount(const ProductGroups_Tag& groups) {
    return groups.groupCount <= kMaxUserGroups ? groups.groupCount : 0;
}

int enabledProductCount(const ProductLibrary& library) {
    int enabled = 0;
    for (const Product& p : library.products) enabled += p.productEnabled != 0;
    return enabled;
}

bool isAnyGroupNameEmpty(const ProductGroups_Tag& groups, std::uint8_t language, std::string* message) {
    if (language >= kLanguageCount) return false;
    const int count = userGroupCount(groups);
    for (int k = 0; k < count; ++k) {
        if (groups.groupName[language][k + 1][0] == 0) {
            if (message) *message = emptyGroupNameMessage(k + 1);
            return true;
        }
    }
    return false;
}

std::string emptyGroupNameMessage(int group) {
    return "Can not save file. Group " + std::to_string(group) + " name is empty!";
}
