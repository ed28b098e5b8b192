// The countdown of the timed modes on the game's own scene: where it shows, how it counts, what
// stops it (the pause screen, the background, the end of the game), what a clear adds, the end of
// a game whose time is up, and the time a saved game keeps.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/Timer.h"
#include "tests/game/fixtures/menu_walk.h"
#include "tests/game/fixtures/rules_fixture.h"
#include "screens/ExtentionMethods.h"
#include "screens/PausedScreen.h"

namespace rules_test {
namespace {

using game::GameController;
using game::GameMode;
using game::StackManager;
using game::Timer;

constexpr double kGameStarted = 2.5;  // a mode button's game runs and its shapes have slid in
constexpr double kButtonLock = 0.3;   // the touch gate's lock after a press
constexpr double kEndSequence = 2.25;
constexpr float kTick = Timer::TICK_TIME;

// Leaves the first classic game for the main menu and starts `mode` from the mode panel, as a
// player does on the second visit of the menu.
void StartFromModePanel(PlayScreen& s, GameMode mode) {
    game::ExtentionMethods::Activate(StackManager::Instance()->mainMenu.get());
    StackManager::Instance()->DeactivateGamePlay();
    s.game().StepSeconds(kButtonLock);
    if (mode == GameMode::CLASSIC) {
        s.game().Tap("btn_play");
        s.game().StepSeconds(kGameStarted);
        return;
    }
    menu_walk::StartFromModePanel(s.game(), mode, kGameStarted);
}

// A play screen of the main scene in the given mode; CLASSIC again afterwards.
class Countdown {
public:
    explicit Countdown(GameMode mode, std::map<std::string, IPreferenceStore::Value> prefs = {})
        : screen(std::move(prefs)) {
        StartFromModePanel(screen, mode);
        if (!screen.play()) ADD_FAILURE() << "no game started";
    }
    ~Countdown() { GameController::gameMode = GameMode::CLASSIC; }

    Timer* timer() const { return screen.play()->timeSlider.get(); }
    float fill() const { return timer()->imageProgress->fillAmount(); }
    void Pause() {
        screen.game().Tap("btn_pause");
        screen.game().StepSeconds(kButtonLock);
    }
    void ClosePause() {
        screen.game().Tap("btn_close");
        screen.game().StepSeconds(1.0);  // the closing animation
    }
    bool PauseShown() const { return StackManager::Instance()->pauseScreen->activeSelf(); }

