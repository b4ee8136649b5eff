#include "tools/MenuDiff.h"

#include <algorithm>

#include "data/KP8Menus.h"
#include "data/LaneRules.h"
#include "data/MenuRecords.h"
#include "file/MenuFile.h"
#include "tools/CommandSupport.h"

namespace {

using Json = nlohmann::ordered_json;
using Record = MenuDifference::Record;
using List = std::vector<MenuDifference>;

// The records of one kind, each named in the lines as "product 3", "group 2", "header".
struct Place {
    Record record;
    int index;
    std::string name;
};

void add(List& out, const Place& place, const std::string& field, const Json& a, const Json& b, std::string line) {
    out.push_back({place.record, place.index, field, 0, a, b, std::move(line)});
}

void changed(List& out, const Place& place, const std::string& field, const Json& a, const Json& b) {
    if (a != b) add(out, place, field, a, b, place.name + " " + field + ": " + a.dump() + " -> " + b.dump());
}

// A name as a line shows it: on one line, as the editor's lists show it.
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

class Comparison {
public:
    Comparison(const Json& a, const Json& b, const DiffOptions& options) : a_(a), b_(b), options_(options) {}

    List run() {
        header();
        config();
        for (std::size_t i = 0; i < a_.at("products").size(); ++i) product(static_cast<int>(i));
        compareRecord(out_, {Record::Groups, 0, "groups"}, a_.at("groups"), b_.at("groups"), {"slots"});
        for (int s = 0; s < kGroupSlotCount; ++s)
            compareRecord(out_, {Record::GroupSlot, s, groupName(s)}, slotOf(a_, s), slotOf(b_, s));
        for (int s = 0; s < kGroupSlotCount; ++s) laneBlock(s);
        pictures();
        return std::move(out_);
    }

private:
    static const Json& slotOf(const Json& dump, int s) { return dump.at("groups").at("slots")[s]; }
    static int groupCount(const Json& dump) {
        const int n = dump.at("groups").at("groupCount").get<int>();
        return n <= kMaxUserGroups ? n : 0;
    }
    static std::string englishName(const Json& names) { return cbrtool::oneLine(names.at(languageNames[LangEnglish])); }

    // "ALL RECIPE" for slot 0; a user group by its English name (B's, else A's), else "group 2".
    std::string groupLabel(int s) const {
        if (s == 0) return kAllRecipesEntryText;
        for (const Json* dump : {&b_, &a_})
            if (s <= groupCount(*dump))
                if (std::string name = englishName(slotOf(*dump, s).at("names")); !name.empty()) return name;
        return groupName(s);
    }
    static std::string groupName(int s) {
        return s == 0 ? std::string(kAllRecipesEntryText) : "group " + std::to_string(s);
    }

    // "product 5 (CHURROS)" in the menu `dump`, "none" for 0.
    static std::string productLabel(const Json& dump, int number) {
        if (number == 0) return "none";
        const std::string label = "product " + std::to_string(number);
        if (number > kProductCount) return label + " (no such product)";
        const std::string name = englishName(dump.at("products")[number - 1].at("names"));
        return name.empty() ? label : label + " (" + name + ")";
    }

    // The header's fields as the writer makes them for a menu of `pictures` pictures.
    static Json writtenHeader(std::size_t pictures) {
        const LibraryHeader header = ::writtenHeader(pictures);
        Json products = Json::array(), images = Json::array();
        for (const std::uint32_t at : header.productOffset) products.push_back(at);
        for (const std::uint32_t at : header.imageOffset) images.push_back(at);
        return Json{{"revision", header.revision},         {"configOffset", header.configOffset},
                    {"productOffset", products},           {"imageOffset", images},
                    {"groupsOffset", header.groupsOffset}, {"laneProductOffset", header.laneProductOffset}};
    }

    void header() {
        const Json& a = a_.at("header");
        const Json& b = b_.at("header");
        const Json writtenA = writtenHeader(a_.at("pictures").at("count").get<std::size_t>());
        const Json writtenB = writtenHeader(b_.at("pictures").at("count").get<std::size_t>());
        const Place place{Record::Header, 0, "header"};
        for (const auto& [key, valueA] : a.items()) {
            if (key == "crc") continue;
            const Json& valueB = b.at(key);
            // Offsets where each file has them as its own number of pictures puts them.
            const auto follows = [&](const Json& inA, const Json& inB, const Json& wantA, const Json& wantB) {
                return !options_.all && inA == wantA && inB == wantB;
            };
            if (valueA.is_array()) {
                for (std::size_t i = 0; i < valueA.size(); ++i)
                    if (!follows(valueA[i], valueB[i], writtenA.at(key)[i], writtenB.at(key)[i]))
                        changed(out_, place, key + "[" + std::to_string(i) + "]", valueA[i], valueB[i]);
            } else if (!follows(valueA, valueB, writtenA.at(key), writtenB.at(key))) {
                changed(out_, place, key, valueA, valueB);
            }
        }
    }

