#pragma once
// Why the last game ended, kept from the play screen (which is gone by the time the game-over
// screen shows) for the game-over screen's line. The play screen's end listener writes it;
// a new play screen resets it to None.
#include <string>

namespace game {

enum class GameEndReason { None, NoMoveLeft, TimeOver, BombWentOff };

class EndReason {
public:
    static GameEndReason Last() { return last_; }
    static void Set(GameEndReason reason) { last_ = reason; }
    // What the player reads: "No moves left", "Time's up", "A bomb went off"; "" for None.
    static std::string Text(GameEndReason reason);

private:
    static inline GameEndReason last_ = GameEndReason::None;
};

}  // namespace game
