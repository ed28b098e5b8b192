// The game-over screen: the show sequence with and without a new best, its count-up, and the
// replay, home and store buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/services/Preferences.h"
#include "tests/game/fixtures/play_screen_scene.h"

namespace {

using namespace play_scene;

// Ends the game with `finalScore` on the board and opens the game-over screen as the end
// sequence does.
void ShowGameOverWith(PlayScene& scene, int finalScore) {
    // The score has to be set before the screen is activated, because the screen compares it with
    // the best while it is being shown: tests check the panels and sounds without stepping a
    // frame.
    scene.StartGame();
    scene.score()->SetScore(finalScore);
    ExtentionMethods::Activate(scene.gameOverScreen.root);
}

// Steps one frame per count-up step, each as long as STEP_TIME, and reads the text after it, so
// entry i is the text after i + 1 steps.
std::vector<std::string> SampleCountUp(PlayScene& scene, int steps) {
    std::vector<std::string> seen;
    for (int i = 0; i < steps; ++i) {
        scene.game.StepFrames(1, NumberCountUp::STEP_TIME);
        seen.push_back(scene.txtCurrentScore->text());
    }
    return seen;
}

// A score below the best skips the new-best panel, and the count-up begins at once. It takes ten
// steps, each showing score * step / 10 cut to a whole number: for 7 that is 0.7, 1.4, 2.1 and
// 2.8, shown as 0, 1, 2 and 2, up to 7 itself.
TEST(GameOverScreen, ScoreBelowTheBestCountsUpAtOnceWithoutWriting) {
    PlayScene scene({.prefs = {{"BestScore", 100}}});
    auto& store = dynamic_cast<MemoryPreferenceStore&>(scene.game.prefs());
    ShowGameOverWith(scene, 7);
    const int saves = store.saveCount;
    EXPECT_EQ(scene.txtCurrentScore->text(), "0");
    EXPECT_EQ(scene.txtCurrentBestScore->text(), "100");
    EXPECT_EQ(scene.frame->lastPlayed(), "FadeIn");
    EXPECT_TRUE(scene.resultPanel->activeSelf());
    EXPECT_FALSE(scene.newBestPanel->activeSelf());
    EXPECT_EQ(scene.txtLevel->text(), "");
    EXPECT_EQ(scene.CountSound("gainscore"), 1);
    EXPECT_EQ(scene.CountSound("newrecord"), 0);
    EXPECT_EQ(SampleCountUp(scene, 10), (std::vector<std::string>{"0", "1", "2", "2", "3", "4", "4", "5", "6", "7"}));
    EXPECT_EQ(store.GetInt("BestScore"), 100);
    EXPECT_EQ(store.saveCount, saves);
}

// A new best must be greater than the stored one. An equal score, 0 against 0 included, opens the
// result panel directly. 500 counts up in steps of 50, while 0 shows 0 at each of its ten steps.
TEST(GameOverScreen, EqualOrZeroScoresAreNoNewBest) {
    const std::vector<std::pair<int, std::vector<std::string>>> cases{
        {500, {"50", "100", "150", "200", "250", "300", "350", "400", "450", "500"}},
        {0, std::vector<std::string>(10, "0")}};
    for (const auto& [score, steps] : cases) {
        const int best = score;
        SCOPED_TRACE(score);
        PlayScene scene({.prefs = {{"BestScore", best}}});
        auto& store = dynamic_cast<MemoryPreferenceStore&>(scene.game.prefs());
        scene.StartGame();
        scene.score()->SetScore(score);
        // Taken before the screen opens, so that a save made while showing it would be counted
        // too.
        const int saves = store.saveCount;
        ExtentionMethods::Activate(scene.gameOverScreen.root);
        EXPECT_EQ(scene.CountSound("newrecord"), 0);
        EXPECT_TRUE(scene.resultPanel->activeSelf());
        EXPECT_FALSE(scene.newBestPanel->activeSelf());
        EXPECT_EQ(store.saveCount, saves);
        EXPECT_EQ(SampleCountUp(scene, 10), steps);
        EXPECT_EQ(scene.txtCurrentBestScore->text(), std::to_string(best));
    }
}

// The crown grows to full size in the first half second and the number in the next one; at 3 s the
// result panel takes over. The store is written when the screen opens, before any of this plays.
TEST(GameOverScreen, NewBestShowsTheCrownForThreeSecondsThenCountsUp) {
    PlayScene scene({.prefs = {{"BestScore", 1000}}});
    ShowGameOverWith(scene, 1234);
    // At once: the record sound, the store written and saved, the new-best panel.
    EXPECT_EQ(scene.CountSound("newrecord"), 1);
    EXPECT_EQ(scene.game.prefs().GetInt("BestScore"), 1234);
    EXPECT_TRUE(scene.newBestPanel->activeSelf());
    EXPECT_FALSE(scene.resultPanel->activeSelf());
    EXPECT_EQ(scene.txtBestScore->text(), "1234");
    EXPECT_EQ(scene.txtCurrentBestScore->text(), "1234");
    GameObject* crown = scene.crown->gameObject();
    GameObject* best = scene.txtBestScore->gameObject();
    EXPECT_EQ(crown->localScale(), Vector3::zero());
    EXPECT_EQ(best->localScale(), Vector3::zero());

    scene.game.StepSeconds(0.25);
    EXPECT_GT(crown->localScale().x, 0.0f);
    EXPECT_LT(crown->localScale().x, 1.0f);
    EXPECT_EQ(best->localScale(), Vector3::zero());  // waits for the crown
    scene.game.StepSeconds(0.27);                    // 0.52 s
    EXPECT_EQ(crown->localScale(), Vector3::one());
    EXPECT_LT(best->localScale().x, 0.5f);
    scene.game.StepSeconds(0.5);  // 1.02 s
    EXPECT_EQ(best->localScale(), Vector3::one());

    EXPECT_EQ(scene.CountSound("gainscore"), 0);
    EXPECT_EQ(scene.txtCurrentScore->text(), "0");
    scene.game.StepSeconds(1.9);  // 2.93 s
    EXPECT_TRUE(scene.newBestPanel->activeSelf());
    EXPECT_EQ(scene.txtLevel->text(), "Level 1");
    // From 3 s: the result panel counting up from 0, one value every 0.04 s.
    scene.game.StepSeconds(0.08, 0.01);
    EXPECT_TRUE(scene.resultPanel->activeSelf());
    EXPECT_FALSE(scene.newBestPanel->activeSelf());
    EXPECT_EQ(scene.CountSound("gainscore"), 1);
    EXPECT_EQ(scene.txtLevel->text(), "");
    std::vector<std::string> shown;
    // 50 frames of 0.01 s cover 0.5 s, more than the ten steps of 0.04 s. Only changes are
    // recorded, so eleven values remain: 0 and then 1234 * step / 10 cut down, for example 246.8
    // as 246.
    for (int frame = 0; frame < 50; ++frame) {
        scene.game.StepFrames(1, 0.01);
        if (shown.empty() || shown.back() != scene.txtCurrentScore->text()) shown.push_back(scene.txtCurrentScore->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "123", "246", "370", "493", "617", "740", "863", "987", "1110", "1234"}));
}

