// SPDX-License-Identifier: MIT
// Whole processes, from the start of the executable to its end:
// - the window program until its window is painted once, against the
//   smallest Qt Widgets program built the same way (the ratio is the
//   figure: it leaves out what any Qt program pays);
// - one datasheet PDF written by silencer-cli.
// The window programs run on the offscreen platform with the desk screen
// and end after their first paint (SILENCER_QUIT_AFTER_FIRST_PAINT).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the command to its end; the wall time in seconds, or -1 when it
// could not start or did not end with status 0.
double run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

void set_window_environment() {
    setenv("QT_QPA_PLATFORM", SILENCER_DESK_SCREEN, 1);
    setenv("SILENCER_QUIT_AFTER_FIRST_PAINT", "1", 1);
}

void BM_ProgramStartUntilPainted(benchmark::State& state) {
    set_window_environment();
    for (auto _ : state) {
        const double s = run({SILENCER_PATH});
        if (s < 0) return state.SkipWithError("the program did not start and end cleanly");
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_ProgramStartUntilPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MinimalWindowStartUntilPainted(benchmark::State& state) {
    set_window_environment();
    for (auto _ : state) {
        const double s = run({MINIMAL_WINDOW_PATH});
        if (s < 0) return state.SkipWithError("the minimal program did not start and end cleanly");
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_MinimalWindowStartUntilPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The two in turn, so that a drift of the machine's speed falls on both;
// the counter is the mean ratio of the pairs.
void BM_StartRatioToMinimalWindow(benchmark::State& state) {
    set_window_environment();
    double ratios = 0;
    for (auto _ : state) {
        const double minimal = run({MINIMAL_WINDOW_PATH});
        const double program = run({SILENCER_PATH});
        if (minimal <= 0 || program < 0) return state.SkipWithError("a program did not start and end cleanly");
        ratios += program / minimal;
        state.SetIterationTime(program);
    }
    state.counters["ratio"] = ratios / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartRatioToMinimalWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DatasheetProcess(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "silencer-process-bench";
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "blx.pdf").string();
    for (auto _ : state) {
        const double s = run({SILENCER_CLI_PATH, "datasheet", "blx", "--flow", "5000", "--variant", "0", "--width", "600", "--height",
                              "600", "--length", "1000", "--out", out});
        if (s < 0) return state.SkipWithError("silencer-cli datasheet failed");
        state.SetIterationTime(s);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DatasheetProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
