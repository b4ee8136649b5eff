// Line breaks between stored names (a single line feed) and the name editor's box (CR LF).
// The editor's text box class calls these; they are here so the rules can be tested alone.
#pragma once

#include <cstddef>
#include <string>

// The box text for a stored text: every LF becomes CR LF; any other character, an existing CR
// included, is copied unchanged. No text (null) gives an empty box.
std::u16string CustomTextBox_vSetText(const std::u16string* text);
inline std::u16string CustomTextBox_vSetText(const std::u16string& text) { return CustomTextBox_vSetText(&text); }

// The stored form of a box text: every CR removed, so CR LF becomes LF and a lone CR goes.
std::u16string CustomTextBox_szGetText(const std::u16string& boxText);

// Characters of the box text that are not CR: a line break counts one.
std::size_t CustomTextBox_nGetTextLength(const std::u16string& boxText);
