// The tutorial on the game's own scene, entered from the pause screen as a player does: its board,
// the one cell that takes drops, the hint, the clear and its one-time reward, its end, and the
// ways out of it.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Physics2D.h"
#include "rules/TutorialHint.h"
#include "tests/game/fixtures/rules_fixture.h"
#include "score/CurrencyManager.h"

namespace rules_test {
namespace {

using game::GameController;
using game::GameMode;

// Plays the tutorial through its buttons and drops, and checks the board, coins, saved values and
// screens after each step. The Tutorial fixture starts a play screen and enters the tutorial from
// its pause screen, so each test begins with the tutorial on screen. A drop on the middle cell
// completes the row, which pays the reward and ends the hint; a second one fills the cell for good
// and ends the game. Since screens change under a fade, each change is followed by a wait before
// anything is checked. The game mode is a static shared by all tests and is put back at the end of
// each.
constexpr double kGate = 0.3;
constexpr double kCoveredChange = 1.5;  // a covered screen change and the new shapes' slide-in

// The play screen is built from the given preferences before the constructor body runs, so Enter
// already finds the pause button.
struct Tutorial {
    explicit Tutorial(std::map<std::string, IPreferenceStore::Value> prefs = {}) : s(std::move(prefs)) {
        Enter();
    }
    // gameMode is static and outlives the screen; left at TUTORIAL, it would carry over into the
    // next test.
    ~Tutorial() { GameController::gameMode = GameMode::CLASSIC; }

    void Enter() {
        s.game().Tap("btn_pause");
        // Touch is held back for a moment after a tap, so the next tap has to wait.
        s.game().StepSeconds(kGate);
        s.game().Tap("btn_tutorial");
        s.game().StepSeconds(kCoveredChange);
    }
    // Looked up anew on each call, because replay, restart and leaving replace the play screen. It
    // must not be called while there is none, as after a skip.
    game::TutorialHint* hint() const { return s.play()->GetComponent<game::TutorialHint>(); }
    int Coins() const { return game::CurrencyManager::Instance()->GetCoinBalance(); }
    // The tutorial's catalogue deals one-block shapes.
    void DropOnMiddle() {
        s.Drop(0, 4, 4);
        // The clear is not finished at the moment of the drop, so the board is checked after this
        // wait.
        s.game().StepSeconds(kGate);
    }

