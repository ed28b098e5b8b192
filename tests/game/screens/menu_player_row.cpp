// What the menus show of the player: the coin balance and best score on the main menu (the daily
// reward's coins land there), each mode's best and waiting game on the mode panel, switches that
// read as off, and coin pills that hold any balance the game allows.
#include <gtest/gtest.h>

#include <string>

#include "content/components/CoinBalanceLabel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/GamePlay.h"
#include "score/CurrencyManager.h"
#include "screens/DailyRewardScreen.h"
#include "frame/InputManager.h"
#include "screens/SelectMode.h"
#include "testkit/CanvasBox.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using testkit::CanvasBox;

std::string TextOf(testkit::TestGame& game, const std::string& name) {
    GameObject* go = game.Find(name);
    return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text() : "<none>";
}

void WaitForTouch(testkit::TestGame& game) { game.StepSeconds(game::InputManager::BUTTON_INPUT_DELAY + 0.6); }

// From the first game (started by itself) home to the menu through the pause screen.
void GoHome(testkit::TestGame& game) {
    game.StepSeconds(2.5);
    game.PressBack();
    WaitForTouch(game);
    game.Tap("btn_home");
    game.StepSeconds(2.5);
}

TEST(MenuPlayerRow, TheMenuShowsTheBalanceAndTheBestAndTheDailyCoinsFlyIntoIt) {
    testkit::TestGame game({.prefs = {{"coinBalance", 40}, {"BestScore", 1234}}, .localDate = "2026-12-03"});
    game.StepSeconds(1.0);
    ASSERT_NE(game.Find("DailyReward"), nullptr);
    EXPECT_EQ(game.prefs().GetInt("coinBalance", 0), 50) << "paid as the panel opens";
    // The menu's pill waits behind the panel, still showing the old balance.
    EXPECT_EQ(game.Find("FlyingCoin"), nullptr);
    EXPECT_EQ(TextOf(game, "txtMenuCoins"), "40");
    EXPECT_EQ(TextOf(game, "txtMenuBest"), "1234");

    // Once the panel has gone, a coin flies from the middle up to the pill, which counts up.
    game.Tap("btn_daily_ok");
    GameObject* flying = nullptr;
    for (int frame = 0; frame < 60 && !flying; ++frame) {
        game.StepFrames(1);
        flying = game.Find("FlyingCoin");
    }
    ASSERT_NE(flying, nullptr);
    EXPECT_FALSE(game.FindIncludingInactive("DailyReward")->GetComponent<game::DailyRewardScreen>()->IsOpen());
    const float startY = CanvasBox(*flying).top;
    game.StepSeconds(0.25);
    if (GameObject* still = game.Find("FlyingCoin")) EXPECT_GT(CanvasBox(*still).top, startY) << "on its way up";
    // Landed, and counted up, before the menu closes for the first game.
    game.StepSeconds(content::CoinBalanceLabel::COIN_FLY_TIME - 0.25 + 0.05);
    ASSERT_NE(game.Find("MenuCoins"), nullptr);
    EXPECT_EQ(game.Find("FlyingCoin"), nullptr);
    EXPECT_EQ(TextOf(game, "txtMenuCoins"), "50");

    // A new best from a game shows when the menu comes back.
    game.StepSeconds(2.5);
    game.prefs().SetInt("BestScore", 2000);
    GoHome(game);
    EXPECT_EQ(TextOf(game, "txtMenuBest"), "2000");
}

TEST(MenuPlayerRow, TheModePanelShowsEachModesBestAndWhichHasAGameWaiting) {
    testkit::TestGame game({.prefs = {{"BestScore", 77},
                                      {"BestScoreTIMED", 340},
                                      {"GameProgressBLAST", std::string("<Record/>")},
                                      {"GameProgressCHALLENGE", std::string("")}}});
    GoHome(game);
    game.Tap("btn_modes");
    WaitForTouch(game);
    struct Row {
        const char* button;
        const char* best;
        bool resume;
    };
    // CLASSIC's own game was just saved on the way home.
    for (const Row& r : {Row{"btn_classic", "77", true}, Row{"btn_timed", "340", false}, Row{"btn_blast", "0", true},
                         Row{"btn_advance", "0", false}, Row{"btn_challenge", "0", false}}) {
        SCOPED_TRACE(r.button);
        GameObject* button = game.Find(r.button);
        ASSERT_NE(button, nullptr);
        GameObject* best = button->FindChild(game::SelectMode::BEST_LABEL_NAME);
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->GetComponent<Text>()->text(), r.best);
        GameObject* tag = button->FindChild(game::SelectMode::RESUME_TAG_NAME);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->activeInHierarchy(), r.resume);
    }
    // No two modes wear the same face colour.
    const char* names[] = {"btn_classic", "btn_timed", "btn_blast", "btn_advance", "btn_challenge"};
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            EXPECT_NE(game.Find(names[i])->GetComponent<Image>()->sprite(),
                      game.Find(names[j])->GetComponent<Image>()->sprite())
                << names[i] << " and " << names[j];
}

TEST(MenuPlayerRow, ASwitchThatIsOffLooksOff) {
    testkit::TestGame game;
    GoHome(game);
    for (const char* name : {"btn_sound", "btn_music", "btn_vibes"}) {
        SCOPED_TRACE(name);
        Image* face = game.Find(name)->GetComponent<Image>();
        const Color on = face->color();
        game.Tap(name);
        game.StepFrames(2);
        EXPECT_NE(face->color(), on) << "off";
        WaitForTouch(game);
        game.Tap(name);
        game.StepFrames(2);
        EXPECT_EQ(face->color(), on) << "on again";
        WaitForTouch(game);
    }
}

// The number of a coin pill, drawn at most as wide as its box, lies inside the pill; a number
// wider than its box is drawn smaller, not over the edge.
void ExpectInsidePill(testkit::TestGame& game, const char* pill, const char* number) {
    SCOPED_TRACE(pill);
    GameObject* pillObject = game.Find(pill);
    GameObject* numberObject = game.Find(number);
    ASSERT_NE(pillObject, nullptr);
    ASSERT_NE(numberObject, nullptr);
    const Text* text = numberObject->GetComponent<Text>();
    const testkit::Box outer = CanvasBox(*pillObject), inner = CanvasBox(*numberObject);
    EXPECT_GE(inner.left, outer.left) << text->text();
    EXPECT_LE(inner.right, outer.right) << text->text();
    const float natural = text->text().size() * 0.7f * text->fontSize();  // bold digits are 0.7 em wide
    EXPECT_TRUE(natural <= inner.right - inner.left || text->shrinkToFit()) << text->text();
}

TEST(CoinPill, HoldsAnyBalanceTheGameAllows) {
    for (int balance : {0, 9999, 12345, 1234567, game::CurrencyManager::MAX_COIN_BALANCE}) {
        SCOPED_TRACE(balance);
        testkit::TestGame game({.prefs = {{"coinBalance", balance}}});
        game.StepSeconds(2.5);
        ASSERT_NE(game::GamePlay::Existing(), nullptr);
        EXPECT_EQ(TextOf(game, "txtCoins"), std::to_string(balance));
        ExpectInsidePill(game, "Coins", "txtCoins");
        game.PressBack();
        WaitForTouch(game);
        game.Tap("btn_home");
        game.StepSeconds(2.5);
        ExpectInsidePill(game, "MenuCoins", "txtMenuCoins");
    }
}

}  // namespace
