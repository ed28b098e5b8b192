#include "frame/GameController.h"

#include "engine/core/Platform.h"
#include "engine/services/Application.h"

namespace game {

void GameController::Awake() {
    MeasureScreen();
    Application::SetTargetFrameRate(Const::GAME_FRAME_RATE);
    // The frame rate is held by the target alone.
    Application::SetVSyncCount(0);
}

void GameController::MeasureScreen() {
    // A backend without a screen reports no size: the aspect known so far stands then. The UI
    // lives in the safe area, so that is the shape the canvas scaler must suit.
    const SafeAreaInsets in = Screen::safeAreaInsets();
    const float width = static_cast<float>(Screen::width()) - in.left - in.right;
    const float height = static_cast<float>(Screen::height()) - in.top - in.bottom;
    if (width > 0 && height > 0) screenAspect = height / width;
}

void GameController::QuitGame() { Invoke(&GameController::QuitGameWithDelay, Const::QUIT_GAME_DELAY); }

void GameController::QuitGameWithDelay() { Application::Quit(); }

bool GameController::isInternetAvailable() {
    const NetworkReachability r = Application::internetReachability();
    return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace game
