// The whole menu as JSON, for technicians and scripts.
#pragma once

#include <nlohmann/json.hpp>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"

nlohmann::ordered_json menuToJson(const ProductLibrary& library, const ProductGroups_Tag& groups, const ImageList& images);
