#pragma once
// What a mode adds to the classic rules in a simulated game, through the same rule classes the
// play screen uses (BombRules, LevelRules). The classic mode adds nothing. Time is counted in
// moves: every drop costs secondsPerMove of the countdown.
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "frame/GameMode.h"
#include "rules/BoardMask.h"
#include "rules/FinderDrop.h"

namespace sim {

class SimDealer;
struct SimCatalogue;

enum class SimEnd { None, NoFit, Time, Bomb, MoveCap };

// The plain state of a simulated game.
struct SimState {
    game::BoardMask::Bits board = 0;
    int score = 0;
    int moves = 0;
    int clears = 0;   // rows, columns and areas cleared
    float clock = 0;  // seconds left in the countdown modes
    struct Bomb {
        int cell;  // board index
        int counter;
    };
    std::vector<Bomb> bombs;
    int level = 1;
    int exp = 0;
};

class SimModeRules {
public:
    virtual ~SimModeRules() = default;
    virtual game::GameMode mode() const = 0;
    virtual void Start(SimState&, SimDealer&) {}
    // A drop's points as the score manager adds them (the levels of ADVANCE grow with them).
    virtual void OnPoints(SimState&, int /*points*/, SimDealer&) {}
    // After a drop's clears have been applied to state.board (bombs, the clock).
    virtual SimEnd AfterClears(SimState&, const game::FinderDrop&, engine::Random&) { return SimEnd::None; }

    // The rules of a mode; every mode has some, so that each can be simulated.
    static std::unique_ptr<SimModeRules> For(game::GameMode mode, const SimCatalogue& catalogue, float secondsPerMove);
};

}  // namespace sim
