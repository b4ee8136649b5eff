// Writes the seed corpora of the fuzz targets: small menu files of each form, whole and damaged,
// for the menu reader; JSON as build meets it, from dumps to what no dump is, for build; the
// headers of a small picture of each format for the picture header reader.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "MenuFiles.h"
#include "tools/MenuDump.h"

namespace {

// The default menu with `pictures` pictures of one coloured row each, `groupCount` user groups,
// and lanes in the first block.
Bytes menuFile(int pictures, int groupCount) {
    TestMenu menu(0);
    menu.groups->groupCount = static_cast<std::uint8_t>(groupCount);
    for (int k = 0; k < 24; ++k) menu.library->laneProduct.laneProduct[0][k] = static_cast<std::uint8_t>(k % 17 + 1);
    for (int i = 0; i < pictures; ++i) {
        Picture p = Picture::blank();
        for (int x = 0; x < 70; ++x) p.setPixel(x, i % 70, Colour::opaque(static_cast<std::uint8_t>(i * 40), 0, 200));
        menu.images.push_back(p);
    }
    return writeToBytes(menu);
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void buildCorpus(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // Dumps: of three pictures, those of the fuzz target's base menu, by checksum; of one, with
    // its pixels.
    TestMenu menu(3);
    menu.groups->groupCount = 2;
    writeText(folder / "dump-checksums.json", menuToJson(*menu.library, *menu.groups, menu.images, false).dump());
    menu.images.resize(1);
    writeText(folder / "dump-pixels.json", menuToJson(*menu.library, *menu.groups, menu.images, true).dump());
    writeText(folder / "count.json", R"({"formatVersion": 1, "pictures": {"count": 2}})");
    writeText(folder / "names.json",
              R"({"groups": {"groupCount": 1, "slots": [{"slot": 0, "names": {"English": "A\u00e9\n"}},)"
              R"( {}, {}, {}, {}, {}, {}, {}]}, "config": {"temperatureUnit": 0}})");
    writeText(folder / "twice.json", R"({"config": {"temperatureUnit": 1, "temperatureUnit": 0}})");
    writeText(folder / "overflow.json", R"({"config": {"reserved3": -1e400, "languageCount": 18446744073709551616}})");
    writeText(folder / "deep.json", "[[[[[[[[]]]]]]]]");
}

void pictureCorpus(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    using namespace std::string_literals;
    // Start of image, a frame of 16 x 8 in three components, a scan header, end of image.
    writeText(folder / "small.jpg",
              "\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x08\x00\x10\x03\x01\x22\x00\x02\x11\x00\x03\x11\x00"
              "\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00\x55\x55\xFF\xD9"s);
    // Signature, a header of 16 x 8 at 8 bits in colour, a data chunk, the end.
    writeText(folder / "small.png",
              "\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR\x00\x00\x00\x10\x00\x00\x00\x08\x08\x02\x00\x00\x00"
              "CRC!\x00\x00\x00\x02IDAT\x78\x9C"
              "CRC!\x00\x00\x00\x00IENDCRC!"s);
    // A screen of 16 x 8 with a colour table of two, an image of it, its data, the trailer.
    writeText(folder / "small.gif",
              "GIF89a\x10\x00\x08\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
              "\x21\xF9\x04\x00\x00\x00\x00\x00\x2C\x00\x00\x00\x00\x10\x00\x08\x00\x00\x02\x02\x44\x01\x00\x3B"s);
    // 2 x 2 at 24 bits, rows of 8 bytes, bottom row first.
    writeText(folder / "small.bmp",
              "BM\x46\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x02\x00\x00\x00"
              "\x02\x00\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x10\x00\x00\x00\x13\x0B\x00\x00"
              "\x13\x0B\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"s +
                  std::string(16, '\x7F'));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_corpus READER_FOLDER BUILD_FOLDER PICTURE_FOLDER\n");
        return 2;
    }
    buildCorpus(argv[2]);
    pictureCorpus(argv[3]);
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    writeFileBytes(folder / "one-picture.cbr", menuFile(1, 3));
    writeFileBytes(folder / "two-pictures-no-groups.cbr", menuFile(2, 0));
    writeFileBytes(folder / "no-pictures.cbr", menuFile(0, 7));

    const Bytes current = menuFile(1, 2);
    writeFileBytes(folder / "older-header.cbr", olderForm(current));

    Bytes truncated = menuFile(1, 3);
    truncated.resize(layout::pictureAt(0) + 4000);
    writeFileBytes(folder / "cut-in-picture.cbr", truncated);

    Bytes sparse = menuFile(1, 3);  // several products absent, records out of order
    writeU32(sparse, layout::headerProductOffset(5), 0);
    writeU32(sparse, layout::headerProductOffset(6), layout::productAt(0));
    refreshCrc(sparse, 0, layout::kHeaderSize);
    writeFileBytes(folder / "sparse-offsets.cbr", sparse);

    writeFileBytes(folder / "header-only.cbr", Bytes(current.begin(), current.begin() + layout::kHeaderSize));
    return 0;
}
