#pragma once
// A shape catalogue (the normal games have one, the tutorial another). Catalogues are data that
// lives for the whole program; the spawner refers to them by pointer.
#include <vector>

#include "shapes/ShapeBlockSpawn.h"

namespace game {

struct ShapeBlockList {
    std::vector<ShapeBlockSpawn> ShapeBlocks;
};

}  // namespace game
