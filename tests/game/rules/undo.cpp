// The one-step undo on the game's own scene, through its paid button: what it puts back after a
// clearing drop and after a new deal, that it works once per drop, what it costs, and how the
// button shows whether it can be used.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "tests/game/fixtures/rules_fixture.h"
#include "score/CurrencyManager.h"

namespace rules_test {
namespace {

using game::CurrencyManager;

// Drives the undo button of a running classic game and compares the board, the waiting shapes, the
// score, the coins and the look of the buttons before and after a press. Undoable starts a game
// with a chosen balance and drops shapes with simulated pointer moves through its PlayScreen.
// PressUndo and DropAndSettle step game time by the touch gate's lock, so the next press isn't
// swallowed. The balances that the tests expect rest on a price of 30 coins for an undo and 50 for
// a refresh.
constexpr double kGate = 0.3;  // the touch gate's lock after a press

struct Undoable {
    explicit Undoable(int coins) : s({{"coinBalance", coins}}) {}
    explicit Undoable(std::map<std::string, IPreferenceStore::Value> prefs) : s(std::move(prefs)) {}

    void PressUndo() {
        s.game().Tap("btn_undo");
        s.game().StepSeconds(kGate);
    }
    void DropAndSettle(int container, int row, int column) {
        s.Drop(container, row, column);
        s.game().StepSeconds(kGate);
    }
    // Ids are in container order with 0 for an empty one, the same form SetShapes takes, so a
    // result can be compared directly with the list that was laid out.
    std::vector<int> Waiting() {
        std::vector<int> ids;
        for (int i = 0; i < 3; ++i) ids.push_back(s.ShapeIn(i) ? s.ShapeIn(i)->ShapeID : 0);
        return ids;
    }
    int Balance() const { return CurrencyManager::Instance()->GetCoinBalance(); }
    // The count covers the sounds recorded so far, not one press, so tests read it beforehand and
    // expect one more.
    int Clicks() {
        int n = 0;
        for (const auto& name : s.game().soundsPlayed()) n += name == "click";
        return n;
    }
    float UndoAlpha() { return s.game().Find("btn_undo")->GetComponent<Image>()->color().a; }
    float RefreshAlpha() { return s.game().Find("btn_refresh")->GetComponent<Image>()->color().a; }

    PlayScreen s;
};

TEST(Undo, WithNothingToTakeBackItOnlyClicks) {
    Undoable u(100);
    const std::vector<int> before = u.Waiting();
    const int clicks = u.Clicks();
    u.PressUndo();
    EXPECT_EQ(u.Clicks(), clicks + 1);
    EXPECT_EQ(u.Balance(), 100);
    EXPECT_EQ(u.Waiting(), before);
    EXPECT_EQ(u.s.FilledCount(), 0);
}

TEST(Undo, AClearingDropComesBackWithItsBlocksItsShapeItsScoreAndItsPool) {
    Undoable u(100);
    // Eight cells are filled and column 4 stays free, so the single block dropped there completes
    // the row.
    u.s.FillRow(4, {4});
    u.s.SetShapes({kSingle, kDomino, kLine3});
    // This is a copy, so it still holds the pool from before the drop when it is compared after
    // the undo.
    const std::vector<int> pool = u.s.spawner()->shapeBlockProbabilityPool;
    // The drop happens while the preview marks the row.
    u.s.PickUp(0);
    u.s.DragOver(4, 4);
    // Picking up, dragging and releasing are separate calls here, because Drop would leave no
    // moment to look at the marks while the shape is held.
    ASSERT_FALSE(u.s.play()->breakMarkBlocks.empty());
    u.s.Release();
    u.s.game().StepSeconds(kGate);
    ASSERT_EQ(u.s.FilledCount(), 0);
    ASSERT_EQ(u.s.score()->Score, 10);

    u.PressUndo();
    // The clear's coin stays earned; the undo costs its price.
    const int balance = 100 + game::Const::REWARD_COIN - game::Const::BLOCK_UNDO_COIN;
    EXPECT_EQ(u.Balance(), balance);
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(c);
        const Block* cell = u.s.Cell(4, c);
        // The eight cells laid out beforehand return; the cell the drop itself filled, column 4,
        // must be empty again, with no sprite and zero alpha.
        EXPECT_EQ(cell->isFilled, c != 4);
        EXPECT_EQ(cell->blockImage->sprite(), c != 4 ? BlockSprite() : nullptr);  // never the mark
        EXPECT_FLOAT_EQ(cell->blockImage->color().a, c != 4 ? 1.0f : 0.0f);
    }
    EXPECT_EQ(u.Waiting(), (std::vector<int>{kSingle, kDomino, kLine3}));
    EXPECT_EQ(u.s.score()->Score, 0);
    EXPECT_EQ(u.s.score()->txtScore->text(), "0");
    EXPECT_EQ(u.s.spawner()->shapeBlockProbabilityPool, pool);

