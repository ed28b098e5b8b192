// The main scene as content/ sets it up: what exists at boot, and the first play screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "board/Block.h"
#include "content/components/DeferredScreens.h"
#include "board/GameBoardGenerator.h"
#include "content/scenes/GamePlayTemplate.h"
#include "content/art/Icons.h"
#include "content/art/SpriteFactory.h"
#include "content/scenes/MainSceneBuilder.h"
#include "content/scenes/RecordScreensBuilder.h"
#include "content/scenes/ScreensBuilder.h"
#include "frame/GameController.h"
#include "rules/GamePlay.h"
#include "screens/ExtentionMethods.h"
#include "screens/DailyScreen.h"
#include "screens/ReviewScreen.h"
#include "screens/StackManager.h"
#include "screens/StatsScreen.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeInfo.h"
#include "testkit/TestGame.h"

namespace {
using namespace engine;

// The first game starts by itself about a second after boot.
constexpr double kFirstGameTime = 1.5;

TEST(ContentScene, BootsWithItsManagersAndScreens) {
    testkit::TestGame game;
    for (const char* name : {"Main Camera", "Canvas", "EventSystem", "GameController", "StackManager", "InputManager",
                             "AudioManager", "BackgroundMusic", "GameInfo", "MainMenu", "FrameCheckerToggle"})
        EXPECT_NE(game.Find(name), nullptr) << name;
    // The screens the menu's first frame does not show are built after it, one per frame.
    EXPECT_EQ(game.FindIncludingInactive("Paused"), nullptr);
    EXPECT_EQ(game.FindIncludingInactive("DailyReward"), nullptr);
    game.StepFrames(1);
    EXPECT_EQ(game.FindIncludingInactive("ModePanel"), nullptr);
    game.StepFrames(4);
    ASSERT_TRUE(game.Find("StackManager")->GetComponent<content::DeferredScreens>()->done());
    for (const char* name : {"DailyReward", "ModePanel", "Paused", "GameOver", "FadeImage", "FrameChecker", "btn_classic",
                             "btn_timed", "btn_blast", "btn_advance", "btn_challenge"}) {
        EXPECT_EQ(game.Find(name), nullptr) << name << " should start hidden";
        EXPECT_NE(game.FindIncludingInactive(name), nullptr) << name;
    }
    auto* stack = game::StackManager::Instance();
    EXPECT_EQ(stack->mainMenu.get(), game.Find("MainMenu"));
    EXPECT_EQ(stack->pauseScreen.get(), game.FindIncludingInactive("Paused"));
    EXPECT_EQ(stack->gameOverScreen.get(), game.FindIncludingInactive("GameOver"));
    ASSERT_TRUE(stack->loadingImage);
    EXPECT_TRUE(stack->loadingImage->raycastTarget());

    game.StepFrames(1);
    EXPECT_EQ(stack->Peek(), "MainMenu");
}

TEST(ContentScene, FadeImageCoversTheScreensLayer) {
    testkit::TestGame game;
    GameObject* canvas = game.Find(content::MainSceneBuilder::kCanvasName);
    ASSERT_NE(canvas, nullptr);
    GameObject* fade = game.FindIncludingInactive(content::MainSceneBuilder::kFadeName);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->parent(), canvas);
    EXPECT_EQ(fade->GetSiblingIndex(), canvas->childCount() - 1);
    // Play screens are made in the layer under the fade.
    EXPECT_EQ(game::GameController::Instance()->UICanvas.get(), game.Find(content::MainSceneBuilder::kScreensName));
}

// The warm-up makes the menu's art on a worker while the window opens; a sprite the menu shows
// but the list leaves out would be made on the main thread, before the menu's first frame.
TEST(ContentScene, MainMenuShowsOnlyTheArtMadeAhead) {
    testkit::TestGame game;
    std::vector<engine::SpritePtr> ahead = {content::SpriteFactory::Backdrop()};
    for (auto make : content::ScreensBuilder::MainMenuArt()) ahead.push_back(make());
    std::vector<engine::Image*> images;
    game.Find(content::MainSceneBuilder::kCanvasName)->GetComponentsInChildren<engine::Image>(images, true);
    int shown = 0;
    for (engine::Image* image : images) {
        if (!image->sprite() || !image->gameObject()->activeInHierarchy()) continue;
        ++shown;
        EXPECT_NE(std::find(ahead.begin(), ahead.end(), image->sprite()), ahead.end())
            << image->gameObject()->name() << " shows \"" << image->sprite()->name << "\", not made ahead";
    }
    EXPECT_GT(shown, 10);
}

