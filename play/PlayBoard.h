#pragma once
// The board of a game as plain data: the filled cells as a bit mask, each cell's colour family
// (blockType, -1 empty), each bomb's counter (0: no bomb), and the cells no drop may land its
// first block on (the tutorial closes all but one).
#include <array>
#include <cstdint>
#include <vector>

#include "play/BoardMask.h"
#include "play/FinderShape.h"
#include "play/MoveFinder.h"

namespace game {

struct PlayBoard {
    using Bits = BoardMask::Bits;
    static constexpr int EMPTY_TYPE = -1;

    Bits filled = 0;
    Bits closed = 0;
    std::array<int16_t, BoardMask::CELLS> blockType = MakeEmptyTypes();
    std::array<int32_t, BoardMask::CELLS> bombCounter{};

    bool IsBomb(int cell) const { return bombCounter[cell] > 0; }
    int BombCount() const;
    // The bombs in board order, as the move finder takes them.
    std::vector<MoveFinder::Bomb> Bombs() const;
    // The placement of `shape` with its first block over (row, column) when it may land there
    // now (on the board, on empty cells, its first block on an open cell); null otherwise.
    const FinderShape::Placement* PlaceFor(const FinderShape& shape, int row, int column) const;
    // Whether `shape` may land anywhere.
    bool Fits(const FinderShape& shape) const;

    // What a drop of `placement` would clear on this board: the completed rows, columns and areas
    // in the order the clearing tests them (rows, columns, areas, each in order of first
    // appearance among the dropped cells) and all their cells. Asks only; the board stays as it is.
    struct Clears {
        Bits cells = 0;
        std::vector<int> rows, columns, areas;
        int count() const { return static_cast<int>(rows.size() + columns.size() + areas.size()); }
    };
    Clears ClearsOf(const FinderShape::Placement& placement) const;
    // Empties `cells` (their bombs go with them).
    void Empty(Bits cells);

    bool operator==(const PlayBoard&) const = default;

private:
    static constexpr std::array<int16_t, BoardMask::CELLS> MakeEmptyTypes() {
        std::array<int16_t, BoardMask::CELLS> types{};
        for (int16_t& t : types) t = EMPTY_TYPE;
        return types;
    }
};

}  // namespace game
