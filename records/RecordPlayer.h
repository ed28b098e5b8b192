#pragma once
// Plays a record's actions one at a time through a RecordedGame (which records them again), so
// that a caller can look at the game before each one: the replay, the resume and the review.
#include <memory>
#include <string>

#include "records/GameRecord.h"
#include "records/RecordedGame.h"

namespace game {

class RecordPlayer {
public:
    explicit RecordPlayer(const GameRecord& record);

    bool AtEnd() const { return next_ >= record_->actions.size(); }
    // The action Next applies, or null at the end.
    const RecordAction* Peek() const { return AtEnd() ? nullptr : &record_->actions[next_]; }
    size_t index() const { return next_; }
    // Ticks the countdown up to the next action's tick, without applying it.
    void TickToNext();
    // Ticks up to the next action and applies it; false with `error` set when the game refuses it.
    bool Next(std::string& error);
    // Ticks up to the record's final time.
    void TickToEnd();

    const RecordedGame& game() const { return *game_; }
    std::unique_ptr<RecordedGame> TakeGame() { return std::move(game_); }

private:
    void TickTo(int ticks);

    const GameRecord* record_;
    std::unique_ptr<RecordedGame> game_;
    size_t next_ = 0;
};

}  // namespace game
