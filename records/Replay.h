#pragma once
// A record played again through the rules core: each action at its tick, the countdown ticked
// step by step up to it, and the record's final time after the last action. The result is the
// state the game reached and whether it is the one the record says.
#include <string>

#include "play/PlayState.h"
#include "records/GameRecord.h"

namespace game {

struct ReplayResult {
    PlayState state;
    int actionsApplied = 0;
    // Empty when every action applied as recorded; otherwise which one failed and why.
    std::string error;
    // The score, the drops, the clears and the end are the recorded ones (and no action failed).
    bool matches = false;
};

ReplayResult Replay(const GameRecord& record);

}  // namespace game
