/*
 * Rebuilds a game from its record by starting a new one with the same mode and seed, then ticking
 * to each action's time and applying it. Next stops at the first action that does not fit the
 * game's state. The record is held by pointer and must outlive the player, and after TakeGame the
 * player has no game left to tick or look at.
 */
#include "records/RecordPlayer.h"

namespace game {

RecordPlayer::RecordPlayer(const GameRecord& record)
    : record_(&record), game_(std::make_unique<RecordedGame>(record.mode, record.seed)) {
    game_->Start();
}

void RecordPlayer::TickTo(int ticks) {
    while (game_->record().ticks < ticks && game_->record().ticks < GameRecord::MAX_TICKS) game_->Tick();
}

void RecordPlayer::TickToNext() {
    if (const RecordAction* a = Peek()) TickTo(a->ticks);
}

void RecordPlayer::TickToEnd() { TickTo(record_->ticks); }

bool RecordPlayer::Next(std::string& error) {
    const RecordAction* a = Peek();
    // False with `error` untouched means the end of the record; AtEnd tells this from a refusal.
    if (!a) return false;
    TickToNext();
    const std::string where = "action " + std::to_string(next_ + 1) + " (" + static_cast<char>(a->kind) + "): ";
    const PlayState& s = game_->state();
    bool ok = true;
    switch (a->kind) {
        case RecordAction::Kind::Drop: {
            // Must come before waiting is indexed below. With three containers, 0 to 2 pass.
            if (a->container < 0 || a->container >= static_cast<int>(s.waiting.size())) {
                error = where + "the mode has no container " + std::to_string(a->container);
                return false;
            }
            // A shape of -1 skips this comparison.
            if (a->shape >= 0 && s.waiting[a->container] != a->shape) {
                error = where + "container " + std::to_string(a->container) + " holds shape " +
                        std::to_string(s.waiting[a->container]) + ", the record says " + std::to_string(a->shape);
                return false;
            }
            game_->Drop(a->container, a->row, a->column, &ok);
            if (!ok)
                error = where + "the shape cannot land at row " + std::to_string(a->row) + ", column " +
                        std::to_string(a->column);
            break;
        }
        case RecordAction::Kind::Refill:
            ok = s.refillPending;
            if (ok) game_->Refill();
            else error = where + "no refill is pending";
            break;
        case RecordAction::Kind::Undo:
            ok = game_->Undo();
            if (!ok) error = where + "there is nothing to undo";
            break;
        case RecordAction::Kind::Refresh: game_->Refresh(); break;
        case RecordAction::Kind::Rescue:
            game_->Rescue(&ok);
            if (!ok) error = where + "the rescues are used up";
            break;
        case RecordAction::Kind::Pause: game_->Pause(); break;
    }
    if (!ok) return false;
    // Moves on only after success, so after a refusal index() still names the refused action.
    ++next_;
    return true;
}

}  // namespace game
