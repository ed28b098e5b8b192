// The desktop program as a process, against the bare SDL program (bare_sdl) measured in the same
// run, so that the ratios compare across machines:
//   BM_IdleCpu/dummy   CPU share of a core while the play screen sits idle (dummy video driver)
//   BM_IdleCpu/x11     the same on the X display in $DISPLAY (skipped without one); x11_music_off
//                      with the music switched off, so that nothing is heard
//   BM_StartToMenu     spawn to the first presented frame of the main scene (medians of runs
//                      taken in turn, the ratio's least and most, the time before main)
//   BM_Exit            SIGTERM to the process gone
//   BM_PeakRss         the most resident memory over 13 s of menu and play (dummy drivers)
//   BM_SharedLibraries shared objects mapped once the play screen has settled
//   BM_AudioWakeups    wake-ups a second of the audio device's thread on the idle play screen
//                      with the music switched off (the bare program has none)
// Each reports the game's figure, the bare program's and their ratio; where the bare figure is 0
// only the two figures. Figures only.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

std::string g_game, g_bare, g_prefsHome, g_musicOffHome;
constexpr double kSettleSeconds = 4;   // the first game starts by itself and settles
constexpr double kMeasureSeconds = 3;

struct Child {
    pid_t pid = 0;
    int out = -1;
    Clock::time_point started;
    std::string text;

    // Reads stdout until `marker` has been printed (line complete) or the child ends; the time
    // since spawn in ms, or a negative value.
    double WaitFor(const std::string& marker, double timeoutMs = 10000) {
        for (;;) {
            const size_t at = text.find(marker);
            if (at != std::string::npos && text.find('\n', at) != std::string::npos) return Ms(Clock::now() - started).count();
            pollfd p{out, POLLIN, 0};
            const double left = timeoutMs - Ms(Clock::now() - started).count();
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return -1;
            char buf[512];
            const ssize_t n = read(out, buf, sizeof buf);
            if (n <= 0) return -1;
            text.append(buf, static_cast<size_t>(n));
        }
    }
    // CPU time of every thread, in nanoseconds from the scheduler (finer than clock ticks).
    double CpuSeconds() const {
        double total = 0;
        std::error_code ec;
        for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
            std::ifstream f(task.path() / "schedstat");
            double ns = 0;
            if (f >> ns) total += ns / 1e9;
        }
        return total;
    }
    // A figure of /proc/<pid>/status ("VmHWM:" in kB), or -1.
    double Status(const std::string& field) const {
        std::ifstream f("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(f, line))
            if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + field.size());
        return -1;
    }
    // Distinct shared objects in the process's mappings.
    int SharedLibraries() const {
        std::ifstream f("/proc/" + std::to_string(pid) + "/maps");
        std::vector<std::string> seen;
        std::string line;
        while (std::getline(f, line)) {
            const size_t slash = line.find('/');
            if (slash == std::string::npos || line.find(".so", slash) == std::string::npos) continue;
            const std::string path = line.substr(slash);
            if (std::find(seen.begin(), seen.end(), path) == seen.end()) seen.push_back(path);
        }
        return static_cast<int>(seen.size());
    }
    // Context switches so far of the threads whose name starts with `prefix`.
    double Switches(const std::string& prefix) const {
        double total = 0;
        std::error_code ec;
        for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
            std::string name;
            std::getline(std::ifstream(task.path() / "comm"), name);
            if (name.rfind(prefix, 0) != 0) continue;
            std::ifstream f(task.path() / "status");
            std::string line;
            while (std::getline(f, line))
                if (line.find("ctxt_switches:") != std::string::npos) total += std::atof(line.c_str() + line.find(':') + 1);
        }
        return total;
    }
    // SIGTERM (SDL turns it into a quit event); ms until the process is gone.
    double Stop() {
        const auto t0 = Clock::now();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        close(out);
        return Ms(Clock::now() - t0).count();
    }
};

