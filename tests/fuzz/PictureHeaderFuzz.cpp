// Fuzz target: arbitrary bytes as a picture file, through the reader of what a picture declares.
// It must never ask for bytes outside the file, never read far for a small answer, and read the
// same from memory as through a window onto a file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "convert/PictureHeaders.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool same(const PictureHeader& a, const PictureHeader& b) {
    return a.format == b.format && a.width == b.width && a.height == b.height && a.endsEarly == b.endsEarly &&
           a.jpeg.components == b.jpeg.components && a.jpeg.multiScan == b.jpeg.multiScan &&
           std::memcmp(a.jpeg.hSampling, b.jpeg.hSampling, sizeof a.jpeg.hSampling) == 0 &&
           std::memcmp(a.jpeg.vSampling, b.jpeg.vSampling, sizeof a.jpeg.vSampling) == 0 &&
           a.png.bitDepth == b.png.bitDepth && a.png.colourType == b.png.colourType &&
           a.png.interlaced == b.png.interlaced && a.gif.left == b.gif.left && a.gif.top == b.gif.top &&
           a.gif.width == b.gif.width && a.gif.height == b.gif.height && a.bmp.bitsPerPixel == b.bmp.bitsPerPixel &&
           a.bmp.compression == b.bmp.compression;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const PictureHeader fromMemory = PictureHeaders_read(file);
    if (fromMemory.format == PictureFormat::Unknown) check(same(fromMemory, PictureHeader{}));

    // The same bytes through reads of a file: never at or past its end, and as many as asked.
    std::uint64_t reads = 0;
    const PictureHeader throughReads =
        PictureHeaders_read(size, [&](std::uint64_t offset, std::span<std::uint8_t> into) -> std::size_t {
            check(offset < size);
            ++reads;
            const std::size_t n = std::min<std::size_t>(into.size(), size - static_cast<std::size_t>(offset));
            std::memcpy(into.data(), data + offset, n);
            return n;
        });
    check(same(fromMemory, throughReads));
    // Each read fills a window of 4096 bytes: a file is read at most about once over, plus a read
    // for each jump of a segment or chunk header.
    check(reads <= size / 16 + 16);
    return 0;
}
