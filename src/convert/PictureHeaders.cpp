#include "convert/PictureHeaders.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t be16(Bytes d, std::size_t at) { return (std::uint32_t{d[at]} << 8) | d[at + 1]; }
std::uint32_t be32(Bytes d, std::size_t at) { return (be16(d, at) << 16) | be16(d, at + 2); }
std::uint32_t le16(Bytes d, std::size_t at) { return d[at] | (std::uint32_t{d[at + 1]} << 8); }
std::uint32_t le32(Bytes d, std::size_t at) { return le16(d, at) | (le16(d, at + 2) << 16); }

bool startsWith(Bytes d, const char* magic, std::size_t length) {
    return d.size() >= length && std::memcmp(d.data(), magic, length) == 0;
}

// JPEG: the segments up to the first scan. The frame header gives the size and the sampling; the
// first scan header tells whether the components come one scan each.
void readJpeg(Bytes d, PictureHeader& h) {
    std::size_t pos = 2;
    bool sawFrame = false;
    while (true) {
        // Bytes that are not a marker where one belongs are skipped, as the decoder skips them.
        while (pos < d.size() && d[pos] != 0xFF) ++pos;
        while (pos < d.size() && d[pos] == 0xFF) ++pos;
        if (pos >= d.size()) { h.endsEarly = true; return; }
        const std::uint8_t marker = d[pos++];
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9) return;  // end of image before any scan
        if (pos + 2 > d.size()) { h.endsEarly = true; return; }
        const std::size_t length = be16(d, pos);
        if (length < 2) return;
        if (pos + length > d.size()) { h.endsEarly = true; return; }
        const Bytes segment = d.subspan(pos + 2, length - 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && segment.size() >= 6) {
            h.height = be16(segment, 1);
            h.width = be16(segment, 3);
            h.jpeg.components = segment[5];
            for (int i = 0; i < std::min(h.jpeg.components, 4); ++i) {
                if (segment.size() < 6 + 3 * std::size_t(i + 1)) break;
                h.jpeg.hSampling[i] = segment[7 + 3 * i] >> 4;
                h.jpeg.vSampling[i] = segment[7 + 3 * i] & 0x0F;
            }
            h.jpeg.multiScan = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            sawFrame = true;
        } else if (marker == 0xDA) {
            if (sawFrame && !segment.empty() && segment[0] < h.jpeg.components) h.jpeg.multiScan = true;
            return;
        }
        pos += length;
    }
}

// PNG: chunk by chunk to IEND. A missing CRC after IEND is forgiven, as decoders do.
void readPng(Bytes d, PictureHeader& h) {
    std::size_t pos = 8;
    while (true) {
        if (pos + 8 > d.size()) { h.endsEarly = true; return; }
        const std::uint64_t length = be32(d, pos);
        const Bytes type = d.subspan(pos + 4, 4);
        if (std::memcmp(type.data(), "IEND", 4) == 0) return;
        if (pos + 12 + length > d.size()) { h.endsEarly = true; return; }
        if (std::memcmp(type.data(), "IHDR", 4) == 0 && length >= 13) {
            h.width = be32(d, pos + 8);
            h.height = be32(d, pos + 12);
            h.png.bitDepth = d[pos + 16];
            h.png.colourType = d[pos + 17];
            h.png.interlaced = d[pos + 20] != 0;
        }
        pos += 12 + length;
    }
}

// GIF: through the blocks to the end of the first image's data, the picture that is imported.
void readGif(Bytes d, PictureHeader& h) {
    if (d.size() < 13) { h.endsEarly = true; return; }
    h.width = le16(d, 6);
    h.height = le16(d, 8);
    std::size_t pos = 13;
    if (d[10] & 0x80) pos += std::size_t{3} << ((d[10] & 7) + 1);
    // Data sub-blocks: a length byte, that many bytes, until a zero length.
    const auto skipSubBlocks = [&]() {
        while (pos < d.size()) {
            const std::size_t n = d[pos++];
            if (n == 0) return true;
            pos += n;
        }
        return false;
    };
    while (true) {
        if (pos >= d.size()) { h.endsEarly = true; return; }
        const std::uint8_t introducer = d[pos++];
        if (introducer == 0x21) {
            ++pos;  // the extension's label
            if (!skipSubBlocks()) { h.endsEarly = true; return; }
        } else if (introducer == 0x2C) {
            if (pos + 9 > d.size()) { h.endsEarly = true; return; }
            h.gif.left = le16(d, pos);
            h.gif.top = le16(d, pos + 2);
            h.gif.width = le16(d, pos + 4);
            h.gif.height = le16(d, pos + 6);
            const std::uint8_t flags = d[pos + 8];
            pos += 9;
            if (flags & 0x80) pos += std::size_t{3} << ((flags & 7) + 1);
            ++pos;  // the LZW minimum code size
            if (!skipSubBlocks()) h.endsEarly = true;
            return;
        } else {
            return;  // the trailer before any image, or not a block: the decoder says what is wrong
        }
    }
}

// BMP: the headers, then as many bytes of pixel rows as the header announces.
void readBmp(Bytes d, PictureHeader& h) {
    if (d.size() < 18) { h.endsEarly = true; return; }
    const std::uint64_t pixelsAt = le32(d, 10);
    const std::uint32_t infoSize = le32(d, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t sizeImage = 0;
    if (infoSize == 12) {
        if (d.size() < 26) { h.endsEarly = true; return; }
        width = le16(d, 18);
        height = le16(d, 20);
        h.bmp.bitsPerPixel = int(le16(d, 24));
    } else if (infoSize >= 40) {
        if (d.size() < 54) { h.endsEarly = true; return; }
        width = std::int32_t(le32(d, 18));
        height = std::int32_t(le32(d, 22));  // negative: rows top first
        h.bmp.bitsPerPixel = int(le16(d, 28));
        h.bmp.compression = le32(d, 30);
        sizeImage = le32(d, 34);
    } else {
        return;
    }
    width = std::abs(width);
    height = std::abs(height);
    h.width = std::uint32_t(std::min<std::int64_t>(width, UINT32_MAX));
    h.height = std::uint32_t(std::min<std::int64_t>(height, UINT32_MAX));
    const std::uint32_t compression = h.bmp.compression;
    std::uint64_t pixelBytes = 0;
    if (compression == 0 || compression == 3 || compression == 6) {  // rows as they are, 4-byte aligned
        pixelBytes = (std::uint64_t(width) * std::uint64_t(std::max(h.bmp.bitsPerPixel, 0)) + 31) / 32 * 4 *
                     std::uint64_t(height);
    } else if (compression == 1 || compression == 2) {  // run-length coded: the header gives the length
        pixelBytes = sizeImage;
    }
    if (14 + std::uint64_t{infoSize} > d.size() || pixelsAt + pixelBytes > d.size()) h.endsEarly = true;
}

}  // namespace

PictureHeader PictureHeaders_read(std::span<const std::uint8_t> file) {
    PictureHeader header;
    if (startsWith(file, "\xFF\xD8", 2)) {
        header.format = PictureFormat::Jpeg;
        readJpeg(file, header);
    } else if (startsWith(file, "\x89PNG\r\n\x1A\n", 8)) {
        header.format = PictureFormat::Png;
        readPng(file, header);
    } else if (startsWith(file, "GIF87a", 6) || startsWith(file, "GIF89a", 6)) {
        header.format = PictureFormat::Gif;
        readGif(file, header);
    } else if (startsWith(file, "BM", 2)) {
        header.format = PictureFormat::Bmp;
        readBmp(file, header);
    }
    return header;
}
