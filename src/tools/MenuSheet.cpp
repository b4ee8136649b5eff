#include "tools/MenuSheet.h"

#include <algorithm>
#include <atomic>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "convert/Utf8Fields.h"
#include "data/GroupRules.h"
#include "data/KP8Menus.h"
#include "data/LaneRules.h"
#include "data/MenuRules.h"
#include "data/ProductRules.h"
#include "data/Version.h"
#include "tools/MenuDiff.h"
#include "tools/MenuDump.h"
#include "tools/MenuFindings.h"
#include "tools/MenuSummary.h"
#include "tools/PicturePng.h"
#include "tools/Sha256.h"

namespace {

using Record = MenuDifference::Record;

// The lang attribute of each language's names, so that a browser picks the right glyphs (the
// Katakana names hold kanji too).
const char* const kLanguageTags[kLanguageCount] = {"en", "fr", "fr-CA", "es", "pt", "de", "sv", "ru", "it", "ja"};

// ---- text --------------------------------------------------------------------------------------

// Text as HTML: the markup characters escaped, a line feed as a line break when `lineBreaks`.
// Characters that HTML does not allow in a page stand in as visible ones: a control character as
// its control picture (U+2400 ...), a C1 control, a lone surrogate or a noncharacter as U+FFFD.
void appendText(std::string& out, const std::u16string& text, bool lineBreaks = true) {
    std::u16string shown;
    shown.reserve(text.size());
    const auto ascii = [&shown](const char* entity) {
        while (*entity) shown += static_cast<char16_t>(*entity++);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool pair = Utf8::isHighSurrogate(c) && i + 1 < text.size() && Utf8::isLowSurrogate(text[i + 1]);
        if (pair) {
            const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            if ((cp & 0xFFFE) == 0xFFFE) shown += Utf8::kReplacement;
            else shown.append(text, i, 2);
            ++i;
            continue;
        }
        switch (c) {
            case '&': ascii("&amp;"); continue;
            case '<': ascii("&lt;"); continue;
            case '>': ascii("&gt;"); continue;
            case '"': ascii("&quot;"); continue;
            case '\'': ascii("&#39;"); continue;
            case '\n':
                if (lineBreaks) {
                    ascii("<br>");
                    continue;
                }
                break;
            default: break;
        }
        if (c < 0x20 && c != '\n') shown += static_cast<char16_t>(0x2400 + c);
        else if (c == 0x7F) shown += u'\u2421';
        else if ((c >= 0x80 && c <= 0x9F) || Utf8::isHighSurrogate(c) || Utf8::isLowSurrogate(c) ||
                 (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
            shown += Utf8::kReplacement;
        else shown += c;
    }
    out += Utility_encodeUtf8(shown);
}

// UTF-8 text of the program's own (or a file name, whose bytes need not be UTF-8).
void appendText(std::string& out, std::string_view utf8, bool lineBreaks = true) {
    // Going through UTF-16 puts these texts under the same escaping and replacement as the names
    // from the menu.
    appendText(out, Utility_convertUtf8ToUnicode(utf8.data(), utf8.size()), lineBreaks);
}

// For attribute values: quotes are escaped, so the text cannot end the attribute, and line feeds
// stay as they are.
std::string escaped(std::string_view utf8) {
    std::string out;
    appendText(out, utf8, false);
    return out;
}

// Taking the field as a reference to an array keeps its size W in the type that is passed on; a
// pointer parameter would lose it.
template <std::size_t W>
std::u16string nameOf(const char (&field)[W]) {
    return Utility_readNameField(field);
}

// ---- the differences ---------------------------------------------------------------------------

// The differences from A, looked up by where they show. Each one taken counts as shown; what is
// never taken goes to the list of differences that show nowhere else.
class Marks {
public:
    Marks() = default;
    explicit Marks(std::vector<MenuDifference> list) : list_(std::move(list)), shown_(list_.size(), false) {
        for (std::size_t k = 0; k < list_.size(); ++k)
            at_[key(list_[k].record, list_[k].index, list_[k].field)].push_back(k);
    }

    // The lines of the differences at this place, joined by line feeds; empty when there are none.
    std::string take(Record record, int index, std::string_view field = {}) {
        // Taking is not removing: a second call for the same place returns the same lines. A
        // picture's difference can thus be marked on a product card and again in the image list.
        // Call it only where the lines are then written, since the call alone keeps the difference
        // out of the list at the top.
        std::string lines;
        const auto found = at_.find(key(record, index, field));
        if (found == at_.end()) return lines;
        for (std::size_t k : found->second) {
            shown_[k] = true;
            if (!lines.empty()) lines += '\n';
            lines += list_[k].line;
        }
        return lines;
    }

    const std::vector<MenuDifference>& list() const { return list_; }
    bool shown(std::size_t k) const { return shown_[k]; }
    // Means something only once the sections have done their taking; before that it counts the
    // whole list.
    std::size_t unshownCount() const {
        std::size_t n = 0;
        for (bool s : shown_) n += !s;
        return n;
    }

private:
    // The spaces keep the numbers apart: without them record 1 with index 12 and record 11 with
    // index 2 would give the same key. The field comes last, so it may hold spaces itself, as
    // "byte 3" does.
    static std::string key(Record record, int index, std::string_view field) {
        return std::to_string(static_cast<int>(record)) + ' ' + std::to_string(index) + ' ' + std::string(field);
    }
    std::vector<MenuDifference> list_;
    // Runs parallel to list_: entry k tells whether difference k has been taken.
    std::vector<bool> shown_;
    std::unordered_map<std::string, std::vector<std::size_t>> at_;
};

// ---- what the page shows of a product ----------------------------------------------------------

struct Setting {
    const char* caption;  // nullptr: the value is a radio button's own text
    const char* field;    // as dump and diff name it
    // The unit is that of the menu the product comes from, so A's text is made with A's unit and
    // B's with B's.
    std::string (*text)(const Product&, std::uint8_t unit);
    // The raw number, which wasValue adds when two different stored values read the same.
    unsigned (*stored)(const Product&);
};

// As a template on V this yields a plain function for each value, which fits the function pointer
// in Setting. storedValue does the same for the raw number.
template <ProductValue V>
std::string valueOf(const Product& p, std::uint8_t unit) {
    return valueText(p, V, unit);
}
template <ProductValue V>
unsigned storedValue(const Product& p) {
    return productFieldValue(p, V);
}

std::string basketText(const Product& p, std::uint8_t) {
    // The editor's list has no item for a value above 2 and shows none selected.
    if (p.basketOption < kBasketOptionItemCount) return kBasketOptionItems[p.basketOption];
    // The number in the text keeps invalid values apart: 3 and 7 read "no item (3)" and "no item
    // (7)".
    return "no item (" + std::to_string(p.basketOption) + ")";
}

// Every value but 0 reads as enabled, so 1 and 2 give the same text; the stored number then has to
// tell them apart.
std::string aifText(const Product& p, std::uint8_t) { return aifEnabledText(p.aifEnabled != 0); }

// Caption, text and stored number all come from the one V, so a row cannot mix two values. The
// field name is passed by hand and has to match the name the difference list uses.
template <ProductValue V>
Setting value(const char* field) {
    return {productValueCaption(V), field, valueOf<V>, storedValue<V>};
}

// In the order of the product page.
const Setting kSettings[] = {
    value<ProductValue::CookTemp>("cookTemp"),
    value<ProductValue::CookTime>("cookTime"),
    {kBasketOptionCaption, "basketOption", basketText, [](const Product& p) -> unsigned { return p.basketOption; }},
    value<ProductValue::CookFlex>("cookFlex"),
    value<ProductValue::ShakeTime1>("shakeTime1"),
    value<ProductValue::ShakeTime2>("shakeTime2"),
    {nullptr, "aifEnabled", aifText, [](const Product& p) -> unsigned { return p.aifEnabled; }},
    value<ProductValue::DrainTimer>("drainTimer"),
    value<ProductValue::HoldTime>("holdTime"),
    value<ProductValue::InstantOn>("instantOn"),
    value<ProductValue::FilterCount>("filterCount"),
};

const char kStyle[] = R"css(
* { box-sizing: border-box; print-color-adjust: exact; -webkit-print-color-adjust: exact; }
body { margin: 16px; font: 13px/1.35 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; color: #1d2530; background: #fff; }
:lang(ja) { font-family: "IPAGothic", "IPAPGothic", "Noto Sans CJK JP", sans-serif; }
h1 { font-size: 20px; margin: 0 0 4px; overflow-wrap: anywhere; }
h2 { font-size: 16px; margin: 22px 0 8px; padding-bottom: 2px; border-bottom: 2px solid #b0c4de; break-after: avoid; page-break-after: avoid; }
h3 { font-size: 14px; margin: 0; }
p { margin: 2px 0; }
.summary, .sha256 { font-family: "DejaVu Sans Mono", monospace; }
.sha256 { overflow-wrap: anywhere; }
.warnings { margin: 2px 0 6px; padding-left: 20px; color: #9a3412; font-size: 12px; }
.warnings li { break-inside: avoid; page-break-inside: avoid; }
.facts, .note { color: #4a5868; font-size: 12px; }
.cards, .groups, .entries { display: grid; grid-template-columns: repeat(auto-fill, minmax(320px, 1fr)); gap: 10px; }
.entries { grid-template-columns: repeat(auto-fill, minmax(560px, 1fr)); }
.card, .group, .entry, .tile, .differences li { break-inside: avoid; page-break-inside: avoid; }
.card, .group, .entry { border: 1px solid #8fa3bd; border-radius: 4px; padding: 8px; background: #fff; }
.card.disabled { background: #ececec; color: #7b7b7b; border-color: #c4c4c4; }
.card.disabled img.pic { opacity: 0.5; }
.head { display: flex; align-items: baseline; gap: 6px; }
.head .name { flex: 1; }
.number { display: inline-block; min-width: 1.9em; padding: 0 4px; border-radius: 3px; background: #b0c4de; font-weight: bold; text-align: center; }
.disabled .number { background: #d4d4d4; }
.state { font-size: 11px; white-space: nowrap; }
.state.on { font-weight: bold; }
.none { color: #8a8a8a; font-style: italic; font-weight: normal; }
.others { display: grid; grid-template-columns: repeat(3, 1fr); gap: 2px 6px; margin: 4px 0 6px; font-size: 10.5px; }
.others .lang { display: block; font-size: 9px; color: #6b7a8c; }
.disabled .others .lang { color: inherit; }
.body { display: flex; flex-wrap: wrap; gap: 6px 10px; align-items: flex-start; }
.pictures { display: flex; gap: 6px; }
figure { margin: 0; font-size: 10px; color: #4a5868; }
img.pic { display: block; image-rendering: pixelated; }
img.x2 { width: 140px; height: 140px; }
img.x1 { width: 70px; height: 70px; }
table.settings { border-collapse: collapse; font-size: 12px; }
table.settings th { padding: 0 8px 0 0; vertical-align: top; font-weight: normal; text-align: left; white-space: nowrap; color: #4a5868; }
.disabled table.settings th { color: inherit; }
table.settings td { padding: 0; font-weight: bold; }
.members { margin: 6px 0 0; padding: 0; list-style: none; columns: 2; font-size: 12px; }
.members li { break-inside: avoid; margin-bottom: 2px; }
.lanes { display: grid; grid-template-columns: repeat(4, 1fr); gap: 6px; margin: 6px 0 0; padding: 0; list-style: none; }
.lane { font-size: 11px; }
.lane .caption { display: block; color: #4a5868; }
.tiles { display: flex; flex-wrap: wrap; gap: 8px; margin: 0; padding: 0; list-style: none; }
.tile { font-size: 11px; text-align: center; }
.changed { background: #fff1a8; outline: 2px solid #e0a000; outline-offset: 1px; }
.was { display: block; color: #9a3412; font-size: 11px; font-weight: normal; }
.pictures .was, .facts .was, .count .was { display: inline; margin-left: 6px; }
.lane .note { display: block; font-size: 10px; }
.differences { font: 12px/1.4 "DejaVu Sans Mono", monospace; }
footer { margin-top: 24px; color: #6b7a8c; font-size: 11px; }
@page { margin: 12mm; }
@media print { body { margin: 0; } h2 { margin-top: 14px; } }
)css";

// The pictures of the list as data addresses, made on every core at once: the PNGs are most of a
// sheet's work. The last entry, the blank picture, is left to be made when a product needs it.
std::vector<std::string> pictureUris(const ImageList& images) {
    // Sized in full before the threads start: they write to separate entries, and the vector must
    // not move its storage meanwhile. The extra entry stays an empty string, which pictureUri
    // reads as not made yet.
    std::vector<std::string> uris(images.size() + 1);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // next++ hands out each index once, so no two threads encode the same picture. With 3
        // pictures and 2 threads, 0, 1 and 2 are work, and the values 3 and 4 end the two loops.
        for (std::size_t k; (k = next++) < images.size();) uris[k] = picturePngDataUri(images[k]);
    };
    // hardware_concurrency may answer 0 when it does not know, hence the 1. The number of pictures
    // caps the count; for an empty list it is 0, no helper starts and work() returns at once.
    const std::size_t threads = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), images.size());
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread takes a share itself: 8 cores and 40 pictures make
    // 7 helpers.
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    // The helpers use uris and next by reference, so they must have ended before this function
    // returns.
    for (std::thread& helper : helpers) helper.join();
    return uris;
}

class Sheet {
public:
    Sheet(const SheetMenu& menu, std::uint8_t language, const SheetMenu* before, const SheetOptions& options)
        : b_(menu), a_(before), language_(language), options_(options) {
        if (a_) {
            marks_ = Marks(menuDifferenceList(menuToJson(a_->library, a_->groups, a_->images, true),
                                              menuToJson(b_.library, b_.groups, b_.images, true)));
        }
        picturesB_ = pictureUris(b_.images);
        std::size_t pictureBytes = 0;
        for (const std::string& uri : picturesB_) pictureBytes += uri.size();
        // Each picture shows on its card, in the lanes and in the image list.
        out_.reserve(256 * 1024 + 3 * pictureBytes);
    }

    std::string page() {
        // The sections come first so that the list at the top knows which differences they showed.
        products();
        // The order of these calls is the order on the page. For the marks it does not matter
        // which section takes a difference first, as long as they have all run before top().
        groups();
        lanes();
        pictures();
        const std::string body = std::move(out_);
        // A moved-from string may hold anything, so it is cleared before the head of the page is
        // appended to it.
        out_.clear();
        out_.reserve(body.size() + 64 * 1024);

        out_ += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
        // The title element holds text only, so a line feed in the file name must not turn into a
        // tag.
        appendText(out_, b_.fileName, false);
        out_ += " – menu sheet</title>\n<style>";
        out_ += kStyle;
        out_ += "</style>\n</head>\n<body>\n";
        top();
        out_ += body;
        out_ += "<footer>Made by cbrtool sheet of Vatcraft ";
        out_ += kProgramVersion;
        out_ += ".</footer>\n</body>\n</html>\n";
        // out_ is a member, so a plain return would copy the whole page. Moving it out leaves the
        // Sheet spent: page() is meant to be called once.
        return std::move(out_);
    }

private:
    // ---- pieces --------------------------------------------------------------------------------

    void text(std::string_view utf8) { appendText(out_, utf8); }
    void name(const std::u16string& n) {
        // An empty name gets a visible placeholder, so that a missing name is not mistaken for a
        // gap in the page.
        if (n.empty()) {
            out_ += "<span class=\"none\">no name</span>";
        } else {
            appendText(out_, n);
        }
    }
    // Writes an attribute with its leading space, so it belongs between the element's name and the
    // closing bracket. `language` has to be a valid index of kLanguageTags.
    void lang(int language) {
        out_ += " lang=\"";
        out_ += kLanguageTags[language];
        out_ += '"';
    }
    // class="WHAT" or class="WHAT changed" with the lines as its title.
    void classes(std::string_view what, const std::string& lines) {
        // Like lang(), this is called inside an open start tag. An element with neither a class
        // nor a difference gets no attribute at all.
        if (what.empty() && lines.empty()) return;
        out_ += " class=\"";
        out_ += what;
        if (!lines.empty()) {
            // The space is only needed between two classes: "lane" with lines gives "lane
            // changed", and an empty `what` gives just "changed".
            if (!what.empty()) out_ += ' ';
            out_ += "changed\" title=\"";
            // escaped() keeps the line feeds, so several differences stay on separate lines of the
            // title.
            out_ += escaped(lines);
        }
        out_ += '"';
    }
    void was(std::string_view utf8) {
        out_ += "<span class=\"was\">A: ";
        text(utf8);
        out_ += "</span>";
    }
    void wasName(const std::u16string& n) {
        out_ += "<span class=\"was\">A: ";
        name(n);
        out_ += "</span>";
    }
    // A's text of a value, beside B's; the stored numbers too when the two read the same.
    void wasValue(const std::string& aText, const std::string& bText, unsigned aStored) {
        // If A stores 2 and B stores 1 for a switch that reads the same for both, the mark says ",
        // stored as 2" after the text; otherwise it would show the same words twice and explain
        // nothing.
        was(aText == bText ? aText + ", stored as " + std::to_string(aStored) : aText);
    }

    const std::string& pictureUri(const SheetMenu& m, std::vector<std::string>& cache, int index) {
        if (cache.empty()) cache.resize(m.images.size() + 1);
        // The last entry is the blank picture, which a product with an invalid index shows.
        const std::size_t at = index >= 0 && static_cast<std::size_t>(index) < m.images.size()
                                   ? static_cast<std::size_t>(index)
                                   : m.images.size();
        if (cache[at].empty()) cache[at] = picturePngDataUri(at < m.images.size() ? m.images[at] : Picture::blank());
        return cache[at];
    }
    void img(const SheetMenu& m, int index, const char* size) {
        const bool fromA = &m != &b_;
        out_ += "<img class=\"pic ";
        out_ += size;
        out_ += "\" width=\"";
        out_ += size[1] == '2' ? "140\" height=\"140" : "70\" height=\"70";
        out_ += "\" alt=\"";
        out_ += fromA ? "A: image " : "image ";
        out_ += std::to_string(index + 1);
        out_ += "\" src=\"";
        out_ += pictureUri(m, fromA ? picturesA_ : picturesB_, index);
        out_ += "\">";
    }

    // ---- the top of the page -------------------------------------------------------------------

    // The file's size and SHA-256, so that the page records which bytes it shows.
    void fileFacts(const SheetMenu& m) {
        if (!m.bytes) return;
        out_ += std::to_string(m.bytes->size());
        out_ += " bytes, SHA-256 <code class=\"sha256\">";
        out_ += sha256Hex(*m.bytes);
        out_ += "</code>";
    }

    void top() {
        const std::vector<MenuFinding> findings = menuFindings(b_.library, b_.groups, b_.images);
        out_ += "<header>\n<h1>";
        text(b_.fileName);
        out_ += "</h1>\n<p class=\"file\">";
        fileFacts(b_);
        if (!options_.madeAt.empty()) {
            out_ += b_.bytes ? " · page made <time class=\"made\">" : "Page made <time class=\"made\">";
            text(options_.madeAt);
            out_ += "</time> (UTC)";
        }
        out_ += "</p>\n<p class=\"summary\">";
        text(menuSummaryLine(b_.library, b_.groups, b_.images, findings.size()));
        out_ += "</p>\n";
        if (!findings.empty()) {
            out_ += "<ul class=\"warnings\">\n";
            for (const MenuFinding& finding : findings) {
                out_ += "<li>";
                text(finding.line());
                out_ += "</li>\n";
            }
            out_ += "</ul>\n";
        }
        out_ += "<p class=\"facts\">Temperature unit: <span";
        const std::string unitLines = marks_.take(Record::Config, 0, "temperatureUnit");
        classes("", unitLines);
        out_ += ">";
        out_ += unitName(b_.library);
        if (!unitLines.empty()) was(unitName(a_->library));
        out_ += "</span> · Times in mm:ss, from one hour on in hh:mm:ss · Names in ";
        out_ += languageNames[language_];
        out_ += " first, then the other nine</p>\n";
        if (a_) comparison();
        out_ += "</header>\n";
    }

    // "Celsius (°C)", "Fahrenheit (°F)".
    static std::string unitName(const ProductLibrary& library) {
        const std::uint8_t unit = library.config.temperatureUnit;
        return std::string(temperatureUnitName(unit)) + " (" + temperatureSuffix(unit) + ")";
    }

    void comparison() {
        const auto& list = marks_.list();
        out_ += "<section id=\"comparison\">\n<p class=\"diff-summary\"><strong>";
        out_ += std::to_string(list.size());
        out_ += list.size() == 1 ? " difference" : " differences";
        out_ += "</strong> from A: ";
        text(a_->fileName);
        if (a_->bytes) {
            out_ += ", ";
            fileFacts(*a_);
        }
        out_ += " (";
        text(menuSummaryLine(a_->library, a_->groups, a_->images,
                             menuFindings(a_->library, a_->groups, a_->images).size()));
        out_ +=
            "), as <code>cbrtool diff</code> lists them. Each is marked where it shows on this page, with A’s value "
            "beside it.</p>\n";
        if (list.empty()) {
            out_ += "</section>\n";
            return;
        }
        if (const std::size_t unshown = marks_.unshownCount(); unshown > 0) {
            out_ += "<p>Differences that show nowhere else on this page:</p>\n<ul class=\"differences unshown\">\n";
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (marks_.shown(k)) continue;
                out_ += "<li>";
                text(list[k].line);
                out_ += "</li>\n";
            }
            out_ += "</ul>\n";
        }
        // Open, so that the list prints with the page.
        out_ += "<details open>\n<summary>All ";
        out_ += std::to_string(list.size());
        out_ += " differences</summary>\n<ol class=\"differences all\">\n";
        for (const MenuDifference& difference : list) {
            out_ += "<li>";
            text(difference.line);
            out_ += "</li>\n";
        }
        out_ += "</ol>\n</details>\n</section>\n";
    }

    // ---- products ------------------------------------------------------------------------------

    // The picture a product shows: an index past the image list shows the blank picture, as the
    // editor does once it has said "Image index is invalid".
    static bool validPicture(const SheetMenu& m, const Product& p) { return p.imageIndex < m.images.size(); }

    bool shownCard(int i) const {
        if (!options_.enabledOnly || b_.library.products[i].productEnabled != 0) return true;
        // Beside A, a product switched off since A still shows: that is a change to see.
        return a_ && a_->library.products[i].productEnabled != 0;
    }

    void products() {
        out_ += "<section id=\"products\">\n<h2>Products";
        int left = 0;
        for (int i = 0; i < kProductCount; ++i) left += !shownCard(i);
        if (options_.enabledOnly)
            out_ += " <span class=\"count\">(enabled only: " + std::to_string(kProductCount - left) + " of " +
                    std::to_string(kProductCount) + ")</span>";
        out_ += "</h2>\n<div class=\"cards\">\n";
        for (int i = 0; i < kProductCount; ++i)
            if (shownCard(i)) product(i);
        out_ += "</div>\n</section>\n";
    }

    void product(int i) {
        const Product& p = b_.library.products[i];
        const Product* pa = a_ ? &a_->library.products[i] : nullptr;
        const int number = i + 1;
        const std::uint8_t unit = b_.library.config.temperatureUnit;
        out_ += "<article class=\"card";
        if (p.productEnabled == 0) out_ += " disabled";
        out_ += "\" id=\"product-";
        out_ += std::to_string(number);
        out_ += "\">\n<div class=\"head\"><span class=\"number\">";
        out_ += std::to_string(number);
        out_ += "</span> ";
        productName(p, pa, number, language_, "h3", "name");
        std::string lines = marks_.take(Record::Product, number, "productEnabled");
        out_ += "<span";
        classes("state", lines);
        out_ += ">";
        out_ += productEnabledText(p.productEnabled != 0);
        if (!lines.empty())
            wasValue(productEnabledText(pa->productEnabled != 0), productEnabledText(p.productEnabled != 0),
                     pa->productEnabled);
        out_ += "</span></div>\n<div class=\"others\">";
        for (int l = 0; l < kLanguageCount; ++l)
            if (l != language_) productName(p, pa, number, l, "div", "other");
        out_ += "</div>\n<div class=\"body\">\n";
        productPicture(p, pa, number);
        out_ += "<table class=\"settings\">\n";
        for (const Setting& s : kSettings) {
            lines = marks_.take(Record::Product, number, s.field);
            out_ += "<tr><";
            out_ += s.caption ? "th>" : "td colspan=\"2\"";
            if (s.caption) {
                out_ += s.caption;
                out_ += "</th><td";
            }
            classes("", lines);
            out_ += ">";
            const std::string shown = s.text(p, unit);
            text(shown);
            if (!lines.empty()) {
                const std::string aText = s.text(*pa, a_->library.config.temperatureUnit);
                wasValue(aText, shown, s.stored(*pa));
            }
            out_ += "</td></tr>\n";
        }
        out_ += "</table>\n</div>\n</article>\n";
    }

    // A name of a product in `l`: the chosen language's as the card's heading, the others small
    // with their language above them.
    void productName(const Product& p, const Product* pa, int number, int l, const char* element, const char* what) {
        const std::string lines = marks_.take(Record::Product, number, std::string("name.") + languageNames[l]);
        // A's name is passed as a function that runs only when there are lines. Without A, pa is
        // null and is never followed.
        nameElement(element, what, lines, l, nameOf(p.name[l]), [&] { return nameOf(pa->name[l]); });
    }

    // A name in language `l` as `element`, marked with `lines` and A's name beside it where it
    // differs; the name of a language other than the chosen one carries its language above it.
    template <typename WasName>
    void nameElement(const char* element, const char* what, const std::string& lines, int l,
                     const std::u16string& shown, WasName was) {
        out_ += '<';
        out_ += element;
        classes(what, lines);
        lang(l);
        out_ += '>';
        if (l != language_) {
            out_ += "<span class=\"lang\" lang=\"en\">";
            out_ += languageNames[l];
            out_ += "</span>";
        }
        name(shown);
        if (!lines.empty()) wasName(was());
        out_ += "</";
        out_ += element;
        out_ += ">";
    }

    // The picture's lines: its index, and the image the product shows in either menu.
    void productPicture(const Product& p, const Product* pa, int number) {
        std::string lines = marks_.take(Record::Product, number, "imageIndex");
        // Joins with line feeds as take() does, and skips empty texts so that no blank line
        // appears in the title.
        const auto add = [&lines](std::string more) {
            if (more.empty()) return;
            if (!lines.empty()) lines += '\n';
            lines += more;
        };
        if (a_) {
            // Differences of pictures are keyed by image number, which is the index plus 1.
            if (validPicture(b_, p)) add(marks_.take(Record::Picture, p.imageIndex + 1));
            // With index 3 in A and 5 in B, images 6 and 4 are both taken. With the same index in
            // both, the line above has taken it already, unless B's list is too short for it:
            // index 3 with 3 pictures in B but 5 in A is taken here.
            if (validPicture(*a_, *pa) && (pa->imageIndex != p.imageIndex || !validPicture(b_, p)))
                add(marks_.take(Record::Picture, pa->imageIndex + 1));
        }
        out_ += "<div";
        classes("pictures", lines);
        out_ += ">";
        figure(b_, p, false);
        // A's picture is added for any of the three causes: another index, or changed content at
        // B's index or at A's.
        if (!lines.empty()) figure(*a_, *pa, true);
        out_ += "</div>\n";
    }

    void figure(const SheetMenu& m, const Product& p, bool fromA) {
        out_ += "<figure>";
        img(m, validPicture(m, p) ? p.imageIndex : -1, "x2");
        out_ += "<figcaption>";
        if (fromA) out_ += "A: ";
        // The caption names the stored index even when it is invalid: index 50 in a list of 40
        // reads "image 51 is not in the image list: the blank picture".
        out_ += "image " + std::to_string(p.imageIndex + 1);
        if (!validPicture(m, p)) out_ += " is not in the image list: the blank picture";
        out_ += "</figcaption></figure>";
    }

    // ---- groups --------------------------------------------------------------------------------

    void groups() {
        // Only B's groups get a card. Differences of groups that only A has are not taken here and
        // end up in the list at the top.
        const int count = userGroupCount(b_.groups);
        const std::string lines = marks_.take(Record::Groups, 0, "groupCount");
        out_ += "<section id=\"groups\">\n<h2>User groups <span";
        classes("count", lines);
        out_ += ">(";
        out_ += groupCountText(b_.groups);
        if (!lines.empty()) wasValue(groupCountText(a_->groups), groupCountText(b_.groups), a_->groups.groupCount);
        out_ += ")</span></h2>\n<div class=\"groups\">\n";
        // Slots of user groups start at 1; slot 0 serves the entry for all recipes in lanes().
        for (int row = 0; row < count; ++row) group(row + 1);
        out_ += "</div>\n</section>\n";
    }

    static std::string groupCountText(const ProductGroups_Tag& g) {
        const int n = userGroupCount(g);
        return n == 0 ? "none" : std::to_string(n);
    }

    void group(int slot) {
        const ProductGroups_Tag& g = b_.groups;
        out_ += "<article class=\"group\" id=\"group-";
        out_ += std::to_string(slot);
        out_ += "\">\n<div class=\"head\"><span class=\"number\">";
        out_ += std::to_string(slot);
        out_ += "</span> ";
        groupName(slot, language_, "h3", "name");
        std::string lines = marks_.take(Record::GroupSlot, slot, "groupOn");
        const bool on = g.groupOn[slot] == 1;
        out_ += "<span";
        classes(on ? "state on" : "state", lines);
        out_ += ">";
        out_ += groupOnText(on);
        if (!lines.empty())
            wasValue(groupOnText(a_->groups.groupOn[slot] == 1), groupOnText(on), a_->groups.groupOn[slot]);
        out_ += "</span></div>\n<div class=\"others\">";
        for (int l = 0; l < kLanguageCount; ++l)
            if (l != language_) groupName(slot, l, "div", "other");
        out_ += "</div>\n<ul class=\"members\">\n";
        bool any = false;
        for (int i = 0; i < kProductCount; ++i) {
            const Product& p = b_.library.products[i];
            const bool member = (p.groupMask >> slot) & 1u;
            const bool memberOfA = a_ && ((a_->library.products[i].groupMask >> slot) & 1u);
            if (!member && !memberOfA) continue;
            any = true;
            lines = a_ && member != memberOfA ? marks_.take(Record::Membership, i + 1, "group " + std::to_string(slot))
                                              : std::string();
            out_ += "<li";
            classes("", lines);
            lang(language_);
            out_ += "><span class=\"number\">";
            out_ += std::to_string(i + 1);
            out_ += "</span> ";
            if (member) {
                name(nameOf(p.name[language_]));
                if (p.productEnabled == 0) out_ += " <span class=\"none\">(disabled)</span>";
                if (!lines.empty()) was("not a member");
            } else {
                out_ += "<span class=\"none\">not a member</span>";
                wasName(nameOf(a_->library.products[i].name[language_]));
            }
            out_ += "</li>\n";
        }
        if (!any) out_ += "<li><span class=\"none\">no products</span></li>\n";
        out_ += "</ul>\n</article>\n";
    }

    void groupName(int slot, int l, const char* element, const char* what) {
        const std::string lines = marks_.take(Record::GroupSlot, slot, std::string("name.") + languageNames[l]);
        // Group names are indexed by language first and slot second.
        nameElement(element, what, lines, l, nameOf(b_.groups.groupName[l][slot]),
                    [&] { return nameOf(a_->groups.groupName[l][slot]); });
    }

    // ---- lanes ---------------------------------------------------------------------------------

    void lanes() {
        out_ += "<section id=\"lanes\">\n<h2>Lane products</h2>\n<div class=\"entries\">\n";
        const int count = userGroupCount(b_.groups);
        laneEntry(LaneEntry{true, 0});
        for (int row = 0; row < count; ++row) laneEntry(LaneEntry{false, row + 1});
        out_ += "</div>\n</section>\n";
    }

    void laneEntry(LaneEntry entry) {
        // Worked out once for the entry, as its lanes share the candidates.
        const std::vector<int> candidates = laneCandidates(b_.library, entry);
        out_ += "<article class=\"entry\" id=\"lanes-";
        out_ += std::to_string(entry.slot);
        out_ += "\">\n<h3";
        if (entry.allRecipes) {
            out_ += ">";
            out_ += kAllRecipesEntryText;
        } else {
            lang(language_);
            out_ += "><span class=\"number\">";
            out_ += std::to_string(entry.slot);
            out_ += "</span> ";
            name(nameOf(b_.groups.groupName[language_][entry.slot]));
        }
        out_ += "</h3>\n<ol class=\"lanes\">\n";
        for (int lane = 1; lane <= kLaneCount; ++lane) {
            // The stored position of a lane comes from laneByte, and the differences are keyed by
            // that byte, not by the lane number.
            const int byte = laneByte(lane);
            const std::uint8_t v = b_.library.laneProduct.laneProduct[entry.slot][byte];
            const std::string lines = marks_.take(Record::LaneBlock, entry.slot, "byte " + std::to_string(byte));
            out_ += "<li";
            classes("lane", lines);
            out_ += "><span class=\"caption\">Lane ";
            out_ += std::to_string(lane);
            out_ += "</span>";
            laneProduct(b_, v);
            // The editor's lane list offers only the entry's candidates and shows no product for
            // any other number; the file keeps the number all the same.
            if (v >= 1 && v <= kProductCount && storedLanePosition(b_.library, entry, lane, candidates) < 0)
                out_ += "<span class=\"note\">not in this lane list: the editor shows none</span>";
            if (!lines.empty()) {
                out_ += "<span class=\"was\">A: ";
                // A's number is looked up in A's products, since the same number may carry another
                // name there. The mark goes without a picture.
                laneProduct(*a_, a_->library.laneProduct.laneProduct[entry.slot][byte], false);
                out_ += "</span>";
            }
            out_ += "</li>\n";
        }
        out_ += "</ol>\n</article>\n";
    }

    void laneProduct(const SheetMenu& m, std::uint8_t v, bool withPicture = true) {
        // The range is checked before v - 1 is used as an index. 0 reads "no product"; a number
        // above the last product adds itself in brackets.
        if (v == 0 || v > kProductCount) {
            out_ += "<span class=\"none\">no product";
            if (v != 0) out_ += " (" + std::to_string(v) + ")";
            out_ += "</span>";
            return;
        }
        const Product& p = m.library.products[v - 1];
        if (withPicture) img(m, validPicture(m, p) ? p.imageIndex : -1, "x1");
        out_ += "<span";
        lang(language_);
        out_ += "><span class=\"number\">";
        out_ += std::to_string(v);
        out_ += "</span> ";
        name(nameOf(p.name[language_]));
        out_ += "</span>";
    }

    // ---- the image list ------------------------------------------------------------------------

    void pictures() {
        const std::string lines = marks_.take(Record::Pictures, 0, "count");
        out_ += "<section id=\"pictures\">\n<h2>Image list <span";
        classes("count", lines);
        out_ += ">(";
        out_ += std::to_string(b_.images.size());
        out_ += b_.images.size() == 1 ? " picture" : " pictures";
        if (!lines.empty()) was(std::to_string(a_->images.size()));
        out_ += ")</span></h2>\n<ol class=\"tiles\">\n";
        // Runs over the longer list, so that pictures only A has get a tile as well: 38 in B and
        // 40 in A make 40 tiles.
        const std::size_t count = std::max(b_.images.size(), a_ ? a_->images.size() : 0);
        for (std::size_t j = 0; j < count; ++j) {
            const int index = static_cast<int>(j);
            // A product card may have taken these lines before; they come back the same, and a
            // picture that no product uses is marked here.
            const std::string tileLines = marks_.take(Record::Picture, index + 1);
            out_ += "<li";
            classes("tile", tileLines);
            out_ += " id=\"image-";
            out_ += std::to_string(index + 1);
            out_ += "\"><div class=\"pictures\">";
            if (j < b_.images.size()) img(b_, index, "x1");
            // The test of the lines has to come first, as it rules out a null a_.
            if (!tileLines.empty() && j < a_->images.size()) img(*a_, index, "x1");
            out_ += "</div>image ";
            out_ += std::to_string(index + 1);
            if (!tileLines.empty()) {
                out_ += "<span class=\"was\">";
                // The order of the tests matters: past B's end the picture is only in A, past A's
                // end it is new in B, and otherwise both stand here with A's written second.
                out_ += j >= b_.images.size() ? "only in A" : j >= a_->images.size() ? "not in A" : "A’s on the right";
                out_ += "</span>";
            }
            out_ += "</li>\n";
        }
        out_ += "</ol>\n</section>\n";
    }

    const SheetMenu& b_;
    const SheetMenu* a_;
    int language_;
    SheetOptions options_;
    Marks marks_;
    // Both are indexed by picture, with one extra entry for the blank one. picturesA_ stays empty
    // until a picture of A is first shown.
    std::vector<std::string> picturesB_, picturesA_;
    // Every piece appends here, so the order of the calls is the order of the markup.
    std::string out_;
};

}  // namespace

std::string menuSheet(const SheetMenu& menu, std::uint8_t language, const SheetMenu* before,
                      const SheetOptions& options) {
    return Sheet(menu, language < kLanguageCount ? language : std::uint8_t{LangEnglish}, before, options).page();
}

// Returns the index of the language, or -1 when no name matches in full.
int sheetLanguage(const std::string& name) {
    const auto lower = [](std::string s) {
        // Folds A to Z only, whatever the locale, so the bytes of a multi-byte UTF-8 character
        // stay intact.
        for (char& c : s) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        return s;
    };
    for (int l = 0; l < kLanguageCount; ++l)
        if (lower(name) == lower(languageNames[l])) return l;
    return -1;
}
