#include "app/sim/SimModeRules.h"

#include <algorithm>

#include "app/sim/SimCatalogue.h"
#include "app/sim/SimDealer.h"
#include "rules/BombRules.h"
#include "rules/LevelRules.h"
#include "rules/Timer.h"

namespace sim {
namespace {

using game::BombRules;
using game::GameMode;

// The countdown's full time: the timer starts full, and a clear's bonus cannot pass it.
constexpr float kClockSeconds = 60.0f;

class ModeRules : public SimModeRules {
public:
    ModeRules(GameMode mode, const SimCatalogue& catalogue, float secondsPerMove)
        : mode_(mode), catalogue_(catalogue), secondsPerMove_(secondsPerMove) {}

    GameMode mode() const override { return mode_; }

    void Start(SimState& state, SimDealer&) override {
        if (HasClock()) state.clock = kClockSeconds;
    }

    void OnPoints(SimState& state, int points, SimDealer& dealer) override {
        if (mode_ != GameMode::ADVANCE || points <= 0) return;
        state.exp += points;
        const int reached = game::LevelRules::LevelForExp(state.exp);
        if (reached <= state.level) return;
        state.level = reached;
        // A level-up rebuilds the bag with the new weights at once, as the spawner does.
        dealer.weights.clear();
        for (const SimCatalogue::Entry& e : catalogue_.entries)
            dealer.weights.push_back(game::LevelRules::ShapeWeight(e.weight, e.shape.cellCount(), state.level));
        dealer.Rebuild();
    }

    SimEnd AfterClears(SimState& state, const game::FinderDrop& drop, engine::Random& random) override {
        if (BombRules::HasBombs(mode_) && UpdateBombs(state, drop, random)) return SimEnd::Bomb;
        if (HasClock()) {
            // The move's time passes, then its clears add their seconds.
            state.clock -= secondsPerMove_;
            if (state.clock <= 0) return SimEnd::Time;
            const int cleared = drop.lines + drop.areas;
            state.clock = std::min(kClockSeconds, state.clock + cleared * game::Timer::SECONDS_PER_CLEAR);
        }
        return SimEnd::None;
    }

private:
    bool HasClock() const { return game::Timer::CountsDown(mode_); }

    // True when a bomb went off. A clear defuses the bombs in it; the others tick down; then a new
    // one may come, on a random empty cell.
    static bool UpdateBombs(SimState& state, const game::FinderDrop& drop, engine::Random& random) {
        std::erase_if(state.bombs, [&](const SimState::Bomb& b) { return (drop.cleared >> b.cell) & 1; });
        bool wentOff = false;
        for (SimState::Bomb& b : state.bombs) wentOff = wentOff || --b.counter == 0;
        if (wentOff) return true;
        if (!BombRules::PlacesBomb(state.moves, static_cast<int>(state.bombs.size()))) return false;
        std::vector<int> empty;
        for (int i = 0; i < game::BoardMask::CELLS; ++i)
            if (!((state.board >> i) & 1)) empty.push_back(i);
        const int cell = BombRules::PickCell(empty, random);
        if (cell < 0) return false;
        state.board |= game::BoardMask::Bits{1} << cell;
        state.bombs.push_back({cell, BombRules::BOMB_START_COUNTER});
        return false;
    }

    GameMode mode_;
    const SimCatalogue& catalogue_;
    float secondsPerMove_;
};

}  // namespace

std::unique_ptr<SimModeRules> SimModeRules::For(GameMode mode, const SimCatalogue& catalogue, float secondsPerMove) {
    return std::make_unique<ModeRules>(mode, catalogue, secondsPerMove);
}

}  // namespace sim
