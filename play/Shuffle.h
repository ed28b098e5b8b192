#pragma once
// The game's shuffle: a walk from the back swapping each entry with one drawn from those before
// it, by engine::Random's Range, whose draws are the same with every standard library (unlike
// std::shuffle's), so a seeded deal repeats on every platform.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

template <class T>
void ShuffleList(std::vector<T>& list, engine::Random& random) {
    size_t n = list.size();
    while (n > 1) {
        const size_t k = static_cast<size_t>(random.Range(0, static_cast<int>(n)));
        --n;
        std::swap(list[k], list[n]);
    }
}

}  // namespace game
