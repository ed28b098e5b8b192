/*
 * Saves the running game as XML text in the preferences, with a second entry for its replay line
 * when it has one. RecordOf loads a template, checks it, raises OnGatherRecordEvent so that a
 * listener can fill it, and returns text only if the gathering succeeded. Pause, quit and a landed
 * drop all pass through SaveRunningGame, which first asks by event whether a game is still being
 * played. Saving, reading and clearing share CurrentKey, so the mode and the daily flag must be
 * the same at each of them to reach the same game.
 */
#include "save/GameProgressManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/services/Resources.h"
#include "engine/services/XmlText.h"

#include <algorithm>
#include <array>

#include <pugixml.hpp>

#include "frame/Const.h"
#include "frame/Extentions.h"
#include "frame/GameController.h"
#include "records/DailyBook.h"
#include "save/PlaySession.h"
#include "save/SessionRecordNames.h"
#include "save/SessionRecordReader.h"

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
    // The daily game has its own key, so it does not overwrite the saved game of the mode it is
    // played in.
    if (PlaySession::daily) return DailyBook::SAVED_GAME_KEY;
    return std::string(kKeyPrefix) + GameModeName(GameController::gameMode);
}

void GameProgressManager::SaveGame() {
    std::string recordText;
    const std::string record = RecordOf(recordText);
    // An empty text means tutorial or failure; returning here leaves the entries of an earlier
    // save as they were.
    if (record.empty()) return;
    PlayerPrefs::SetString(CurrentKey(), record);
    const std::string recordKey = CurrentKey() + RECORD_KEY_SUFFIX;
    // Without a replay line the old one must go, or it would stay beside a saved game it does not
    // belong to.
    if (recordText.empty())
        PlayerPrefs::DeleteKey(recordKey);
    else
        PlayerPrefs::SetString(recordKey, recordText);
    PlayerPrefs::Save();
}

std::string GameProgressManager::RecordOfRunningGame() {
    std::string recordText;
    return RecordOf(recordText);
}

std::string GameProgressManager::RecordOf(std::string& recordText) {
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
    // Checked before the event because the gathering looks these children up by name, and pugixml
    // ignores writes to a missing node without an error, so that part of the game would be lost
    // silently.
    for (const char* name : children) {
        if (!root.child(name)) {
            Debug::LogError(std::string("SaveGame: \"BoardTemplate\" lacks \"") + name + "\"; nothing saved.");
            return "";
        }
    }

    // The listener writes through the pointer to root straight into doc, which therefore has to
    // outlive the Raise and is serialized below.
    RecordGathering gathering{&root, gameObject()};
    OnGatherRecordEvent.Raise(gathering);
    if (gathering.result == RecordGathering::Result::NoGame) {
        Debug::LogError("SaveGame: no game is running; nothing saved.");
        return "";
    }
    if (gathering.result == RecordGathering::Result::BoardIncomplete) {
        Debug::LogError("SaveGame: the board is not complete; nothing saved.");
        return "";
    }

    // Handed out only on success, so on each failing path the caller's recordText stays untouched.
    recordText = std::move(gathering.recordText);
    return DocumentText(doc);
}

std::shared_ptr<PreviousSessionData> GameProgressManager::GetPreviousSessionData() {
    if (GameController::gameMode == GameMode::TUTORIAL) return nullptr;
    const std::string key = CurrentKey();
    // With nothing stored the reader is given an empty string; the key is passed along with the
    // text and the mode.
    return SessionRecordReader::Read(PlayerPrefs::GetString(key, ""), GameController::gameMode, key);
}

void GameProgressManager::ClearProgress() {
    PlayerPrefs::DeleteKey(CurrentKey());
    PlayerPrefs::DeleteKey(CurrentKey() + RECORD_KEY_SUFFIX);
    // A game that has ended must not come back after a crash: the deletion goes to disk as a
    // save would (an unchanged store writes nothing).
    PlayerPrefs::Save();
}

PlacedBomb GameProgressManager::ConverToPlacedBombInfo(const pugi::xml_node& element) {
    PlacedBomb bomb;
    int* const fields[] = {&bomb.rowID, &bomb.columnID, &bomb.bombCounter};
    const char* const names[] = {"rowID", "columnID", "bombCounter"};
    // Both arrays are walked in step, so their order must match. A missing attribute is logged and
    // its field keeps PlacedBomb's initial value, while the remaining ones are still read.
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
    // Listeners fill in the query, and its two flags are read as soon as Raise returns.
    InProgressQuery query;
    OnAskInProgressEvent.Raise(query);
    // A game finished another way (the rescue's give-up) shows the game-over screen over it.
    return query.gameRunning && !query.gameOverShown;
}

void GameProgressManager::SaveLandedDrop() { SaveRunningGame(); }

void GameProgressManager::SaveRunningGame() {
    // Without this test, leaving the application on the game-over screen could write back a game
    // that ClearProgress has removed.
    if (IsGameInProgress()) SaveGame();
}

}  // namespace game
