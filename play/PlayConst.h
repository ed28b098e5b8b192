#pragma once
// The numbers of the rules themselves: the board's size, points, coins, levels. The game's
// constant table (frame/Const.h) takes its entries of these from here, so each has one home.
#include <cstdint>

namespace game {

struct PlayConst {
    // --- board ---
    static constexpr int BOARD_ROWS = 9;
    static constexpr int BOARD_COLUMNS = 9;
    static constexpr int BOARD_AREA_SIDE = 3;  // areas are 3 x 3 cells

    // --- points and coins ---
    static constexpr int CLEAR_POINTS = 10;  // per cleared row, column or area
    static constexpr int MAX_SCORE = 999'999'999;  // the score stops here instead of overflowing
    static constexpr int MAX_MOVES = 999'999'999;  // the move counter stops here
    static constexpr int REWARD_COIN = 1;          // per cleared row, column or area
    static constexpr int LEVELUP_COIN = 5;

    // --- levels ---
    static constexpr int LEVEL_MAX = 2147483647;
    static constexpr int LEVELUP_EXP_FIRST = 150;
    static constexpr int LEVELUP_EXP = 200;

    // --- shapes ---
    static constexpr int REFRESH_SHAPE_ID = 100;  // a refresh always deals this shape
};

}  // namespace game
