#include "file/Crc16.h"

#include <cstring>

#include "data/MenuRecords.h"

namespace {

// ---- eight bytes a step -------------------------------------------------------------------------

// Slicing by eight: table k gives the effect of a byte followed by k zero bytes, so eight bytes
// take one step of eight lookups instead of eight dependent ones.
constexpr std::array<std::array<std::uint16_t, 256>, 8> makeSlicingTables() {
    std::array<std::array<std::uint16_t, 256>, 8> tables{};
    tables[0] = l_Crc16Table;
    for (int k = 1; k < 8; ++k)
        for (unsigned n = 0; n < 256; ++n) {
            const std::uint16_t previous = tables[k - 1][n];
            tables[k][n] = static_cast<std::uint16_t>((previous >> 8) ^ l_Crc16Table[previous & 0xFFu]);
        }
    return tables;
}

constexpr auto kSlices = makeSlicingTables();

std::uint32_t sliced(const std::uint8_t* bytes, std::size_t left, std::uint32_t crc) {
    while (left >= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);  // the host is little-endian (checked with the records)
        word ^= crc;
        crc = kSlices[7][word & 0xFF] ^ kSlices[6][(word >> 8) & 0xFF] ^ kSlices[5][(word >> 16) & 0xFF] ^
              kSlices[4][(word >> 24) & 0xFF] ^ kSlices[3][(word >> 32) & 0xFF] ^ kSlices[2][(word >> 40) & 0xFF] ^
              kSlices[1][(word >> 48) & 0xFF] ^ kSlices[0][word >> 56];
        bytes += 8;
        left -= 8;
    }
    for (; left > 0; --left, ++bytes) crc = l_Crc16Table[(*bytes ^ crc) & 0xFF] ^ (crc >> 8);
    return crc;
}
}  // namespace

std::uint16_t Utility_getCRC16(const void* data, std::uint16_t size) {
    return static_cast<std::uint16_t>(sliced(static_cast<const std::uint8_t*>(data), size, 0xFFFF));
}

std::uint16_t iconChecksum(const Icon& icon) { return Utility_getCRC16(icon.pixels, sizeof icon.pixels); }
