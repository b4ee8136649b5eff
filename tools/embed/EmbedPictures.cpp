// Build step: turns the built-in product pictures (PNG) into a C++ source of their pixels, so the
// editor shows them without decoding a PNG at start-up.
//   embed_pictures OUT.cpp 1.png 2.png ...
#include <cstdio>
#include <string>

#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: embed_pictures OUT.cpp PICTURE.png...\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const int count = argc - 2;
    std::fprintf(out,
                 "// Generated from the built-in pictures by embed_pictures; do not edit.\n"
                 "#include \"ui/BuiltInPictures.h\"\n\n"
                 "const int kBuiltInPictureCount = %d;\n"
                 "const std::uint32_t kBuiltInPictures[%d][kBuiltInPictureSide * kBuiltInPictureSide] = {\n",
                 count, count);
    for (int i = 0; i < count; ++i) {
        int width = 0, height = 0, channels = 0;
        unsigned char* rgba = stbi_load(argv[i + 2], &width, &height, &channels, 4);
        if (rgba == nullptr || width != 70 || height != 70) {
            std::fprintf(stderr, "embed_pictures: %s: not a 70 x 70 picture (%s)\n", argv[i + 2],
                         rgba ? "wrong size" : stbi_failure_reason());
            std::fclose(out);
            std::remove(argv[1]);
            return 1;
        }
        std::fprintf(out, "    {");
        for (int p = 0; p < width * height; ++p) {
            const unsigned char* c = rgba + 4 * p;
            const unsigned long argb = (static_cast<unsigned long>(c[3]) << 24) | (static_cast<unsigned long>(c[0]) << 16) |
                                       (static_cast<unsigned long>(c[1]) << 8) | c[2];
            std::fprintf(out, "%s0x%08lx", p % 10 == 0 ? "\n     " : " ", argb);
            if (p + 1 < width * height) std::fputc(',', out);
        }
        std::fprintf(out, "},\n");
        stbi_image_free(rgba);
    }
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
