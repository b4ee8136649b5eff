#include "data/ProductRules.h"

#include <cstring>

#include "convert/TimeValues.h"
#include "convert/Utf8Fields.h"

namespace {

constexpr const char* kRangePrefix = "Value is out of valid range! Valid range is from ";

Outcome refused(std::string message) { return Outcome::refused(std::move(message), Outcome::Kind::ValueWarning); }

std::string rangeMessage(const std::string& low, const std::string& high) { return kRangePrefix + low + " to " + high; }

std::string numberRangeMessage(int low, int high) { return rangeMessage(std::to_string(low), std::to_string(high)); }

// Time bounds read as the operator sees durations on the page.
std::string timeRangeMessage(std::uint16_t high) {
    return rangeMessage(Utility_getTimeString(std::uint16_t{0}), Utility_getTimeString(high));
}

// A duration whose only limit is its maximum; the picker can go to 23:59:59, far past what a
// 16-bit field holds, so the comparison stays in 32 bits.
Outcome storeBoundedDuration(std::uint16_t& field, std::uint32_t seconds, std::uint16_t maximum, std::string message) {
    if (seconds > maximum) return refused(std::move(message));
    field = static_cast<std::uint16_t>(seconds);
    return {};
}

}  // namespace

SpinnerBounds spinnerBounds(ProductValue value) {
    switch (value) {
        case ProductValue::CookTemp: return {0, 500};
        case ProductValue::CookFlex:
        case ProductValue::FilterCount: return {0, 100};
        default: return {0, 0};
    }
}

const char* productValueCaption(ProductValue value) {
    switch (value) {
        case ProductValue::Name: return "Product Name";
        case ProductValue::CookTemp: return "Cook Temp";
        case ProductValue::CookTime: return "Cook Time";
        case ProductValue::CookFlex: return "Sensitivity";
        case ProductValue::ShakeTime1: return "Shake 1";
        case ProductValue::ShakeTime2: return "Shake 2";
        case ProductValue::DrainTimer: return "DrainTimer";
        case ProductValue::HoldTime: return "HoldTime";
        case ProductValue::InstantOn: return "InstantOn";
        case ProductValue::FilterCount: return "Filter Count";
    }
    return "";
}

const char* productEnabledText(bool enabled) { return enabled ? "Product Enabled" : "Product Disabled"; }
const char* aifEnabledText(bool enabled) { return enabled ? "AIF Enabled" : "AIF Disabled"; }

std::string temperatureSuffix(std::uint8_t temperatureUnit) { return temperatureUnit == 0 ? "°C" : "°F"; }

const char* temperatureUnitName(std::uint8_t temperatureUnit) {
    return temperatureUnit == 0 ? "Celsius" : "Fahrenheit";
}

std::uint16_t productFieldValue(const Product& product, ProductValue value) {
    switch (value) {
        case ProductValue::CookTemp: return product.cookTemp;
        case ProductValue::CookFlex: return product.cookFlex;
        case ProductValue::FilterCount: return product.filterCount;
        case ProductValue::CookTime: return product.cookTime;
        case ProductValue::ShakeTime1: return product.shakeTime1;
        case ProductValue::ShakeTime2: return product.shakeTime2;
        case ProductValue::DrainTimer: return product.drainTimer;
        case ProductValue::HoldTime: return product.holdTime;
        case ProductValue::InstantOn: return product.instantOn;
        case ProductValue::Name: break;
    }
    return 0;
}

bool isNumberValue(ProductValue value) {
    return value == ProductValue::CookTemp || value == ProductValue::CookFlex || value == ProductValue::FilterCount;
}

std::string valueText(const Product& product, ProductValue value, std::uint8_t temperatureUnit) {
    if (value == ProductValue::Name) return {};
    const std::uint16_t v = productFieldValue(product, value);
    if (value == ProductValue::CookTemp) return std::to_string(v) + temperatureSuffix(temperatureUnit);
    return isNumberValue(value) ? std::to_string(v) : Utility_getTimeString(v);
}

Outcome enterNumber(Product& product, ProductValue value, int v, std::uint8_t temperatureUnit) {
    switch (value) {
        case ProductValue::CookTemp: {
            // No conversion between the units: the controller reads the number in its own unit.
            const bool celsius = temperatureUnit == 0;
            const int low = celsius ? 0 : 32;
            const int high = celsius ? 190 : 375;
            if (v < low || v > high) {
                const std::string unit = temperatureSuffix(temperatureUnit);
                return refused(kRangePrefix + std::to_string(low) + unit + " to " + std::to_string(high) + unit);
            }
            product.cookTemp = static_cast<std::uint16_t>(v);
            return {};
        }
        case ProductValue::CookFlex:
            if (v < 0 || v > 9) return refused(numberRangeMessage(0, 9));
            product.cookFlex = static_cast<std::uint8_t>(v);
            return {};
        case ProductValue::FilterCount:
            if (v < 0 || v > 30) return refused(numberRangeMessage(0, 30));
            product.filterCount = static_cast<std::uint8_t>(v);
            return {};
        default: return {};  // not a number of the number editor: nothing to check or store
    }
}

