// The end of a game on the game's own scene: the end sequence, the game-over screen with a new
// best, and the replay.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "score/ScoreManager.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using namespace game;

// Plays one whole round on the game's own scene: a score of 50 beats the stored best of 40, the
// game is declared over, the new best is saved and shown, and the replay button starts a fresh
// game. The waits between these steps are simulated time. The constant leaves room for the first
// game, which starts by itself after launch.
constexpr double kFirstGameStarted = 2.5;

TEST(GameOverMainScene, EndOfGameShowsANewBestThenReplayStartsAFreshGame) {
    testkit::TestGame game({.prefs = {{"BestScore", 40}}});
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    Ref<GameObject> finished = GamePlay::Instance()->gameObject();
    ScoreManager::Instance()->AddScore(50, {0, 0, 0}, true);
    game.StepSeconds(0.5);
    GamePlay::Instance()->OnUnableToPlaceShape();

    // The end sequence takes between 2.2 and 2.3 s before the game-over screen appears.
    game.StepSeconds(2.2);
    EXPECT_EQ(game.Find("GameOver"), nullptr);
    game.StepSeconds(0.1);
    ASSERT_NE(game.Find("GameOver"), nullptr);
    EXPECT_EQ(game.prefs().GetInt("BestScore"), 50);
    EXPECT_NE(game.Find("NewBestPanel"), nullptr);
    EXPECT_EQ(game.Find("NewBestPanel")->FindChild("txtBestScore")->GetComponent<Text>()->text(), "50");

    // Outlasts the 3 s of the new-best panel and the 0.4 s count-up after it.
    game.StepSeconds(3.5);
    ASSERT_NE(game.Find("txtCurrentScore"), nullptr);
    EXPECT_EQ(game.Find("txtCurrentScore")->GetComponent<Text>()->text(), "50");

    game.Tap("btn_replay");
    game.StepSeconds(1.0);
    EXPECT_FALSE(finished);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    EXPECT_EQ(ScoreManager::Instance()->Score, 0);
    EXPECT_EQ(ScoreManager::Instance()->bestScore, 50);
    EXPECT_EQ(GameController::gameMode, GameMode::CLASSIC);
    EXPECT_EQ(game.Find("GameOver"), nullptr);
    EXPECT_TRUE(InputManager::isTouchAvailable);
}

}  // namespace
