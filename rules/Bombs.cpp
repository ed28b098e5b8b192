// The bombs of BLAST and CHALLENGE on the live board (the rules themselves are BombRules).
#include <vector>

#include "board/Block.h"
#include "frame/GameController.h"
#include "play/BombRules.h"
#include "rules/GamePlay.h"

namespace game {

int GamePlay::BombCount() const {
    int bombs = 0;
    for (const auto& ref : blockGrid)
        if (const Block* cell = ref.get(); cell && cell->isBomb) ++bombs;
    return bombs;
}

void GamePlay::UpdateBombs() {
    if (!BombRules::HasBombs(GameController::gameMode)) return;
    // The drop has already cleared (and so defused) what it completed. The bombs left tick down;
    // a bomb placed by this drop only starts counting with the next one.
    for (const auto& ref : blockGrid) {
        Block* cell = ref.get();
        if (!cell || !cell->isBomb) continue;
        cell->DecreaseCounter();
        if (IsGameEnding()) return;  // that bomb went off
    }
    if (!BombRules::PlacesBomb(MoveCount, BombCount())) return;
    std::vector<int> empty;
    for (size_t i = 0; i < blockGrid.size(); ++i)
        if (const Block* cell = blockGrid[i].get(); cell && !cell->isFilled) empty.push_back(static_cast<int>(i));
    const int index = BombRules::PickCell(empty, GameRandom());
    if (index >= 0) blockGrid[index]->MakeBomb(BombRules::BOMB_START_COUNTER);
}

}  // namespace game
