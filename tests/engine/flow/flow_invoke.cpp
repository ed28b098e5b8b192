// Delayed and repeating calls of a member step, and Timers, in game time.
#include "../core_fixture.h"
#include "engine/flow/Timer.h"

namespace coretest {
namespace {

using namespace engine;

class Ticker : public Component {
public:
    int ticks = 0;
    int once = 0;
    void Tick() { ++ticks; }
    void Once() { ++once; }
};

class InvokeTest : public CoreTest {
protected:
    Ticker* t = nullptr;
    void SetUp() override {
        // Creates the engine and its scene, without which Make below has nowhere to put the
        // object.
        CoreTest::SetUp();
        t = Make("T")->AddComponent<Ticker>();
    }
};

TEST_F(InvokeTest, ARepeatingCallAtATenthTicks600TimesIn60Seconds) {
    t->InvokeRepeating(&Ticker::Tick, 0.1f, 0.1f);
    // 3600 frames make 60 s, so the 600th call falls due in the very last frame. Rounding that
    // builds up in the period or in the frame times would lose it.
    Step(3600);
    EXPECT_EQ(t->ticks, 600);
    EXPECT_TRUE(t->IsInvoking(&Ticker::Tick));
}

TEST_F(InvokeTest, AfterLongFramesTheCountCatchesUp) {
    t->InvokeRepeating(&Ticker::Tick, 0.1f, 0.1f);
    // These frames cover 1 s, in which ten calls fall due, but each frame runs just one and the
    // rest stay owed.
    Step(3, 1.0 / 3.0);  // one call per frame at most
    EXPECT_EQ(t->ticks, 3);
    Step(60);  // game time 2 s
    // At 2 s twenty calls have fallen due. The seven owed and the ten new ones fit into 60 frames
    // at one per frame.
    EXPECT_EQ(t->ticks, 20);
}

TEST_F(InvokeTest, InvokeRunsOnceAtItsDelay) {
    t->Invoke(&Ticker::Once, 0.5f);
    EXPECT_TRUE(t->IsInvoking(&Ticker::Once));
    EXPECT_FALSE(t->IsInvoking(&Ticker::Tick));
    // 29 frames reach 0.483 s, just short of the delay; the next one reaches 0.5 s.
    Step(29);
    EXPECT_EQ(t->once, 0);
    Step();
    EXPECT_EQ(t->once, 1);
    EXPECT_FALSE(t->IsInvoking(&Ticker::Once));
    Step(60);
    EXPECT_EQ(t->once, 1);
}

TEST_F(InvokeTest, CancelInvokeByNameOrAll) {
    t->InvokeRepeating(&Ticker::Tick, 0, 0.1f);
    t->Invoke(&Ticker::Once, 0.2f);
    // With a delay of 0 the first tick runs in this frame. The next would come 0.1 s later, after
    // the cancel, so the count stays at 1.
    Step();
    t->CancelInvoke(&Ticker::Tick);
    EXPECT_FALSE(t->IsInvoking(&Ticker::Tick));
    EXPECT_TRUE(t->IsInvoking(&Ticker::Once));
    // Without an argument it cancels everything this component has pending, here the call due at
    // 0.2 s.
    t->CancelInvoke();
    Step(60);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_EQ(t->once, 0);
}

TEST_F(InvokeTest, CallsAreCancelledWhenTheComponentIsDestroyedButNotWhenHidden) {
    t->InvokeRepeating(&Ticker::Tick, 0.1f, 0.1f);
    t->gameObject()->SetActive(false);
    // Six frames make 0.1 s, and the call runs although the object is inactive. Sequences differ:
    // hiding their owner stops them.
    Step(6);
    EXPECT_EQ(t->ticks, 1);
    Ref<Ticker> ref(t);
    Destroy(t);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine_->invokes().count(), 0);
    Step(60);  // would crash if a call survived its component
}

TEST_F(InvokeTest, ANonPositivePeriodIsRefused) {
    // A period of 0 would never move the next due time forward, so nothing is scheduled and one
    // error is logged.
    t->InvokeRepeating(&Ticker::Tick, 0, 0);
    EXPECT_FALSE(t->IsInvoking(&Ticker::Tick));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(InvokeTest, TimersAfterEveryAndCancel) {
    int after = 0, every = 0;
    uint64_t a = Timers::After(t, 0.2f, [&] { ++after; });
    uint64_t e = Timers::Every(t, 0.1f, [&] { ++every; });
    EXPECT_TRUE(Timers::IsPending(a));
    // 12 frames make 0.2 s: the single timer has fired and is no longer pending, and the repeating
    // one has fired at 0.1 and 0.2 s.
    Step(12);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(Timers::IsPending(a));
    EXPECT_EQ(every, 2);
    Step(588);  // 10 s in all
    EXPECT_EQ(every, 100);
    Timers::Cancel(e);
    EXPECT_FALSE(Timers::IsPending(e));
    Step(60);
    EXPECT_EQ(every, 100);
}

TEST_F(InvokeTest, TimersDieWithTheirOwner) {
    int fired = 0;
    uint64_t id = Timers::Every(t, 0.1f, [&] { ++fired; });
    // The timer belongs to the component, so destroying its object ends the timer at once, without
    // waiting for a frame.
    DestroyImmediate(t->gameObject());
    EXPECT_FALSE(Timers::IsPending(id));
    Step(30);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace coretest
