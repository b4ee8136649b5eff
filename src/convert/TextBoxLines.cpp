#include "convert/TextBoxLines.h"

#include <algorithm>

std::u16string CustomTextBox_vSetText(const std::u16string* text) {
    std::u16string box;
    if (text == nullptr) return box;
    box.reserve(text->size() + 2);
    for (char16_t c : *text) {
        if (c == u'\n') box.push_back(u'\r');
        box.push_back(c);
    }
    return box;
}

std::u16string CustomTextBox_szGetText(const std::u16string& boxText) {
    std::u16string text;
    text.reserve(boxText.size());
    std::copy_if(boxText.begin(), boxText.end(), std::back_inserter(text), [](char16_t c) { return c != u'\r'; });
    return text;
}

std::size_t CustomTextBox_nGetTextLength(const std::u16string& boxText) {
    return static_cast<std::size_t>(
        std::count_if(boxText.begin(), boxText.end(), [](char16_t c) { return c != u'\r'; }));
}
