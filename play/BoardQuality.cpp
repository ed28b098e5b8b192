#include "play/BoardQuality.h"

namespace game {
namespace {

using Bits = BoardMask::Bits;
constexpr int kSquareSide = 3;
constexpr int kLongLine = 5;
constexpr Bits kFirstColumn = BoardMask::FirstColumn();
constexpr Bits kLastColumn = BoardMask::LastColumn();
constexpr Bits kLastRow = BoardMask::LastRow();

// Moving every cell one column right (left) without wrapping into the next row.
Bits Right(Bits b) { return (b & ~kLastColumn) << 1; }
Bits Left(Bits b) { return (b & ~kFirstColumn) >> 1; }
Bits Down(Bits b) { return (b << BoardMask::COLUMNS) & BoardMask::FULL; }
Bits Up(Bits b) { return b >> BoardMask::COLUMNS; }

// Cells that start a free run of n cells to the right (down).
Bits RunsRight(Bits empty, int n) {
    Bits runs = empty, shifted = empty;
    for (int i = 1; i < n; ++i) {
        shifted = Left(shifted);
        runs &= shifted;
    }
    return runs;
}
Bits RunsDown(Bits empty, int n) {
    Bits runs = empty, shifted = empty;
    for (int i = 1; i < n; ++i) {
        shifted = Up(shifted);
        runs &= shifted;
    }
    return runs;
}

}  // namespace

int BoardQuality::LonelyCells(Bits board) {
    const Bits empty = ~board & BoardMask::FULL;
    const Bits neighbours = Right(empty) | Left(empty) | Down(empty) | Up(empty);
    return BoardMask::Count(empty & ~neighbours);
}

int BoardQuality::EdgeChanges(Bits board) {
    const Bits filled = board & BoardMask::FULL;
    // Inner edges only: the board's frame is neither empty nor filled.
    const Bits across = (filled ^ Left(filled)) & ~kLastColumn;
    const Bits along = (filled ^ Up(filled)) & ~kLastRow;
    return BoardMask::Count(across) + BoardMask::Count(along);
}

bool BoardQuality::RoomForSquare(Bits board) {
    const Bits empty = ~board & BoardMask::FULL;
    return RunsDown(RunsRight(empty, kSquareSide), kSquareSide) != 0;
}

bool BoardQuality::RoomForRow(Bits board) { return RunsRight(~board & BoardMask::FULL, kLongLine) != 0; }
bool BoardQuality::RoomForColumn(Bits board) { return RunsDown(~board & BoardMask::FULL, kLongLine) != 0; }

double BoardQuality::Of(Bits board, const Weights& w) {
    return OfWith(board, w, [](uint64_t x) { return BoardMask::Count64(x); });
}

}  // namespace game
