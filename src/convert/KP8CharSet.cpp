#include "convert/KP8CharSet.h"

#include <algorithm>
#include <span>

#include "data/MenuRecords.h"

namespace {

std::span<const char16_t> ownList(std::uint8_t language) {
    switch (language) {
        case LangEnglish: return englishCharList;
        case LangRussian: return cyrillicCharList;
        case LangKatakana: return katakanaCharList;
        default: return {};
    }
}

bool contains(std::span<const char16_t> list, char16_t c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

struct Range {
    char16_t first;
    char16_t last;
};

// Shown in every language, whatever its own list.
constexpr Range kCommonRanges[] = {
    {0x3040, 0x309F},  // Hiragana
    {0x30A0, 0x30FF},  // Katakana
    {0x4E00, 0x9FAF},  // CJK unified ideographs, as far as the display's font goes
    {0x3400, 0x4DBF},  // CJK extension A
    {0x0400, 0x04FF},  // Cyrillic
};

}  // namespace

bool KP8CharSet_isCharMapped(char16_t character, std::uint8_t language) {
    if (contains(symbolCharList, character)) return true;
    if (contains(numericCharList, character)) return true;
    if (contains(englishCharList, character)) return true;
    if (contains(ownList(language), character)) return true;
    return std::any_of(std::begin(kCommonRanges), std::end(kCommonRanges),
                       [character](const Range& r) { return character >= r.first && character <= r.last; });
}
