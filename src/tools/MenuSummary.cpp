#include "tools/MenuSummary.h"

#include "data/MenuRules.h"

namespace {

std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string menuSummaryLine(const ProductLibrary& library, const ProductGroups_Tag& groups, const ImageList& images,
                            std::size_t findings) {
    const int groupCount = userGroupCount(groups);
    const std::string groupsText =
        groupCount == 0 ? "no user groups" : counted(static_cast<std::size_t>(groupCount), "user group", "user groups");
    // "OK" only for a menu the editor would take as it is.
    const std::string verdict = findings == 0 ? "OK" : counted(findings, "warning", "warnings");
    return verdict + ": " + std::to_string(enabledProductCount(library)) + " of " + std::to_string(kProductCount) +
           " products enabled, " + groupsText + ", " + counted(images.size(), "picture", "pictures");
}
