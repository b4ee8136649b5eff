#include "tools/PicturePng.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// zlib's deflate in place of stb's own, several times slower for each picture; stb calls
// this for the filtered rows and frees the result with free(). At level 1 a picture like a photo
// takes half the time of level 6 for a PNG 5 % larger.
unsigned char* deflateRows(unsigned char* data, int size, int* outSize, int /*quality*/) {
    uLongf room = compressBound(static_cast<uLong>(size));
    auto* out = static_cast<unsigned char*>(std::malloc(room));
    if (out == nullptr) return nullptr;
    if (compress2(out, &room, data, static_cast<uLong>(size), 1) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outSize = static_cast<int>(room);
    return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS deflateRows
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

// Every row filtered by its Paeth predictor: the smallest PNGs of the five filters on pictures
// like photos, at a fifth of the work of stb's trying all five on every row. Set before main, so
// before any thread encodes.
const bool kPaethRows = (stbi_write_force_png_filter = 4, true);

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> picturePng(const Picture& picture) {
    const int width = picture.width(), height = picture.height();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    std::uint8_t* to = rgb.data();
    const std::uint32_t* from = picture.data();
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        const std::uint32_t argb = from[i];
        *to++ = static_cast<std::uint8_t>(argb >> 16);
        *to++ = static_cast<std::uint8_t>(argb >> 8);
        *to++ = static_cast<std::uint8_t>(argb);
    }
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3);
    return png;
}

std::string base64(const std::uint8_t* data, std::size_t size) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v = std::uint32_t{data[i]} << 16 | std::uint32_t{data[i + 1]} << 8 | data[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out += kDigits[(v >> shift) & 63];
    }
    if (const std::size_t rest = size - i; rest > 0) {
        const std::uint32_t v = std::uint32_t{data[i]} << 16 | (rest == 2 ? std::uint32_t{data[i + 1]} << 8 : 0);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string picturePngDataUri(const Picture& picture) {
    const std::vector<std::uint8_t> png = picturePng(picture);
    return "data:image/png;base64," + base64(png.data(), png.size());
}
