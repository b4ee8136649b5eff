#include <gtest/gtest.h>

#include <vector>

#include "data/MenuRecords.h"
#include "file/Crc16.h"

namespace {

// The textbook bit-by-bit form, to hold the table-driven one against.
std::uint16_t bitwiseCrc(const std::uint8_t* data, std::size_t size) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

TEST(Crc16, KnownValues) {
    EXPECT_EQ(l_Crc16Table[0], 0x0000);
    EXPECT_EQ(l_Crc16Table[1], 0xC0C1);
    EXPECT_EQ(l_Crc16Table[2], 0xC181);
    EXPECT_EQ(l_Crc16Table[3], 0x0140);
    EXPECT_EQ(Utility_getCRC16("123456789", 9), 0x4B37);
    EXPECT_EQ(Utility_getCRC16("", 0), 0xFFFF);
    const std::vector<std::uint8_t> zeros(14, 0);
    EXPECT_EQ(Utility_getCRC16(zeros.data(), 14), 0x01AB);
}

TEST(Crc16, AllZeroRecordsNeverPass) {
    for (std::size_t size : {sizeof(LibraryHeader), sizeof(LibraryConfig), sizeof(Product), sizeof(Icon),
                             sizeof(LaneProduct), sizeof(ProductGroups_Tag), kOlderHeaderSize}) {
        const std::vector<std::uint8_t> zeros(size - 2, 0);
        EXPECT_NE(Utility_getCRC16(zeros.data(), static_cast<std::uint16_t>(size - 2)), 0) << size;
    }
}

TEST(Crc16, MatchesTheBitwiseForm) {
    std::vector<std::uint8_t> data(65535);
    std::uint32_t seed = 12345;
    for (auto& b : data) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    // Every length up to 300 (eight bytes a step, then a tail of up to seven), the record sizes, and
    // unaligned starts.
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 300; ++size) sizes.push_back(size);
    for (std::size_t size : {334u, 638u, 2290u, 9816u, 65528u, 65535u}) sizes.push_back(size);
    for (std::size_t start : {0u, 1u, 3u, 7u, 13u})
        for (std::size_t size : sizes) {
            if (start + size > data.size()) continue;
            const std::uint16_t expected = bitwiseCrc(data.data() + start, size);
            ASSERT_EQ(Utility_getCRC16(data.data() + start, static_cast<std::uint16_t>(size)), expected)
                << start << " " << size;
        }
}

}  // namespace
