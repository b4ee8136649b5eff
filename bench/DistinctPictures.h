// Forty pictures, each unlike the others: a full image list for the benchmarks.
#pragma once

#include <cstdint>

#include "convert/Pixels.h"
#include "data/KP8Menus.h"

inline ImageList distinctPictures() {
    ImageList images;
    for (int i = 0; i < kMaxImages; ++i) {
        Picture p;
        for (int y = 0; y < kIconSide; ++y)
            for (int x = 0; x < kIconSide; ++x)
                p.setPixel(x, y,
                           Colour::opaque(static_cast<std::uint8_t>(x * 3 + i), static_cast<std::uint8_t>(y * 3),
                                          static_cast<std::uint8_t>(i * 6)));
        images.push_back(p);
    }
    return images;
}
