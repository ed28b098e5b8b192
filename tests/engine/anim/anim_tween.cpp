// Tweens: values over time for linear and default easing, delay, completion, binding to targets.
#include "../core_fixture.h"
#include "engine/anim/Easing.h"
#include "engine/ui/Graphic.h"

namespace coretest {
namespace {

using namespace engine;

class TweenTest : public CoreTest {
protected:
    GameObject* go = nullptr;
    void SetUp() override {
        // The base fixture is set up first, because Make needs its scene.
        CoreTest::SetUp();
        go = Make("G");
    }
    float x() const { return go->localPosition().x; }
};

// Twelve steps cover the 0.2 s, so one step is 1/60 s and six steps are the middle of the move.
TEST_F(TweenTest, LinearMoveAtStartMiddleAndEnd) {
    Tween::MoveLocal(go, {100, 0, 0}, 0.2f).SetEase(Ease::Linear);
    EXPECT_EQ(x(), 0);
    Step(6);
    EXPECT_NEAR(x(), 50, 1e-3);
    Step(6);
    EXPECT_EQ(x(), 100);  // exact
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEasingIsOutQuad) {
    Tween::MoveLocal(go, {100, 0, 0}, 0.2f);
    Step(6);
    // Halfway, the curve gives 1 - 0.5 * 0.5 = 0.75, hence 75 where the linear move had 50.
    EXPECT_NEAR(x(), 75, 1e-3);
    Step(6);
    EXPECT_EQ(x(), 100);
}

TEST_F(TweenTest, CompletionRunsOnceInTheFrameTheEndIsReached) {
    std::vector<long> completedAt;
    Step(3);  // made in frame 3
    Tween::Scale(go, {2, 2, 2}, 0.2f).OnComplete([&] { completedAt.push_back(Time::frameCount()); });
    // 0.2 s is 12 steps. After 11 the clock stands at frame 14 with the end one step away; the
    // twelfth step is frame 15.
    Step(11);
    EXPECT_TRUE(completedAt.empty());
    EXPECT_NE(go->localScale(), Vector3(2, 2, 2));
    Step();
    EXPECT_EQ(completedAt, std::vector<long>{15});
    EXPECT_EQ(go->localScale(), Vector3(2, 2, 2));
    // Further steps would expose a finished tween that reports its end again.
    Step(5);
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds) {
    Tween::MoveLocal(go, {100, 0, 0}, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
    // The delay of 0.1 s is six steps, split in two so that the object can be moved while the
    // tween waits.
    Step(3);
    go->SetLocalPosition({20, 0, 0});  // moved during the delay: the tween starts from here
    Step(3);                           // delay over
    EXPECT_NEAR(x(), 20, 1e-3);
    Step(6);
    // Half of the remaining 80 on top of 20 gives 60; a start read when the tween was made would
    // give 50.
    EXPECT_NEAR(x(), 60, 1e-3);
    Step(6);
    EXPECT_EQ(x(), 100);
}

TEST_F(TweenTest, WithoutDelayTheStartIsReadAtTheFirstTweenStep) {
    Tween::MoveLocal(go, {100, 0, 0}, 0.2f).SetEase(Ease::Linear);
    go->SetLocalPosition({40, 0, 0});
    Step(6);
    // 40 plus half of the remaining 60. Had the call to MoveLocal fixed the start at 0, this would
    // be 50.
    EXPECT_NEAR(x(), 70, 1e-3);
}

TEST_F(TweenTest, MoveWorldWorksInWorldSpace) {
    GameObject* parent = Make("P");
    parent->SetLocalScale({2, 2, 1});
    GameObject* child = Make("C", parent);
    Tween::MoveWorld(child, {10, 20, 0}, 0.1f);
    Step(6);
    EXPECT_EQ(child->worldPosition(), Vector3(10, 20, 0));
    // The parent's scale of 2 halves the world target in local terms: 10 and 20 become 5 and 10.
    EXPECT_EQ(child->localPosition(), Vector3(5, 10, 0));
}

TEST_F(TweenTest, DestroyingTheTargetKillsWithoutCompletion) {
    bool completed = false;
    Tween::MoveLocal(go, {100, 0, 0}, 0.2f).OnComplete([&] { completed = true; });
    Step(3);
    Destroy(go);
    // More steps than the whole tween needs, so a tween that outlived its target would have
    // completed by now.
    Step(20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, AGraphicTweenDiesWithTheGraphicOrItsObject) {
    auto* g = go->AddComponent<Graphic>();
    GameObject* other = Make("O");
    auto* h = other->AddComponent<Graphic>();
    bool completed = false;
    Tween::Alpha(g, 0, 0.2f).OnComplete([&] { completed = true; });
    Tween::ColorTo(h, Color(1, 0, 0, 1), 0.2f).OnComplete([&] { completed = true; });
    Step(2);
    // g goes alone while its object stays; the other object goes at once and takes h with it. That
    // covers both ways a graphic can vanish.
    Destroy(g);
    DestroyImmediate(other);
    EXPECT_EQ(Tween::ActiveCount(), 1);  // g is only marked so far
    Step(20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, AlphaColorAndFloatReachTheirTargets) {
    auto* g = go->AddComponent<Graphic>();
    float value = -1;
    Tween::Alpha(g, 0.25f, 0.1f);
    Tween::Float(go, 10, 20, 0.1f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Step(3);
    EXPECT_NEAR(value, 15, 1e-3);
    Step(3);
    // The ends are compared exactly, so the last step has to deliver the target itself and not a
    // nearly equal sum.
    EXPECT_EQ(g->alpha(), 0.25f);
    EXPECT_EQ(value, 20);
    Tween::ColorTo(g, Color(0, 0.5f, 1, 1), 0.1f);
    Step(6);
    EXPECT_EQ(g->color(), Color(0, 0.5f, 1, 1));
}

TEST_F(TweenTest, KillAllAndKillStopWithoutCompletion) {
    int completions = 0;
    Tween::MoveLocal(go, {1, 0, 0}, 0.1f).OnComplete([&] { ++completions; });
    Tween::Scale(go, {2, 2, 2}, 0.1f).OnComplete([&] { ++completions; });
    TweenHandle other = Tween::Float(Make("O"), 0, 1, 0.1f, [](float) {}).OnComplete([&] { ++completions; });
    // KillAll selects by target: the move and the scale on go stop, while the tween bound to O
    // runs on until its own handle kills it.
    Tween::KillAll(go);
    EXPECT_TRUE(other.IsActive());
    other.Kill();
    EXPECT_FALSE(other.IsActive());
    other.SetDelay(1).OnComplete([&] { ++completions; });  // a dead handle ignores calls
    Step(10);
    EXPECT_EQ(completions, 0);
    // The move was killed before its first step, so it never wrote a position.
    EXPECT_EQ(x(), 0);
}

TEST_F(TweenTest, ATweenMadeByACompletionStartsNextFrame) {
    std::vector<long> secondDoneAt;
    Tween::MoveLocal(go, {1, 0, 0}, 0.1f).OnComplete([&] {
        // The first move ends in frame 6 and the second takes frames 7 to 12. If the new tween
        // were also stepped in the frame that made it, it would end in frame 11.
        Tween::MoveLocal(go, {2, 0, 0}, 0.1f).OnComplete([&] { secondDoneAt.push_back(Time::frameCount()); });
    });
    Step(12);
    EXPECT_EQ(secondDoneAt, std::vector<long>{12});
    EXPECT_EQ(x(), 2);
}

TEST_F(TweenTest, InactiveTargetsStillTween) {
    go->SetActive(false);
    Tween::MoveLocal(go, {100, 0, 0}, 0.1f);
    // Six steps are the full 0.1 s, so being inactive neither pauses nor slows the tween.
    Step(6);
    EXPECT_EQ(x(), 100);
}

TEST(Easing, CurvesStartAtZeroAndEndAtOne) {
    const Ease all[] = {Ease::Linear,   Ease::InQuad,  Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::OutBack, Ease::OutElastic, Ease::OutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5);
        EXPECT_EQ(Evaluate(e, -3), Evaluate(e, 0));  // clamped
        EXPECT_EQ(Evaluate(e, 7), Evaluate(e, 1));
    }
    // By hand: 1 - 0.5² = 0.75, then 2 * 0.25² = 0.125, then 1 - 0.5³ = 0.875.
    EXPECT_FLOAT_EQ(easing::OutQuad(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(easing::InOutQuad(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(easing::OutCubic(0.5f), 0.875f);
    EXPECT_GT(easing::OutBack(0.8f), 1.0f);     // overshoots
    EXPECT_GT(easing::OutElastic(0.1f), 1.0f);  // springs past the end early
    // The first arc of the bounce is 7.5625 * t², and 2.75² is 7.5625, so the curve touches 1
    // exactly where that arc ends.
    EXPECT_FLOAT_EQ(easing::OutBounce(1 / 2.75f), 1.0f);
}

}  // namespace
}  // namespace coretest
