// Every mode keeps its own best score; CLASSIC keeps the established "BestScore" key.
#include <gtest/gtest.h>

#include "tests/game/fixtures/modes_fixture.h"
#include "score/ScoreManager.h"

namespace modes_test {
namespace {

// All five bests are stored together, so a mode that read or wrote another mode's key would show a
// wrong number or change an entry that should have stayed.
TEST(ModeBests, EachModeShowsAndWritesItsOwnBest) {
    const std::map<std::string, IPreferenceStore::Value> stored{
        {"BestScore", 50},      {"BestScoreTIMED", 60},     {"BestScoreBLAST", 70},
        {"BestScoreADVANCE", 80}, {"BestScoreCHALLENGE", 90},
    };
    struct Case { GameMode mode; const char* key; int best; };
    for (const Case c : {Case{GameMode::CLASSIC, "BestScore", 50}, Case{GameMode::TIMED, "BestScoreTIMED", 60},
                         Case{GameMode::BLAST, "BestScoreBLAST", 70}, Case{GameMode::ADVANCE, "BestScoreADVANCE", 80},
                         Case{GameMode::CHALLENGE, "BestScoreCHALLENGE", 90}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(game::ScoreManager::BestScoreKey(c.mode), c.key);
        ModeGame m(c.mode, stored);
        game::ScoreManager* score = game::ScoreManager::Existing();
        EXPECT_EQ(score->bestScore, c.best);
        EXPECT_EQ(score->txtBestScore->text(), std::to_string(c.best));

        // Five above the stored best makes the run a new best, 55 over 50 in CLASSIC, so the
        // game-over screen has something to write.
        score->SetScore(c.best + 5);
        m.play()->OnUnableToPlaceShape();
        m.game().StepSeconds(6);  // the end sequence, then the new-best panel
        ASSERT_TRUE(m.GameOverShown());
        EXPECT_EQ(m.game().prefs().GetInt(c.key, -1), c.best + 5);
        // The other four modes' entries must still hold their stored values; the default of -1
        // makes a vanished key fail too.
        for (const auto& [key, value] : stored)
            if (key != c.key) { EXPECT_EQ(m.game().prefs().GetInt(key, -1), std::get<int>(value)) << key; }
    }
}

TEST(ModeBests, TheBestShownIsNeverBelowTheScoreOfAResumedGame) {
    // The label should show the larger of two numbers: with 79 points, a stored 0 gives 79 and a
    // stored 100 stays 100.
    const struct {
        int storedBest;
        int shown;
    } bests[] = {{0, 79}, {100, 100}};
    for (GameMode mode : {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE, GameMode::CHALLENGE})
        for (const auto& b : bests) {
            SCOPED_TRACE(testing::Message() << game::GameModeName(mode) << ", stored best " << b.storedBest);
            const std::string key = game::ScoreManager::BestScoreKey(mode);
            ModeGame m(mode, {{key, b.storedBest}});
            m.s().score()->Score = 79;
            m.SwitchTo(mode);  // saved on the way home, resumed from the mode panel
            // Looked up only after the switch, so that the checks read the manager of the resumed
            // screen.
            game::ScoreManager* score = game::ScoreManager::Existing();
            ASSERT_EQ(score->Score, 79);
            EXPECT_EQ(score->bestScore, b.shown);
            EXPECT_EQ(score->txtBestScore->text(), std::to_string(b.shown));
            EXPECT_EQ(m.game().prefs().GetInt(key, -1), b.storedBest) << "only the game-over screen writes it";
        }
}

TEST(ModeBests, AGameResumedAtLaunchShowsItsScoreAsTheBest) {
    // The first game lives in an inner scope and is destroyed before the second starts, so only
    // this snapshot of the preferences passes between them, as at a real relaunch.
    std::map<std::string, IPreferenceStore::Value> kept;
    {
        ModeGame m(GameMode::CLASSIC);
        m.s().score()->Score = 79;
        m.game().Tap("btn_pause");
        m.game().StepSeconds(0.6);
        m.game().Tap("btn_home");  // writes the game
        m.game().StepSeconds(1.2);
        // The snapshot has to come after the home button, or it would lack the saved game.
        kept = m.game().prefs().Snapshot();
        ASSERT_TRUE(kept.count("GameProgressCLASSIC"));
    }
    PlayScreen relaunched(kept);
    ASSERT_EQ(relaunched.score()->Score, 79);
    EXPECT_EQ(relaunched.score()->txtScore->text(), "79");
    EXPECT_EQ(relaunched.score()->txtBestScore->text(), "79");
}

}  // namespace
}  // namespace modes_test
