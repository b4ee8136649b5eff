// What differs between two menus, field by field, for technicians and scripts.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One difference, with where it lies so that a page can show it at its place.
struct MenuDifference {
    enum class Record { Header, Config, Product, Groups, GroupSlot, LaneBlock, Pictures, Picture };
    Record record;
    // Product and picture numbers from 1, group slots and lane blocks from 0; 0 for the others.
    int index = 0;
    // The field as the line names it: "cookTemp", "name.German", "reserved607[3]", "byte 8",
    // "count"; empty for a picture.
    std::string field;
    // "product 3 cookTemp: 350 -> 360", "image 4: pixels differ", ...
    std::string line;
};

// The differences between two dumps made with pixels (menuToJson(..., true)) in the order of the
// dump: "product 3 cookTemp: 350 -> 360", "product 5 name.German: "A" -> "B"",
// "image 4: pixels differ", "lane block 2 byte 8: 0 -> 17". Products and pictures are numbered
// from 1, group slots and lane blocks from 0, as in the dump. CRCs are left out: both menus were
// read with every CRC checked, so a CRC differs exactly where its record does.
std::vector<MenuDifference> menuDifferenceList(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

// The same, one line each.
std::vector<std::string> menuDifferences(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);
