#pragma once
// How good a board is to go on playing from, as a number added to a sequence's points by the move
// finder: open cells count for it; cells that only the single block can fill, ragged rows and
// columns, and the lack of room for the largest shapes count against it. The weights are in points
// (a cleared line is worth FinderDrop::CLEAR_POINTS).
#include <cstdint>

#include "play/BoardMask.h"

namespace game {

struct BoardQuality {
    struct Weights {
        double openCell = 1.0;          // per empty cell
        double lonelyCell = -5.0;       // per empty cell with no empty neighbour (only a single fits)
        double edgeChange = -1.0;       // per change between empty and filled along rows and columns
        double noRoomForSquare = -12.0; // no free 3 x 3 square anywhere
        double noRoomForLine = -6.0;    // per direction without a free run of five
    };

    static double Of(BoardMask::Bits board, const Weights& weights);
    // The same measure with every shift worked out once and shared by its parts; `Count` counts
    // the cells of a 64-bit word, so the finder's leaf loop can pass the processor's instruction.
    template <class Count>
    static double OfWith(BoardMask::Bits board, const Weights& weights, Count count);
    static double Of(BoardMask::Bits board) { return Of(board, Weights{}); }

    // The parts of the measure, for tests and tuning.
    static int LonelyCells(BoardMask::Bits board);
    static int EdgeChanges(BoardMask::Bits board);
    static bool RoomForSquare(BoardMask::Bits board);
    static bool RoomForRow(BoardMask::Bits board);     // a free horizontal run of five
    static bool RoomForColumn(BoardMask::Bits board);  // a free vertical run of five
};

template <class Count>
inline double BoardQuality::OfWith(BoardMask::Bits board, const Weights& w, Count count) {
    using Bits = BoardMask::Bits;
    constexpr Bits kFull = BoardMask::FULL;
    constexpr Bits kNotFirstColumn = ~BoardMask::FirstColumn();
    constexpr Bits kNotLastColumn = ~BoardMask::LastColumn();
    constexpr Bits kNotLastRow = ~BoardMask::LastRow();
    const auto count128 = [&](Bits b) { return count(static_cast<uint64_t>(b)) + count(static_cast<uint64_t>(b >> 64)); };
    const auto left = [](Bits b) { return (b & kNotFirstColumn) >> 1; };
    const auto up = [](Bits b) { return b >> BoardMask::COLUMNS; };

    const Bits empty = ~board & kFull;
    // The neighbour to the right (below) of each cell, moved onto the cell.
    const Bits l1 = left(empty), u1 = up(empty);
    const Bits r1 = (empty & kNotLastColumn) << 1, d1 = (empty << BoardMask::COLUMNS) & kFull;
    const int open = count128(empty);
    const int lonely = count128(empty & ~(l1 | r1 | u1 | d1));
    // Filled and empty change where empty ones do; the board's frame is no edge.
    const int edges = count128((empty ^ l1) & kNotLastColumn) + count128((empty ^ u1) & kNotLastRow);
    const Bits l2 = left(l1), u2 = up(u1);
    const Bits across3 = empty & l1 & l2;
    const Bits across5 = across3 & left(l2) & left(left(l2));
    const Bits down5 = empty & u1 & u2 & up(u2) & up(up(u2));
    const Bits square = across3 & up(across3) & up(up(across3));

    double value = w.openCell * open + w.lonelyCell * lonely + w.edgeChange * edges;
    if (square == 0) value += w.noRoomForSquare;
    if (across5 == 0) value += w.noRoomForLine;
    if (down5 == 0) value += w.noRoomForLine;
    return value;
}

}  // namespace game
