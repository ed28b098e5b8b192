// Cold start of the desktop program: from spawning the built blockpuzzle (dummy video driver,
// BP_EXIT_AFTER_FRAMES=1, BP_PRINT_STARTUP=1) to its first presented frame, and the process's
// peak resident memory. Goals: at most 100 ms and 40 MB. Figures only.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

std::string g_program;
// Must be set before the first spawn, since ChildEnvironment passes it on as the child's data
// home.
std::string g_prefsHome;

struct Run {
    bool ok = false;
    double untilFirstFrameMs = 0;  // measured here: spawn to the "first-frame-ms" line
    double selfReportedMs = 0;     // the program's own figure (from its static initialisation)
    double peakRssMb = 0;
    int status = 0;
};

std::vector<std::string> ChildEnvironment() {
    // The inherited entries go first, because with two entries of one name the child's getenv
    // would normally find the earlier one. The "=" in each prefix limits the match to exactly that
    // variable.
    std::vector<std::string> env = bench::EnvironmentWithout(
        {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "BP_EXIT_AFTER_FRAMES=", "BP_PRINT_STARTUP=", "XDG_DATA_HOME="});
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("BP_EXIT_AFTER_FRAMES=1");
    env.push_back("BP_PRINT_STARTUP=1");
    // The player's own preferences stay untouched.
    env.push_back("XDG_DATA_HOME=" + g_prefsHome);
    return env;
}

// Runs the program once, from spawn to exit. Each early or failed end leaves ok false, so callers
// must test it before using the figures.
Run SpawnOnce() {
    Run run;
    pid_t pid = 0;
    int out = -1;
    const auto t0 = std::chrono::steady_clock::now();
    if (const int rc = bench::SpawnWithPipe(g_program, ChildEnvironment(), &pid, &out); rc != 0) {
        std::fprintf(stderr, "bench_coldstart: cannot start %s: %s\n", g_program.c_str(), std::strerror(rc));
        return run;
    }

    std::string text;
    char buf[256];
    bool seen = false;
    // Reading goes on to end of file even after the line was seen, so the child cannot block on a
    // full pipe; a read error ends the loop too.
    for (;;) {
        const ssize_t n = read(out, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        // A read may end in the middle of the line, say "first-frame-ms=4" and then "2.0" with the
        // newline, so the marker counts only once a newline follows it. The clock is thus taken
        // once, at the first complete line.
        if (!seen && text.find("first-frame-ms=") != std::string::npos && text.find('\n', text.find("first-frame-ms=")) != std::string::npos) {
            seen = true;
            run.untilFirstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
    }
    close(out);

    int status = 0;
    rusage usage{};
    // wait4 reaps the child and gives the usage of this child alone; getrusage with
    // RUSAGE_CHILDREN would give the largest peak among all children waited for so far.
    wait4(pid, &status, 0, &usage);
    run.status = status;
    run.peakRssMb = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    const size_t at = text.find("first-frame-ms=");
    if (seen && at != std::string::npos) run.selfReportedMs = std::atof(text.c_str() + at + std::strlen("first-frame-ms="));
    run.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void BM_ColdStart(benchmark::State& state) {
    double first = 0, self = 0, rss = 0;
    int good = 0;
    for (auto _ : state) {
        const Run r = SpawnOnce();
        if (!r.ok) {
            state.SkipWithError("blockpuzzle did not present a frame and exit cleanly");
            break;
        }
        // Google Benchmark expects seconds here: 80 ms is passed as 0.08.
        state.SetIterationTime(r.untilFirstFrameMs / 1000.0);
        first += r.untilFirstFrameMs;
        self += r.selfReportedMs;
        rss = std::max(rss, r.peakRssMb);
        ++good;
    }
    // Avoids dividing by zero when the very first run failed.
    if (good == 0) return;
    state.counters["first_frame_ms"] = first / good;
    state.counters["self_reported_ms"] = self / good;
    // The largest peak of the runs, not their mean as for the two times.
    state.counters["peak_rss_MB"] = rss;
    // An average of 85 ms gives 0.85; above 1 the goal is missed.
    state.counters["share_of_100ms"] = first / good / 100.0;
    state.counters["share_of_40MB"] = rss / 40.0;
}


}  // namespace

int main(int argc, char** argv) {
    g_program = bench::ProgramBeside("blockpuzzle");
    if (access(g_program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_coldstart: %s not found; build the blockpuzzle target first\n", g_program.c_str());
        return 1;
    }
    g_prefsHome = bench::MakeTempHome("bench_coldstart");
    if (g_prefsHome.empty()) return 1;
    std::printf("program: %s\n", g_program.c_str());
    SpawnOnce();  // warms the page cache, as a second launch of an installed game would find it
    // Manual time keeps the child's exit and the wait for it out of the result. The count is
    // fixed, so a benchmark run makes ten launches at most.
    benchmark::RegisterBenchmark("BM_ColdStart", BM_ColdStart)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_prefsHome, ec);
    return 0;
}
