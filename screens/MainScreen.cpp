#include "engine/flow/Coroutine.h"
#include "engine/services/Application.h"
#include "engine/ui/EventSystem.h"
#include "screens/MainScreen.h"

#include "audio/AudioManager.h"
#include "frame/GameController.h"
#include "screens/ExtentionMethods.h"
#include "screens/InputManager.h"
#include "screens/StackManager.h"
#include "services/AdManager.h"

namespace game {

void MainScreen::Start() {
    if (EventSystem* es = eventSystem.get())
        es->pixelDragThreshold = static_cast<int>(Screen::dpi() * DRAG_THRESHOLD_CM / CM_PER_INCH);
    // A first game starting under the reward panel would hide it: the game waits for its closing.
    Ref<MainScreen> self(this);
    if (DailyRewardScreen* daily = dailyReward.get())
        if (daily->TryShow([self] {
                if (MainScreen* menu = self.get()) menu->StartCoroutine(menu->ActiveGamePlayDelay());
            }))
            return;
    StartCoroutine(ActiveGamePlayDelay());
}

void MainScreen::OnPlayButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StartCoroutine(ActiveGamePlayDelay());
}

Task MainScreen::ActiveGamePlayDelay() {
    co_await WaitForSeconds(PLAY_START_DELAY);
    AdManager::Instance()->InitAd();
    co_await NextFrame();

    StackManager* stack = StackManager::Instance();
    stack->FadeOut(Const::LOADING_FADE_TIME);
    GameController::gameMode = GameMode::CLASSIC;
    stack->ActivateGamePlay();
    co_await NextFrame();

    ExtentionMethods::Deactivate(StackManager::Instance()->mainMenu.get(), true);
}

}  // namespace game
