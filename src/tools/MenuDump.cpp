#include "tools/MenuDump.h"

#include <iterator>

#include "convert/Utf8Fields.h"
#include "data/KP8Menus.h"
#include "data/ProductRules.h"
#include "file/Crc16.h"

namespace {

using Json = nlohmann::ordered_json;

// N is deduced from the field, so the JSON array always has the field's full length, unused
// entries included.
template <typename T, std::size_t N>
Json array(const T (&values)[N]) {
    Json out = Json::array();
    for (const T& v : values) out.push_back(v);
    return out;
}

// A name field as text; malformed bytes show as U+FFFD, so the JSON is always valid UTF-8.
template <std::size_t W>
std::string nameText(const char (&field)[W]) {
    return Utility_encodeUtf8(Utility_readNameField(field));
}

Json header(const LibraryHeader& h) {
    return Json{{"crc", h.crc},
                {"revision", h.revision},
                {"configOffset", h.configOffset},
                {"productOffset", array(h.productOffset)},
                {"imageOffset", array(h.imageOffset)},
                {"groupsOffset", h.groupsOffset},
                {"laneProductOffset", h.laneProductOffset}};
}

Json config(const LibraryConfig& c) {
    return Json{{"crc", c.crc},
                {"imageCount", c.imageCount},
                {"reserved3", c.reserved3},
                {"languageCount", c.languageCount},
                {"languageOrder", array(c.languageOrder)},
                {"temperatureUnit", c.temperatureUnit},
                {"temperatureUnitName", temperatureUnitName(c.temperatureUnit)}};
}

// The number is the position in the library counted from 1, so index 2 gives 3; productIndex is
// the record's own field and is written independently of it.
Json product(const Product& p, int index) {
    Json names = Json::object();
    for (int lang = 0; lang < kLanguageCount; ++lang) names[languageNames[lang]] = nameText(p.name[lang]);
    return Json{{"number", index + 1},
                {"crc", p.crc},
                {"productIndex", p.productIndex},
                {"names", names},
                {"holdTime", p.holdTime},
                {"cookTime", p.cookTime},
                {"cookTemp", p.cookTemp},
                {"cookFlex", p.cookFlex},
                {"shakeTime1", p.shakeTime1},
                {"shakeTime2", p.shakeTime2},
                {"groupMask", p.groupMask},
                {"imageIndex", p.imageIndex},
                {"productEnabled", p.productEnabled},
                {"aifEnabled", p.aifEnabled},
                {"drainTimer", p.drainTimer},
                {"instantOn", p.instantOn},
                {"basketOption", p.basketOption},
                {"filterCount", p.filterCount},
                {"reserved583", p.reserved583},
                {"reserved591", p.reserved591},
                {"reserved607", array(p.reserved607)}};
}

Json groupsRecord(const ProductGroups_Tag& g) {
    Json slots = Json::array();
    for (int slot = 0; slot < kGroupSlotCount; ++slot) {
        Json names = Json::object();
        for (int lang = 0; lang < kLanguageCount; ++lang)
            names[languageNames[lang]] = nameText(g.groupName[lang][slot]);
        slots.push_back(Json{{"slot", slot}, {"groupOn", g.groupOn[slot]}, {"names", names}});
    }
    return Json{
        {"crc", g.crc}, {"groupCount", g.groupCount}, {"slots", slots}, {"reserved2251", array(g.reserved2251)}};
}

// Blocks carry no number of their own: the position in the array, from 0, is what identifies one.
Json lanes(const LaneProduct& l) {
    Json blocks = Json::array();
    for (const auto& block : l.laneProduct) blocks.push_back(array(block));
    return Json{{"crc", l.crc}, {"blocks", blocks}};
}

Json pictures(const ImageList& images, bool withPixels) {
    Json checksums = Json::array();
    Json pixels = Json::array();
    Icon icon{};
    for (const Picture& picture : images) {
        Utility_pictureToIconPixels(picture, icon);
        checksums.push_back(iconChecksum(icon));
        if (withPixels) pixels.push_back(pixelRows(icon));
    }
    Json out{{"count", images.size()}, {"pixelCrc16", checksums}};
    if (withPixels) out["pixels"] = pixels;
    return out;
}

}  // namespace

std::uint16_t pictureChecksum(const Picture& picture) {
    Icon icon{};
    Utility_pictureToIconPixels(picture, icon);
    return iconChecksum(icon);
}

nlohmann::ordered_json pixelRows(const Icon& icon) {
    static const char kDigits[] = "0123456789abcdef";
    Json rows = Json::array();
    for (const auto& row : icon.pixels) {
        std::string text;
        text.reserve(4 * kIconSide);
        // Four digits per word, highest first and with leading zeros: 0x001f becomes "001f". The
        // fixed width lets a reader find word k of a row at character 4 * k without separators.
        for (std::uint16_t word : row)
            for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(word >> shift) & 0xF];
        rows.push_back(text);
    }
    return rows;
}

nlohmann::ordered_json menuToJson(const ProductLibrary& library, const ProductGroups_Tag& groups,
                                  const ImageList& images, bool withPixels) {
    Json products = Json::array();
    for (int i = 0; i < kProductCount; ++i) products.push_back(product(library.products[i], i));
    return Json{{"formatVersion", kDumpFormatVersion},     {"header", header(library.header)},
                {"config", config(library.config)},        {"products", products},
                {"groups", groupsRecord(groups)},          {"laneProduct", lanes(library.laneProduct)},
                {"pictures", pictures(images, withPixels)}};
}
