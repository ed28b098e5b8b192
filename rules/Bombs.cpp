// The looks of the bombs of BLAST and CHALLENGE on the live board (the core decides them).
#include "board/Block.h"
#include "rules/GamePlay.h"

namespace game {

int GamePlay::BombCount() const {
    int bombs = 0;
    for (const auto& ref : blockGrid)
        if (const Block* cell = ref.get(); cell && cell->isBomb) ++bombs;
    return bombs;
}

void GamePlay::UpdateBombs(const PlayEvents& events) {
    for (const PlayEvent& e : events) {
        if (e.cell < 0 || e.cell >= static_cast<int>(blockGrid.size())) continue;
        Block* cell = blockGrid[static_cast<size_t>(e.cell)].get();
        if (!cell) continue;
        if (e.kind == PlayEvent::Kind::BombTicked) {
            // Reaching 0 raises the cell's went-off event, which ends the game.
            cell->DecreaseCounter();
            if (cell->bombCounter != e.value) cell->SetCounter(e.value);
        } else if (e.kind == PlayEvent::Kind::BombPlaced) {
            cell->MakeBomb(e.value);
        }
    }
}

}  // namespace game
