#include "file/Crc16.h"

std::uint16_t Utility_getCRC16(const void* data, std::uint16_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint16_t crc = 0xFFFF;
    for (std::uint16_t i = 0; i < size; ++i) {
        const std::uint8_t index = static_cast<std::uint8_t>(bytes[i] ^ crc);
        crc = static_cast<std::uint16_t>(l_Crc16Table[index] ^ (crc >> 8));
    }
    return crc;
}
