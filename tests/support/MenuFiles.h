// Menu files as the tests and the fuzz corpus build them: the file layout, menus of their own, the
// bytes the writer makes of a menu, and the older form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"

using Bytes = std::vector<std::uint8_t>;

// Where every record and field of a menu file is, written down from the file format itself and
// not from the program's records: the tests check the program against these numbers. Record
// positions are those the editor writes; indexes count from 0, and `pictures` is the file's
// picture count. Offsets of fields are from the start of their record.
namespace layout {

inline constexpr std::size_t kHeaderSize = 336;
inline constexpr std::size_t kOlderHeaderSize = 332;   // the older form: no lane-product offset
inline constexpr std::size_t kHeaderRevision = 2;      // u16, 1
inline constexpr std::size_t kHeaderConfigOffset = 4;  // u32, as every offset
constexpr std::size_t headerProductOffset(std::size_t i) { return 8 + 4 * i; }
constexpr std::size_t headerImageOffset(std::size_t j) { return 168 + 4 * j; }
inline constexpr std::size_t kHeaderGroupsOffset = 328;
inline constexpr std::size_t kHeaderLaneProductOffset = 332;

inline constexpr std::size_t kConfigAt = 336;
inline constexpr std::size_t kConfigSize = 16;
inline constexpr std::size_t kConfigImageCount = 2;
inline constexpr std::size_t kConfigReserved3 = 3;
inline constexpr std::size_t kConfigLanguageOrder = 5;

inline constexpr std::size_t kProductSize = 640;
constexpr std::size_t productAt(std::size_t i) { return 352 + 640 * i; }

inline constexpr std::size_t kPictureSize = 9818;
inline constexpr std::size_t kPicturePixels = 18;
constexpr std::size_t pictureAt(std::size_t j) { return 25952 + 9818 * j; }

inline constexpr std::size_t kLaneProductSize = 194;
inline constexpr std::size_t kLaneBlocks = 2;
inline constexpr std::size_t kLaneBlockSize = 24;
constexpr std::size_t laneProductAt(std::size_t pictures) { return 25952 + 9818 * pictures; }

inline constexpr std::size_t kGroupsSize = 2292;
inline constexpr std::size_t kGroupsCount = 2;  // user groups + 1
inline constexpr std::size_t kGroupsNames = 11;
inline constexpr std::size_t kGroupsNamesPerLanguage = 224;  // 8 slots of 28 bytes
inline constexpr std::size_t kGroupsReserved2251 = 2251;
constexpr std::size_t groupsAt(std::size_t pictures) { return 26146 + 9818 * pictures; }

constexpr std::size_t fileSize(std::size_t pictures) { return 28438 + 9818 * pictures; }

// The numbers above are written independently; here they must fit together.
static_assert(headerImageOffset(0) == headerProductOffset(40) && headerImageOffset(40) == kHeaderGroupsOffset);
static_assert(kHeaderLaneProductOffset == kOlderHeaderSize && kHeaderSize == kHeaderLaneProductOffset + 4);
static_assert(kConfigAt == kHeaderSize && productAt(0) == kConfigAt + kConfigSize && pictureAt(0) == productAt(40));
static_assert(laneProductAt(1) == pictureAt(1) && groupsAt(1) == laneProductAt(1) + kLaneProductSize);
static_assert(fileSize(1) == groupsAt(1) + kGroupsSize);

}  // namespace layout

// A menu of its own, apart from the process's working menu: the default records and an image
// list of `imageCount` pictures (the blank one first, then distinct patterns).
struct TestMenu {
    explicit TestMenu(int imageCount = 14);
    std::unique_ptr<ProductLibrary> library;
    std::unique_ptr<ProductGroups_Tag> groups;
    ImageList images;
};

// A picture that no other index gives: for telling pictures apart after a round trip.
Picture patternPicture(int seed);
ImageList testImages(int count);

// The bytes the writer makes of a menu.
Bytes writeToBytes(TestMenu& menu);

// The same menu in the older form: a 332-byte header without the lane-product offset, then the
// configuration, the products, the pictures and the groups of a file `current` that the writer
// made, and no lane record.
Bytes olderForm(const Bytes& current);

// Writes a correct CRC into the record of `size` bytes at `offset`, over its body.
void refreshCrc(Bytes& file, std::size_t offset, std::size_t size);
std::uint32_t readU32(const Bytes& file, std::size_t offset);
void writeU32(Bytes& file, std::size_t offset, std::uint32_t value);

Bytes readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const Bytes& bytes);
