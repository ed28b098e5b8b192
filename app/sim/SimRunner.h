#pragma once
// Plays the games of each mode on worker threads. Game i of a mode always gets the same seed,
// whatever the number of threads, so a run repeats exactly.
#include <cstdint>
#include <vector>

#include "app/sim/SimOptions.h"
#include "app/sim/SimProgress.h"
#include "app/sim/SimReport.h"

namespace sim {

struct SimRunner {
    static uint32_t SeedOf(uint32_t seed, game::GameMode mode, int game);
    static std::vector<SimModeRun> Run(const SimOptions& options, SimProgress& progress);
};

}  // namespace sim
