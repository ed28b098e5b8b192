// What a phone player expects of a restart and of the back key: the first game after a start
// continues the mode the player was last in (a killed TIMED game comes back as TIMED, with its
// board), and back closes the mode panel like its X.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "score/ScoreManager.h"
#include "screens/StackManager.h"
#include "tests/testkit/TestGame.h"

namespace {

using namespace engine;
using namespace game;

constexpr double kFirstGameStarted = 2.5;  // the first game starts 1 s after the menu, under a fade
constexpr double kPastTheTouchLock = 0.6;
const char* const kLastMode = StackManager::LAST_MODE_KEY;

struct ModeReset {
    ~ModeReset() { GameController::gameMode = GameMode::CLASSIC; }
};

// From the play screen through the pause screen's home to the main menu.
void GoHome(testkit::TestGame& game) {
    game.Tap("btn_pause");
    game.StepSeconds(kPastTheTouchLock);
    game.Tap("btn_home");
    game.StepSeconds(kFirstGameStarted);
}

void StartFromThePanel(testkit::TestGame& game, const char* button) {
    game.Tap("btn_modes");
    game.StepSeconds(kPastTheTouchLock);
    game.Tap(button);
    game.StepSeconds(kFirstGameStarted);
}

TEST(FirstGameAfterAStart, ContinuesTheModeLastStored) {
    ModeReset reset;
    struct Case {
        const char* stored;  // nullptr: no key
        GameMode expected;
    };
    const Case cases[] = {
        {nullptr, GameMode::CLASSIC},  {"CLASSIC", GameMode::CLASSIC}, {"TIMED", GameMode::TIMED},
        {"BLAST", GameMode::BLAST},    {"ADVANCE", GameMode::ADVANCE}, {"CHALLENGE", GameMode::CHALLENGE},
        // The tutorial is started from the pause screen only; nonsense is no mode.
        {"TUTORIAL", GameMode::CLASSIC}, {"timed", GameMode::CLASSIC}, {"", GameMode::CLASSIC},
        {"TIMED ", GameMode::CLASSIC},   {"2", GameMode::CLASSIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        std::map<std::string, IPreferenceStore::Value> prefs;
        if (c.stored) prefs[kLastMode] = std::string(c.stored);
        testkit::TestGame game({.prefs = prefs});
        game.StepSeconds(kFirstGameStarted);
        ASSERT_NE(GamePlay::Existing(), nullptr);
        EXPECT_EQ(GameController::gameMode, c.expected);
    }
    // A whole number where the name belongs reads as no name.
    testkit::TestGame game({.prefs = {{kLastMode, 2}}});
    game.StepSeconds(kFirstGameStarted);
    EXPECT_EQ(GameController::gameMode, GameMode::CLASSIC);
}

TEST(FirstGameAfterAStart, AKilledTimedGameComesBackTimedWithItsBoardAndScore) {
    ModeReset reset;
    std::map<std::string, IPreferenceStore::Value> kept;
    {
        testkit::TestGame game;
        game.StepSeconds(kFirstGameStarted);
        GoHome(game);  // the pause screen's home: the CLASSIC game is kept
        StartFromThePanel(game, "btn_timed");
        ASSERT_EQ(GameController::gameMode, GameMode::TIMED);
        ScoreManager::Instance()->SetScore(79);
        // The page goes out of sight before it is closed: the game saves.
        game.engine().ApplicationPause(true);
        kept = game.prefs().Snapshot();
    }
    ASSERT_TRUE(kept.count("GameProgressTIMED"));
    EXPECT_EQ(std::get<std::string>(kept.at(kLastMode)), "TIMED");

    testkit::TestGame relaunched({.prefs = kept});
    relaunched.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    EXPECT_EQ(GameController::gameMode, GameMode::TIMED);
    EXPECT_EQ(ScoreManager::Instance()->Score, 79);
    // Resumed, and kept until a newer save replaces it.
    EXPECT_EQ(relaunched.prefs().GetString("GameProgressTIMED", ""), std::get<std::string>(kept.at("GameProgressTIMED")));
    EXPECT_TRUE(relaunched.prefs().HasKey("GameProgressCLASSIC"));  // still waiting for its turn
}

TEST(FirstGameAfterAStart, OnlyTheFirstGame_ThePlayButtonStaysClassic_TheTutorialIsNotRemembered) {
    ModeReset reset;
    testkit::TestGame game({.prefs = {{kLastMode, std::string("BLAST")}}});
    game.StepSeconds(kFirstGameStarted);
    ASSERT_EQ(GameController::gameMode, GameMode::BLAST);

    game.Tap("btn_pause");
    game.StepSeconds(kPastTheTouchLock);
    game.Tap("btn_tutorial");
    game.StepSeconds(kFirstGameStarted);
    ASSERT_EQ(GameController::gameMode, GameMode::TUTORIAL);
    EXPECT_EQ(game.prefs().GetString(kLastMode, ""), "BLAST");

    game.Tap("btn_skip");
    game.StepSeconds(kFirstGameStarted);
    game.Tap("btn_play");
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    EXPECT_EQ(GameController::gameMode, GameMode::CLASSIC);
    EXPECT_EQ(game.prefs().GetString(kLastMode, ""), "CLASSIC");
}

TEST(BackKeyOnTheModePanel, ClosesItAsItsCloseButtonDoes) {
    testkit::TestGame game;
    game.StepSeconds(kFirstGameStarted);
    GoHome(game);  // the menu's first game has been: the menu now waits
    StackManager* stack = StackManager::Instance();
    const std::string menu = stack->Peek();
    game.Tap("btn_modes");
    game.StepSeconds(kPastTheTouchLock);
    GameObject* panel = game.Find("ModePanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(stack->Peek(), "ModePanel");

    game.PressBack();
    EXPECT_TRUE(game.HasLog("I: ModePanel"));
    EXPECT_EQ(stack->Peek(), menu);
    EXPECT_FALSE(InputManager::isTouchAvailable);  // the key took the touch lock, as a button does
    game.StepSeconds(kPastTheTouchLock);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(stack->mainMenu->activeSelf());  // back again on the menu changes nothing
    game.PressBack();
    game.StepSeconds(kPastTheTouchLock);
    EXPECT_EQ(stack->Peek(), menu);
    EXPECT_TRUE(stack->mainMenu->activeSelf());
}

}  // namespace
