#pragma once
// What the next play screen starts and what a finished game leaves behind, between the screens
// that choose a game (the mode panel, the daily challenge), the play rules that run it and the
// keepers of finished games (the history, the daily results, the review).
//
// The daily challenge is a CLASSIC game (GameController::gameMode stays CLASSIC) whose seed
// comes from the date alone (DailyDeal::SeedFor); it has its own saved game
// (DailyBook::SAVED_GAME_KEY) and its own history, and leaves the five modes' keys untouched.
#include "engine/core/Event.h"
#include "records/GameRecord.h"
#include "records/LocalDate.h"

namespace game {

struct PlaySession {
    // Set by the daily challenge's screen before it opens the play screen; cleared by whatever
    // opens one of the five modes.
    static inline bool daily = false;
    static inline LocalDate dailyDate;

    // A game has ended (its game-over screen opens): its whole record, and whether it was the
    // daily challenge. Raised once per game by the live play rules; the history keeps it.
    static inline engine::Event<const GameRecord&, bool> OnGameFinished;
};

}  // namespace game
