#include "convert/DecodeMemory.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr std::int64_t kMiB = 1024 * 1024;
// What a decode needs whatever the picture: the decoder's own structures, tables, a few rows.
constexpr double kFixedBytes = 4.0 * kMiB;

std::int64_t saturated(double bytes) { return bytes >= 4.0e18 ? std::int64_t(4e18) : std::int64_t(bytes); }

// A file with several scans (progressive ones always) is decoded from coefficient arrays of the
// whole picture, 64 two-byte coefficients per 8 x 8 block of every component, padded to whole
// MCUs, whatever the output scale. One scan is decoded row by row.
double jpegCoefficientBytes(const PictureHeader& h) {
    if (!h.jpeg.multiScan) return 0;
    const int known = std::min(h.jpeg.components, 4);
    int hMax = 1, vMax = 1;
    for (int i = 0; i < known; ++i) {
        hMax = std::max(hMax, h.jpeg.hSampling[i]);
        vMax = std::max(vMax, h.jpeg.vSampling[i]);
    }
    double total = 0;
    for (int i = 0; i < h.jpeg.components; ++i) {
        const double hs = i < known ? std::max(1, h.jpeg.hSampling[i]) : hMax;
        const double vs = i < known ? std::max(1, h.jpeg.vSampling[i]) : vMax;
        const double wBlocks = std::ceil(std::ceil(h.width * hs / (hMax * 8.0)) / hs) * hs;
        const double hBlocks = std::ceil(std::ceil(h.height * vs / (vMax * 8.0)) / vs) * vs;
        total += wBlocks * hBlocks * 128;
    }
    return total;
}

}  // namespace

DecodeScale DecodeMemory_jpegScale(std::uint32_t width, std::uint32_t height) {
    DecodeScale best;
    for (int num = 1; num <= 8; ++num) {
        const DecodeScale f{num, 8};
        if (DecodeMemory_scaled(width, f) < kDecodeFloor || DecodeMemory_scaled(height, f) < kDecodeFloor) continue;
        if (f.num * best.denom < best.num * f.denom) best = f;
    }
    return best;
}

int DecodeMemory_scaled(std::uint32_t side, DecodeScale s) {
    return int((std::int64_t{side} * s.num + s.denom - 1) / s.denom);
}

bool DecodeMemory_pngReadInRows(const PictureHeader& h) {
    return h.png.bitDepth == 8 && (h.png.colourType == 2 || h.png.colourType == 4 || h.png.colourType == 6) &&
           !h.png.interlaced;
}

DecodeSize DecodeMemory_pngReducedSize(DecodeSize full) {
    if (full.width <= 0 || full.height <= 0 || full.width <= kDecodeFloor || full.height <= kDecodeFloor) return full;
    const double scale = std::max(double(kDecodeFloor) / full.width, double(kDecodeFloor) / full.height);
    return {std::max(1, int(full.width * scale + 0.5)), std::max(1, int(full.height * scale + 0.5))};
}

DeclaredSize DecodeMemory_declaredSize(const PictureHeader& h) {
    if (h.format == PictureFormat::Gif) {
        const auto side = [](std::uint64_t screen, std::uint64_t origin, std::uint64_t frame) {
            return screen == 0 ? origin + frame : screen;
        };
        return {side(h.width, h.gif.left, h.gif.width), side(h.height, h.gif.top, h.gif.height)};
    }
    return {h.width, h.height};
}

std::int64_t DecodeMemory_peakBytes(const PictureHeader& h, std::int64_t fileSize) {
    const double width = h.width, height = h.height, file = double(fileSize);
    switch (h.format) {
        case PictureFormat::Jpeg: {
            // The whole file stays mapped while it is decoded; the decoded picture may be turned
            // upright into a second buffer.
            const DecodeScale s = DecodeMemory_jpegScale(h.width, h.height);
            const double output = double(DecodeMemory_scaled(h.width, s)) * DecodeMemory_scaled(h.height, s) * 4;
            return saturated(file + jpegCoefficientBytes(h) + 64.0 * width * std::max(h.jpeg.components, 1) +
                             2 * output + kFixedBytes);
        }
        case PictureFormat::Png: {
            // Read in rows: a few rows and the reduced picture. Read whole: 8-bit colour at 4 bytes
            // a pixel; 16 bits at 8, and 4 more for the 8-bit copy; palette and grey at 1, and 4
            // more for the copy in colour.
            double decode = 0;
            const DecodeSize full{int(std::min(width, 1e9)), int(std::min(height, 1e9))};
            const DecodeSize reduced = DecodeMemory_pngReducedSize(full);
            const bool colour = h.png.colourType == 2 || h.png.colourType == 4 || h.png.colourType == 6;
            if (DecodeMemory_pngReadInRows(h) && reduced != full)
                decode = 32.0 * width + 4.0 * reduced.width * reduced.height;
            else decode = width * height * (h.png.bitDepth == 16 ? 12 : colour ? 4 : 5);
            return saturated(decode + kFixedBytes);
        }
        case PictureFormat::Gif: {
            // The canvas at 4 bytes a pixel, and a second one kept for the frame's disposal.
            const DeclaredSize canvas = DecodeMemory_declaredSize(h);
            return saturated(8.0 * double(canvas.width) * double(canvas.height) + kFixedBytes);
        }
        case PictureFormat::Bmp: {
            // Up to 8 bits a pixel Qt reads an indexed picture, converted to 32 bits afterwards.
            const double perPixel = h.bmp.bitsPerPixel <= 8 ? 5 : 4;
            return saturated(perPixel * width * height + kFixedBytes);
        }
        case PictureFormat::Unknown:
            // What Qt's reader says of the size, if anything; its allocation limit does the rest.
            return saturated(8.0 * width * height + kFixedBytes);
    }
    return saturated(kFixedBytes);
}
