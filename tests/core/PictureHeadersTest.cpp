#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "convert/PictureHeaders.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that callers can pass computed values without a cast; only the low eight bits of
// each are kept.
void append(Bytes& b, std::initializer_list<int> values) {
    for (int v : values) b.push_back(std::uint8_t(v));
}
void appendText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
// The value has to fit 16 bits. Higher bits are dropped without notice, which is why the 32-bit
// helpers split their value into halves first.
void be16(Bytes& b, unsigned v) { append(b, {int(v >> 8), int(v & 0xFF)}); }
void be32(Bytes& b, unsigned v) { be16(b, v >> 16), be16(b, v & 0xFFFF); }
void le16(Bytes& b, unsigned v) { append(b, {int(v & 0xFF), int(v >> 8)}); }
void le32(Bytes& b, unsigned v) { le16(b, v & 0xFFFF), le16(b, v >> 16); }
// Works on its own copy, so one whole file can be cut at several places in a test.
Bytes cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// ---- JPEG: segments up to the first scan --------------------------------------------------------

struct JpegLayout {
    // The second byte of the frame marker, which names the coding process: C0 baseline, C1
    // extended sequential, C2 progressive, CA progressive with arithmetic coding.
    int frameMarker = 0xC0;
    unsigned width = 640, height = 480;
    // Horizontal and vertical factor of each component. The default, 2x2 followed by two of 1x1,
    // is 4:2:0. The number of entries is also the component count written to the frame header.
    std::vector<std::pair<int, int>> sampling = {{2, 2}, {1, 1}, {1, 1}};
    int componentsInFirstScan = 3;
};

