// UTF-8 name fields: the fixed-width, zero-ended byte fields that hold every name of the menu.
//
// The encoder and decoder are our own rather than the toolkit's: an unpaired surrogate must become
// U+FFFD (EF BF BD) and malformed bytes one U+FFFD per maximal ill-formed subpart.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {

inline constexpr char16_t kReplacement = 0xFFFD;
constexpr bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Hands `put` the UTF-8 bytes of `text`, an unpaired surrogate as U+FFFD.
template <typename Put>
constexpr void encode(std::u16string_view text, Put&& put) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        char32_t cp = c;
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            put(static_cast<char>(cp));
        } else if (cp < 0x800) {
            put(static_cast<char>(0xC0 | (cp >> 6)));
            put(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            put(static_cast<char>(0xE0 | (cp >> 12)));
            put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            put(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            put(static_cast<char>(0xF0 | (cp >> 18)));
            put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            put(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

}  // namespace Utf8

// A name field of W bytes as Utility_storeNameField fills it with `text`, made when the program is
// compiled: for the built-in names. A text that does not fit stops the compilation.
template <std::size_t W>
constexpr std::array<char, W> Utility_nameField(std::u16string_view text) {
    std::array<char, W> field{};
    std::size_t at = 0;
    Utf8::encode(text, [&](char byte) {
        if (at + 1 >= W) throw "the text does not fit the field";
        field[at++] = byte;
    });
    return field;
}

// Room of the conversion buffer: 99 text bytes and the terminating zero.
inline constexpr std::size_t kUtf8BufferSize = 100;

// The UTF-8 form of `text`, however long.
std::string Utility_encodeUtf8(std::u16string_view text);

// The UTF-8 form of `text`, zero-ended, in one static buffer that every call overwrites. A text
// longer than 99 bytes is cut at the last whole character that fits, never inside one.
const char* Utility_convertUnicodeToUtf8(const std::u16string& text);

// Decodes the zero-ended UTF-8 string at `utf8`.
std::u16string Utility_convertUtf8ToUnicode(const char* utf8);
// Decodes at most `maxBytes` bytes, stopping earlier at a zero byte: a field that another tool
// filled to the brim reads as its whole width and nothing beyond it.
std::u16string Utility_convertUtf8ToUnicode(const char* utf8, std::size_t maxBytes);

// Stores `text` into a field of `width` bytes: every byte zero first, then the UTF-8 text and its
// terminator. A text whose UTF-8 form needs more than width - 1 bytes is refused: the field is
// left as it was and the result is false.
bool Utility_storeNameField(char* field, std::size_t width, std::u16string_view text);
// Two name fields of `width` bytes are equal the way the controller compares names: byte for
// byte, up to the first zero.
bool Utility_sameNameField(const char* a, const char* b, std::size_t width);

// True when `text` fits a field of `width` bytes with its terminator.
bool Utility_fitsNameField(std::u16string_view text, std::size_t width);

template <std::size_t W>
bool Utility_storeNameField(char (&field)[W], std::u16string_view text) {
    return Utility_storeNameField(field, W, text);
}
template <std::size_t W>
std::u16string Utility_readNameField(const char (&field)[W]) {
    return Utility_convertUtf8ToUnicode(field, W);
}
// Sets every byte of a field to zero: an empty name.
template <std::size_t W>
void Utility_clearNameField(char (&field)[W]) {
    for (char& c : field) c = 0;
}
