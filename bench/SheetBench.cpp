// The menu sheet of a full 40-picture menu beside `dump --pictures` of the same file, in pairs in
// the same run: the two commands run as cbrtool processes with standard output to /dev/null, and
// the two pages made from the loaded menu in this process. The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/KP8Menus.h"
#include "file/MenuFile.h"
#include "tools/MenuDump.h"
#include "tools/MenuSheet.h"

#include "PairedRuns.h"

extern char** environ;

namespace {

// Pictures like photos: smooth shapes (value noise on an 8-pixel lattice) with a grain of their
// own in every pixel, so that a PNG of one is neither tiny nor noise.
Picture photoLike(unsigned seed) {
    const auto hash = [seed](unsigned x, unsigned y, unsigned c) {
        unsigned h = seed * 0x9E3779B1u ^ x * 0x85EBCA77u ^ y * 0xC2B2AE3Du ^ c * 0x27D4EB2Fu;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        return (h ^ (h >> 12)) & 255u;
    };
    Picture p;
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x) {
            std::uint8_t channel[3];
            for (unsigned c = 0; c < 3; ++c) {
                const unsigned gx = static_cast<unsigned>(x) / 8, gy = static_cast<unsigned>(y) / 8;
                const double fx = (x % 8) / 8.0, fy = (y % 8) / 8.0;
                const double top = hash(gx, gy, c) * (1 - fx) + hash(gx + 1, gy, c) * fx;
                const double bottom = hash(gx, gy + 1, c) * (1 - fx) + hash(gx + 1, gy + 1, c) * fx;
                const double v = top * (1 - fy) + bottom * fy + (static_cast<double>(hash(x, y, c + 3)) - 128) / 16;
                channel[c] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
            }
            p.setPixel(x, y, Colour::opaque(channel[0], channel[1], channel[2]));
        }
    return p;
}

struct FullMenu {
    FullMenu() : library(std::make_unique<ProductLibrary>()), groups(std::make_unique<ProductGroups_Tag>()) {
        KP8Menus_loadDefaultLibrary(*library, *groups);
        images.push_back(Picture::blank());
        for (unsigned j = 1; j < kMaxImages; ++j) images.push_back(photoLike(j));
        for (int i = 0; i < kProductCount; ++i) library->products[i].imageIndex = static_cast<std::uint8_t>(i);
    }
    std::unique_ptr<ProductLibrary> library;
    std::unique_ptr<ProductGroups_Tag> groups;
    ImageList images;
};

// Runs cbrtool with `arguments`, standard output to /dev/null; false when it did not exit with 0.
bool runTool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), CBRTOOL_PATH);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string menuFile() {
    static const std::string path = [] {
        FullMenu menu;
        const std::string p =
            (std::filesystem::temp_directory_path() / ("vatcraft-sheet-bench-" + std::to_string(::getpid()) + ".cbr"))
                .string();
        if (!writeMenuFile(p, *menu.library, *menu.groups, menu.images).ok)
            std::fprintf(stderr, "cannot write %s\n", p.c_str());
        return p;
    }();
    return path;
}

void SheetCommand(benchmark::State& state) {
    const std::string file = menuFile();
    runInPairs(
        state, "cbrtool sheet FILE -", "cbrtool dump --pictures FILE",
        [&] {
            if (!runTool({"sheet", file, "-"})) state.SkipWithError("sheet failed");
        },
        [&] {
            if (!runTool({"dump", "--pictures", file})) state.SkipWithError("dump failed");
        },
        26, 26);
}
BENCHMARK(SheetCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(101);

// The page and the JSON text made from the same loaded menu, without the process around them.
void SheetPage(benchmark::State& state) {
    FullMenu menu;
    const SheetMenu shown{"menu.cbr", *menu.library, *menu.groups, menu.images};
    std::size_t pageSize = 0, dumpSize = 0;
    runInPairs(
        state, "menuSheet", "menuToJson(pixels).dump(2)", [&] { pageSize = menuSheet(shown, LangEnglish).size(); },
        [&] { dumpSize = menuToJson(*menu.library, *menu.groups, menu.images, true).dump(2).size(); }, 26, 26);
    state.counters["pageKB"] = static_cast<double>(pageSize) / 1024;
    state.counters["dumpKB"] = static_cast<double>(dumpSize) / 1024;
}
BENCHMARK(SheetPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(101);

class PairReporter : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        printPairedLines();
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove(menuFile());
    return 0;
}
