/*
 * Reads the live play screen into plain values for the move finder. FilledCells and Bombs scan the
 * block grid, while WaitingShapes turns the shape in each container into finder form through
 * ShapeOf. The results hold ids, positions and counters rather than references to scene objects.
 */
#include "rules/BoardSnapshot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "board/Block.h"
#include "play/FinderDrop.h"
#include "rules/GamePlay.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeBlock.h"
#include "shapes/ShapeBlockList.h"
#include "shapes/ShapeInfo.h"

namespace game {

// Changing one of the two constants alone stops the build, so the finder cannot rank moves by
// other clear points than the game pays.
static_assert(FinderDrop::CLEAR_POINTS == GamePlay::CLEAR_POINTS, "the finder scores as the play screen does");

BoardMask::Bits BoardSnapshot::FilledCells(const GamePlay& gamePlay) {
    BoardMask::Bits filled = 0;
    for (const Ref<Block>& ref : gamePlay.blockGrid) {
        const Block* cell = ref.get();
        // The position is tested before Cell turns it into a bit; null entries and cells off the
        // board add nothing.
        if (cell && cell->isFilled && BoardMask::OnBoard(cell->rowID, cell->columnID))
            filled |= BoardMask::Cell(cell->rowID, cell->columnID);
    }
    return filled;
}

std::vector<MoveFinder::Bomb> BoardSnapshot::Bombs(const GamePlay& gamePlay) {
    std::vector<MoveFinder::Bomb> bombs;
    for (const Ref<Block>& ref : gamePlay.blockGrid)
        if (const Block* cell = ref.get(); cell && cell->isBomb)
            bombs.push_back({cell->rowID, cell->columnID, cell->bombCounter});
    return bombs;
}

FinderShape BoardSnapshot::ShapeOf(const ShapeInfo& shape) {
    std::vector<FinderShape::Offset> offsets;
    // The row offset is added but the column offset subtracted: with both offsets 1, a block at
    // row 2, column 2 becomes (3, 1).
    for (const ShapeBlock& b : shape.ShapeBlocks)
        offsets.emplace_back(b.rowID + shape.startOffsetX, b.columnID - shape.startOffsetY);
    return FinderShape(shape.ShapeID, std::move(offsets));
}

std::vector<FinderShape> BoardSnapshot::WaitingShapes(const BlockShapeSpawner& spawner) {
    std::vector<FinderShape> shapes;
    for (const Ref<GameObject>& container : spawner.ShapeContainers) {
        const ShapeInfo* shape = BlockShapeSpawner::ShapeIn(container.get());
        // An empty container still takes its place, so an index into the result is also the
        // container's index.
        shapes.push_back(shape ? ShapeOf(*shape) : FinderShape());
    }
    return shapes;
}

}  // namespace game
