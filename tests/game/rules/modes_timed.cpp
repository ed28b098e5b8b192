// CHALLENGE is BLAST's bombs against TIMED's countdown; the rescue offer holds the clock, and time
// running out offers no rescue.
#include <gtest/gtest.h>

#include "tests/game/fixtures/modes_fixture.h"
#include "play/BombRules.h"
#include "rules/Timer.h"
#include "score/ScoreManager.h"

namespace modes_test {
namespace {

using game::BombRules;
using game::Timer;

// Read from the running game at each call, so it also gives the right clock after a mode has been
// left and resumed.
Timer* Clock(ModeGame& m) { return m.play()->timeSlider.get(); }

void DropSingle(ModeGame& m, int row, int column) {
    m.s().SetShapes({kSingle, kSingle, kSingle});
    m.s().Drop(0, row, column);
    m.game().StepSeconds(0.3);
}

TEST(Challenge, BombsAndTheCountdownTogether) {
    ModeGame m(GameMode::CHALLENGE);
    ASSERT_NE(Clock(m), nullptr);
    EXPECT_TRUE(Clock(m)->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Clock(m)->isCounting());
    // Columns 0, 2, 4 and so on leave gaps, so row 8 never fills and no clear removes a block. The
    // row has room for five such drops, which DROPS_PER_BOMB must not exceed.
    for (int i = 0; i < BombRules::DROPS_PER_BOMB; ++i) DropSingle(m, 8, 2 * i);
    ASSERT_EQ(m.Bombs().size(), 1u);
    // The bomb arrives with its full counter: the drop that brings it does not count it down.
    EXPECT_EQ(m.Bombs().front()->bombCounter, BombRules::BOMB_START_COUNTER);
    EXPECT_LT(Clock(m)->remainingSeconds(), 60.0f);
}

TEST(Challenge, TimedHasTheCountdownButNoBombs) {
    ModeGame m(GameMode::TIMED);
    EXPECT_TRUE(Clock(m)->isCounting());
    // The same drops bring a bomb in CHALLENGE, so its absence here is due to the mode.
    for (int i = 0; i < BombRules::DROPS_PER_BOMB; ++i) DropSingle(m, 8, 2 * i);
    EXPECT_TRUE(m.Bombs().empty());
}

TEST(Challenge, TimeRunningOutOffersNoRescue) {
    for (GameMode mode : {GameMode::TIMED, GameMode::CHALLENGE}) {
        SCOPED_TRACE(game::GameModeName(mode));
        // With 500 coins and no rescue used, an offer could be paid for. That it stays away is due
        // to the way the game ended.
        ModeGame m(mode, {{"coinBalance", 500}});
        Clock(m)->SetTime(1);
        m.game().StepSeconds(1.2);
        EXPECT_TRUE(m.play()->isRescueOnScreen);
        EXPECT_FALSE(m.RescuePanel()->activeSelf());
        m.game().StepSeconds(2.3);
        EXPECT_TRUE(m.GameOverShown());
        EXPECT_EQ(m.balance(), 500);
    }
}

TEST(Challenge, TheRescueOfferHoldsTheClockAndContinuingRestartsIt) {
    ModeGame m(GameMode::TIMED, {{"coinBalance", 150}});
    FillDiagonals(m.s());
    m.s().SetShapes({kSingle, kSquare3, 0});
    m.s().Drop(0, 0, 1);
    ASSERT_TRUE(m.RescuePanel()->activeSelf());
    EXPECT_FALSE(Clock(m)->isCounting());
    const float left = Clock(m)->remainingSeconds();
    // Five seconds are half of the offer's ten, so it is still open and the clock must not have
    // moved at all.
    m.game().StepSeconds(5);
    EXPECT_FLOAT_EQ(Clock(m)->remainingSeconds(), left);

    m.game().Tap("btn_rescue_continue");
    // Counting resumes with the tap itself and goes on from the time that was left, as the smaller
    // value a second later shows.
    EXPECT_TRUE(Clock(m)->isCounting());
    m.game().StepSeconds(1);
    EXPECT_LT(Clock(m)->remainingSeconds(), left);
    EXPECT_FALSE(m.play()->IsGameEnding());
}

TEST(Challenge, ARecordKeepsBombsAndTimeTogether) {
    ModeGame m(GameMode::CHALLENGE);
    m.s().Cell(3, 3)->MakeBomb(4);
    Clock(m)->SetTime(37);
    m.game().StepFrames(1);
    m.SwitchTo(GameMode::CHALLENGE);  // saved on the way home, resumed from the mode panel
    ASSERT_EQ(m.Bombs().size(), 1u);
    // The cell is looked up again after the switch, so both sides refer to the resumed board.
    EXPECT_EQ(m.Bombs().front(), m.s().Cell(3, 3));
    EXPECT_EQ(m.Bombs().front()->bombCounter, 4);
    // Accepts 34.9 to 37.1 seconds: a little time may pass on the way home and back, but a clock
    // that started afresh would fail.
    EXPECT_NEAR(Clock(m)->remainingSeconds(), 36, 1.1f);
}

}  // namespace
}  // namespace modes_test
