#pragma once
// A game on the rules core that records itself: the play screen (or the simulator) calls these
// operations instead of PlayGame's, and each one that changed the game is added to the record
// with the tick it happened on. The countdown runs by Tick(), one TICK_TIME step per call in
// every mode (the record's clock), so that a replay ticks the same steps and lands on the same
// float values. A resumed game is its record replayed (Resume), so the game's generator is where
// it was too, and it goes on recording.
#include <cstdint>
#include <memory>
#include <string>

#include "play/PlayGame.h"
#include "records/GameRecord.h"

namespace game {

class RecordedGame {
public:
    RecordedGame(GameMode mode, uint32_t seed);
    // A game on rules of the caller's (a play screen set up with its own catalogue or
    // containers); `rules` must outlive the game. Its record replays only if they are the mode's.
    RecordedGame(const ModeRules& rules, uint32_t seed);

    PlayEvents Start();
    PlayEvents Drop(int container, int row, int column, bool* landed = nullptr);
    PlayEvents Refill();
    // One step of the countdown (ModeRules::TICK_TIME); the record's clock runs in every mode.
    PlayEvents Tick();
    PlayEvents Rescue(bool* done = nullptr);
    PlayEvents Refresh();
    bool Undo();
    // The player paused (the game itself does not change; the caller stops ticking).
    void Pause();

    const PlayState& state() const { return game_.state(); }
    PlayGame& game() { return game_; }
    const PlayGame& game() const { return game_; }
    // Kept current after every operation: its summary is what the game has reached.
    const GameRecord& record() const { return record_; }

    // The game of `record` replayed, going on from its last action; null with `error` set when
    // the record does not replay (an action the game refuses, a shape that differs).
    static std::unique_ptr<RecordedGame> Resume(const GameRecord& record, std::string& error);

private:
    void Add(RecordAction action);
    void Summarize();

    PlayGame game_;
    GameRecord record_;
};

}  // namespace game
