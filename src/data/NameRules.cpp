/*
 * Checks typed, pasted and whole name texts for the editor. The two input checks look at
 * characters alone, so they can admit text that is too long; nameBreaksRules measures the whole
 * text, using the lines that nameBoxLines splits off.
 */
#include "data/NameRules.h"

#include <algorithm>

#include "convert/KP8CharSet.h"
#include "data/MenuRecords.h"

namespace {
bool isLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
}  // namespace

// Katakana takes more room per character on the display.
int nameLineLimit(std::uint8_t language) { return language == LangKatakana ? 6 : 9; }

bool nameAcceptsTypedChar(char16_t c, std::uint8_t language) {
    return c == u'\b' || c == u'\r' || KP8CharSet_isCharMapped(c, language);
}

bool nameAcceptsPaste(const std::u16string& text, std::uint8_t language) {
    return std::all_of(text.begin(), text.end(), [language](char16_t c) {
        return c == u'\b' || isLineBreak(c) || KP8CharSet_isCharMapped(c, language);
    });
}

std::vector<std::u16string> nameBoxLines(const std::u16string& boxText) {
    std::vector<std::u16string> lines;
    // Without this return, the push after the loop would give an empty text one empty line.
    if (boxText.empty()) return lines;
    std::u16string line;
    for (std::size_t i = 0; i < boxText.size(); ++i) {
        const char16_t c = boxText[i];
        if (!isLineBreak(c)) {
            line.push_back(c);
            continue;
        }
        if (c == u'\r' && i + 1 < boxText.size() && boxText[i + 1] == u'\n') ++i;  // CR LF is one break
        lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is emptied before reuse.
        line.clear();
    }
    lines.push_back(std::move(line));
    return lines;
}

bool nameBreaksRules(const std::u16string& boxText, std::uint8_t language) {
    const std::vector<std::u16string> lines = nameBoxLines(boxText);
    // A trailing break counts: "A", CR LF, "B", CR LF gives three lines and breaks the rules.
    if (lines.size() > 2) return true;
    const std::size_t limit = static_cast<std::size_t>(nameLineLimit(language));
    for (const std::u16string& line : lines) {
        if (line.size() > limit) return true;
        for (char16_t c : line)
            if (!KP8CharSet_isCharMapped(c, language)) return true;
    }
    return false;
}
