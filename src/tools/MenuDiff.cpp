#include "tools/MenuDiff.h"

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;
using Record = MenuDifference::Record;
using List = std::vector<MenuDifference>;

// The records of one kind, each named in the lines as "product 3", "group slot 2", "header".
struct Place {
    Record record;
    int index;
    std::string name;
};

void changed(List& out, const Place& place, const std::string& field, const Json& a, const Json& b) {
    if (a != b)
        out.push_back(
            {place.record, place.index, field, place.name + " " + field + ": " + a.dump() + " -> " + b.dump()});
}

// The fields of one record as dump names them: numbers, arrays of numbers ("reserved607[3]") and
// the ten names ("name.German"). Keys that only label or restate (crc, number, slot, the unit's
// name) and the ones in `apart` are not compared here.
void compareRecord(List& out, const Place& place, const Json& a, const Json& b,
                   std::initializer_list<const char*> apart = {}) {
    for (const auto& [key, valueA] : a.items()) {
        if (key == "crc" || key == "number" || key == "slot" || key == "temperatureUnitName") continue;
        if (std::find(apart.begin(), apart.end(), key) != apart.end()) continue;
        const Json& valueB = b.at(key);
        if (key == "names") {
            for (const auto& [language, nameA] : valueA.items())
                changed(out, place, "name." + language, nameA, valueB.at(language));
        } else if (valueA.is_array()) {
            for (std::size_t i = 0; i < valueA.size(); ++i)
                changed(out, place, key + "[" + std::to_string(i) + "]", valueA[i], valueB[i]);
        } else {
            changed(out, place, key, valueA, valueB);
        }
    }
}

void picture(List& out, std::size_t j, const char* what) {
    const int number = static_cast<int>(j + 1);
    out.push_back({Record::Picture, number, "", "image " + std::to_string(number) + ": " + what});
}

}  // namespace

List menuDifferenceList(const Json& a, const Json& b) {
    List out;
    compareRecord(out, {Record::Header, 0, "header"}, a.at("header"), b.at("header"));
    compareRecord(out, {Record::Config, 0, "config"}, a.at("config"), b.at("config"));
    for (std::size_t i = 0; i < a.at("products").size(); ++i) {
        const int number = static_cast<int>(i + 1);
        compareRecord(out, {Record::Product, number, "product " + std::to_string(number)}, a.at("products")[i],
                      b.at("products")[i]);
    }

    compareRecord(out, {Record::Groups, 0, "groups"}, a.at("groups"), b.at("groups"), {"slots"});
    for (std::size_t s = 0; s < a.at("groups").at("slots").size(); ++s) {
        const int slot = static_cast<int>(s);
        compareRecord(out, {Record::GroupSlot, slot, "group slot " + std::to_string(slot)},
                      a.at("groups").at("slots")[s], b.at("groups").at("slots")[s]);
    }

    const Json& blocksA = a.at("laneProduct").at("blocks");
    const Json& blocksB = b.at("laneProduct").at("blocks");
    for (std::size_t block = 0; block < blocksA.size(); ++block) {
        const Place place{Record::LaneBlock, static_cast<int>(block), "lane block " + std::to_string(block)};
        for (std::size_t byte = 0; byte < blocksA[block].size(); ++byte)
            changed(out, place, "byte " + std::to_string(byte), blocksA[block][byte], blocksB[block][byte]);
    }

    const Json& picturesA = a.at("pictures").at("pixels");
    const Json& picturesB = b.at("pictures").at("pixels");
    changed(out, {Record::Pictures, 0, "pictures"}, "count", a.at("pictures").at("count"),
            b.at("pictures").at("count"));
    const std::size_t both = std::min(picturesA.size(), picturesB.size());
    for (std::size_t j = 0; j < both; ++j)
        if (picturesA[j] != picturesB[j]) picture(out, j, "pixels differ");
    for (std::size_t j = both; j < picturesA.size(); ++j) picture(out, j, "only in the first");
    for (std::size_t j = both; j < picturesB.size(); ++j) picture(out, j, "only in the second");
    return out;
}

std::vector<std::string> menuDifferences(const Json& a, const Json& b) {
    std::vector<std::string> lines;
    for (MenuDifference& difference : menuDifferenceList(a, b)) lines.push_back(std::move(difference.line));
    return lines;
}
