// Process start to the first paint of the window: the editor beside its anchor, an empty Qt main
// window of the same size with a File and a Help menu, run the same way, in the same run; and the
// anchor that also draws the editor's first-paint text, the least that text costs. On the
// offscreen platform, and on the X server of DISPLAY as well when one is set.
//
// The budget: the editor's first paint within 1.35 times the empty window's offscreen and 1.25
// times on an X server. Above it, the program says so and ends with status 1.
//
// Each probe reports the moment its first paint is through; the time counted runs from just
// before the process is spawned to that moment, so the process's exit and the wait for it (which
// on a virtual machine can take milliseconds of waking an idle processor) are not counted.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Milliseconds from the spawn to the probe's first paint; -1 when it did not paint.
double millisecondsToFirstPaint(const std::string& path, const std::string& platform) {
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) variables.emplace_back(*e);
    variables.push_back("QT_QPA_PLATFORM=" + platform);
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    int report[2];
    if (pipe(report) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 1);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    posix_spawn_file_actions_addclose(&actions, report[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // Qt's notices about the platform
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // The machine settles first: the freeing of the last probe's memory went on after its exit and
    // slowed whichever probe came next.
    usleep(100000);
    const long long start = monotonicNanoseconds();
    pid_t pid;
    const bool started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, env.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    std::string line;
    char buffer[64];
    for (ssize_t n; started && (n = read(report[0], buffer, sizeof buffer)) > 0;) line.append(buffer, size_t(n));
    close(report[0]);
    if (!started) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line.empty()) return -1;
    return double(std::strtoll(line.c_str(), nullptr, 10) - start) / 1e6;
}

// The most the editor may take beside the empty window, by platform.
const std::map<std::string, double> kBudget = {{"offscreen", 1.35}, {"xcb", 1.25}};
// Each platform's median ratio, as measured.
std::map<std::string, double> measured;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The three in turn, round after round, so that a machine getting faster or slower meanwhile
// touches them alike; each ratio is the median of the rounds' ratios.
void StartUp(benchmark::State& state, const char* platform) {
    const std::string dir = VATCRAFT_PROBE_DIR;
    std::vector<double> editor, anchor, text, ratios, textRatios;
    for (auto _ : state) {
        const double a = millisecondsToFirstPaint(dir + "/startup_probe_empty", platform);
        const double t = millisecondsToFirstPaint(dir + "/startup_probe_text", platform);
        const double e = millisecondsToFirstPaint(dir + "/startup_probe_vatcraft", platform);
        if (a <= 0 || e <= 0 || t <= 0) {
            state.SkipWithError("a probe did not paint its window");
            return;
        }
        anchor.push_back(a);
        editor.push_back(e);
        text.push_back(t);
        ratios.push_back(e / a);
        textRatios.push_back(t / a);
    }
    state.counters["vatcraft_ms"] = median(editor);
    state.counters["anchor_ms"] = median(anchor);
    state.counters["ratio"] = median(ratios);
    state.counters["text_only_ratio"] = median(textRatios);
    state.counters["budget"] = kBudget.at(platform);
    measured[platform] = median(ratios);
    std::printf(
        "%-10s Vatcraft %6.1f ms   anchor %6.1f ms   ratio %.2f   | the anchor drawing the editor's text %6.1f ms, "
        "ratio %.2f   (medians of %zu rounds)\n",
        platform, median(editor), median(anchor), median(ratios), median(text), median(textRatios), ratios.size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<const char*> platforms = {"offscreen"};
    if (std::getenv("DISPLAY") != nullptr) platforms.push_back("xcb");
    for (const char* platform : platforms)
        benchmark::RegisterBenchmark((std::string("StartUp/") + platform).c_str(), StartUp, platform)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(31);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    int status = 0;
    for (const char* platform : platforms) {
        const auto found = measured.find(platform);
        const double budget = kBudget.at(platform);
        if (found == measured.end()) {
            std::printf("%-10s NOT MEASURED (budget ratio %.2f)\n", platform, budget);
            status = 1;
        } else if (found->second > budget) {
            std::printf("%-10s ratio %.2f ABOVE THE BUDGET of %.2f\n", platform, found->second, budget);
            status = 1;
        } else {
            std::printf("%-10s ratio %.2f within the budget of %.2f\n", platform, found->second, budget);
        }
    }
    return status;
}
