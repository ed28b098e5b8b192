#include "screens/PausedScreen.h"

#include "engine/flow/Coroutine.h"

#include "audio/AudioManager.h"
#include "frame/Const.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "rules/Timer.h"
#include "save/GameProgressManager.h"
#include "screens/ExtentionMethods.h"
#include "screens/StackManager.h"

namespace game {

Timer* PausedScreen::Countdown() {
    GamePlay* gamePlay = GamePlay::Existing();
    if (!gamePlay || !Timer::CountsDown(GameController::gameMode)) return nullptr;
    return gamePlay->timeSlider.get();
}

void PausedScreen::OnEnable() {
    if (Timer* timer = Countdown()) timer->PauseTimer();
    // The game's record notes the pause, so a replay shows where the player stopped.
    if (GamePlay* play = GamePlay::Existing()) play->OnGamePaused();
}

void PausedScreen::OnDisable() {
    if (hasGameExit) {
        hasGameExit = false;
        return;
    }
    // After a restart this is the countdown of the new game.
    if (Timer* timer = Countdown()) timer->ResumeTimer();
}

void PausedScreen::OnCloseButtonPressed() {
    if (!StackManager::Instance()->IsSeen(gameObject()) || !InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    ExtentionMethods::Deactivate(gameObject(), true);
}

void PausedScreen::OnHomeButtonPressed() {
    if (!StackManager::Instance()->IsSeen(gameObject()) || !InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StartCoroutine(ActiveHomeDelay(Const::LOADING_FADE_TIME));
}

void PausedScreen::OnResetButtonPressed() {
    if (!StackManager::Instance()->IsSeen(gameObject()) || !InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StartCoroutine(ResetGame(Const::LOADING_FADE_TIME));
}

void PausedScreen::OnTutorialButtonPressed() {
    if (!StackManager::Instance()->IsSeen(gameObject()) || !InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StartCoroutine(TutorialDelay(Const::LOADING_FADE_TIME));
}

Task PausedScreen::ActiveHomeDelay(float delayTime) {
    StackManager* stack = StackManager::Instance();
    stack->Fade(delayTime);
    // The fade covers the screen at its midpoint: the screens change unseen.
    co_await WaitForSeconds(delayTime * 0.5f);
    hasGameExit = true;
    ExtentionMethods::Activate(stack->mainMenu.get());
    stack->DeactivateGamePlay();
    ExtentionMethods::Deactivate(gameObject(), false);
    // Still this frame: the play screen goes only at its end, so the whole game is written.
    // Without a play screen there is no game to write (and Instance() would make a stray one).
    if (GameProgressManager* progress = GameProgressManager::Existing()) progress->SaveGame();
}

Task PausedScreen::ResetGame(float delayTime) {
    StackManager* stack = StackManager::Instance();
    stack->Fade(delayTime);
    co_await WaitForSeconds(delayTime * 0.5f);
    // A pause screen left open over the menu has no game to delete.
    if (GameProgressManager* progress = GameProgressManager::Existing()) progress->ClearProgress();
    stack->DeactivateGamePlay();
    // A new play screen can only be made once the old one is gone.
    co_await Const::WAIT_FOR_END_OF_FRAME;
    AudioManager::Instance()->PlayRefreshSound();
    stack->ActivateGamePlay();
    ExtentionMethods::Deactivate(gameObject(), false);
}

Task PausedScreen::TutorialDelay(float delayTime) {
    StackManager* stack = StackManager::Instance();
    stack->Fade(delayTime);
    co_await WaitForSeconds(delayTime * 0.5f);
    // The game paused here is the one its mode resumes after the tutorial: written while its mode
    // is still the current one and its play screen still stands.
    if (GameProgressManager* progress = GameProgressManager::Existing()) progress->SaveGame();
    stack->DeactivateGamePlay();
    // A new play screen can only be made once the old one is gone.
    co_await Const::WAIT_FOR_END_OF_FRAME;
    GameController::gameMode = GameMode::TUTORIAL;
    stack->ActivateGamePlay();
    ExtentionMethods::Deactivate(gameObject(), false);
}

}  // namespace game
