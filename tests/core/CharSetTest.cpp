#include <gtest/gtest.h>

#include "convert/KP8CharSet.h"

namespace {

bool inDisplaySet(unsigned c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0x400 && c <= 0x4FF) || (c >= 0x3040 && c <= 0x30FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FAF);
}

TEST(CharSet, TablesHoldTheirRuns) {
    EXPECT_EQ(symbolCharList.front(), u' ');
    // The 16 characters from space to '/' fill indexes 0 to 15, so ':' at 16 shows that the digits
    // are left out.
    EXPECT_EQ(symbolCharList[16], u':');
    EXPECT_EQ(symbolCharList.back(), u'~');
    EXPECT_EQ(englishCharList[25], u'Z');
    EXPECT_EQ(englishCharList[26], u'a');
    EXPECT_EQ(katakanaCharList.back(), 0x30FF);
    EXPECT_EQ(cyrillicCharList.back(), 0x04FF);
}

TEST(CharSet, SameSetInEveryLanguage) {
    for (unsigned lang = 0; lang <= 11; ++lang)
        for (unsigned c = 0; c <= 0xFFFF; ++c)
            ASSERT_EQ(KP8CharSet_isCharMapped(static_cast<char16_t>(c), static_cast<std::uint8_t>(lang)),
                      inDisplaySet(c))
                << "U+" << std::hex << c << " language " << std::dec << lang;
    EXPECT_TRUE(KP8CharSet_isCharMapped(u'A', 255));
}

TEST(CharSet, EdgeCharacters) {
    struct Case {
        char16_t c;
        std::uint8_t lang;
        bool shown;
    };
    const Case cases[] = {
        {0x007E, 0, true},  {0x007F, 0, false}, {0x0009, 0, false}, {0x000A, 0, false}, {0x000D, 9, false},
        {0x00E9, 1, false}, {0x00F1, 3, false}, {0x00FC, 5, false}, {0x0152, 1, false}, {0x0416, 0, true},
        {0x0416, 7, true},  {0x30A2, 4, true},  {0x3059, 6, true},  {0x4E00, 8, true},  {0x9FAF, 0, true},
        {0x9FB0, 0, false}, {0x4DBF, 2, true},  {0x4DC0, 2, false}, {0x33FF, 9, false}, {0xFF71, 9, false},
        {0xD800, 0, false}, {0x3000, 9, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(KP8CharSet_isCharMapped(k.c, k.lang), k.shown) << "U+" << std::hex << int(k.c);
}

}  // namespace
