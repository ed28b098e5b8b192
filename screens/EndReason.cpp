/*
 * Turns the reason a game ended into the player's line; None and values outside the enum give an
 * empty string.
 */
#include "screens/EndReason.h"

namespace game {

std::string EndReason::Text(GameEndReason reason) {
    switch (reason) {
        case GameEndReason::NoMoveLeft: return "No moves left";
        case GameEndReason::TimeOver: return "Time's up";
        case GameEndReason::BombWentOff: return "A bomb went off";
        case GameEndReason::None: break;
    }
    return "";
}

}  // namespace game
