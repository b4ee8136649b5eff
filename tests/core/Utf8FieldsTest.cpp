#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "convert/TextBoxLines.h"
#include "convert/Utf8Fields.h"

namespace {

std::string bytes(std::initializer_list<unsigned> list) {
    std::string s;
    for (unsigned b : list) s.push_back(static_cast<char>(b));
    return s;
}

TEST(Utf8, EncodesByTheStandard) {
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    const Case cases[] = {
        {u"AB\nCD", "AB\nCD"},
        {u"\u30A2", bytes({0xE3, 0x82, 0xA2})},
        {u"\u0416", bytes({0xD0, 0x96})},
        {u"\u00E9", bytes({0xC3, 0xA9})},
        {u"\U0001F35F", bytes({0xF0, 0x9F, 0x8D, 0x9F})},                                       // a surrogate pair
        {std::u16string(1, char16_t(0xD83C)), bytes({0xEF, 0xBF, 0xBD})},                       // lone high surrogate
        {std::u16string{u'A', char16_t(0xDF5F), u'B'}, "A" + bytes({0xEF, 0xBF, 0xBD}) + "B"},  // lone low
        {std::u16string{char16_t(0xD83C), u'x'}, bytes({0xEF, 0xBF, 0xBD}) + "x"},
        {u"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility_encodeUtf8(c.text), c.utf8);
}

TEST(Utf8, DecodesMalformedBytesToReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string text;
    };
    const std::u16string r(1, char16_t(0xFFFD));
    const Case cases[] = {
        {bytes({0xFF}), r},
        {bytes({0xE3, 0x82}), r},  // cut short: one replacement for the whole start
        {bytes({0xE3, 0x82, 0x41}), r + u"A"},
        {bytes({0xC0, 0x80}), r + r},                      // overlong form
        {bytes({0xED, 0xA0, 0x80}), r + r + r},            // an encoded surrogate
        {bytes({0xF4, 0x90, 0x80, 0x80}), r + r + r + r},  // beyond U+10FFFF
        {bytes({0x80}) + "Z", r + u"Z"},
        {bytes({0xF0, 0x9F, 0x8D, 0x9F}), u"\U0001F35F"},
        {bytes({0xD0, 0x96, 0x0A, 0xE3, 0x82, 0xA2}), u"\u0416\n\u30A2"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility_convertUtf8ToUnicode(c.utf8.c_str()), c.text) << c.utf8;
}

TEST(Utf8, ConversionBufferIsSharedAndNeverOverrun) {
    const char* first = Utility_convertUnicodeToUtf8(u"FIRST");
    EXPECT_STREQ(first, "FIRST");
    const char* second = Utility_convertUnicodeToUtf8(u"\u0416");
    // This compares addresses, not text. A second call overwrites the first result, so a caller
    // must use or copy it before converting again.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "\xD0\x96");

    // 40 Katakana letters are 120 bytes: cut at the last whole letter within 99 bytes.
    const char* cut = Utility_convertUnicodeToUtf8(std::u16string(40, u'\u30A2'));
    // 33 letters of 3 bytes make 99.
    EXPECT_EQ(std::strlen(cut), 99u);
    EXPECT_EQ(Utility_convertUtf8ToUnicode(cut), std::u16string(33, u'\u30A2'));
    const char* cutTwo = Utility_convertUnicodeToUtf8(u"A" + std::u16string(60, u'\u0416'));
    // The one-byte A shifts the two-byte letters: 1 + 49 * 2 = 99, so the cut again falls between
    // letters.
    EXPECT_EQ(std::strlen(cutTwo), 99u);
    EXPECT_EQ(Utility_convertUtf8ToUnicode(cutTwo), u"A" + std::u16string(49, u'\u0416'));
}

TEST(NameField, StoresTextAndZeroFillsTheRest) {
    char field[58];
    // The non-zero fill exposes any byte that the store leaves unwritten.
    std::memset(field, 0x55, sizeof field);
    ASSERT_TRUE(Utility_storeNameField(field, u"AB\nCD"));
    EXPECT_EQ(std::memcmp(field, "AB\nCD", 5), 0);
    for (std::size_t i = 5; i < sizeof field; ++i) EXPECT_EQ(field[i], 0) << i;
    EXPECT_EQ(Utility_readNameField(field), u"AB\nCD");

    ASSERT_TRUE(Utility_storeNameField(field, u""));
    for (char c : field) EXPECT_EQ(c, 0);
    EXPECT_EQ(Utility_readNameField(field), u"");
}

TEST(NameField, CapacityIsBytesNotCharacters) {
    char product[58];
    char group[28];
    // One byte is kept for the terminator, so a 58-byte field takes 57 bytes of text.
    EXPECT_TRUE(Utility_storeNameField(product, std::u16string(57, u'A')));
    EXPECT_EQ(product[56], 'A');
    EXPECT_EQ(product[57], 0);
    EXPECT_TRUE(Utility_storeNameField(group, std::u16string(9, u'\u30A2')));  // 27 bytes exactly
    EXPECT_EQ(group[27], 0);
    EXPECT_EQ(Utility_readNameField(group), std::u16string(9, u'\u30A2'));
    EXPECT_TRUE(Utility_storeNameField(group, std::u16string(13, u'\u0416') + u"A"));  // 27 bytes

    // A text that does not fit is refused and the field keeps what it held.
    std::memcpy(group, "KEEP", 5);
    // 10 letters of 3 bytes are 30, plainly too long. The 14 letters of 2 bytes in the next check
    // are exactly 28 and fail only because no room is left for the terminator.
    EXPECT_FALSE(Utility_storeNameField(group, std::u16string(10, u'\u30A2')));
    EXPECT_FALSE(Utility_storeNameField(group, std::u16string(14, u'\u0416')));
    EXPECT_FALSE(Utility_storeNameField(product, std::u16string(58, u'A')));
    EXPECT_STREQ(group, "KEEP");
    EXPECT_FALSE(Utility_fitsNameField(std::u16string(28, u'A'), 28));
    EXPECT_TRUE(Utility_fitsNameField(std::u16string(27, u'A'), 28));
}

// The fields made when the program is compiled are the ones storeNameField fills at run time.
TEST(NameField, CompiledFieldsAreTheStoredOnes) {
    // Being a static_assert, this also proves that the field can be built at compile time. U+00E9
    // encodes as C3 A9, so index 1 holds A9 and index 2 is the first padding byte.
    static_assert(Utility_nameField<4>(u"\u00E9")[1] == '\xA9' && Utility_nameField<4>(u"\u00E9")[2] == 0);
    const std::u16string texts[] = {u"",
                                    u"AB\nCD",
                                    u"ОБЕД\u200B",
                                    u"朝食\nチキン",
                                    u"\U0001F35F",
                                    std::u16string{u'A', char16_t(0xD800), u'B'},  // an unpaired surrogate
                                    std::u16string(9, u'\u30A2'),
                                    std::u16string(27, u'A')};
    for (const std::u16string& text : texts) {
        char stored[28];
        std::memset(stored, 0x55, sizeof stored);
        ASSERT_TRUE(Utility_storeNameField(stored, text));
        const std::array<char, 28> compiled = Utility_nameField<28>(text);
        // All 28 bytes are compared, so the padding after the text must match too.
        EXPECT_EQ(std::memcmp(compiled.data(), stored, sizeof stored), 0) << Utility_encodeUtf8(text);
    }
}

TEST(NameField, ReadsAtMostItsWidth) {
    // Char arrays need no padding between them, so a read past field would pick up XYZ.
    struct {
        char field[28];
        char after[4] = {'X', 'Y', 'Z', 0};
    } record;
    std::memset(record.field, 'A', sizeof record.field);  // no terminator inside the field
    EXPECT_EQ(Utility_readNameField(record.field), std::u16string(28, u'A'));

    char bad[28] = {char(0xFF), 0};
    EXPECT_EQ(Utility_readNameField(bad), std::u16string(1, char16_t(0xFFFD)));
    // The three-byte letter ends on the last byte of the field and must not be mistaken for one
    // cut short.
    char cutInside[4] = {'A', char(0xE3), char(0x82), char(0xA2)};  // a whole letter up to the edge
    EXPECT_EQ(Utility_readNameField(cutInside), u"A\u30A2");
}

TEST(TextBoxLines, LineFeedsBecomeCrLfAndBack) {
    const std::u16string stored = u"AB\nCD";
    const std::u16string box = CustomTextBox_vSetText(stored);
    EXPECT_EQ(box, u"AB\r\nCD");
    EXPECT_EQ(CustomTextBox_szGetText(box), stored);
    EXPECT_EQ(CustomTextBox_nGetTextLength(box), 5u);

    EXPECT_EQ(CustomTextBox_vSetText(nullptr), u"");
    EXPECT_EQ(CustomTextBox_vSetText(u"A\r\nB"), u"A\r\r\nB");   // a stored CR stays
    EXPECT_EQ(CustomTextBox_szGetText(u"A\rB\r\nC"), u"AB\nC");  // a lone CR goes
    EXPECT_EQ(CustomTextBox_nGetTextLength(u"A\rB\r\nC"), 4u);
}

}  // namespace
