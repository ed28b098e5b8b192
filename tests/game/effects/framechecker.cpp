// The frame-rate overlay and its F3 toggle.
#include <gtest/gtest.h>

#include "effects/FrameChecker.h"
#include "effects/FrameCheckerToggle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "tests/testkit/TestGame.h"

using namespace engine;
using game::FrameChecker;
using game::FrameCheckerToggle;

namespace {

// Returns the label at the back of GUI's list, or null when nothing was drawn. The pointer leads
// into that list, so the tests use it at once, before they step the game again.
const GUILabel* OverlayLabel() {
    const auto& labels = GUI::labels();
    return labels.empty() ? nullptr : &labels.back();
}

// Takes two frames, one with the key down and one with it up. Without the second, the next press
// would find the key still held and would not count as going down.
void PressF3(testkit::TestGame& game) {
    game.engine().input().SetKey(KeyCode::F3, true);
    game.StepFrames(1);
    game.engine().input().SetKey(KeyCode::F3, false);
    game.StepFrames(1);
}

}  // namespace

TEST(FrameChecker, SteadySixtyFramesPerSecondOnATallScreen) {
    testkit::TestGame game(testkit::Options::EmptyScene(1080, 1920));
    auto* checker = CreateObject("FPS")->AddComponent<FrameChecker>();
    EXPECT_EQ(checker->style.fontSize, 38);  // 2 % of 1920, truncated
    EXPECT_EQ(checker->rect.width, 1080);
    EXPECT_EQ(checker->rect.height, 38);
    EXPECT_EQ(checker->style.textColor, (Color{0, 1, 1, 1}));
    EXPECT_EQ(checker->style.alignment, TextAlign::UpperLeft);

    // A frame of 1/60 s lasts 16.67 ms, which the text rounds to 16.7. All frames are equally
    // long, so the worst rate equals the current one.
    game.StepSeconds(4);
    EXPECT_EQ(checker->text, "16.7ms(60.0FPS) [worst:60.0FPS]");
    const GUILabel* label = OverlayLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, checker->text);
    EXPECT_EQ(label->style.fontSize, 38);
}

TEST(FrameChecker, FastFramesKeepWorstAtOneHundred) {
    testkit::TestGame game(testkit::Options::EmptyScene());
    auto* checker = CreateObject("FPS")->AddComponent<FrameChecker>();
    // 1/200 s is 5 ms a frame. The worst rate stays at 100 because no frame is slow enough to pull
    // it lower.
    game.StepSeconds(4, 1.0 / 200);
    EXPECT_FLOAT_EQ(checker->worstFps, 100);
    EXPECT_EQ(checker->text, "5.0ms(200.0FPS) [worst:100.0FPS]");
}

TEST(FrameChecker, WorstFrameRateIsForgottenEveryFifteenSeconds) {
    testkit::TestGame game(testkit::Options::EmptyScene());
    auto* checker = CreateObject("FPS")->AddComponent<FrameChecker>();
    game.StepSeconds(5);
    game.StepFrames(5, 0.1);  // a stall
    EXPECT_LT(checker->worstFps, 30);
    // The clock stands at 5 + 5 x 0.1 + 9 = 14.5 s, still inside the first fifteen seconds, so the
    // stall is remembered. The next second carries it to 15.5 s, past the reset.
    game.StepSeconds(9);  // 14.5 s after creation
    EXPECT_LT(checker->worstFps, 30);
    game.StepSeconds(1);
    EXPECT_EQ(checker->text, "16.7ms(60.0FPS) [worst:60.0FPS]");
}

TEST(FrameCheckerToggle, F3ShowsAndHidesTheOverlay) {
    testkit::TestGame game(testkit::Options::EmptyScene());
    GameObject* overlay = CreateObject("FPS");
    overlay->AddComponent<FrameChecker>();
    auto* toggle = CreateObject("FPSToggle")->AddComponent<FrameCheckerToggle>();
    toggle->overlay = overlay;
    // The toggle needs a frame to hide the overlay it was given.
    game.StepFrames(1);
    EXPECT_FALSE(overlay->activeSelf()) << "hidden by default";
    EXPECT_EQ(OverlayLabel(), nullptr);

    PressF3(game);
    EXPECT_TRUE(overlay->activeSelf());
    ASSERT_NE(OverlayLabel(), nullptr);

    game.engine().input().SetKey(KeyCode::F3, true);
    game.StepFrames(3);  // held: only the frame it went down counts
    EXPECT_FALSE(overlay->activeSelf());
    // Letting the key go must not count as another press, so the overlay stays hidden.
    game.engine().input().SetKey(KeyCode::F3, false);
    game.StepFrames(1);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(OverlayLabel(), nullptr);
}
