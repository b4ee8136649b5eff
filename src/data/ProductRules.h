// Rules of the product page: value limits and their messages, label texts, names, deleting.
#pragma once

#include <cstdint>
#include <string>

#include "data/MenuRecords.h"
#include "data/Outcome.h"

// The ten values of the product page, each shown on its value label.
enum class ProductValue {
    Name,
    CookTemp,
    CookTime,
    CookFlex,
    ShakeTime1,
    ShakeTime2,
    DrainTimer,
    HoldTime,
    InstantOn,
    FilterCount,
};

// The outcome of an entry: accepted (and stored), or refused with the message to show. Value
// refusals are shown with the caption "Warning" and the warning icon; the duplicate name refusal
// in a plain box without caption.
// The record's value behind a label (not for Name), and whether the number editor edits it (the
// other values but the name are durations, edited with the time picker).
std::uint16_t productFieldValue(const Product& product, ProductValue value);
bool isNumberValue(ProductValue value);

// Bounds of the number editor when it opens on CookTemp (0-500), CookFlex or FilterCount (0-100).
struct SpinnerBounds {
    int minimum;
    int maximum;
};
SpinnerBounds spinnerBounds(ProductValue value);

// The caption beside each value label: "Product Name", "Cook Temp", "Cook Time", "Sensitivity",
// "Shake 1", "Shake 2", "DrainTimer", "HoldTime", "InstantOn", "Filter Count".
const char* productValueCaption(ProductValue value);

// The basket option list: its caption, and its items, whose position is the value of basketOption.
inline constexpr const char* kBasketOptionCaption = "Basket Option";
inline constexpr int kBasketOptionItemCount = 3;
inline constexpr const char* kBasketOptionItems[kBasketOptionItemCount] = {"NONE", "OPTION", "FULL"};

// The texts of the two radio pairs: "Product Enabled" / "Product Disabled", "AIF Enabled" /
// "AIF Disabled".
const char* productEnabledText(bool enabled);
const char* aifEnabledText(bool enabled);

// "°C" when the unit is 0, "°F" otherwise (UTF-8).
std::string temperatureSuffix(std::uint8_t temperatureUnit);
// "Celsius" for 0, "Fahrenheit" for any other unit, as the editor reads it.
const char* temperatureUnitName(std::uint8_t temperatureUnit);

// The text a value label shows: decimal for the numbers (cook temperature with its unit, no
// space), full-form time text for the six durations. Not for Name.
std::string valueText(const Product& product, ProductValue value, std::uint8_t temperatureUnit);

// A number typed into the number editor (CookTemp, CookFlex, FilterCount): checks it and stores it
// when accepted. Cook temperature: Fahrenheit 32-375, Celsius 0-190; sensitivity 0-9; filter
// count 0-30. Refusals carry the range message.
Outcome enterNumber(Product& product, ProductValue value, int v, std::uint8_t temperatureUnit);

// A duration from the time picker, in seconds since midnight (0-86399), for CookTime, ShakeTime1,
// ShakeTime2, DrainTimer, HoldTime or InstantOn: checked against the record as it is now, in the
// order the checks are listed for each value, and stored when accepted.
Outcome enterDuration(Product& product, ProductValue value, std::uint32_t seconds);

// The operator's switches on the product page. Disabling a product also sets groupMask to 1.
// A basket position outside 0-2 (the list shows no item for a foreign value above 2) stores
// nothing, so such a value survives.
void setProductEnabled(Product& product, bool enabled);
void setAifEnabled(Product& product, bool enabled);
void setBasketOption(Product& product, int position);

// A deleted product: names cleared, cook values back to their blank state, disabled, AIF on,
// groupMask 1, image 0. productIndex, reserved bytes, drainTimer, instantOn and basketOption stay.
void resetDeletedProduct(Product& product);

// The list cell's text of a name: every line feed replaced by one space.
std::u16string listCellText(const std::u16string& name);

// Stores `text` (line feeds between lines) as the name of `product` in `language`, unless another
// product already has exactly this name there ("Product name is duplicated!"). An empty text is
// always stored, without the duplicate check. A text that does not fit the field is refused
// with an empty message (the name editor's limits never let one through).
Outcome enterProductName(ProductLibrary& library, int product, std::uint8_t language, const std::u16string& text);
