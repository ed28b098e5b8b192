#pragma once
// One catalogue entry: a shape template, the id the spawner deals it under (equal to its
// template's ShapeID) and its weight in the shape pool.
#include "engine/core/Template.h"

namespace game {

struct ShapeBlockSpawn {
    int BlockID = 0;
    const engine::Template* shapeBlock = nullptr;
    int spawnProbability = 1;
};

}  // namespace game
