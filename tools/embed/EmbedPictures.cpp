// Build step: turns PNG files into a C++ source of their pixels, so the editor shows them without
// decoding a PNG at start-up.
//   embed_pictures OUT.cpp 1.png 2.png ...           the built-in product pictures (kBuiltInPictureSide square)
//   embed_pictures --icon OUT.cpp 16.png 24.png ...  the program's icon, one square file a size
#include <cstdio>
#include <cstring>
#include <string>

#include <stb_image.h>

#include "ui/pictures/BuiltInPictures.h"

namespace {

// Writes the pixels as 0xAARRGGBB words, ten to a line; false when the file is not a picture of
// the expected shape (side 0: any square).
bool writePixels(std::FILE* out, const char* path, int expectedSide, int* side) {
    int width = 0, height = 0, channels = 0;
    unsigned char* rgba = stbi_load(path, &width, &height, &channels, 4);
    const bool shaped = rgba != nullptr && width == height && (expectedSide == 0 || width == expectedSide);
    if (!shaped) {
        const std::string shape =
            expectedSide == 0 ? "square" : std::to_string(expectedSide) + " x " + std::to_string(expectedSide);
        std::fprintf(stderr, "embed_pictures: %s: not a %s picture (%s)\n", path, shape.c_str(),
                     rgba ? "wrong size" : stbi_failure_reason());
        stbi_image_free(rgba);
        return false;
    }
    for (int p = 0; p < width * height; ++p) {
        const unsigned char* c = rgba + 4 * p;
        const unsigned long argb = (static_cast<unsigned long>(c[3]) << 24) | (static_cast<unsigned long>(c[0]) << 16) |
                                   (static_cast<unsigned long>(c[1]) << 8) | c[2];
        std::fprintf(out, "%s0x%08lx", p % 10 == 0 ? "\n     " : " ", argb);
        if (p + 1 < width * height) std::fputc(',', out);
    }
    stbi_image_free(rgba);
    *side = width;
    return true;
}

bool writePictures(std::FILE* out, int count, char** paths) {
    std::fprintf(out,
                 "// Generated from the built-in pictures by embed_pictures; do not edit.\n"
                 "#include \"ui/pictures/BuiltInPictures.h\"\n\n"
                 "const int kBuiltInPictureCount = %d;\n"
                 "const std::uint32_t kBuiltInPictures[%d][kBuiltInPictureSide * kBuiltInPictureSide] = {\n",
                 count, count);
    for (int i = 0; i < count; ++i) {
        int side = 0;
        std::fprintf(out, "    {");
        if (!writePixels(out, paths[i], kBuiltInPictureSide, &side)) return false;
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n");
    return true;
}

bool writeIcon(std::FILE* out, int count, char** paths) {
    std::fprintf(out,
                 "// Generated from the program's icon by embed_pictures; do not edit.\n"
                 "#include \"ui/app/ProgramIconPixels.h\"\n\n");
    std::string table;
    for (int i = 0; i < count; ++i) {
        int side = 0;
        std::fprintf(out, "static const std::uint32_t size%d[] = {", i);
        if (!writePixels(out, paths[i], 0, &side)) return false;
        std::fprintf(out, "};\n");
        table += "    {" + std::to_string(side) + ", size" + std::to_string(i) + "},\n";
    }
    std::fprintf(out, "\nconst int kProgramIconSizeCount = %d;\nconst IconPixels kProgramIconSizes[] = {\n%s};\n",
                 count, table.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool icon = argc > 1 && std::strcmp(argv[1], "--icon") == 0;
    const int first = icon ? 2 : 1;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: embed_pictures [--icon] OUT.cpp PICTURE.png...\n");
        return 2;
    }
    const char* target = argv[first];
    std::FILE* out = std::fopen(target, "w");
    if (out == nullptr) {
        std::perror(target);
        return 1;
    }
    const int count = argc - first - 1;
    char** paths = argv + first + 1;
    const bool written = icon ? writeIcon(out, count, paths) : writePictures(out, count, paths);
    if (std::fclose(out) != 0 || !written) {
        std::remove(target);
        return 1;
    }
    return 0;
}
