// The menu records, laid out exactly as the controller's .cbr file holds them.
//
// Every struct here is packed and moved to and from the file as plain bytes, so a field's offset
// is part of the file format. The static_asserts below pin every size and offset; change nothing
// here without a file written by the controller to compare against.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Nothing swaps bytes on the way to the file, so on a big-endian machine each multi-byte number
// would come out reversed. Such a build stops here.
static_assert(std::endian::native == std::endian::little,
              "menu records are stored little-endian and copied byte for byte");

// Also the highest product number a lane byte may hold, since lanes count products from 1.
inline constexpr int kProductCount = 40;
inline constexpr int kLanguageCount = 10;
// Slot 0 for all recipes plus the user groups. It equals the number of bits in groupMask, so a
// ninth slot would have no membership bit.
inline constexpr int kGroupSlotCount = 8;
inline constexpr int kMaxUserGroups = 7;
// Sizes both the offset table in the header and the reserved icon slots, so changing it moves the
// fields behind each.
inline constexpr int kMaxImages = 40;
inline constexpr int kProductNameWidth = 58;
// Bytes of UTF-8, not characters: 27 for the name and one for the closing zero.
inline constexpr int kGroupNameWidth = 28;
inline constexpr int kIconSide = 70;
// Two bytes for each of the 12 lanes; laneByte picks the first of each pair.
inline constexpr int kLaneBlockBytes = 24;
inline constexpr int kLaneCount = 12;

// Language slots of every name, in the order of every language list.
enum Language : std::uint8_t {
    // These values index the name arrays directly. Renumbering them would show stored names under
    // the wrong language, and the last one must stay below kLanguageCount.
    LangEnglish = 0,
    LangFrench = 1,
    LangFrenchCanadian = 2,
    LangSpanish = 3,
    LangPortuguese = 4,
    LangGerman = 5,
    LangSwedish = 6,
    LangRussian = 7,
    LangItalian = 8,
    LangKatakana = 9,
};

#pragma pack(push, 1)

struct LibraryHeader {
    std::uint16_t crc;
    std::uint16_t revision;
    std::uint32_t configOffset;
    std::uint32_t productOffset[kProductCount];
    std::uint32_t imageOffset[kMaxImages];
    std::uint32_t groupsOffset;
    std::uint32_t laneProductOffset;
};

// The fields add up to 2 + 1 + 1 + 1 + 10 + 1 = 16 bytes.
struct LibraryConfig {
    std::uint16_t crc;
    std::uint8_t imageCount;
    std::uint8_t reserved3;
    std::uint8_t languageCount;
    std::uint8_t languageOrder[kLanguageCount];
    std::uint8_t temperatureUnit;  // 0 Celsius, anything else Fahrenheit
};

struct Product {
    // Must stay the first field: recordBody finds the checksummed bytes by skipping exactly this
    // one.
    std::uint16_t crc;
    std::uint8_t productIndex;
    // Language first, then bytes: 10 * 58 = 580, running from offset 3 to 582. The single reserved
    // byte after it puts holdTime on an even offset.
    char name[kLanguageCount][kProductNameWidth];
    std::uint8_t reserved583;
    std::uint16_t holdTime;
    std::uint16_t cookTime;
    std::uint16_t cookTemp;
    std::uint8_t cookFlex;
    std::uint8_t reserved591;
    std::uint16_t shakeTime1;
    std::uint16_t shakeTime2;
    // Bit s set means membership of group slot s, so 0x0A means slots 1 and 3. Deleting a group
    // has to shift these bits along with the slots.
    std::uint8_t groupMask;
    // Position in the image list, from 0. When picture 4 is removed, 7 becomes 6 while 4 itself is
    // left as it is.
    std::uint8_t imageIndex;
    // Tested in two ways: lane lists and membership changes accept any nonzero value, the lane
    // completion's fallback only 1.
    std::uint8_t productEnabled;
    std::uint8_t aifEnabled;
    std::uint16_t drainTimer;
    std::uint16_t instantOn;
    std::uint16_t basketOption;
    std::uint8_t filterCount;
    std::uint8_t reserved607[33];
};