// Where there are no workers the pop-ups' faces are made over frames of their own before the
// pop-ups are built; a sprite a pop-up shows (shown yet or not) that the lists leave out would be
// made in the frame that builds it.
TEST(ContentScene, PopupsShowOnlyTheArtMadeAhead) {
    testkit::TestGame game;
    game.StepFrames(10);
    std::vector<engine::SpritePtr> ahead;
    for (const auto& list : {content::ScreensBuilder::MainMenuArt(), content::ScreensBuilder::ModePanelArt(),
                             content::ScreensBuilder::PopupArt(), content::RecordScreensBuilder::Art()})
        for (auto make : list) ahead.push_back(make());
    for (int i = 0; i < content::kIconCount; ++i) ahead.push_back(content::Icons::Get(static_cast<content::Icon>(i)));
    for (const char* name : {"ModePanel", "Paused", "GameOver", game::StatsScreen::SCREEN_NAME,
                             game::DailyScreen::SCREEN_NAME, game::ReviewScreen::SCREEN_NAME}) {
        SCOPED_TRACE(name);
        GameObject* screen = game.FindIncludingInactive(name);
        ASSERT_NE(screen, nullptr);
        std::vector<engine::Image*> images;
        screen->GetComponentsInChildren<engine::Image>(images, true);
        int shown = 0;
        for (engine::Image* image : images) {
            if (!image->sprite()) continue;
            ++shown;
            EXPECT_NE(std::find(ahead.begin(), ahead.end(), image->sprite()), ahead.end())
                << image->gameObject()->name() << " shows \"" << image->sprite()->name << "\", not made ahead";
        }
        EXPECT_GT(shown, 5);
    }
}

TEST(ContentScene, FirstClassicGameHasBoardAndThreeShapes) {
    testkit::TestGame game;
    game.StepSeconds(kFirstGameTime);
    GameObject* play = game.Find(game::StackManager::GAMEPLAY_SCREEN_NAME);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(game.Find("MainMenu"), nullptr);

    auto* gamePlay = game::GamePlay::Instance();
    ASSERT_EQ(gamePlay->blockGrid.size(), 81u);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const std::string name = "Block-" + std::to_string(r) + "-" + std::to_string(c);
            GameObject* cell = game.Find(name);
            ASSERT_NE(cell, nullptr) << name;
            EXPECT_EQ(cell->GetComponent<game::Block>(), gamePlay->blockGrid[r * 9 + c].get());
            EXPECT_FALSE(gamePlay->blockGrid[r * 9 + c]->isFilled);
        }

    auto* spawner = game::BlockShapeSpawner::Instance();
    ASSERT_EQ(spawner->ShapeContainers.size(), 3u);
    for (const auto& container : spawner->ShapeContainers)
        EXPECT_NE(game::BlockShapeSpawner::ShapeIn(container.get()), nullptr);
}

TEST(ContentScene, PanelOpenedBeforeTheFirstGameClosesWhenThatGameStarts) {
    testkit::TestGame game;
    game.StepFrames(2);
    game.Tap("btn_modes");
    ASSERT_NE(game.Find("ModePanel"), nullptr);
    game.StepSeconds(kFirstGameTime);
    game.StepSeconds(0.5);  // the main menu's closing animation
    EXPECT_EQ(game.Find("ModePanel"), nullptr);
    EXPECT_EQ(game::GameController::gameMode, game::GameMode::CLASSIC);
    EXPECT_EQ(game::StackManager::Instance()->Peek(), game::StackManager::GAMEPLAY_SCREEN_NAME);
}

TEST(ContentScene, ModesButtonOpensThePanelWhoseButtonsStartTheirMode) {
    struct ModeReset {
        ~ModeReset() { game::GameController::gameMode = game::GameMode::CLASSIC; }
    } reset;
    // A second visit to the menu waits for its buttons: leave the first game, then use the panel.
    testkit::TestGame game;
    game.StepSeconds(kFirstGameTime);
    game.StepSeconds(0.5);
    game::ExtentionMethods::Activate(game::StackManager::Instance()->mainMenu.get());
    game::StackManager::Instance()->DeactivateGamePlay();
    game.StepFrames(2);

    game.Tap("btn_modes");
    ASSERT_NE(game.Find("btn_challenge"), nullptr);
    game.StepSeconds(0.5);
    game.Tap("btn_timed");
    EXPECT_EQ(game::GameController::gameMode, game::GameMode::TIMED);
    EXPECT_NE(game.Find(game::StackManager::GAMEPLAY_SCREEN_NAME), nullptr);
    game.StepSeconds(1);
    EXPECT_EQ(game.Find("ModePanel"), nullptr);
    EXPECT_EQ(game.Find("MainMenu"), nullptr);
}

}  // namespace
