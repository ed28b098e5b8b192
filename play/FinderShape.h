#pragma once
// A waiting shape as the move finder sees it: its catalogue id, its cells relative to the cell
// under its first block (the play screen's fit rule: block row + startOffsetX, block column -
// startOffsetY), and every place on the board where it lies wholly on the board, in board order
// of that cell. No scene object is involved.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "play/BoardMask.h"

namespace game {

class FinderShape {
    static constexpr int kLines = BoardMask::ROWS + BoardMask::COLUMNS + BoardMask::AREAS;
    static constexpr std::array<BoardMask::Bits, kLines> MakeLineMasks() {
        std::array<BoardMask::Bits, kLines> masks{};
        for (int r = 0; r < BoardMask::ROWS; ++r) masks[r] = BoardMask::Row(r);
        for (int c = 0; c < BoardMask::COLUMNS; ++c) masks[BoardMask::ROWS + c] = BoardMask::Column(c);
        for (int a = 0; a < BoardMask::AREAS; ++a) masks[BoardMask::ROWS + BoardMask::COLUMNS + a] = BoardMask::Area(a);
        return masks;
    }
    static const std::array<BoardMask::Bits, kLines> kLineMasks;

public:
    using Bits = BoardMask::Bits;
    using Offset = std::pair<int, int>;  // rows down, columns right

    struct Placement {
        int row = 0, column = 0;  // the cell under the first block
        Bits cells = 0;
        // The rows, columns and areas the cells touch, in the order the clearing tests them:
        // rows, then columns, then areas, each in order of first appearance among the cells; as
        // indices into LineMask.
        std::array<uint8_t, BoardMask::ROWS + BoardMask::COLUMNS + BoardMask::AREAS> lines{};
        uint8_t rowCount = 0, columnCount = 0, areaCount = 0;
        // The board's cells next to the shape's, level k those next to more than k of them, so
        // that the sides the shape shares with filled cells of a board count in a few masks.
        std::array<Bits, 4> around{};
        uint8_t aroundLevels = 0;  // levels not empty
        uint8_t aroundSides = 0;   // sides the shape shares with board cells not its own
    };

    // Line i: rows 0 to 8, then columns, then areas.
    static Bits LineMask(int i) { return kLineMasks[i]; }

    FinderShape() = default;
    FinderShape(int shapeID, std::vector<Offset> offsets);

    int id() const { return shapeID_; }
    int cellCount() const { return static_cast<int>(offsets_.size()); }
    const std::vector<Offset>& offsets() const { return offsets_; }
    const std::vector<Placement>& placements() const { return placements_; }
    // The placement with its first block over (row, column), or null when it leaves the board.
    const Placement* At(int row, int column) const;

private:
    int shapeID_ = -1;
    std::vector<Offset> offsets_;
    std::vector<Placement> placements_;
    std::array<int, BoardMask::CELLS> placementAt_{};  // index + 1, 0 = off the board
};

inline constexpr std::array<BoardMask::Bits, FinderShape::kLines> FinderShape::kLineMasks = FinderShape::MakeLineMasks();

}  // namespace game
