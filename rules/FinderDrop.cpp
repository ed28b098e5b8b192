/*
 * Plays one shape placement on a bitmask board: fills its cells, removes the lines that completes
 * and scores the drop.
 */
#include "rules/FinderDrop.h"

namespace game {

FinderDrop FinderDrop::Apply(BoardMask::Bits board, const FinderShape::Placement& p, int cellCount) {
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
    // Lines are tested against the filled board and removed together, so a crossing row and column
    // both count.
    drop.board = filled & ~drop.cleared;
    const int clears = drop.lines + drop.areas;
    // A clearing drop scores its clears only; its cell count is added to nothing.
    drop.points = clears > 0 ? clears * CLEAR_POINTS : cellCount;
    return drop;
}

}  // namespace game
