#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MenuRecords.h"
#include "data/NameChange.h"
#include "data/NameRules.h"

namespace {

using Lines = std::vector<std::u16string>;

TEST(NameBox, SplitsLinesAtEveryKindOfBreak) {
    struct Case {
        std::u16string box;
        Lines lines;
    };
    const Case cases[] = {
        {u"", {}},
        {u"A", {u"A"}},
        {u"AB\r\nCD", {u"AB", u"CD"}},
        {u"AB\nCD", {u"AB", u"CD"}},
        {u"AB\rCD", {u"AB", u"CD"}},
        {u"AB\r\n", {u"AB", u""}},
        {u"\r\n", {u"", u""}},
        {u"A\r\n\r\nB", {u"A", u"", u"B"}},
        {u"A\n\rB", {u"A", u"", u"B"}},  // LF CR is two breaks, not one
    };
    for (const Case& c : cases) EXPECT_EQ(nameBoxLines(c.box), c.lines) << c.box.size();
}

TEST(NameBox, RulesLimitLinesLengthAndCharacters) {
    struct Case {
        std::u16string box;
        std::uint8_t lang;
        bool breaks;
        const char* why;
    };
    const std::u16string kana6(6, u'\u30A2');
    const Case cases[] = {
        {u"", LangEnglish, false, "empty"},
        {u"123456789", LangEnglish, false, "nine fit"},
        {u"1234567890", LangEnglish, true, "ten do not"},
        {u"123456789\r\n12345678", LangEnglish, false, "two full lines"},
        {u"ABC\r\n123456789X", LangFrench, true, "second line too long"},
        {u"A\r\nB\r\nC", LangEnglish, true, "three lines"},
        {u"A\r\nB\r\n", LangEnglish, true, "a third, empty line"},
        {kana6, LangKatakana, false, "six in Katakana"},
        {kana6 + u"\u30A2", LangKatakana, true, "seven in Katakana"},
        {u"1234567", LangKatakana, true, "the Katakana limit holds for any letter"},
        {kana6 + u"\u30A2", LangEnglish, false, "seven Katakana letters in English"},
        {u"CAF\u00C9", LangFrench, true, "no accented letters on the display"},
        {u"A\tB", LangEnglish, true, "a tab is no line break"},
        {u"\u0416\u0416", LangEnglish, false, "Cyrillic shows in every language"},
    };
    for (const Case& c : cases) EXPECT_EQ(nameBreaksRules(c.box, c.lang), c.breaks) << c.why;
}

// A paste is judged as a whole, so one character the display lacks refuses all of it.
TEST(NameBox, TypingAndPastingLetOnlyDisplayableTextIn) {
    EXPECT_TRUE(nameAcceptsTypedChar(u'\b', LangFrench));
    EXPECT_TRUE(nameAcceptsTypedChar(u'\r', LangFrench));
    EXPECT_TRUE(nameAcceptsTypedChar(u'Z', LangFrench));
    EXPECT_FALSE(nameAcceptsTypedChar(u'\u00E9', LangFrench));
    EXPECT_FALSE(nameAcceptsTypedChar(u'\t', LangEnglish));

    EXPECT_TRUE(nameAcceptsPaste(u"A\r\nB\nC\b", LangEnglish));
    EXPECT_TRUE(nameAcceptsPaste(u"", LangEnglish));
    EXPECT_FALSE(nameAcceptsPaste(u"CAF\u00C9", LangFrench));
    EXPECT_FALSE(nameAcceptsPaste(u"A\tB", LangEnglish));
}

// A name from elsewhere that already breaks the rules may be edited as long as it gets no worse.
TEST(NameChange, AStoredNameBreakingTheRulesMayOnlyGetBetter) {
    struct Case {
        std::u16string before, after;
        std::uint8_t lang;
        bool allowed;
        const char* why;
    };
    // Old and new name are compared for each kind of breach. Growth alone is no breach: CAFÉ to
    // CAFEÉ goes from 4 to 5 letters, which is still within nine.
    const Case cases[] = {
        {u"ABC", u"ABCD", LangEnglish, true, "within the rules"},
        {u"ABCDEFGHI", u"ABCDEFGHIJ", LangEnglish, false, "a tenth letter breaks a good name"},
        {u"ABCDEFGHIJKL", u"ABCDEFGHIJK", LangEnglish, true, "shorter, still too long"},
        {u"ABCDEFGHIJKL", u"ABCDEFGHIJKLM", LangEnglish, false, "longer still"},
        {u"ABCDEFGHIJKL", u"XBCDEFGHIJKL", LangEnglish, true, "same length, other letter"},
        {u"A\r\nB\r\nC", u"A\r\nB\r\nCD", LangEnglish, true, "three lines stay three"},
        {u"A\r\nB\r\nC", u"A\r\nB\r\nC\r\nD", LangEnglish, false, "a fourth line"},
        {u"CAF\u00C9", u"CAFE\u00C9", LangFrench, true, "the accented letter stays, none added"},
        {u"CAF\u00C9", u"\u00C0CAF\u00C9", LangFrench, false, "another accented letter"},
        {u"CAF\u00C9", u"CAFE", LangFrench, true, "mended"},
    };
    for (const Case& c : cases) EXPECT_EQ(nameChangeAllowed(c.before, c.after, c.lang), c.allowed) << c.why;
}

}  // namespace
