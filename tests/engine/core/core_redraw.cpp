// Drawing on demand: a frame draws only when the picture may have changed, while game time,
// sequences and delayed calls keep their pace.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "tests/testkit/TestGame.h"

namespace {

using namespace engine;

// A canvas with a panel holding an image, a label and a child; settled (drawn once, then idle).
struct RedrawScene : ::testing::Test {
    testkit::TestGame game{testkit::Options::EmptyScene()};
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* child = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = CreateObject("Panel", canvas);
        image = panel->AddComponent<Image>();
        label = panel->AddComponent<Text>();
        label->SetText("12");
        child = CreateObject("Child", canvas);
        child->AddComponent<Image>();
        game.StepFrames(3);
    }
    long drawn() { return game.platform().framesRendered; }
    // Frames drawn while `frames` frames run.
    long DrawnOver(int frames) {
        const long before = drawn();
        game.StepFrames(frames);
        return drawn() - before;
    }
};

class Probe : public Component {
public:
    int calls = 0;
    std::vector<double> times;
    void Call() {
        ++calls;
        times.push_back(Time::time());
    }
};

TEST_F(RedrawScene, AnIdleSceneDrawsNothingAfterItSettles) {
    EXPECT_EQ(DrawnOver(120), 0);
    EXPECT_EQ(game.engine().SecondsUntilDue(), std::numeric_limits<double>::infinity());
}

TEST_F(RedrawScene, EachKindOfChangeDrawsExactlyOneMoreFrame) {
    auto sprite = std::make_shared<Sprite>();
    struct Case {
        const char* what;
        std::function<void()> change;
        long frames;
    };
    const Case cases[] = {
        {"local position", [&] { panel->SetLocalPosition({5, 0, 0}); }, 1},
        {"world position", [&] { panel->SetWorldPosition({1, 1, 0}); }, 1},
        {"scale", [&] { panel->SetLocalScale({2, 2, 1}); }, 1},
        {"size", [&] { panel->SetSize({40, 40}); }, 1},
        {"anchor", [&] { panel->SetAnchor({0.5f, 1}); }, 1},
        {"colour", [&] { image->SetColor({1, 0, 0, 1}); }, 1},
        {"alpha", [&] { image->SetAlpha(0.5f); }, 1},
        {"sprite", [&] { image->SetSprite(sprite); }, 1},
        {"fill", [&] { image->SetFillAmount(0.25f); }, 1},
        {"text", [&] { label->SetText("13"); }, 1},
        {"font size", [&] { label->SetFontSize(50); }, 1},
        {"deactivate", [&] { child->SetActive(false); }, 1},
        {"activate", [&] { child->SetActive(true); }, 1},
        {"disable a component", [&] { image->SetEnabled(false); }, 1},
        {"sibling order", [&] { panel->SetAsLastSibling(); }, 1},
        {"re-parent", [&] { child->SetParent(panel); }, 1},
        {"new component", [&] { CreateObject("New", canvas)->AddComponent<Image>(); }, 1},
        {"destroy", [&] { Destroy(FindObject("New")); }, 1},
        {"pointer", [&] { game.PointerDown(0, {0, 0}, false); }, 1},
        {"key", [&] { game.engine().input().SetKey(KeyCode::F3, true); }, 1},
        {"resize", [&] { game.platform().width = 800; }, 1},
        // Values set to what they already are change nothing.
        {"same position", [&] { panel->SetLocalPosition(panel->localPosition()); }, 0},
        {"same text", [&] { label->SetText(label->text()); }, 0},
        {"same colour", [&] { image->SetColor(image->color()); }, 0},
        {"same active state", [&] { child->SetActive(child->activeSelf()); }, 0},
        {"fill above one", [&] { image->SetFillAmount(2); }, 1},
        {"fill clamped to what it is", [&] { image->SetFillAmount(7); }, 0},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(DrawnOver(10), c.frames) << c.what;
    }
}

