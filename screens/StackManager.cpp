#include "screens/StackManager.h"

#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Input.h"

#include <algorithm>

#include "frame/Const.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "save/GameProgressManager.h"
#include "rules/Timer.h"
#include "screens/DailyRewardScreen.h"
#include "screens/ExtentionMethods.h"
#include "screens/GameOver.h"
#include "screens/RecordScreen.h"
#include "screens/RescuePanel.h"
#include "screens/SelectMode.h"

namespace game {

void StackManager::Awake() {
    Singleton<StackManager>::Awake();
    // A duplicate listens until its removal at the end of the frame; only the live manager answers.
    countdownReturnToken_ = Timer::OnReturnWhileCountingEvent.Subscribe([this](bool& pauseScreenShown) {
        if (pauseScreenShown || Existing() != this) return;
        GameObject* pause = pauseScreen.get();
        if (pause && !pause->activeSelf()) {
            ExtentionMethods::Activate(pause);
            pauseScreenShown = true;
        }
    });
    gameOverFadeToken_ = GamePlay::OnGameOverFadeEvent.Subscribe([this](float duration) {
        if (Existing() == this) Fade(duration);
    });
    gameOverScreenToken_ = GamePlay::OnGameOverScreenEvent.Subscribe([this] {
        if (Existing() == this) ExtentionMethods::Activate(gameOverScreen.get());
    });
    inProgressToken_ = GameProgressManager::OnAskInProgressEvent.Subscribe([this](GameProgressManager::InProgressQuery& query) {
        if (Existing() != this) return;
        if (GameObject* gameOver = gameOverScreen.get(); gameOver && gameOver->activeInHierarchy())
            query.gameOverShown = true;
    });
}

void StackManager::OnDestroy() {
    Timer::OnReturnWhileCountingEvent.Unsubscribe(countdownReturnToken_);
    GamePlay::OnGameOverFadeEvent.Unsubscribe(gameOverFadeToken_);
    GamePlay::OnGameOverScreenEvent.Unsubscribe(gameOverScreenToken_);
    GameProgressManager::OnAskInProgressEvent.Unsubscribe(inProgressToken_);
}

void StackManager::Push(const std::string& screenName) {
    if (std::find(screenStack.begin(), screenStack.end(), screenName) != screenStack.end()) return;
    screenStack.push_back(screenName);
}

void StackManager::Pop(const std::string& screenName) {
    auto it = std::find(screenStack.begin(), screenStack.end(), screenName);
    if (it != screenStack.end()) screenStack.erase(it);
}

std::string StackManager::Peek() const { return screenStack.empty() ? std::string() : screenStack.back(); }

bool StackManager::IsSeen(const GameObject* screen) const {
    return screen && screen->activeInHierarchy() && !IsLeaving(screen) && Peek() == screen->name();
}

void StackManager::Fade(float duration) {
    Image* image = loadingImage.get();
    if (!image) return;
    // A new fade replaces one still running, whose end would otherwise hide the image mid-cover.
    Tween::KillAll(image);
    image->SetAlpha(0);
    image->gameObject()->SetActive(true);
    const float half = duration * 0.5f;
    Tween::Alpha(image, 1, half);
    Ref<Image> ref(image);
    Tween::Alpha(image, 0, half).SetDelay(half).OnComplete([ref] {
        if (Image* img = ref.get()) img->gameObject()->SetActive(false);
    });
}

void StackManager::FadeOut(float duration) {
    Image* image = loadingImage.get();
    if (!image) return;
    Tween::KillAll(image);
    image->SetAlpha(1);
    image->gameObject()->SetActive(true);
    Ref<Image> ref(image);
    Tween::Alpha(image, 0, duration).OnComplete([ref] {
        if (Image* img = ref.get()) img->gameObject()->SetActive(false);
    });
}

void StackManager::ActivateGamePlay() {
    if (gamePlayScreen) return;
    GameObject* canvas = GameController::Instance()->UICanvas.get();
    GameObject* screen = Instantiate(GAMEPLAY_TEMPLATE_PATH, canvas);
    if (!screen) return;  // unknown template: the engine has logged it
    screen->SetName(GAMEPLAY_SCREEN_NAME);
    screen->SetLocalPosition(Vector3::zero());
    screen->SetLocalScale(Vector3::one());
    // Size (0, 0) relative to the anchors: exactly the canvas rectangle.
    screen->SetStretch(true);
    screen->SetSize({0, 0});
    gamePlayScreen = screen;
    if (GameController::gameMode != GameMode::TUTORIAL)
        PlayerPrefs::SetString(LAST_MODE_KEY, GameModeName(GameController::gameMode));
    ExtentionMethods::Activate(screen);
}

void StackManager::DeactivateGamePlay() {
    if (GameObject* screen = gamePlayScreen.get()) Destroy(screen);
}

void StackManager::ReplaceGamePlay(GameMode mode, float delayTime) {
    if (isReplacingGamePlay_) return;
    isReplacingGamePlay_ = true;
    StartCoroutine(ReplaceGamePlayDelay(mode, delayTime));
}

Task StackManager::ReplaceGamePlayDelay(GameMode mode, float delayTime) {
    // Neither a tap nor the back key may reach the screen that is about to go.
    InputManager::Instance()->DisableTouch();
    Fade(delayTime);
    // The fade covers the screen at its midpoint: the screens change unseen.
    co_await WaitForSeconds(delayTime * 0.5f);
    DeactivateGamePlay();
    // A new play screen can only be made once the old one is gone.
    co_await Const::WAIT_FOR_END_OF_FRAME;
    GameController::gameMode = mode;
    ActivateGamePlay();
    InputManager::Instance()->EnableTouch();
    isReplacingGamePlay_ = false;
}

void StackManager::ProcessBackButton(std::string currentScreen) {
    Debug::Log(currentScreen);
    if (currentScreen == GAMEPLAY_SCREEN_NAME) {
        ExtentionMethods::Activate(pauseScreen.get());
    } else if (currentScreen == PAUSED_SCREEN_NAME) {
        ExtentionMethods::Deactivate(pauseScreen.get(), true);
    } else if (currentScreen == GAMEOVER_SCREEN_NAME) {
        // A direct call: delayed calls by name belong to the component that schedules them.
        if (GameObject* screen = gameOverScreen.get())
            if (auto* gameOver = screen->GetComponent<GameOver>()) gameOver->CallReplayButtonPressed();
        ExtentionMethods::Deactivate(gameOverScreen.get(), true);
    } else if (currentScreen == RescuePanel::SCREEN_NAME) {
        if (auto* rescue = FindObjectOfType<RescuePanel>()) rescue->OnBackPressed();
    } else if (currentScreen == DailyRewardScreen::SCREEN_NAME) {
        if (auto* daily = FindObjectOfType<DailyRewardScreen>()) daily->OnBackPressed();
    } else if (auto* modes = FindObjectOfType<SelectMode>(); modes && modes->gameObject()->name() == currentScreen) {
        modes->OnBackPressed();
    } else if (GameObject* menu = mainMenu.get(); menu && menu->parent()) {
        // The screens that look back on games close on the key, over the menu or the game over.
        if (GameObject* screen = menu->parent()->FindChild(currentScreen, false))
            if (auto* record = screen->GetComponent<RecordScreen>()) record->OnBackPressed();
    }
}

void StackManager::Start() { ExtentionMethods::Activate(mainMenu.get()); }

void StackManager::OnDisable() {
    if (!isReplacingGamePlay_) return;
    isReplacingGamePlay_ = false;
    if (InputManager* input = InputManager::Existing()) input->EnableTouch();
}

bool StackManager::TopScreenSeen() const {
    const std::string top = Peek();
    const GameObject* screen = nullptr;
    if (top == GAMEPLAY_SCREEN_NAME)
        screen = gamePlayScreen.get();
    else if (top == PAUSED_SCREEN_NAME)
        screen = pauseScreen.get();
    else if (top == GAMEOVER_SCREEN_NAME)
        screen = gameOverScreen.get();
    else
        return true;  // the menu and the mode panel: the back key only logs their name
    return IsSeen(screen);
}

void StackManager::Update() {
    // A top name whose screen is gone or going (a play screen being replaced, say) is not what
    // the player sees: the key waits, without taking the touch lock, for the next screen.
    if (Input::GetKey(KeyCode::Escape) && !screenStack.empty() && TopScreenSeen() &&
        InputManager::Instance()->canInput(InputManager::BUTTON_INPUT_DELAY, true))
        ProcessBackButton(Peek());
}

}  // namespace game
