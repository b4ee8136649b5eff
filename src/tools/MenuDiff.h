// What differs between two menus, field by field, for technicians and scripts.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The differences between two dumps made with pixels (menuToJson(..., true)), one line each in
// the order of the dump: "product 3 cookTemp: 350 -> 360", "product 5 name.German: "A" -> "B"",
// "image 4: pixels differ", "lane block 2 byte 8: 0 -> 17". Products and pictures are numbered
// from 1, group slots and lane blocks from 0, as in the dump. CRCs are left out: both menus were
// read with every CRC checked, so a CRC differs exactly where its record does.
std::vector<std::string> menuDifferences(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);
