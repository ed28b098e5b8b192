// The levels of ADVANCE: experience from points, the level-up pause with its banner and coins,
// the level on the top bar and the game-over screen, and the deal leaning towards larger shapes.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/fixtures/modes_fixture.h"
#include "frame/InputManager.h"
#include "play/LevelRules.h"
#include "score/ScoreManager.h"
#include "screens/GameOver.h"

namespace modes_test {
namespace {

using game::Const;
using game::LevelRules;

// The first level-up needs 150 points and each later one 200, so the thresholds are 150, 350 and
// 550, and the value one below still belongs to the level before. For the largest int, (2147483647
// - 150) / 200 is 10737417 in whole numbers, and 2 more gives level 10737419 without overflow.
TEST(LevelRules, ThresholdsAndWeights) {
    struct LevelCase { int exp, level; };
    for (const LevelCase c : {LevelCase{0, 1}, LevelCase{149, 1}, LevelCase{150, 2}, LevelCase{349, 2},
                              LevelCase{350, 3}, LevelCase{550, 4}, LevelCase{INT32_MAX, 10737419}})
        EXPECT_EQ(LevelRules::LevelForExp(c.exp), c.level) << c.exp;
    // ExpForLevel is the way back: it gives the points at which a level begins, so level 1 begins
    // at 0 and level 3 at the first step plus one ordinary step.
    EXPECT_EQ(LevelRules::ExpForLevel(1), 0);
    EXPECT_EQ(LevelRules::ExpForLevel(2), Const::LEVELUP_EXP_FIRST);
    EXPECT_EQ(LevelRules::ExpForLevel(3), Const::LEVELUP_EXP_FIRST + Const::LEVELUP_EXP);

    // Shapes of four or more blocks gain one copy for each level above the first, up to four: base
    // 1 at level 3 gives 3, at level 5 gives 5, and at level 50 still 5. Shapes of up to three
    // blocks keep their base, and a base of 0 stays 0, so a shape that is switched off never
    // enters the deal through its level.
    struct WeightCase { int base, blocks, level, weight; };
    for (const WeightCase c : {WeightCase{3, 1, 9, 3}, WeightCase{2, 3, 9, 2}, WeightCase{2, 4, 1, 2},
                               WeightCase{2, 4, 2, 3}, WeightCase{1, 9, 3, 3}, WeightCase{1, 5, 5, 5},
                               WeightCase{1, 5, 50, 5}, WeightCase{0, 9, 9, 0}})
        EXPECT_EQ(LevelRules::ShapeWeight(c.base, c.blocks, c.level), c.weight)
            << c.base << " " << c.blocks << " blocks, level " << c.level;
}

// Looked up at each call, because each test builds its own game. It needs a running ModeGame, as
// the callers use the pointer unchecked.
game::ScoreManager* Score() { return game::ScoreManager::Existing(); }

TEST(Advance, AClearThatReachesTheThresholdLevelsUpWithBannerPauseAndCoins) {
    ModeGame m(GameMode::ADVANCE);
    Text* topLevel = Score()->txtLevel.get();
    ASSERT_NE(topLevel, nullptr);
    EXPECT_TRUE(topLevel->gameObject()->activeInHierarchy());
    EXPECT_EQ(topLevel->text(), "Level 1");
    // Ten points below the threshold, exactly what one cleared row brings, so the drop lands on
    // the threshold itself: 140 + 10 = 150 is already level 2.
    Score()->SetLevel(1, Const::LEVELUP_EXP_FIRST - 10);

    m.s().FillRow(6, {4});
    m.s().SetShapes({kSingle, kSingle, kSingle});
    m.s().Drop(0, 6, 4);  // one row: 10 points
    EXPECT_EQ(Score()->exp, Const::LEVELUP_EXP_FIRST);
    EXPECT_EQ(Score()->Level, 2);
    GameObject* banner = m.ui()->levelUpObj.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(m.ui()->txtLevelUp->text(), "Level 2");
    EXPECT_EQ(topLevel->text(), "Level 2");
    EXPECT_FALSE(game::InputManager::isTouchAvailable) << "the level-up pauses play";
    // Two payments meet in one drop, the level-up's coins and the coin for the cleared row.
    EXPECT_EQ(m.balance(), Const::LEVELUP_COIN + Const::REWARD_COIN);

    // The small margin steps just past the banner's time; the banner and the touch lock have to
    // end together.
    m.game().StepSeconds(game::GamePlayUI::LEVEL_UP_TIME + 0.05);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_TRUE(game::InputManager::isTouchAvailable);

    // Points short of the next threshold change nothing more.
    Score()->AddScore(Const::LEVELUP_EXP - 11, {}, false);
    // Experience is now 150 + 189 = 339, 11 short of level 3 at 350. An unchanged balance shows
    // that level 2 is not paid a second time when more points arrive.
    EXPECT_EQ(Score()->Level, 2);
    EXPECT_EQ(m.balance(), Const::LEVELUP_COIN + Const::REWARD_COIN);
}

// Two things lock touch at once here, the level-up pause and the end of the game. The pause ends
// first and must not release a lock that the end still needs, or a shape could be moved while the
// end sequence runs.
TEST(Advance, ALevelUpEndingDuringTheEndOfTheGameLeavesTouchLocked) {
    ModeGame m(GameMode::ADVANCE);
    Score()->SetLevel(1, Const::LEVELUP_EXP_FIRST - 10);
    FillDiagonals(m.s());
    // Row 0 gets its one gap at column 1, so the single dropped there clears the row and its 10
    // points reach the threshold in the same move that leaves the square without a place.
    m.s().FillRow(0, {1});
    m.s().SetShapes({kSingle, kSquare3, 0});
    m.s().Drop(0, 0, 1);  // clears the top row and levels up; the square then fits nowhere
    m.game().StepFrames(2);
    ASSERT_EQ(Score()->Level, 2);
    ASSERT_TRUE(m.play()->isRescueOnScreen);
    m.game().StepSeconds(game::GamePlayUI::LEVEL_UP_TIME + 0.1);
    EXPECT_FALSE(game::InputManager::isTouchAvailable) << "the end sequence still holds touch";
    // By now the game-over screen is up and touch is back, since its buttons need it.
    m.game().StepSeconds(1.3);
    EXPECT_TRUE(m.GameOverShown());
    EXPECT_TRUE(game::InputManager::isTouchAvailable);
}

TEST(Advance, TheDealLeansTowardsLargerShapesAsTheLevelGrows) {
    ModeGame m(GameMode::ADVANCE);
    // The pool holds a shape's id once per unit of weight, so counting an id gives its weight. It
    // is rebuilt at each call because a pool built before SetLevel would still carry the weights
    // of the earlier level.
    auto copies = [&](int id) {
        m.s().spawner()->createShapeBlockProbabilityList();
        const auto& pool = m.s().spawner()->shapeBlockProbabilityPool;
        return static_cast<int>(std::count(pool.begin(), pool.end(), id));
    };
    // The single (1 block), the 4-long line and the 3 x 3 square.
    struct Case { int level, single, line4, square3; };
    // The bases are 3, 2 and 1. At level 3 the line has 2 + 2 = 4 copies and the square 1 + 2 = 3;
    // at level 9 the gain stops at four, giving 6 and 5. The single has one block and stays at 3
    // throughout.
    for (const Case c : {Case{1, 3, 2, 1}, Case{2, 3, 3, 2}, Case{3, 3, 4, 3}, Case{9, 3, 6, 5}}) {
        Score()->SetLevel(c.level, 0);
        EXPECT_EQ(copies(kSingle), c.single) << "level " << c.level;
        EXPECT_EQ(copies(105), c.line4) << "level " << c.level;
        EXPECT_EQ(copies(kSquare3), c.square3) << "level " << c.level;
    }
}

TEST(Advance, OtherModesHaveNoLevels) {
    ModeGame m(GameMode::CLASSIC);
    EXPECT_FALSE(Score()->txtLevel->gameObject()->activeInHierarchy());
    // In ADVANCE 1000 points would mean level 6, so Level 1 and exp 0 show that the points are not
    // counted at all outside it.
    Score()->AddScore(1000, {}, false);
    EXPECT_EQ(Score()->Level, 1);
    EXPECT_EQ(Score()->exp, 0);
    EXPECT_EQ(m.balance(), 0);
    Score()->SetLevel(4, 0);  // even a level set by hand leaves the classic deal alone
    m.s().spawner()->createShapeBlockProbabilityList();
    const auto& pool = m.s().spawner()->shapeBlockProbabilityPool;
    // In ADVANCE the square would have 1 + 3 = 4 copies at level 4; here it keeps its base of 1.
    EXPECT_EQ(std::count(pool.begin(), pool.end(), kSquare3), 1);
}

TEST(Advance, TheGameOverScreenShowsTheLevelInAdvanceOnly) {
    struct Case { GameMode mode; std::string text; };
    for (const Case& c : {Case{GameMode::ADVANCE, "Level 3"}, Case{GameMode::CLASSIC, ""}}) {
        SCOPED_TRACE(game::GameModeName(c.mode));
        ModeGame m(c.mode);
        // 400 lies between 350 and 550, so level and experience agree.
        if (c.mode == GameMode::ADVANCE) Score()->SetLevel(3, 400);
        // The end is started directly, without playing the board full. The game has no coins for a
        // rescue, so no offer holds it up and 3 seconds are enough to reach the screen.
        m.play()->OnUnableToPlaceShape();
        m.game().StepSeconds(3);
        ASSERT_TRUE(m.GameOverShown());
        // The label exists in both modes; outside ADVANCE its text has to be empty.
        EXPECT_EQ(m.s().gameOverScreen()->GetComponent<game::GameOver>()->txtLevel->text(), c.text);
    }
}

}  // namespace
}  // namespace modes_test
