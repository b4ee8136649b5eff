#include "tools/MenuBuild.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>

#include "convert/Utf8Fields.h"
#include "data/KP8Menus.h"
#include "data/ProductRules.h"
#include "file/Crc16.h"
#include "tools/MenuDump.h"
#include "tools/MenuFindings.h"

namespace {

using Json = nlohmann::ordered_json;

// An empty path stands for the top of the document, so "config" stays "config" there, while
// "products[3]" with "holdTime" gives "products[3].holdTime".
std::string join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string indexed(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

class Errors {
public:
    explicit Errors(std::vector<std::string>& list) : list_(list) {}
    bool add(const std::string& path, const std::string& why) {
        list_.push_back((path.empty() ? std::string("JSON") : path) + ": " + why);
        return false;
    }

private:
    std::vector<std::string>& list_;
};

template <typename T>
std::string fieldRange() {
    return "0 to " + std::to_string(static_cast<unsigned long long>(std::numeric_limits<T>::max()));
}

template <typename T>
bool readNumber(const Json& value, const std::string& path, T& field, Errors& errors) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= std::numeric_limits<T>::max()) {
            field = static_cast<T>(n);
            return true;
        }
    }
    if (value.is_number_integer())
        return errors.add(path, value.dump() + " does not fit the field (" + fieldRange<T>() + ")");
    return errors.add(path, "expected a whole number from " + fieldRange<T>());
}

// Unless the length matches, no element is read. After that a bad element is reported under its
// own index, keeps its old value and does not stop the rest.
template <typename T, std::size_t N>
void readNumbers(const Json& value, const std::string& path, T (&field)[N], Errors& errors) {
    if (!value.is_array() || value.size() != N) {
        errors.add(path, "expected " + std::to_string(N) + " whole numbers, the field holds " + std::to_string(N));
        return;
    }
    for (std::size_t i = 0; i < N; ++i) readNumber(value[i], indexed(path, i), field[i], errors);
}

// One JSON object read into record fields, each checked against what its field can hold. An
// absent object or field leaves the record as it was; a key that the object does not have is an
// error, so that a misspelt field is never dropped in silence.
class ObjectIn {
public:
    ObjectIn(const Json* json, std::string path, Errors& errors)
        : json_(json), path_(std::move(path)), errors_(errors) {
        if (json_ && !json_->is_object()) {
            errors_.add(path_, "expected an object");
            json_ = nullptr;
        }
    }
    ~ObjectIn() {
        if (!json_) return;
        for (const auto& item : json_->items())
            if (!known_.count(item.key())) errors_.add(at(item.key()), "no such field");
    }
    ObjectIn(const ObjectIn&) = delete;
    ObjectIn& operator=(const ObjectIn&) = delete;

    std::string at(const std::string& key) const { return join(path_, key); }
    Errors& errors() { return errors_; }

    // Marks the key as known even when it is absent. Null means no such key; a key whose JSON
    // value is null still gives a pointer, so the typed readers report it as the wrong type.
    const Json* find(const char* key) {
        known_.insert(key);
        if (!json_) return nullptr;
        const auto it = json_->find(key);
        return it == json_->end() ? nullptr : &*it;
    }
    // A value that every save recomputes: accepted and not read.
    void skip(const char* key) { known_.insert(key); }