Child Spawn(const std::string& program, const std::string& video, const std::string& home = g_prefsHome) {
    std::vector<std::string> env = bench::EnvironmentWithout({"SDL_", "BP_", "XDG_DATA_HOME="});
    env.push_back("SDL_VIDEODRIVER=" + video);
    env.push_back("SDL_AUDIODRIVER=dummy");
    if (video == "dummy") env.push_back("SDL_RENDER_DRIVER=software");
    env.push_back("BP_PRINT_STARTUP=1");
    env.push_back("XDG_DATA_HOME=" + home);
    Child c;
    c.started = Clock::now();
    bench::SpawnWithPipe(program, std::move(env), &c.pid, &c.out);
    return c;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// CPU share of one core over the measuring window, after the program settled.
double IdleShare(const std::string& program, const std::string& video, const std::string& ready, double settle,
                 const std::string& home) {
    Child c = Spawn(program, video, home);
    if (!c.pid || c.WaitFor(ready) < 0) {
        if (c.pid) c.Stop();
        return -1;
    }
    Sleep(settle);
    const double a = c.CpuSeconds();
    Sleep(kMeasureSeconds);
    const double b = c.CpuSeconds();
    c.Stop();
    return (b - a) / kMeasureSeconds;
}

void Ratio(benchmark::State& state, const char* name, double game, double bare) {
    state.counters[std::string("game_") + name] = game;
    state.counters[std::string("bare_") + name] = bare;
    if (bare > 0) state.counters["ratio_to_bare"] = game / bare;
}

void BM_IdleCpu(benchmark::State& state, std::string video, std::string home) {
    if (video != "dummy" && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under an X server (xvfb-run) for this row");
        return;
    }
    double game = 0, bare = 0;
    for (auto _ : state) {
        game = IdleShare(g_game, video, "scene-ms=MainScene", kSettleSeconds, home);
        bare = IdleShare(g_bare, video, "first-frame-ms=", 1, home);
        if (game < 0 || bare < 0) {
            state.SkipWithError("a program did not start");
            return;
        }
        state.SetIterationTime(kMeasureSeconds);
    }
    // Percent of a core, as top shows it.
    Ratio(state, "cpu_percent", game * 100, bare * 100);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The figure a program printed after `marker` (its own time since its static initialisation).
double PrintedAfter(const std::string& text, const std::string& marker) {
    const size_t at = text.find(marker);
    return at == std::string::npos ? -1 : std::atof(text.c_str() + at + marker.size());
}

// Game and bare program started in turn, each run's ratio taken from the pair, so that the
// machine's load at that moment weighs on both. Medians, with the ratio's least and most, and
// each program's time before its static initialisation (exec, loading and relocating its shared
// libraries): the spawn-to-first-frame time less the figure it printed.
void BM_StartToMenu(benchmark::State& state) {
    std::vector<double> game, bare, ratio, gameBefore, bareBefore;
    for (auto _ : state) {
        Child g = Spawn(g_game, "dummy");
        const double gFirst = g.pid ? g.WaitFor("first-frame-ms=") : -1;
        const double gm = gFirst >= 0 ? g.WaitFor("scene-ms=MainScene") : -1;
        if (g.pid) g.Stop();
        Child b = Spawn(g_bare, "dummy");
        const double bm = b.pid ? b.WaitFor("first-frame-ms=") : -1;
        if (b.pid) b.Stop();
        if (gm < 0 || bm < 0) {
            state.SkipWithError("a program did not start");
            return;
        }
        state.SetIterationTime(gm / 1000);
        game.push_back(gm);
        bare.push_back(bm);
        ratio.push_back(gm / bm);
        gameBefore.push_back(gFirst - PrintedAfter(g.text, "first-frame-ms="));
        bareBefore.push_back(bm - PrintedAfter(b.text, "first-frame-ms="));
    }
    Ratio(state, "ms", Median(game), Median(bare));
    state.counters["ratio_to_bare"] = Median(ratio);
    state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
    state.counters["game_before_main_ms"] = Median(gameBefore);
    state.counters["bare_before_main_ms"] = Median(bareBefore);
}

void BM_Exit(benchmark::State& state) {
    double game = 0, bare = 0;
    int n = 0;
    for (auto _ : state) {
        Child g = Spawn(g_game, "dummy");
        if (!g.pid || g.WaitFor("scene-ms=MainScene") < 0) {
            if (g.pid) g.Stop();
            state.SkipWithError("blockpuzzle did not start");
            return;
        }
        Sleep(1);
        const double gm = g.Stop();
        Child b = Spawn(g_bare, "dummy");
        if (!b.pid || b.WaitFor("first-frame-ms=") < 0) {
            if (b.pid) b.Stop();
            state.SkipWithError("bare_sdl did not start");
            return;
        }
        const double bm = b.Stop();
        state.SetIterationTime(gm / 1000);
        game += gm;
        bare += bm;
        ++n;
    }
    Ratio(state, "ms", game / n, bare / n);
}

constexpr double kPeakRssSeconds = 13;  // the menu, the first game starting by itself, and play

// The game and the bare program, each started on the dummy driver and waited for until it shows
// its first screen; false (the run marked failed, both stopped) when one of them does not start.
bool StartSideBySide(benchmark::State& state, Child& g, Child& b) {
    g = Spawn(g_game, "dummy");
    b = Spawn(g_bare, "dummy");
    if (g.pid && b.pid && g.WaitFor("scene-ms=MainScene") >= 0 && b.WaitFor("first-frame-ms=") >= 0) return true;
    if (g.pid) g.Stop();
    if (b.pid) b.Stop();
    state.SkipWithError("a program did not start");
    return false;
}

void BM_PeakRss(benchmark::State& state) {
    double game = 0, bare = 0;
    for (auto _ : state) {
        Child g, b;
        if (!StartSideBySide(state, g, b)) return;
        Sleep(kPeakRssSeconds - Ms(Clock::now() - g.started).count() / 1000);
        game = g.Status("VmHWM:") / 1024;
        bare = b.Status("VmHWM:") / 1024;
        g.Stop();
        b.Stop();
        state.SetIterationTime(kPeakRssSeconds);
    }
    Ratio(state, "MiB", game, bare);
}

void BM_SharedLibraries(benchmark::State& state) {
    int game = 0, bare = 0;
    for (auto _ : state) {
        Child g, b;
        if (!StartSideBySide(state, g, b)) return;
        Sleep(kSettleSeconds);
        game = g.SharedLibraries();
        bare = b.SharedLibraries();
        g.Stop();
        b.Stop();
        state.SetIterationTime(kSettleSeconds);
    }
    Ratio(state, "libraries", game, bare);
}

void BM_AudioWakeups(benchmark::State& state) {
    double game = 0;
    for (auto _ : state) {
        Child g = Spawn(g_game, "dummy", g_musicOffHome);
        if (!g.pid || g.WaitFor("scene-ms=MainScene") < 0) {
            if (g.pid) g.Stop();
            state.SkipWithError("blockpuzzle did not start");
            return;
        }
        Sleep(kSettleSeconds);
        const double a = g.Switches("SDLAudio");
        Sleep(kMeasureSeconds);
        game = (g.Switches("SDLAudio") - a) / kMeasureSeconds;
        g.Stop();
        state.SetIterationTime(kMeasureSeconds);
    }
    Ratio(state, "per_second", game, 0);
}

}  // namespace

int main(int argc, char** argv) {
    g_game = bench::ProgramBeside("blockpuzzle");
    g_bare = bench::ProgramBeside("bare_sdl");
    if (!bench::ProgramsBuilt("bench_process", {g_game, g_bare})) return 1;
    g_prefsHome = bench::MakeTempHome("bench_process");
    g_musicOffHome = bench::MakeTempHome("bench_process_music_off");
    if (g_prefsHome.empty() || g_musicOffHome.empty()) return 1;
    bench::WriteRewardCollectedPrefs(g_prefsHome);
    // The stored switch reads 0 for on and 1 for off.
    bench::WriteRewardCollectedPrefs(g_musicOffHome, "<int key=\"isMusicEnabled\" value=\"1\"/>");
    benchmark::RegisterBenchmark("BM_IdleCpu/dummy", BM_IdleCpu, std::string("dummy"), g_prefsHome)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_IdleCpu/x11", BM_IdleCpu, std::string("x11"), g_prefsHome)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    // Nothing is heard: the audio device sleeps.
    benchmark::RegisterBenchmark("BM_IdleCpu/x11_music_off", BM_IdleCpu, std::string("x11"), g_musicOffHome)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StartToMenu", BM_StartToMenu)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Exit", BM_Exit)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PeakRss", BM_PeakRss)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SharedLibraries", BM_SharedLibraries)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AudioWakeups", BM_AudioWakeups)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_prefsHome, ec);
    std::filesystem::remove_all(g_musicOffHome, ec);
    return 0;
}
