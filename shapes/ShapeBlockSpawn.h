#pragma once
// One catalogue entry: a shape template, the id the spawner deals it under (equal to its
// template's ShapeID), its weight in the shape pool and its number of blocks (which the ADVANCE
// levels weigh).
#include "engine/core/Template.h"

namespace game {

struct ShapeBlockSpawn {
    int BlockID = 0;
    const engine::Template* shapeBlock = nullptr;
    int spawnProbability = 1;
    int blockCount = 1;
};

}  // namespace game
