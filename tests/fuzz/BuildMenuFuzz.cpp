// Fuzz target: arbitrary bytes as the JSON of `cbrtool build`, through what build runs: the bounded
// reader and the conversion into the records, with a base menu to take pictures from. No input may
// escape as an exception or touch memory outside its place, and a menu that builds must write, read
// back, dump and build again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "MenuFiles.h"
#include "data/KP8Menus.h"
#include "data/MenuRules.h"
#include "file/MenuFile.h"
#include "tools/MenuBuild.h"
#include "tools/MenuDump.h"
#include "tools/MenuJsonReader.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

Bytes written(ProductLibrary& library, ProductGroups_Tag& groups, const ImageList& images) {
    MemoryStream out;
    check(writeMenuStream(out, library, groups, images));
    return out.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto* library = new ProductLibrary;
    static auto* groups = new ProductGroups_Tag;
    static const ImageList* base = new ImageList(testImages(3));
    BuildOptions options;
    options.basePictures = base;
    options.baseName = "'base.cbr'";

    const MenuJsonRead read = readMenuJson(std::span<const std::uint8_t>(data, size));
    check(read.ok != !read.error.empty());
    if (!read.ok) return 0;

    ImageList images;
    const BuildReport report = menuFromJson(read.json, *library, *groups, images, options);
    if (!report.errors.empty()) return 0;
    check(!images.empty() && images.size() <= static_cast<std::size_t>(kMaxImages));
    // The writer's own refusal, as build meets it before writing.
    if (isAnyGroupNameEmpty(*groups, LangEnglish, nullptr)) return 0;
    const Bytes first = written(*library, *groups, images);

    ImageList readBack;
    check(readMenuBytes(first.data(), first.size(), *library, *groups, readBack).ok);
    const std::string dump = menuToJson(*library, *groups, readBack, true).dump(2);
    const MenuJsonRead again = readMenuJson(std::span(reinterpret_cast<const std::uint8_t*>(dump.data()), dump.size()));
    check(again.ok);
    ImageList rebuilt;
    check(menuFromJson(again.json, *library, *groups, rebuilt).errors.empty());
    check(written(*library, *groups, rebuilt) == first);
    return 0;
}
