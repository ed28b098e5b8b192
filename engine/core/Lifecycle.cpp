/*
 * Decides when component hooks run. Activation, attachment and destruction first change flags,
 * then call SyncComponent, which compares the wanted state from ShouldBeLive with the live flag
 * and runs the hooks that close the gap. A hook may free the component or its object, so Ref
 * handles are checked again after hooks. Between BeginBuild and EndBuild new components are only
 * collected, and they wake when the outermost build ends.
 */
#include "engine/core/Lifecycle.h"

#include "engine/ui/Canvas.h"
#include "engine/core/Component.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::detail {

namespace {

// Engine::Frame sorts Start calls by this number. The first component gets 1, leaving 0 for
// references that have died.
uint64_t g_creationCounter = 0;
int g_buildDepth = 0;
std::vector<Ref<Component>> g_deferred;

bool ShouldBeLive(const Component& c) {
    const GameObject* go = c.gameObject();
    return go && !c.deferWake && !c.destroying && c.enabled() && !go->destroying() && go->activeInHierarchy();
}

void StopSequences(Component* c) {
    if (c->runningSequences > 0 && Engine::Exists()) Engine::Get().coroutines().StopOwner(c);
}

void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (GameObject* ch : go->children()) CollectTree(ch, out);
}

// After objects or components were freed: drop what the schedulers held for them.
void PurgeSchedulers() {
    if (!Engine::Exists()) return;
    Engine& e = Engine::Get();
    e.coroutines().PurgeDead();
    e.invokes().PurgeDead();
    e.timers().PurgeDead();
    e.tweens().PurgeDead();
}

}  // namespace

void SyncComponent(Component* c) {
    if (ShouldBeLive(*c)) {
        if (c->live) return;
        Ref<Component> ref(c);
        if (!c->awoken) {
            // Set before the call, so a nested sync from inside Awake does not run it again.
            c->awoken = true;
            c->Awake();
            // Awake may have freed the component, switched it off, or made it live through a
            // nested sync that already ran OnEnable.
            if (!ref || c->live || !ShouldBeLive(*c)) return;
        }
        c->live = true;
        // Toggling before the Start step can queue a component twice; Engine::Frame skips entries
        // already started.
        if (!c->started) QueueStart(c);
        c->OnEnable();
    } else {
        if (!c->live) return;
        Ref<Component> ref(c);
        c->live = false;
        c->OnDisable();
        if (ref) StopSequences(c);
    }
}

void SyncTree(GameObject* go) {
    Ref<GameObject> ref(go);
    // Indexes, not iterators: hooks may add components or children while we walk.
    for (size_t i = 0; ref && i < go->components().size(); ++i) SyncComponent(go->components()[i].get());
    for (size_t i = 0; ref && i < go->children().size(); ++i) SyncTree(go->children()[i]);
}

void OnComponentAttached(Component* c) {
    c->creationOrder = ++g_creationCounter;
    // Stored once so that each frame's layout pass can test a flag instead of casting dynamically.
    c->isCanvas = dynamic_cast<Canvas*>(c) != nullptr;
    if (g_buildDepth > 0) {
        c->deferWake = true;
        g_deferred.push_back(c);
        return;
    }
    SyncComponent(c);
}

void BeginBuild() { ++g_buildDepth; }

void EndBuild(const std::vector<GameObject*>& trees) {
    if (--g_buildDepth > 0) return;
    std::vector<Ref<Component>> deferred;
    // Emptied before any hook runs, so a build begun by a hook collects into a fresh list.
    deferred.swap(g_deferred);
    for (auto& r : deferred)
        if (Component* c = r.get()) c->deferWake = false;
    std::vector<Ref<GameObject>> roots(trees.begin(), trees.end());
    for (auto& r : roots)
        if (GameObject* go = r.get()) SyncTree(go);
    // Components added during the build outside these trees.
    for (auto& r : deferred)
        if (Component* c = r.get()) SyncComponent(c);
}

void QueueStart(Component* c) {
    if (Engine::Exists()) Engine::Get().impl().pendingStart.push_back(c);
}

void DestroyObjectImmediate(GameObject* go) {
    if (!go || go->destroying()) return;
    Ref<GameObject> ref(go);
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    // Marking the whole tree first makes ShouldBeLive false for all of it, and a hook that
    // destroys an object inside it returns early.
    for (GameObject* o : tree) o->SetDestroying();

    SyncTree(go);  // OnDisable, parents first
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o) continue;
        for (size_t i = 0; r && i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (c->destroying) continue;
            // Set before the hook so OnDestroy cannot run twice; components that never woke get no
            // OnDestroy.
            c->destroying = true;
            if (c->awoken) c->OnDestroy();
        }
    }
    if (!ref) return;  // a hook destroyed an ancestor, which freed this tree too
    if (Engine::Exists()) {
        Engine& e = Engine::Get();
        for (auto& r : refs) {
            GameObject* o = r.get();
            if (!o) continue;
            for (auto& c : o->components()) {
                if (c->runningSequences > 0) e.coroutines().StopOwner(c.get());
            }
        }
    }
    go->scene()->DeleteTree(go);
    // Comes after the deletion, because the schedulers drop entries whose owners are already dead.
    PurgeSchedulers();
}

void DestroyComponentImmediate(Component* c) {
    if (!c || c->destroying) return;
    Ref<Component> ref(c);
    // With this flag set, the sync below can only disable the component, never wake it.
    c->destroying = true;
    SyncComponent(c);
    if (!ref) return;
    if (c->awoken) c->OnDestroy();
    if (!ref) return;
    StopSequences(c);
    if (GameObject* go = c->gameObject()) go->DetachComponent(c).reset();
    PurgeSchedulers();
}

}  // namespace engine::detail
