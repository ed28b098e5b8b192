/*
 * Answers where a shape may land and what it would clear by testing bit masks against the filled
 * cells. Only Empty changes the board here, keeping the mask, colours and counters in step.
 */
#include "play/PlayBoard.h"

namespace game {

int PlayBoard::BombCount() const {
    int count = 0;
    BoardMask::ForEach(filled, [&](int i) { count += IsBomb(i); });
    return count;
}

std::vector<MoveFinder::Bomb> PlayBoard::Bombs() const {
    std::vector<MoveFinder::Bomb> bombs;
    BoardMask::ForEach(filled, [&](int i) {
        // Cells are numbered row by row, so quotient and remainder give row and column.
        if (IsBomb(i)) bombs.push_back({i / BoardMask::COLUMNS, i % BoardMask::COLUMNS, bombCounter[i]});
    });
    return bombs;
}

const FinderShape::Placement* PlayBoard::PlaceFor(const FinderShape& shape, int row, int column) const {
    const FinderShape::Placement* p = shape.At(row, column);
    // Only the first block's cell is tested against closed; the other blocks may cover closed
    // cells.
    if (!p || (p->cells & filled) || BoardMask::Has(closed, row, column)) return nullptr;
    return p;
}

bool PlayBoard::Fits(const FinderShape& shape) const {
    for (const FinderShape::Placement& p : shape.placements())
        if (!(p.cells & filled) && !BoardMask::Has(closed, p.row, p.column)) return true;
    return false;
}

PlayBoard::Clears PlayBoard::ClearsOf(const FinderShape::Placement& p) const {
    Clears clears;
    const Bits after = filled | p.cells;
    const int lineCount = p.rowCount + p.columnCount;
    for (int i = 0; i < lineCount + p.areaCount; ++i) {
        const int line = p.lines[i];
        const Bits mask = FinderShape::LineMask(line);
        // Each line is tested against the same board after the drop, so a cell shared by a full
        // row and column completes both.
        if ((after & mask) != mask) continue;
        clears.cells |= mask;
        if (line < BoardMask::ROWS)
            clears.rows.push_back(line);
        else if (line < BoardMask::ROWS + BoardMask::COLUMNS)
            clears.columns.push_back(line - BoardMask::ROWS);
        else
            clears.areas.push_back(line - BoardMask::ROWS - BoardMask::COLUMNS);
    }
    return clears;
}

void PlayBoard::Empty(Bits cells) {
    filled &= ~cells;
    // Bits beyond the board are masked off because i indexes the arrays.
    BoardMask::ForEach(cells & BoardMask::FULL, [&](int i) {
        blockType[i] = EMPTY_TYPE;
        bombCounter[i] = 0;
    });
}

}  // namespace game