    template <typename T>
    void number(const char* key, T& field) {
        if (const Json* v = find(key)) readNumber(*v, at(key), field, errors_);
    }
    template <typename T, std::size_t N>
    void numbers(const char* key, T (&field)[N]) {
        if (const Json* v = find(key)) readNumbers(*v, at(key), field, errors_);
    }
    // The limit counts bytes, not characters: in UTF-8 an é takes two. W - 1 keeps the last byte
    // for the terminator, and a refused string leaves the old name in place.
    template <std::size_t W>
    void text(const char* key, char (&field)[W]) {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_string()) {
            errors_.add(at(key), "expected a text");
            return;
        }
        const auto& bytes = v->get_ref<const std::string&>();
        if (bytes.find('\0') != std::string::npos) {
            errors_.add(at(key), "a name cannot hold a zero character");
        } else if (bytes.size() > W - 1) {
            errors_.add(at(key), std::to_string(bytes.size()) + " bytes, the field holds " + std::to_string(W - 1));
        } else {
            // Clearing the whole field first removes the default name, whose tail would otherwise
            // remain after a shorter one.
            std::memset(field, 0, W);
            std::memcpy(field, bytes.data(), bytes.size());
        }
    }
    // A number that says which entry this is: it must be the entry's own.
    void expect(const char* key, std::uint64_t value) {
        // An absent key passes, but a present one must match the position, so an entry moved
        // within its array is caught rather than quietly taken for another.
        const Json* v = find(key);
        if (v && !(v->is_number_unsigned() && v->get<std::uint64_t>() == value))
            errors_.add(at(key), v->dump() + ", but this entry is " + std::to_string(value));
    }
    // The entries of an array that must have exactly `size` of them; null when absent or wrong.
    const Json* array(const char* key, std::size_t size) {
        const Json* v = find(key);
        // A wrong length gives null just as an absent key does, so callers need one test and can
        // then index all `size` entries.
        if (v && !(v->is_array() && v->size() == size)) {
            errors_.add(at(key), "expected an array of " + std::to_string(size) + " entries");
            return nullptr;
        }
        return v;
    }

private:
    const Json* json_;
    std::string path_;
    Errors& errors_;
    std::set<std::string> known_;
};

void readConfig(ObjectIn&& in, LibraryConfig& c) {
    in.skip("crc");
    in.skip("imageCount");
    in.number("reserved3", c.reserved3);
    in.number("languageCount", c.languageCount);
    in.numbers("languageOrder", c.languageOrder);
    in.number("temperatureUnit", c.temperatureUnit);
    // Derived from temperatureUnit: a script that changed only the name would get a menu in the
    // other unit than it meant, so a name that says otherwise is refused.
    if (const Json* name = in.find("temperatureUnitName")) {
        const std::string derived = temperatureUnitName(c.temperatureUnit);
        if (!name->is_string() || name->get_ref<const std::string&>() != derived)
            in.errors().add(in.at("temperatureUnitName"), name->dump() + ", but temperatureUnit " +
                                                              std::to_string(c.temperatureUnit) + " is " + derived);
    }
}

void readProduct(ObjectIn&& in, Product& p, int index) {
    in.expect("number", static_cast<std::uint64_t>(index) + 1);
    in.skip("crc");
    in.number("productIndex", p.productIndex);
    {
        // When "names" is absent this wraps a null pointer and the text calls change nothing, so
        // the default names stay. The inner block puts unknown language keys ahead of errors in
        // the fields below.
        ObjectIn names(in.find("names"), in.at("names"), in.errors());
        for (int lang = 0; lang < kLanguageCount; ++lang) names.text(languageNames[lang], p.name[lang]);
    }
    in.number("holdTime", p.holdTime);
    in.number("cookTime", p.cookTime);
    in.number("cookTemp", p.cookTemp);
    in.number("cookFlex", p.cookFlex);
    in.number("shakeTime1", p.shakeTime1);
    in.number("shakeTime2", p.shakeTime2);
    in.number("groupMask", p.groupMask);
    in.number("imageIndex", p.imageIndex);
    in.number("productEnabled", p.productEnabled);
    in.number("aifEnabled", p.aifEnabled);
    in.number("drainTimer", p.drainTimer);
    in.number("instantOn", p.instantOn);
    in.number("basketOption", p.basketOption);
    in.number("filterCount", p.filterCount);
    in.number("reserved583", p.reserved583);
    in.number("reserved591", p.reserved591);
    in.numbers("reserved607", p.reserved607);
}

void readGroups(ObjectIn&& in, ProductGroups_Tag& g) {
    in.skip("crc");
    in.number("groupCount", g.groupCount);
    if (const Json* slots = in.array("slots", kGroupSlotCount)) {
        for (int s = 0; s < kGroupSlotCount; ++s) {
            ObjectIn slot(&(*slots)[s], indexed(in.at("slots"), s), in.errors());
            slot.expect("slot", static_cast<std::uint64_t>(s));
            slot.number("groupOn", g.groupOn[s]);
            ObjectIn names(slot.find("names"), slot.at("names"), in.errors());
            for (int lang = 0; lang < kLanguageCount; ++lang) names.text(languageNames[lang], g.groupName[lang][s]);
        }
    }
    in.numbers("reserved2251", g.reserved2251);
}