    PlayScreen screen;
};

TEST(Countdown, TheBarShowsAndCountsOnlyInTheTimedModes) {
    const struct {
        GameMode mode;
        bool counts;
    } cases[] = {{GameMode::CLASSIC, false}, {GameMode::TIMED, true}, {GameMode::CHALLENGE, true},
                 {GameMode::BLAST, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(game::GameModeName(c.mode));
        Countdown d(c.mode);
        ASSERT_NE(d.timer(), nullptr);
        EXPECT_EQ(d.timer()->gameObject()->activeInHierarchy(), c.counts);
        EXPECT_EQ(d.timer()->isCounting(), c.counts);
        d.screen.game().StepSeconds(61);
        EXPECT_EQ(d.screen.gameOverScreen()->activeSelf() || d.screen.play()->isRescueOnScreen, c.counts);
    }
}

TEST(Countdown, TicksEveryTenthAndEmptiesTheBarInSixtySeconds) {
    Countdown d(GameMode::TIMED);
    Timer* timer = d.timer();
    // A fresh timer of our own on the same bar shows the exact first steps.
    timer->SetTime(60);
    timer->PauseTimer();
    timer->ResumeTimer();
    d.screen.game().StepSeconds(kTick + 0.01);
    EXPECT_NEAR(d.fill(), 59.9f / 60, 1e-4);
    EXPECT_EQ(timer->GetRemainingTime(), 59);
    EXPECT_EQ(timer->txtTime->text(), "60");  // the label shows the seconds still to run
    d.screen.game().StepSeconds(29.9);
    EXPECT_NEAR(d.fill(), 0.5f, 1e-3);
    EXPECT_EQ(timer->imageProgress->color(), timer->normalColor);
    d.screen.game().StepSeconds(21);
    EXPECT_EQ(timer->imageProgress->color(), timer->warningColor);  // under 10 s left

    // SetTime and AddSeconds show from the next tick on; AddSeconds stays within 0 .. 60.
    timer->SetTime(30);
    EXPECT_NEAR(d.fill(), 9.0f / 60, 1e-2);
    d.screen.game().StepSeconds(kTick);
    EXPECT_NEAR(d.fill(), 29.9f / 60, 1e-3);
    timer->AddSeconds(100);
    EXPECT_FLOAT_EQ(timer->remainingSeconds(), 60);
    timer->AddSeconds(-1000);
    EXPECT_FLOAT_EQ(timer->remainingSeconds(), 0);
}

TEST(Countdown, PauseTwiceThenResumeLeavesOneTickAndTheTimeStoodStill) {
    Countdown d(GameMode::CHALLENGE);
    Timer* timer = d.timer();
    timer->PauseTimer();
    timer->PauseTimer();
    const float stopped = timer->remainingSeconds();
    d.screen.game().StepSeconds(5);
    EXPECT_FLOAT_EQ(timer->remainingSeconds(), stopped);
    timer->ResumeTimer();
    timer->ResumeTimer();
    EXPECT_TRUE(d.screen.game().HasLog("E: Resuming Time Slider."));
    d.screen.game().StepSeconds(1.0 + 0.01);
    EXPECT_NEAR(timer->remainingSeconds(), stopped - 1.0f, 1e-3);  // ten ticks, not twenty
}

TEST(Countdown, TimeUpEndsTheGameThroughTheOrdinaryEndSequence) {
    Countdown d(GameMode::TIMED);
    // A player holding a shape when the time runs out gets it back in its container.
    d.screen.SetShapes({kSingle, kSingle, kSingle});
    d.timer()->SetTime(3);
    d.screen.PickUp(0);
    d.screen.DragOver(0, 0);
    d.screen.game().StepSeconds(3.2);
    EXPECT_TRUE(d.screen.play()->isRescueOnScreen);
    EXPECT_FALSE(d.screen.gameOverScreen()->activeSelf());
    EXPECT_EQ(d.screen.play()->currentShape.get(), nullptr);
    EXPECT_FALSE(InputManagerLatch());
    EXPECT_TRUE(Played(d.screen, &game::AudioManager::gameOverSound));
    EXPECT_FALSE(d.timer()->isCounting());
    EXPECT_EQ(d.timer()->txtTime->text(), "0");

    d.screen.game().StepSeconds(kEndSequence);
    EXPECT_TRUE(d.screen.gameOverScreen()->activeSelf());
    EXPECT_FALSE(d.screen.game().prefs().HasKey("GameProgressTIMED"));
    EXPECT_EQ(d.timer()->GetRemainingTime(), 0);  // it stands still behind the game-over screen
    d.screen.Release();
}

TEST(Countdown, ATimeOutAndABoardWithoutRoomEndTheGameOnce) {
    Countdown d(GameMode::TIMED);
    d.timer()->SetTime(0);
    d.screen.game().StepSeconds(kTick + 0.01);
    ASSERT_TRUE(d.screen.play()->isRescueOnScreen);
    // A clear still under way refills the containers with shapes that fit nowhere.
    for (int r = 0; r < 9; ++r) d.screen.FillRow(r, {r % 3, r % 3 + 3, r % 3 + 6});
    d.screen.SetShapes({kSquare3, kSquare3, kSquare3});
    d.screen.spawner()->FillShapeContainer(true);
    d.screen.game().StepSeconds(kEndSequence + 0.5);
    int endSounds = 0;
    for (const auto& name : d.screen.game().soundsPlayed())
        endSounds += name == game::AudioManager::Instance()->gameOverSound->name;
    EXPECT_EQ(endSounds, 1);
    EXPECT_TRUE(d.screen.gameOverScreen()->activeSelf());
}

TEST(Countdown, EachClearedLineAddsFiveSecondsWithinTheFullTime) {
    Countdown d(GameMode::CHALLENGE);
    Timer* timer = d.timer();
    d.screen.game().StepSeconds(20);
    const float before = timer->remainingSeconds();
    // One drop that completes a row and a column: two clears, ten seconds.
    d.screen.FillRow(4, {4});
    d.screen.FillColumn(4, {4});
    d.screen.SetShapes({kSingle, kSingle, kSingle});
    d.screen.Drop(0, 4, 4);
    EXPECT_NEAR(timer->remainingSeconds(), before + 2 * Timer::SECONDS_PER_CLEAR, 0.25);
    ASSERT_TRUE(timer->txtBonus->gameObject()->activeSelf());
    EXPECT_EQ(timer->txtBonus->text(), "+10s");
    d.screen.game().StepSeconds(Timer::BONUS_SHOW_TIME + 0.1);
    EXPECT_FALSE(timer->txtBonus->gameObject()->activeSelf());

    // Near the full time a clear only fills the bar up.
    timer->SetTime(58);
    d.screen.FillRow(0, {0});
    d.screen.Drop(1, 0, 0);
    EXPECT_FLOAT_EQ(timer->remainingSeconds(), 60);
}

// Paying for the undo of a clearing drop and dropping again must not earn its seconds twice.
TEST(Countdown, TheUndoOfAClearingDropTakesBackItsSecondsButNotTheTimeSpent) {
    Countdown d(GameMode::TIMED, {{"coinBalance", 100}});
    Timer* timer = d.timer();
    d.screen.game().StepSeconds(20);
    d.screen.FillRow(4, {4});
    d.screen.SetShapes({kSingle, kSingle, kSingle});
    const float before = timer->remainingSeconds();
    d.screen.Drop(0, 4, 4);
    ASSERT_NEAR(timer->remainingSeconds(), before + Timer::SECONDS_PER_CLEAR, 0.25);
    d.screen.game().StepSeconds(2);
    const float spent = before + Timer::SECONDS_PER_CLEAR - timer->remainingSeconds();
    d.screen.game().Tap("btn_undo");
    EXPECT_NEAR(timer->remainingSeconds(), before - spent, 0.25);
    EXPECT_NEAR(timer->imageProgress->fillAmount(), timer->remainingSeconds() / 60, 0.01);

    // Dropped again, the clear earns its seconds again, once.
    d.screen.game().StepSeconds(0.5);
    const float again = timer->remainingSeconds();
    d.screen.Drop(0, 4, 4);
    EXPECT_NEAR(timer->remainingSeconds(), again + Timer::SECONDS_PER_CLEAR, 0.25);
}

TEST(Countdown, ThePauseScreenStopsItAndEveryClosingButTheWayHomeRestartsIt) {
    Countdown d(GameMode::TIMED);
    d.Pause();
    ASSERT_TRUE(d.PauseShown()) << StackManager::Instance()->Peek();
    const float paused = d.timer()->remainingSeconds();
    d.screen.game().StepSeconds(10);
    EXPECT_FLOAT_EQ(d.timer()->remainingSeconds(), paused);
    d.ClosePause();
    EXPECT_TRUE(d.timer()->isCounting());
    EXPECT_LT(d.timer()->remainingSeconds(), paused);

    // Home from the pause screen leaves the countdown of the left game stopped ...
    d.Pause();
    Ref<Timer> left = d.timer();
    menu_walk::HomeFromPause(d.screen.game());
    EXPECT_FALSE(left && left->isCounting());
    // ... and the next timed game's pause screen closes with its countdown running again.
    menu_walk::StartFromModePanel(d.screen.game(), GameMode::TIMED, kGameStarted);
    ASSERT_FALSE(HasFatalFailure());
    d.Pause();
    EXPECT_FALSE(d.timer()->isCounting());
    d.ClosePause();
    EXPECT_TRUE(d.timer()->isCounting());
}

TEST(Countdown, PauseAndCloseInClassicTouchesNoCountdown) {
    Countdown d(GameMode::CLASSIC);
    d.Pause();
    d.ClosePause();
    EXPECT_FALSE(d.timer()->isCounting());
    EXPECT_FLOAT_EQ(d.timer()->remainingSeconds(), 60);
    EXPECT_FALSE(d.screen.game().HasLog("E: Resuming Time Slider."));
}

TEST(Countdown, StandsStillInTheBackgroundAndComesBackBehindThePauseScreen) {
    Countdown d(GameMode::TIMED);
    const float left = d.timer()->remainingSeconds();
    d.screen.game().engine().ApplicationPause(true);
    d.screen.game().StepSeconds(20);
    d.screen.game().engine().ApplicationPause(false);
    d.screen.game().StepSeconds(1);
    EXPECT_NEAR(d.timer()->remainingSeconds(), left, 1e-4);
    EXPECT_TRUE(d.PauseShown());
    d.ClosePause();
    EXPECT_TRUE(d.timer()->isCounting());

    // Away with the pause screen already open: it is still open on return, the time unmoved.
    d.Pause();
    const float paused = d.timer()->remainingSeconds();
    d.screen.game().engine().ApplicationPause(true);
    d.screen.game().StepSeconds(5);
    d.screen.game().engine().ApplicationPause(false);
    d.screen.game().StepSeconds(1);
    EXPECT_TRUE(d.PauseShown());
    EXPECT_FLOAT_EQ(d.timer()->remainingSeconds(), paused);
}

TEST(Countdown, StandsStillOnceNoShapeFits) {
    Countdown d(GameMode::TIMED);
    for (int r = 0; r < 9; ++r) d.screen.FillRow(r, {r % 2 == 0 ? 0 : 1}, r % 3);
    d.screen.SetShapes({kSquare3, kSquare3, kSquare3});
    d.screen.spawner()->FillShapeContainer(true);
    EXPECT_FALSE(d.timer()->isCounting());
}

TEST(Countdown, AResumedTimedGameKeepsItsRemainingTime) {
    Countdown d(GameMode::TIMED);
    d.screen.game().StepSeconds(20);
    d.Pause();
    const int left = d.timer()->GetRemainingTime();
    menu_walk::HomeFromPause(d.screen.game());
    const std::string record = d.screen.game().prefs().GetString("GameProgressTIMED");
    EXPECT_NE(record.find("<RemainingTime>" + std::to_string(left) + "</RemainingTime>"), std::string::npos)
        << record;

    menu_walk::StartFromModePanel(d.screen.game(), GameMode::TIMED, testkit::TestGame::kFrame);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(d.timer()->remainingSeconds(), left, 0.11f);
    EXPECT_TRUE(d.timer()->isCounting());
}

TEST(Countdown, ARecordWithoutAUsableTimeResumesWithTheFullTime) {
    const char* const prefix =
        "<GameProgress><ModeName>TIMED</ModeName><BlockData><Row>1</Row></BlockData>"
        "<BlockTypeData><Row>0</Row></BlockTypeData><ShapeInfo>-1,-1,-1</ShapeInfo><Score>12</Score>"
        "<TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone>"
        "<MovesCount>3</MovesCount>";
    for (const std::string extra : {"", "<RemainingTime>soon</RemainingTime>", "<RemainingTime>-4</RemainingTime>"}) {
        SCOPED_TRACE(extra);
        Countdown d(GameMode::TIMED, {{"GameProgressTIMED", std::string(prefix) + extra + "</GameProgress>"}});
        EXPECT_EQ(d.screen.score()->Score, 12);  // the record was resumed
        EXPECT_GT(d.timer()->remainingSeconds(), 57);
        EXPECT_FALSE(d.screen.play()->isRescueOnScreen);
    }
}

}  // namespace
}  // namespace rules_test
