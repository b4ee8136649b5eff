// An operation beside its anchor, one after the other, pair after pair, so that the machine getting
// faster or slower meanwhile touches both alike: each time is the median of its runs, the ratio the
// median of the pairs' ratios. The lines are printed once the benchmarks are through.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

inline std::vector<std::string>& pairedLines() {
    static std::vector<std::string> lines;
    return lines;
}

// `nameWidth` and `anchorWidth`: the columns the two names take in the printed line.
template <typename Operation, typename Anchor>
void runInPairs(benchmark::State& state, const char* name, const char* anchorName, Operation operation, Anchor anchor,
                int nameWidth, int anchorWidth) {
    using Clock = std::chrono::steady_clock;
    const auto milliseconds = [](auto&& f) {
        const auto start = Clock::now();
        f();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> measured, anchored, ratios;
    for (auto _ : state) {
        const double m = milliseconds(operation);
        const double a = milliseconds(anchor);
        measured.push_back(m);
        anchored.push_back(a);
        ratios.push_back(m / a);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["ratio"] = median(ratios);
    char line[256];
    std::snprintf(line, sizeof line, "%-*s %8.3f ms   %-*s %8.3f ms   ratio %.2f   (medians of %zu pairs)", nameWidth,
                  name, median(measured), anchorWidth, anchorName, median(anchored), median(ratios), ratios.size());
    pairedLines().push_back(line);
}

inline void printPairedLines() {
    std::printf("\n");
    for (const std::string& line : pairedLines()) std::printf("%s\n", line.c_str());
}
