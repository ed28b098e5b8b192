#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/services/Ads.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineImpl.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Platform.h"
#include "engine/services/Preferences.h"
#include "engine/core/Redraw.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {
void UnloadActiveScene();
}

namespace {

Engine* g_engine = nullptr;

void CollectLive(GameObject* go, std::vector<Ref<Component>>& out) {
    if (!go->activeSelf()) return;
    for (auto& c : go->components())
        if (c->live) out.emplace_back(c.get());
    for (GameObject* ch : go->children()) CollectLive(ch, out);
}

void CollectLive(Scene* scene, std::vector<Ref<Component>>& out) {
    out.clear();
    if (!scene) return;
    for (GameObject* r : scene->roots()) CollectLive(r, out);
}

// Game time the last frame left with nothing to draw, animate or start and nothing due: a run
// loop may have slept through it. Events that came in since do not shorten it: they ended the
// wait when they came. Before the first frame there was no wait.
double IdleAllowance(const Engine::Impl& e) {
    if (e.frameCount == 0 || e.drewLastFrame || !e.pendingStart.empty() || !e.pendingDestroy.empty() || !e.pendingDestroyComponents.empty() ||
        !e.pendingLoads.empty() || e.tweens.ActiveCount() > 0)
        return 0;
    const double due = std::min({e.coroutines.NextDue(e.time), e.invokes.NextDue(), e.timers.NextDue()});
    return std::max(0.0, due - e.time);
}

}  // namespace

Engine::Engine(IPlatform& platform) : impl_(std::make_unique<Impl>(platform)) {
    if (g_engine) {
        std::fprintf(stderr, "engine: a second Engine was created while one is running\n");
        std::abort();
    }
    g_engine = this;
    Redraw::Mark();
    if (!SceneManager::activeScene()) SceneManager::LoadScene("");
}

Engine::~Engine() {
    detail::UnloadActiveScene();
    impl_->coroutines.Clear();
    impl_->invokes.Clear();
    impl_->timers.Clear();
    impl_->tweens.Clear();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) {
        std::fprintf(stderr, "engine: Engine::Get() called with no engine running\n");
        std::abort();
    }
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

IPlatform& Engine::platform() { return impl_->platform; }
CoroutineScheduler& Engine::coroutines() { return impl_->coroutines; }
InvokeScheduler& Engine::invokes() { return impl_->invokes; }
TweenManager& Engine::tweens() { return impl_->tweens; }
TimerManager& Engine::timers() { return impl_->timers; }
InputQueue& Engine::input() { return impl_->input; }

