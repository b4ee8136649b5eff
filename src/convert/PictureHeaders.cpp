#include "convert/PictureHeaders.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// The file, a window of it at a time: the readers below go forward through it, mostly a few bytes
// apart, and never need more than a header's worth at once.
class Source {
public:
    Source(std::uint64_t size, const PictureReadAt& read) : size_(size), read_(read) {}

    std::uint64_t size() const { return size_; }
    // The byte at `at`, which is below size(); 0 if the file could not be read there.
    std::uint8_t u8(std::uint64_t at) {
        if (at < start_ || at >= start_ + filled_) {
            start_ = at;
            filled_ = std::min(read_(at, window_), window_.size());
            if (filled_ == 0) {
                unreadable_ = true;
                return 0;
            }
        }
        return window_[at - start_];
    }
    std::uint32_t be16(std::uint64_t at) { return (std::uint32_t{u8(at)} << 8) | u8(at + 1); }
    std::uint32_t be32(std::uint64_t at) { return (be16(at) << 16) | be16(at + 2); }
    std::uint32_t le16(std::uint64_t at) { return u8(at) | (std::uint32_t{u8(at + 1)} << 8); }
    std::uint32_t le32(std::uint64_t at) { return le16(at) | (le16(at + 2) << 16); }
    bool startsWith(const char* magic, std::size_t length) {
        if (size_ < length) return false;
        for (std::size_t i = 0; i < length; ++i)
            if (u8(i) != std::uint8_t(magic[i])) return false;
        return true;
    }
    bool matches(std::uint64_t at, const char* text) {
        for (std::size_t i = 0; text[i] != '\0'; ++i)
            if (u8(at + i) != std::uint8_t(text[i])) return false;
        return true;
    }
    bool unreadable() const { return unreadable_; }

private:
    std::uint64_t size_;
    const PictureReadAt& read_;
    std::array<std::uint8_t, 4096> window_{};
    std::uint64_t start_ = 0;
    std::size_t filled_ = 0;
    bool unreadable_ = false;
};

// Stray bytes in a JPEG where a marker belongs, more than any writer leaves: past them the file
// holds no picture. (A sparse file of gigabytes after "FF D8" would otherwise be read byte by byte.)
constexpr std::uint64_t kMostStrayJpegBytes = 1u << 20;

// JPEG: the segments up to the first scan. The frame header gives the size and the sampling; the
// first scan header tells whether the components come one scan each.
void readJpeg(Source& d, PictureHeader& h) {
    std::uint64_t pos = 2;
    bool sawFrame = false;
    while (true) {
        // Bytes that are not a marker where one belongs are skipped, as the decoder skips them.
        const std::uint64_t stray = std::min(d.size(), pos + kMostStrayJpegBytes);
        while (pos < stray && d.u8(pos) != 0xFF) ++pos;
        while (pos < stray && d.u8(pos) == 0xFF) ++pos;
        if (pos == stray && stray < d.size()) return;
        if (pos >= d.size()) {
            h.endsEarly = true;
            return;
        }
        const std::uint8_t marker = d.u8(pos++);
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9) return;  // end of image before any scan
        if (pos + 2 > d.size()) {
            h.endsEarly = true;
            return;
        }
        const std::uint64_t length = d.be16(pos);
        if (length < 2) return;
        if (pos + length > d.size()) {
            h.endsEarly = true;
            return;
        }
        const std::uint64_t segment = pos + 2;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && length >= 8) {
            h.height = d.be16(segment + 1);
            h.width = d.be16(segment + 3);
            h.jpeg.components = d.u8(segment + 5);
            for (int i = 0; i < std::min(h.jpeg.components, 4) && 8 + 3 * std::uint64_t(i + 1) <= length; ++i) {
                h.jpeg.hSampling[i] = d.u8(segment + 7 + 3 * i) >> 4;
                h.jpeg.vSampling[i] = d.u8(segment + 7 + 3 * i) & 0x0F;
            }
            h.jpeg.multiScan = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            sawFrame = true;
        } else if (marker == 0xDA) {
            if (sawFrame && length > 2 && d.u8(segment) < h.jpeg.components) h.jpeg.multiScan = true;
            return;
        }
        pos += length;
    }
}

