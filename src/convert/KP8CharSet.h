// Which characters the controller's display can show.
#pragma once

#include <array>
#include <cstdint>

namespace kp8charset {
// Builds N consecutive code points starting at `first`, so run<10>(u'0') ends at u'9'.
template <std::size_t N>
constexpr std::array<char16_t, N> run(char16_t first) {
    std::array<char16_t, N> table{};
    for (std::size_t i = 0; i < N; ++i) table[i] = static_cast<char16_t>(first + i);
    return table;
}
}  // namespace kp8charset

// ASCII punctuation with the space, in the gaps around digits and letters: 16 + 7 + 6 + 4 = 33
// entries. A range widened without the array size stops the compile; a shortened one leaves zeros
// that make U+0000 count as mapped.
inline constexpr std::array<char16_t, 33> symbolCharList = [] {
    std::array<char16_t, 33> table{};
    std::size_t n = 0;
    for (char16_t c = 0x20; c <= 0x2F; ++c) table[n++] = c;
    for (char16_t c = 0x3A; c <= 0x40; ++c) table[n++] = c;
    for (char16_t c = 0x5B; c <= 0x60; ++c) table[n++] = c;
    for (char16_t c = 0x7B; c <= 0x7E; ++c) table[n++] = c;
    return table;
}();
inline constexpr std::array<char16_t, 10> numericCharList = kp8charset::run<10>(u'0');
inline constexpr std::array<char16_t, 52> englishCharList = [] {
    std::array<char16_t, 52> table{};
    for (int i = 0; i < 26; ++i) {
        // Capitals fill 0 to 25, small letters 26 to 51.
        table[i] = static_cast<char16_t>(u'A' + i);
        table[26 + i] = static_cast<char16_t>(u'a' + i);
    }
    return table;
}();
// Ends at 0x30FF; KP8CharSet_isCharMapped also accepts this block for every language through
// kCommonRanges.
inline constexpr std::array<char16_t, 96> katakanaCharList = kp8charset::run<96>(0x30A0);
inline constexpr std::array<char16_t, 256> cyrillicCharList = kp8charset::run<256>(0x0400);

// True when the display can show `character` in `language` (a language index; any value).
bool KP8CharSet_isCharMapped(char16_t character, std::uint8_t language);
