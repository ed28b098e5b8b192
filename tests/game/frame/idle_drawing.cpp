// The real game draws only while something moves: an idle play screen and an idle main menu
// draw no frames, the frame-rate overlay keeps frames coming while it is shown.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "screens/StackManager.h"
#include "testkit/TestGame.h"

namespace {
using namespace engine;

long DrawnOver(testkit::TestGame& game, double seconds) {
    const long before = game.platform().framesRendered;
    game.StepSeconds(seconds);
    return game.platform().framesRendered - before;
}

TEST(IdleDrawing, AnIdlePlayScreenDrawsNothingOnceItSettles) {
    testkit::TestGame game;
    game.StepSeconds(4);  // the first game starts by itself, the shapes slide in
    ASSERT_NE(game.Find(game::StackManager::GAMEPLAY_SCREEN_NAME), nullptr);
    EXPECT_EQ(DrawnOver(game, 5), 0);
    EXPECT_EQ(game.engine().SecondsUntilDue(), std::numeric_limits<double>::infinity());

    // A tap on the board's empty middle changes nothing on screen but is drawn once.
    game.PointerDown(0, {0, 100});
    game.PointerUp(0, {0, 100});
    game.StepSeconds(1);
    EXPECT_EQ(DrawnOver(game, 2), 0);
}

TEST(IdleDrawing, TheFrameRateOverlayDrawsEveryFrameWhileShown) {
    testkit::TestGame game;
    game.StepSeconds(4);
    game.engine().input().SetKey(KeyCode::F3, true);
    game.StepFrames(1);
    game.engine().input().SetKey(KeyCode::F3, false);
    game.StepFrames(1);
    ASSERT_NE(game.Find("FrameChecker"), nullptr);
    EXPECT_EQ(DrawnOver(game, 1), 60);
    EXPECT_EQ(game.engine().SecondsUntilDue(), 0);
}

}  // namespace
