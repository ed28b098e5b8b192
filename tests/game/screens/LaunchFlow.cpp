// From launch to the first move on the real scenes: splash, main menu, the first classic game
// under the fade, and the back key on the play screen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "screens/StackManager.h"
#include "tests/testkit/TestGame.h"

namespace {

using namespace engine;
using namespace game;

// Follows the launch through the real scenes by stepping time and reading which screen is on top
// of the StackManager's stack. The splash leads to the main scene, whose menu gives way after
// about a second to a classic game, opened while the loading image still covers the screen. Back
// then opens the pause screen and, pressed again, returns to the same play screen.
TEST(LaunchFlow, SplashLoadsTheMainScene) {
    testkit::TestGame game({.scene = "Splash"});
    game.StepSeconds(1);
    ASSERT_NE(SceneManager::activeScene(), nullptr);
    EXPECT_EQ(SceneManager::activeScene()->name(), "MainScene");
    EXPECT_NE(FindObjectOfType<StackManager>(), nullptr);
}

TEST(LaunchFlow, FirstClassicGameStartsByItselfThenBackKeyPauses) {
    // The mode is static; starting from another one shows that the launch itself sets CLASSIC.
    GameController::gameMode = GameMode::TIMED;
    testkit::TestGame game;
    StackManager* stack = StackManager::Instance();
    GameObject* mainMenu = stack->mainMenu.get();
    Image* fade = stack->loadingImage.get();
    ASSERT_NE(mainMenu, nullptr);
    ASSERT_NE(fade, nullptr);

    game.StepFrames(2);
    EXPECT_TRUE(mainMenu->activeInHierarchy());
    EXPECT_EQ(stack->Peek(), mainMenu->name());
    EXPECT_TRUE(game.platform().headlessAudio().anyMusicPlaying());
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_EQ(EventSystem::current()->pixelDragThreshold, 62);  // 320 dpi
    // With the two frames before, about 0.93 s have passed, just short of the start at 1 s.
    game.StepSeconds(0.9);
    EXPECT_EQ(game.Find("GamePlay"), nullptr);

    game.StepSeconds(0.2);  // 1 s after the menu started, and the next frame
    GameObject* play = game.Find("GamePlay");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->parent(), GameController::Instance()->UICanvas.get());
    EXPECT_EQ(GameController::gameMode, GameMode::CLASSIC);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    EXPECT_GT(fade->alpha(), 0.5f);

    game.StepSeconds(Const::LOADING_FADE_TIME);
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_FALSE(mainMenu->activeSelf());  // closed with its animation
    EXPECT_EQ(stack->Peek(), "GamePlay");
    auto& ads = game.platform().headlessAds();
    // Asserted, not expected, because the next line indexes the list.
    ASSERT_EQ(ads.banners.size(), 1u);
    EXPECT_TRUE(ads.banners[0]->isShown());

    GameObject* pause = stack->pauseScreen.get();
    ASSERT_NE(pause, nullptr);
    game.PressBack();
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(stack->Peek(), "Paused");
    EXPECT_TRUE(game.HasLog("I: GamePlay"));

    // Lets the touch lock of the first press run out, so that the second one is accepted.
    game.StepSeconds(InputManager::BUTTON_INPUT_DELAY);
    game.PressBack();
    EXPECT_EQ(stack->Peek(), "GamePlay");
    // The stack changes at once, but the pause object is given time to close before it must be
    // inactive.
    game.StepSeconds(1);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_NE(game.Find("GamePlay"), nullptr);
}

}  // namespace
