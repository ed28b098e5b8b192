/*
 * Finds the mode buttons by name among the direct children of mainContent, so the scene's button
 * names and ButtonName must agree. Which buttons show is settled once at creation, while their
 * best scores and resume tags are read from the store again at each opening. The five mode presses
 * end in StartMode, which sets the game's static mode before the play screen is made, then closes
 * the menu and this panel.
 */
#include "screens/SelectMode.h"

#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Text.h"

#include <string>

#include "audio/AudioManager.h"
#include "frame/GameController.h"
#include "frame/GameInfo.h"
#include "frame/InputManager.h"
#include "save/PlaySession.h"
#include "score/ScoreManager.h"
#include "screens/ExtentionMethods.h"
#include "screens/StackManager.h"

namespace game {

void SelectMode::Awake() { SetUpModeSelection(); }

void SelectMode::OnEnable() { ShowModeRecords(); }

void SelectMode::ShowModeRecords() {
    // Casting the counter back to GameMode relies on the modes from CLASSIC to CHALLENGE having
    // consecutive values. A mode added between them is skipped here until ButtonName has a case
    // for it.
    for (int m = static_cast<int>(GameMode::CLASSIC); m <= static_cast<int>(GameMode::CHALLENGE); ++m) {
        const auto mode = static_cast<GameMode>(m);
        GameObject* button = DirectChild(ButtonName(mode));
        if (!button) continue;
        if (GameObject* best = button->FindChild(BEST_LABEL_NAME))
            if (Text* text = best->GetComponent<Text>())
                text->SetText(std::to_string(PlayerPrefs::GetInt(ScoreManager::BestScoreKey(mode), 0)));
        if (GameObject* tag = button->FindChild(RESUME_TAG_NAME)) {
            const std::string key = SAVED_GAME_KEY_PREFIX + std::string(GameModeName(mode));
            tag->SetActive(!PlayerPrefs::GetString(key, "").empty());
        }
    }
}

const char* SelectMode::ButtonName(GameMode mode) {
    switch (mode) {
        case GameMode::CLASSIC: return "btn_classic";
        case GameMode::TIMED: return "btn_timed";
        case GameMode::BLAST: return "btn_blast";
        case GameMode::ADVANCE: return "btn_advance";
        case GameMode::CHALLENGE: return "btn_challenge";
        default: return nullptr;
    }
}

// Looks one level down only, so a deeper object of the same name is not taken for a mode button. A
// null name, which ButtonName gives for a mode without a button, finds nothing.
GameObject* SelectMode::DirectChild(const char* name) const {
    GameObject* content = mainContent.get();
    if (!content || !name) return nullptr;
    for (GameObject* child : content->children())
        if (child->name() == name) return child;
    return nullptr;
}

void SelectMode::SetUpModeSelection() {
    for (const GameModesInfo& info : GameInfo::Instance()->gameModesInfo)
        if (GameObject* button = DirectChild(ButtonName(info.gameMode))) button->SetActive(info.isActive);
}

void SelectMode::StartMode(GameMode mode) {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    // Must come before ActivateGamePlay, which reads gameMode to store the last mode played.
    GameController::gameMode = mode;
    PlaySession::daily = false;
    StackManager* stack = StackManager::Instance();
    stack->ActivateGamePlay();
    ExtentionMethods::Deactivate(stack->mainMenu.get(), true);
    ExtentionMethods::Deactivate(gameObject(), true);
}

void SelectMode::OnClassicButtonPressed() { StartMode(GameMode::CLASSIC); }
void SelectMode::OnTimedButtonPressed() { StartMode(GameMode::TIMED); }
void SelectMode::OnBlastButtonPressed() { StartMode(GameMode::BLAST); }
void SelectMode::OnAdvanceButtonPressed() { StartMode(GameMode::ADVANCE); }
void SelectMode::OnChallengeButtonPressed() { StartMode(GameMode::CHALLENGE); }

void SelectMode::OnDailyButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    ExtentionMethods::Activate(dailyScreen.get());
}

void SelectMode::OnBackPressed() { ExtentionMethods::Deactivate(gameObject(), true); }

void SelectMode::OnCloseButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    ExtentionMethods::Deactivate(gameObject(), true);
}

}  // namespace game
