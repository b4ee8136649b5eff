// Writes the fuzz target's seed corpus: small menu files of each form, whole and damaged.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/KP8Menus.h"
#include "file/Crc16.h"
#include "file/MenuFile.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

void save(const std::filesystem::path& folder, const char* name, const Bytes& bytes) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes menuFile(int images, int groupCount) {
    static ProductLibrary library;
    static ProductGroups_Tag groups;
    KP8Menus_loadDefaultLibrary(library, groups);
    groups.groupCount = static_cast<std::uint8_t>(groupCount);
    for (int k = 0; k < 24; ++k) library.laneProduct.laneProduct[0][k] = static_cast<std::uint8_t>(k % 17 + 1);
    ImageList list;
    for (int i = 0; i < images; ++i) {
        Picture p = Picture::blank();
        for (int x = 0; x < 70; ++x) p.setPixel(x, i % 70, Colour::opaque(static_cast<std::uint8_t>(i * 40), 0, 200));
        list.push_back(p);
    }
    MemoryStream out;
    writeMenuStream(out, library, groups, list);
    return out.bytes();
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void crcAt(Bytes& b, std::size_t at, std::size_t size) {
    const std::uint16_t crc = Utility_getCRC16(b.data() + at + 2, static_cast<std::uint16_t>(size - 2));
    b[at] = static_cast<std::uint8_t>(crc);
    b[at + 1] = static_cast<std::uint8_t>(crc >> 8);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    save(folder, "one-picture.cbr", menuFile(1, 3));
    save(folder, "two-pictures-no-groups.cbr", menuFile(2, 0));
    save(folder, "no-pictures.cbr", menuFile(0, 7));

    // The older form: 332-byte header, no lane record.
    Bytes current = menuFile(1, 2);
    Bytes older(332, 0);
    older[2] = 1;
    auto append = [&](std::size_t from, std::size_t size) {
        const auto at = static_cast<std::uint32_t>(older.size());
        older.insert(older.end(), current.begin() + from, current.begin() + from + size);
        return at;
    };
    put32(older, 4, append(336, 16));
    for (int i = 0; i < 40; ++i) put32(older, 8 + 4 * i, append(352 + 640 * i, 640));
    put32(older, 168, append(25952, 9818));
    std::uint32_t groupsAt;
    std::memcpy(&groupsAt, current.data() + 328, 4);
    put32(older, 328, append(groupsAt, 2292));
    crcAt(older, 0, 332);
    save(folder, "older-header.cbr", older);

    Bytes truncated = menuFile(1, 3);
    truncated.resize(25952 + 4000);
    save(folder, "cut-in-picture.cbr", truncated);

    Bytes sparse = menuFile(1, 3);  // several products absent, records out of order
    put32(sparse, 8 + 4 * 5, 0);
    put32(sparse, 8 + 4 * 6, 352);
    crcAt(sparse, 0, 336);
    save(folder, "sparse-offsets.cbr", sparse);

    Bytes header(current.begin(), current.begin() + 336);
    save(folder, "header-only.cbr", header);
    return 0;
}
