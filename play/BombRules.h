#pragma once
// The rules of the counter cells ("bombs") of BLAST and CHALLENGE, free of any scene so that tools
// (the simulator) can apply them to a board of their own. After every DROPS_PER_BOMB-th drop one
// random empty cell becomes a bomb showing BOMB_START_COUNTER; each later drop lowers every bomb by
// one; clearing a bomb's row, column or area defuses it; a bomb reaching 0 ends the game. A drop
// defuses what it clears before the counters are lowered, and at most MAX_BOMBS are on the board.
#include <vector>

#include "engine/core/Random.h"
#include "play/GameMode.h"

namespace game {

class BombRules {
public:
    static constexpr int DROPS_PER_BOMB = 5;
    static constexpr int BOMB_START_COUNTER = 9;
    static constexpr int MAX_BOMBS = 3;
    // Counters at or below this pulse in the warning colour.
    static constexpr int WARNING_COUNTER = 3;
    // What a bomb cell holds as its blockID and blockType: a filled cell that belongs to no shape
    // and matches no colour type of the preview.
    static constexpr int BOMB_BLOCK_ID = 900;
    static constexpr int BOMB_BLOCK_TYPE = 99;

    // The mode rules' table says (play/ModeRules).
    static bool HasBombs(GameMode mode);
    // Whether the drop that made the move count `moveCount` (1 for the first drop) brings a new bomb
    // while `bombsOnBoard` are already there.
    static bool PlacesBomb(int moveCount, int bombsOnBoard) {
        return PlacesBomb(moveCount, bombsOnBoard, DROPS_PER_BOMB, MAX_BOMBS);
    }
    // The same for a mode table's own numbers (play/ModeRules).
    static bool PlacesBomb(int moveCount, int bombsOnBoard, int dropsPerBomb, int maxBombs) {
        return moveCount > 0 && dropsPerBomb > 0 && moveCount % dropsPerBomb == 0 && bombsOnBoard < maxBombs;
    }
    static bool IsWarning(int counter) { return counter <= WARNING_COUNTER; }
    // One of the candidate cells (board indices), drawn uniformly; -1 when there is none.
    static int PickCell(const std::vector<int>& emptyCells, engine::Random& random) {
        if (emptyCells.empty()) return -1;
        return emptyCells[random.Range(0, static_cast<int>(emptyCells.size()))];
    }
};

}  // namespace game
