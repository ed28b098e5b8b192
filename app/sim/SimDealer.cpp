/*
 * Fills and shuffles a bag of shape ids, and refills it when a deal finds it empty.
 */
#include "app/sim/SimDealer.h"

#include "frame/Extentions.h"

namespace sim {

void SimDealer::Rebuild() {
    pool_.clear();
    for (size_t i = 0; i < catalogue_.entries.size(); ++i) {
        const int weight = i < weights.size() ? weights[i] : catalogue_.entries[i].weight;
        // Weight 3 with a pool count of 2 gives six copies; weight 0 gives none.
        for (int k = 0; k < weight * catalogue_.poolCount; ++k) pool_.push_back(catalogue_.entries[i].shape.id());
    }
    game::Extentions::Shuffle(pool_, random_);
}

int SimDealer::Deal() {
    if (pool_.empty()) Rebuild();
    if (pool_.empty()) return -1;
    const int id = pool_.front();
    pool_.erase(pool_.begin());
    return id;
}

}  // namespace sim
