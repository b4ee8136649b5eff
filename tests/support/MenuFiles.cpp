#include "MenuFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/KP8Menus.h"
#include "file/Crc16.h"
#include "file/MenuFile.h"

TestMenu::TestMenu(int imageCount)
    : library(std::make_unique<ProductLibrary>()), groups(std::make_unique<ProductGroups_Tag>()) {
    // Both records start as zero bytes, so what the default loader leaves unwritten is the same in
    // every menu.
    std::memset(library.get(), 0, sizeof(ProductLibrary));
    std::memset(groups.get(), 0, sizeof(ProductGroups_Tag));
    KP8Menus_loadDefaultLibrary(*library, *groups);
    images = testImages(imageCount);
}

Picture patternPicture(int seed) {
    Picture picture;
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x)
            picture.setPixel(x, y,
                             Colour::opaque(static_cast<std::uint8_t>(x * 3 + seed * 8),
                                            static_cast<std::uint8_t>(y * 3 + seed * 16),
                                            static_cast<std::uint8_t>((x ^ y) + seed * 24)));
    return picture;
}

ImageList testImages(int count) {
    ImageList images;
    for (int i = 0; i < count; ++i) images.push_back(i == 0 ? Picture::blank() : patternPicture(i));
    return images;
}

Bytes writeToBytes(TestMenu& menu) {
    MemoryStream out;
    if (!writeMenuStream(out, *menu.library, *menu.groups, menu.images)) throw std::runtime_error("write failed");
    return out.bytes();
}

Bytes olderForm(const Bytes& current) {
    using namespace layout;
    const std::size_t pictures = current.at(kConfigAt + kConfigImageCount);
    Bytes older(layout::kOlderHeaderSize, 0);
    older[kHeaderRevision] = 1;
    auto append = [&](std::size_t from, std::size_t size) {
        const auto at = static_cast<std::uint32_t>(older.size());
        older.insert(older.end(), current.begin() + from, current.begin() + from + size);
        return at;
    };
    writeU32(older, kHeaderConfigOffset, append(kConfigAt, kConfigSize));
    for (std::size_t i = 0; i < 40; ++i) writeU32(older, headerProductOffset(i), append(productAt(i), kProductSize));
    for (std::size_t j = 0; j < pictures; ++j)
        writeU32(older, headerImageOffset(j), append(pictureAt(j), kPictureSize));
    writeU32(older, kHeaderGroupsOffset, append(groupsAt(pictures), kGroupsSize));
    refreshCrc(older, 0, layout::kOlderHeaderSize);
    return older;
}

void refreshCrc(Bytes& file, std::size_t offset, std::size_t size) {
    // The first two bytes hold the CRC itself, low byte first, and are left out of the sum: a
    // 332-byte header is summed over 330 bytes.
    const std::uint16_t crc = Utility_getCRC16(file.data() + offset + 2, static_cast<std::uint16_t>(size - 2));
    file[offset] = static_cast<std::uint8_t>(crc);
    file[offset + 1] = static_cast<std::uint8_t>(crc >> 8);
}

std::uint32_t readU32(const Bytes& file, std::size_t offset) {
    std::uint32_t value;
    std::memcpy(&value, file.data() + offset, 4);
    return value;
}

void writeU32(Bytes& file, std::size_t offset, std::uint32_t value) { std::memcpy(file.data() + offset, &value, 4); }

Bytes readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
