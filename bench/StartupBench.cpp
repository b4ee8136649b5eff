// Process start to the first paint of the window: the editor beside its anchor, an empty Qt main
// window of the same size with a File and a Help menu, run the same way, in turn, in the same run.
// On the offscreen platform, and on the X server of DISPLAY as well when one is set. The ratios
// are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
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

void StartUp(benchmark::State& state, const char* probe, const char* platform) {
    const std::string path = std::string(VATCRAFT_PROBE_DIR) + "/" + probe;
    for (auto _ : state)
        if (!runProbe(path, platform)) state.SkipWithError("the probe did not paint its window");
}

// Prints the usual table, then each platform's editor time over its anchor's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const char* platform : {"offscreen", "xcb"}) {
            const auto editor = times_.find(std::string("StartUp/") + "Vatcraft_" + platform);
            const auto anchor = times_.find(std::string("StartUp/") + "Anchor_" + platform);
            if (editor == times_.end() || anchor == times_.end() || anchor->second <= 0) continue;
            std::printf("%-10s Vatcraft %6.1f ms   anchor %6.1f ms   ratio %.2f\n", platform, editor->second,
                        anchor->second, editor->second / anchor->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<const char*> platforms = {"offscreen"};
    if (std::getenv("DISPLAY") != nullptr) platforms.push_back("xcb");
    for (const char* platform : platforms) {
        for (const auto& [name, probe] : {std::pair{"Anchor", "startup_probe_empty"}, std::pair{"Vatcraft", "startup_probe_vatcraft"}})
            benchmark::RegisterBenchmark((std::string("StartUp/") + name + "_" + platform).c_str(), StartUp, probe, platform)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(7)
                ->ReportAggregatesOnly(true)
                ->Iterations(5);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
