#pragma once
// The game-wide settings of the main scene: the current mode, the screen aspect and the UI canvas
// under which play screens are made. Has its own creation step (it neither registers itself nor
// removes duplicates; Instance() finds it by search).
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/Const.h"
#include "play/GameMode.h"
#include "frame/Singleton.h"

namespace game {

class GameController : public Singleton<GameController> {
public:
    // Screen height / width, measured when the controller is created and again by the canvas
    // scaling whenever the screen's size changes.
    float screenAspect = Const::DEFAULT_SCREEN_ASPECT;
    // The current mode for the whole program. Read it at the moment of acting; never cache it.
    static inline GameMode gameMode = GameMode::CLASSIC;
    Ref<GameObject> UICanvas;  // set in the scene

    void Awake() override;
    void MeasureScreen();

    // Closes the application QUIT_GAME_DELAY seconds later.
    void QuitGame();
    void QuitGameWithDelay();
    bool isInternetAvailable();
};

}  // namespace game
