// Rules of the product-name editor. Box texts use CR LF between lines, as the editor box keeps
// them (see TextBoxLines.h); stored names use a single line feed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The name box's limit for its text, in characters, a line break (CR LF) counting two.
inline constexpr int kNameBoxLength = 19;

// Characters per line: 6 in Katakana, 9 in every other language.
int nameLineLimit(std::uint8_t language);

// A typed character is let in when it is backspace (U+0008), carriage return (U+000D, the
// Enter key) or shown by the display in `language`.
bool nameAcceptsTypedChar(char16_t c, std::uint8_t language);

// A paste is let in only when every character is U+0008, U+000D, U+000A or shown by the display.
bool nameAcceptsPaste(const std::u16string& text, std::uint8_t language);

// The lines of a box text, split at CR LF, CR or LF. An empty text has no line; a text that ends
// with a line break has an empty last line.
std::vector<std::u16string> nameBoxLines(const std::u16string& boxText);

// True when the box text has more than two lines, a line longer than the limit, or a character
// (other than a line break) that the display cannot show.
bool nameBreaksRules(const std::u16string& boxText, std::uint8_t language);
