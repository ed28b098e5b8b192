#pragma once
// What each operation of the running game did, for the feedback that plays beside the rules (the
// callouts of a clear, the end's banner, a bomb's arrival): listeners show looks and sounds from
// it and change nothing the rules keep.
//
// Raised by the live GamePlay once per operation, after the operation's events have been played
// on the scene (the cells emptied, the points and bonus added), with the operation's whole list:
//   - a drop: at the end of the release that lands a shape (placement, clear, bomb tick and the
//     new bomb, then NoMoveLeft if the refill leaves no fit), in the frame of the release;
//   - the countdown's tick that runs out (TimeOver), where OnTimeOver is called;
//   - a bomb that goes off (BombWentOff with its cell), as part of the drop's list;
//   - a rescue (its Cleared band).
// Not raised for an undo or a resumed game, whose boards are put back, not played. Listeners
// subscribe from their Awake to their OnDestroy and answer only for the live play screen.
#include "engine/core/Event.h"
#include "play/PlayEvent.h"

namespace game {

struct PlayFeedback {
    static inline engine::Event<const PlayEvents&> OnPlayed;
};

}  // namespace game
