// Cold start of the desktop program: from spawning the built blockpuzzle (dummy video driver,
// BP_EXIT_AFTER_FRAMES=1, BP_PRINT_STARTUP=1) to its first presented frame, and the process's
// peak resident memory. Goals: at most 100 ms and 40 MB. Figures only.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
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

extern char** environ;

namespace {

std::string g_program;
std::string g_prefsHome;

struct Run {
    bool ok = false;
    double untilFirstFrameMs = 0;  // measured here: spawn to the "first-frame-ms" line
    double selfReportedMs = 0;     // the program's own figure (from its static initialisation)
    double peakRssMb = 0;
    int status = 0;
};

std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    auto overridden = [](const std::string& s) {
        for (const char* k : {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "BP_EXIT_AFTER_FRAMES=", "BP_PRINT_STARTUP=", "XDG_DATA_HOME="})
            if (s.rfind(k, 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) env.emplace_back(*e);
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("BP_EXIT_AFTER_FRAMES=1");
    env.push_back("BP_PRINT_STARTUP=1");
    // The player's own preferences stay untouched.
    env.push_back("XDG_DATA_HOME=" + g_prefsHome);
    return env;
}

Run SpawnOnce() {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string prog = g_program;
    char* argv[] = {prog.data(), nullptr};

    pid_t pid = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        std::fprintf(stderr, "bench_coldstart: cannot start %s: %s\n", prog.c_str(), std::strerror(rc));
        return run;
    }

    std::string text;
    char buf[256];
    bool seen = false;
    for (;;) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (!seen && text.find("first-frame-ms=") != std::string::npos && text.find('\n', text.find("first-frame-ms=")) != std::string::npos) {
            seen = true;
            run.untilFirstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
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
        state.SetIterationTime(r.untilFirstFrameMs / 1000.0);
        first += r.untilFirstFrameMs;
        self += r.selfReportedMs;
        rss = std::max(rss, r.peakRssMb);
        ++good;
    }
    if (good == 0) return;
    state.counters["first_frame_ms"] = first / good;
    state.counters["self_reported_ms"] = self / good;
    state.counters["peak_rss_MB"] = rss;
    state.counters["share_of_100ms"] = first / good / 100.0;
    state.counters["share_of_40MB"] = rss / 40.0;
}

std::string ProgramBeside(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return (self.parent_path() / "blockpuzzle").string();
}

}  // namespace

int main(int argc, char** argv) {
    g_program = ProgramBeside(argv[0]);
    if (access(g_program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_coldstart: %s not found; build the blockpuzzle target first\n", g_program.c_str());
        return 1;
    }
    char tmpl[] = "/tmp/bp_coldstart_XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::perror("bench_coldstart: mkdtemp");
        return 1;
    }
    g_prefsHome = tmpl;
    std::printf("program: %s\n", g_program.c_str());
    SpawnOnce();  // warms the page cache, as a second launch of an installed game would find it
    benchmark::RegisterBenchmark("BM_ColdStart", BM_ColdStart)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_prefsHome, ec);
    return 0;
}
