// Component lifecycle: Awake / OnEnable / Start / Update / OnDisable / OnDestroy in every path that
// creates, activates, deactivates or destroys components.
#include "../core_fixture.h"

namespace coretest {
namespace {

using namespace engine;

// A small tree: root with recorder A, child "child" with recorder B. Notes "built" from inside
// the build, so the log shows that waking waits for the build to return.
const Template kPair{"Prefabs/Pair", [](GameObject& root) {
                         root.AddComponent<Recorder>("A");
                         GameObject* child = CreateObject("child", &root);
                         child->AddComponent<Recorder>("B");
                         Note("built");
                     }};

// Components are added root, child, root: Awake follows the tree, Start the order of creation.
const Template kOrder{"Prefabs/Order", [](GameObject& root) {
                          // The expected log shows three different orders for this tree: Awake
                          // runs R1 R3 R2, Start runs R1 R2 R3 and Update runs R1 R3 R2. Adding R3
                          // after the child is what tells them apart.
                          root.AddComponent<Recorder>("R1");
                          CreateObject("c", &root)->AddComponent<Recorder>("R2");
                          root.AddComponent<Recorder>("R3");
                      }};

// Makes a recorder "X" in its first Update; destroys it in the same frame when `destroyToo`.
class Spawner : public Component {
public:
    explicit Spawner(bool destroyToo) : destroyToo_(destroyToo) {}
    void Update() override {
        // One X per spawner: without the flag each later frame would add another and lengthen the
        // log.
        if (done_) return;
        done_ = true;
        GameObject* x = CreateObject("X");
        x->AddComponent<Recorder>("X");
        // Destroy only marks X, so X still wakes and is enabled before it goes at the end of the
        // frame.
        if (destroyToo_) Destroy(x);
    }

private:
    bool destroyToo_;
    bool done_ = false;
};

class LifecycleTest : public CoreTest {};

// One case of the table: the steps to run and the whole log they must leave. A bar in the log is
// written by StepMarked before its frame, so whatever follows a bar belongs to that frame or to
// the calls made after it.
struct Scenario {
    const char* name;
    std::function<void(LifecycleTest&)> run;
    const char* expected;
};

TEST_F(LifecycleTest, HooksRunInOrderInEveryScenario) {
    const Scenario scenarios[] = {
        {"instantiate on an active parent",
         [](LifecycleTest& t) {
             // Waking is finished before Instantiate returns, but Start waits for the next frame,
             // where both Starts come before the first Update.
             Instantiate(kPair);
             Note("returned");
             t.StepMarked();
             t.StepMarked();
         },
         "built A.Awake A.OnEnable B.Awake B.OnEnable returned | A.Start B.Start A.Update B.Update | A.Update B.Update"},
        {"instantiate under an inactive parent, then activate",
         [](LifecycleTest& t) {
             GameObject* p = t.Make("P");
             p->SetActive(false);
             // The build runs even under an inactive parent, yet no hook does. The frame stepped
             // next stays empty, and Awake comes only with the activation.
             Instantiate(kPair, p);
             Note("made");
             t.StepMarked();
             p->SetActive(true);
             t.StepMarked();
         },
         "built made | A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start A.Update B.Update"},
        {"deactivate and reactivate",
         [](LifecycleTest& t) {
             GameObject* go = t.Make("G");
             go->AddComponent<Recorder>("A");
             t.StepMarked();
             // OnDisable runs inside this call, ahead of the next bar. After reactivation only
             // OnEnable is repeated; Awake and Start have had their one run.
             go->SetActive(false);
             t.StepMarked();
             go->SetActive(true);
             t.StepMarked();
         },
         "A.Awake A.OnEnable | A.Start A.Update A.OnDisable | A.OnEnable | A.Update"},
        {"activation reaches newly active descendants, parents first",
         [](LifecycleTest& t) {
             GameObject* p = t.Make("P");
             p->SetActive(false);
             GameObject* c = t.Make("C", p);
             GameObject* d = t.Make("D", c);
             GameObject* e = t.Make("E", c);
             // D is switched off itself, so activating P must pass it by, and no D entry may
             // appear in the log.
             d->SetActive(false);
             // The recorders are added from the leaves up, against the order of the tree. The
             // expected P, C, E therefore proves that waking follows the hierarchy and not the
             // order of creation.
             e->AddComponent<Recorder>("E");
             d->AddComponent<Recorder>("D");
             c->AddComponent<Recorder>("C");
             p->AddComponent<Recorder>("P");
             Note("made");
             p->SetActive(true);
             Note("|");
             p->SetActive(false);
         },
         "made P.Awake P.OnEnable C.Awake C.OnEnable E.Awake E.OnEnable | P.OnDisable C.OnDisable E.OnDisable"},
        {"disable and enable a component",
         [](LifecycleTest& t) {
             auto* a = t.Make("G")->AddComponent<Recorder>("A");
             t.StepMarked();
             // Disabling the component alone gives the same log as deactivating its object: no
             // second Awake or Start.
             a->SetEnabled(false);
             t.StepMarked();
             a->SetEnabled(true);
             t.StepMarked();
         },
         "A.Awake A.OnEnable | A.Start A.Update A.OnDisable | A.OnEnable | A.Update"},
        {"disabled before its first frame: Start waits until enabled",
         [](LifecycleTest& t) {
             auto* a = t.Make("G")->AddComponent<Recorder>("A");
             // Awake and OnEnable have already run inside AddComponent. Start is still owed, and
             // it is paid in the first frame that finds the component enabled, just before Update.
             a->SetEnabled(false);
             t.StepMarked();
             a->SetEnabled(true);
             t.StepMarked();
         },
         "A.Awake A.OnEnable A.OnDisable | A.OnEnable | A.Start A.Update"},
        {"Destroy removes at the end of the frame",
         [](LifecycleTest& t) {
             GameObject* go = t.Make("G");
             go->AddComponent<Recorder>("A");
             t.StepMarked();
             // The mark is set between frames, so the object still gets one full Update before
             // OnDisable and OnDestroy close that frame. The last frame is empty.
             Destroy(go);
             Note("marked");
             t.StepMarked();
             t.StepMarked();
         },
         "A.Awake A.OnEnable | A.Start A.Update marked | A.Update A.OnDisable A.OnDestroy |"},
        {"Destroy of one component leaves the others",
         [](LifecycleTest& t) {
             GameObject* go = t.Make("G");
             auto* a = go->AddComponent<Recorder>("A");
             go->AddComponent<Recorder>("B");
             t.StepMarked();
             // A still updates in the next frame, and B updates too before A is taken down; the
             // frame after that holds B alone.
             Destroy(a);
             t.StepMarked();
             t.StepMarked();
         },
         "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start A.Update B.Update | A.Update B.Update "
         "A.OnDisable A.OnDestroy | B.Update"},
        {"created and destroyed in the same frame",
         [](LifecycleTest& t) {
             // X is woken and removed within one frame, so it never reaches Start or Update, and
             // the second frame is empty.
             t.Make("S")->AddComponent<Spawner>(true);
             t.StepMarked();
             t.StepMarked();
         },
         "| X.Awake X.OnEnable X.OnDisable X.OnDestroy |"},
        {"created during Update starts in the next frame",
         [](LifecycleTest& t) {
             // X wakes at once inside the spawner's Update, but its Start and first Update wait
             // for the following frame.
             t.Make("S")->AddComponent<Spawner>(false);
             t.StepMarked();
             t.StepMarked();
         },
         "| X.Awake X.OnEnable | X.Start X.Update"},
        {"Start follows creation order across a template",
         [](LifecycleTest& t) {
             Instantiate(kOrder);
             // One frame is enough to show all of the Starts in creation order, followed by the
             // Updates in tree order.
             t.StepMarked();
         },
         "R1.Awake R1.OnEnable R3.Awake R3.OnEnable R2.Awake R2.OnEnable | R1.Start R2.Start R3.Start "
         "R1.Update R3.Update R2.Update"},
        {"DestroyImmediate: the whole subtree, parents first, at once",
         [](LifecycleTest& t) {
             GameObject* root = Instantiate(kPair);
             t.StepMarked();
             // The subtree is walked twice: every OnDisable comes first, then every OnDestroy. All
             // of it is logged before "returned", so nothing is left for the frame that follows.
             DestroyImmediate(root);
             Note("returned");
             t.StepMarked();
         },
         "built A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start A.Update B.Update "
         "A.OnDisable B.OnDisable A.OnDestroy B.OnDestroy returned |"},
        {"never active: destroyed without any hook",
         [](LifecycleTest& t) {
             GameObject* p = t.Make("P");
             p->SetActive(false);
             Instantiate(kPair, p);
             // Components that never woke have nothing to undo, so neither OnDisable nor OnDestroy
             // is called.
             DestroyImmediate(p);
             t.StepMarked();
         },
         "built |"},
        {"re-parenting under an inactive object deactivates",
         [](LifecycleTest& t) {
             GameObject* hidden = t.Make("H");
             hidden->SetActive(false);
             GameObject* go = t.Make("G");
             go->AddComponent<Recorder>("A");
             // The object's own flag stays on; the hidden parent alone makes it inactive. Moving
             // it back to the root therefore enables it again without a second Awake.
             go->SetParent(hidden);
             Note("|");
             go->SetParent(nullptr);
         },
         "A.Awake A.OnEnable A.OnDisable | A.OnEnable"},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Each case needs a fresh start, since the comparison covers the entire log and leftover
        // objects would add their own entries.
        Restart();
        s.run(*this);
        EXPECT_EQ(Log(), s.expected);
    }
}

TEST_F(LifecycleTest, EngineShutdownTearsTheSceneDown) {
    Instantiate(kPair);
    Step();
    // Drops the entries for waking and the first frame, leaving only what the teardown writes.
    Log().clear();
    // Nothing was destroyed by hand, so the hooks expected below come from the engine's own end,
    // in the same two passes as DestroyImmediate.
    engine_.reset();
    EXPECT_EQ(Log(), "A.OnDisable B.OnDisable A.OnDestroy B.OnDestroy");
    EXPECT_FALSE(Engine::Exists());
    engine_ = std::make_unique<Engine>(platform);  // TearDown expects one
}

// Hooks that change the hierarchy while a list is walked: the walk neither crashes nor repeats.
class Sweeper : public Component {
public:
    // Held as Ref and not as plain pointers, because Update runs again in the second frame, when
    // the victim is already gone.
    std::vector<Ref<GameObject>> victims;
    void Update() override {
        for (auto& v : victims) DestroyImmediate(v.get());
    }
};

TEST_F(LifecycleTest, DestroyingOthersDuringUpdateKeepsTheWalkStable) {
    // A is made first, so its sweeper updates ahead of B and C and removes B while the walk still
    // has both to visit.
    GameObject* a = Make("A");
    auto* sweeper = a->AddComponent<Sweeper>();
    GameObject* b = Make("B");
    b->AddComponent<Recorder>("B");
    GameObject* c = Make("C");
    c->AddComponent<Recorder>("C");
    sweeper->victims = {b};
    Step();
    // The first frame also holds Starts and B's teardown; only the frame after it is compared.
    Log().clear();
    Step();
    // C is updated exactly once: removing B neither skips its neighbour nor visits it twice.
    EXPECT_EQ(Log(), "C.Update");
    // A and C remain as roots.
    EXPECT_EQ(scene().roots().size(), 2u);
}

}  // namespace
}  // namespace coretest
