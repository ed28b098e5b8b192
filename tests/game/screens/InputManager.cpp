// The touch gate, the locks, the watchdog and the back-key event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "audio/SoundButton.h"
#include "audio/VibesButton.h"
#include "tests/game/fixtures/TestScene.h"

namespace screens_test {
namespace {

// Exercises the static touch flag together with the event system's enabled state, which lock and
// unlock as a pair. canInput either just asks or also takes a timed lock, DisableTouch locks with
// no end of its own, and the watchdog lifts a lock held for too long. The later tests cover that
// timeout, both in steady frames and in long sleeps, then the reset by a new scene and the back
// key, which bypasses the gate. Times are counted in frames of 1/60 s, so a 0.25 s lock ends on
// the 15th frame.
TEST(TouchGate, AcceptedPressLocksForItsDelay) {
    TestScene s;
    s.game.StepFrames(1);
    InputManager& input = *s.input;

    EXPECT_TRUE(input.canInput(0.25f, false));  // asks without locking
    EXPECT_TRUE(InputManager::isTouchAvailable);

    EXPECT_TRUE(input.canInput(0.25f, true));
    EXPECT_FALSE(InputManager::isTouchAvailable);
    EXPECT_FALSE(s.eventSystem->enabled());
    EXPECT_FALSE(input.canInput(0.25f, true));

    s.game.StepFrames(14);
    EXPECT_FALSE(InputManager::isTouchAvailable);
    s.game.StepFrames(1);
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(s.eventSystem->enabled());
}

TEST(TouchGate, OnlyTheLatestReEnableRuns) {
    TestScene s;
    s.game.StepFrames(1);
    InputManager& input = *s.input;
    input.DisableTouchForDelay(1.0f);
    s.game.StepSeconds(0.5);
    input.DisableTouchForDelay(1.0f);  // restarts the wait
    // Now at 1.25 s: the first wait would have ended at 1.0 s, the restarted one ends at 0.5 + 1.0
    // = 1.5 s.
    s.game.StepSeconds(0.75);
    EXPECT_FALSE(InputManager::isTouchAvailable);
    s.game.StepSeconds(0.25);
    EXPECT_TRUE(InputManager::isTouchAvailable);

    // DisableTouch cancels the pending re-enable; only EnableTouch lifts it.
    ASSERT_TRUE(input.canInput(0.25f, true));
    // Comes while the 0.25 s lock is pending; the full second stepped next would expose a
    // re-enable that was not cancelled.
    input.DisableTouch();
    s.game.StepSeconds(1);
    EXPECT_FALSE(InputManager::isTouchAvailable);
    EXPECT_FALSE(s.eventSystem->enabled());
    input.EnableTouch();
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(s.eventSystem->enabled());
}

TEST(TouchGate, SecondButtonWithinTheLockDoesNothingNotEvenAClick) {
    TestScene s;
    GameObject* soundObject = CreateObject("btn_sound", s.canvas);
    soundObject->SetLocalPosition({-200, 0, 0});
    soundObject->AddComponent<Image>();
    auto* sound = soundObject->AddComponent<SoundButton>();
    sound->btnSound = soundObject->AddComponent<Button>();
    GameObject* vibesObject = CreateObject("btn_vibes", s.canvas);
    vibesObject->SetLocalPosition({200, 0, 0});
    vibesObject->AddComponent<Image>();
    auto* vibes = vibesObject->AddComponent<VibesButton>();
    vibes->btnVibes = vibesObject->AddComponent<Button>();
    s.game.StepFrames(1);

    s.game.Tap("btn_vibes");
    s.game.Tap("btn_sound");  // 2 frames later
    // If this third tap got through, it would switch vibes back on, so the false below also proves
    // that it was refused.
    s.game.Tap("btn_vibes");
    EXPECT_FALSE(s.audio->isVibesEnabled);
    EXPECT_TRUE(s.audio->isSoundEnabled);
    EXPECT_EQ(s.game.soundsPlayed(), std::vector<std::string>{"click"});

    // Called directly (past the event system) the handlers still meet the gate.
    sound->OnSoundButtonPressed();
    vibes->OnVibesButtonPressed();
    EXPECT_TRUE(s.audio->isSoundEnabled);
    EXPECT_FALSE(s.audio->isVibesEnabled);

    s.game.StepSeconds(0.25);
    s.game.Tap("btn_sound");
    EXPECT_FALSE(s.audio->isSoundEnabled);
    EXPECT_EQ(s.game.soundsPlayed(), (std::vector<std::string>{"click", "click"}));
}

TEST(TouchWatchdog, RestoresTouchAfterThirtySecondsWithOneErrorLine) {
    TestScene s;
    s.game.StepFrames(1);
    s.input->DisableTouch();
    // Stops just short of the 30 s limit; the next 0.2 s crosses it, at 30.1 s.
    s.game.StepSeconds(29.9);
    EXPECT_FALSE(InputManager::isTouchAvailable);
    EXPECT_FALSE(s.game.HasLog("E: Touch Error! : Force Touch Activation."));
    s.game.StepSeconds(0.2);
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(s.eventSystem->enabled());
    EXPECT_TRUE(s.game.HasLog("E: Touch Error! : Force Touch Activation."));

    // Short locks reset the count: many of them never trip it.
    for (int i = 0; i < 200; ++i) {
        // 200 rounds of 0.3 s make 60 s, twice the limit, but touch comes back after 0.25 s in
        // each round. A watchdog that summed locked time across rounds would log a second error.
        s.input->canInput(0.25f, true);
        s.game.StepSeconds(0.3);
    }
    int errors = 0;
    // Adds one for a line that starts with the error prefix, whatever its text, so an unrelated
    // error would fail the test too.
    for (const std::string& line : s.game.logLines()) errors += line.rfind("E: ", 0) == 0;
    EXPECT_EQ(errors, 1);
}

// A run loop that sleeps while nothing is due still sees the watchdog trip on time: the lock's
// end is a due item, and a lock that ends in time leaves nothing due behind it.
TEST(TouchWatchdog, IsDueForALoopThatSleepsUntilTheNextDueItem) {
    TestScene s;
    s.game.StepSeconds(1);
    // The baseline must lie beyond the watchdog time; otherwise some other due item could hide the
    // one the lock adds.
    const double idle = s.game.engine().SecondsUntilDue();
    ASSERT_GT(idle, InputManager::TOUCH_WATCHDOG_TIME);
    s.input->DisableTouch();
    s.game.StepFrames(2);
    const double start = engine::Time::time();
    double wait = s.game.engine().SecondsUntilDue();
    EXPECT_LE(wait, InputManager::TOUCH_WATCHDOG_TIME);
    EXPECT_GT(wait, InputManager::TOUCH_WATCHDOG_TIME - 0.1);
    for (int wakes = 0; !InputManager::isTouchAvailable && wakes < 4; ++wakes) {
        ASSERT_LT(wait, std::numeric_limits<double>::infinity());
        // Sleeps in one long frame, rounded up to a whole millisecond so that it doesn't end just
        // before the due time, and never shorter than a normal frame. A wait of 29.9662 s becomes
        // 29.967 s.
        s.game.StepFrames(1, std::max(std::ceil(wait * 1000) / 1000, testkit::TestGame::kFrame));
        wait = s.game.engine().SecondsUntilDue();
    }
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(s.game.HasLog("E: Touch Error! : Force Touch Activation."));
    EXPECT_LT(engine::Time::time() - start, InputManager::TOUCH_WATCHDOG_TIME + 0.1);

    s.input->canInput(InputManager::BUTTON_INPUT_DELAY, true);
    s.game.StepSeconds(1);
    // An item left behind by the finished lock would pull this below the baseline.
    EXPECT_EQ(s.game.engine().SecondsUntilDue(), idle);
}

TEST(TouchGate, NewSceneManagerStartsWithTouchAvailable) {
    {
        TestScene s;
        s.game.StepFrames(1);
        // Leaves the static flag locked with no re-enable pending, so the next scene has to reset
        // it itself.
        s.input->DisableTouch();
    }
    TestScene next;
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_TRUE(next.eventSystem->enabled());
}

TEST(BackKeyEvent, RaisedEveryFrameTheKeyIsHeldWithoutTheGate) {
    TestScene s;
    int raised = 0;
    // The event repeats while the key is held, so a listener that should act once per press needs
    // a gate of its own.
    const int token = InputManager::OnBackButtonPressedEvent.Subscribe([&] { ++raised; });
    s.game.StepFrames(1);
    s.game.HoldBack();
    s.game.StepFrames(9);
    s.game.ReleaseBack();
    s.game.StepFrames(3);
    InputManager::OnBackButtonPressedEvent.Unsubscribe(token);
    EXPECT_EQ(raised, 10);
}

}  // namespace
}  // namespace screens_test