void Engine::Frame(double dt) {
    Impl& e = *impl_;
    if (e.inFrame) {
        Debug::LogError("Engine::Frame called from inside a frame; ignored");
        return;
    }
    if (!(dt > 0)) dt = 0;  // also NaN
    // A run loop that slept because nothing was due loses none of that time; a stall on top of
    // it counts like any other.
    dt = std::min(dt, Engine::kMaxFrame + IdleAllowance(e));
    e.inFrame = true;
    e.time += dt;
    e.deltaTime = static_cast<float>(dt);
    ++e.frameCount;

    // 1 input
    e.step = 1;
    e.input.BeginFrame();
    auto pointerEvents = e.input.TakePointerEvents();
    if (!pointerEvents.empty()) {
        for (const PointerInput& ev : pointerEvents) {
            // Looked up per event: a handler may disable or replace the event system.
            if (EventSystem* es = EventSystem::current()) es->Process(ev);
        }
    }

    // 2 Start, in creation order, of everything that became live since the last Start step
    e.step = 2;
    if (!e.pendingStart.empty()) {
        e.startBatch.clear();
        e.startBatch.swap(e.pendingStart);
        std::stable_sort(e.startBatch.begin(), e.startBatch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            const Component* ca = a.get();
            const Component* cb = b.get();
            return (ca ? ca->creationOrder : 0) < (cb ? cb->creationOrder : 0);
        });
        for (auto& r : e.startBatch) {
            Component* c = r.get();
            if (!c || c->started || !c->live) continue;
            c->started = true;
            c->Start();
        }
        e.startBatch.clear();
    }

    // 3 canvas layout, then Update
    e.step = 3;
    CollectLive(SceneManager::activeScene(), e.liveScratch);
    for (auto& r : e.liveScratch) {
        Component* c = r.get();
        if (c && c->isCanvas && c->live) static_cast<Canvas*>(c)->Layout();
    }
    for (auto& r : e.liveScratch) {
        Component* c = r.get();
        if (c && c->started && c->live) c->Update();
    }

    // 4 sequences waiting for seconds or the next frame
    e.step = 4;
    e.coroutines.RunFrameStep(e.time, e.frameCount);

    // 5 delayed and repeating calls, timers, ad callbacks
    e.step = 5;
    e.invokes.Run(e.time, e.frameCount);
    e.timers.Run(e.time, e.frameCount);
    e.platform.ads().Poll();

    // 6 tweens
    e.step = 6;
    e.tweens.Run(e.time);

    // 7 render, when the picture may have changed. Components that went live since step 3
    // have not started yet, so the walk of step 3 serves OnGUI too.
    e.step = 7;
    GUI::BeginFrame();
    for (auto& r : e.liveScratch) {
        Component* c = r.get();
        if (c && c->started && c->live) c->OnGUI();
    }
    e.liveScratch.clear();
    const bool labels = !GUI::labels().empty();
    if (labels || e.labelsLastFrame) Redraw::Mark();
    e.labelsLastFrame = labels;
    e.drewLastFrame = false;
    if (Redraw::pending()) {
        Redraw::Clear();
        if (Scene* s = SceneManager::activeScene()) {
            e.platform.Render(*s);
            e.drewLastFrame = true;
        }
    }

    // 8 end-of-frame destruction, then scene loads that are due
    e.step = 8;
    // Hooks may destroy more; those go in this same step. Bounded so a hook that keeps making
    // and destroying objects cannot hang the frame.
    for (int sweep = 0; sweep < 16 && (!e.pendingDestroy.empty() || !e.pendingDestroyComponents.empty()); ++sweep) {
        auto components = std::move(e.pendingDestroyComponents);
        e.pendingDestroyComponents.clear();
        for (auto& r : components)
            if (Component* c = r.get()) detail::DestroyComponentImmediate(c);
        auto objects = std::move(e.pendingDestroy);
        e.pendingDestroy.clear();
        for (auto& r : objects)
            if (GameObject* go = r.get()) detail::DestroyObjectImmediate(go);
    }
    if (!e.pendingLoads.empty()) {
        auto loads = std::move(e.pendingLoads);
        e.pendingLoads.clear();
        for (auto& l : loads) {
            if (e.frameCount >= l.frame) {
                SceneManager::LoadScene(l.name);
                l.op->isDone = true;
            } else {
                e.pendingLoads.push_back(std::move(l));
            }
        }
    }

    // 9 end-of-frame waits
    e.step = 9;
    e.coroutines.RunEndOfFrame(e.frameCount);

    e.step = 0;
    e.inFrame = false;
}

bool Engine::drewLastFrame() const { return impl_->drewLastFrame; }

double Engine::SecondsUntilDue() const {
    const Impl& e = *impl_;
    if (Redraw::pending() || e.drewLastFrame || e.input.busy() || !e.pendingStart.empty() || !e.pendingDestroy.empty() ||
        !e.pendingDestroyComponents.empty() || !e.pendingLoads.empty() || e.tweens.ActiveCount() > 0)
        return 0;
    const double due = std::min({e.coroutines.NextDue(e.time), e.invokes.NextDue(), e.timers.NextDue()});
    return std::max(0.0, due - e.time);
}

bool Engine::SceneLoadPending() const { return !impl_->pendingLoads.empty(); }

bool Engine::FrameWorkPending() const { return !impl_->pendingLoads.empty() || !impl_->pendingStart.empty(); }

void Engine::ApplicationPause(bool paused) {
    // Fingers down when the application leaves are lost: their presses are cancelled, not
    // released where they happened to be.
    if (paused)
        if (EventSystem* es = EventSystem::current()) es->CancelAll();
    std::vector<Ref<Component>> live;
    CollectLive(SceneManager::activeScene(), live);
    for (auto& r : live)
        if (Component* c = r.get(); c && c->live) c->OnApplicationPause(paused);
    impl_->platform.preferences().Save();
    impl_->platform.preferences().Flush();
}

void Engine::ApplicationQuit() {
    std::vector<Ref<Component>> live;
    CollectLive(SceneManager::activeScene(), live);
    for (auto& r : live)
        if (Component* c = r.get(); c && c->live) c->OnApplicationQuit();
    impl_->platform.preferences().Save();
    impl_->platform.preferences().Flush();
}

}  // namespace engine
