#pragma once
// One simulated game: a loop of the rules core's operations, with the move finder choosing every
// drop and the countdown running secondsPerMove before each drop (the player's thinking time, in
// whole countdown ticks), until the game ends. The game records itself as the play screen's does.
#include <cstdint>
#include <vector>

#include "play/GameMode.h"
#include "play/MoveFinder.h"
#include "records/GameRecord.h"

namespace sim {

enum class SimEnd { None, NoFit, Time, Bomb, MoveCap };

struct SimGameResult {
    int score = 0;
    int moves = 0;
    int clears = 0;
    SimEnd end = SimEnd::None;
    std::vector<int> endingShapes;  // ids of the waiting shapes that fitted nowhere at the end
};

class SimGame {
public:
    // A game longer than this many moves is stopped and counted as capped.
    static constexpr int DEFAULT_MOVE_CAP = 20000;

    SimGame(game::GameMode mode, game::MoveFinder& finder, float secondsPerMove)
        : mode_(mode), finder_(finder), secondsPerMove_(secondsPerMove) {}

    // `record`, when given, gets the game's record.
    SimGameResult Play(uint32_t seed, int moveCap = DEFAULT_MOVE_CAP, game::GameRecord* record = nullptr);

private:
    game::GameMode mode_;
    game::MoveFinder& finder_;
    float secondsPerMove_;
};

}  // namespace sim
