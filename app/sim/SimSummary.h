#pragma once
// The figures of one mode over its simulated games.
#include <string>
#include <utility>
#include <vector>

#include "app/sim/SimGame.h"
#include "play/GameMode.h"

namespace sim {

struct SimSummary {
    game::GameMode mode = game::GameMode::CLASSIC;
    int games = 0;
    double meanScore = 0;
    double medianScore = 0;
    int p90Score = 0;  // the score 90 % of the games stay at or below
    double movesPerGame = 0;
    double clearsPerMove = 0;
    double endedByNoFit = 0, endedByTime = 0, endedByBomb = 0, endedByCap = 0;  // shares, 0 to 1
    // Shape ids with the share of games they ended (waiting and fitting nowhere), most first.
    std::vector<std::pair<int, double>> endingShapes;

    static SimSummary Of(game::GameMode mode, const std::vector<SimGameResult>& games);
};

}  // namespace sim
