#include "tools/MenuEdit.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

#include "convert/TextBoxLines.h"
#include "convert/Utf8Fields.h"
#include "data/GroupRules.h"
#include "data/KP8Menus.h"
#include "data/LaneRules.h"
#include "data/MenuRules.h"
#include "data/NameRules.h"
#include "data/ProductRules.h"
#include "tools/CommandSupport.h"
#include "tools/MenuFindings.h"
#include "tools/MenuSheet.h"

namespace {

// The editor's messages may hold line breaks; a line of cbrtool's does not.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t dot; (dot = path.find('.', from)) != std::string::npos; from = dot + 1)
        parts.push_back(path.substr(from, dot - from));
    parts.push_back(path.substr(from));
    return parts;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A whole number in decimal, at most `limit`; nothing else.
bool wholeNumber(const std::string& text, std::uint64_t limit, std::uint64_t& value) {
    if (text.empty() || text.size() > 12) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value <= limit;
}

// Seconds, or the editor's time text: MM:SS, or HH:MM:SS with hours the time picker has (0-23).
bool duration(const std::string& text, std::uint32_t& seconds) {
    std::uint64_t n = 0;
    if (text.find(':') == std::string::npos) {
        if (!wholeNumber(text, 86399, n)) return false;
        seconds = static_cast<std::uint32_t>(n);
        return true;
    }
    std::vector<std::uint64_t> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t colon = text.find(':', from);
        const std::string field = text.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        if (field.size() != 2 || !wholeNumber(field, 59, n)) return false;
        fields.push_back(n);
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    if (fields.size() == 2) fields.insert(fields.begin(), 0);
    if (fields.size() != 3 || fields[0] > 23) return false;
    seconds = static_cast<std::uint32_t>((fields[0] * 60 + fields[1]) * 60 + fields[2]);
    return true;
}

int languageOf(const std::string& name) { return sheetLanguage(name); }

const char* const kLanguageList =
    "English, French, French Canadian, Spanish, Portuguese, German, Swedish, Russian, Italian or Katakana";

struct Number {
    const char* key;
    ProductValue value;
};
constexpr Number kNumbers[] = {
    {"cookTemp", ProductValue::CookTemp},       {"cookFlex", ProductValue::CookFlex},
    {"filterCount", ProductValue::FilterCount}, {"cookTime", ProductValue::CookTime},
    {"shakeTime1", ProductValue::ShakeTime1},   {"shakeTime2", ProductValue::ShakeTime2},
    {"drainTimer", ProductValue::DrainTimer},   {"holdTime", ProductValue::HoldTime},
    {"instantOn", ProductValue::InstantOn},
};

std::string setProductName(ProductLibrary& library, int product, int language, const std::string& value) {
    const std::u16string text = Utility_convertUtf8ToUnicode(value.data(), value.size());
    const auto l = static_cast<std::uint8_t>(language);
    // As the name box lets it in: two lines of displayable characters within its length.
    const std::u16string box = CustomTextBox_vSetText(text);
    if (box.size() > static_cast<std::size_t>(kNameBoxLength) || nameBreaksRules(box, l))
        return "the name box takes two lines at most, of " + std::to_string(nameLineLimit(l)) +
               " characters that the display can show, " + std::to_string(kNameBoxLength) +
               " characters in all with the line break counting two";
    const Outcome entered = enterProductName(library, product, l, text);
    if (!entered.ok) return entered.message.empty() ? entered.reason : entered.message;
    return {};
}

std::string setProduct(const std::vector<std::string>& parts, const std::string& value, ProductLibrary& library,
                       const ImageList& images) {
    std::uint64_t number = 0;
    if (parts.size() < 3 || !wholeNumber(parts[1], kProductCount, number) || number == 0)
        return "expected product.N.FIELD with N a product number from 1 to 40";
    const int index = static_cast<int>(number) - 1;
    Product& p = library.products[index];
    const std::string& field = parts[2];
    if (field == "name") {
        const int language = parts.size() == 4 ? languageOf(parts[3]) : -1;
        if (language < 0) return std::string("expected product.N.name.LANGUAGE, LANGUAGE ") + kLanguageList;
        return setProductName(library, index, language, value);
    }
    if (parts.size() != 3) return "no such field";
    for (const Number& n : kNumbers) {
        if (field != n.key) continue;
        if (isNumberValue(n.value)) {
            std::uint64_t v = 0;
            if (!wholeNumber(value, 1u << 30, v)) return "expected a whole number";
            // The spinner takes a typed number beyond its bounds as the nearest bound.
            const SpinnerBounds bounds = spinnerBounds(n.value);
            const int clamped =
                static_cast<int>(std::min<std::uint64_t>(v, static_cast<std::uint64_t>(bounds.maximum)));
            const Outcome entered = enterNumber(p, n.value, clamped, library.config.temperatureUnit);
            return entered.ok ? std::string() : cbrtool::oneLine(entered.message);
        }
        std::uint32_t seconds = 0;
        if (!duration(value, seconds))
            return "expected seconds, or a time as the editor shows it: MM:SS or HH:MM:SS up to 23:59:59";
        const Outcome entered = enterDuration(p, n.value, seconds);
        return entered.ok ? std::string() : cbrtool::oneLine(entered.message);
    }
    std::uint64_t v = 0;
    if (field == "basketOption") {
        int position = -1;
        for (int k = 0; k < kBasketOptionItemCount; ++k)
            if (lower(value) == lower(kBasketOptionItems[k]) || value == std::to_string(k)) position = k;
        if (position < 0) return "the editor offers 0 (NONE), 1 (OPTION) and 2 (FULL)";
        setBasketOption(p, position);
        return {};
    }
    if (field == "productEnabled" || field == "aifEnabled") {
        if (value != "0" && value != "1") return "the editor writes 0 or 1";
        // Switching a product off takes it out of every user group, as the product page does.
        if (field == "productEnabled") setProductEnabled(p, value == "1");
        else setAifEnabled(p, value == "1");
        return {};
    }
    if (field == "imageIndex") {
        const std::uint64_t last = images.size() - 1;
        if (!wholeNumber(value, last, v))
            return "the menu's pictures are 0 to " + std::to_string(last) + ", as the Product Image List offers them";
        p.imageIndex = static_cast<std::uint8_t>(v);
        return {};
    }
    return "no such field; a product's are name.LANGUAGE, cookTemp, cookTime, basketOption, cookFlex, shakeTime1, "
           "shakeTime2, aifEnabled, drainTimer, holdTime, instantOn, filterCount, productEnabled and imageIndex";
}

// A user group's number, 1 to the number of user groups; -1 for none.
int userGroup(const std::string& text, const ProductGroups_Tag& groups) {
    std::uint64_t g = 0;
    const int count = userGroupCount(groups);
    if (!wholeNumber(text, kMaxUserGroups, g) || g == 0 || static_cast<int>(g) > count) return -1;
    return static_cast<int>(g);
}

std::string groupNumbers(const ProductGroups_Tag& groups) {
    const int count = userGroupCount(groups);
    if (count == 0) return "the menu has no user groups";
    return count == 1 ? "the menu's one user group is 1" : "the user groups are 1 to " + std::to_string(count);
}

std::string setGroup(const std::vector<std::string>& parts, const std::string& value, ProductGroups_Tag& groups) {
    const int group = parts.size() >= 3 ? userGroup(parts[1], groups) : -1;
    if (group < 0) return "expected group.G.FIELD with G a user group: " + groupNumbers(groups);
    const int row = group - 1;
    if (parts[2] == "groupOn" && parts.size() == 3) {
        if (value != "0" && value != "1") return "expected 1 (Group ON) or 0 (Group OFF)";
        // ON turns every other group OFF, as the radio button does.
        setGroupOnOff(groups, row, value == "1");
        return {};
    }
    if (parts[2] == "name") {
        const int language = parts.size() == 4 ? languageOf(parts[3]) : -1;
        if (language < 0) return std::string("expected group.G.name.LANGUAGE, LANGUAGE ") + kLanguageList;
        const auto l = static_cast<std::uint8_t>(language);
        const std::u16string text = Utility_convertUtf8ToUnicode(value.data(), value.size());
        if (static_cast<int>(text.size()) > groupNameMaxLength(l) || !groupNameAcceptsPaste(text, l))
            return "the group name box takes " + std::to_string(groupNameMaxLength(l)) +
                   " characters at most, each one the display can show";
        const Outcome saved = saveGroupName(groups, row, l, text);
        return saved.ok ? std::string() : saved.message;
    }
    return "no such field; a group's are name.LANGUAGE and groupOn";
}

std::string setLane(const std::vector<std::string>& parts, const std::string& value, ProductLibrary& library,
                    const ProductGroups_Tag& groups) {
    if (parts.size() != 3) return "expected lane.GROUP.N, GROUP ALL or a user group's number, N from 1 to 12";
    const bool all = lower(parts[1]) == "all";
    const int group = all ? 0 : userGroup(parts[1], groups);
    if (group < 0) return "expected lane.GROUP.N with GROUP ALL or a user group: " + groupNumbers(groups);
    std::uint64_t lane = 0, product = 0;
    if (!wholeNumber(parts[2], kLaneCount, lane) || lane == 0) return "there are 12 lanes, 1 to 12";
    const LaneEntry entry{all, group};
    const std::vector<int> candidates = laneCandidates(library, entry);
    const std::string list = all ? std::string(kAllRecipesEntryText)
                                 : Utility_encodeUtf8(Utility_readNameField(groups.groupName[LangEnglish][group]));
    const auto at = wholeNumber(value, kProductCount, product) && product > 0
                        ? std::find(candidates.begin(), candidates.end(), static_cast<int>(product) - 1)
                        : candidates.end();
    if (at == candidates.end())
        return "the lane list of " + list + " offers " +
               (all ? std::string("the enabled products") : std::string("the group's enabled members")) +
               (candidates.empty() ? std::string(", and there are none") : ": " + [&] {
                   std::string numbers;
                   for (int c : candidates) numbers += (numbers.empty() ? "" : ", ") + std::to_string(c + 1);
                   return numbers;
               }());
    const int position = static_cast<int>(at - candidates.begin());
    saveLaneChoice(library, groups, all ? userGroupCount(groups) : group - 1, position, static_cast<int>(lane));
    return {};
}

}  // namespace

