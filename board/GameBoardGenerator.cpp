#include "board/GameBoardGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/world/Physics2D.h"

#include <string>
#include <vector>

#include "board/Block.h"
#include "frame/Const.h"
#include "frame/Extentions.h"
#include "frame/GameController.h"
#include "play/BombRules.h"
#include "save/GameProgressManager.h"
#include "save/PreviousSessionData.h"

namespace game {
namespace {
Block* FindCell(const std::vector<Ref<Block>>& grid, int row, int column) {
    for (const Ref<Block>& ref : grid)
        if (Block* cell = ref.get(); cell && cell->rowID == row && cell->columnID == column) return cell;
    return nullptr;
}

// Calls apply(cell, value) for every value of 0 or more whose cell exists; rows and pieces are
// matched by position, a piece that is not a whole number reads as 0.
template <class Apply>
void WalkRows(const std::vector<std::string>& rows, const std::vector<Ref<Block>>& grid, Apply apply) {
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> pieces = Extentions::Split(rows[r], ',');
        for (size_t c = 0; c < pieces.size(); ++c) {
            const int value = Extentions::TryParseInt(pieces[c], 0);
            if (value < 0) continue;
            if (Block* cell = FindCell(grid, static_cast<int>(r), static_cast<int>(c))) apply(*cell, value);
        }
    }
}
}  // namespace

void GameBoardGenerator::Start() {
    if (auto* progress = GetComponent<GameProgressManager>()) previousSessionData = progress->GetPreviousSessionData();
}

void GameBoardGenerator::GenerateBoard(std::vector<Ref<Block>>& grid) {
    TotalRows = Const::BOARD_ROWS;
    TotalColumns = Const::BOARD_COLUMNS;
    blockWidth = Const::BOARD_BLOCK_SIZE;
    blockHeight = Const::BOARD_BLOCK_SIZE;
    const int pitch = blockWidth + blockSpace;
    const int halfSpan = ((TotalColumns - 1) * blockSpace + (TotalColumns - 1) * blockWidth) / 2;
    startPosx = -halfSpan;
    startPosy = halfSpan;

    int y = startPosy;
    for (int r = 0; r < TotalRows; ++r) {
        std::vector<Ref<Block>> row;
        int x = startPosx;
        for (int c = 0; c < TotalColumns; ++c) {
            GameObject* cellObject = GenerateNewBlock(r, c);
            cellObject->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
            if (auto* collider = cellObject->GetComponent<BoxCollider2D>())
                collider->size = {static_cast<float>(blockWidth), static_cast<float>(blockHeight)};
            Block* cell = cellObject->GetComponent<Block>();
            if (cell) {
                if (cellObject->childCount() > 0) cell->blockImage = cellObject->GetChild(0)->GetComponent<Image>();
                cell->rowID = r;
                cell->columnID = c;
                cell->blockType = -1;
                cell->areaNumber = GetAreaNumber(r, c);
            }
            row.push_back(cell);
            x += pitch;
        }
        grid.insert(grid.end(), row.begin(), row.end());
        y -= pitch;
    }
    SetupPreviousSessionBoard(grid);
}

int GameBoardGenerator::GetAreaNumber(int rowIndex, int columnIndex) {
    const bool onBoard = rowIndex >= 0 && rowIndex < Const::BOARD_ROWS && columnIndex >= 0 &&
                         columnIndex < Const::BOARD_COLUMNS;
    if (!onBoard) return 0;
    const int side = Const::BOARD_AREA_SIDE;
    const int areasPerRow = Const::BOARD_COLUMNS / side;
    return areasPerRow * (rowIndex / side) + columnIndex / side;
}

SpritePtr GameBoardGenerator::GetAreaSprite(int, int) { return nullptr; }

GameObject* GameBoardGenerator::GenerateNewBlock(int rowIndex, int columnIndex) {
    GameObject* cell = Instantiate(*emptyBlockTemplate, BoardContent.get());
    const Vector2 size{static_cast<float>(Const::BOARD_BLOCK_SIZE), static_cast<float>(Const::BOARD_BLOCK_SIZE)};
    if (auto* base = cell->GetComponent<Image>()) {
        base->SetSprite(nullptr);
        base->SetColor({1, 1, 1, 0});
    }
    cell->SetSize(size);
    if (cell->childCount() > 0) cell->GetChild(0)->SetSize(size);
    cell->SetLocalScale(Vector3::one());
    // Cells are drawn in the order of creation.
    cell->SetAsLastSibling();
    cell->SetName("Block-" + std::to_string(rowIndex) + "-" + std::to_string(columnIndex));
    return cell;
}

void GameBoardGenerator::SetupPreviousSessionBoard(const std::vector<Ref<Block>>& grid) {
    if (const PreviousSessionData* record = previousSessionData.get()) {
        WalkRows(record->blockGridInfo, grid, [](Block& cell, int value) {
            cell.blockID = value;
            cell.isFilled = true;
        });
        WalkRows(record->blockGridTypeInfo, grid, [](Block& cell, int value) { cell.SetBlockImage(cell.blockID, value); });
        // Bombs and levels exist only in their modes; a record carrying them elsewhere keeps
        // its cells as plain blocks.
        if (BombRules::HasBombs(GameController::gameMode))
            for (const PlacedBomb& bomb : record->placedBombInfo)
                if (Block* cell = FindCell(grid, bomb.rowID, bomb.columnID)) cell->MakeBomb(bomb.bombCounter);
        // The record stays in the store until the next save replaces it or the game ends: a
        // game resumed and then interrupted again, however, is never lost.
        return;
    }
    // What is stored cannot be read (or is empty): a new game starts and the text goes.
    if (auto* progress = GetComponent<GameProgressManager>()) progress->ClearProgress();
}

}  // namespace game
