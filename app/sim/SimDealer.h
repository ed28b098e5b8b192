#pragma once
// The spawner's shape bag for a simulated game: each id of the catalogue as many times as its
// weight times the pool count, shuffled by the game's own shuffle with the game's seeded
// generator, dealt from the front and rebuilt when empty.
#include <vector>

#include "app/sim/SimCatalogue.h"
#include "engine/core/Random.h"

namespace sim {

class SimDealer {
public:
    SimDealer(const SimCatalogue& catalogue, engine::Random& random) : catalogue_(catalogue), random_(random) {}

    // The bag afresh, as the spawner's start does after its first fill.
    void Rebuild();
    // The next id; -1 for a catalogue that deals nothing.
    int Deal();
    // The ids still to deal, next first.
    const std::vector<int>& bag() const { return pool_; }

    // ADVANCE and the like may weigh the deal differently: a weight per catalogue entry, or
    // empty for the catalogue's own.
    std::vector<int> weights;

private:
    const SimCatalogue& catalogue_;
    engine::Random& random_;
    std::vector<int> pool_;
};

}  // namespace sim
