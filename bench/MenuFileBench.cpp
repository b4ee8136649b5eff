// Reading and writing a full 40-picture menu file, each beside its raw anchor on the same bytes in
// the same run: a memcpy for writing to memory, a plain read for opening (in pairs), a plain write,
// fsync and rename for saving (in pairs). The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DistinctPictures.h"
#include "data/KP8Menus.h"
#include "file/MenuFile.h"

#include "PairedRuns.h"

namespace {

struct FullMenu {
    FullMenu()
        : library(std::make_unique<ProductLibrary>()),
          groups(std::make_unique<ProductGroups_Tag>()),
          images(distinctPictures()) {
        KP8Menus_loadDefaultLibrary(*library, *groups);
    }
    std::vector<std::uint8_t> bytes() {
        MemoryStream out;
        writeMenuStream(out, *library, *groups, images);
        return out.bytes();
    }
    std::unique_ptr<ProductLibrary> library;
    std::unique_ptr<ProductGroups_Tag> groups;
    ImageList images;
};

// Scratch files in the working folder: the disk a menu is saved to, not a memory file system.
std::string scratchFile(const char* what) {
    return (std::filesystem::current_path() /
            (std::string(".vatcraft-bench-") + what + "-" + std::to_string(::getpid()) + ".cbr"))
        .string();
}

void WriteToMemory(benchmark::State& state) {
    FullMenu menu;
    for (auto _ : state) {
        MemoryStream out;
        benchmark::DoNotOptimize(writeMenuStream(out, *menu.library, *menu.groups, menu.images));
    }
}
BENCHMARK(WriteToMemory)->Unit(benchmark::kMillisecond);

void WriteToMemory_Anchor_memcpy(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = FullMenu().bytes();
    for (auto _ : state) {
        std::vector<std::uint8_t> copy(bytes.size());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(WriteToMemory_Anchor_memcpy)->Unit(benchmark::kMillisecond);

void ReadFromMemory(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = FullMenu().bytes();
    FullMenu target;
    for (auto _ : state) {
        MemoryStream in(bytes);
        benchmark::DoNotOptimize(readMenuStream(in, *target.library, *target.groups, target.images).ok);
    }
}
BENCHMARK(ReadFromMemory)->Unit(benchmark::kMillisecond);

// The whole save as the editor does it (temporary file, flush to the disk, rename, flush of the
// folder) beside a plain write, fsync and rename of the same bytes.
void SaveFile(benchmark::State& state) {
    FullMenu menu;
    const std::vector<std::uint8_t> bytes = menu.bytes();
    const std::string path = scratchFile("save");
    const std::string raw = scratchFile("raw");
    const std::string temporary = raw + ".new";
    runInPairs(
        state, "SaveFile", "writeFsyncRename",
        [&] {
            if (!writeMenuFile(path, *menu.library, *menu.groups, menu.images).ok) state.SkipWithError("save failed");
        },
        [&] {
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                            ::fsync(fd) == 0;
            if (fd >= 0) ::close(fd);
            if (!ok || ::rename(temporary.c_str(), raw.c_str()) != 0) state.SkipWithError("raw save failed");
        },
        16, 18);
    std::filesystem::remove(path);
    std::filesystem::remove(raw);
}
BENCHMARK(SaveFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(401);

// Opening the file as the editor does it beside a plain read of its bytes.
void OpenFile(benchmark::State& state) {
    FullMenu menu;
    const std::string path = scratchFile("open");
    writeMenuFile(path, *menu.library, *menu.groups, menu.images);
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    FullMenu target;
    runInPairs(
        state, "OpenFile", "read",
        [&] {
            if (!readMenuFile(path, *target.library, *target.groups, target.images).ok)
                state.SkipWithError("open failed");
        },
        [&] {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            const bool ok = fd >= 0 && ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
            if (fd >= 0) ::close(fd);
            if (!ok) state.SkipWithError("raw read failed");
            benchmark::DoNotOptimize(bytes.data());
        },
        16, 18);
    std::filesystem::remove(path);
}
BENCHMARK(OpenFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4001);

// Prints the usual table, then each operation's time over its anchor's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        printPairedLines();
        for (const auto& [name, time] : times_) {
            const std::size_t cut = name.find("_Anchor_");
            if (cut == std::string::npos) continue;
            const auto measured = times_.find(name.substr(0, cut));
            if (measured == times_.end() || time <= 0) continue;
            std::printf("%-16s %8.3f ms   %-18s %8.3f ms   ratio %.2f\n", measured->first.c_str(), measured->second,
                        name.substr(cut + 8).c_str(), time, measured->second / time);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
