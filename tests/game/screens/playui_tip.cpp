// The tip button on the game's own play screen: it shows the move finder's best placement for a
// while, any touch ends it, it costs nothing, and it shows nothing when no shape fits.
#include "tests/game/fixtures/rules_fixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "score/CurrencyManager.h"
#include "screens/TipHint.h"

namespace rules_test {
namespace {

game::TipHint* Tip() { return game::GamePlayUI::Existing()->tipHint.get(); }

float GlowAlpha(int container) { return Tip()->containerHighlights.at(container)->color().a; }

int Clicks(PlayScreen& s) {
    const auto& sounds = s.game().soundsPlayed();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), game::AudioManager::Instance()->clickSound->name));
}

// Row 4 and column 4 full but for their crossing: the single block there clears both.
void CrossWithOneGap(PlayScreen& s) {
    s.FillRow(4, {4});
    s.FillColumn(4, {4});
}

TEST(TipButton, ShowsTheBestPlacementForTwoSecondsAndCostsNothing) {
    PlayScreen s({{"coinBalance", 80}});
    CrossWithOneGap(s);
    s.SetShapes({0, kSingle, 0});
    ForgetSounds(s);
    const int filledBefore = s.FilledCount();
    s.game().Tap("btn_tip");
    ASSERT_TRUE(Tip()->isShowing());
    EXPECT_EQ(Clicks(s), 1);
    EXPECT_EQ(game::CurrencyManager::Instance()->GetCoinBalance(), 80);

    // The single's landing cell shows the preview sprite, while the board's data stay as they were.
    EXPECT_EQ(Tip()->container(), 1);
    ASSERT_EQ(Tip()->cells().size(), 1u);
    Block* gap = s.Cell(4, 4);
    EXPECT_EQ(Tip()->cells()[0].get(), gap);
    EXPECT_EQ(gap->blockImage->sprite(), BlockSprite());
    EXPECT_FALSE(gap->isFilled);
    EXPECT_EQ(gap->blockType, -1);
    EXPECT_EQ(s.FilledCount(), filledBefore);
    EXPECT_FLOAT_EQ(GlowAlpha(1), Tip()->highlightColor.a);
    EXPECT_GT(GlowAlpha(1), 0.0f);
    EXPECT_FLOAT_EQ(GlowAlpha(0), 0.0f);

    // It pulses: the cell's opacity moves within the pulse's range.
    float low = 1, high = 0;
    for (int frame = 0; frame < 60; ++frame) {
        s.game().StepFrames(1);
        const float a = gap->blockImage->color().a;
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.5f);
    EXPECT_GE(low, game::TipHint::PULSE_MIN_ALPHA - 1e-4f);
    EXPECT_LE(high, game::TipHint::PULSE_MAX_ALPHA + 1e-4f);

    // Two seconds after the press it is gone, and the cell is empty-looking again.
    s.game().StepSeconds(game::TipHint::HINT_TIME - 1.0);
    EXPECT_FALSE(Tip()->isShowing());
    EXPECT_EQ(gap->blockImage->sprite(), nullptr);
    EXPECT_FLOAT_EQ(GlowAlpha(1), 0.0f);

    // The hint is only a hint: the drop it suggested still plays and clears as usual.
    const int score = s.score()->Score;
    s.Drop(1, 4, 4);
    EXPECT_EQ(s.score()->Score, score + 20);
}

TEST(TipButton, AnyTouchEndsTheHint) {
    PlayScreen s;
    CrossWithOneGap(s);
    s.SetShapes({kSingle, 0, 0});
    s.game().Tap("btn_tip");
    ASSERT_TRUE(Tip()->isShowing());
    s.game().StepSeconds(0.5);
    // A touch on nothing in particular, while the button's touch lock still runs.
    s.game().PointerDown(1, {0, 600});
    EXPECT_FALSE(Tip()->isShowing());
    EXPECT_EQ(s.Cell(4, 4)->blockImage->sprite(), nullptr);
    s.game().PointerUp(1, {0, 600});

    // Picking up a shape ends it too, and the drag's own preview then takes over the cells.
    s.game().StepSeconds(game::InputManager::BUTTON_INPUT_DELAY + 0.05);
    s.game().Tap("btn_tip");
    ASSERT_TRUE(Tip()->isShowing());
    s.game().StepSeconds(0.3);
    s.PickUp(0);
    EXPECT_FALSE(Tip()->isShowing());
    s.DragOver(4, 4);
    EXPECT_EQ(s.Cell(4, 4)->blockID, kSingle);
    EXPECT_EQ(s.Cell(4, 4)->blockImage->sprite(), MarkSprite()) << "the cell is previewed and marked for the clear";
    s.Release();
}

TEST(TipButton, ShowsNothingWhenNoShapeFitsButStillClicks) {
    PlayScreen s;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if ((r + c) % 2 == 0) s.Fill({{r, c}});
    s.SetShapes({kSquare2, kLine3, kSquare3});
    ForgetSounds(s);
    s.game().Tap("btn_tip");
    EXPECT_FALSE(Tip()->isShowing());
    EXPECT_EQ(Clicks(s), 1);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if ((r + c) % 2 == 1) {
                EXPECT_EQ(s.Cell(r, c)->blockImage->sprite(), nullptr);
            }
    // The gate: a second press while the first one's lock runs does nothing at all.
    s.game().StepSeconds(0.3);
    ForgetSounds(s);
    game::GamePlayUI::Existing()->OnTipButtonPressed();
    s.game().StepFrames(1);
    game::GamePlayUI::Existing()->OnTipButtonPressed();
    EXPECT_EQ(Clicks(s), 1);
}

TEST(TipButton, IsOnThePlayScreenOfEveryModeButTheTutorial) {
    PlayScreen s;
    using game::GameMode;
    for (GameMode mode : {GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE, GameMode::CHALLENGE,
                          GameMode::TUTORIAL, GameMode::CLASSIC}) {
        SCOPED_TRACE(game::GameModeName(mode));
        game::StackManager::Instance()->DeactivateGamePlay();
        s.game().StepFrames(1);
        game::GameController::gameMode = mode;
        game::StackManager::Instance()->ActivateGamePlay();
        s.game().StepFrames(2);
        EXPECT_EQ(s.game().Find("btn_tip") != nullptr, mode != GameMode::TUTORIAL);
    }
    game::GameController::gameMode = GameMode::CLASSIC;
}

}  // namespace
}  // namespace rules_test
