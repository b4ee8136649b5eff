// CRC-16/MODBUS, the checksum that guards every record of a menu file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace detail {
constexpr std::array<std::uint16_t, 256> makeCrc16Table() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        unsigned value = n;
        for (int round = 0; round < 8; ++round) value = (value & 1u) ? (value >> 1) ^ 0xA001u : value >> 1;
        table[n] = static_cast<std::uint16_t>(value);
    }
    return table;
}
}  // namespace detail

// Byte-wise lookup table of the reflected polynomial 0x8005 (0xA001).
inline constexpr std::array<std::uint16_t, 256> l_Crc16Table = detail::makeCrc16Table();

// CRC of `size` bytes: start 0xFFFF, reflected, no final XOR. Zero bytes give 0xFFFF. Eight bytes a
// step by tables: a whole menu of 40 pictures in a fraction of a millisecond.
std::uint16_t Utility_getCRC16(const void* data, std::uint16_t size);

struct Icon;
// The CRC of an image record's pixel words alone, which names a picture by its pixels (the
// record's own crc covers its header words too).
std::uint16_t iconChecksum(const Icon& icon);
