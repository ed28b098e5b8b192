#pragma once
// The one-step undo snapshot: the board, the waiting shapes, the shape pool and the score just
// before a drop. Empty lists mean that no snapshot has been taken yet.
#include <vector>

#include "rules/BoardBlockState.h"
#include "shapes/ContainerState.h"

namespace game {

struct GameState {
    std::vector<BoardBlockState> boardState;      // one per cell, in blockGrid order
    std::vector<ContainerState> containerState;   // one per container that held a shape
    std::vector<int> containerPoolState;          // shape ids still to be dealt, next first
    int score = 0;
    float timeBonus = 0;  // the countdown's bonus total (Timer::bonusGiven) at the snapshot
};

}  // namespace game
