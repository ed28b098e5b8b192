// Fields, start step and the undo snapshot of the play-rules controller.
#include "engine/core/Random.h"
#include "rules/GamePlay.h"

#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "score/ScoreManager.h"
#include "screens/GamePlayUI.h"
#include "shapes/BlockShapeSpawner.h"

namespace game {

// Fixed until the first GamePlay replaces it: static construction must not depend on the default
// seeding, which tests set up later.
engine::Random GamePlay::Random{0u};

GamePlay::GamePlay() {
    static bool seeded = false;
    if (!seeded) {
        Random = engine::Random();
        seeded = true;
    }
}

void GamePlay::Start() {
    GameBoardGenerator::Instance()->GenerateBoard();
    highlightingBlocks.clear();
    breakMarkBlocks.clear();
    gameStateData = GameState{};
    ScoreManager* score = ScoreManager::Instance();
    isCheckBestScore = score->bestScore == 0 ? true : score->Score > score->bestScore;
    CheckUndoCount();
}

Block* GamePlay::GetBlockAt(int rowID, int columnID) const {
    // The board is row-major, so the cell is normally at its index; the search covers a grid
    // built any other way.
    const int columns = GameBoardGenerator::Instance()->TotalColumns;
    if (rowID >= 0 && columnID >= 0 && columnID < columns) {
        const size_t index = static_cast<size_t>(rowID) * columns + columnID;
        if (index < blockGrid.size()) {
            Block* cell = blockGrid[index].get();
            if (cell && cell->rowID == rowID && cell->columnID == columnID) return cell;
        }
    }
    for (const auto& ref : blockGrid) {
        Block* cell = ref.get();
        if (cell && cell->rowID == rowID && cell->columnID == columnID) return cell;
    }
    return nullptr;
}

void GamePlay::SetCurrentState() {
    std::vector<BoardBlockState> board;
    board.reserve(blockGrid.size());
    for (const auto& ref : blockGrid) {
        Block* cell = ref.get();
        if (cell && cell->isFilled)
            board.emplace_back(cell->blockID, cell->blockType, true, cell->blockImage->sprite());
        else
            board.emplace_back(-1, -1, false, nullptr);
    }
    gameStateData.boardState = std::move(board);
    BlockShapeSpawner::Instance()->SetCurrentState();
    gameStateData.score = ScoreManager::Instance()->Score;
    undoCount = 1;
    CheckUndoCount();
}

void GamePlay::CheckUndoCount() {
    GamePlayUI::Instance()->SetActiveUndoButton(undoCount > 0);
}

}  // namespace game
