// Writes the fuzz target's seed corpus: small menu files of each form, whole and damaged.
#include <cstdio>
#include <filesystem>

#include "MenuFiles.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus FOLDER\n");
        return 2;
    }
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
