#pragma once
// Everything a game is at one moment, as plain values: the board, the waiting shapes, the bag,
// the counters, the clock, the rescues. Copying it is the undo snapshot; the scene mirrors its
// fields and the saved game maps them.
#include <vector>

#include "play/Dealer.h"
#include "play/GameMode.h"
#include "play/PlayBoard.h"

namespace game {

// Why a game ended; None while it goes on (a game without a move left may still be rescued).
enum class PlayEnd { None, NoMoveLeft, TimeOver, BombWentOff };

struct PlayState {
    GameMode mode = GameMode::CLASSIC;
    PlayBoard board;
    std::vector<int> waiting;  // shape id per container, -1 empty
    Dealer dealer;
    int score = 0;
    int moves = 0;
    int clears = 0;  // rows, columns and areas cleared so far
    int level = 1;
    int exp = 0;
    int coinsEarned = 0;  // what the game has paid into the balance so far
    float clockSeconds = 0;
    float bonusGiven = 0;  // seconds the clears have added to the clock so far
    int rescuesUsed = 0;
    // A clearing drop or a rescue refills the containers a frame later: the caller runs Refill().
    bool refillPending = false;
    PlayEnd end = PlayEnd::None;
};

}  // namespace game