    PlayScreen s;
};

TEST(Tutorial, StartsWithTheMiddleRowFilledButItsMiddleCellWhichAloneTakesADrop) {
    Tutorial t;
    ASSERT_EQ(GameController::gameMode, GameMode::TUTORIAL);
    EXPECT_EQ(t.s.play()->tutorialStep, 0);
    // The -1 at index 4 is the gap. The other eight cells mix types 0 and 1, so the row is not of
    // one colour.
    const int types[9] = {0, 1, 0, 1, -1, 1, 0, 1, 0};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            const Block* cell = t.s.Cell(r, c);
            const bool prefilled = r == 4 && c != 4;
            EXPECT_EQ(cell->isFilled, prefilled);
            EXPECT_EQ(cell->blockType, r == 4 ? types[c] : -1);
            if (prefilled) { EXPECT_EQ(cell->blockID, GamePlay::TUTORIAL_BLOCK_ID); }
            // Drops are limited through the colliders: of the 81 cells, only (4, 4) has its
            // collider on.
            EXPECT_EQ(cell->GetComponent<BoxCollider2D>()->enabled(), r == 4 && c == 4);
        }
    // One container, one frame.
    EXPECT_EQ(t.s.spawner()->ShapeContainers.size(), 1u);
    EXPECT_NE(t.s.ShapeIn(0), nullptr);
    EXPECT_EQ(t.s.game().Find("Slot-1"), nullptr);
    EXPECT_EQ(t.s.game().Find("Slot-2"), nullptr);
    EXPECT_NE(t.s.game().Find("Slot-0"), nullptr);
    // The hint is up.
    EXPECT_TRUE(t.hint()->isShowing());
    ASSERT_NE(t.s.game().Find("txtTutorialHint"), nullptr);
    EXPECT_EQ(t.s.game().Find("txtTutorialHint")->GetComponent<Text>()->text(),
              "Drag the block here to complete the row");
    EXPECT_NE(t.s.game().Find("TutorialMarker"), nullptr);
}

TEST(Tutorial, ADropAnywhereButTheMiddleCellGoesBack) {
    Tutorial t;
    // A corner, the cell right above the middle one and a diagonal neighbour. One tutorial serves
    // all three, since each refused shape comes back to container 0.
    for (auto [r, c] : {std::pair{0, 0}, {3, 4}, {5, 5}}) {
        SCOPED_TRACE(testing::Message() << r << "," << c);
        t.s.Drop(0, r, c);
        t.s.game().StepSeconds(kGate);
        EXPECT_FALSE(t.s.Cell(r, c)->isFilled);
        EXPECT_NE(t.s.ShapeIn(0), nullptr);
    }
}

TEST(Tutorial, TheFirstClearEndsTheHintAndPaysOnceThenTheGameEndsWhenNothingFits) {
    // A starting balance other than 0 shows that the reward is added to the coins and does not
    // replace them.
    Tutorial t({{"coinBalance", 5}});
    t.DropOnMiddle();
    EXPECT_EQ(t.s.FilledCount(), 0);  // the row was cleared
    EXPECT_EQ(t.s.score()->Score, 0);
    EXPECT_FALSE(t.hint()->isShowing());
    EXPECT_EQ(t.s.game().Find("txtTutorialHint"), nullptr);
    EXPECT_EQ(t.s.game().Find("TutorialMarker"), nullptr);
    EXPECT_EQ(t.Coins(), 5 + game::Const::TUTORIAL_REWARD_COIN);
    EXPECT_EQ(t.s.game().prefs().GetInt("coinBalance"), 5 + game::Const::TUTORIAL_REWARD_COIN);
    // This stored flag is what a later tutorial can go by to pay nothing, as the replay below
    // expects.
    EXPECT_EQ(t.s.game().prefs().GetInt(GamePlay::TUTORIAL_REWARD_KEY), 1);
    // The coin is still flying although the balance and the stored value already hold the reward,
    // so the payment does not wait for the animation.
    EXPECT_NE(t.s.game().Find("RewardCoin-0"), nullptr);  // on its way to the balance
    t.s.game().StepSeconds(1.5);
    EXPECT_EQ(t.s.game().Find("RewardCoin-0"), nullptr);

    // The next shape fills the middle cell; the only cell that takes a drop is full: game over.
    t.DropOnMiddle();
    // The first clear emptied the whole row, so this block completes nothing and stays, blocking
    // the one cell that takes drops.
    EXPECT_TRUE(t.s.Cell(4, 4)->isFilled);
    EXPECT_TRUE(t.s.play()->isRescueOnScreen);
    t.s.game().StepSeconds(2.5);
    EXPECT_TRUE(t.s.gameOverScreen()->activeSelf());

    // Replay is a new tutorial: its clear pays nothing more.
    t.s.game().StepSeconds(4);
    t.s.game().Tap("btn_replay");
    t.s.game().StepSeconds(kCoveredChange);
    ASSERT_EQ(GameController::gameMode, GameMode::TUTORIAL);
    EXPECT_TRUE(t.hint()->isShowing());
    t.DropOnMiddle();
    EXPECT_EQ(t.s.FilledCount(), 0);
    EXPECT_EQ(t.Coins(), 5 + game::Const::TUTORIAL_REWARD_COIN);
}

TEST(Tutorial, RestartFromThePauseScreenGivesAFreshTutorial) {
    Tutorial t;
    t.DropOnMiddle();
    ASSERT_EQ(t.s.FilledCount(), 0);
    t.s.game().Tap("btn_pause");
    t.s.game().StepSeconds(kGate);
    t.s.game().Tap("btn_restart");
    t.s.game().StepSeconds(kCoveredChange);
    EXPECT_EQ(GameController::gameMode, GameMode::TUTORIAL);
    // The clear had left 0 cells, so 8 shows that the row was laid out again.
    EXPECT_EQ(t.s.FilledCount(), 8);
    EXPECT_TRUE(t.hint()->isShowing());
}

TEST(Tutorial, SkipLeavesForTheMenuWhosePlayButtonResumesTheClassicGame) {
    game::GameController::gameMode = GameMode::CLASSIC;
    Tutorial t;
    // The classic game left for the tutorial was saved at its last clear; here, by hand.
    ASSERT_TRUE(t.s.game().Find("btn_skip"));
    t.s.game().Tap("btn_skip");
    t.s.game().StepSeconds(kCoveredChange);
    EXPECT_EQ(t.s.play(), nullptr);
    EXPECT_TRUE(game::StackManager::Instance()->mainMenu->activeSelf());
    // Written after the skip and before the play button, which reads it. The score of 30 tells a
    // resumed game from a new one.
    t.s.game().prefs().SetString("GameProgressCLASSIC",
                                 "<GameProgress><ModeName>CLASSIC</ModeName><BlockData><Row>7</Row></BlockData>"
                                 "<BlockTypeData><Row>2</Row></BlockTypeData><ShapeInfo>-1,-1,-1</ShapeInfo>"
                                 "<Score>30</Score><TotalRescueDone>0</TotalRescueDone>"
                                 "<TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>2</MovesCount>"
                                 "</GameProgress>");
    t.s.game().Tap("btn_play");
    t.s.game().StepSeconds(2.5);
    EXPECT_EQ(GameController::gameMode, GameMode::CLASSIC);
    ASSERT_NE(t.s.play(), nullptr);
    EXPECT_EQ(t.s.score()->Score, 30);
    // The hint component exists on the classic screen too, but stays inactive there.
    EXPECT_FALSE(t.hint()->isShowing());
    EXPECT_EQ(t.s.game().Find("txtTutorialHint"), nullptr);
}

TEST(Tutorial, OffersNoPaidButtonChargesNothingAndShowsNoPointsItDoesNotCount) {
    Tutorial t({{"coinBalance", 1004}});
    // The search covers hidden objects as well, so the buttons must be absent and not just
    // switched off.
    EXPECT_EQ(t.s.game().FindIncludingInactive("btn_refresh"), nullptr);
    EXPECT_EQ(t.s.game().FindIncludingInactive("btn_undo"), nullptr);
    EXPECT_EQ(t.s.game().Find("txtScore"), nullptr) << "no score is kept, so none is shown";
    EXPECT_NE(t.s.game().Find("btn_theme"), nullptr);
    game::GamePlayUI* ui = game::GamePlayUI::Instance();
    const int shape = t.s.ShapeIn(0)->ShapeID;
    // With no button to tap, the handler is called directly; it must refuse by itself and leave
    // coins and shape as they were.
    ui->OnChangeBlockContainerButtonPressed();
    t.s.game().StepSeconds(kGate);
    EXPECT_EQ(t.Coins(), 1004);
    EXPECT_EQ(t.s.ShapeIn(0)->ShapeID, shape);

    t.s.Drop(0, 4, 4);
    bool popup = false;
    // Looked at on each of 120 frames, 2 s in all, because a popup that came and went would be
    // missed by one check at the end.
    for (int f = 0; f < 120; ++f) {
        t.s.game().StepFrames(1);
        popup |= t.s.score()->scoreActionObj->activeSelf();
    }
    ASSERT_EQ(t.s.FilledCount(), 0);
    EXPECT_FALSE(popup) << "no points popup over a score of 0";
    EXPECT_EQ(t.s.score()->Score, 0);
    const int paid = 1004 + game::Const::TUTORIAL_REWARD_COIN;
    EXPECT_EQ(t.Coins(), paid);

    // The clear is not taken back for coins either.
    ui->OnUndoBlockButtonPressed();
    t.s.game().StepSeconds(kGate);
    EXPECT_EQ(t.Coins(), paid);
    EXPECT_EQ(t.s.FilledCount(), 0);
}

TEST(Tutorial, AfterItsClearItSaysItIsDoneAndItsPlayButtonStartsAClassicGame) {
    Tutorial t;
    EXPECT_EQ(t.s.game().Find("txtTutorialDone"), nullptr);
    EXPECT_EQ(t.s.game().Find("btn_tutorial_play"), nullptr);
    EXPECT_NE(t.s.game().Find("btn_skip"), nullptr);
    t.DropOnMiddle();
    ASSERT_EQ(t.s.FilledCount(), 0);
    EXPECT_TRUE(t.hint()->isDone());
    ASSERT_NE(t.s.game().Find("txtTutorialDone"), nullptr);
    EXPECT_EQ(t.s.game().Find("txtTutorialDone")->GetComponent<Text>()->text(), "Well done! The tutorial is complete.");
    ASSERT_NE(t.s.game().Find("btn_tutorial_play"), nullptr);
    EXPECT_EQ(t.s.game().Find("btn_skip"), nullptr) << "the play button is the way on";

    t.s.game().prefs().SetString("GameProgressCLASSIC",
                                 "<GameProgress><ModeName>CLASSIC</ModeName><BlockData><Row>7</Row></BlockData>"
                                 "<BlockTypeData><Row>2</Row></BlockTypeData><ShapeInfo>-1,-1,-1</ShapeInfo>"
                                 "<Score>30</Score><TotalRescueDone>0</TotalRescueDone>"
                                 "<TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>2</MovesCount>"
                                 "</GameProgress>");
    // The Ref turns false once its object is destroyed, which shows when the old screen goes.
    const Ref<GameObject> tutorial = t.s.play()->gameObject();
    Image* fade = game::StackManager::Instance()->loadingImage.get();
    t.s.game().Tap("btn_tutorial_play");
    EXPECT_TRUE(fade->gameObject()->activeSelf()) << "a covered screen change";
    t.s.game().StepSeconds(kGate);
    EXPECT_TRUE(tutorial) << "changed only under the cover";
    EXPECT_EQ(GameController::gameMode, GameMode::TUTORIAL);
    // Past the touch gate, neither a second press nor the back key reaches the leaving tutorial.
    t.s.game().PressBack();
    // The direct call gets past the touch handling, so the handler itself has to ignore a second
    // press during the change.
    game::GamePlayUI::Instance()->OnTutorialPlayButtonPressed();
    t.s.game().StepSeconds(0.2);
    EXPECT_FALSE(game::StackManager::Instance()->pauseScreen->activeSelf());
    // 0.3 s and 0.2 s after the tap make 0.5 s: by now the tutorial is gone and the classic screen
    // has taken its place.
    EXPECT_FALSE(tutorial);
    ASSERT_NE(t.s.play(), nullptr);
    const Ref<GameObject> classic = t.s.play()->gameObject();
    t.s.game().StepSeconds(kCoveredChange);
    // Had the second press started another change, this screen would have been replaced during the
    // wait.
    EXPECT_TRUE(classic) << "the new game stays";
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_FALSE(game::StackManager::Instance()->pauseScreen->activeSelf());
    EXPECT_TRUE(game::InputManager::isTouchAvailable);
    EXPECT_EQ(GameController::gameMode, GameMode::CLASSIC);
    EXPECT_EQ(t.s.score()->Score, 30) << "the saved classic game is resumed";
    EXPECT_NE(t.s.game().Find("btn_undo"), nullptr);
    EXPECT_EQ(t.s.game().Find("txtTutorialDone"), nullptr);
    EXPECT_EQ(t.s.game().Find("btn_tutorial_play"), nullptr);
}

}  // namespace
}  // namespace rules_test
