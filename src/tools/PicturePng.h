// Pictures of the image list as PNG files, for pages that show them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/Pixels.h"

// The picture as the bytes of a PNG file: 8-bit RGB, every pixel as it is (a picture read from a
// menu file is opaque, so alpha is left out).
std::vector<std::uint8_t> picturePng(const Picture& picture);

// The same as a data address for an <img>: "data:image/png;base64,...".
std::string picturePngDataUri(const Picture& picture);

// Standard base64 with padding.
std::string base64(const std::uint8_t* data, std::size_t size);
