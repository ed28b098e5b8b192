/*
 * Steps a RecordPlayer through the record until it ends or an action fails, then compares the
 * summary of the state reached with the recorded one.
 */
#include "records/Replay.h"

#include "records/RecordPlayer.h"

namespace game {

ReplayResult Replay(const GameRecord& record) {
    ReplayResult result;
    RecordPlayer player(record);
    while (!player.AtEnd() && player.Next(result.error)) {
    }
    // After a failure the clock stays put, so the result shows the state where the replay stopped.
    if (result.error.empty()) player.TickToEnd();
    result.actionsApplied = static_cast<int>(player.index());
    result.state = player.game().state();
    const PlayState& s = result.state;
    result.matches = result.error.empty() && s.score == record.score && s.moves == record.moves &&
                     s.clears == record.clears && s.end == record.end;
    return result;
}

}  // namespace game
