#pragma once
// Plain copies of the live play screen for the move finder: the filled cells as a bit mask and
// the waiting shapes with their cells as the fit rule maps them.
#include <vector>

#include "play/BoardMask.h"
#include "play/FinderShape.h"
#include "play/MoveFinder.h"

namespace game {

class GamePlay;
class BlockShapeSpawner;
class ShapeInfo;

struct BoardSnapshot {
    static BoardMask::Bits FilledCells(const GamePlay& gamePlay);
    static FinderShape ShapeOf(const ShapeInfo& shape);
    // The counter cells of BLAST and CHALLENGE, in board order.
    static std::vector<MoveFinder::Bomb> Bombs(const GamePlay& gamePlay);
    // One entry per container, in order; an empty container gives a shape without cells.
    static std::vector<FinderShape> WaitingShapes(const BlockShapeSpawner& spawner);
};

}  // namespace game
