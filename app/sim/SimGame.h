#pragma once
// One simulated game: the spawner's containers and bag, the move finder choosing every drop, the
// play screen's rules for fit, clears and points, and the mode's own rules, until the game ends.
#include <cstdint>
#include <vector>

#include "app/sim/SimCatalogue.h"
#include "app/sim/SimModeRules.h"
#include "rules/MoveFinder.h"

namespace sim {

struct SimGameResult {
    int score = 0;
    int moves = 0;
    int clears = 0;
    SimEnd end = SimEnd::None;
    std::vector<int> endingShapes;  // ids of the waiting shapes that fitted nowhere at the end
};

class SimGame {
public:
    // A game longer than this many moves is stopped and counted as capped.
    static constexpr int DEFAULT_MOVE_CAP = 20000;

    SimGame(const SimCatalogue& catalogue, SimModeRules& rules, game::MoveFinder& finder)
        : catalogue_(catalogue), rules_(rules), finder_(finder) {}

    SimGameResult Play(uint32_t seed, int moveCap = DEFAULT_MOVE_CAP);

private:
    const SimCatalogue& catalogue_;
    SimModeRules& rules_;
    game::MoveFinder& finder_;
};

}  // namespace sim
