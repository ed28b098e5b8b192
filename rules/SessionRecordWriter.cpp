#include "rules/SessionRecordWriter.h"

#include <string>

#include <pugixml.hpp>

#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "frame/GameController.h"
#include "play/BombRules.h"
#include "rules/GamePlay.h"
#include "rules/Timer.h"
#include "save/SessionRecordNames.h"
#include "score/ScoreManager.h"
#include "shapes/BlockShapeSpawner.h"

namespace game {

using namespace record;

void SessionRecordWriter::Gather(GameProgressManager::RecordGathering& gathering, GamePlay& live) {
    pugi::xml_node root = *gathering.root;
    GameBoardGenerator* board = gathering.manager ? gathering.manager->GetComponent<GameBoardGenerator>() : nullptr;
    if (!board) board = GameBoardGenerator::Existing();
    GamePlay* gamePlay = &live;
    ScoreManager* scoreManager = ScoreManager::Existing();
    BlockShapeSpawner* spawner = BlockShapeSpawner::Existing();
    if (!board || !scoreManager || !spawner) return;
    const int rows = board->TotalRows;
    const int columns = board->TotalColumns;
    if (rows < 0 || columns < 0 || static_cast<int>(gamePlay->blockGrid.size()) < rows * columns) {
        gathering.result = GameProgressManager::RecordGathering::Result::BoardIncomplete;
        return;
    }

    root.child(kModeName).text().set(GameModeName(GameController::gameMode));
    auto appendRows = [&](pugi::xml_node parent, int Block::*field) {
        for (int r = 0; r < rows; ++r) {
            std::string text;
            for (int c = 0; c < columns; ++c) {
                const Block* cell = gamePlay->blockGrid[r * columns + c].get();
                text += std::to_string(cell ? cell->*field : -1);
                text += ",";
            }
            if (!text.empty()) text.pop_back();
            parent.append_child(kRow).text().set(text.c_str());
        }
    };
    appendRows(root.child(kBlockData), &Block::blockID);
    appendRows(root.child(kBlockTypeData), &Block::blockType);
    root.child(kShapeInfo).text().set(spawner->GetAllOnBoardShapeNames().c_str());
    root.child(kScore).text().set(std::to_string(scoreManager->Score).c_str());
    root.child(kTotalRescueDone).text().set(std::to_string(gamePlay->TotalRescueDone).c_str());
    root.child(kTotalFreeRescueDone).text().set(std::to_string(gamePlay->TotalFreeRescueDone).c_str());
    root.child(kMovesCount).text().set(std::to_string(gamePlay->MoveCount).c_str());
    if (BombRules::HasBombs(GameController::gameMode)) {
        pugi::xml_node bombs = root.append_child(kBombs);
        for (const auto& ref : gamePlay->blockGrid) {
            const Block* cell = ref.get();
            if (!cell || !cell->isBomb) continue;
            pugi::xml_node bomb = bombs.append_child(kPlacedBomb);
            bomb.append_attribute(kRowAttribute).set_value(cell->rowID);
            bomb.append_attribute(kColumnAttribute).set_value(cell->columnID);
            bomb.append_attribute(kCounterAttribute).set_value(cell->bombCounter);
        }
    }
    if (GameController::gameMode == GameMode::ADVANCE) {
        pugi::xml_node progress = root.append_child(kLevelProgress);
        progress.append_attribute(kLevelAttribute).set_value(scoreManager->Level);
        progress.append_attribute(kExpAttribute).set_value(scoreManager->exp);
    }
    if (const Timer* timer = gamePlay->timeSlider.get(); timer && Timer::CountsDown(GameController::gameMode))
        root.append_child(kRemainingTime).text().set(std::to_string(timer->GetRemainingTime()).c_str());
    gathering.result = GameProgressManager::RecordGathering::Result::Gathered;
}

}  // namespace game
