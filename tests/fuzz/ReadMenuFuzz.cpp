// Fuzz target: arbitrary bytes as a menu file. The reader must never touch memory outside its
// records, and whatever it accepts must write out and read back to the same records.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "MenuFiles.h"
#include "convert/Utf8Fields.h"
#include "data/KP8Menus.h"
#include "file/MenuFile.h"

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* library = new ProductLibrary;
    static auto* groups = new ProductGroups_Tag;
    static auto* again = new ProductLibrary;
    static auto* againGroups = new ProductGroups_Tag;
    KP8Menus_loadDefaultLibrary(*library, *groups);

    ImageList images;
    MemoryStream in(data, size);
    const Outcome outcome = readMenuStream(in, *library, *groups, images);
    check(images.size() <= static_cast<std::size_t>(kMaxImages));
    check(outcome.ok || !outcome.reason.empty());

    // Names from a file made elsewhere may hold anything; showing them must be safe.
    std::size_t characters = 0;
    for (const Product& p : library->products)
        for (const auto& name : p.name) characters += Utility_readNameField(name).size();
    for (const auto& language : groups->groupName)
        for (const auto& name : language) characters += Utility_readNameField(name).size();
    check(characters <= 10 * 40 * 58 + 10 * 8 * 28);

    if (!outcome.ok) return 0;
    check(!images.empty());

    MemoryStream out;
    const std::uint8_t countBefore = groups->groupCount;
    check(writeMenuStream(out, *library, *groups, images));
    check(groups->groupCount == countBefore);
    check(out.bytes().size() == layout::fileSize(images.size()));

    KP8Menus_loadDefaultLibrary(*again, *againGroups);
    ImageList imagesAgain;
    MemoryStream back(out.bytes());
    check(readMenuStream(back, *again, *againGroups, imagesAgain).ok);
    check(std::memcmp(again->products, library->products, sizeof library->products) == 0);
    check(std::memcmp(againGroups, groups, sizeof *groups) == 0);
    check(imagesAgain.size() == images.size());
    return 0;
}
