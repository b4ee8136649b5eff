// Process start to the first paint of the window: the editor beside its anchor, an empty Qt main
// window of the same size with a File and a Help menu, run the same way, in the same run. On the
// offscreen platform, and on the X server of DISPLAY as well when one is set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool runProbe(const std::string& path, const std::string& platform) {
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) variables.emplace_back(*e);
    variables.push_back("QT_QPA_PLATFORM=" + platform);
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", 0, 0);  // Qt's notices about the platform
    pid_t pid;
    const bool started = posix_spawn(&pid, path.c_str(), &quiet, nullptr, argv, env.data()) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!started) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double millisecondsOf(const std::string& path, const std::string& platform) {
    const auto start = std::chrono::steady_clock::now();
    if (!runProbe(path, platform)) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The anchor and the editor in turn, pair after pair, so that a machine getting faster or slower
// meanwhile touches both alike; the ratio is the median of the pairs' ratios.
void StartUp(benchmark::State& state, const char* platform) {
    const std::string dir = VATCRAFT_PROBE_DIR;
    std::vector<double> editor, anchor, ratios;
    for (auto _ : state) {
        const double a = millisecondsOf(dir + "/startup_probe_empty", platform);
        const double e = millisecondsOf(dir + "/startup_probe_vatcraft", platform);
        if (a <= 0 || e <= 0) {
            state.SkipWithError("a probe did not paint its window");
            return;
        }
        anchor.push_back(a);
        editor.push_back(e);
        ratios.push_back(e / a);
    }
    state.counters["vatcraft_ms"] = median(editor);
    state.counters["anchor_ms"] = median(anchor);
    state.counters["ratio"] = median(ratios);
    std::printf("%-10s Vatcraft %6.1f ms   anchor %6.1f ms   ratio %.2f   (medians of %zu pairs)\n", platform,
                median(editor), median(anchor), median(ratios), ratios.size());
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
    return 0;
}
