#pragma once
// The game's constants. Nothing ever writes them. The first block is the game's established table
// (some entries are kept although nothing reads them); the second holds the timings and sizes of
// the board, the cells and the shapes.
#include "engine/flow/Coroutine.h"
#include "play/PlayConst.h"

namespace game {

struct Const {
    static constexpr int DISPLAY_HEIGHT = 1280;
    static constexpr int DISPLAY_WIDTH = 720;
    static constexpr int GAME_FRAME_RATE = 60;
    static constexpr float CONTAINER_SHAPE_SCALE = 0.8f;
    static constexpr float CONTAINER_SHAPE_SPAWN_TIME = 0.2f;
    static constexpr float CONTAINER_SHAPE_COMEBACK_TIME = 0.2f;
    static constexpr float BLOCK_TYPE_SINGLE_RATE = 0.3f;
    static constexpr int SCORE_NORMAL_POINT = 2;
    static constexpr int SCORE_ADD_COLOR_POINT = 3;
    static constexpr int INIT_COIN = 0;
    static constexpr int ADS_GAIN_COIN = 50;
    static constexpr int REWARD_COIN = PlayConst::REWARD_COIN;
    static constexpr int LEVELUP_COIN = PlayConst::LEVELUP_COIN;
    static constexpr int TUTORIAL_REWARD_COIN = 200;
    static constexpr int DAILY_REWARD_COIN_1 = 10;
    static constexpr int DAILY_REWARD_COIN_2 = 20;
    static constexpr int DAILY_REWARD_COIN_3 = 30;
    static constexpr int DAILY_REWARD_COIN_4 = 40;
    static constexpr int DAILY_REWARD_COIN_5 = 100;
    static constexpr int RESCUE_COIN = 100;
    static constexpr int BLOCK_CONTAINER_EXCHANGE_COIN = 50;
    static constexpr int BLOCK_UNDO_COIN = 30;
    static constexpr int LEVEL_MAX = PlayConst::LEVEL_MAX;
    static constexpr int LEVELUP_EXP_FIRST = PlayConst::LEVELUP_EXP_FIRST;
    static constexpr int LEVELUP_EXP = PlayConst::LEVELUP_EXP;
    static constexpr int SINGLE_TYPE_LEVEL = 1;
    static constexpr int REVIEW_LEVEL = 5;
    static constexpr float LOADING_FADE_TIME = 0.8f;
    static constexpr float GAMEOVER_FADE_TIME = 0.4f;
    static constexpr float NUMBER_CAHNGE_TIME = 0.4f;

    // Shared wait tokens: `co_await Const::WAIT_FOR_END_OF_FRAME;` resumes after the frame has
    // been drawn; WAIT_FOR_FIXED_UPDATE at the next fixed step (nothing uses it).
    static constexpr engine::WaitForEndOfFrame WAIT_FOR_END_OF_FRAME{};
    static constexpr engine::WaitForFixedUpdate WAIT_FOR_FIXED_UPDATE{};

    // --- game frame ---
    static constexpr float QUIT_GAME_DELAY = 0.5f;        // seconds between QuitGame and closing
    static constexpr float DEFAULT_SCREEN_ASPECT = 1.775f;

    // --- board ---
    static constexpr int BOARD_ROWS = PlayConst::BOARD_ROWS;
    static constexpr int BOARD_COLUMNS = PlayConst::BOARD_COLUMNS;
    static constexpr int BOARD_AREA_SIDE = PlayConst::BOARD_AREA_SIDE;              // areas are 3 x 3 cells
    static constexpr int BOARD_BLOCK_SIZE = 78;            // cell side in canvas units

    // --- cell looks ---
    static constexpr float BLOCK_HIGHLIGHT_ALPHA = 0.6f;   // a previewed cell
    static constexpr float BLOCK_CLEAR_SHRINK_TIME = 0.35f;
    static constexpr float BLOCK_CLEAR_FADE_TIME = 0.3f;   // fill image fading out
    static constexpr float BLOCK_CLEAR_BASE_DELAY = 0.3f;  // base image fading back in ...
    static constexpr float BLOCK_CLEAR_BASE_TIME = 0.35f;  // ... over this long

    // --- shapes ---
    static constexpr float SHAPE_DRAG_BLOCK_SCALE = 0.85f; // blocks of a held shape
    static constexpr float CONTAINER_SHAPE_REORDER_TIME = 0.3f;
    static constexpr int REFRESH_SHAPE_ID = PlayConst::REFRESH_SHAPE_ID;           // a refresh always deals this shape
};

}  // namespace game
