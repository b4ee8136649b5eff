// What differs between two menus, field by field, in the editor's words, for technicians and
// scripts.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One difference, with where it lies so that a page can show it at its place.
struct MenuDifference {
    enum class Record { Header, Config, Product, Membership, Groups, GroupSlot, LaneBlock, Pictures, Picture };
    Record record;
    // Product and picture numbers from 1, group slots and lane blocks from 0 (the user groups'
    // slots are their numbers); 0 for the others.
    int index = 0;
    // The field as dump names it: "cookTemp", "name.German", "reserved607[3]", "byte 8" (of a lane
    // block), "group 2" (a membership), "count"; empty for a picture.
    std::string field;
    // The number that the field's name holds: the group slot of a membership, the byte of a lane
    // block; 0 for the others.
    int detail = 0;
    // Both values as dump gives them (a membership: true or false; a picture: the checksum of its
    // pixels, null where it is missing).
    nlohmann::ordered_json a, b;
    // "product 3 cookTemp: 350 -> 360", "ALL RECIPE lane 1: product 1 (FRENCH FRIES) -> none", ...
    std::string line;
};

struct DiffOptions {
    // Also the header's offsets and config.imageCount where they are what the writer gives for
    // the menu's number of pictures: they follow from the pictures count, which is listed.
    bool all = false;
};

// The differences between two dumps made with pixels (menuToJson(..., true)) in the order of the
// dump: "product 3 cookTemp: 350 -> 360", "product 5 name.German: "A" -> "B"",
// "product 1 (FRENCH FRIES) joins BREAKFAST", "BREAKFAST lane 3: none -> product 7 (CHURROS)",
// "image 4: pixels differ". Products, user groups and pictures are numbered from 1, lanes 1 to 12,
// and a lane block's second byte of a pair is the lane's "second byte". Names are the English
// ones, a line break shown as a space. CRCs are left out: both menus were read with every CRC
// checked, so a CRC differs exactly where its record does.
std::vector<MenuDifference> menuDifferenceList(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b,
                                               const DiffOptions& options = {});

// A difference as one object of diff --json: its place ("record" and the numbers that say where),
// "field", "a", "b" and "line".
nlohmann::ordered_json differenceJson(const MenuDifference& difference);
