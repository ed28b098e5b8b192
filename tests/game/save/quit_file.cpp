// Quitting with the device's file store: a store that changed since its last save is written
// before the program ends, one that did not change is not written again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "board/Block.h"
#include "engine/services/Preferences.h"
#include "rules/GamePlay.h"
#include "score/ScoreManager.h"
#include "testkit/TestGame.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

// The first game starts by itself about 1 s after launch, under a 0.8 s fade.
constexpr double kFirstGameStarted = 2.5;

class SaveQuitFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bp_quit_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    testkit::Options Launch() const {
        testkit::Options o;
        o.prefsFile = (dir_ / "prefs.xml").string();
        return o;
    }
    static engine::FilePreferenceStore& File(testkit::TestGame& game) {
        return dynamic_cast<engine::FilePreferenceStore&>(game.prefs());
    }
    fs::path dir_;
};

TEST_F(SaveQuitFile, AChangeRightBeforeQuittingIsOnDiskAndAnUnchangedStoreIsNotRewritten) {
    {
        testkit::TestGame game(Launch());
        game.StepSeconds(kFirstGameStarted);
        ASSERT_NE(GamePlay::Existing(), nullptr);
        GamePlay::Instance()->GetBlockAt(3, 4)->SetBlockImage(2, 0);
        ScoreManager::Instance()->SetScore(70);
        engine::PlayerPrefs::SetInt("probe", 5);  // changed, never saved by the game itself
        game.engine().ApplicationQuit();
        EXPECT_GE(File(game).writes(), 1);
    }
    {
        testkit::TestGame game(Launch());
        EXPECT_EQ(game.prefs().GetInt("probe"), 5);
        EXPECT_TRUE(game.prefs().HasKey("GameProgressCLASSIC"));
        game.StepFrames(2);  // the menu, before the saved game resumes
        game.engine().ApplicationQuit();
        EXPECT_EQ(File(game).writes(), 0);
        // Going to the background follows the same rule.
        game.engine().ApplicationPause(true);
        EXPECT_EQ(File(game).writes(), 0);
        engine::PlayerPrefs::SetInt("probe", 6);
        game.engine().ApplicationPause(true);
        EXPECT_EQ(File(game).writes(), 1);
    }
    testkit::TestGame game(Launch());
    EXPECT_EQ(game.prefs().GetInt("probe"), 6);
}

}  // namespace
