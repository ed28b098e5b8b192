#pragma once
// What the balance simulator deals from: the shapes of the normal games' catalogue with their
// weights, read from the game's own templates, and the spawner's set-up of the play screen (the
// number of containers, whether they refill one by one, copies per unit of weight).
#include <vector>

#include "rules/FinderShape.h"

namespace sim {

struct SimCatalogue {
    struct Entry {
        game::FinderShape shape;
        int weight = 1;
    };
    std::vector<Entry> entries;  // catalogue order
    int containers = 3;
    bool keepFilledAlways = false;
    int poolCount = 1;

    // Boots the game's content on the headless backend for a moment and reads it. Call it before
    // any thread starts: the engine is single-threaded.
    static SimCatalogue FromGame();

    const game::FinderShape* Find(int shapeID) const;
};

}  // namespace sim
