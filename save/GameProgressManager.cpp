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
#include "score/ScoreManager.h"
#include "screens/StackManager.h"
#include "shapes/BlockShapeSpawner.h"

namespace game {

namespace {

const char* const kKeyPrefix = "GameProgress";
const char* const kTemplateName = "BoardTemplate";
const char* const kModeName = "ModeName";
const char* const kBlockData = "BlockData";
const char* const kBlockTypeData = "BlockTypeData";
const char* const kShapeInfo = "ShapeInfo";
const char* const kScore = "Score";
const char* const kTotalRescueDone = "TotalRescueDone";
const char* const kTotalFreeRescueDone = "TotalFreeRescueDone";
const char* const kMovesCount = "MovesCount";
// An element of our own, after the established ones; readers that do not know it skip it.
const char* const kRemainingTime = "RemainingTime";
const char* const kRow = "Row";
const char* const kBombs = "Bombs";
const char* const kPlacedBomb = "PlacedBomb";
const char* const kBombAttributes[] = {"rowID", "columnID", "bombCounter"};
const char* const kLevelProgress = "LevelProgress";
const char* const kLevelAttribute = "Level";
const char* const kExpAttribute = "exp";
const char* const kIndent = "  ";

int ParseWhole(const pugi::xml_node& node) { return Extentions::TryParseInt(std::string(node.text().get()), 0); }

// The stored value: two spaces per level, one element per line, no declaration.
std::string DocumentText(const pugi::xml_document& doc) {
    return engine::XmlText(doc, kIndent, pugi::format_indent | pugi::format_no_declaration);
}

}  // namespace

std::string GameProgressManager::CurrentKey() {
    return std::string(kKeyPrefix) + GameModeName(GameController::gameMode);
}

void GameProgressManager::SaveGame() {
    if (GameController::gameMode == GameMode::TUTORIAL) return;

    const auto templateText = Resources::LoadText(kTemplateName);
    if (!templateText) {
        Debug::LogError("SaveGame: the text resource \"BoardTemplate\" is missing; nothing saved.");
        return;
    }
    pugi::xml_document doc;
    if (!doc.load_string(templateText->c_str())) {
        Debug::LogError("SaveGame: \"BoardTemplate\" is not XML; nothing saved.");
        return;
    }
    pugi::xml_node root = doc.document_element();
    const std::array<const char*, 8> children{kModeName,  kBlockData, kBlockTypeData, kShapeInfo,
                                              kScore,     kTotalRescueDone, kTotalFreeRescueDone, kMovesCount};
    for (const char* name : children) {
        if (!root.child(name)) {
            Debug::LogError(std::string("SaveGame: \"BoardTemplate\" lacks \"") + name + "\"; nothing saved.");
            return;
        }
    }

    GameBoardGenerator* board = GetComponent<GameBoardGenerator>();
    if (!board) board = GameBoardGenerator::Existing();
    GamePlay* gamePlay = GamePlay::Existing();
    ScoreManager* scoreManager = ScoreManager::Existing();
    BlockShapeSpawner* spawner = BlockShapeSpawner::Existing();
    if (!board || !gamePlay || !scoreManager || !spawner) {
        Debug::LogError("SaveGame: no game is running; nothing saved.");
        return;
    }
    const int rows = board->TotalRows;
    const int columns = board->TotalColumns;
    if (rows < 0 || columns < 0 || static_cast<int>(gamePlay->blockGrid.size()) < rows * columns) {
        Debug::LogError("SaveGame: the board is not complete; nothing saved.");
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
            bomb.append_attribute(kBombAttributes[0]).set_value(cell->rowID);
            bomb.append_attribute(kBombAttributes[1]).set_value(cell->columnID);
            bomb.append_attribute(kBombAttributes[2]).set_value(cell->bombCounter);
        }
    }
    if (GameController::gameMode == GameMode::ADVANCE) {
        pugi::xml_node progress = root.append_child(kLevelProgress);
        progress.append_attribute(kLevelAttribute).set_value(scoreManager->Level);
        progress.append_attribute(kExpAttribute).set_value(scoreManager->exp);
    }
    if (const Timer* timer = gamePlay->timeSlider.get(); timer && Timer::CountsDown(GameController::gameMode))
        CreateElement(root, kRemainingTime, std::to_string(timer->GetRemainingTime()));

    PlayerPrefs::SetString(CurrentKey(), DocumentText(doc));
    PlayerPrefs::Save();
}

