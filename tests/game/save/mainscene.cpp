// The saved game on the game's own scene: a game left through the pause screen, or lost to the
// application going away after a resume, is found again by the next game of its mode.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/services/Preferences.h"
#include "board/Block.h"
#include "frame/GameController.h"
#include "records/RecordedGame.h"
#include "rules/GamePlay.h"
#include "save/GameProgressManager.h"
#include "score/ScoreManager.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using namespace game;

// The first game starts by itself about 1 s after launch, under a 0.8 s fade.
constexpr double kFirstGameStarted = 2.5;

Block* Cell(int row, int column) { return GamePlay::Instance()->GetBlockAt(row, column); }

TEST(SaveMainScene, PauseHomeThenPlayResumesTheGame) {
    testkit::TestGame game;
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    Cell(8, 0)->SetBlockImage(4, 1);
    ScoreManager::Instance()->SetScore(90);
    GamePlay::Instance()->MoveCount = 5;

    game.Tap("btn_pause");
    game.StepSeconds(0.5);
    game.Tap("btn_home");
    game.StepSeconds(1.0);
    ASSERT_EQ(GamePlay::Existing(), nullptr);
    ASSERT_TRUE(game.prefs().HasKey("GameProgressCLASSIC"));

    game.Tap("btn_play");
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    EXPECT_TRUE(Cell(8, 0)->isFilled);
    EXPECT_EQ(Cell(8, 0)->blockID, 4);
    EXPECT_EQ(ScoreManager::Instance()->Score, 90);
    EXPECT_EQ(GamePlay::Instance()->MoveCount, 5);
    EXPECT_TRUE(game.prefs().HasKey("GameProgressCLASSIC")) << "kept until a newer save replaces it";
}

TEST(SaveMainScene, ApplicationSentAwayAfterAResumeKeepsTheGame) {
    std::map<std::string, IPreferenceStore::Value> kept;
    {
        testkit::TestGame game;
        game.StepSeconds(kFirstGameStarted);
        ASSERT_NE(GamePlay::Existing(), nullptr);
        Cell(6, 6)->SetBlockImage(7, 0);
        ScoreManager::Instance()->SetScore(33);
        GameProgressManager::Instance()->SaveGame();
        kept = game.prefs().Snapshot();
    }
    std::map<std::string, IPreferenceStore::Value> afterBackground;
    {
        testkit::TestGame game({.prefs = kept});
        game.StepSeconds(kFirstGameStarted);  // resumed: the record stays in the store
        ASSERT_NE(GamePlay::Existing(), nullptr);
        ASSERT_EQ(ScoreManager::Instance()->Score, 33);
        ASSERT_TRUE(game.prefs().HasKey("GameProgressCLASSIC"));
        ScoreManager::Instance()->SetScore(34);

        game.engine().ApplicationPause(true);
        afterBackground = game.prefs().Snapshot();
        ASSERT_TRUE(afterBackground.count("GameProgressCLASSIC"));
    }

    // The process is killed in the background; the next launch resumes the game.
    testkit::TestGame relaunched({.prefs = afterBackground});
    relaunched.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    EXPECT_EQ(ScoreManager::Instance()->Score, 34);
    EXPECT_TRUE(Cell(6, 6)->isFilled);
}

}  // namespace

namespace {

// A timed game sent away after some seconds goes on from its own record when the program comes back.
TEST(SaveMainScene, ATimedGameRelaunchedGoesOnFromItsRecord) {
    std::map<std::string, IPreferenceStore::Value> kept;
    {
        testkit::TestGame game({.prefs = {{"LastGameMode", "TIMED"}}});
        game.StepSeconds(kFirstGameStarted + 4.3);
        ASSERT_NE(GamePlay::Existing(), nullptr);
        game.engine().ApplicationPause(true);
        kept = game.prefs().Snapshot();
    }
    testkit::TestGame relaunched({.prefs = kept});
    relaunched.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    for (const std::string& line : relaunched.logLines()) EXPECT_EQ(line.find("not used"), std::string::npos) << line;
    const RecordedGame& core = *GamePlay::Instance()->Core();
    EXPECT_EQ(core.record().mode, GameMode::TIMED);
    // Its record still replays to it, clock and all, so the next relaunch goes on from it too.
    std::string error;
    const std::unique_ptr<RecordedGame> replayed = RecordedGame::Resume(core.record(), error);
    ASSERT_NE(replayed, nullptr) << error;
    EXPECT_EQ(replayed->state().clockSeconds, core.state().clockSeconds);
    EXPECT_EQ(replayed->state().board, core.state().board);
}

}  // namespace