    // A second press has nothing left to take back: it costs nothing and changes nothing.
    u.PressUndo();
    EXPECT_EQ(u.Balance(), balance);
    EXPECT_EQ(u.s.FilledCount(), 8);
}

TEST(Undo, TheLastWaitingShapeComesBackAndTheNewDealIsDealtAgainTheSame) {
    Undoable u(100);
    // With one waiting shape, the drop empties the containers and brings a new deal, so the undo
    // has to take back both.
    u.s.SetShapes({kSingle, 0, 0});
    u.DropAndSettle(0, 0, 0);
    const std::vector<int> dealt = u.Waiting();
    ASSERT_EQ(u.s.FilledCount(), 1);

    u.PressUndo();
    EXPECT_EQ(u.Waiting(), (std::vector<int>{kSingle, 0, 0}));
    EXPECT_EQ(u.s.FilledCount(), 0);
    u.DropAndSettle(0, 0, 0);
    // The same drop after an undo deals the same shapes, so an undo can't be used to draw a
    // different deal.
    EXPECT_EQ(u.Waiting(), dealt);
}

TEST(Undo, AfterDroppingAgainTheNextUndoTakesBackTheNewDrop) {
    Undoable u(100);
    u.s.SetShapes({kSingle, kSingle, kSingle});
    u.DropAndSettle(0, 0, 0);
    u.PressUndo();
    ASSERT_EQ(u.s.FilledCount(), 0);
    u.DropAndSettle(0, 8, 8);
    // Container 0 is used again because the waiting shapes move up after a drop. Taking this drop
    // back therefore leaves singles in containers 0 and 1 and nothing in container 2.
    u.DropAndSettle(0, 7, 7);
    u.PressUndo();
    // Two undos at 30 coins each: 100 - 30 - 30 = 40.
    EXPECT_EQ(u.Balance(), 40);
    EXPECT_TRUE(u.s.Cell(8, 8)->isFilled);
    EXPECT_FALSE(u.s.Cell(7, 7)->isFilled);
    EXPECT_EQ(u.Waiting(), (std::vector<int>{kSingle, kSingle, 0}));
}

TEST(Undo, ARestoredShapeThatFitsNowhereIsDimmedAndTheGameGoesOn) {
    Undoable u(100);
    // No 3 x 3 room anywhere: every third cell of every row stays free.
    for (int r = 0; r < 9; ++r) u.s.FillRow(r, {r % 3, r % 3 + 3, r % 3 + 6});
    u.s.SetShapes({kSingle, kSingle, kSquare3});
    // Row 0 is free at columns 0, 3 and 6, so the single fits at (0, 0) and clears nothing: its
    // row and its column both keep free cells.
    u.DropAndSettle(0, 0, 0);
    u.PressUndo();
    ShapeInfo* square = u.s.ShapeIn(2);
    ASSERT_NE(square, nullptr);
    EXPECT_FALSE(square->canPlace);
    EXPECT_FLOAT_EQ(square->gameObject()->GetChild(0)->GetComponent<Image>()->color().a,
                    GamePlay::UNPLACEABLE_SHAPE_ALPHA);
    EXPECT_TRUE(u.s.ShapeIn(0)->canPlace);
    // The singles still fit, so one shape without room must not bring up the rescue.
    EXPECT_FALSE(u.s.play()->isRescueOnScreen);
}

TEST(Undo, TooPoorItClicksAndDoesNothingMore) {
    // One coin below the price of 30.
    Undoable u(29);
    u.s.SetShapes({kSingle, kSingle, kSingle});
    u.DropAndSettle(0, 0, 0);
    const int clicks = u.Clicks();
    u.PressUndo();
    EXPECT_EQ(u.Clicks(), clicks + 1);
    EXPECT_EQ(u.Balance(), 29);
    EXPECT_TRUE(u.s.Cell(0, 0)->isFilled);
}

TEST(Undo, ThePaidButtonsLookDimmedWhileTheyCannotBeUsed) {
    const float dim = game::GamePlayUI::UNAVAILABLE_BUTTON_ALPHA;
    // An undo needs a drop to take back and 30 coins, a refresh only its 50. So 49 coins after a
    // drop light the undo alone, and 100 coins without a drop light the refresh alone.
    const struct {
        int coins;
        bool dropped;
        float undo, refresh;
    } cases[] = {{100, false, dim, 1}, {100, true, 1, 1}, {29, true, dim, dim}, {49, true, 1, dim}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, dropped " << c.dropped);
        Undoable u(c.coins);
        u.s.SetShapes({kSingle, kSingle, kSingle});
        if (c.dropped) u.DropAndSettle(0, 0, 0);
        EXPECT_FLOAT_EQ(u.UndoAlpha(), c.undo);
        EXPECT_FLOAT_EQ(u.RefreshAlpha(), c.refresh);
    }
    // Paying follows the balance at once: 50 coins refresh, then the undo is too dear.
    Undoable u(79);
    u.s.SetShapes({kSingle, kSingle, kSingle});
    u.DropAndSettle(0, 0, 0);
    EXPECT_FLOAT_EQ(u.UndoAlpha(), 1);
    u.s.game().Tap("btn_refresh");
    u.s.game().StepSeconds(kGate);
    // 79 - 50 = 29, one coin short of an undo.
    EXPECT_EQ(u.Balance(), 29);
    EXPECT_FLOAT_EQ(u.UndoAlpha(), dim);
    EXPECT_FLOAT_EQ(u.RefreshAlpha(), dim);
}

TEST(Undo, TheBestShownKeepsNoPointsThatWereTakenBack) {
    // With 5 stored, the drop's 10 points raise the best shown to 10 and the undo returns it to 5;
    // a stored 25 is never passed and stays.
    const struct {
        int storedBest;  // -1: none stored
        int bestAfterDrop, bestAfterUndo;
    } cases[] = {{-1, 10, 0}, {5, 10, 5}, {25, 25, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedBest);
        std::map<std::string, IPreferenceStore::Value> prefs{{"coinBalance", 100}};
        if (c.storedBest >= 0) prefs["BestScore"] = c.storedBest;
        Undoable u(prefs);
        u.s.FillRow(4, {4});
        u.s.SetShapes({kSingle, kDomino, kLine3});
        u.DropAndSettle(0, 4, 4);
        u.s.game().StepSeconds(1);
        ASSERT_EQ(u.s.score()->Score, 10);
        EXPECT_EQ(u.s.score()->txtBestScore->text(), std::to_string(c.bestAfterDrop));

        u.PressUndo();
        ASSERT_EQ(u.s.score()->Score, 0);
        u.s.game().StepSeconds(1);
        EXPECT_EQ(u.s.score()->bestScore, c.bestAfterUndo);
        EXPECT_EQ(u.s.score()->txtBestScore->text(), std::to_string(c.bestAfterUndo));
        // The default of -1 equals the marker for no entry, so one comparison covers both an
        // unchanged value and a key that is still absent.
        EXPECT_EQ(u.s.game().prefs().GetInt("BestScore", -1), c.storedBest) << "the store is left alone";
    }
}

TEST(Undo, NeverReachesBackOverARefresh) {
    const float dim = game::GamePlayUI::UNAVAILABLE_BUTTON_ALPHA;
    Undoable u(200);
    u.s.SetShapes({kSingle, kDomino, kLine3});
    u.DropAndSettle(0, 0, 0);
    ASSERT_FLOAT_EQ(u.UndoAlpha(), 1);
    u.s.game().Tap("btn_refresh");
    u.s.game().StepSeconds(kGate);
    ASSERT_EQ(u.Balance(), 150);
    const std::vector<int> refreshed = u.Waiting();
    // The 150 coins left would pay for an undo, so the dimmed look can only come from having
    // nothing to take back.
    EXPECT_FLOAT_EQ(u.UndoAlpha(), dim);

    // The press finds nothing to take back: the refreshed shapes stay, the drop stays, no charge.
    u.PressUndo();
    EXPECT_EQ(u.Balance(), 150);
    EXPECT_EQ(u.Waiting(), refreshed);
    EXPECT_TRUE(u.s.Cell(0, 0)->isFilled);

    // The next drop can be taken back, and only back to the refreshed shapes.
    u.s.SetShapes({kSingle, kSingle, kSingle});
    const std::vector<int> before = u.Waiting();
    u.DropAndSettle(0, 8, 8);
    EXPECT_FLOAT_EQ(u.UndoAlpha(), 1);
    u.PressUndo();
    EXPECT_EQ(u.Balance(), 120);
    EXPECT_EQ(u.Waiting(), before);
    EXPECT_FALSE(u.s.Cell(8, 8)->isFilled);
    // The drop made before the refresh stays on the board; only the later one at (8, 8) is gone.
    EXPECT_TRUE(u.s.Cell(0, 0)->isFilled);
}

}  // namespace
}  // namespace rules_test
