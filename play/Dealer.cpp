/*
 * Deals shape ids from a weighted, shuffled bag; a changed level affects Deal only once the bag is
 * rebuilt.
 */
#include "play/Dealer.h"

#include "play/LevelRules.h"
#include "play/Shuffle.h"

namespace game {

void Dealer::Rebuild(int level, engine::Random& random) {
    bag_.clear();
    if (catalogue_)
        for (const ShapeDef& def : *catalogue_) {
            // Weight 2 with a pool count of 3 adds the id 6 times; zero adds none.
            const int copies = LevelRules::ShapeWeight(def.spawnProbability, def.blockCount(), level) * poolCount_;
            for (int i = 0; i < copies; ++i) bag_.push_back(def.id);
        }
    ShuffleList(bag_, random);
}

int Dealer::Deal(int level, engine::Random& random) {
    if (bag_.empty()) Rebuild(level, random);
    if (bag_.empty()) return -1;
    const int id = bag_.front();
    bag_.erase(bag_.begin());
    return id;
}

}  // namespace game
