// What `cbrtool build` costs: for the largest real dump (a menu of 40 pictures, with --pictures)
// and for hostile inputs of the largest size build takes, the time to read the input beside the
// time build takes over it in the process (read, checked, made into the records and written to
// memory), and cbrtool build as a whole, its wall-clock time and peak memory measured from outside
// beside those of 'cbrtool --version'. Medians of repeated runs.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DistinctPictures.h"
#include "data/KP8Menus.h"
#include "file/MenuFile.h"
#include "tools/MenuBuild.h"
#include "tools/MenuDump.h"
#include "tools/MenuJsonReader.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Body>
double medianSeconds(int runs, Body body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        body();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return median(times);
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    bytes.resize(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)));
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + have, bytes.size() - have, static_cast<off_t>(have));
        if (got <= 0) break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(have);
    return bytes;
}

// What build does with the bytes, up to the menu in memory; false where it refuses them.
bool buildInProcess(const std::vector<std::uint8_t>& bytes) {
    static auto* library = new ProductLibrary;
    static auto* groups = new ProductGroups_Tag;
    const MenuJsonRead read = readMenuJson(bytes);
    if (!read.ok) return false;
    ImageList images;
    if (!menuFromJson(read.json, *library, *groups, images).errors.empty()) return false;
    MemoryStream out;
    return writeMenuStream(out, *library, *groups, images);
}

struct Process {
    double seconds = 0;
    long peakKilobytes = 0;
    int status = -1;
};

// cbrtool with `arguments`, measured by the probe from a small process of its own.
Process cbrtool(const std::string& arguments, int runs) {
    std::vector<double> times;
    Process p;
    for (int i = 0; i < runs; ++i) {
        const std::string command = std::string("'") + PEAK_PROBE_PATH + "' '" + CBRTOOL_PATH + "' " + arguments;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return p;
        double seconds = 0;
        long kilobytes = 0;
        int status = -1;
        if (std::fscanf(pipe, "%lf %ld %d", &seconds, &kilobytes, &status) != 3) status = -1;
        ::pclose(pipe);
        times.push_back(seconds);
        p.peakKilobytes = std::max(p.peakKilobytes, kilobytes);
        p.status = status;
    }
    p.seconds = median(times);
    return p;
}

// The largest menu there is to dump: 40 pictures, every name as long as its field takes.
std::string largestDump() {
    auto library = std::make_unique<ProductLibrary>();
    auto groups = std::make_unique<ProductGroups_Tag>();
    KP8Menus_loadDefaultLibrary(*library, *groups);
    for (Product& p : library->products)
        for (auto& name : p.name) std::fill(std::begin(name), std::end(name) - 1, 'W');
    return menuToJson(*library, *groups, distinctPictures(), true).dump(2) + "\n";
}

// Text of exactly the largest size build takes, made of `item` between `open` and `close`.
std::string filled(std::string open, const std::string& item, const std::string& close) {
    const std::size_t size = kMenuJsonLimits.bytes;
    while (open.size() + item.size() + close.size() <= size) open += item;
    open.append(size - open.size() - close.size(), ' ');
    return open + close;
}

}  // namespace

int main() {
    const std::size_t size = kMenuJsonLimits.bytes;
    std::string keys = "{\"header\": {";
    for (int k = 0; keys.size() < size - 40; ++k) keys += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":0";
    keys += "}}";
    keys.insert(keys.size() - 2, size - keys.size(), ' ');
    const std::pair<const char*, std::string> inputs[] = {
        {"largest dump (40 pictures, --pictures)", largestDump()},
        {"hostile: an object of keys", keys},
        {"hostile: nesting", std::string(size / 2, '[') + std::string(size / 2, ']')},
        {"hostile: an array of numbers", filled("[0", ",0", "]")},
        {"hostile: one string", filled("{\"header\": \"", "x", "\"}")},
        {"hostile: one string of \\u escapes", filled("{\"header\": \"", "\\u00e9", "\"}")},
    };

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vatcraft-bench-build-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string in = (folder / "in.json").string(), out = (folder / "out.cbr").string();
    const Process idle = cbrtool("--version", 11);
    std::printf("cbrtool --version: %.2f ms, peak %.1f MB\n\n", idle.seconds * 1e3, idle.peakKilobytes / 1024.0);
    std::printf("%-40s %9s %10s %12s %10s %16s\n", "input", "bytes", "read", "build", "status", "cbrtool build");
    for (const auto& [name, text] : inputs) {
        std::ofstream(in, std::ios::binary) << text;
        const double read = medianSeconds(101, [&] { readFile(in); });
        const std::vector<std::uint8_t> bytes = readFile(in);
        bool built = false;
        const double build = medianSeconds(21, [&] { built = buildInProcess(bytes); });
        const Process tool = cbrtool("build '" + in + "' '" + out + "'", 11);
        std::printf(
            "%-40s %9zu %7.2f ms %9.2f ms %10s %7.2f ms, peak %.1f MB (%.1f above --version, %.1f x the input)\n", name,
            text.size(), read * 1e3, build * 1e3, built ? "built" : "refused", tool.seconds * 1e3,
            tool.peakKilobytes / 1024.0, (tool.peakKilobytes - idle.peakKilobytes) / 1024.0,
            (tool.peakKilobytes - idle.peakKilobytes) * 1024.0 / double(text.size()));
    }
    std::filesystem::remove_all(folder);
    return 0;
}