std::shared_ptr<PreviousSessionData> GameProgressManager::GetPreviousSessionData() {
    if (GameController::gameMode == GameMode::TUTORIAL) return nullptr;
    const std::string key = CurrentKey();
    const std::string stored = PlayerPrefs::GetString(key, "");
    if (stored.empty()) return nullptr;

    auto fail = [&](const std::string& why) -> std::shared_ptr<PreviousSessionData> {
        Debug::LogError("Saved game \"" + key + "\" cannot be read (" + why + "); a new game starts.");
        return nullptr;
    };

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(stored.c_str());
    if (!parsed) return fail(std::string("not XML: ") + parsed.description());
    const pugi::xml_node root = doc.document_element();
    if (!root) return fail("no root element");
    for (const char* name : {kModeName, kShapeInfo, kScore, kTotalRescueDone, kTotalFreeRescueDone, kMovesCount})
        if (!root.child(name)) return fail(std::string("no \"") + name + "\"");

    auto data = std::make_shared<PreviousSessionData>();
    const auto mode = ParseGameMode(root.child(kModeName).text().get());
    if (!mode) return fail(std::string("unknown mode \"") + root.child(kModeName).text().get() + "\"");
    data->currentMode = *mode;
    if (const pugi::xml_node rowsNode = root.child(kBlockData))
        for (const pugi::xml_node row : rowsNode.children(kRow)) data->blockGridInfo.emplace_back(row.text().get());
    if (const pugi::xml_node rowsNode = root.child(kBlockTypeData))
        for (const pugi::xml_node row : rowsNode.children(kRow)) data->blockGridTypeInfo.emplace_back(row.text().get());
    data->shapeInfo = root.child(kShapeInfo).text().get();
    data->score = ParseWhole(root.child(kScore));
    data->totalRescueDone = ParseWhole(root.child(kTotalRescueDone));
    data->totalFreeRescueDone = ParseWhole(root.child(kTotalFreeRescueDone));
    data->movesCount = ParseWhole(root.child(kMovesCount));
    // Counts no game can reach would overflow on the next drop: the record is broken.
    if (data->score < 0 || data->score > ScoreManager::MAX_SCORE)
        return fail("score " + std::to_string(data->score) + " out of range");
    if (data->movesCount < 0 || data->movesCount > GamePlay::MAX_MOVES)
        return fail("move count " + std::to_string(data->movesCount) + " out of range");
    if (const pugi::xml_node bombs = root.child(kBombs)) ReadBombs(bombs, *data);
    if (const pugi::xml_node progress = root.child(kLevelProgress)) {
        auto read = [&](const char* name, int fallback) {
            const pugi::xml_attribute a = progress.attribute(name);
            return a ? Extentions::TryParseInt(std::string(a.value()), fallback) : fallback;
        };
        data->level = std::max(1, read(kLevelAttribute, 1));
        data->exp = std::max(0, read(kExpAttribute, 0));
    }
    // Only a whole number of seconds is kept; anything else resumes with the full time.
    if (const pugi::xml_node time = root.child(kRemainingTime))
        if (const auto seconds = Extentions::ParseInt(std::string(time.text().get())); seconds && *seconds >= 0)
            data->remainingTime = *seconds;
    return data;
}

void GameProgressManager::ReadBombs(const pugi::xml_node& bombs, PreviousSessionData& data) {
    for (const pugi::xml_node element : bombs.children(kPlacedBomb)) {
        const char* missing = nullptr;
        for (const char* name : kBombAttributes)
            if (!missing && !element.attribute(name)) missing = name;
        if (missing) {
            Debug::LogError(std::string("Saved bomb lacks the attribute \"") + missing + "\"; skipped.");
            continue;
        }
        const PlacedBomb bomb = ConverToPlacedBombInfo(element);
        const bool onBoard = bomb.rowID >= 0 && bomb.rowID < Const::BOARD_ROWS && bomb.columnID >= 0 &&
                             bomb.columnID < Const::BOARD_COLUMNS;
        if (!onBoard || bomb.bombCounter <= 0) {
            Debug::LogError("Saved bomb at (" + std::to_string(bomb.rowID) + ", " + std::to_string(bomb.columnID) +
                            ") with counter " + std::to_string(bomb.bombCounter) + " cannot be on the board; skipped.");
            continue;
        }
        data.placedBombInfo.push_back(bomb);
    }
}

void GameProgressManager::ClearProgress() { PlayerPrefs::DeleteKey(CurrentKey()); }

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

void GameProgressManager::SaveRunningGame() {
    if (IsGameInProgress()) SaveGame();
}

void GameProgressManager::CreateElement(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

}  // namespace game
