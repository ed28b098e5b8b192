// The pause screen on the game's own scene: closing it, and its three covered ways out (home with
// a save, restart, tutorial).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "audio/AudioManager.h"
#include "board/Block.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "save/GameProgressManager.h"
#include "screens/ExtentionMethods.h"
#include "screens/PausedScreen.h"
#include "screens/StackManager.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using namespace game;

// The first game starts by itself about 1 s after launch, under a 0.8 s fade.
constexpr double kFirstGameStarted = 2.5;
// The covered moment of a 0.8 s fade, and a little before and after it.
constexpr double kBeforeCovered = 0.35;
constexpr double kAfterCovered = 0.1;
constexpr double kFadeOver = 0.6;

// Sets the program-wide mode for one test and puts CLASSIC back afterwards.
class ModeScope {
public:
    explicit ModeScope(GameMode mode) { GameController::gameMode = mode; }
    ~ModeScope() { GameController::gameMode = GameMode::CLASSIC; }
};

// The real scene, its first game running and the pause screen open over it.
class PausedMainScene : public ::testing::Test {
protected:
    void SetUp() override {
        game.StepSeconds(kFirstGameStarted);
        ASSERT_NE(GamePlay::Existing(), nullptr);
        playScreen = GamePlay::Instance()->gameObject();
        GameObject* screen = StackManager::Instance()->pauseScreen.get();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->name(), StackManager::PAUSED_SCREEN_NAME);
        paused = screen->GetComponent<PausedScreen>();
        if (!paused) paused = screen->AddComponent<PausedScreen>();

        game.Tap("btn_pause");
        WaitForTouch();
        ASSERT_TRUE(screen->activeSelf());
        ASSERT_EQ(StackManager::Instance()->Peek(), StackManager::PAUSED_SCREEN_NAME);
    }

    void WaitForTouch() { game.StepSeconds(InputManager::BUTTON_INPUT_DELAY + 0.05); }
    int CountSound(const std::string& name) const {
        int n = 0;
        for (const auto& s : game.soundsPlayed()) n += s == name;
        return n;
    }
    bool PauseShown() const { return paused->gameObject()->activeSelf(); }
    bool EmptyBoard() const {
        for (const Ref<Block>& cell : GamePlay::Instance()->blockGrid)
            if (!cell || cell->isFilled) return false;
        return GamePlay::Instance()->blockGrid.size() == 81u;
    }
    // A filled cell and a stored record of the running game.
    void SaveAFilledCell() {
        GamePlay::Instance()->GetBlockAt(8, 0)->SetBlockImage(4, 1);
        GameProgressManager::Instance()->SaveGame();
        record = game.prefs().GetString(GameProgressManager::CurrentKey());
        ASSERT_FALSE(record.empty());
    }

    testkit::TestGame game;
    Ref<GameObject> playScreen;
    Ref<PausedScreen> paused;
    std::string record;
};

TEST_F(PausedMainScene, CloseHidesTheScreenWithItsAnimationAndPlayGoesOn) {
    const int clicks = CountSound("click");
    paused->OnCloseButtonPressed();
    EXPECT_EQ(StackManager::Instance()->Peek(), StackManager::GAMEPLAY_SCREEN_NAME);
    EXPECT_EQ(CountSound("click"), clicks + 1);
    // Pressed while the close holds the touch lock: refused, without a click.
    paused->OnHomeButtonPressed();
    EXPECT_EQ(CountSound("click"), clicks + 1);

    game.StepSeconds(0.3);
    EXPECT_TRUE(PauseShown());
    // Past the touch lock, the closing screen is no longer the one the player sees: refused too.
    paused->OnHomeButtonPressed();
    EXPECT_EQ(CountSound("click"), clicks + 1);
    game.StepSeconds(0.3);
    EXPECT_FALSE(PauseShown());
    game.StepSeconds(1.0);
    EXPECT_TRUE(playScreen);
    EXPECT_EQ(GamePlay::Instance()->gameObject(), playScreen.get());
    EXPECT_FALSE(StackManager::Instance()->mainMenu->activeSelf());
}