// The press removes the old play screen in its own frame, but the new one is made only when the
// fade covers the screen at 0.4 s, so there is no play screen in between.
TEST(GameOverScreen, ReplayStartsANewGameInTheSameMode) {
    for (GameMode mode : {GameMode::CLASSIC, GameMode::ADVANCE}) {
        SCOPED_TRACE(GameModeName(mode));
        ModeScope scope(mode);
        PlayScene scene;
        ShowGameOverWith(scene, 20);
        Ref<GameObject> oldScreen = scene.play()->gameObject();
        // Marks the old board, so that an empty cell afterwards shows the board is new.
        scene.Cell(0, 0)->SetBlockImage(3, 0);
        scene.WaitForTouch();
        scene.gameOver()->OnReplayButtonPressed();
        EXPECT_EQ(scene.CountSound("click"), 1);
        scene.game.StepFrames(1);
        EXPECT_FALSE(oldScreen);  // removed at the end of the press's frame
        scene.game.StepSeconds(0.36);
        EXPECT_EQ(scene.play(), nullptr);
        scene.game.StepSeconds(0.05);  // the covered moment, 0.4 s
        ASSERT_NE(scene.play(), nullptr);
        EXPECT_EQ(scene.CountSound("refresh"), 1);
        EXPECT_EQ(GameController::gameMode, mode);
        scene.game.StepFrames(1);
        EXPECT_EQ(scene.score()->Score, 0);
        EXPECT_FALSE(scene.Cell(0, 0)->isFilled);
        scene.game.StepSeconds(0.6);
        EXPECT_FALSE(scene.gameOverScreen.root->activeSelf());
        EXPECT_EQ(scene.stack->Peek(), StackManager::GAMEPLAY_SCREEN_NAME);
    }
}

