#pragma once
// A game as its seed, its mode and its actions (drops, refills, undos, refreshes, rescues, pauses),
// each at the countdown tick it happened on, with what the game had reached when it was recorded.
// Replaying the actions through the rules core (Replay) gives the same game on every platform.
#include <cstdint>
#include <vector>

#include "play/GameMode.h"
#include "play/ModeRules.h"
#include "play/PlayState.h"

namespace game {

struct RecordAction {
    // The letters are the text format's (docs/RECORDS.md): never change one.
    enum class Kind : char { Drop = 'd', Refill = 'f', Undo = 'u', Refresh = 'r', Rescue = 's', Pause = 'p' };

    Kind kind = Kind::Drop;
    // Countdown ticks (ModeRules::TICK_TIME each) since the start; every mode counts them.
    int ticks = 0;
    // A drop: the container, the cell under the shape's first block, and the shape (-1: not
    // known, as in a share code; a replay then does not check it).
    int container = -1;
    int row = -1, column = -1;
    int shape = -1;

    // Seconds since the start, as the review and the screens show it.
    double seconds() const { return ticks * static_cast<double>(ModeRules::TICK_TIME); }

    bool operator==(const RecordAction&) const = default;
};

struct GameRecord {
    static constexpr int VERSION = 1;
    // Bounds a reader holds every record to, so that no text makes it allocate without end.
    static constexpr int MAX_ACTIONS = 200'000;
    static constexpr int MAX_TICKS = 100'000'000;  // about 115 days of play
    static constexpr int MAX_SHAPE_ID = 999;
    static constexpr int MAX_CONTAINERS = 9;

    GameMode mode = GameMode::CLASSIC;
    uint32_t seed = 0;
    std::vector<RecordAction> actions;
    // What the game had reached at the last action (a replay checks it): the time in ticks, the
    // score, the drops, the rows, columns and areas cleared, and how it ended (None: it goes on).
    int ticks = 0;
    int score = 0;
    int moves = 0;
    int clears = 0;
    PlayEnd end = PlayEnd::None;

    bool operator==(const GameRecord&) const = default;
};

}  // namespace game