TEST_F(RedrawScene, ARunningTweenDrawsEveryFrameUntilItEnds) {
    Tween::MoveLocal(panel, {0, 300, 0}, 0.5f);
    EXPECT_EQ(game.engine().SecondsUntilDue(), 0);
    EXPECT_EQ(DrawnOver(30), 30);  // 0.5 s at 60 frames per second
    EXPECT_EQ(DrawnOver(30), 0);
    EXPECT_EQ(panel->localPosition().y, 300);
}

TEST_F(RedrawScene, ALiveParticleSystemDrawsEveryFrameUntilItsLastParticleGoes) {
    auto* ps = CreateObject("Burst", canvas)->AddComponent<ParticleSystem>();
    ps->lifetime = 0.5f;
    ps->duration = 0.5f;
    game.StepFrames(1);
    long frames = 0, aliveFrames = 0;
    for (int i = 0; i < 60; ++i) {
        if (ps->IsAlive()) ++aliveFrames;
        frames += DrawnOver(1);
    }
    EXPECT_FALSE(ps->IsAlive());
    // Every frame that moved particles, plus the one that shows them gone.
    EXPECT_EQ(frames, aliveFrames);
    EXPECT_GE(frames, 29);
    EXPECT_EQ(DrawnOver(30), 0);
}

TEST_F(RedrawScene, GameTimeCallsAndSequencesKeepTheirPaceWhileNothingIsDrawn) {
    auto* probe = panel->AddComponent<Probe>();
    game.StepFrames(2);
    const double start = Time::time();
    probe->Invoke(&Probe::Call, 1.0f);
    probe->InvokeRepeating(&Probe::Call, 0.5f, 0.5f);
    // The run loop may wait until the earliest call is due.
    EXPECT_NEAR(game.engine().SecondsUntilDue(), 0.5, 1e-9);
    EXPECT_EQ(DrawnOver(120), 0);
    EXPECT_NEAR(Time::time() - start, 2.0, 1e-9);
    ASSERT_EQ(probe->calls, 5);  // once at 1 s, repeating at 0.5, 1, 1.5, 2 s
    EXPECT_NEAR(probe->times.front() - start, 0.5, 1e-6);
    EXPECT_NEAR(probe->times.back() - start, 2.0, 1e-6);
    const double untilNext = game.engine().SecondsUntilDue();
    EXPECT_GT(untilNext, 0.4);
    EXPECT_LE(untilNext, 0.5 + 1e-9);
}

// A run loop sleeps for as long as SecondsUntilDue allows, or with nothing due until an event:
// the frame after such a wait keeps all of it as game time, and what fell due in it runs in that
// frame. A frame while the picture changes, or a wait beyond the due call, is clamped as a stall.
TEST_F(RedrawScene, TheFrameAfterAnIdleWaitCountsTheWholeWait) {
    auto* probe = panel->AddComponent<Probe>();
    game.StepFrames(2);
    ASSERT_EQ(game.engine().SecondsUntilDue(), std::numeric_limits<double>::infinity());
    double before = Time::time();
    game.StepFrames(1, 600.0);  // ten minutes with nothing due
    EXPECT_NEAR(Time::time() - before, 600.0, 1e-6);
    EXPECT_EQ(DrawnOver(5), 0);

    probe->Invoke(&Probe::Call, 2.5f);
    const double due = Time::time() + 2.5;
    const double wait = game.engine().SecondsUntilDue();
    EXPECT_NEAR(wait, 2.5, 1e-6);
    game.StepFrames(1, std::ceil(wait * 1000) / 1000);  // the loop's wait is whole milliseconds
    ASSERT_EQ(probe->calls, 1);
    EXPECT_GE(probe->times.front(), due - 1e-6);
    EXPECT_LE(probe->times.front(), due + 0.002);

    probe->Invoke(&Probe::Call, 1.0f);
    before = Time::time();
    game.StepFrames(1, 30.0);  // a stall past the due call
    EXPECT_NEAR(Time::time() - before, 1.0 + Engine::kMaxFrame, 1e-6);
    EXPECT_EQ(probe->calls, 2);

    Tween::MoveLocal(panel, {0, 300, 0}, 5.0f);
    game.StepFrames(1);
    before = Time::time();
    game.StepFrames(1, 10.0);
    EXPECT_NEAR(Time::time() - before, Engine::kMaxFrame, 1e-6);
}

}  // namespace
