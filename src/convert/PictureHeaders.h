// What the bytes of a picture file declare before any pixel is decoded: its format, its size, the
// layout a decoder will have to allocate for, and whether the file is long enough for the data its
// own structure announces. Reading this costs a few header bytes (a PNG's chunk headers, a GIF's
// block lengths), never a decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

enum class PictureFormat { Unknown, Jpeg, Png, Gif, Bmp };

struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    // Declared size in pixels (a GIF's logical screen); 0 where the file does not get that far.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The file stops inside a part it announced: a header, a chunk, a block, the pixel rows.
    bool endsEarly = false;

    struct Jpeg {
        int components = 0;
        int hSampling[4] = {};
        int vSampling[4] = {};
        // Progressive, or the first scan does not hold every component: the decoder then keeps
        // the coefficients of the whole picture in memory before it puts out a single row.
        bool multiScan = false;
    } jpeg;

    struct Png {
        int bitDepth = 0;
        int colourType = 0;
        bool interlaced = false;
    } png;

    struct Gif {
        // The first image inside the logical screen.
        std::uint32_t left = 0, top = 0, width = 0, height = 0;
    } gif;

    struct Bmp {
        int bitsPerPixel = 0;
        std::uint32_t compression = 0;
    } bmp;
};

// Fills `into` with the file's bytes from `offset` on; returns how many it read (0 past the end or
// on an error).
using PictureReadAt = std::function<std::size_t(std::uint64_t offset, std::span<std::uint8_t> into)>;

// Reads what a file of `size` bytes declares, asking `read` for the few bytes it needs, so a large
// file is never held in memory for it. A JPEG with more than a megabyte of stray bytes where a
// marker belongs declares nothing past them: 0 × 0, unless its frame came before. A format it does not know comes back
// as Unknown, with nothing else set; a file too short for its format's signature is Unknown too. A file that cannot be
// read as far as its size says ends early.
PictureHeader PictureHeaders_read(std::uint64_t size, const PictureReadAt& read);
// The same for a file already in memory.
PictureHeader PictureHeaders_read(std::span<const std::uint8_t> file);
