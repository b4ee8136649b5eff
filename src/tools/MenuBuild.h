// A menu from JSON in the form that menuToJson gives: the inverse of dump.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"

struct BuildReport {
    // What the file cannot hold, each "JSON path: reason"; the menu is not to be written.
    std::vector<std::string> errors;
    // Values the file holds but the editor would refuse, in the same form; written as given.
    std::vector<std::string> warnings;
};

// Fills the records and the image list. What the JSON leaves out keeps the built-in default
// menu's value; without pictures.pixels every picture is the blank one (pictures.count of them,
// else one). What every save recomputes (the header, the CRCs, config.imageCount, the pixel
// checksums) is not read.
BuildReport menuFromJson(const nlohmann::ordered_json& json, ProductLibrary& library, ProductGroups_Tag& groups,
                         ImageList& images);
