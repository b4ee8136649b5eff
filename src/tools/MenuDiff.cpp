#include "tools/MenuDiff.h"

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

void changed(Lines& out, const std::string& what, const Json& a, const Json& b) {
    if (a != b) out.push_back(what + ": " + a.dump() + " -> " + b.dump());
}

// The fields of one record as dump names them: numbers, arrays of numbers ("reserved607[3]") and
// the ten names ("name.German"). Keys that only label or restate (crc, number, slot, the unit's
// name) and the ones in `apart` are not compared here.
void compareRecord(Lines& out, const std::string& record, const Json& a, const Json& b,
                   std::initializer_list<const char*> apart = {}) {
    for (const auto& [key, valueA] : a.items()) {
        if (key == "crc" || key == "number" || key == "slot" || key == "temperatureUnitName") continue;
        if (std::find(apart.begin(), apart.end(), key) != apart.end()) continue;
        const Json& valueB = b.at(key);
        if (key == "names") {
            for (const auto& [language, nameA] : valueA.items())
                changed(out, record + " name." + language, nameA, valueB.at(language));
        } else if (valueA.is_array()) {
            for (std::size_t i = 0; i < valueA.size(); ++i)
                changed(out, record + " " + key + "[" + std::to_string(i) + "]", valueA[i], valueB[i]);
        } else {
            changed(out, record + " " + key, valueA, valueB);
        }
    }
}

}  // namespace

Lines menuDifferences(const Json& a, const Json& b) {
    Lines out;
    compareRecord(out, "header", a.at("header"), b.at("header"));
    compareRecord(out, "config", a.at("config"), b.at("config"));
    for (std::size_t i = 0; i < a.at("products").size(); ++i)
        compareRecord(out, "product " + std::to_string(i + 1), a.at("products")[i], b.at("products")[i]);

    compareRecord(out, "groups", a.at("groups"), b.at("groups"), {"slots"});
    for (std::size_t s = 0; s < a.at("groups").at("slots").size(); ++s)
        compareRecord(out, "group slot " + std::to_string(s), a.at("groups").at("slots")[s], b.at("groups").at("slots")[s]);

    const Json& blocksA = a.at("laneProduct").at("blocks");
    const Json& blocksB = b.at("laneProduct").at("blocks");
    for (std::size_t block = 0; block < blocksA.size(); ++block)
        for (std::size_t byte = 0; byte < blocksA[block].size(); ++byte)
            changed(out, "lane block " + std::to_string(block) + " byte " + std::to_string(byte), blocksA[block][byte],
                    blocksB[block][byte]);

    const Json& picturesA = a.at("pictures").at("pixels");
    const Json& picturesB = b.at("pictures").at("pixels");
    changed(out, "pictures count", a.at("pictures").at("count"), b.at("pictures").at("count"));
    const std::size_t both = std::min(picturesA.size(), picturesB.size());
    for (std::size_t j = 0; j < both; ++j)
        if (picturesA[j] != picturesB[j]) out.push_back("image " + std::to_string(j + 1) + ": pixels differ");
    for (std::size_t j = both; j < picturesA.size(); ++j) out.push_back("image " + std::to_string(j + 1) + ": only in the first");
    for (std::size_t j = both; j < picturesB.size(); ++j) out.push_back("image " + std::to_string(j + 1) + ": only in the second");
    return out;
}
