/*
 * Decides whether an edit to a name may stand. A result that keeps the rules passes at once;
 * otherwise both texts are measured and compared fault by fault, so improving one fault cannot pay
 * for worsening another.
 */
#include "data/NameChange.h"

#include <algorithm>
#include <vector>

#include "convert/KP8CharSet.h"
#include "data/NameRules.h"

namespace {

struct Faults {
    std::size_t lines = 0;
    std::size_t longestLine = 0;
    std::size_t unshown = 0;
};

Faults faultsOf(const std::u16string& box, std::uint8_t language) {
    Faults f;
    const std::vector<std::u16string> lines = nameBoxLines(box);
    f.lines = lines.size();
    for (const std::u16string& line : lines) f.longestLine = std::max(f.longestLine, line.size());
    for (char16_t c : box)
        if (c != u'\r' && c != u'\n' && !KP8CharSet_isCharMapped(c, language)) ++f.unshown;
    return f;
}

}  // namespace

bool nameChangeAllowed(const std::u16string& before, const std::u16string& after, std::uint8_t language) {
    if (!nameBreaksRules(after, language)) return true;
    if (!nameBreaksRules(before, language)) return false;
    const Faults was = faultsOf(before, language);
    const Faults now = faultsOf(after, language);
    // With a limit of 9, an old longest line of 12 allows 12 but not 13.
    const std::size_t limit = static_cast<std::size_t>(nameLineLimit(language));
    return now.lines <= std::max<std::size_t>(2, was.lines) && now.longestLine <= std::max(limit, was.longestLine) &&
           now.unshown <= was.unshown;
}
