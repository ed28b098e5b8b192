#pragma once
// What one drop does to a bit-mask board, by the play screen's rules: the shape's cells are
// filled, then every row, column and area that holds a dropped cell and is full is emptied; a
// drop that clears scores CLEAR_POINTS per line and area, one that clears nothing one point per
// cell.
#include "play/BoardMask.h"
#include "play/FinderShape.h"

namespace game {

struct FinderDrop {
    static constexpr int CLEAR_POINTS = PlayConst::CLEAR_POINTS;

    BoardMask::Bits board = 0;    // after the drop and its clears
    BoardMask::Bits cleared = 0;  // cells the clears emptied
    int lines = 0;                // rows and columns cleared
    int areas = 0;
    int points = 0;

    static FinderDrop Apply(BoardMask::Bits board, const FinderShape::Placement& placement, int cellCount);
};

// Inline: the finder applies millions of drops a second.
inline FinderDrop FinderDrop::Apply(BoardMask::Bits board, const FinderShape::Placement& p, int cellCount) {
    FinderDrop drop;
    const BoardMask::Bits filled = board | p.cells;
    const int lineCount = p.rowCount + p.columnCount;
    const int total = lineCount + p.areaCount;
    for (int i = 0; i < total; ++i) {
        const BoardMask::Bits line = FinderShape::LineMask(p.lines[i]);
        if ((filled & line) != line) continue;
        drop.cleared |= line;
        if (i < lineCount)
            ++drop.lines;
        else
            ++drop.areas;
    }
    drop.board = filled & ~drop.cleared;
    const int clears = drop.lines + drop.areas;
    drop.points = clears > 0 ? clears * CLEAR_POINTS : cellCount;
    return drop;
}

}  // namespace game
