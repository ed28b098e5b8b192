// The play screen template as content/ lays it out: start order, scales and a layout that holds
// on every phone aspect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "board/GameBoardGenerator.h"
#include "content/scenes/GamePlayTemplate.h"
#include "frame/Const.h"
#include "frame/GameController.h"
#include "rules/GamePlay.h"
#include "score/ScoreManager.h"
#include "screens/GamePlayUI.h"
#include "screens/StackManager.h"
#include "shapes/BlockShapeSpawner.h"
#include "testkit/CanvasBox.h"
#include "testkit/TestGame.h"

namespace {
using namespace engine;
using content::GamePlayTemplate;

// Each test boots a whole game, steps the clock until the play screen stands, then reads creation
// order, scales, boxes and button wiring off the live objects. All but the tutorial test get there
// through PlayScreen, which waits for the first game to start by itself. Boxes are compared in
// canvas units with zero at the canvas centre, so the edges lie at plus and minus half the canvas
// size. The managers are fetched through Instance() only after that stepping.
constexpr double kFirstGameTime = 1.5;

using testkit::Box;
using testkit::CanvasBox;

// Returns null when the screen has not come up in time. Callers assert on it themselves, because
// ASSERT macros cannot be used in a function that returns a value.
GameObject* PlayScreen(testkit::TestGame& game) {
    game.StepSeconds(kFirstGameTime);
    return game.Find(game::StackManager::GAMEPLAY_SCREEN_NAME);
}

TEST(ContentPlayScreen, ComponentsStartInTheOrderTheRulesNeed) {
    testkit::TestGame game;
    GameObject* play = PlayScreen(game);
    ASSERT_NE(play, nullptr);
    auto* generator = game::GameBoardGenerator::Instance();
    auto* gamePlay = game::GamePlay::Instance();
    auto* spawner = game::BlockShapeSpawner::Instance();
    // A smaller number means created earlier, and a tie fails too: generator first, then GamePlay,
    // then the spawner.
    EXPECT_LT(generator->creationOrder, gamePlay->creationOrder);
    EXPECT_LT(gamePlay->creationOrder, spawner->creationOrder);
    EXPECT_EQ(gamePlay->gameObject(), play);
    EXPECT_EQ(game::ScoreManager::Instance()->gameObject(), play);
    EXPECT_EQ(game::GamePlayUI::Instance()->gameObject(), play);

    // Shapes are pressed inside their containers: GamePlay must be above them to get the events.
    for (const auto& container : spawner->ShapeContainers) {
        bool below = false;
        // The walk starts at the parent and runs to the root; the |= keeps a match found on the
        // way.
        for (const GameObject* p = container->parent(); p; p = p->parent()) below |= (p == play);
        EXPECT_TRUE(below);
    }
    ASSERT_FALSE(gamePlay->actionPanels.empty());
    ASSERT_FALSE(gamePlay->breakEffectObjs.empty());
    EXPECT_NE(gamePlay->breakEffectObjs[0], nullptr);
    EXPECT_GT(gamePlay->actionPanels[0]->GetSiblingIndex(), game.Find(GamePlayTemplate::kBoardName)->GetSiblingIndex());
}

TEST(ContentPlayScreen, DraggedShapesMatchTheBoardCells) {
    testkit::TestGame game;
    ASSERT_NE(PlayScreen(game), nullptr);
    auto* generator = game::GameBoardGenerator::Instance();
    const float board = generator->BoardContent->worldScale().x;
    for (const auto& container : game::BlockShapeSpawner::Instance()->ShapeContainers) {
        // Both sides are world scales, so a scale shared by everything on the canvas cancels out.
        // With a BlockSize of 2, a container would need half the board's scale.
        EXPECT_NEAR(container->worldScale().x * generator->BlockSize, board, 1e-5f);
        // A waiting 5-long line (5 x 80 shape units) fits its container's width.
        const float line = 5 * 80 * game::Const::CONTAINER_SHAPE_SCALE * container->worldScale().x;
        // The line is 400 units before scaling; the small allowance lets one that fills the
        // container exactly pass.
        EXPECT_LT(line, CanvasBox(*container).right - CanvasBox(*container).left + 1e-3f);
    }
    EXPECT_EQ(generator->blockSpace, 2);
    // Compares pointers, so an equal-looking copy of the template would fail.
    EXPECT_EQ(generator->emptyBlockTemplate, Templates::Find("Prefabs/Block"));
}

TEST(ContentPlayScreen, LayoutHoldsOnEveryAspect) {
    struct Phone {
        int width, height;
    };
    // 16:9, a tall 20:9 (the canvas then follows the width), and a wide tablet.
    for (Phone phone : {Phone{720, 1280}, Phone{1080, 2400}, Phone{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(phone.width) + "x" + std::to_string(phone.height));
        // Built inside the loop, so each phone boots its own game and the last one is torn down
        // first.
        testkit::TestGame game({.screenWidth = phone.width, .screenHeight = phone.height});
        ASSERT_NE(PlayScreen(game), nullptr);
        const Vector2 canvas = Canvas::main()->canvasSize();
        const Box banner = CanvasBox(*game.Find(GamePlayTemplate::kBannerZoneName));
        EXPECT_NEAR(banner.bottom, -canvas.y / 2, 0.5f);
        // The banner keeps at least 100 canvas units of height; the half unit absorbs rounding, so
        // 99.5 still passes.
        EXPECT_GE(banner.top - banner.bottom, 100 - 0.5f);

        const Box board = CanvasBox(*game.Find(GamePlayTemplate::kBoardContentName));
        const Box top = CanvasBox(*game.Find("TopBar"));
        const Box bottom = CanvasBox(*game.Find("BottomBar"));
        EXPECT_NEAR(top.top, canvas.y / 2, 0.5f);
        EXPECT_FALSE(board.Overlaps(top));
        EXPECT_FALSE(bottom.Overlaps(banner));
        for (int i = 0; i < 3; ++i) {
            const Box container = CanvasBox(*game.Find(GamePlayTemplate::kContainerPrefix + std::to_string(i)));
            EXPECT_FALSE(container.Overlaps(banner)) << i;
            EXPECT_FALSE(container.Overlaps(bottom)) << i;
            EXPECT_FALSE(container.Overlaps(board)) << i;
            // The sides have no allowance: touching the canvas edge passes, crossing it by a
            // fraction fails.
            EXPECT_GE(container.left, -canvas.x / 2);
            EXPECT_LE(container.right, canvas.x / 2);
        }
        EXPECT_GE(board.left, -canvas.x / 2);
        EXPECT_LE(board.right, canvas.x / 2);
    }
}

TEST(ContentPlayScreen, ThemesAndButtonsAreWired) {
    testkit::TestGame game;
    ASSERT_NE(PlayScreen(game), nullptr);
    auto* spawner = game::BlockShapeSpawner::Instance();
    auto* ui = game::GamePlayUI::Instance();
    ASSERT_GE(spawner->blockTypeSprites.size(), 2u);
    // The list is flat, one group of blockTypeCount sprites after another, so a remainder would
    // mean an incomplete theme.
    ASSERT_EQ(ui->blockImageSprites.size() % spawner->blockTypeCount, 0u);
    EXPECT_GE(ui->blockImageSprites.size() / spawner->blockTypeCount, 4u);
    for (int i = 0; i < spawner->blockTypeCount; ++i) EXPECT_EQ(spawner->blockTypeSprites[i], ui->blockImageSprites[i]);

    // The theme button puts the next group in.
    game.StepSeconds(0.5);
    game.Tap("btn_theme");
    // Index blockTypeCount is the first sprite of the second group: with 8 per group, index 8.
    EXPECT_EQ(spawner->blockTypeSprites[0], ui->blockImageSprites[spawner->blockTypeCount]);

    // The pause button opens the pause screen.
    game.StepSeconds(0.5);
    game.Tap("btn_pause");
    EXPECT_NE(game.Find("Paused"), nullptr);
    EXPECT_EQ(game::StackManager::Instance()->Peek(), "Paused");
}

TEST(ContentPlayScreen, TutorialShowsTheSkipButton) {
    // The mode is static and outlives the game, so the destructor puts CLASSIC back even when an
    // assertion ends the test early.
    struct ModeScope {
        ModeScope() { game::GameController::gameMode = game::GameMode::TUTORIAL; }
        ~ModeScope() { game::GameController::gameMode = game::GameMode::CLASSIC; }
    };
    testkit::TestGame game;
    // Half a second is too short for the first game to start by itself, so the screen opened below
    // is the tutorial's.
    game.StepSeconds(0.5);
    ModeScope tutorial;
    game::StackManager::Instance()->ActivateGamePlay();
    game.StepFrames(2);
    EXPECT_NE(game.Find("btn_skip"), nullptr);
    // Find passes over inactive objects, so null here means hidden or absent.
    EXPECT_EQ(game.Find("txtBestScore"), nullptr);
}

}  // namespace