void readLanes(ObjectIn&& in, LaneProduct& l) {
    in.skip("crc");
    if (const Json* blocks = in.array("blocks", kGroupSlotCount))
        for (int b = 0; b < kGroupSlotCount; ++b)
            readNumbers((*blocks)[b], indexed(in.at("blocks"), b), l.laneProduct[b], in.errors());
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 70 rows of 70 pixel words, each four hex digits, as dump --pictures gives them.
bool readPixels(const Json& rows, const std::string& path, Icon& icon, Errors& errors) {
    if (!rows.is_array() || rows.size() != kIconSide)
        return errors.add(path, "expected " + std::to_string(kIconSide) + " rows of pixels");
    for (int y = 0; y < kIconSide; ++y) {
        const std::string rowPath = indexed(path, static_cast<std::size_t>(y));
        if (!rows[y].is_string() || rows[y].get_ref<const std::string&>().size() != 4 * kIconSide)
            return errors.add(rowPath, "expected " + std::to_string(4 * kIconSide) + " hex digits, 4 per pixel");
        const std::string& text = rows[y].get_ref<const std::string&>();
        for (int x = 0; x < kIconSide; ++x) {
            unsigned word = 0;
            for (int d = 0; d < 4; ++d) {
                const int digit = hexDigit(text[static_cast<std::size_t>(4 * x + d)]);
                if (digit < 0) return errors.add(rowPath, "pixel " + std::to_string(x) + " is not four hex digits");
                word = word << 4 | static_cast<unsigned>(digit);
            }
            // The top bit is not part of a colour: a picture cannot carry it into the file.
            if (word > 0x7FFF)
                return errors.add(rowPath,
                                  "pixel " + std::to_string(x) + " has its top bit set, which a picture does not keep");
            icon.pixels[y][x] = static_cast<std::uint16_t>(word);
        }
    }
    return true;
}

// The pictures that pictures.pixelCrc16 names, each taken from the base menu: the picture in the
// same place when its checksum matches (the dump came from that menu), else the one picture of
// the base with that checksum.
void picturesFromBase(const Json& checksums, const std::string& path, const BuildOptions& options, ImageList& images,
                      Errors& errors) {
    const std::size_t count = checksums.size();
    if (!options.basePictures) {
        errors.add(path,
                   (count == 1 ? std::string("picture 1 has") : "pictures 1 to " + std::to_string(count) + " have") +
                       " a checksum but no pixels: dump with --pictures, or build with --base and the menu file they "
                       "come from");
        return;
    }
    const ImageList& base = *options.basePictures;
    std::vector<std::uint16_t> baseChecksums;
    for (const Picture& picture : base) baseChecksums.push_back(pictureChecksum(picture));
    for (std::size_t j = 0; j < count; ++j) {
        const std::string at = indexed(path, j);
        std::uint16_t wanted = 0;
        if (!readNumber(checksums[j], at, wanted, errors)) continue;
        const Picture* found = j < base.size() && baseChecksums[j] == wanted ? &base[j] : nullptr;
        for (std::size_t k = 0; !found && k < base.size(); ++k) {
            if (baseChecksums[k] != wanted) continue;
            for (std::size_t other = k + 1; other < base.size(); ++other)
                if (baseChecksums[other] == wanted && base[other] != base[k])
                    errors.add(at, std::to_string(wanted) + ": pictures " + std::to_string(k + 1) + " and " +
                                       std::to_string(other + 1) + " of " + options.baseName +
                                       " both have this checksum");
            found = &base[k];
        }
        if (!found)
            errors.add(at, std::to_string(wanted) + ": no picture of " + options.baseName + " has this checksum");
        else images.push_back(*found);
    }
}

void readPictures(ObjectIn&& in, ImageList& images, const BuildOptions& options) {
    std::uint8_t count = 1;
    const Json* countJson = in.find("count");
    if (countJson && readNumber(*countJson, in.at("count"), count, in.errors()) && (count < 1 || count > kMaxImages))
        in.errors().add(in.at("count"), std::to_string(count) + ", a menu file holds 1 to 40 pictures");
    const Json* pixels = in.find("pixels");
    const Json* checksums = in.find("pixelCrc16");
    if (!pixels && checksums) {
        if (!checksums->is_array() || checksums->empty() || checksums->size() > static_cast<std::size_t>(kMaxImages)) {
            in.errors().add(in.at("pixelCrc16"), "expected an array of 1 to 40 checksums");
            return;
        }
        if (countJson && checksums->size() != count)
            in.errors().add(in.at("count"), std::to_string(count) + ", but pictures.pixelCrc16 holds " +
                                                std::to_string(checksums->size()));
        picturesFromBase(*checksums, in.at("pixelCrc16"), options, images, in.errors());
        return;
    }
    if (!pixels) {
        images.assign(count, Picture::blank());
        return;
    }
    if (!pixels->is_array() || pixels->empty() || pixels->size() > static_cast<std::size_t>(kMaxImages)) {
        in.errors().add(in.at("pixels"), "expected an array of 1 to 40 pictures");
        return;
    }
    if (countJson && pixels->size() != count)
        in.errors().add(in.at("count"),
                        std::to_string(count) + ", but pictures.pixels holds " + std::to_string(pixels->size()));
    // The checksums beside the pixels are derived from them: one that says otherwise means the
    // pixels were changed (or the checksum was) without the other.
    const bool checksumsBeside = checksums && checksums->is_array() && checksums->size() == pixels->size();
    if (checksums && !checksumsBeside)
        in.errors().add(in.at("pixelCrc16"), "expected one checksum for each of the " + std::to_string(pixels->size()) +
                                                 " pictures of pictures.pixels (or leave pixelCrc16 out)");
    Icon icon{};
    for (std::size_t j = 0; j < pixels->size(); ++j) {
        if (!readPixels((*pixels)[j], indexed(in.at("pixels"), j), icon, in.errors())) continue;
        images.push_back(Utility_iconPixelsToPicture(icon));
        if (!checksumsBeside) continue;
        const std::uint16_t actual = iconChecksum(icon);
        const Json& given = (*checksums)[j];
        if (!(given.is_number_unsigned() && given.get<std::uint64_t>() == actual))
            in.errors().add(indexed(in.at("pixelCrc16"), j), given.dump() + ", but the pixels of picture " +
                                                                 std::to_string(j + 1) + " have the checksum " +
                                                                 std::to_string(actual) +
                                                                 " (leave pixelCrc16 out where the pixels change)");
    }
}

}  // namespace

