// The program's icon at each of its sizes (16 to 256 px, smallest first), as pixels (rows top
// first, 0xAARRGGBB, not premultiplied): made from assets/icons at build time.
#pragma once

#include <cstdint>

struct IconPixels {
    int side;
    const std::uint32_t* pixels;
};
extern const int kProgramIconSizeCount;
extern const IconPixels kProgramIconSizes[];
