/*
 * Plays one seeded game by repeating clock ticks, a finder search, one drop and a refill, then
 * turns the final state into a result. The state is a reference into the running game, so each
 * check of its end sees what the last tick or drop did.
 */
#include "app/sim/SimGame.h"

#include <cmath>

#include "play/ModeRules.h"
#include "records/RecordedGame.h"

namespace sim {

SimGameResult SimGame::Play(uint32_t seed, int moveCap, game::GameRecord* record) {
    game::RecordedGame play(mode_, seed);
    play.Start();
    // Rounded to the nearest whole tick, so less than half a tick costs no time.
    const long ticksPerMove = std::lround(secondsPerMove_ / game::ModeRules::TICK_TIME);
    const game::PlayState& state = play.state();
    SimEnd end = SimEnd::None;
    while (end == SimEnd::None) {
        if (state.end != game::PlayEnd::None) break;
        if (state.moves >= moveCap) {
            end = SimEnd::MoveCap;
            break;
        }
        for (long t = 0; t < ticksPerMove && state.end == game::PlayEnd::None; ++t) play.Tick();
        if (state.end != game::PlayEnd::None) break;
        finder_.SetBombs(state.board.Bombs());
        const game::MoveFinder::Plan plan = finder_.FindBest(state.board.filled, play.game().WaitingShapes());
        if (plan.steps.empty()) {
            end = SimEnd::NoFit;
            break;
        }
        // Only the first step is played; after the refill the next turn searches again.
        const game::MoveFinder::Step& step = plan.steps.front();
        play.Drop(step.shape, step.row, step.column);
        play.Refill();
    }
    // Still None means the game ended by itself; the move cap and an empty plan have set their own
    // end.
    if (end == SimEnd::None) {
        switch (state.end) {
            case game::PlayEnd::NoMoveLeft: end = SimEnd::NoFit; break;
            case game::PlayEnd::TimeOver: end = SimEnd::Time; break;
            case game::PlayEnd::BombWentOff: end = SimEnd::Bomb; break;
            case game::PlayEnd::None: break;
        }
    }

    if (record) *record = play.record();
    SimGameResult result;
    result.score = state.score;
    result.moves = state.moves;
    result.clears = state.clears;
    result.end = end;
    if (end == SimEnd::NoFit)
        for (const game::FinderShape* shape : play.game().WaitingShapes())
            if (shape) result.endingShapes.push_back(shape->id());
    return result;
}

}  // namespace sim
