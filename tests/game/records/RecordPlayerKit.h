#pragma once
// A seeded player for the records' tests: drops, undoes, refreshes, rescues, pauses and lets the
// countdown run, in every mode, through a RecordedGame, so that a record holds every action kind.
#include <cstdint>
#include <cstring>

#include "engine/core/Random.h"
#include "play/PlayState.h"
#include "records/RecordedGame.h"

namespace recordskit {

// One player's turn: some ticks, then an action drawn by `random`. The refill a clearing drop
// left waits a turn now and then, so that an undo, a refresh or a rescue can come between.
inline void Turn(game::RecordedGame& g, engine::Random& random) {
    const int ticks = random.Range(0, 25);
    for (int t = 0; t < ticks; ++t) g.Tick();
    const int roll = random.Range(0, 100);
    if (g.state().refillPending && roll >= 15) {
        g.Refill();
        return;
    }
    if (roll < 5) {
        g.Undo();
    } else if (roll < 8) {
        g.Refresh();
    } else if (roll < 10) {
        g.Pause();
    } else if (g.state().end == game::PlayEnd::NoMoveLeft) {
        bool done = false;
        g.Rescue(&done);
    } else {
        const std::vector<const game::FinderShape*> shapes = g.game().WaitingShapes();
        const int first = random.Range(0, static_cast<int>(shapes.size()));
        for (size_t k = 0; k < shapes.size(); ++k) {
            const int c = static_cast<int>((first + k) % shapes.size());
            if (!shapes[c]) continue;
            const auto& places = shapes[c]->placements();
            const int start = random.Range(0, static_cast<int>(places.size()));
            for (size_t i = 0; i < places.size(); ++i) {
                const auto& p = places[(start + i) % places.size()];
                bool landed = false;
                g.Drop(c, p.row, p.column, &landed);
                if (landed) return;
            }
        }
    }
}

inline bool Over(const game::PlayState& s, int rescuesPerGame) {
    if (s.end == game::PlayEnd::TimeOver || s.end == game::PlayEnd::BombWentOff) return true;
    return s.end == game::PlayEnd::NoMoveLeft && s.rescuesUsed >= rescuesPerGame;
}

// Everything a game is, bit for bit (the clock's float compared by its bits).
inline bool SameState(const game::PlayState& a, const game::PlayState& b) {
    return a.mode == b.mode && a.board == b.board && a.waiting == b.waiting && a.dealer.bag() == b.dealer.bag() &&
           a.score == b.score && a.moves == b.moves && a.clears == b.clears && a.level == b.level && a.exp == b.exp &&
           a.coinsEarned == b.coinsEarned && std::memcmp(&a.clockSeconds, &b.clockSeconds, sizeof(float)) == 0 &&
           std::memcmp(&a.bonusGiven, &b.bonusGiven, sizeof(float)) == 0 && a.rescuesUsed == b.rescuesUsed &&
           a.refillPending == b.refillPending && a.end == b.end;
}

}  // namespace recordskit