Bytes jpeg(const JpegLayout& l, std::size_t* frameAt = nullptr) {
    Bytes b = {0xFF, 0xD8};
    append(b, {0xFF, 0xE0}), be16(b, 16), appendText(b, "JFIF"), append(b, {0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    append(b, {0xFF, 0xDB}), be16(b, 67), b.push_back(0), b.insert(b.end(), 64, 1);  // a quantisation table
    if (frameAt) *frameAt = b.size();
    append(b, {0xFF, l.frameMarker}), be16(b, unsigned(8 + 3 * l.sampling.size())), b.push_back(8);
    be16(b, l.height), be16(b, l.width), b.push_back(std::uint8_t(l.sampling.size()));
    for (std::size_t i = 0; i < l.sampling.size(); ++i)
        append(b, {int(i + 1), (l.sampling[i].first << 4) | l.sampling[i].second, 0});
    append(b, {0xFF, 0xC4}), be16(b, 20), b.push_back(0), b.insert(b.end(), 16, 0), append(b, {0});  // a Huffman table
    append(b, {0xFF, 0xDA}), be16(b, unsigned(6 + 2 * l.componentsInFirstScan)),
        b.push_back(std::uint8_t(l.componentsInFirstScan));
    for (int i = 0; i < l.componentsInFirstScan; ++i) append(b, {i + 1, 0});
    append(b, {0, 63, 0});
    b.insert(b.end(), 40, 0x55);  // entropy-coded data
    append(b, {0xFF, 0xD9});
    return b;
}

// A picture counts as multi-scan when its frame is progressive or when the first scan carries
// fewer components than the frame declares. One component in the scan is therefore no sign by
// itself: the greyscale case has only one in its frame too.
TEST(PictureHeaders, JpegSizeSamplingAndScans) {
    struct Case {
        const char* what;
        JpegLayout layout;
        bool multiScan;
    };
    const Case cases[] = {
        {"baseline, interleaved 4:2:0", {}, false},
        {"progressive", {0xC2, 32000, 32000}, true},
        {"progressive, arithmetic coded", {0xCA, 100, 100}, true},
        {"baseline, one component a scan", {0xC0, 45000, 45000, {{1, 1}, {1, 1}, {1, 1}}, 1}, true},
        {"extended sequential, CMYK", {0xC1, 4000, 3000, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 4}, false},
        {"greyscale", {0xC0, 300, 200, {{1, 1}}, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureHeader h = PictureHeaders_read(jpeg(c.layout));
        EXPECT_EQ(h.format, PictureFormat::Jpeg);
        EXPECT_EQ(h.width, c.layout.width);
        EXPECT_EQ(h.height, c.layout.height);
        EXPECT_EQ(h.jpeg.components, int(c.layout.sampling.size()));
        for (std::size_t i = 0; i < c.layout.sampling.size(); ++i) {
            EXPECT_EQ(h.jpeg.hSampling[i], c.layout.sampling[i].first);
            EXPECT_EQ(h.jpeg.vSampling[i], c.layout.sampling[i].second);
        }
        EXPECT_EQ(h.jpeg.multiScan, c.multiScan);
        EXPECT_FALSE(h.endsEarly);
    }
}

TEST(PictureHeaders, JpegCutInItsHeadersOrWithoutAFrame) {
    std::size_t frameAt = 0;
    const Bytes whole = jpeg({}, &frameAt);
    // Six bytes take in the marker, the length, the precision and half of the height. With three
    // components the whole frame segment is 2 + 17 = 19 bytes, so the next cut falls right behind
    // it.
    EXPECT_TRUE(PictureHeaders_read(cut(whole, frameAt + 6)).endsEarly);   // inside the frame header
    EXPECT_TRUE(PictureHeaders_read(cut(whole, frameAt + 19)).endsEarly);  // before the first scan
    EXPECT_TRUE(PictureHeaders_read(cut(whole, 3)).endsEarly);
    // Takes off the end marker and the last 8 of the 40 scan bytes.
    EXPECT_FALSE(PictureHeaders_read(cut(whole, whole.size() - 10)).endsEarly);  // the scan itself is the decoder's

    // Stray bytes before a marker are skipped, as the decoder skips them.
    Bytes stray = whole;
    stray.insert(stray.begin() + std::ptrdiff_t(frameAt), {0x00, 0x00});
    EXPECT_EQ(PictureHeaders_read(stray).width, 640u);

    // An end of image before any frame: nothing declared, nothing cut.
    const PictureHeader empty = PictureHeaders_read(Bytes{0xFF, 0xD8, 0xFF, 0xD9});
    EXPECT_EQ(empty.format, PictureFormat::Jpeg);
    EXPECT_EQ(empty.width, 0u);
    EXPECT_FALSE(empty.endsEarly);
}

// 2 GB of nothing after "FF D8", as a sparse file reads: no picture, told after a megabyte, not
// after the whole file.
TEST(PictureHeaders, JpegOfStrayBytesEndsWithinAMegabyte) {
    std::uint64_t furthest = 0;
    for (const std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
        SCOPED_TRACE(int(fill));
        const PictureHeader h =
            PictureHeaders_read(std::uint64_t{2} << 30, [&](std::uint64_t offset, std::span<std::uint8_t> into) {
                std::fill(into.begin(), into.end(), fill);
                for (std::uint64_t i = offset; i < 2 && i < offset + into.size(); ++i)
                    into[i - offset] = i == 0 ? 0xFF : 0xD8;
                furthest = std::max<std::uint64_t>(furthest, offset + into.size());
                return into.size();
            });
        EXPECT_EQ(h.format, PictureFormat::Jpeg);
        EXPECT_EQ(h.width, 0u);
        EXPECT_EQ(h.height, 0u);
        EXPECT_FALSE(h.endsEarly);
        EXPECT_LT(furthest, std::uint64_t{2} << 20);
    }
}

// ---- PNG: chunks to IEND ------------------------------------------------------------------------

Bytes png(unsigned width, unsigned height, int depth, int colour, int interlace, std::size_t idat = 100) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    be32(b, 13), appendText(b, "IHDR"), be32(b, width), be32(b, height), append(b, {depth, colour, 0, 0, interlace});
    be32(b, 0);
    be32(b, unsigned(idat)), appendText(b, "IDAT"), b.insert(b.end(), idat, 0x78), be32(b, 0);
    be32(b, 0), appendText(b, "IEND"), be32(b, 0xAE426082);
    return b;
}

TEST(PictureHeaders, PngDeclarationAndItsEnd) {
    const PictureHeader h = PictureHeaders_read(png(12000, 9000, 16, 6, 1));
    EXPECT_EQ(h.format, PictureFormat::Png);
    EXPECT_EQ(h.width, 12000u);
    EXPECT_EQ(h.height, 9000u);
    EXPECT_EQ(h.png.bitDepth, 16);
    EXPECT_EQ(h.png.colourType, 6);
    EXPECT_TRUE(h.png.interlaced);
    EXPECT_FALSE(h.endsEarly);

    // 157 bytes: signature 8, IHDR 25, IDAT 112, IEND 12. Half of that, 78, lies in the IDAT data,
    // which runs from 41 to 140.
    const Bytes whole = png(60, 40, 8, 2, 0);
    EXPECT_FALSE(PictureHeaders_read(whole).png.interlaced);
    EXPECT_FALSE(PictureHeaders_read(cut(whole, whole.size() - 4)).endsEarly);  // only IEND's CRC missing
    EXPECT_TRUE(PictureHeaders_read(cut(whole, whole.size() - 12)).endsEarly);  // no IEND
    EXPECT_TRUE(PictureHeaders_read(cut(whole, whole.size() / 2)).endsEarly);   // inside IDAT
    // Byte 20 is where the height begins, so the width is there and the height is not.
    EXPECT_TRUE(PictureHeaders_read(cut(whole, 20)).endsEarly);                 // inside IHDR
    Bytes bogus = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The first four letters, "not ", stand where the chunk length belongs and read as 0x6E6F7420,
    // about 1.8 billion.
    appendText(bogus, "not a picture at all");  // a chunk length far beyond the file
    EXPECT_TRUE(PictureHeaders_read(bogus).endsEarly);
}

// ---- GIF: blocks to the end of the first image ---------------------------------------------------

Bytes gif(unsigned screenW, unsigned screenH, unsigned frameW, unsigned frameH, bool trailer = true,
          std::size_t* dataAt = nullptr) {
    Bytes b;
    // The low three bits of F1 are 1, and a table has 2 to the power of that plus 1 entries: 4
    // colours, 12 bytes. The local table's 80 has 0 there: 2 colours, 6 bytes.
    appendText(b, "GIF89a"), le16(b, screenW), le16(b, screenH), append(b, {0xF1, 0, 0});  // 4-colour table
    b.insert(b.end(), 12, 0x40);
    append(b, {0x21, 0xF9, 4, 0, 0, 0, 0, 0});  // graphic control extension
    b.push_back(0x2C), le16(b, 3), le16(b, 2), le16(b, frameW), le16(b, frameH), b.push_back(0x80);  // local table
    b.insert(b.end(), 6, 0x20);
    b.push_back(2);  // LZW minimum code size
    if (dataAt) *dataAt = b.size();
    // Each data block starts with its length, and the 0 after the loop ends the chain. That 0 is
    // what completes the image.
    for (int block = 0; block < 3; ++block) b.push_back(200), b.insert(b.end(), 200, 0x11);
    b.push_back(0);
    if (trailer) b.push_back(0x3B);
    return b;
}

TEST(PictureHeaders, GifScreenFrameAndItsEnd) {
    const PictureHeader h = PictureHeaders_read(gif(16000, 9000, 10, 12));
    EXPECT_EQ(h.format, PictureFormat::Gif);
    EXPECT_EQ(h.width, 16000u);
    EXPECT_EQ(h.height, 9000u);
    EXPECT_EQ(h.gif.left, 3u);
    EXPECT_EQ(h.gif.top, 2u);
    EXPECT_EQ(h.gif.width, 10u);
    EXPECT_EQ(h.gif.height, 12u);
    EXPECT_FALSE(h.endsEarly);

    std::size_t dataAt = 0;
    const Bytes whole = gif(400, 300, 400, 300, true, &dataAt);
    EXPECT_TRUE(PictureHeaders_read(cut(whole, whole.size() / 2)).endsEarly);     // inside the image data
    EXPECT_TRUE(PictureHeaders_read(cut(whole, dataAt - 3)).endsEarly);           // inside the colour table
    EXPECT_TRUE(PictureHeaders_read(cut(whole, 11)).endsEarly);                   // inside the screen descriptor
    EXPECT_FALSE(PictureHeaders_read(gif(400, 300, 400, 300, false)).endsEarly);  // a missing trailer only
}

// ---- BMP: headers and pixel rows ------------------------------------------------------------------

Bytes bmp(int width, int height, int bits, unsigned compression = 0, unsigned sizeImage = 0, std::size_t pixels = 0) {
    Bytes b;
    appendText(b, "BM"), le32(b, 0), le32(b, 0), le32(b, 54);
    le32(b, 40), le32(b, unsigned(width)), le32(b, unsigned(height)), le16(b, 1), le16(b, unsigned(bits));
    le32(b, compression), le32(b, sizeImage), le32(b, 2835), le32(b, 2835), le32(b, 0), le32(b, 0);
    b.insert(b.end(), pixels, 0x7F);
    return b;
}

TEST(PictureHeaders, BmpRowsAsDeclared) {
    // 24 bits, 10 pixels: rows of 32 bytes (30 padded to 4).
    const PictureHeader h = PictureHeaders_read(bmp(10, -6, 24, 0, 0, 6 * 32));
    EXPECT_EQ(h.format, PictureFormat::Bmp);
    EXPECT_EQ(h.width, 10u);
    EXPECT_EQ(h.height, 6u);  // rows top first
    EXPECT_EQ(h.bmp.bitsPerPixel, 24);
    EXPECT_FALSE(h.endsEarly);
    EXPECT_TRUE(PictureHeaders_read(bmp(10, 6, 24, 0, 0, 6 * 32 - 1)).endsEarly);
    // A row takes 18000 bytes, so 54000 bytes are 3 rows out of 6000.
    EXPECT_TRUE(PictureHeaders_read(bmp(6000, 6000, 24, 0, 0, 54000)).endsEarly);
    // Run-length rows have no fixed size, so the 500 bytes the header declares are the measure,
    // not width times height.
    EXPECT_FALSE(PictureHeaders_read(bmp(6000, 6000, 8, 1, 500, 500)).endsEarly);  // run-length: the header's length
    EXPECT_TRUE(PictureHeaders_read(bmp(6000, 6000, 8, 1, 500, 499)).endsEarly);
    EXPECT_TRUE(PictureHeaders_read(cut(bmp(10, 6, 24), 40)).endsEarly);  // inside the info header

    // The tallest height a header can hold, top row first: its size, not a side one short.
    const PictureHeader tallest = PictureHeaders_read(bmp(1, INT32_MIN, 24));
    EXPECT_EQ(tallest.height, 2147483648u);
    EXPECT_TRUE(tallest.endsEarly);

    Bytes core;  // the old 12-byte header
    // The pixels start at 14 + 12 = 26. Three pixels take 9 bytes, padded to 12 a row.
    appendText(core, "BM"), le32(core, 0), le32(core, 0), le32(core, 26), le32(core, 12);
    le16(core, 3), le16(core, 2), le16(core, 1), le16(core, 24), core.insert(core.end(), 2 * 12, 0);
    const PictureHeader old = PictureHeaders_read(core);
    EXPECT_EQ(old.width, 3u);
    EXPECT_EQ(old.height, 2u);
    EXPECT_FALSE(old.endsEarly);
}

TEST(PictureHeaders, UnknownBytes) {
    // The last two entries are the start of a JPEG and of a GIF signature, too short to settle the
    // format. They must come out as unknown, not as a picture that ends early.
    for (const Bytes& b : {Bytes{}, Bytes{'h', 'e', 'l', 'l', 'o'}, Bytes{0xFF}, Bytes{'G', 'I', 'F'}}) {
        const PictureHeader h = PictureHeaders_read(b);
        EXPECT_EQ(h.format, PictureFormat::Unknown);
        EXPECT_EQ(h.width, 0u);
        EXPECT_FALSE(h.endsEarly);
    }
}

}  // namespace