TEST_F(PausedMainScene, HomeSavesTheLeftGameAtTheCoveredMomentAndPlayResumesIt) {
    GamePlay::Instance()->GetBlockAt(8, 0)->SetBlockImage(4, 1);
    paused->OnHomeButtonPressed();
    EXPECT_EQ(CountSound("click"), 2);  // pause and home

    game.StepSeconds(kBeforeCovered);
    EXPECT_FALSE(game.prefs().HasKey("GameProgressCLASSIC"));
    EXPECT_TRUE(playScreen);
    EXPECT_TRUE(PauseShown());
    game.StepSeconds(kAfterCovered);
    EXPECT_TRUE(game.prefs().HasKey("GameProgressCLASSIC"));
    EXPECT_FALSE(playScreen);
    EXPECT_FALSE(PauseShown());
    EXPECT_TRUE(StackManager::Instance()->mainMenu->activeSelf());
    EXPECT_EQ(StackManager::Instance()->Peek(), StackManager::Instance()->mainMenu->name());

    game.StepSeconds(kFadeOver);
    game.Tap("btn_play");
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    Block* cell = GamePlay::Instance()->GetBlockAt(8, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isFilled);
    EXPECT_EQ(cell->blockID, 4);
}

class PausedResetMainScene : public PausedMainScene, public ::testing::WithParamInterface<GameMode> {};

TEST_P(PausedResetMainScene, ResetDeletesTheRecordAndStartsAFreshGameOfTheSameMode) {
    ModeScope mode(GetParam());
    SaveAFilledCell();
    paused->OnResetButtonPressed();

    game.StepSeconds(kBeforeCovered);
    EXPECT_TRUE(game.prefs().HasKey(GameProgressManager::CurrentKey()));
    EXPECT_EQ(CountSound("refresh"), 0);
    game.StepSeconds(kAfterCovered);
    EXPECT_FALSE(game.prefs().HasKey(GameProgressManager::CurrentKey()));
    EXPECT_EQ(CountSound("refresh"), 1);
    EXPECT_FALSE(playScreen);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    EXPECT_TRUE(EmptyBoard());
    EXPECT_EQ(GameController::gameMode, GetParam());
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(StackManager::Instance()->Peek(), StackManager::GAMEPLAY_SCREEN_NAME);
}

INSTANTIATE_TEST_SUITE_P(Modes, PausedResetMainScene, ::testing::Values(GameMode::CLASSIC, GameMode::CHALLENGE),
                         [](const auto& info) { return std::string(GameModeName(info.param)); });

TEST_F(PausedMainScene, TutorialStartsANewPlayScreenAndLeavesTheRecordAlone) {
    ModeScope mode(GameMode::CLASSIC);
    SaveAFilledCell();
    paused->OnTutorialButtonPressed();

    game.StepSeconds(kBeforeCovered);
    EXPECT_EQ(GameController::gameMode, GameMode::CLASSIC);
    game.StepSeconds(kAfterCovered);
    EXPECT_EQ(GameController::gameMode, GameMode::TUTORIAL);
    EXPECT_FALSE(playScreen);
    EXPECT_NE(GamePlay::Existing(), nullptr);
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(StackManager::Instance()->Peek(), StackManager::GAMEPLAY_SCREEN_NAME);

    game.StepSeconds(kFadeOver);
    EXPECT_EQ(game.prefs().GetString("GameProgressCLASSIC"), record);
}

// The game paused for the tutorial is the one its mode resumes afterwards, whatever was written
// before: it is written at the covered moment, while its mode is still the current one.
TEST_F(PausedMainScene, TutorialWritesThePausedGameAndItsModeResumesItAfterwards) {
    ModeScope mode(GameMode::CLASSIC);
    SaveAFilledCell();
    GamePlay::Instance()->GetBlockAt(0, 8)->SetBlockImage(5, 2);  // played since that save
    GamePlay::Instance()->MoveCount = 7;
    paused->OnTutorialButtonPressed();

    game.StepSeconds(kBeforeCovered);
    EXPECT_EQ(game.prefs().GetString("GameProgressCLASSIC"), record);
    game.StepSeconds(kAfterCovered);
    ASSERT_EQ(GameController::gameMode, GameMode::TUTORIAL);
    EXPECT_NE(game.prefs().GetString("GameProgressCLASSIC"), record);
    EXPECT_FALSE(game.prefs().HasKey("GameProgressTUTORIAL"));

    // Back to the menu from the tutorial, and the classic game again.
    game.StepSeconds(kFadeOver);
    ExtentionMethods::Activate(StackManager::Instance()->mainMenu.get());
    StackManager::Instance()->DeactivateGamePlay();
    game.StepSeconds(kFadeOver);
    game.Tap("btn_play");
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    ASSERT_EQ(GameController::gameMode, GameMode::CLASSIC);
    EXPECT_TRUE(GamePlay::Instance()->GetBlockAt(8, 0)->isFilled);
    EXPECT_EQ(GamePlay::Instance()->GetBlockAt(0, 8)->blockID, 5);
    EXPECT_EQ(GamePlay::Instance()->MoveCount, 7);
    EXPECT_TRUE(game.prefs().HasKey("GameProgressCLASSIC")) << "kept through the resume";
}

}  // namespace
