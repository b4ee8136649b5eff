// What the import allows a decode: the pictures cameras and editors write fit the budget, forged
// sizes and huge files do not.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "convert/DecodeMemory.h"

TEST(DecodeMemory, TheBudgetTakesWhatCamerasWrite) {
    const auto jpegHeader = [](std::uint32_t w, std::uint32_t h, bool multiScan,
                               std::vector<std::pair<int, int>> sampling) {
        PictureHeader header;
        header.format = PictureFormat::Jpeg;
        header.width = w, header.height = h;
        header.jpeg.components = int(sampling.size());
        for (std::size_t i = 0; i < sampling.size() && i < 4; ++i)
            header.jpeg.hSampling[i] = sampling[i].first, header.jpeg.vSampling[i] = sampling[i].second;
        header.jpeg.multiScan = multiScan;
        return header;
    };
    const auto other = [](PictureFormat format, std::uint32_t w, std::uint32_t h, int depth = 8,
                          bool interlaced = false) {
        PictureHeader header;
        header.format = format;
        header.width = w, header.height = h;
        header.png = {depth, 2, interlaced};
        header.bmp = {24, 0};
        return header;
    };
    const std::vector<std::pair<int, int>> s420 = {{2, 2}, {1, 1}, {1, 1}}, s422 = {{2, 1}, {1, 1}, {1, 1}},
                                           s444 = {{1, 1}, {1, 1}, {1, 1}}, cmyk = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    constexpr std::int64_t MB = 1000 * 1000;
    const struct {
        const char* what;
        PictureHeader header;
        std::int64_t fileSize;
        bool fits;
    } rows[] = {
        {"12 MP phone photo", jpegHeader(4000, 3000, false, s420), 5 * MB, true},
        {"102 MP camera photo", jpegHeader(11649, 8736, false, s422), 40 * MB, true},
        {"102 MP progressive, no subsampling", jpegHeader(11649, 8736, true, s444), 60 * MB, true},
        {"102 MP progressive CMYK", jpegHeader(11649, 8736, true, cmyk), 70 * MB, true},
        {"200 MP phone photo", jpegHeader(16320, 12240, false, s420), 60 * MB, true},
        {"108 MP PNG", other(PictureFormat::Png, 12000, 9000), 300 * MB, true},
        {"108 MP interlaced PNG", other(PictureFormat::Png, 12000, 9000, 8, true), 300 * MB, true},
        {"36 MP BMP", other(PictureFormat::Bmp, 6000, 6000), 108 * MB, true},
        {"1 GP progressive", jpegHeader(32000, 32000, true, s420), 3000, false},
        {"2 GP baseline, a scan per component", jpegHeader(45000, 45000, true, s444), 1200, false},
        {"16384 x 16384 GIF", other(PictureFormat::Gif, 16384, 16384), 4000, false},
        {"a 2 GB JPEG", jpegHeader(4000, 3000, false, s420), 2000 * MB, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DecodeMemory_peakBytes(row.header, row.fileSize) <= kImportBudgetBytes, row.fits) << row.what;
}
