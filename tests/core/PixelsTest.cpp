#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "TestSupport.h"
#include "convert/Pixels.h"

namespace {

TEST(Pixels, ColourToKp8AndBack) {
    struct Case {
        Colour colour;
        std::uint16_t word;
        Colour back;
    };
    const Case cases[] = {
        {Colour::opaque(255, 255, 255), 0x7FFF, Colour::opaque(248, 248, 248)},
        {Colour::opaque(0, 0, 0), 0x0000, Colour::opaque(0, 0, 0)},
        {Colour::opaque(255, 0, 0), 0x001F, Colour::opaque(248, 0, 0)},
        {Colour::opaque(0, 255, 0), 0x03E0, Colour::opaque(0, 248, 0)},
        {Colour::opaque(0, 0, 255), 0x7C00, Colour::opaque(0, 0, 248)},
        {Colour::opaque(200, 200, 200), 0x6739, Colour::opaque(200, 200, 200)},
        {Colour::opaque(18, 52, 86), 0x28C2, Colour::opaque(16, 48, 80)},
        {Colour::opaque(7, 7, 7), 0x0000, Colour::opaque(0, 0, 0)},
        {Colour::opaque(8, 8, 8), 0x0421, Colour::opaque(8, 8, 8)},
        {Colour{0, 255, 0, 0}, 0x001F, Colour::opaque(248, 0, 0)},  // alpha plays no part
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility_convertToKP8PixelFormat(c.colour), c.word);
        EXPECT_EQ(Utility_convertKP8PixelToColor(c.word), c.back);
        EXPECT_EQ(Utility_convertToKP8PixelFormat(c.back), c.word);
    }
    EXPECT_EQ(Utility_convertKP8PixelToColor(0xFFFF), Colour::opaque(248, 248, 248));  // bit 15 ignored
    for (unsigned w = 0; w <= 0xFFFF; ++w)
        ASSERT_EQ(Utility_convertToKP8PixelFormat(Utility_convertKP8PixelToColor(static_cast<std::uint16_t>(w))),
                  w & 0x7FFF);
}

// A picture over lasting words reads them where they lie; a write gives the written copy words of
// its own, and the words and every other copy stay as they were.
TEST(Pixels, LastingPicturesCopyOnWrite) {
    // Static, because a lasting picture keeps pointing at these words instead of copying them;
    // they have to outlive every such picture.
    static const std::uint32_t words[6] = {0xFF010203, 0x00000000, 0x80FFFFFF, 0xFF102030, 0xFFFFFFFF, 0x01020304};
    const Picture lasting = Picture::lasting(3, 2, words);
    EXPECT_EQ(lasting.data(), words);
    EXPECT_EQ(lasting, Picture(3, 2, words));
    EXPECT_EQ(lasting.pixel(2, 1), Colour::fromArgb(0x01020304));

    Picture copy = lasting;
    // as_const selects the read-only data(). The writable one is itself a write access and could
    // give the copy its own words just by being asked for the address.
    EXPECT_EQ(std::as_const(copy).data(), words);
    copy.setPixel(1, 0, Colour::opaque(9, 9, 9));
    EXPECT_NE(std::as_const(copy).data(), words);
    EXPECT_EQ(copy.pixel(1, 0), Colour::opaque(9, 9, 9));
    EXPECT_EQ(copy.pixel(0, 0), Colour::fromArgb(0xFF010203));
    EXPECT_NE(copy, lasting);
    EXPECT_EQ(words[1], 0x00000000u);
    EXPECT_EQ(lasting.pixel(1, 0), Colour::fromArgb(0));

    Picture written = lasting;
    // A write through the raw pointer has to detach as setPixel does. Index 5 is pixel (2, 1): 1 *
    // 3 + 2.
    written.data()[5] = 0;
    EXPECT_EQ(words[5], 0x01020304u);
    EXPECT_EQ(Picture::blank(), Picture(70, 70, Colour::opaque(255, 255, 255)));
    // Painting on a blank picture must not spoil the next one that is asked for.
    Picture blank = Picture::blank();
    blank.setPixel(0, 0, Colour{});
    EXPECT_EQ(Picture::blank().pixel(0, 0), Colour::opaque(255, 255, 255));
}

// Pins the byte layout of an icon. The pixels start at byte 18 and run row by row, two bytes each
// with the low byte first, so pixel (x, y) is at 18 + 2 * (70 * y + x). That puts (69, 0) at 156,
// (0, 1) at 158 and (69, 69) at 9816.
TEST(Pixels, IconPixelPlacement) {
    Picture picture = Picture::blank();
    picture.setPixel(0, 0, Colour::opaque(255, 0, 0));
    picture.setPixel(69, 0, Colour::opaque(0, 0, 255));
    picture.setPixel(0, 1, Colour::opaque(0, 255, 0));
    picture.setPixel(69, 69, Colour::opaque(200, 200, 200));
    Icon icon{};
    Utility_pictureToIconPixels(picture, icon);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&icon);
    auto word = [&](std::size_t offset) { return raw[offset] | (raw[offset + 1] << 8); };
    EXPECT_EQ(raw[18], 0x1F);
    EXPECT_EQ(raw[19], 0x00);
    EXPECT_EQ(raw[156], 0x00);
    EXPECT_EQ(raw[157], 0x7C);
    EXPECT_EQ(word(158), 0x03E0);
    EXPECT_EQ(word(9816), 0x6739);
    // Pixel (1, 0), left white: a neighbour of a painted pixel must not be touched.
    EXPECT_EQ(word(20), 0x7FFF);

    const Picture back = Utility_iconPixelsToPicture(icon);
    EXPECT_EQ(back.pixel(0, 0), Colour::opaque(248, 0, 0));
    EXPECT_EQ(back.pixel(0, 1), Colour::opaque(0, 248, 0));
    EXPECT_EQ(back.pixel(69, 69), Colour::opaque(200, 200, 200));
    EXPECT_EQ(back.pixel(5, 5), Colour::opaque(248, 248, 248));
}

