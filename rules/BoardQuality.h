#pragma once
// How good a board is to go on playing from, as a number added to a sequence's points by the move
// finder: open cells count for it; cells that only the single block can fill, ragged rows and
// columns, and the lack of room for the largest shapes count against it. The weights are in points
// (a cleared line is worth FinderDrop::CLEAR_POINTS).
#include "rules/BoardMask.h"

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
    static double Of(BoardMask::Bits board) { return Of(board, Weights{}); }

    // The parts of the measure, for tests and tuning.
    static int LonelyCells(BoardMask::Bits board);
    static int EdgeChanges(BoardMask::Bits board);
    static bool RoomForSquare(BoardMask::Bits board);
    static bool RoomForRow(BoardMask::Bits board);     // a free horizontal run of five
    static bool RoomForColumn(BoardMask::Bits board);  // a free vertical run of five
};

}  // namespace game