// An 18-byte head followed by 70 * 70 pixels of two bytes, 9800, makes 9818.
struct Icon {
    std::uint16_t crc;
    std::uint16_t signature;
    std::uint16_t imageKind;
    std::uint16_t width;
    std::uint16_t height;
    std::uint16_t rowBytes;
    std::uint16_t bitsPerPixel;
    std::uint16_t reserved14;
    std::uint16_t reserved16;
    std::uint16_t pixels[kIconSide][kIconSide];  // [row y][column x], top row first
};

struct LaneProduct {
    std::uint16_t crc;
    // The first index is the group slot, with block 0 for all recipes. A byte holds a product
    // number from 1, or 0 when empty.
    std::uint8_t laneProduct[kGroupSlotCount][kLaneBlockBytes];
};

struct ProductLibrary {
    LibraryHeader header;
    LibraryConfig config;
    // The array position is the product's identity elsewhere: index i is number i + 1 in the lane
    // bytes.
    Product products[kProductCount];
    Icon iconSlots[kMaxImages];  // reserved: pictures travel through the image list instead
    LaneProduct laneProduct;
};

// Sizes add up as 2 + 1 + 8 + 2240 + 41 = 2292, where the names take 10 * 8 * 28.
struct ProductGroups_Tag {
    std::uint16_t crc;
    std::uint8_t groupCount;  // user groups in memory; the file stores this + 1
    // Indexed by slot, so user row g is at g + 1. Switching a group ON through setGroupOnOff
    // leaves it the only nonzero byte.
    std::uint8_t groupOn[kGroupSlotCount];
    // Language comes before slot, so one group's names are not adjacent: moving or clearing a
    // group takes one step per language.
    char groupName[kLanguageCount][kGroupSlotCount][kGroupNameWidth];
    std::uint8_t reserved2251[41];
};

#pragma pack(pop)

inline constexpr std::uint16_t kIconSignature = 0x4D42;
inline constexpr std::uint16_t kIconImageKind = 100;
inline constexpr std::uint16_t kFileRevision = 1;
// Equals the offset of laneProductOffset, so a header of this length ends just before that field.
inline constexpr std::size_t kOlderHeaderSize = 332;

// ---- sizes -------------------------------------------------------------------------------------
static_assert(sizeof(LibraryHeader) == 336);
static_assert(sizeof(LibraryConfig) == 16);
static_assert(sizeof(Product) == 640);
static_assert(sizeof(Icon) == 9818);
static_assert(sizeof(LaneProduct) == 194);
static_assert(sizeof(ProductGroups_Tag) == 2292);
// 336 + 16 + 40 * 640 + 40 * 9818 + 194. The sum is not a multiple of four, so without packing the
// 32-bit header fields would normally bring two padding bytes at the end.
static_assert(sizeof(ProductLibrary) == 418866);

// ---- LibraryHeader -----------------------------------------------------------------------------
static_assert(offsetof(LibraryHeader, crc) == 0);
static_assert(offsetof(LibraryHeader, revision) == 2);
static_assert(offsetof(LibraryHeader, configOffset) == 4);
static_assert(offsetof(LibraryHeader, productOffset) == 8);
static_assert(offsetof(LibraryHeader, imageOffset) == 168);
static_assert(offsetof(LibraryHeader, groupsOffset) == 328);
static_assert(offsetof(LibraryHeader, laneProductOffset) == 332);

// ---- LibraryConfig -----------------------------------------------------------------------------
static_assert(offsetof(LibraryConfig, crc) == 0);
static_assert(offsetof(LibraryConfig, imageCount) == 2);
static_assert(offsetof(LibraryConfig, reserved3) == 3);
static_assert(offsetof(LibraryConfig, languageCount) == 4);
static_assert(offsetof(LibraryConfig, languageOrder) == 5);
static_assert(offsetof(LibraryConfig, temperatureUnit) == 15);

