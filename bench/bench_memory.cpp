// What the desktop program's peak memory is made of, beside the bare SDL program (bare_sdl) in the
// same run: both started side by side on the dummy drivers, and after 13 s of menu and play (the
// window of bench_process's BM_PeakRss) each one's peak (VmHWM), the game's resident memory then
// (game_now_MiB: the peak less what was held only for a while, such as the pictures made for the
// play screen's first frame) and, from the game's /proc/<pid>/smaps, what that is made of:
//   heap_anon   the heap and anonymous mappings (pictures, sounds, textures, the window's pixels)
//   program     the game's own executable
//   shared_libs libraries the bare program maps too (SDL2, the C and C++ libraries)
//   text_libs   SDL2_ttf and the libraries it needs that the bare program does not map
//   mixer_libs  SDL2_mixer and the libraries it needs that neither the bare program nor the text
//               chain maps (SDL2_mixer is loaded at run time: see platform/sdl/MixerLibrary)
//   other_libs  any other library
// In MiB. Figures only; `--benchmark_repetitions=5` for a spread.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"

namespace {

constexpr double kSeconds = 13;
constexpr double kKibPerMib = 1024;

std::string g_game, g_bare, g_home;

struct Child {
    pid_t pid = 0;
    int out = -1;  // kept open until the end: a program writing to a closed pipe would be killed
};

Child Spawn(const std::string& program) {
    std::vector<std::string> env = bench::EnvironmentWithout({"SDL_", "BP_", "XDG_DATA_HOME="});
    for (const char* e : {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"}) env.push_back(e);
    env.push_back("XDG_DATA_HOME=" + g_home);
    Child c;
    if (bench::SpawnWithPipe(program, std::move(env), &c.pid, &c.out) != 0) return {};
    return c;
}

void Stop(const Child& c) {
    kill(c.pid, SIGTERM);
    int status = 0;
    waitpid(c.pid, &status, 0);
    close(c.out);
}

double PeakKib(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6);
    return -1;
}

// Resident kB per mapped path ("" for anonymous mappings, "[heap]" and the like as they stand).
std::map<std::string, double> ResidentByPath(pid_t pid) {
    std::map<std::string, double> out;
    std::ifstream f("/proc/" + std::to_string(pid) + "/smaps");
    std::string line, path;
    while (std::getline(f, line)) {
        if (line.rfind("Rss:", 0) == 0) {
            out[path] += std::atof(line.c_str() + 4);
            continue;
        }
        // A mapping's first line: address range, permissions, offset, device, inode[, path].
        std::istringstream in(line);
        std::string range, perms, offset, device, inode;
        if (!(in >> range >> perms >> offset >> device >> inode) || range.find('-') == std::string::npos ||
            range.back() == ':')
            continue;
        path.clear();
        std::getline(in >> std::ws, path);
    }
    return out;
}

std::string Canonical(const std::string& path) {
    std::error_code ec;
    const auto p = std::filesystem::canonical(path, ec);
    return ec ? path : p.string();
}

// The library and what it needs, as the dynamic loader resolves them (from ldd), canonical paths.
std::set<std::string> WithDependencies(const std::string& library) {
    std::set<std::string> out{Canonical(library)};
    FILE* p = popen(("ldd '" + library + "' 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) {
        const std::string line = buf;
        const size_t arrow = line.find("=> /");
        if (arrow == std::string::npos) continue;
        const size_t start = arrow + 3, end = line.find(" (", start);
        out.insert(Canonical(line.substr(start, end - start)));
    }
    pclose(p);
    return out;
}

// The mapped path whose file name starts with `stem`, or "".
std::string MappedLike(const std::map<std::string, double>& maps, const std::string& stem) {
    for (const auto& [path, kib] : maps)
        if (std::filesystem::path(path).filename().string().rfind(stem, 0) == 0) return path;
    return "";
}

void BM_PeakBreakdown(benchmark::State& state) {
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const Child game = Spawn(g_game), bare = Spawn(g_bare);
        if (!game.pid || !bare.pid) {
            if (game.pid) Stop(game);
            if (bare.pid) Stop(bare);
            state.SkipWithError("a program did not start");
            return;
        }
        std::this_thread::sleep_until(started + std::chrono::duration<double>(kSeconds));
        const double gamePeak = PeakKib(game.pid), barePeak = PeakKib(bare.pid);
        const auto maps = ResidentByPath(game.pid);
        const auto bareMaps = ResidentByPath(bare.pid);
        Stop(game);
        Stop(bare);
        if (gamePeak < 0 || barePeak < 0) {
            state.SkipWithError("a program ended before the measure");
            return;
        }
        std::set<std::string> bareLibs;
        for (const auto& [path, kib] : bareMaps)
            if (path.find(".so") != std::string::npos) bareLibs.insert(Canonical(path));
        const std::string ttf = MappedLike(maps, "libSDL2_ttf"), mixer = MappedLike(maps, "libSDL2_mixer");
        const std::set<std::string> text = ttf.empty() ? std::set<std::string>{} : WithDependencies(ttf);
        const std::set<std::string> sound = mixer.empty() ? std::set<std::string>{} : WithDependencies(mixer);
        const std::string program = Canonical(g_game);
        double heapAnon = 0, own = 0, shared = 0, textLibs = 0, mixerLibs = 0, other = 0;
        for (const auto& [path, kib] : maps) {
            const std::string p = path.empty() || path[0] == '[' ? path : Canonical(path);
            if (path.empty() || path == "[heap]" || path == "[stack]") heapAnon += kib;
            else if (p == program) own += kib;
            else if (bareLibs.count(p)) shared += kib;
            else if (text.count(p)) textLibs += kib;
            else if (sound.count(p)) mixerLibs += kib;
            else other += kib;
        }
        double bareHeapAnon = 0;
        for (const auto& [path, kib] : bareMaps)
            if (path.empty() || path == "[heap]" || path == "[stack]") bareHeapAnon += kib;
        state.counters["game_peak_MiB"] = gamePeak / kKibPerMib;
        state.counters["game_now_MiB"] = (heapAnon + own + shared + textLibs + mixerLibs + other) / kKibPerMib;
        state.counters["bare_peak_MiB"] = barePeak / kKibPerMib;
        state.counters["ratio_to_bare"] = gamePeak / barePeak;
        state.counters["heap_anon"] = heapAnon / kKibPerMib;
        state.counters["bare_heap_anon"] = bareHeapAnon / kKibPerMib;
        state.counters["program"] = own / kKibPerMib;
        state.counters["shared_libs"] = shared / kKibPerMib;
        state.counters["text_libs"] = textLibs / kKibPerMib;
        state.counters["mixer_libs"] = mixerLibs / kKibPerMib;
        state.counters["other_libs"] = other / kKibPerMib;
        state.SetIterationTime(kSeconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    g_game = bench::ProgramBeside("blockpuzzle");
    g_bare = bench::ProgramBeside("bare_sdl");
    if (!bench::ProgramsBuilt("bench_memory", {g_game, g_bare})) return 1;
    g_home = bench::MakeTempHome("bench_memory");
    if (g_home.empty()) return 1;
    bench::WriteRewardCollectedPrefs(g_home);  // the menu goes straight into a game
    benchmark::RegisterBenchmark("BM_PeakBreakdown", BM_PeakBreakdown)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_home, ec);
    return 0;
}
