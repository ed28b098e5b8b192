// What must hold however the game is handled, on the game's own scene: no manager of the play
// screen made without one, every held shape ended, a sliding shape taken over by the finger, and
// the back key acting only on the screen the player sees.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "tests/game/fixtures/rules_fixture.h"
#include "screens/GameOver.h"

namespace rules_test {
namespace {

using game::GameProgressManager;
using game::GamePlayUI;
using game::InputManager;
using game::ScoreManager;
using game::StackManager;

int ControllerObjects() {
    int n = 0;
    for (GameObject* root : SceneManager::activeScene()->roots()) n += root->name() == "Controller";
    return n;
}

int ErrorLines(testkit::TestGame& game) {
    int n = 0;
    for (const std::string& line : game.logLines()) n += line.rfind("E: ", 0) == 0;
    return n;
}

TEST(PlayScreenManagers, AskedForBeforeAnyPlayScreenTheyAreNotMadeAndTheFirstGameStillBuildsItsBoard) {
    testkit::TestGame game;
    game.StepSeconds(0.5);  // the main menu; the first game starts at 1 s
    ASSERT_EQ(GamePlay::Existing(), nullptr);
    const int controllersBefore = ControllerObjects();

    EXPECT_EQ(GameBoardGenerator::Instance(), nullptr);
    EXPECT_EQ(GamePlay::Instance(), nullptr);
    EXPECT_EQ(BlockShapeSpawner::Instance(), nullptr);
    EXPECT_EQ(ScoreManager::Instance(), nullptr);
    EXPECT_EQ(GamePlayUI::Instance(), nullptr);
    EXPECT_EQ(GameProgressManager::Instance(), nullptr);
    EXPECT_EQ(ControllerObjects(), controllersBefore);
    EXPECT_TRUE(game.HasLog("E: GameBoardGenerator asked for with no play screen"));
    const int errors = ErrorLines(game);

    game.StepSeconds(2.0);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    EXPECT_EQ(GamePlay::Existing()->blockGrid.size(), 81u);
    EXPECT_NE(GameBoardGenerator::Existing(), nullptr);
    EXPECT_EQ(ErrorLines(game), errors);
}

TEST(PlayScreenManagers, ARestartInTheFrameOfAClearsRefillLeavesNoSavedGame) {
    PlayScreen s;
    s.FillRow(8, {0});
    s.SetShapes({kSingle, kSingle, kSingle});
    s.Drop(0, 8, 0);  // completes the row: the refill and the save come one frame later
    StackManager::Instance()->DeactivateGamePlay();
    game::GameProgressManager::Existing()->ClearProgress();
    s.game().StepFrames(3);
    EXPECT_FALSE(s.game().prefs().HasKey("GameProgressCLASSIC"));
}

// The held shape goes back to its container, nothing stays previewed, the latch is free.
void ExpectShapeReturned(PlayScreen& s, ShapeInfo* held) {
    s.game().StepSeconds(0.5);
    EXPECT_EQ(s.play()->currentShape.get(), nullptr);
    EXPECT_FALSE(InputManagerLatch());
    EXPECT_EQ(held->gameObject()->parent(), s.Container(0));
    EXPECT_EQ(held->gameObject()->localPosition(), Vector3::zero());
    EXPECT_NEAR(held->gameObject()->localScale().x, game::Const::CONTAINER_SHAPE_SCALE, 1e-4);
    for (const auto& cell : s.play()->blockGrid) EXPECT_EQ(cell->blockType, -1) << "a cell stays previewed";
}

TEST(HeldShapes, AShapeHeldWhenItsPointerIsLostOrTouchLocksGoesBackAndTheNextPickUpWorks) {
    struct Case {
        const char* what;
        std::function<void(PlayScreen&)> interrupt;
    };
    const Case cases[] = {
        {"the back key", [](PlayScreen& s) { s.game().PressBack(); }},
        {"a second finger on the pause button",
         [](PlayScreen& s) { s.game().Tap("btn_pause", 1); }},
        {"the touch gate locked by code", [](PlayScreen&) { InputManager::Instance()->DisableTouchForDelay(0.1f); }},
        {"the application sent to the background",
         [](PlayScreen& s) {
             s.game().engine().ApplicationPause(true);
             s.game().engine().ApplicationPause(false);
         }},
        {"the same finger pressed again without a release",
         [](PlayScreen& s) { s.game().PointerDown(0, {0, -600}); s.game().PointerUp(0, {0, -600}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScreen s;
        s.SetShapes({kSingle, kDomino, kSingle});
        ShapeInfo* held = s.ShapeIn(0);
        s.PickUp(0);
        s.DragOver(4, 4);
        ASSERT_NE(s.Cell(4, 4)->blockType, -1) << "no preview under the held shape";
        c.interrupt(s);
        ExpectShapeReturned(s, held);

        // Back to the play screen, and a shape can be picked up again.
        if (StackManager::Instance()->Peek() == StackManager::PAUSED_SCREEN_NAME) {
            s.game().PressBack();
            s.game().StepSeconds(0.6);
        }
        s.PickUp(1);
        EXPECT_EQ(s.play()->currentShape.get(), s.ShapeIn(1));
    }
}

TEST(HeldShapes, APlayScreenLeftWhileAShapeIsHeldFreesTheLatch) {
    PlayScreen s;
    s.PickUp(0);
    ASSERT_TRUE(InputManagerLatch());
    StackManager::Instance()->DeactivateGamePlay();
    s.game().StepFrames(1);
    EXPECT_FALSE(InputManagerLatch());
}

TEST(HeldShapes, AShapeStillSlidingIntoItsContainerIsTakenOverByThePress) {
    PlayScreen s;
    s.SetShapes({kSingle, kDomino, kSingle});
    ShapeInfo* sliding = s.ShapeIn(1);
    s.Drop(0, 0, 0);  // no clear: the domino packs into the first container
    ASSERT_EQ(sliding->gameObject()->parent(), s.Container(0));
    ASSERT_NE(sliding->gameObject()->localPosition(), Vector3::zero()) << "the pack is not running";

    s.PickUp(0);
    const float size = s.play()->currentShape ? GameBoardGenerator::Existing()->BlockSize : 0;
    ASSERT_EQ(s.play()->currentShape.get(), sliding);
    s.DragOver(4, 4);
    s.game().StepSeconds(0.4);  // longer than the pack would have run
    EXPECT_NEAR(sliding->gameObject()->localScale().x, size, 1e-4);
    EXPECT_NE(s.Cell(4, 4)->blockType, -1) << "the shape is not where the finger took it";
    const Vector3 first = sliding->firstBlock.block->worldPosition();
    const Vector3 cell = s.Cell(4, 4)->gameObject()->worldPosition();
    EXPECT_NEAR(first.x, cell.x, 0.5f);
    EXPECT_NEAR(first.y, cell.y, 0.5f);
}

TEST(HeldShapes, ANewShapeStillSlidingInIsTakenOverByThePress) {
    PlayScreen s;
    s.SetShapes({kSingle, 0, 0});
    s.Drop(0, 0, 0);  // the last waiting shape: three new ones slide in
    ShapeInfo* sliding = s.ShapeIn(0);
    ASSERT_NE(sliding, nullptr);
    ASSERT_NE(sliding->gameObject()->localPosition(), Vector3::zero()) << "the slide-in is not running";

    s.PickUp(0);
    ASSERT_EQ(s.play()->currentShape.get(), sliding);
    s.DragOver(4, 4);
    s.game().StepSeconds(0.4);  // longer than the slide-in would have run
    EXPECT_NE(s.Cell(4, 4)->blockType, -1) << "the shape is not where the finger took it";
    const Vector3 first = sliding->firstBlock.block->worldPosition();
    const Vector3 cell = s.Cell(4, 4)->gameObject()->worldPosition();
    EXPECT_NEAR(first.x, cell.x, 0.5f);
    EXPECT_NEAR(first.y, cell.y, 0.5f);
}

// Ends the running game as a board with no room does, and waits for the game-over screen.
void EndTheGame(PlayScreen& s) {
    s.play()->OnUnableToPlaceShape();
    s.game().StepSeconds(2.5);
    ASSERT_TRUE(s.gameOverScreen()->activeSelf());
    s.game().StepSeconds(1.0);
}

TEST(BackKey, HeldOnTheGameOverScreenItReplaysAndThenActsOnlyOnTheScreenThePlayerSees) {
    PlayScreen s;
    EndTheGame(s);
    Ref<GamePlay> finished = s.play();
    StackManager* stack = StackManager::Instance();

    s.game().HoldBack();
    s.game().StepSeconds(0.28);  // replay at once; the key still held as the lock runs out
    s.game().ReleaseBack();
    s.game().StepSeconds(0.6);
    EXPECT_FALSE(finished);
    ASSERT_NE(s.play(), nullptr) << "the replay made no new game";
    EXPECT_FALSE(s.gameOverScreen()->activeSelf());
    // Whatever the key did after the replay, the top of the list is the screen drawn on top.
    GameObject* playScreen = s.play()->gameObject();
    GameObject* pause = stack->pauseScreen.get();
    if (pause->activeSelf()) {
        EXPECT_EQ(stack->Peek(), StackManager::PAUSED_SCREEN_NAME);
        EXPECT_GT(pause->GetSiblingIndex(), playScreen->GetSiblingIndex()) << "the pause screen is hidden under the game";
        s.game().PressBack();
        s.game().StepSeconds(0.6);
        EXPECT_FALSE(pause->activeSelf());
    }
    EXPECT_EQ(stack->Peek(), StackManager::GAMEPLAY_SCREEN_NAME);

    // A second game over: the back key replays again.
    EndTheGame(s);
    finished = s.play();
    s.game().PressBack();
    s.game().StepSeconds(1.0);
    EXPECT_FALSE(finished);
    EXPECT_NE(s.play(), nullptr);
}

TEST(GameOverScreen, ANewBestIsWrittenToStorageAsItShows) {
    PlayScreen s({{"BestScore", 10}});
    s.score()->AddScore(40, {0, 0, 0}, false);
    auto& store = static_cast<MemoryPreferenceStore&>(s.game().prefs());
    s.play()->OnUnableToPlaceShape();
    s.game().StepSeconds(2.2);
    const int saves = store.saveCount;
    s.game().StepSeconds(0.1);
    ASSERT_TRUE(s.gameOverScreen()->activeSelf());
    EXPECT_EQ(s.game().prefs().GetInt("BestScore"), 40);
    EXPECT_GT(store.saveCount, saves);
}

TEST(Counts, TheScoreAndTheMoveCounterStopAtTheirCeilingsInsteadOfOverflowing) {
    PlayScreen s;
    s.score()->SetScore(ScoreManager::MAX_SCORE - 5);
    s.play()->MoveCount = GamePlay::MAX_MOVES;
    s.SetShapes({kSingle, kSingle, kSingle});
    s.Drop(0, 0, 0);  // one point
    s.score()->AddScore(10, {0, 0, 0}, false);
    s.score()->AddScore(std::numeric_limits<int>::max(), {0, 0, 0}, false);
    EXPECT_EQ(s.score()->Score, ScoreManager::MAX_SCORE);
    EXPECT_EQ(s.play()->MoveCount, GamePlay::MAX_MOVES);
}

}  // namespace
}  // namespace rules_test