// ---- Product -----------------------------------------------------------------------------------
static_assert(offsetof(Product, crc) == 0);
static_assert(offsetof(Product, productIndex) == 2);
static_assert(offsetof(Product, name) == 3);
static_assert(offsetof(Product, reserved583) == 583);
static_assert(offsetof(Product, holdTime) == 584);
static_assert(offsetof(Product, cookTime) == 586);
static_assert(offsetof(Product, cookTemp) == 588);
static_assert(offsetof(Product, cookFlex) == 590);
static_assert(offsetof(Product, reserved591) == 591);
static_assert(offsetof(Product, shakeTime1) == 592);
static_assert(offsetof(Product, shakeTime2) == 594);
static_assert(offsetof(Product, groupMask) == 596);
static_assert(offsetof(Product, imageIndex) == 597);
static_assert(offsetof(Product, productEnabled) == 598);
static_assert(offsetof(Product, aifEnabled) == 599);
static_assert(offsetof(Product, drainTimer) == 600);
static_assert(offsetof(Product, instantOn) == 602);
static_assert(offsetof(Product, basketOption) == 604);
static_assert(offsetof(Product, filterCount) == 606);
static_assert(offsetof(Product, reserved607) == 607);

// ---- Icon --------------------------------------------------------------------------------------
static_assert(offsetof(Icon, crc) == 0);
static_assert(offsetof(Icon, signature) == 2);
static_assert(offsetof(Icon, imageKind) == 4);
static_assert(offsetof(Icon, width) == 6);
static_assert(offsetof(Icon, height) == 8);
static_assert(offsetof(Icon, rowBytes) == 10);
static_assert(offsetof(Icon, bitsPerPixel) == 12);
static_assert(offsetof(Icon, reserved14) == 14);
static_assert(offsetof(Icon, reserved16) == 16);
static_assert(offsetof(Icon, pixels) == 18);

// ---- LaneProduct -------------------------------------------------------------------------------
static_assert(offsetof(LaneProduct, crc) == 0);
static_assert(offsetof(LaneProduct, laneProduct) == 2);

// ---- ProductLibrary ----------------------------------------------------------------------------
static_assert(offsetof(ProductLibrary, header) == 0);
static_assert(offsetof(ProductLibrary, config) == 336);
static_assert(offsetof(ProductLibrary, products) == 352);
static_assert(offsetof(ProductLibrary, iconSlots) == 25952);
static_assert(offsetof(ProductLibrary, laneProduct) == 418672);

// ---- ProductGroups_Tag -------------------------------------------------------------------------
static_assert(offsetof(ProductGroups_Tag, crc) == 0);
static_assert(offsetof(ProductGroups_Tag, groupCount) == 2);
static_assert(offsetof(ProductGroups_Tag, groupOn) == 3);
static_assert(offsetof(ProductGroups_Tag, groupName) == 11);
static_assert(offsetof(ProductGroups_Tag, reserved2251) == 2251);

// Lane k (1-12) of a block is its byte 2 * (k - 1); the odd bytes are carried but never shown.
constexpr int laneByte(int lane) { return 2 * (lane - 1); }
// The lane that byte `byte` of a block belongs to: its own even byte, or the odd one after it.
constexpr int laneOfByte(int byte) { return byte / 2 + 1; }
static_assert(laneOfByte(laneByte(12)) == 12 && laneOfByte(laneByte(1) + 1) == 1);

// The record's bytes after its crc field: what the CRC covers.
template <typename Record>
inline std::uint8_t* recordBody(Record& r) {
    // Points into the record itself, not at a copy: writes change the record, and the pointer is
    // good only while the record lives.
    return reinterpret_cast<std::uint8_t*>(&r) + sizeof(std::uint16_t);
}
template <typename Record>
inline const std::uint8_t* recordBody(const Record& r) {
    // Lets a record be checksummed through a const reference, with the same two-byte skip.
    return reinterpret_cast<const std::uint8_t*>(&r) + sizeof(std::uint16_t);
}
template <typename Record>
constexpr std::uint16_t recordBodySize() {
    // The length is returned in 16 bits, so a larger record must fail to compile rather than be
    // cut short. Product gives 638 and Icon 9816; the whole ProductLibrary would be rejected.
    static_assert(sizeof(Record) - 2 <= 0xFFFF);
    return static_cast<std::uint16_t>(sizeof(Record) - sizeof(std::uint16_t));
}
