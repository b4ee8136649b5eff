/*
 * Converts between UTF-16 text and UTF-8 bytes, and stores, tests and compares fixed-width name
 * fields. Writing goes through Utf8::encode, whether the bytes are counted, appended to a string
 * or put into a field, so a measured size matches what is written. Reading first finds the length,
 * by zero byte or field width, and hands it to one decoder.
 */
#include "convert/Utf8Fields.h"

#include <cstring>

namespace {

using Utf8::encode;
using Utf8::kReplacement;

std::size_t encodedSize(std::u16string_view text) {
    std::size_t size = 0;
    encode(text, [&size](char) { ++size; });
    return size;
}

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give 0xD83D and the low ten, 0x200, give
        // 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Decodes n bytes; each maximal ill-formed subpart becomes one U+FFFD (the Unicode practice).
std::u16string decode(const unsigned char* s, std::size_t n) {
    std::u16string out;
    // n units are enough: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        const unsigned lead = s[i];
        if (lead < 0x80) {
            out.push_back(static_cast<char16_t>(lead));
            ++i;
            continue;
        }
        int trail;
        char32_t cp;
        unsigned lo = 0x80, hi = 0xBF;  // allowed range of the first trail byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1, cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2, cp = lead & 0x0F;
            if (lead == 0xE0) lo = 0xA0;  // no overlong forms
            if (lead == 0xED) hi = 0x9F;  // no encoded surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3, cp = lead & 0x07;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
        } else {
            // Reached by a stray continuation byte, 0xC0, 0xC1 and 0xF5 upwards, none of which can
            // start a character.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool complete = true;
        for (int k = 0; k < trail; ++k, ++j) {
            // Stopping leaves j on the byte that did not fit, and decoding resumes there, so a
            // valid character after a broken one is kept: E2 82 41 gives U+FFFD and then "A".
            if (j >= n || s[j] < lo || s[j] > hi) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (s[j] & 0x3F);
            // The narrowed range holds for the first trail byte only.
            lo = 0x80, hi = 0xBF;
        }
        if (complete) appendUtf16(out, cp);
        else out.push_back(kReplacement);
        i = j;
    }
    return out;
}

}  // namespace

std::string Utility_encodeUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is the worst case; a surrogate pair takes four bytes for two units.
    out.reserve(text.size() * 3);
    encode(text, [&out](char byte) { out.push_back(byte); });
    return out;
}

const char* Utility_convertUnicodeToUtf8(const std::u16string& text) {
    static char buffer[kUtf8BufferSize];
    const std::string utf8 = Utility_encodeUtf8(text);
    std::size_t length = utf8.size();
    // The byte at `length` is the first one left out. If it continues a character, the cut would
    // split that character: with 98 ASCII letters and then a two-byte one, 99 falls inside it and
    // the cut moves back to 98.
    if (length > kUtf8BufferSize - 1) {
        length = kUtf8BufferSize - 1;
        // Back up to the start of a character: continuation bytes are 10xxxxxx.
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(buffer, utf8.data(), length);
    buffer[length] = 0;
    return buffer;
}

std::u16string Utility_convertUtf8ToUnicode(const char* utf8) {
    if (utf8 == nullptr) return {};
    return decode(reinterpret_cast<const unsigned char*>(utf8), std::strlen(utf8));
}

std::u16string Utility_convertUtf8ToUnicode(const char* utf8, std::size_t maxBytes) {
    if (utf8 == nullptr) return {};
    // A field without a zero byte is decoded over its full width, so strlen, which would run on
    // past it, cannot be used.
    const void* zero = std::memchr(utf8, 0, maxBytes);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - utf8) : maxBytes;
    return decode(reinterpret_cast<const unsigned char*>(utf8), length);
}

bool Utility_fitsNameField(std::u16string_view text, std::size_t width) {
    return width > 0 && encodedSize(text) <= width - 1;
}

// Measured first and then written straight into the field: names are stored by the hundred when a
// menu is loaded, and a refused text must leave the field as it was.
bool Utility_storeNameField(char* field, std::size_t width, std::u16string_view text) {
    // Width 0 is tested first because width - 1 would wrap round to a huge number.
    if (width == 0 || encodedSize(text) > width - 1) return false;
    // Must precede the encoding, which moves `field` forward. The zeros left after the text are
    // its terminator and padding.
    std::memset(field, 0, width);
    encode(text, [&field](char byte) { *field++ = byte; });
    return true;
}

bool Utility_sameNameField(const char* a, const char* b, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        if (a[i] != b[i]) return false;
        // Bytes after a shared terminator are ignored, so leftovers there do not make two names
        // differ. Fields with no zero are compared over the whole width.
        if (a[i] == 0) return true;
    }
    return true;
}
