// The coin balance and the buttons that pay with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Preferences.h"
#include "tests/game/fixtures/play_screen_scene.h"
#include "score/CurrencyManager.h"

namespace {

using namespace play_scene;

// Checks that a coin gain or payment goes through whole or not at all: a new balance, a single
// save and one event carrying the old and new values, or none of these when the amount is refused
// or ignored. The table and the undo test call CurrencyManager directly in a game opened without a
// scene, while the refresh test taps the real button on the play screen. The event is static and
// outlives a test, so whoever subscribes must hand the token back.
class EventLog {
public:
    // The handler captures this, so the log must stay where it was built: a copy would receive no
    // events and would unsubscribe the same token a second time.
    EventLog() { token_ = CurrencyManager::OnCoinBalanceUpdated.Subscribe([this](int o, int n) { calls.emplace_back(o, n); }); }
    ~EventLog() { CurrencyManager::OnCoinBalanceUpdated.Unsubscribe(token_); }
    std::vector<std::pair<int, int>> calls;

private:
    int token_ = 0;
};

TEST(ScoreCoins, BalancePaysWritesThroughAndAnnounces) {
    struct Case {
        std::string name;
        std::optional<int> stored;
        bool add;  // AddCoinBalance, else deductBalance
        int amount;
        bool paid;
        int balance;
        bool changed;
    };
    const std::vector<Case> cases{
        {"fresh install refuses a payment", std::nullopt, false, 30, false, 0, false},
        {"exactly the price is paid", 30, false, 30, true, 0, true},
        {"one short is refused", 49, false, 50, false, 49, false},
        {"adding coins", 10, true, 25, true, 35, true},
        {"adding nothing is ignored", 10, true, 0, true, 10, false},
        {"adding a negative amount is ignored", 10, true, -5, true, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::Options options{.scene = ""};
        if (c.stored) options.prefs["coinBalance"] = *c.stored;
        testkit::TestGame game(options);
        auto& store = dynamic_cast<MemoryPreferenceStore&>(game.prefs());
        CurrencyManager* coins = CurrencyManager::Instance();
        EXPECT_EQ(coins->GetCoinBalance(), c.stored.value_or(0));
        // Declared after the game, so it unsubscribes before the game is torn down, and built per
        // case, so the list starts empty.
        EventLog events;
        const int savesBefore = store.saveCount;
        // Starts true because adding reports no result here; the add rows therefore expect paid to
        // be true, even where the amount is ignored.
        bool paid = true;
        if (c.add)
            coins->AddCoinBalance(c.amount);
        else
            paid = coins->deductBalance(c.amount);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(coins->GetCoinBalance(), c.balance);
        if (c.changed) {
            // The default of -1 tells a missing key from a stored zero: paying 30 from 30 must
            // leave 0 in the store.
            EXPECT_EQ(store.GetInt("coinBalance", -1), c.balance);
            EXPECT_EQ(store.saveCount, savesBefore + 1);
            EXPECT_EQ(events.calls, (std::vector<std::pair<int, int>>{{c.stored.value_or(0), c.balance}}));
        } else {
            // A refused payment on a fresh install must not create the key either.
            EXPECT_EQ(store.HasKey("coinBalance"), c.stored.has_value());
            EXPECT_EQ(store.saveCount, savesBefore);
            EXPECT_TRUE(events.calls.empty());
        }
    }
}

TEST(ScoreCoins, SecondUndoPaymentFromThirtyIsRefused) {
    testkit::TestGame game({.prefs = {{"coinBalance", 30}}, .scene = ""});
    CurrencyManager* coins = CurrencyManager::Instance();
    EXPECT_EQ(Const::BLOCK_UNDO_COIN, 30);
    EXPECT_TRUE(coins->deductBalance(Const::BLOCK_UNDO_COIN));
    EXPECT_FALSE(coins->deductBalance(Const::BLOCK_UNDO_COIN));
    EXPECT_EQ(game.prefs().GetInt("coinBalance", -1), 0);
}

TEST(ScoreCoins, RefreshButtonNeedsFiftyCoins) {
    EXPECT_EQ(Const::BLOCK_CONTAINER_EXCHANGE_COIN, 50);
    for (int balance : {49, 50}) {
        SCOPED_TRACE(balance);
        PlayScene scene({.prefs = {{"coinBalance", balance}}});
        scene.StartGame();
        scene.PutShapes({3, 4, 7});
        scene.WaitForTouch();
        // Stays -1 if the event is never raised. The handler reads the store instead of its
        // arguments, which shows the new balance was already written when listeners were told.
        int balanceSeenByRefresh = -1;
        const int token = CurrencyManager::OnCoinBalanceUpdated.Subscribe(
            [&](int, int) { balanceSeenByRefresh = scene.game.prefs().GetInt("coinBalance", -1); });
        const size_t soundsBefore = scene.game.soundsPlayed().size();

        scene.game.Tap("btn_refresh");
        scene.game.StepSeconds(0.5);
        CurrencyManager::OnCoinBalanceUpdated.Unsubscribe(token);

        std::vector<int> ids{scene.IdIn(0), scene.IdIn(1), scene.IdIn(2)};
        if (balance < 50) {
            EXPECT_EQ(CurrencyManager::Instance()->coinBalance, 49);
            EXPECT_EQ(scene.game.soundsPlayed().size(), soundsBefore);  // not even the click
            EXPECT_EQ(ids, (std::vector<int>{3, 4, 7}));
        } else {
            EXPECT_EQ(CurrencyManager::Instance()->coinBalance, 0);
            EXPECT_EQ(balanceSeenByRefresh, 0);  // stored before the shapes change
            EXPECT_EQ(scene.CountSound("click"), 1);
            // Any of the three containers may hold this shape, so the check doesn't depend on its
            // place.
            EXPECT_NE(std::find(ids.begin(), ids.end(), Const::REFRESH_SHAPE_ID), ids.end());
        }
    }
}

}  // namespace
