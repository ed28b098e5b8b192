// The rescue offer at the end of a game: its three ways out, and when it is not offered.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/game/fixtures/modes_fixture.h"
#include "frame/InputManager.h"
#include "screens/RescuePanel.h"

namespace modes_test {
namespace {

using game::Const;

// A board where a single is dropped and the 3 x 3 square left waiting fits nowhere.
void RunOutOfMoves(ModeGame& m) {
    FillDiagonals(m.s());
    m.s().SetShapes({kSingle, kSquare3, 0});
    // Sounds are forgotten just before the drop, so whatever Played reports afterwards comes from
    // this drop and what follows it.
    ForgetSounds(m.s());
    m.s().Drop(0, 0, 1);
}

// Counts the filled cells in the cross that a rescue clears, rows 3 to 5 and columns 3 to 5: 27 +
// 27 - 9 = 45 cells, where the 9 shared ones in the centre are visited once.
int MiddleFilled(ModeGame& m) {
    int n = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if ((r >= 3 && r <= 5) || (c >= 3 && c <= 5)) n += m.s().Cell(r, c)->isFilled;
    return n;
}

TEST(Rescue, ContinuePaysClearsTheMiddleAndPlayGoesOnOncePerGame) {
    ModeGame m(GameMode::CLASSIC, {{"coinBalance", 150}});
    RunOutOfMoves(m);
    ASSERT_TRUE(m.RescuePanel()->activeSelf());
    EXPECT_FALSE(Played(m.s(), &game::AudioManager::gameOverSound)) << "the end waits for the choice";
    // While the offer is open this flag is still false; it turns true when the ordinary end runs,
    // as after a declined offer. It does not tell whether the panel is visible.
    EXPECT_FALSE(m.play()->isRescueOnScreen);
    EXPECT_EQ(m.game().Find("btn_rescue_continue")->FindChild("Caption")->GetComponent<Text>()->text(),
              "Continue for 100 coins");
    m.game().StepSeconds(0.5);
    // Kept before the rescue to show that clearing the middle brings no points.
    const int score = m.s().score()->Score;

    m.game().Tap("btn_rescue_continue");
    EXPECT_FALSE(m.RescuePanel()->activeSelf());
    // The price of 100 is taken at the tap, 150 - 100 = 50, while the middle is cleared after
    // RESCUE_DELAY. The checks are split over the two moments for that reason.
    EXPECT_EQ(m.balance(), 50);
    EXPECT_EQ(m.play()->TotalRescueDone, 1);
    m.game().StepSeconds(game::GamePlay::RESCUE_DELAY + 0.1);
    EXPECT_EQ(MiddleFilled(m), 0);
    EXPECT_EQ(m.s().score()->Score, score);
    EXPECT_EQ(m.balance(), 50) << "the rescue's clear pays no coins";
    // Three seconds are longer than the whole end sequence of about 2.25, so an end that was still
    // pending would have shown by now.
    m.game().StepSeconds(3);
    EXPECT_FALSE(m.GameOverShown());
    EXPECT_FALSE(m.play()->IsGameEnding());

    // Out of moves again: this game's rescue is used, the end comes at once.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (!m.s().Cell(r, c)->isFilled && (r + c) % 3 == 0) m.s().Fill({{r, c}});
    // The refill covers the cells where row + column is divisible by 3. Any three neighbouring
    // cells in a row include one of them, so no 3 x 3 square can fit. The single goes to (0, 2),
    // because (0, 1) still holds the one from the first round.
    m.s().SetShapes({kSingle, kSquare3, 0});
    ForgetSounds(m.s());
    m.s().Drop(0, 0, 2);
    EXPECT_FALSE(m.RescuePanel()->activeSelf());
    EXPECT_TRUE(Played(m.s(), &game::AudioManager::gameOverSound));
    m.game().StepSeconds(2.3);
    EXPECT_TRUE(m.GameOverShown());
}

TEST(Rescue, AnUndoNeverTakesTheRescueBack) {
    // Pressed while the rescue is still to come, and once it has cleared the middle.
    for (double pressedAfter : {0.3, game::GamePlay::RESCUE_DELAY + 0.3}) {
        SCOPED_TRACE(pressedAfter);
        ModeGame m(GameMode::CLASSIC, {{"coinBalance", 1004}});
        RunOutOfMoves(m);
        // Checked before the rescue, so the greyed button later on is the rescue's doing and not
        // the lack of a move to take back.
        ASSERT_TRUE(m.play()->IsUndoAvailable()) << "the last drop could be taken back";
        m.game().StepSeconds(0.5);
        m.game().Tap("btn_rescue_continue");
        ASSERT_EQ(m.balance(), 904);
        m.game().StepSeconds(pressedAfter);
        GameObject* undo = m.game().Find("btn_undo");
        ASSERT_NE(undo, nullptr);
        // The dimmed alpha tells the player that undo is off; the tap below then checks that the
        // button really does nothing.
        EXPECT_FLOAT_EQ(undo->GetComponent<Image>()->color().a, game::GamePlayUI::UNAVAILABLE_BUTTON_ALPHA);

        m.game().Tap("btn_undo");
        // In the first round the tap came before the middle was cleared, so this wait lets the
        // rescue finish. In both rounds the middle must end up empty and the balance must stay at
        // 1004 - 100 = 904, with nothing charged or given back.
        m.game().StepSeconds(game::GamePlay::RESCUE_DELAY + 0.3);
        EXPECT_EQ(m.balance(), 904);
        EXPECT_EQ(MiddleFilled(m), 0);
        // (0, 1) lies outside the cleared middle, so it would be empty only if the drop had been
        // undone.
        EXPECT_TRUE(m.s().Cell(0, 1)->isFilled) << "the drop before the rescue stays";
        m.game().StepSeconds(3);
        EXPECT_FALSE(m.play()->IsGameEnding());
        EXPECT_FALSE(m.GameOverShown());
    }
}

TEST(Rescue, NoThanksTheBackKeyOrTenSecondsRunTheOrdinaryEnd) {
    enum Way { kNoThanks, kBack, kTimeout };
    for (Way way : {kNoThanks, kBack, kTimeout}) {
        SCOPED_TRACE(way);
        ModeGame m(GameMode::CLASSIC, {{"coinBalance", 120}});
        RunOutOfMoves(m);
        ASSERT_TRUE(m.RescuePanel()->activeSelf());
        auto* panel = m.RescuePanel()->GetComponent<game::RescuePanel>();
        m.game().StepSeconds(0.5);
        if (way == kNoThanks) m.game().Tap("btn_rescue_decline");
        if (way == kBack) m.game().PressBack();
        if (way == kTimeout) {
            m.game().StepSeconds(game::RescuePanel::DECISION_TIME / 2);
            // The half second above and half of the ten have passed, 5.5 in all, so 4.5 of 10
            // seconds or 0.45 of the bar remain.
            EXPECT_NEAR(panel->timeBar->fillAmount(), 0.45f, 0.02f);
            // Leads to 9.9 seconds, where the panel must still be open; the 0.2 after it passes
            // the limit at 10.1.
            m.game().StepSeconds(game::RescuePanel::DECISION_TIME / 2 - 0.5 - 0.1);
            EXPECT_TRUE(m.RescuePanel()->activeSelf()) << "not before its time";
            m.game().StepSeconds(0.2);
        }
        EXPECT_FALSE(m.RescuePanel()->activeSelf());
        // The three ways join here: panel closed, end running with its sound, and the 120 coins
        // untouched.
        EXPECT_TRUE(m.play()->isRescueOnScreen);
        EXPECT_TRUE(Played(m.s(), &game::AudioManager::gameOverSound));
        EXPECT_EQ(m.balance(), 120);
        m.game().StepSeconds(game::GamePlayUI::END_GREY_DELAY + game::GamePlayUI::END_GAMEOVER_DELAY + 0.05);
        EXPECT_TRUE(m.GameOverShown());
    }
}

TEST(Rescue, WithoutTheCoinsNoOfferAndTheEndKeepsItsTiming) {
    // One coin less than the price is the closest balance that must bring no offer.
    ModeGame m(GameMode::CLASSIC, {{"coinBalance", Const::RESCUE_COIN - 1}});
    RunOutOfMoves(m);
    EXPECT_FALSE(m.RescuePanel()->activeSelf());
    EXPECT_TRUE(Played(m.s(), &game::AudioManager::gameOverSound));
    // The end takes 2.25 seconds from the drop. It is checked from both sides, at 2.15 not yet and
    // at 2.3 shown, so a check for the rescue cannot delay it unnoticed.
    m.game().StepSeconds(2.25 - 0.1);
    EXPECT_FALSE(m.GameOverShown());
    m.game().StepSeconds(0.15);
    EXPECT_TRUE(m.GameOverShown());
    EXPECT_EQ(m.balance(), Const::RESCUE_COIN - 1);
}

TEST(Rescue, AResumedGameKeepsItsUsedRescue) {
    // 500 coins would pay for a rescue, so after resuming, the used one is what makes CanBuyRescue
    // false.
    ModeGame m(GameMode::BLAST, {{"coinBalance", 500}});
    m.play()->TotalRescueDone = 1;
    m.SwitchTo(GameMode::BLAST);  // saved on the way home, resumed from the mode panel
    EXPECT_EQ(m.play()->TotalRescueDone, 1);
    EXPECT_FALSE(m.play()->CanBuyRescue());
}

}  // namespace
}  // namespace modes_test
