// Templates, scene loading, application events and the input facade.
#include "../core_fixture.h"
#include "engine/services/Application.h"
#include "engine/ui/Input.h"

namespace coretest {
namespace {

using namespace engine;

class SceneTest : public CoreTest {};

class Field : public Component {
public:
    int value = 0;
    // Starts at -1 so that an Awake that never ran differs from one that saw the default 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
};

TEST_F(SceneTest, TemplatesAreFoundByPathAndNameTheirRoot) {
    const Template* t = Templates::Register("Prefabs/Things/Box", [](GameObject& root) {
        root.AddComponent<Field>()->value = 7;  // set before Awake
    });
    EXPECT_EQ(Templates::Find("Prefabs/Things/Box"), t);
    GameObject* parent = Make("P");
    GameObject* box = Instantiate("Prefabs/Things/Box", parent);
    ASSERT_NE(box, nullptr);
    // The root is named after the last part of the path.
    EXPECT_EQ(box->name(), "Box");
    EXPECT_EQ(box->parent(), parent);
    // Reading 7 shows that Awake was held back until the build function had returned; during
    // AddComponent it would have seen 0.
    EXPECT_EQ(box->GetComponent<Field>()->seenInAwake, 7);
}

TEST_F(SceneTest, AnUnknownTemplateLogsAnErrorAndGivesNull) {
    // A failed lookup gives null instead of throwing, and the one error line has to contain the
    // path that was asked for.
    EXPECT_EQ(Instantiate("Prefabs/Nope"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Prefabs/Nope"), std::string::npos);
    EXPECT_EQ(Templates::Find("Prefabs/Nope"), nullptr);
}

TEST_F(SceneTest, NestedTemplatesWakeWhenTheOutermostBuildReturns) {
    const Template* inner = Templates::Register("Inner", [](GameObject& root) {
        root.AddComponent<Recorder>("inner");
        Note("inner-built");
    });
    Templates::Register("Outer", [inner](GameObject& root) {
        root.AddComponent<Recorder>("outer");
        // This runs while the outer build is still going. The inner build function runs at once,
        // but its components wait for the outer one to finish, so that no hook sees a half-built
        // tree.
        Instantiate(*inner, &root);
        Note("outer-built");
    });
    Instantiate("Outer");
    // Waking goes from the parent to the child, and each component gets Awake and OnEnable
    // together before the next one is woken.
    EXPECT_EQ(Log(), "inner-built outer-built outer.Awake outer.OnEnable inner.Awake inner.OnEnable");
}

TEST_F(SceneTest, LoadSceneAsyncSwapsAtTheEndOfTheNextFrame) {
    SceneManager::Register("Next", [](Scene& s) { s.CreateObject("NewThing")->AddComponent<Recorder>("new"); });
    Make("Old")->AddComponent<Recorder>("old");
    // Lets the old object get through its first frame, so that its start-up hooks are cleared from
    // the log below and only the swap is recorded.
    Step();
    Log().clear();
    // This only asks for the load. The old scene gets one more full frame, with update and
    // drawing, before it is removed and the new one is built.
    auto op = SceneManager::LoadSceneAsync("Next");
    EXPECT_FALSE(op->isDone);
    platform.onRender = [] { Note("render"); };
    FindObject("Old")->SetLocalPosition({1, 0, 0});  // a change, so that this frame draws
    Step();
    EXPECT_TRUE(op->isDone);
    // The old scene is torn down before the new one wakes. There is no new.Start yet, because the
    // swap comes at the end of the frame.
    EXPECT_EQ(Log(), "old.Update render old.OnDisable old.OnDestroy new.Awake new.OnEnable");
    EXPECT_EQ(SceneManager::activeScene()->name(), "Next");
    EXPECT_EQ(FindObject("Old"), nullptr);
    EXPECT_NE(FindObject("NewThing"), nullptr);
}

TEST_F(SceneTest, LoadingAnUnknownSceneLogsAndLoadsAnEmptyOne) {
    Make("Old");
    // The load goes ahead despite the unknown name: the old scene is replaced by an empty one that
    // carries the requested name, and one error is logged.
    Scene& s = SceneManager::LoadScene("Missing");
    EXPECT_EQ(s.name(), "Missing");
    EXPECT_TRUE(s.roots().empty());
    EXPECT_EQ(errors.size(), 1u);
}

class AppHooks : public Component {
public:
    void OnApplicationPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnApplicationQuit() override { Note("quit"); }
};

TEST_F(SceneTest, ApplicationEventsReachActiveComponentsThenSave) {
    Make("A")->AddComponent<AppHooks>();
    GameObject* hidden = Make("H");
    hidden->AddComponent<AppHooks>();
    // The hidden object has the same hooks, so any call to it would show up as a doubled entry in
    // the log.
    hidden->SetActive(false);
    engine_->ApplicationPause(true);
    EXPECT_EQ(platform.prefs.saveCount, 1);
    engine_->ApplicationPause(false);
    engine_->ApplicationQuit();
    EXPECT_EQ(Log(), "paused resumed quit");
    // The count was 1 after the pause; the resume and the quit bring it to 3.
    EXPECT_EQ(platform.prefs.saveCount, 3);
}

TEST_F(SceneTest, KeysAreLatchedPerFrame) {
    InputQueue& in = engine_->input();
    // A key change goes into the queue, and Step turns it into the state that Input reports for
    // that frame.
    in.SetKey(KeyCode::Escape, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::F3));
    // With no new key event, the key stays held but its key-down is over: it lasts for exactly one
    // frame.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    in.SetKey(KeyCode::Escape, false);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Pressed and released between two frames: still one key-down.
    in.SetKey(KeyCode::Escape, true);
    in.SetKey(KeyCode::Escape, false);
    // Both changes arrive before this frame. Looking only at the final state would miss the press,
    // so the queue has to remember that it happened.
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(SceneTest, FacadesForwardToThePlatform) {
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(Screen::dpi(), 320);
    // FakePlatform ignores both setters, so the values read back below must be kept on the
    // engine's side.
    Application::SetTargetFrameRate(60);
    Application::SetVSyncCount(0);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::vSyncCount(), 0);
    Step();
    // One frame polls the ad service once; nothing has run a frame earlier in this test.
    EXPECT_EQ(platform.ads_.polls, 1);
}

}  // namespace
}  // namespace coretest