BuildReport menuFromJson(const Json& json, ProductLibrary& library, ProductGroups_Tag& groups, ImageList& images,
                         const BuildOptions& options) {
    BuildReport report;
    std::memset(&library, 0, sizeof library);
    std::memset(&groups, 0, sizeof groups);
    KP8Menus_loadDefaultLibrary(library, groups);
    images.clear();
    Errors errors(report.errors);
    {
        ObjectIn top(&json, "", errors);
        if (const Json* version = top.find("formatVersion");
            version && !(version->is_number_unsigned() && version->get<std::uint64_t>() == kDumpFormatVersion))
            errors.add("formatVersion",
                       version->dump() + ": this cbrtool reads format version " + std::to_string(kDumpFormatVersion));
        top.skip("header");
        readConfig(ObjectIn(top.find("config"), "config", errors), library.config);
        if (const Json* products = top.array("products", kProductCount))
            for (int i = 0; i < kProductCount; ++i)
                readProduct(ObjectIn(&(*products)[i], indexed("products", static_cast<std::size_t>(i)), errors),
                            library.products[i], i);
        readGroups(ObjectIn(top.find("groups"), "groups", errors), groups);
        readLanes(ObjectIn(top.find("laneProduct"), "laneProduct", errors), library.laneProduct);
        readPictures(ObjectIn(top.find("pictures"), "pictures", errors), images, options);
    }
    if (!report.errors.empty()) return report;

    for (const MenuFinding& finding : menuFindings(library, groups, images)) report.warnings.push_back(finding.line());
    return report;
}
