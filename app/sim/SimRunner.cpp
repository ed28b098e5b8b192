/*
 * Plays the requested number of games for each mode, one mode after another, sharing a mode's
 * games among threads through an atomic counter. Seeds are fixed before the threads start and
 * results are stored by game index, so thread timing changes neither. Progress is reported from
 * the workers, so GameDone has to cope with simultaneous calls.
 */
#include "app/sim/SimRunner.h"

#include <atomic>
#include <thread>

#include "app/sim/SimGame.h"
#include "play/MoveFinder.h"

namespace sim {

uint32_t SimRunner::SeedOf(uint32_t seed, game::GameMode mode, int game) {
    // splitmix-style mixing: neighbouring games and modes get unrelated generators.
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(mode) << 24) ^ static_cast<uint64_t>(game);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

std::vector<SimModeRun> SimRunner::Run(const SimOptions& options, SimProgress& progress) {
    std::vector<SimModeRun> runs;
    for (game::GameMode mode : options.modes) {
        SimModeRun run{mode, std::vector<SimGameResult>(options.games), std::vector<uint32_t>(options.games), {}};
        for (int i = 0; i < options.games; ++i) run.seeds[i] = SeedOf(options.seed, mode, i);
        const bool keepRecords = !options.recordsPath.empty();
        // Sized before any worker starts, because workers hold pointers into this vector and
        // growth would move its elements.
        if (keepRecords) run.records.resize(static_cast<size_t>(options.games));
        std::atomic<int> next{0}, done{0};
        auto work = [&] {
            game::MoveFinder finder;
            finder.SetLookahead(options.lookahead);
            SimGame simGame(mode, finder, options.secondsPerMove);
            // Each fetch hands out an index once, so no two threads write the same slot.
            for (int i = next++; i < options.games; i = next++) {
                run.games[i] = simGame.Play(run.seeds[i], options.moveCap, keepRecords ? &run.records[i] : nullptr);
                progress.GameDone(game::GameModeName(mode), ++done, options.games);
            }
        };
        std::vector<std::thread> workers;
        // Counting starts at 1 because the calling thread works too: 4 threads means three started
        // here.
        for (int t = 1; t < options.threads; ++t) workers.emplace_back(work);
        work();
        // The workers refer to run and the counters, so all must end before run is moved away.
        for (std::thread& w : workers) w.join();
        runs.push_back(std::move(run));
    }
    progress.Finish();
    return runs;
}

}  // namespace sim
