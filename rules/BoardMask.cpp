/*
 * Builds the cell masks of the board's rows, columns and areas once, visiting each cell, and
 * answers the lookups from those tables.
 */
#include "rules/BoardMask.h"

#include <array>

namespace game {
namespace {

struct Tables {
    std::array<BoardMask::Bits, BoardMask::ROWS> rows{};
    std::array<BoardMask::Bits, BoardMask::COLUMNS> columns{};
    std::array<BoardMask::Bits, BoardMask::AREAS> areas{};
    Tables() {
        for (int r = 0; r < BoardMask::ROWS; ++r)
            for (int c = 0; c < BoardMask::COLUMNS; ++c) {
                rows[r] |= BoardMask::Cell(r, c);
                columns[c] |= BoardMask::Cell(r, c);
                areas[BoardMask::AreaOf(r, c)] |= BoardMask::Cell(r, c);
            }
    }
};

// The tables are made on the first call, so static initialisers elsewhere can ask for masks too.
const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

// The index goes straight into the array, so callers must pass one in range.
BoardMask::Bits BoardMask::Row(int row) { return TheTables().rows[row]; }
BoardMask::Bits BoardMask::Column(int column) { return TheTables().columns[column]; }
BoardMask::Bits BoardMask::Area(int area) { return TheTables().areas[area]; }

}  // namespace game