    void config() {
        const Json& a = a_.at("config");
        const Json& b = b_.at("config");
        const Place place{Record::Config, 0, "config"};
        // imageCount where it is the number of pictures, which the pictures count says.
        if (!options_.all && a.at("imageCount") == a_.at("pictures").at("count") &&
            b.at("imageCount") == b_.at("pictures").at("count"))
            compareRecord(out_, place, a, b, {"imageCount"});
        else compareRecord(out_, place, a, b);
    }

    void product(int i) {
        const int number = i + 1;
        const Json& a = a_.at("products")[i];
        const Json& b = b_.at("products")[i];
        const Place place{Record::Product, number, "product " + std::to_string(number)};
        compareRecord(out_, place, a, b, {"groupMask"});
        const unsigned maskA = a.at("groupMask").get<unsigned>(), maskB = b.at("groupMask").get<unsigned>();
        // Bit 0 belongs to no group: the editor sets it when it switches a product off.
        if ((maskA ^ maskB) & 1u)
            add(out_, place, "groupMask bit 0", bool(maskA & 1u), bool(maskB & 1u),
                place.name + " groupMask bit 0: " + std::to_string(maskA & 1u) + " -> " + std::to_string(maskB & 1u));
        for (int s = 1; s < kGroupSlotCount; ++s) {
            const bool inA = (maskA >> s) & 1u, inB = (maskB >> s) & 1u;
            if (inA == inB) continue;
            const std::string label = productLabel(inB ? b_ : a_, number);
            out_.push_back({Record::Membership, number, "group " + std::to_string(s), s, inA, inB,
                            label + (inB ? " joins " : " leaves ") + groupLabel(s)});
        }
    }

    void laneBlock(int s) {
        const Json& a = a_.at("laneProduct").at("blocks")[s];
        const Json& b = b_.at("laneProduct").at("blocks")[s];
        for (std::size_t byte = 0; byte < a.size(); ++byte) {
            if (a[byte] == b[byte]) continue;
            const std::string lane =
                groupLabel(s) + " lane " + std::to_string(laneOfByte(byte)) + (byte % 2 ? " second byte" : "");
            out_.push_back(
                {Record::LaneBlock, s, "byte " + std::to_string(byte), static_cast<int>(byte), a[byte], b[byte],
                 lane + ": " + productLabel(a_, a[byte].get<int>()) + " -> " + productLabel(b_, b[byte].get<int>())});
        }
    }

    void pictures() {
        const Json& pixelsA = a_.at("pictures").at("pixels");
        const Json& pixelsB = b_.at("pictures").at("pixels");
        const Json& sumsA = a_.at("pictures").at("pixelCrc16");
        const Json& sumsB = b_.at("pictures").at("pixelCrc16");
        changed(out_, {Record::Pictures, 0, "pictures"}, "count", a_.at("pictures").at("count"),
                b_.at("pictures").at("count"));
        const std::size_t count = std::max(pixelsA.size(), pixelsB.size());
        for (std::size_t j = 0; j < count; ++j) {
            const bool inA = j < pixelsA.size(), inB = j < pixelsB.size();
            if (inA && inB && pixelsA[j] == pixelsB[j]) continue;
            const char* what = !inB ? "only in the first" : !inA ? "only in the second" : "pixels differ";
            const int number = static_cast<int>(j + 1);
            out_.push_back({Record::Picture, number, "", 0, inA ? sumsA[j] : Json(), inB ? sumsB[j] : Json(),
                            "image " + std::to_string(number) + ": " + what});
        }
    }

    const Json& a_;
    const Json& b_;
    DiffOptions options_;
    List out_;
};

const char* recordName(Record record) {
    switch (record) {
        case Record::Header: return "header";
        case Record::Config: return "config";
        case Record::Product: return "product";
        case Record::Membership: return "membership";
        case Record::Groups: return "groups";
        case Record::GroupSlot: return "group";
        case Record::LaneBlock: return "lane";
        case Record::Pictures: return "pictures";
        case Record::Picture: return "picture";
    }
    return "";
}

}  // namespace

List menuDifferenceList(const Json& a, const Json& b, const DiffOptions& options) {
    return Comparison(a, b, options).run();
}

Json differenceJson(const MenuDifference& d) {
    Json out{{"record", recordName(d.record)}};
    switch (d.record) {
        case Record::Product: out["product"] = d.index; break;
        case Record::Membership:
            out["product"] = d.index;
            out["group"] = d.detail;
            break;
        case Record::GroupSlot: out["group"] = d.index; break;
        case Record::LaneBlock:
            out["group"] = d.index;
            out["lane"] = laneOfByte(d.detail);
            out["byte"] = d.detail;
            break;
        case Record::Picture: out["picture"] = d.index; break;
        default: break;
    }
    out["field"] = d.record == Record::Picture      ? std::string("pixels")
                   : d.record == Record::Membership ? std::string("groupMask")
                                                    : d.field;
    out["a"] = d.a;
    out["b"] = d.b;
    out["line"] = d.line;
    return out;
}
