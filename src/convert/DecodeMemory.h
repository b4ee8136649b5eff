// What decoding a picture file for the image list takes in memory, worked out from what its header
// declares before anything is decoded, and the scale each decoder reads a large picture at. The
// import refuses a file whose decode would take more than the budget.
#pragma once

#include <cstdint>

#include "convert/PictureHeaders.h"
#include "data/MenuRecords.h"

// All decodes running at once together never hold more than this. A gibibyte takes the largest
// pictures that cameras and editors write (a 102-megapixel photo saved as a progressive JPEG
// without colour subsampling needs 610 MB of coefficients, in CMYK 815 MB) on any workstation of
// today, and refuses a forged header long before the machine starts to swap.
inline constexpr std::int64_t kImportBudgetBytes = std::int64_t{1} << 30;

// Large photos are decoded at a reduced size where the format can do it cheaply, but never below
// this, so the bicubic filter still has detail to work with.
inline constexpr int kDecodeFloor = 4 * kIconSide;

struct DecodeScale {
    int num = 1;
    int denom = 1;
};

struct DecodeSize {
    int width = 0;
    int height = 0;
    bool operator==(const DecodeSize&) const = default;
};

// The smallest of the JPEG decoder's own scales below full size (1/8, 2/8, ... 8/8, as
// libjpeg-turbo offers them) that keeps both sides at least kDecodeFloor; a picture smaller than
// that is decoded as it is.
DecodeScale DecodeMemory_jpegScale(std::uint32_t width, std::uint32_t height);
// A side at that scale, rounded up as the decoder rounds it.
int DecodeMemory_scaled(std::uint32_t side, DecodeScale scale);

// Qt reads an 8-bit colour PNG that is not interlaced row by row into the reduced size it is
// asked for; every other PNG it reads whole.
bool DecodeMemory_pngReadInRows(const PictureHeader& header);
// The reduced size a large PNG is read at where it is read in rows: both sides at least
// kDecodeFloor, the aspect kept.
DecodeSize DecodeMemory_pngReducedSize(DecodeSize full);
// The sides the decoded picture has, up to 2^32 - 1 each as the file may declare them: a GIF's
// first frame is painted on a canvas of its logical screen (a screen of 0 takes the frame's
// extent); other formats as declared.
struct DeclaredSize {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};
DeclaredSize DecodeMemory_declaredSize(const PictureHeader& header);

// The most memory that importing a file with this header takes at once, in bytes: the file itself
// where it is read whole (JPEG), the decoder's buffers and the decoded picture, as each path
// allocates them. For a format without a declared size Qt's allocation limit, raised to the
// budget, is the bound.
std::int64_t DecodeMemory_peakBytes(const PictureHeader& header, std::int64_t fileSize);
