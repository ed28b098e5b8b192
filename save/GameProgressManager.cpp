#include "save/GameProgressManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/services/Resources.h"
#include "engine/services/XmlText.h"

#include <algorithm>
#include <array>

#include <pugixml.hpp>

#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "frame/Const.h"
#include "frame/Extentions.h"
#include "frame/GameController.h"
#include "rules/BombRules.h"
#include "rules/GamePlay.h"
#include "rules/Timer.h"
#include "save/SessionRecordNames.h"
#include "save/SessionRecordReader.h"
#include "score/ScoreManager.h"
#include "screens/StackManager.h"
#include "shapes/BlockShapeSpawner.h"

namespace game {

using namespace record;

namespace {

const char* const kKeyPrefix = "GameProgress";
const char* const kTemplateName = "BoardTemplate";
const char* const kIndent = "  ";

// The stored value: two spaces per level, one element per line, no declaration.
std::string DocumentText(const pugi::xml_document& doc) {
    return engine::XmlText(doc, kIndent, pugi::format_indent | pugi::format_no_declaration);
}

}  // namespace

std::string GameProgressManager::CurrentKey() {
    return std::string(kKeyPrefix) + GameModeName(GameController::gameMode);
}

void GameProgressManager::SaveGame() {
    const std::string record = RecordOfRunningGame();
    if (record.empty()) return;
    PlayerPrefs::SetString(CurrentKey(), record);
    PlayerPrefs::Save();
}

std::string GameProgressManager::RecordOfRunningGame() {
    if (GameController::gameMode == GameMode::TUTORIAL) return "";

    const auto templateText = Resources::LoadText(kTemplateName);
    if (!templateText) {
        Debug::LogError("SaveGame: the text resource \"BoardTemplate\" is missing; nothing saved.");
        return "";
    }
    pugi::xml_document doc;
    if (!doc.load_string(templateText->c_str())) {
        Debug::LogError("SaveGame: \"BoardTemplate\" is not XML; nothing saved.");
        return "";
    }
    pugi::xml_node root = doc.document_element();
    const std::array<const char*, 8> children{kModeName,  kBlockData, kBlockTypeData, kShapeInfo,
                                              kScore,     kTotalRescueDone, kTotalFreeRescueDone, kMovesCount};
    for (const char* name : children) {
        if (!root.child(name)) {
            Debug::LogError(std::string("SaveGame: \"BoardTemplate\" lacks \"") + name + "\"; nothing saved.");
            return "";
        }
    }

    GameBoardGenerator* board = GetComponent<GameBoardGenerator>();
    if (!board) board = GameBoardGenerator::Existing();
    GamePlay* gamePlay = GamePlay::Existing();
    ScoreManager* scoreManager = ScoreManager::Existing();
    BlockShapeSpawner* spawner = BlockShapeSpawner::Existing();
    if (!board || !gamePlay || !scoreManager || !spawner) {
        Debug::LogError("SaveGame: no game is running; nothing saved.");
        return "";
    }
    const int rows = board->TotalRows;
    const int columns = board->TotalColumns;
    if (rows < 0 || columns < 0 || static_cast<int>(gamePlay->blockGrid.size()) < rows * columns) {
        Debug::LogError("SaveGame: the board is not complete; nothing saved.");
        return "";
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
            CreateElement(parent, kRow, text);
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
        CreateElement(root, kRemainingTime, std::to_string(timer->GetRemainingTime()));

    return DocumentText(doc);
}

std::shared_ptr<PreviousSessionData> GameProgressManager::GetPreviousSessionData() {
    if (GameController::gameMode == GameMode::TUTORIAL) return nullptr;
    const std::string key = CurrentKey();
    return SessionRecordReader::Read(PlayerPrefs::GetString(key, ""), GameController::gameMode, key);
}

void GameProgressManager::ClearProgress() {
    PlayerPrefs::DeleteKey(CurrentKey());
    // A game that has ended must not come back after a crash: the deletion goes to disk as a
    // save would (an unchanged store writes nothing).
    PlayerPrefs::Save();
}

PlacedBomb GameProgressManager::ConverToPlacedBombInfo(const pugi::xml_node& element) {
    PlacedBomb bomb;
    int* const fields[] = {&bomb.rowID, &bomb.columnID, &bomb.bombCounter};
    const char* const names[] = {"rowID", "columnID", "bombCounter"};
    for (int i = 0; i < 3; ++i) {
        const pugi::xml_attribute attribute = element.attribute(names[i]);
        if (!attribute) {
            Debug::LogError(std::string("Saved bomb lacks the attribute \"") + names[i] + "\".");
            continue;
        }
        *fields[i] = Extentions::TryParseInt(std::string(attribute.value()), 0);
    }
    return bomb;
}

void GameProgressManager::OnApplicationPause(bool paused) {
    if (paused) SaveRunningGame();
}

void GameProgressManager::OnApplicationQuit() { SaveRunningGame(); }

bool GameProgressManager::IsGameInProgress() const {
    if (GameController::gameMode == GameMode::TUTORIAL) return false;
    GamePlay* gamePlay = GamePlay::Existing();
    if (!gamePlay || gamePlay->isRescueOnScreen) return false;
    // A game finished another way (the rescue's give-up) shows the game-over screen over it.
    if (StackManager* stack = StackManager::Existing())
        if (GameObject* gameOver = stack->gameOverScreen.get())
            if (gameOver->activeInHierarchy()) return false;
    return true;
}

void GameProgressManager::SaveLandedDrop() { SaveRunningGame(); }

void GameProgressManager::SaveRunningGame() {
    if (IsGameInProgress()) SaveGame();
}

void GameProgressManager::CreateElement(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

}  // namespace game