std::string applyAssignment(const std::string& assignment, ProductLibrary& library, ProductGroups_Tag& groups,
                            const ImageList& images) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) return "expected PATH=VALUE";
    const std::vector<std::string> parts = split(assignment.substr(0, equals));
    const std::string value = assignment.substr(equals + 1);
    if (parts[0] == "product") return setProduct(parts, value, library, images);
    if (parts[0] == "group") return setGroup(parts, value, groups);
    if (parts[0] == "lane") return setLane(parts, value, library, groups);
    return "expected product.N.FIELD, group.G.FIELD or lane.GROUP.N";
}

std::string copyProduct(const ProductLibrary& libraryA, const ImageList& imagesA, int from, ProductLibrary& libraryB,
                        ImageList& imagesB, int to) {
    // Nothing converts between the units: 180 in a Celsius menu is not 180°F.
    const bool celsiusA = libraryA.config.temperatureUnit == 0, celsiusB = libraryB.config.temperatureUnit == 0;
    if (celsiusA != celsiusB)
        return "A's temperatures are in " + temperatureSuffix(libraryA.config.temperatureUnit) + ", B's in " +
               temperatureSuffix(libraryB.config.temperatureUnit) + ": the cook temperature would change its meaning";
    const Product& source = libraryA.products[from];
    // A picture past A's list shows as picture 0 there, as in the editor.
    const Picture& picture = imagesA[source.imageIndex < imagesA.size() ? source.imageIndex : 0];
    const auto equal = std::find(imagesB.begin(), imagesB.end(), picture);
    std::size_t index = static_cast<std::size_t>(equal - imagesB.begin());
    ImageList pictures = imagesB;
    if (equal == imagesB.end()) {
        if (imagesB.size() >= static_cast<std::size_t>(kMaxImages))
            return "B's image list holds 40 pictures, none of them equal to the product's: Images list is full";
        pictures.push_back(picture);
    }

    // The library holds the 40 picture slots too: on the heap, not the stack.
    auto copy = std::make_unique<ProductLibrary>(libraryB);
    Product& p = copy->products[to];
    std::memcpy(p.name, source.name, sizeof p.name);
    p.holdTime = source.holdTime;
    p.cookTime = source.cookTime;
    p.cookTemp = source.cookTemp;
    p.cookFlex = source.cookFlex;
    p.shakeTime1 = source.shakeTime1;
    p.shakeTime2 = source.shakeTime2;
    p.productEnabled = source.productEnabled;
    if (p.productEnabled == 0) setProductEnabled(p, false);  // switched off, it leaves B's groups
    p.aifEnabled = source.aifEnabled;
    p.drainTimer = source.drainTimer;
    p.instantOn = source.instantOn;
    p.basketOption = source.basketOption;
    p.filterCount = source.filterCount;
    p.imageIndex = static_cast<std::uint8_t>(index);
    for (const MenuFinding& finding : productFindings(*copy, to, pictures.size()))
        return "as product " + std::to_string(to + 1) + " of B: " + finding.line();
    libraryB = *copy;
    imagesB = std::move(pictures);
    return {};
}
