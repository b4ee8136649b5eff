// The whole menu as JSON, for technicians and scripts.
#pragma once

#include <nlohmann/json.hpp>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"

// The form of the JSON below, as its "formatVersion" key gives it; docs/menu-dump.schema.json
// describes it. A change that a script reading the dump would have to know of takes a new number.
inline constexpr unsigned kDumpFormatVersion = 1;

// Every record field by field. `withPixels` adds pictures.pixels: per picture its 70 rows, each
// the 70 pixel words as four hex digits ("7fff" is white).
nlohmann::ordered_json menuToJson(const ProductLibrary& library, const ProductGroups_Tag& groups,
                                  const ImageList& images, bool withPixels = false);

// The pixel words of an image record in the form above.
nlohmann::ordered_json pixelRows(const Icon& icon);

// pictures.pixelCrc16 of a picture: the CRC-16 of its pixel words as its image record holds them.
std::uint16_t pictureChecksum(const Picture& picture);
