/*
 * Passes each play operation to a PlayGame and adds the actions to a GameRecord, so that game and
 * record move together. The recorded operations go through Add, which stamps them with the clock's
 * tick and refreshes the summary; Start and Tick refresh the summary alone. Tick moves the clock
 * that Add reads, so a caller ticks up to an action's time before making it.
 */
#include "records/RecordedGame.h"

#include "play/ModeRules.h"
#include "records/RecordPlayer.h"

namespace game {

RecordedGame::RecordedGame(GameMode mode, uint32_t seed) : game_(ModeRules::For(mode), seed) {
    record_.mode = game_.rules().mode;
    record_.seed = seed;
}

RecordedGame::RecordedGame(const ModeRules& rules, uint32_t seed) : game_(rules, seed) {
    record_.mode = rules.mode;
    record_.seed = seed;
}

PlayEvents RecordedGame::Start() {
    PlayEvents events = game_.Start();
    Summarize();
    return events;
}

PlayEvents RecordedGame::Drop(int container, int row, int column, bool* landed) {
    const PlayState& s = game_.state();
    // Read before the drop is made: s refers to the live state, which the drop may change. An
    // index outside the waiting list gives -1 here.
    const int shape = container >= 0 && container < static_cast<int>(s.waiting.size()) ? s.waiting[container] : -1;
    bool done = false;
    PlayEvents events = game_.Drop(container, row, column, &done);
    if (landed) *landed = done;
    if (done) {
        RecordAction a;
        a.kind = RecordAction::Kind::Drop;
        a.container = container;
        a.row = row;
        a.column = column;
        a.shape = shape;
        Add(a);
    }
    return events;
}

PlayEvents RecordedGame::Refill() {
    // Taken before Refill runs, since the call may change the flag. A refill with nothing pending
    // adds no action.
    const bool pending = game_.state().refillPending;
    PlayEvents events = game_.Refill();
    if (pending) Add({RecordAction::Kind::Refill});
    return events;
}

PlayEvents RecordedGame::Tick() {
    // The clock moves before the game does, so an action made after the first Tick carries tick 1.
    if (record_.ticks < GameRecord::MAX_TICKS) ++record_.ticks;
    PlayEvents events = game_.Tick(ModeRules::TICK_TIME);
    Summarize();
    return events;
}

PlayEvents RecordedGame::Rescue(bool* done) {
    bool rescued = false;
    PlayEvents events = game_.Rescue(&rescued);
    if (done) *done = rescued;
    if (rescued) Add({RecordAction::Kind::Rescue});
    return events;
}

PlayEvents RecordedGame::Refresh() {
    PlayEvents events = game_.Refresh();
    Add({RecordAction::Kind::Refresh});
    return events;
}

bool RecordedGame::Undo() {
    if (!game_.Undo()) return false;
    Add({RecordAction::Kind::Undo});
    return true;
}

void RecordedGame::Pause() { Add({RecordAction::Kind::Pause}); }

void RecordedGame::Add(RecordAction action) {
    // A record past its bound keeps its summary current but no more actions: it no longer
    // replays to its end, which a replay reports.
    action.ticks = record_.ticks;
    if (static_cast<int>(record_.actions.size()) < GameRecord::MAX_ACTIONS) record_.actions.push_back(action);
    Summarize();
}

void RecordedGame::Summarize() {
    const PlayState& s = game_.state();
    record_.score = s.score;
    record_.moves = s.moves;
    record_.clears = s.clears;
    record_.end = s.end;
}

// Plays the actions one by one, then the ticks between the last action and the record's final
// time, and takes the game out of the player. The first action that fails ends it with null.
std::unique_ptr<RecordedGame> RecordedGame::Resume(const GameRecord& record, std::string& error) {
    RecordPlayer player(record);
    while (!player.AtEnd())
        if (!player.Next(error)) return nullptr;
    player.TickToEnd();
    return player.TakeGame();
}

}  // namespace game
