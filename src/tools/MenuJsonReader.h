// Reads the JSON that build takes, within the bounds of a menu's JSON: whatever the bytes, the
// answer is a value or one line saying what is wrong and where, in time linear in the input and
// memory a small multiple of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

struct MenuJsonLimits {
    std::size_t bytes;
    std::size_t depth;   // objects and arrays inside one another, the outermost one counting 1
    std::size_t values;  // every value, objects and arrays included
};

// A dump with --pictures of a menu of 40 pictures is about 0.9 MB of 5,954 values nested 5 deep
// (groups.slots[s].names). These bounds leave room for any layout of it (a wider indent, names
// written as \u escapes) and refuse what is far beyond before it has cost time or memory: nothing
// that build reads lies deeper, and nothing a dump holds can be left out for more values.
inline constexpr MenuJsonLimits kMenuJsonLimits{2u << 20, 5, 16384};

// "too large to be a menu's JSON (N bytes; ...)"; `atLeast` when reading stopped at the bound.
std::string menuJsonTooLarge(std::uint64_t bytes, bool atLeast, const MenuJsonLimits& limits = kMenuJsonLimits);

struct MenuJsonRead {
    bool ok = false;
    nlohmann::ordered_json json;
    // "PATH: what (line L, column C)", PATH in the names of dump, "JSON" for the whole; with
    // `notJson` the library's own text of a syntax error, which names its place itself.
    std::string error;
    bool notJson = false;
};

// Parses `text`. Refused besides what is not JSON: more than the limits allow, a key given twice
// in one object (the last would win in silence), a number beyond what a double holds.
MenuJsonRead readMenuJson(std::span<const std::uint8_t> text, const MenuJsonLimits& limits = kMenuJsonLimits);
