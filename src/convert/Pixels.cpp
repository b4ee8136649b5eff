#include "convert/Pixels.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <stb_image_resize.h>

Picture::Picture(int width, int height, Colour fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_, fill.argb()) {}

Picture::Picture(int width, int height, const std::uint32_t* pixels)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(pixels, pixels + static_cast<std::size_t>(width_) * height_) {}

Picture Picture::lasting(int width, int height, const std::uint32_t* pixels) {
    // Starting from 0 x 0 leaves pixels_ empty, so setting the size afterwards allocates nothing.
    // The pointer is kept as it is, and copies of the picture share it.
    Picture picture(0, 0);
    picture.width_ = width > 0 ? width : 0;
    picture.height_ = height > 0 ? height : 0;
    picture.lasting_ = pixels;
    return picture;
}

void Picture::ownPixels() {
    // size() comes from the dimensions, since pixels_ is still empty here. The copy must come
    // before lasting_ is cleared, as it is the source; from then on data() uses pixels_.
    pixels_.assign(lasting_, lasting_ + size());
    lasting_ = nullptr;
}

bool operator==(const Picture& a, const Picture& b) {
    // Both sides are const, so comparing borrowed pictures does not copy them. The sizes are
    // tested first because the word comparison runs over a's length in both.
    return a.width_ == b.width_ && a.height_ == b.height_ && std::equal(a.data(), a.data() + a.size(), b.data());
}

Picture Picture::blank() {
    // Static storage is what lets lasting() keep a pointer to these words after the function
    // returns.
    static constexpr auto kWhite = [] {
        std::array<std::uint32_t, std::size_t(kIconSide) * kIconSide> words{};
        words.fill(Colour::opaque(255, 255, 255).argb());
        return words;
    }();
    return lasting(kIconSide, kIconSide, kWhite.data());
}

// White (255, 255, 255) becomes 31 in each channel, 0x7FFF, and comes back as (248, 248, 248). The
// grey (200, 200, 200) becomes 25 in each, 26425, and comes back unchanged because 200 is a
// multiple of 8.
std::uint16_t Utility_convertToKP8PixelFormat(Colour pixel) {
    const unsigned r5 = pixel.red >> 3;
    const unsigned g5 = pixel.green >> 3;
    const unsigned b5 = pixel.blue >> 3;
    return static_cast<std::uint16_t>((b5 << 10) | (g5 << 5) | r5);
}

Colour Utility_convertKP8PixelToColor(std::uint16_t value) {
    return Colour::opaque(static_cast<std::uint8_t>((value & 0x1F) << 3),
                          static_cast<std::uint8_t>(((value >> 5) & 0x1F) << 3),
                          static_cast<std::uint8_t>(((value >> 10) & 0x1F) << 3));
}

Picture Utility_imageResize(const Picture& image, std::uint16_t width, std::uint16_t height) {
    // The picture is const here, so a borrowed one is read without being copied. Its rows are
    // contiguous, hence a stride equal to the width.
    return Utility_imageResize(PixelsView{image.data(), image.width(), image.height(), std::size_t(image.width())},
                               width, height);
}

Picture Utility_imageResize(const PixelsView& image, std::uint16_t width, std::uint16_t height) {
    Picture target(width, height);
    // An empty source or target gives a fully transparent picture of the requested size, without
    // calling stb.
    if (width == 0 || height == 0 || image.width <= 0 || image.height <= 0 || image.pixels == nullptr) return target;
    // In memory a 0xAARRGGBB word is the bytes B, G, R, A: alpha is channel 3. Without the
    // premultiplied flag stb weights the colour channels by alpha while it filters.
    const int ok = stbir_resize_uint8_generic(
        reinterpret_cast<const unsigned char*>(image.pixels), image.width, image.height, int(image.stride * 4),
        reinterpret_cast<unsigned char*>(target.data()), width, height, width * 4, 4, 3, 0, STBIR_EDGE_CLAMP,
        STBIR_FILTER_CATMULLROM, STBIR_COLORSPACE_LINEAR, nullptr);
    // A failed resize returns a fresh transparent picture, so nothing half written to the target
    // gets out.
    if (!ok) return Picture(width, height);
    return target;
}

void Utility_removeTransparentColor(Picture& image) {
    // The contains() test lets pictures smaller than the icon pass. Only alpha 0 is replaced;
    // alpha 1 stays as it is. pixel() reads without copying, so borrowed words are copied at the
    // first replacement, if there is one.
    for (int x = 0; x < kIconSide; ++x)
        for (int y = 0; y < kIconSide; ++y)
            if (image.contains(x, y) && image.pixel(x, y).alpha == 0)
                image.setPixel(x, y, Colour::opaque(200, 200, 200));
}

namespace {

constexpr int kIconPixels = kIconSide * kIconSide;

// Flat runs of the one-pixel conversions above, which the compiler vectorises.
void toKP8(const std::uint32_t* argb, std::uint16_t* words, int count) {
    for (int i = 0; i < count; ++i) words[i] = Utility_convertToKP8PixelFormat(Colour::fromArgb(argb[i]));
}

void fromKP8(const std::uint16_t* words, std::uint32_t* argb, int count) {
    for (int i = 0; i < count; ++i) argb[i] = Utility_convertKP8PixelToColor(words[i]).argb();
}

}  // namespace

void Utility_pictureToIconPixels(const Picture& picture, Icon& icon) {
    // Declared outside the branch because `source` may point to it until the conversion is done. A
    // picture of the right size is read directly, with no copy.
    Picture resized(0, 0);
    const Picture* source = &picture;
    if (picture.width() != kIconSide || picture.height() != kIconSide) {
        resized = Utility_imageResize(picture, kIconSide, kIconSide);
        source = &resized;
    }
    std::uint16_t words[kIconPixels];
    toKP8(source->data(), words, kIconPixels);
    std::memcpy(&icon.pixels[0][0], words, sizeof words);  // rows top first, as the picture's
}

Picture Utility_iconPixelsToPicture(const Icon& icon) {
    return iconPixelsToPicture(reinterpret_cast<const std::uint8_t*>(&icon.pixels[0][0]));
}

Picture iconPixelsToPicture(const std::uint8_t* pixelWords) {
    Picture picture;
    std::uint16_t words[kIconPixels];
    // The byte pointer may not be aligned for 16-bit words, so they are copied into an array that
    // is. That takes 70 x 70 x 2 = 9800 bytes from `pixelWords`.
    std::memcpy(words, pixelWords, sizeof words);
    fromKP8(words, picture.data(), kIconPixels);
    return picture;
}