// Two calls in a row must give one new game: a second run would be heard as another refresh at the
// covered moment.
TEST(GameOverScreen, BackKeyReplaysOnceWhileItsReplayRuns) {
    PlayScene scene;
    ShowGameOverWith(scene, 20);
    scene.gameOver()->CallReplayButtonPressed();
    scene.gameOver()->CallReplayButtonPressed();  // ignored: the first is still running
    scene.game.StepSeconds(0.45);
    EXPECT_EQ(scene.CountSound("refresh"), 1);
    EXPECT_NE(scene.play(), nullptr);
    scene.game.StepSeconds(0.1);
}

TEST(GameOverScreen, HomeShowsTheMainMenuAndRemovesTheFinishedGame) {
    PlayScene scene;
    ShowGameOverWith(scene, 20);
    // Hidden by hand, so that its return at the covered moment can be seen.
    scene.mainMenu->SetActive(false);
    scene.WaitForTouch();
    scene.gameOver()->OnHomeButtonPressed();
    EXPECT_EQ(scene.CountSound("click"), 1);
    // Unlike with replay, the finished game stays until the covered moment and is gone a frame
    // after the menu appears.
    scene.game.StepSeconds(0.38);
    EXPECT_FALSE(scene.mainMenu->activeSelf());
    EXPECT_NE(scene.play(), nullptr);
    scene.game.StepSeconds(0.05);
    EXPECT_TRUE(scene.mainMenu->activeSelf());
    scene.game.StepFrames(1);
    EXPECT_EQ(scene.play(), nullptr);
    scene.game.StepSeconds(0.6);
    EXPECT_FALSE(scene.gameOverScreen.root->activeSelf());
}

// The three buttons lead to the same page, built from the package id. Each accepted press takes
// the touch lock, so the loop has to wait before the next one or it would be ignored.
TEST(GameOverScreen, StoreButtonsOpenTheStorePageWithoutAClick) {
    PlayScene scene;
    ShowGameOverWith(scene, 20);
    const std::string link = std::string("market://details?id=") + BP_PACKAGE_ID;
    EXPECT_EQ(GameOver::StoreLink(), link);
    for (void (GameOver::*button)() :
         {&GameOver::OnMarketButtonPressed, &GameOver::OnCrossVandryButtonPressed, &GameOver::OnCrossOskelButtonPressed}) {
        scene.WaitForTouch();
        (scene.gameOver()->*button)();
    }
    EXPECT_EQ(scene.game.urlsOpened(), std::vector<std::string>(3, link));
    EXPECT_EQ(scene.CountSound("click"), 0);
    // A press inside the touch lock of the last one is ignored.
    scene.gameOver()->OnMarketButtonPressed();
    EXPECT_EQ(scene.game.urlsOpened().size(), 3u);
    scene.WaitForTouch();
    scene.gameOver()->OnMarketButtonPressed();
    EXPECT_EQ(scene.game.urlsOpened().size(), 4u);
}

}  // namespace
