#pragma once
// The board as 81 bits of one 128-bit word (bit r * 9 + c set = cell filled), with the masks of
// every row, column and area. Plain data: the move finder and the balance simulator work on it
// without touching a scene.
#include <cstdint>

#include "play/PlayConst.h"

namespace game {

class BoardMask {
public:
    using Bits = unsigned __int128;

    static constexpr int ROWS = PlayConst::BOARD_ROWS;
    static constexpr int COLUMNS = PlayConst::BOARD_COLUMNS;
    static constexpr int AREA_SIDE = PlayConst::BOARD_AREA_SIDE;
    static constexpr int CELLS = ROWS * COLUMNS;
    static constexpr int AREAS = (ROWS / AREA_SIDE) * (COLUMNS / AREA_SIDE);
    static_assert(CELLS <= 128, "the board must fit one 128-bit word");

    static constexpr Bits FULL = (Bits{1} << CELLS) - 1;

    static constexpr int Index(int row, int column) { return row * COLUMNS + column; }
    static constexpr Bits Cell(int row, int column) { return Bits{1} << Index(row, column); }
    static constexpr bool OnBoard(int row, int column) {
        return row >= 0 && row < ROWS && column >= 0 && column < COLUMNS;
    }
    static constexpr int AreaOf(int row, int column) {
        return AREA_SIDE * (row / AREA_SIDE) + column / AREA_SIDE;
    }
    static constexpr bool Has(Bits board, int row, int column) { return (board & Cell(row, column)) != 0; }

    static constexpr Bits Row(int row) {
        Bits bits = 0;
        for (int c = 0; c < COLUMNS; ++c) bits |= Cell(row, c);
        return bits;
    }
    static constexpr Bits Column(int column) {
        Bits bits = 0;
        for (int r = 0; r < ROWS; ++r) bits |= Cell(r, column);
        return bits;
    }
    static constexpr Bits Area(int area) {
        Bits bits = 0;
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c)
                if (AreaOf(r, c) == area) bits |= Cell(r, c);
        return bits;
    }
    // Cells of column 0, and of the last column: the shifts below must not wrap across rows.
    static constexpr Bits FirstColumn() { return Column(0); }
    static constexpr Bits LastColumn() { return Column(COLUMNS - 1); }
    static constexpr Bits LastRow() { return Row(ROWS - 1); }

    // Calls f(index) for every cell of `bits`, in board order.
    template <class F>
    static void ForEach(Bits bits, F f) {
        for (int half = 0; half < 2; ++half) {
            uint64_t word = static_cast<uint64_t>(bits >> (64 * half));
            while (word) {
                f(64 * half + __builtin_ctzll(word));
                word &= word - 1;
            }
        }
    }

    static int Count(Bits bits) { return Count64(static_cast<uint64_t>(bits)) + Count64(static_cast<uint64_t>(bits >> 64)); }

    // Without a popcount instruction in the build the builtin is a library call; the finder counts
    // cells millions of times a second, so it counts them inline.
    static int Count64(uint64_t x) {
#if defined(__POPCNT__) || defined(__ARM_NEON)
        return __builtin_popcountll(x);
#else
        x = x - ((x >> 1) & 0x5555555555555555ull);
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
    }
};

}  // namespace game