// The whole-picture conversions take many pixels a step; each pixel must still come out as the
// one-pixel conversions make it, both ways.
TEST(Pixels, WholePictureConversionsMatchThePixelOnes) {
    Picture picture;
    // A fixed start value gives the same colours on every run, so a failure can be repeated. The
    // unsigned arithmetic wraps at 32 bits, and the alpha byte varies along with the colours.
    std::uint32_t seed = 7;
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x)
            picture.setPixel(x, y, Colour::fromArgb(seed = seed * 1664525u + 1013904223u));
    Icon icon{};
    Utility_pictureToIconPixels(picture, icon);
    const Picture back = Utility_iconPixelsToPicture(icon);
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x) {
            const std::uint16_t word = Utility_convertToKP8PixelFormat(picture.pixel(x, y));
            ASSERT_EQ(icon.pixels[y][x], word) << x << "," << y;
            ASSERT_EQ(back.pixel(x, y), Utility_convertKP8PixelToColor(word)) << x << "," << y;
        }
}

TEST(Resize, StretchesToFillTheTargetExactly) {
    // Left half red, right half blue, 140 x 35: halved in width, doubled in height.
    Picture source(140, 35);
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 140; ++x)
            source.setPixel(x, y, x < 70 ? Colour::opaque(255, 0, 0) : Colour::opaque(0, 0, 255));
    const Picture before = source;
    const Picture out = Utility_imageResize(source, 70, 70);
    EXPECT_EQ(source, before);
    ASSERT_EQ(out.width(), 70);
    ASSERT_EQ(out.height(), 70);
    for (int y = 0; y < 70; ++y) {
        EXPECT_EQ(out.pixel(0, y), Colour::opaque(255, 0, 0)) << y;
        EXPECT_EQ(out.pixel(33, y), Colour::opaque(255, 0, 0)) << y;
        EXPECT_EQ(out.pixel(36, y), Colour::opaque(0, 0, 255)) << y;
        EXPECT_EQ(out.pixel(69, y), Colour::opaque(0, 0, 255)) << y;
    }
    // The edge itself is blended, as a bicubic filter does, not a hard nearest-pixel cut.
    const Colour edge = out.pixel(34, 10);
    EXPECT_GT(edge.red, 0);
    EXPECT_GT(edge.blue, 0);
}

// If the channels were averaged without weighting them by alpha, the pixels around the middle
// would pick up red from neighbours that cannot be seen.
TEST(Resize, TransparentPixelsDoNotBleedTheirColour) {
    // Fully transparent red beside opaque green: premultiplied filtering keeps the red out.
    Picture source(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) source.setPixel(x, y, x < 10 ? Colour{0, 255, 0, 0} : Colour::opaque(0, 255, 0));
    const Picture out = Utility_imageResize(source, 70, 70);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x) {
            const Colour c = out.pixel(x, y);
            // A pixel with alpha 0 shows no colour, so its channels are not judged. The limit of 1
            // below leaves room for rounding.
            if (c.alpha > 0) {
                ASSERT_LE(c.red, 1) << x << "," << y;
            }
        }
    EXPECT_EQ(out.pixel(0, 0).alpha, 0);
    EXPECT_EQ(out.pixel(69, 0), Colour::opaque(0, 255, 0));
}

// An empty source gives a target of the requested size with untouched, transparent pixels, and an
// empty target is returned as such. A single source pixel has no neighbours, so the filter has to
// make do with it everywhere, up to the far corner.
TEST(Resize, DegenerateSizes) {
    EXPECT_EQ(Utility_imageResize(Picture(0, 0), 70, 70), Picture(70, 70));
    const Picture none = Utility_imageResize(Picture::blank(), 0, 5);
    EXPECT_EQ(none.width(), 0);
    const Picture big = Utility_imageResize(Picture(1, 1, Colour::opaque(10, 20, 30)), 300, 2);
    EXPECT_EQ(big.width(), 300);
    EXPECT_EQ(big.pixel(299, 1), Colour::opaque(10, 20, 30));
}

// Half-transparent pixels keep both their colour and their alpha; only alpha 0 is replaced, by
// opaque grey.
TEST(RemoveTransparentColor, OnlyFullyTransparentPixelsTurnGrey) {
    Picture picture(80, 80);
    picture.setPixel(3, 4, Colour{128, 10, 20, 30});
    picture.setPixel(5, 5, Colour::opaque(1, 2, 3));
    Utility_removeTransparentColor(picture);
    EXPECT_EQ(picture.pixel(0, 0), Colour::opaque(200, 200, 200));
    EXPECT_EQ(picture.pixel(69, 69), Colour::opaque(200, 200, 200));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(picture.pixel(3, 4), (Colour{128, 10, 20, 30}));
    EXPECT_EQ(picture.pixel(5, 5), Colour::opaque(1, 2, 3));
    EXPECT_EQ(picture.pixel(70, 70).alpha, 0);  // outside the 70 x 70 it looks at

    Picture small(10, 10);
    Utility_removeTransparentColor(small);  // smaller than 70 x 70: no write beyond it
    EXPECT_EQ(small.pixel(9, 9), Colour::opaque(200, 200, 200));
}

}  // namespace
