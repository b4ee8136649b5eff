// The 13 built-in product pictures, "1.png" to "13.png", as pixels (rows top first, 0xAARRGGBB,
// not premultiplied): made from the PNG files at build time.
#pragma once

#include <cstdint>

inline constexpr int kBuiltInPictureSide = 70;
extern const int kBuiltInPictureCount;
extern const std::uint32_t kBuiltInPictures[][kBuiltInPictureSide * kBuiltInPictureSide];
