#pragma once
// The shape catalogues as plain data: per shape its id, its blocks (row, column inside the shape,
// rows counting down; in reading order, so the first is the one under the drag ray and lies in
// row 0), its colour family (the blocks' blockType) and its weight in the shape pool. content/
// builds the shape templates from this table; the move finder and the simulator read it directly.
#include <utility>
#include <vector>

#include "play/FinderShape.h"

namespace game {

// Colour families by block type: they only decide which cells the preview's colour matches.
enum class BlockFamily : int { Singles = 0, Lines = 1, Squares = 2, Corners = 3, Tetrominoes = 4 };

struct ShapeDef {
    int id = 0;
    BlockFamily family = BlockFamily::Singles;
    int spawnProbability = 1;  // copies in the pool per unit of the pool count
    std::vector<std::pair<int, int>> blocks;

    int blockType() const { return static_cast<int>(family); }
    int blockCount() const { return static_cast<int>(blocks.size()); }
    // The cells relative to the first block, as the play screen's fit rule maps them.
    std::vector<FinderShape::Offset> Offsets() const;
};

class ShapeTable {
public:
    // The catalogue of every game but the tutorial, in catalogue order.
    static const std::vector<ShapeDef>& Normal();
    // The tutorial's: the single block alone.
    static const std::vector<ShapeDef>& Tutorial();
    // The shape `id` of `catalogue`, or null.
    static const ShapeDef* Find(const std::vector<ShapeDef>& catalogue, int id);
    // The shapes of `catalogue` as the move finder sees them, in catalogue order; made once per
    // catalogue and shared (safe from several threads).
    static const std::vector<FinderShape>& FinderShapes(const std::vector<ShapeDef>& catalogue);
};

}  // namespace game
