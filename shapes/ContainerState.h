#pragma once
// One waiting shape as the undo snapshot keeps it: its id and the colour type of each block, in
// the order of the shape's blocks.
#include <vector>

namespace game {

struct ContainerState {
    int ShapeID = 0;
    std::vector<int> ShapeBlockTypes;
};

}  // namespace game
