// Timed sequences: waits in game time, stopping with the owner, awaiting another sequence, and
// end-of-frame removal as seen from a sequence.
#include <stdexcept>

#include "../core_fixture.h"

namespace coretest {
namespace {

using namespace engine;

// Sets a flag when destroyed: tells whether a sequence's frame was freed.
struct FrameGuard {
    // Points at a flag in the Runner, which must outlive the sequence because the destructor
    // writes through it.
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

class Runner : public Component {
public:
    std::vector<long> resumedAt;  // frame numbers
    bool freed = false;

    Task WaitSeconds(float s) {
        co_await WaitForSeconds(s);
        resumedAt.push_back(Time::frameCount());
    }
    // The tag is passed by value so that the coroutine frame holds its own copy; a reference could
    // dangle after the first wait.
    Task EveryFrame(std::string tag) {
        // Lives in the coroutine frame. The loop below never ends, so the flag is set only when
        // the frame is destroyed from outside.
        FrameGuard guard{&freed};
        for (;;) {
            Note(tag);
            co_await NextFrame();
        }
    }
    Task HideSelf() {
        FrameGuard guard{&freed};
        Note("a");
        // This stops the very sequence that is running. Its frame cannot be freed in the middle of
        // a step, so the code goes on to the next co_await and is dropped there.
        gameObject()->SetActive(false);
        Note("b");
        co_await NextFrame();
        Note("never");
    }
    Task Inner() {
        Note("inner-start");
        co_await WaitForSeconds(0.1f);
        Note("inner-end");
    }
    Task Outer() {
        // Inner runs up to its first wait inside this call, so its first entry is in the log
        // before Outer starts waiting.
        Coroutine inner = StartCoroutine(Inner());
        co_await inner;
        Note("outer@" + std::to_string(Time::frameCount()));
        co_await inner;  // already ended: goes on at once
        Note("outer-again");
    }
    Task Throws() {
        // Waiting first makes the exception come out of a frame's resume and not out of
        // StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class SequenceTest : public CoreTest {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        runner = Make("R")->AddComponent<Runner>();
    }
};

TEST_F(SequenceTest, WaitForSecondsResumesInTheFirstFrameThatReachesIt) {
    runner->StartCoroutine(runner->WaitSeconds(0.2f));
    // 11 frames reach 0.183 s, short of the 0.2 s asked for.
    Step(11);
    EXPECT_TRUE(runner->resumedAt.empty());
    Step();
    ASSERT_EQ(runner->resumedAt.size(), 1u);
    EXPECT_EQ(runner->resumedAt[0], 12);  // 12 frames of 1/60 s reach 0.2 s
}

TEST_F(SequenceTest, WaitStartsWhenAwaitedNotWhenTheSequenceBegan) {
    // Puts the clock at 0.5 s before the wait begins. Measured from the start of the game, the
    // wait would be over at once; measured from the await, it ends in frame 30 + 30 = 60.
    Step(30);
    runner->StartCoroutine(runner->WaitSeconds(0.5f));
    Step(29);
    EXPECT_TRUE(runner->resumedAt.empty());
    Step();
    EXPECT_EQ(runner->resumedAt, std::vector<long>{60});
}

TEST_F(SequenceTest, FirstStepRunsInsideStartCoroutine) {
    runner->StartCoroutine(runner->EveryFrame("tick"));
    // No frame has run yet, so this entry was written by StartCoroutine itself.
    EXPECT_EQ(Log(), "tick");
    StepMarked();
    StepMarked();
    EXPECT_EQ(Log(), "tick | tick | tick");
}

TEST_F(SequenceTest, HidingTheOwnerStopsAndFreesItsSequences) {
    runner->StartCoroutine(runner->EveryFrame("tick"));
    Step();
    runner->gameObject()->SetActive(false);
    // The sequence is freed within SetActive, before any further frame.
    EXPECT_TRUE(runner->freed);
    Step(3);
    runner->gameObject()->SetActive(true);
    Step(3);
    // One tick comes from the start and one from the single frame before hiding. Showing the
    // object again does not bring the sequence back.
    EXPECT_EQ(Log(), "tick tick");
    EXPECT_EQ(engine_->coroutines().count(), 0);
}

TEST_F(SequenceTest, HidingAnAncestorStopsThem) {
    GameObject* parent = Make("P");
    auto* r = Make("C", parent)->AddComponent<Runner>();
    r->StartCoroutine(r->EveryFrame("tick"));
    // The child's own flag stays on, so what stops the sequence is being inactive in the
    // hierarchy.
    parent->SetActive(false);
    Step(2);
    EXPECT_EQ(Log(), "tick");
    EXPECT_TRUE(r->freed);
}

TEST_F(SequenceTest, DisablingTheComponentStopsThem) {
    runner->StartCoroutine(runner->EveryFrame("tick"));
    // The object itself stays active here; switching off the component is enough.
    runner->SetEnabled(false);
    Step(2);
    EXPECT_EQ(Log(), "tick");
    EXPECT_TRUE(runner->freed);
}

TEST_F(SequenceTest, AStepThatHidesItsOwnObjectRunsToItsNextWait) {
    runner->StartCoroutine(runner->HideSelf());
    EXPECT_EQ(Log(), "a b");
    // Already freed when StartCoroutine returns, since the first step both hid the owner and
    // reached its wait.
    EXPECT_TRUE(runner->freed);
    runner->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(Log(), "a b");
}

TEST_F(SequenceTest, StopCoroutineAndStopAllCoroutines) {
    Coroutine a = runner->StartCoroutine(runner->EveryFrame("a"));
    runner->StartCoroutine(runner->EveryFrame("b"));
    runner->StopCoroutine(a);
    StepMarked();
    runner->StopAllCoroutines();
    StepMarked();
    // Both first steps ran before the stop, hence "a b". After that only b goes on, and the last
    // frame adds nothing behind its bar.
    EXPECT_EQ(Log(), "a b | b |");
    EXPECT_EQ(engine_->coroutines().count(), 0);
}

TEST_F(SequenceTest, StopCoroutineIgnoresSequencesOfOtherComponents) {
    auto* other = Make("O")->AddComponent<Runner>();
    Coroutine c = other->StartCoroutine(other->EveryFrame("o"));
    // The handle is valid but belongs to another component, so the call has no effect and "o"
    // appears again in the next frame.
    runner->StopCoroutine(c);
    Step();
    EXPECT_EQ(Log(), "o o");
}

TEST_F(SequenceTest, AwaitingAnotherSequenceResumesWhenItEnds) {
    runner->StartCoroutine(runner->Outer());
    Step(6);
    // Inner's 0.1 s wait ends in frame 6, and Outer goes on in that same frame. Its second await
    // of the finished sequence does not cost a frame.
    EXPECT_EQ(Log(), "inner-start inner-end outer@6 outer-again");
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectDoesNothing) {
    runner->gameObject()->SetActive(false);
    // Not even the first step runs, and the returned handle tests false.
    Coroutine c = runner->StartCoroutine(runner->EveryFrame("tick"));
    EXPECT_FALSE(c);
    EXPECT_EQ(Log(), "");
}

TEST_F(SequenceTest, AnExceptionIsLoggedAndEndsOnlyThatSequence) {
    runner->StartCoroutine(runner->Throws());
    runner->StartCoroutine(runner->EveryFrame("tick"));
    Step(2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // The exception is thrown in the first of the two frames, yet the other sequence ticks in
    // both, after the tick from its start.
    EXPECT_EQ(Log(), "tick tick tick");
    EXPECT_EQ(engine_->coroutines().count(), 1);
}

// --- frame order and end-of-frame removal ---

class Destroyer : public Component {
public:
    Ref<GameObject> target;
    std::string seen;
    Task Run() {
        co_await NextFrame();
        Destroy(target.get());
        seen += FindObject("T") ? "found " : "gone ";
        seen += target ? "readable " : "null ";
        // Reading through target after Destroy works because the object is only marked, and its
        // parent still lists it.
        seen += target->parent()->childCount() == 1 ? "listed " : "unlisted ";
        // Sequences waiting for the end of the frame resume after the marked objects have been
        // removed, so the lookup now fails within the same frame.
        co_await WaitForEndOfFrame();
        seen += FindObject("T") ? "found" : "gone";
    }
};

TEST_F(SequenceTest, DestroyedObjectIsFoundUntilTheEndOfTheFrame) {
    GameObject* parent = Make("P");
    GameObject* t = Make("T", parent);
    auto* d = Make("D")->AddComponent<Destroyer>();
    d->target = t;
    d->StartCoroutine(d->Run());
    // One frame is enough for both halves: Run was already at its first wait when StartCoroutine
    // returned.
    Step();
    EXPECT_EQ(d->seen, "found readable listed gone");
    EXPECT_FALSE(d->target);
    EXPECT_EQ(parent->childCount(), 0);
}

class FrameOrder : public Component {
public:
    bool destroyedNoted = false;
    void Start() override {
        // Both loops wait before they write, so starting them leaves no entry in the log.
        StartCoroutine(Seq());
        StartCoroutine(Eof());
        Tween::Float(this, 0, 1, 1, [](float) { Note("tween"); });
    }
    void Update() override { Note("update"); }
    void OnGUI() override { Note("gui"); }
    void Call() { Note("invoke"); }
    Task Seq() {
        for (;;) {
            co_await NextFrame();
            Note("seq");
        }
    }
    Task Eof() {
        for (;;) {
            co_await WaitForEndOfFrame();
            Note("eof");
        }
    }
};

class NotesDestroy : public Component {
public:
    void OnDestroy() override { Note("destroyed"); }
};

TEST_F(SequenceTest, AFrameRunsItsStepsInOrder) {
    auto* f = Make("F")->AddComponent<FrameOrder>();
    platform.onRender = [] { Note("render"); };
    Step();  // starts everything
    Log().clear();
    // A delay of 0 still means the next frame's turn for delayed calls, not a call made here.
    f->Invoke(&FrameOrder::Call, 0);
    // Marked before the frame starts but removed near its end, which shows where removal falls
    // among the other steps.
    Destroy(Make("X")->AddComponent<NotesDestroy>()->gameObject());
    Step();
    // Removal comes after drawing, so a marked object lasts through the frame's drawing. The
    // end-of-frame sequences come last and see the scene without it.
    EXPECT_EQ(Log(), "update seq invoke tween gui render destroyed eof");
}

TEST_F(SequenceTest, GameTimeAdvancesByTheClampedFrameDuration) {
    // A frame of 1 s is cut to a third of a second, in the total time as well as in the delta.
    Step(1, 1.0);
    EXPECT_DOUBLE_EQ(Time::time(), 1.0 / 3.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    // A negative duration counts as 0, so time never runs backwards, but the frame itself is still
    // counted.
    Step(1, -1.0);
    EXPECT_DOUBLE_EQ(Time::time(), 1.0 / 3.0);
    EXPECT_EQ(Time::frameCount(), 2);
}

}  // namespace
}  // namespace coretest
