/*
 * Holds the fixed shape catalogues and turns them into the form the move finder uses. The
 * catalogues are static lists built on first use, so their addresses stay the same for the whole
 * run. FinderShapes uses that address as the key of its cache and converts the blocks through
 * Offsets, keeping catalogue order so that one index serves both lists.
 */
#include "play/ShapeTable.h"

#include <map>
#include <memory>
#include <mutex>

#include "play/PlayConst.h"

namespace game {

// The first block becomes the origin, so columns to its left turn negative: shape 112 with blocks
// (0,1), (1,0), (1,1) gives (0,0), (1,-1), (1,0).
std::vector<FinderShape::Offset> ShapeDef::Offsets() const {
    std::vector<FinderShape::Offset> offsets;
    // Without blocks there is no first one to measure from, and front() on an empty list is
    // undefined.
    if (blocks.empty()) return offsets;
    const auto [firstRow, firstColumn] = blocks.front();
    for (const auto& [row, column] : blocks) offsets.emplace_back(row + firstRow, column - firstColumn);
    return offsets;
}

// Small shapes weigh more than large ones: 3 up to two blocks, 2 up to four, 1 beyond.
const std::vector<ShapeDef>& ShapeTable::Normal() {
    // The single block must stay the first entry, because Tutorial() takes it from there. The
    // order of the blocks matters as well: the first listed is the one a drop is aimed with.
    static const std::vector<ShapeDef> shapes = {
        {PlayConst::REFRESH_SHAPE_ID, BlockFamily::Singles, 3, {{0, 0}}},
        {101, BlockFamily::Singles, 3, {{0, 0}, {0, 1}}},
        {102, BlockFamily::Singles, 3, {{0, 0}, {1, 0}}},
        {103, BlockFamily::Lines, 2, {{0, 0}, {0, 1}, {0, 2}}},
        {104, BlockFamily::Lines, 2, {{0, 0}, {1, 0}, {2, 0}}},
        {105, BlockFamily::Lines, 2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {106, BlockFamily::Lines, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {107, BlockFamily::Lines, 1, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {108, BlockFamily::Lines, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {109, BlockFamily::Squares, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {110, BlockFamily::Squares, 1, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        // small corners
        {111, BlockFamily::Corners, 2, {{0, 0}, {1, 0}, {1, 1}}},
        {112, BlockFamily::Corners, 2, {{0, 1}, {1, 0}, {1, 1}}},
        {113, BlockFamily::Corners, 2, {{0, 0}, {0, 1}, {1, 0}}},
        {114, BlockFamily::Corners, 2, {{0, 0}, {0, 1}, {1, 1}}},
        // large corners
        {115, BlockFamily::Corners, 1, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {116, BlockFamily::Corners, 1, {{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {117, BlockFamily::Corners, 1, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
        {118, BlockFamily::Corners, 1, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
        // L
        {119, BlockFamily::Tetrominoes, 2, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {120, BlockFamily::Tetrominoes, 2, {{0, 0}, {0, 1}, {0, 2}, {1, 0}}},
        {121, BlockFamily::Tetrominoes, 2, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {122, BlockFamily::Tetrominoes, 2, {{0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        // J
        {123, BlockFamily::Tetrominoes, 2, {{0, 1}, {1, 1}, {2, 0}, {2, 1}}},
        {124, BlockFamily::Tetrominoes, 2, {{0, 0}, {1, 0}, {1, 1}, {1, 2}}},
        {125, BlockFamily::Tetrominoes, 2, {{0, 0}, {0, 1}, {1, 0}, {2, 0}}},
        {126, BlockFamily::Tetrominoes, 2, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
        // T
        {127, BlockFamily::Tetrominoes, 2, {{0, 0}, {0, 1}, {0, 2}, {1, 1}}},
        {128, BlockFamily::Tetrominoes, 2, {{0, 1}, {1, 0}, {1, 1}, {1, 2}}},
        {129, BlockFamily::Tetrominoes, 2, {{0, 0}, {1, 0}, {1, 1}, {2, 0}}},
        {130, BlockFamily::Tetrominoes, 2, {{0, 1}, {1, 0}, {1, 1}, {2, 1}}},
        // S and Z
        {131, BlockFamily::Tetrominoes, 2, {{0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        {132, BlockFamily::Tetrominoes, 2, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
        {133, BlockFamily::Tetrominoes, 2, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}},
        {134, BlockFamily::Tetrominoes, 2, {{0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        // plus
        {135, BlockFamily::Squares, 1, {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}}},
    };
    return shapes;
}

const std::vector<ShapeDef>& ShapeTable::Tutorial() {
    // A list of its own holding a copy, so it has its own address and therefore its own entry in
    // the FinderShapes cache.
    static const std::vector<ShapeDef> shapes = {Normal().front()};
    return shapes;
}

// Searches from the front, so the first of two equal ids would be returned. The pointer leads into
// the catalogue and is valid as long as that list is unchanged.
const ShapeDef* ShapeTable::Find(const std::vector<ShapeDef>& catalogue, int id) {
    for (const ShapeDef& def : catalogue)
        if (def.id == id) return &def;
    return nullptr;
}

// The key is the catalogue's address, not its content. A catalogue passed in must therefore stay
// alive and unchanged, or a later one at the same address would get its shapes.
const std::vector<FinderShape>& ShapeTable::FinderShapes(const std::vector<ShapeDef>& catalogue) {
    static std::mutex mutex;
    static std::map<const std::vector<ShapeDef>*, std::unique_ptr<std::vector<FinderShape>>> made;
    // Held while the list is built, so two threads asking for the same catalogue at once cannot
    // both build it or see it half made.
    std::lock_guard lock(mutex);
    std::unique_ptr<std::vector<FinderShape>>& shapes = made[&catalogue];
    if (!shapes) {
        shapes = std::make_unique<std::vector<FinderShape>>();
        // One entry per definition without skipping any, since PlayGame::Drop finds the definition
        // by the shape's position in this list.
        for (const ShapeDef& def : catalogue) shapes->emplace_back(def.id, def.Offsets());
    }
    return *shapes;
}

}  // namespace game
