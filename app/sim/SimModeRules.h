#pragma once
// What a mode adds to the classic rules in a simulated game. The classic mode adds nothing; the
// other modes override the hooks. Time is counted in moves: every drop costs secondsPerMove.
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "frame/GameMode.h"
#include "rules/BoardMask.h"
#include "rules/FinderDrop.h"

namespace sim {

class SimDealer;

enum class SimEnd { None, NoFit, Time, Bomb, MoveCap };

// The plain state of a simulated game.
struct SimState {
    game::BoardMask::Bits board = 0;
    int score = 0;
    int moves = 0;
    int clears = 0;  // rows, columns and areas cleared
    float clock = 0;  // seconds left in the countdown modes
    struct Bomb {
        int row, column, counter;
    };
    std::vector<Bomb> bombs;
    int level = 1;
};

class SimModeRules {
public:
    virtual ~SimModeRules() = default;
    virtual game::GameMode mode() const = 0;
    virtual void Start(SimState&, SimDealer&, engine::Random&) {}
    // After a drop has been scored and its clears applied to state.board.
    virtual SimEnd AfterDrop(SimState&, const game::FinderDrop&, SimDealer&, engine::Random&) { return SimEnd::None; }

    // The rules of a mode; every mode has some, so that each can be simulated.
    static std::unique_ptr<SimModeRules> For(game::GameMode mode, float secondsPerMove);
};

}  // namespace sim
