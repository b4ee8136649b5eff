// Colours, pictures, and the controller's 16-bit pixels (5:5:5, red in the low bits).
#pragma once

#include <cstdint>
#include <vector>

#include "data/MenuRecords.h"

struct Colour {
    std::uint8_t alpha = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Colour opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {255, r, g, b}; }
    // 0xAARRGGBB, the word order of the toolkit's 32-bit images.
    constexpr std::uint32_t argb() const {
        return (std::uint32_t{alpha} << 24) | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    }
    static constexpr Colour fromArgb(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    }
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

// A raster picture of 32-bit ARGB pixels (not premultiplied). Pictures of the image list are
// 70 x 70; other sizes occur only on the way in, before resizing.
class Picture {
public:
    // 70 x 70, fully transparent.
    Picture() : Picture(kIconSide, kIconSide) {}
    Picture(int width, int height, Colour fill = {});
    // width x height words of 0xAARRGGBB, rows top first, copied from `pixels`.
    Picture(int width, int height, const std::uint32_t* pixels);
    // The same words read where they lie, never copied until the picture is written to: for
    // pixels that last as long as the program (its constant data), which every copy of the
    // picture may go on reading.
    static Picture lasting(int width, int height, const std::uint32_t* pixels);
    // The blank picture that is image 0 of every image list: opaque white.
    static Picture blank();

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Colour pixel(int x, int y) const { return Colour::fromArgb(data()[index(x, y)]); }
    void setPixel(int x, int y, Colour c) { data()[index(x, y)] = c.argb(); }

    // Rows top first, each `width()` words of 0xAARRGGBB.
    std::uint32_t* data() {
        if (lasting_ != nullptr) ownPixels();
        return pixels_.data();
    }
    const std::uint32_t* data() const { return lasting_ != nullptr ? lasting_ : pixels_.data(); }

    friend bool operator==(const Picture& a, const Picture& b);

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    std::size_t size() const { return static_cast<std::size_t>(width_) * height_; }
    void ownPixels();
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;  // empty while the words are lasting ones
    const std::uint32_t* lasting_ = nullptr;
};

// The main image list: at most kMaxImages pictures, image 0 the blank one.
using ImageList = std::vector<Picture>;

// Keeps the top 5 bits of each channel; alpha plays no part; bit 15 stays 0.
std::uint16_t Utility_convertToKP8PixelFormat(Colour pixel);
// Shifts each channel back up (low 3 bits 0); always opaque; bit 15 ignored.
Colour Utility_convertKP8PixelToColor(std::uint16_t value);

// A new width x height picture with the whole source drawn into it by a Catmull-Rom bicubic
// filter, alpha premultiplied while filtering; the aspect ratio is not kept.
Picture Utility_imageResize(const Picture& image, std::uint16_t width, std::uint16_t height);

// Rows of 0xAARRGGBB words that a decoder left in its own buffer, `stride` words apart: resized
// from where they are, since a large photo is not worth a copy.
struct PixelsView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};
Picture Utility_imageResize(const PixelsView& image, std::uint16_t width, std::uint16_t height);

// Gives every fully transparent pixel of the top-left 70 x 70 an opaque (200, 200, 200).
void Utility_removeTransparentColor(Picture& image);

// The pixel words of an image record from a picture (resized first if it is not 70 x 70), and a
// 70 x 70 picture from the pixel words of a record. Only `pixels` is touched.
void Utility_pictureToIconPixels(const Picture& picture, Icon& icon);
Picture Utility_iconPixelsToPicture(const Icon& icon);
// The same from the 70 x 70 little-endian pixel words of a record where they lie, in a file read
// into memory.
Picture iconPixelsToPicture(const std::uint8_t* pixelWords);
