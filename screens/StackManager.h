#pragma once
// Keeps the names of the open screens (oldest first), creates and removes the play screen, runs
// the full-screen fade that hides screen changes, and maps the back key to the top screen.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/Image.h"
#include "play/GameMode.h"
#include "frame/Singleton.h"

namespace game {

class StackManager : public Singleton<StackManager> {
public:
    // Names the back key compares; the play screen is given its name by ActivateGamePlay.
    static constexpr const char* GAMEPLAY_SCREEN_NAME = "GamePlay";
    static constexpr const char* PAUSED_SCREEN_NAME = "Paused";
    static constexpr const char* GAMEOVER_SCREEN_NAME = "GameOver";
    static constexpr const char* GAMEPLAY_TEMPLATE_PATH = "Prefabs/GamePlay";
    // The preference key of the mode of the last game started outside the tutorial (its name).
    static constexpr const char* LAST_MODE_KEY = "LastGameMode";

    Ref<GameObject> mainMenu;        // set in the scene
    Ref<GameObject> pauseScreen;     // set in the scene
    Ref<GameObject> gameOverScreen;  // set in the scene
    // The full-screen fade; its RGB comes from the scene, the fades change only alpha and shown.
    Ref<Image> loadingImage;

    // A name already in the list changes nothing, not even the order.
    void Push(const std::string& screenName);
    void Pop(const std::string& screenName);
    // The last name, or "" when no screen is open.
    std::string Peek() const;
    // Whether the screen is the one the player sees: shown, not being removed, and the last name
    // of the list. A screen that is closing (popped, still animating) is not.
    bool IsSeen(const GameObject* screen) const;

    // Fades the image in and back out; the screen is fully covered at duration / 2.
    void Fade(float duration);
    // Starts fully covered and clears over duration.
    void FadeOut(float duration);

    // Does nothing while a play screen exists, including one whose removal was requested in this
    // frame: a new game must be created at the end of the removal's frame or later. A game in any
    // mode but the tutorial is remembered as the last mode.
    void ActivateGamePlay();
    // The removal takes effect at the end of the frame; "GamePlay" stays in the list.
    void DeactivateGamePlay();
    // A covered screen change from the play screen to a new game of `mode` (resuming its saved
    // game, if any). Owned here, since the play screen that asks goes during it; a second request
    // while one runs is ignored.
    void ReplaceGamePlay(GameMode mode, float delayTime);

    void ProcessBackButton(std::string currentScreen);

    // Besides registering, listens from here to its removal for a countdown coming back with the
    // application (Timer::OnReturnWhileCountingEvent), which it answers with the pause screen, and
    // for the game-over fade and screen (GamePlay::OnGameOverFadeEvent, OnGameOverScreenEvent),
    // and tells the saved game whether the game-over screen shows (OnAskInProgressEvent).
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    // A screen change under way stops with the object and gives touch back.
    void OnDisable() override;

private:
    bool TopScreenSeen() const;
    Task ReplaceGamePlayDelay(GameMode mode, float delayTime);
    bool isReplacingGamePlay_ = false;
    int countdownReturnToken_ = 0, gameOverFadeToken_ = 0, gameOverScreenToken_ = 0, inProgressToken_ = 0;

    std::vector<std::string> screenStack;
    Ref<GameObject> gamePlayScreen;
};

}  // namespace game
