// Reading and writing a full 40-picture menu file, through memory and through the disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "data/KP8Menus.h"
#include "file/MenuFile.h"

namespace {

struct FullMenu {
    FullMenu() : library(std::make_unique<ProductLibrary>()), groups(std::make_unique<ProductGroups_Tag>()) {
        KP8Menus_loadDefaultLibrary(*library, *groups);
        for (int i = 0; i < kMaxImages; ++i) {
            Picture p;
            for (int y = 0; y < kIconSide; ++y)
                for (int x = 0; x < kIconSide; ++x)
                    p.setPixel(x, y, Colour::opaque(static_cast<std::uint8_t>(x * 3 + i), static_cast<std::uint8_t>(y * 3),
                                                    static_cast<std::uint8_t>(i * 6)));
            images.push_back(p);
        }
    }
    std::unique_ptr<ProductLibrary> library;
    std::unique_ptr<ProductGroups_Tag> groups;
    ImageList images;
};

std::string scratchFile() {
    return (std::filesystem::temp_directory_path() / ("vatcraft-bench-" + std::to_string(::getpid()) + ".cbr")).string();
}

void WriteToMemory(benchmark::State& state) {
    FullMenu menu;
    for (auto _ : state) {
        MemoryStream out;
        benchmark::DoNotOptimize(writeMenuStream(out, *menu.library, *menu.groups, menu.images));
    }
    state.SetBytesProcessed(state.iterations() * 421158);
}
BENCHMARK(WriteToMemory)->Unit(benchmark::kMillisecond);

void ReadFromMemory(benchmark::State& state) {
    FullMenu menu;
    MemoryStream out;
    writeMenuStream(out, *menu.library, *menu.groups, menu.images);
    FullMenu target;
    for (auto _ : state) {
        MemoryStream in(out.bytes());
        benchmark::DoNotOptimize(readMenuStream(in, *target.library, *target.groups, target.images).ok);
    }
    state.SetBytesProcessed(state.iterations() * 421158);
}
BENCHMARK(ReadFromMemory)->Unit(benchmark::kMillisecond);

// The whole save as the editor does it: temporary file, flush to the disk, rename.
void SaveFile(benchmark::State& state) {
    FullMenu menu;
    const std::string path = scratchFile();
    for (auto _ : state) {
        if (!writeMenuFile(path, *menu.library, *menu.groups, menu.images).ok) state.SkipWithError("save failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(SaveFile)->Unit(benchmark::kMillisecond);

void OpenFile(benchmark::State& state) {
    FullMenu menu;
    const std::string path = scratchFile();
    writeMenuFile(path, *menu.library, *menu.groups, menu.images);
    FullMenu target;
    for (auto _ : state) {
        if (!readMenuFile(path, *target.library, *target.groups, target.images).ok) state.SkipWithError("open failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(OpenFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
