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

struct BuildOptions {
    // The pictures of a menu file to take pixels from: a picture that the JSON gives by its
    // checksum alone (a dump without --pictures) is the picture of this menu with that checksum.
    const ImageList* basePictures = nullptr;
    std::string baseName;  // for messages: "'base.cbr'"
};

// Fills the records and the image list. What the JSON leaves out keeps the built-in default
// menu's value. Pictures come from pictures.pixels; without it, from the base menu by
// pictures.pixelCrc16, and a checksum without a base to take its picture from is an error, so
// that no picture is blanked in silence; with neither, every picture is the blank one
// (pictures.count of them, else one). What every save recomputes (the header, the CRCs,
// config.imageCount, the checksums beside pixels) is not read.
BuildReport menuFromJson(const nlohmann::ordered_json& json, ProductLibrary& library, ProductGroups_Tag& groups,
                         ImageList& images, const BuildOptions& options = {});