// PNG: chunk by chunk to IEND. A missing CRC after IEND is forgiven, as decoders do.
void readPng(Source& d, PictureHeader& h) {
    std::uint64_t pos = 8;
    while (true) {
        if (pos + 8 > d.size()) {
            h.endsEarly = true;
            return;
        }
        const std::uint64_t length = d.be32(pos);
        if (d.matches(pos + 4, "IEND")) return;
        if (pos + 12 + length > d.size()) {
            h.endsEarly = true;
            return;
        }
        if (d.matches(pos + 4, "IHDR") && length >= 13) {
            h.width = d.be32(pos + 8);
            h.height = d.be32(pos + 12);
            h.png.bitDepth = d.u8(pos + 16);
            h.png.colourType = d.u8(pos + 17);
            h.png.interlaced = d.u8(pos + 20) != 0;
        }
        pos += 12 + length;
    }
}

// GIF: through the blocks to the end of the first image's data, the picture that is imported.
void readGif(Source& d, PictureHeader& h) {
    if (d.size() < 13) {
        h.endsEarly = true;
        return;
    }
    h.width = d.le16(6);
    h.height = d.le16(8);
    std::uint64_t pos = 13;
    if (d.u8(10) & 0x80) pos += std::uint64_t{3} << ((d.u8(10) & 7) + 1);
    // Data sub-blocks: a length byte, that many bytes, until a zero length.
    const auto skipSubBlocks = [&]() {
        while (pos < d.size()) {
            const std::uint64_t n = d.u8(pos++);
            if (n == 0) return true;
            pos += n;
        }
        return false;
    };
    while (true) {
        if (pos >= d.size()) {
            h.endsEarly = true;
            return;
        }
        const std::uint8_t introducer = d.u8(pos++);
        if (introducer == 0x21) {
            ++pos;  // the extension's label
            if (!skipSubBlocks()) {
                h.endsEarly = true;
                return;
            }
        } else if (introducer == 0x2C) {
            if (pos + 9 > d.size()) {
                h.endsEarly = true;
                return;
            }
            h.gif.left = d.le16(pos);
            h.gif.top = d.le16(pos + 2);
            h.gif.width = d.le16(pos + 4);
            h.gif.height = d.le16(pos + 6);
            const std::uint8_t flags = d.u8(pos + 8);
            pos += 9;
            if (flags & 0x80) pos += std::uint64_t{3} << ((flags & 7) + 1);
            ++pos;  // the LZW minimum code size
            if (!skipSubBlocks()) h.endsEarly = true;
            return;
        } else {
            return;  // the trailer before any image, or not a block: the decoder says what is wrong
        }
    }
}

// BMP: the headers, then as many bytes of pixel rows as the header announces.
void readBmp(Source& d, PictureHeader& h) {
    if (d.size() < 18) {
        h.endsEarly = true;
        return;
    }
    const std::uint64_t pixelsAt = d.le32(10);
    const std::uint32_t infoSize = d.le32(14);
    std::int64_t width = 0, height = 0;
    std::uint32_t sizeImage = 0;
    if (infoSize == 12) {
        if (d.size() < 26) {
            h.endsEarly = true;
            return;
        }
        width = d.le16(18);
        height = d.le16(20);
        h.bmp.bitsPerPixel = int(d.le16(24));
    } else if (infoSize >= 40) {
        if (d.size() < 54) {
            h.endsEarly = true;
            return;
        }
        width = std::int32_t(d.le32(18));
        height = std::int32_t(d.le32(22));  // negative: rows top first
        h.bmp.bitsPerPixel = int(d.le16(28));
        h.bmp.compression = d.le32(30);
        sizeImage = d.le32(34);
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

PictureHeader PictureHeaders_read(std::uint64_t size, const PictureReadAt& read) {
    Source source(size, read);
    PictureHeader header;
    if (source.startsWith("\xFF\xD8", 2)) {
        header.format = PictureFormat::Jpeg;
        readJpeg(source, header);
    } else if (source.startsWith("\x89PNG\r\n\x1A\n", 8)) {
        header.format = PictureFormat::Png;
        readPng(source, header);
    } else if (source.startsWith("GIF87a", 6) || source.startsWith("GIF89a", 6)) {
        header.format = PictureFormat::Gif;
        readGif(source, header);
    } else if (source.startsWith("BM", 2)) {
        header.format = PictureFormat::Bmp;
        readBmp(source, header);
    }
    if (header.format == PictureFormat::Unknown) return PictureHeader{};
    if (source.unreadable()) header.endsEarly = true;
    return header;
}

PictureHeader PictureHeaders_read(std::span<const std::uint8_t> file) {
    return PictureHeaders_read(file.size(), [file](std::uint64_t offset, std::span<std::uint8_t> into) -> std::size_t {
        if (offset >= file.size()) return 0;
        const std::size_t n = std::min<std::size_t>(into.size(), file.size() - offset);
        std::memcpy(into.data(), file.data() + offset, n);
        return n;
    });
}
