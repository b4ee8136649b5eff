// Process start to the main window shown: the editor beside an empty Qt main window built the
// same way. Both run on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool runProbe(const std::string& path) {
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartUp(benchmark::State& state, const char* probe) {
    const std::string path = std::string(VATCRAFT_PROBE_DIR) + "/" + probe;
    for (auto _ : state)
        if (!runProbe(path)) state.SkipWithError("the probe did not show its window");
}

}  // namespace

BENCHMARK_CAPTURE(StartUp, EmptyQtMainWindow, "startup_probe_empty")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(StartUp, VatcraftMainWindow, "startup_probe_vatcraft")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
