#pragma once
// Builds the screens of the main scene under the screens layer: the main menu, the mode panel,
// the pause screen and the game-over screen. Each returns the screen's root object.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "content/scenes/Layout.h"

namespace content {

class ScreensBuilder {
public:
    static constexpr const char* kMainMenuName = "MainMenu";
    static constexpr const char* kModePanelName = "ModePanel";
    static constexpr const char* kMenuCoinsName = "MenuCoins";  // the main menu's coin pill
    static constexpr const char* kModeListName = "ModeList";
    static constexpr const char* kWindowName = "Window";
    static constexpr const char* kDimName = "BlackLay";

    // Active: the main scene starts on it. Its modes button opens the panel its ModePanelCloser
    // names (set once the panel is built).
    static engine::GameObject* MainMenu(engine::GameObject* layer, engine::EventSystem* eventSystem);
    // What makes each sprite the main menu shows but the backdrop (made by the warm-up beside
    // it). The warm-up runs these first, on its workers, while the window opens, so that the
    // menu's build finds them made.
    using ArtMaker = engine::SpritePtr (*)();
    static std::vector<ArtMaker> MainMenuArt();
    // Inactive; the mode buttons "btn_classic" ... "btn_challenge" are the list's direct children.
    static engine::GameObject* ModePanel(engine::GameObject* layer);
    // What makes each sprite the mode panel, the pause and the game-over screens show but the
    // icons and the main menu's art: a browser makes them over frames of their own before it
    // builds these screens after the menu, so that a frame that builds one draws no sprite.
    static std::vector<ArtMaker> ModePanelArt();
    static std::vector<ArtMaker> PopupArt();
    // Inactive, named "Paused".
    static engine::GameObject* PauseScreen(engine::GameObject* layer);
    // Inactive, named "GameOver".
    static engine::GameObject* GameOverScreen(engine::GameObject* layer);

    // Inactive, named "DailyReward".
    static engine::GameObject* DailyRewardScreen(engine::GameObject* layer);

    // A pop-up screen: full-screen dimming layer, a centred window with the Open / Close clips
    // (added by FinishPopup once the window is filled) and the screen's PopupAnimation. The play
    // screen builds its rescue offer with them too.
    static engine::GameObject* PopupScreen(engine::GameObject* layer, const char* name, engine::Vector2 windowSize,
                                           engine::GameObject** window,
                                           float dimAlpha = layout::kDimAlpha);
    static void FinishPopup(engine::GameObject* screen, engine::GameObject* window);

private:
    static void SoundAndVibesButtons(engine::GameObject* parent, float y, float spacing);
};

}  // namespace content
