#include "screens/SelectMode.h"

#include "engine/core/GameObject.h"

#include "audio/AudioManager.h"
#include "frame/GameController.h"
#include "frame/GameInfo.h"
#include "frame/InputManager.h"
#include "screens/ExtentionMethods.h"
#include "screens/StackManager.h"

namespace game {

void SelectMode::Awake() { SetUpModeSelection(); }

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
    GameController::gameMode = mode;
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

void SelectMode::OnBackPressed() { ExtentionMethods::Deactivate(gameObject(), true); }

void SelectMode::OnCloseButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    ExtentionMethods::Deactivate(gameObject(), true);
}

}  // namespace game