Outcome enterDuration(Product& product, ProductValue value, std::uint32_t seconds) {
    const std::uint32_t shake1 = product.shakeTime1;
    const std::uint32_t shake2 = product.shakeTime2;
    const std::uint32_t cook = product.cookTime;
    switch (value) {
        case ProductValue::CookTime:
            // Shake times stand as they are; a cook time too short for both of them is refused
            // before the upper bound is looked at.
            if (seconds < shake1 + shake2)
                return refused(
                    "Value is out of valid range! cook time must not be less than\nshake 1 time + shake 2 time");
            return storeBoundedDuration(product.cookTime, seconds, 3600, timeRangeMessage(3600));
        case ProductValue::HoldTime:
            return storeBoundedDuration(product.holdTime, seconds, 60000, timeRangeMessage(60000));
        case ProductValue::DrainTimer:
            return storeBoundedDuration(product.drainTimer, seconds, 5940, timeRangeMessage(5940));
        case ProductValue::InstantOn:
            // The short form; for 0 and 600 seconds it reads the same as the full one.
            return storeBoundedDuration(
                product.instantOn, seconds, 600,
                rangeMessage(Utility_getTimeString1(std::uint16_t{0}), Utility_getTimeString1(std::uint16_t{600})));
        case ProductValue::ShakeTime1:
            if (seconds < cook && (shake2 == 0 || seconds < shake2)) {
                product.shakeTime1 = static_cast<std::uint16_t>(seconds);
                return {};
            }
            return refused(
                shake2 != 0
                    ? "Value is out of valid range! Value must be less than cook time\nand less than shake 2 time"
                    : "Value is out of valid range! Value must be less than cook time");
        case ProductValue::ShakeTime2:
            // 0 switches the second shake off, whatever the first one is.
            if (seconds < cook && (seconds == 0 || seconds > shake1)) {
                product.shakeTime2 = static_cast<std::uint16_t>(seconds);
                return {};
            }
            return refused(
                "Value is out of valid range! Value must be less than cook time\nand more than shake 1 time");
        default: return {};  // not a duration: nothing to check or store
    }
}

void setProductEnabled(Product& product, bool enabled) {
    product.productEnabled = enabled ? 1 : 0;
    // A disabled product leaves every user group; enabling it again does not bring it back.
    if (!enabled) product.groupMask = 1;
}

void setAifEnabled(Product& product, bool enabled) { product.aifEnabled = enabled ? 1 : 0; }

void setBasketOption(Product& product, int position) {
    // A value above 2 from another tool's file has no item; the list then reports no position,
    // and that must not overwrite what the file holds.
    if (position < 0 || position > 2) return;
    product.basketOption = static_cast<std::uint16_t>(position);
}

void resetDeletedProduct(Product& product) {
    for (auto& name : product.name) Utility_clearNameField(name);
    product.holdTime = 0;
    product.cookTime = 0;
    product.cookTemp = 32;
    product.cookFlex = 4;
    product.shakeTime1 = 0;
    product.shakeTime2 = 0;
    product.groupMask = 1;
    product.imageIndex = 0;
    product.productEnabled = 0;
    product.aifEnabled = 1;
    product.filterCount = 0;
}

std::u16string listCellText(const std::u16string& name) {
    std::u16string cell = name;
    for (char16_t& c : cell)
        if (c == u'\n') c = u' ';
    return cell;
}

Outcome enterProductName(ProductLibrary& library, int product, std::uint8_t language, const std::u16string& text) {
    if (product < 0 || product >= kProductCount || language >= kLanguageCount)
        return Outcome::silent("no such product or language");
    const std::string utf8 = Utility_encodeUtf8(text);
    if (utf8.size() > kProductNameWidth - 1) return Outcome::silent("the name does not fit its field");

    char candidate[kProductNameWidth] = {};
    std::memcpy(candidate, utf8.data(), utf8.size());
    // Any number of products may be nameless; only a real name has to be unique.
    if (!utf8.empty()) {
        for (int other = 0; other < kProductCount; ++other) {
            if (other == product) continue;
            if (Utility_sameNameField(candidate, library.products[other].name[language], kProductNameWidth))
                return Outcome::refused("Product name is duplicated!");
        }
    }
    Utility_storeNameField(library.products[product].name[language], text);
    return {};
}
