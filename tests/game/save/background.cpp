// A game in progress survives the application going to the background or quitting, also right
// after a resume (when the store holds no record until the next clearing drop).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/services/Preferences.h"
#include "tests/game/fixtures/play_screen_scene.h"

namespace {

using namespace play_scene;

using Store = std::map<std::string, IPreferenceStore::Value>;

// Resumes a saved game, plays on without a clearing drop, then lets the application go away
// with `leave`. Returns the store as the device keeps it afterwards.
Store ResumeThenLeave(const std::function<void(PlayScene&)>& leave) {
    PlayScene scene;
    scene.StartGame();
    scene.Cell(2, 2)->SetBlockImage(4, 1);
    scene.score()->SetScore(60);
    scene.progress()->SaveGame();
    scene.LeaveGame();

    scene.StartGame();  // resumed: the record stays until something replaces it
    EXPECT_TRUE(scene.game.prefs().HasKey("GameProgressCLASSIC"));
    scene.Cell(5, 5)->SetBlockImage(7, 0);  // a drop that cleared nothing
    scene.score()->SetScore(61);
    scene.play()->MoveCount = 4;
    leave(scene);
    return scene.game.prefs().Snapshot();
}

TEST(SaveBackground, BackgroundOrQuitAfterAResumeKeepsTheGame) {
    const std::map<std::string, std::function<void(PlayScene&)>> ways{
        {"background", [](PlayScene& s) { s.game.engine().ApplicationPause(true); }},
        {"quit", [](PlayScene& s) { s.game.engine().ApplicationQuit(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        const Store kept = ResumeThenLeave(leave);
        ASSERT_TRUE(kept.count("GameProgressCLASSIC"));

        // The next launch resumes the game as it was when the application went away.
        PlayScene next({.prefs = kept});
        next.StartGame();
        EXPECT_EQ(next.score()->Score, 61);
        EXPECT_EQ(next.play()->MoveCount, 4);
        EXPECT_TRUE(next.Cell(2, 2)->isFilled);
        EXPECT_TRUE(next.Cell(5, 5)->isFilled);
        EXPECT_EQ(next.Cell(5, 5)->blockID, 7);
    }
}

TEST(SaveBackground, ComingBackFromTheBackgroundWritesNothing) {
    PlayScene scene;
    scene.StartGame();
    scene.game.engine().ApplicationPause(false);
    EXPECT_FALSE(scene.game.prefs().HasKey("GameProgressCLASSIC"));
}

TEST(SaveBackground, NothingIsWrittenInTheTutorialOrOnceTheGameHasEnded) {
    {
        SCOPED_TRACE("tutorial");
        PlayScene scene({.prefs = {{"GameProgressCLASSIC", std::string("<kept/>")}}});
        ModeScope tutorial(GameMode::TUTORIAL);
        scene.StartGame();
        scene.game.engine().ApplicationPause(true);
        scene.game.engine().ApplicationQuit();
        EXPECT_FALSE(scene.game.prefs().HasKey("GameProgressTUTORIAL"));
        EXPECT_EQ(scene.game.prefs().GetString("GameProgressCLASSIC"), "<kept/>");
    }
    {
        SCOPED_TRACE("end sequence running");
        PlayScene scene;
        scene.StartGame();
        scene.score()->SetScore(30);
        scene.play()->OnUnableToPlaceShape();
        scene.game.StepSeconds(1.0);
        scene.game.engine().ApplicationPause(true);
        EXPECT_FALSE(scene.game.prefs().HasKey("GameProgressCLASSIC"));
        scene.game.StepSeconds(2.0);  // the game-over screen is up, the play screen behind it
        scene.game.engine().ApplicationQuit();
        EXPECT_FALSE(scene.game.prefs().HasKey("GameProgressCLASSIC"));
    }
    {
        SCOPED_TRACE("game over through the rescue's give-up");
        PlayScene scene;
        scene.StartGame();
        scene.play()->OnGameOver();
        scene.game.StepSeconds(1.0);
        ASSERT_TRUE(scene.gameOverScreen.root->activeSelf());
        scene.game.engine().ApplicationPause(true);
        EXPECT_FALSE(scene.game.prefs().HasKey("GameProgressCLASSIC"));
    }
}

TEST(SaveBackground, NoPlayScreenNoRecord) {
    PlayScene scene;
    scene.StartGame();
    scene.LeaveGame();
    scene.game.engine().ApplicationQuit();
    EXPECT_FALSE(scene.game.prefs().HasKey("GameProgressCLASSIC"));
}

}  // namespace
