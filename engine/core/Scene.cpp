/*
 * Owns a scene's objects in one flat storage list, while raw pointers in the roots and children
 * lists give the tree its shape and order. Creation enters an object in both; DeleteTree unlinks
 * the top of a subtree, then frees its objects from storage. Templates are built between
 * BeginBuild and EndBuild, so their components wake together afterwards. The free functions work
 * on the given parent's scene or the active one, and Destroy only queues its target while an
 * engine exists.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

// Lists a parent before its children, an order DeleteTree relies on when it walks the result
// backwards.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (GameObject* ch : go->children()) CollectTree(ch, out);
}

void CollectRefs(const GameObject* go, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(const_cast<GameObject*>(go));
    for (GameObject* ch : go->children()) CollectRefs(ch, out);
}

// "ui/Panel" gives "Panel"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An inactive object hides its whole subtree, so checking activeSelf on the way down amounts to
// testing the entire chain of ancestors.
GameObject* FindActive(GameObject* go, const std::string& name) {
    if (!go->activeSelf()) return nullptr;
    if (go->name() == name) return go;
    for (size_t i = 0; i < go->children().size(); ++i)
        if (GameObject* f = FindActive(go->children()[i], name)) return f;
    return nullptr;
}

// False means fn asked to stop, and it passes up through each level to end the whole walk; an
// inactive subtree returns true so that its siblings are still visited. The loops use indices and
// read the size again at each step, because fn may make the lists grow.
bool WalkActiveComponents(GameObject* go, const std::function<bool(Component&)>& fn) {
    if (!go->activeSelf()) return true;
    for (size_t i = 0; i < go->components().size(); ++i)
        if (!fn(*go->components()[i])) return false;
    for (size_t i = 0; i < go->children().size(); ++i)
        if (!WalkActiveComponents(go->children()[i], fn)) return false;
    return true;
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { Unload(); }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    // The parent's own scene must do the work, or the object would be stored in one scene and
    // linked into another's tree.
    if (parent && parent->scene() != this) return parent->scene()->CreateObject(std::move(name), parent);
    auto owned = std::make_unique<GameObject>(this, std::move(name));
    GameObject* go = owned.get();
    // Must equal the object's position in storage_; DeleteTree uses it to find the owner without a
    // search.
    go->storageIndex_ = storage_.size();
    storage_.push_back(std::move(owned));
    if (parent) {
        go->parent_ = parent;
        parent->children_.push_back(go);
    } else {
        roots_.push_back(go);
    }
    return go;
}

GameObject* Scene::Instantiate(const Template& tpl, GameObject* parent) {
    detail::BeginBuild();
    GameObject* root = CreateObject(LastSegment(tpl.path), parent);
    // The build or the hooks that run at its end may destroy the root, so it is held weakly and
    // the caller then gets null.
    Ref<GameObject> ref(root);
    try {
        if (tpl.build) tpl.build(*root);
    } catch (...) {
        detail::EndBuild({ref.get()});  // later builds must not stay deferred
        throw;
    }
    detail::EndBuild({ref.get()});
    return ref.get();
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    // Refs, so that fn may create or destroy objects while we walk.
    std::vector<Ref<GameObject>> all;
    all.reserve(storage_.size());
    // The list is complete before fn first runs: objects created during the walk are not visited,
    // and those destroyed before their turn are skipped.
    for (GameObject* r : roots_) CollectRefs(r, all);
    for (auto& r : all)
        if (GameObject* go = r.get()) fn(*go);
}

void Scene::AdoptRoot(GameObject* go) {
    // Adopting an object that is already a root changes nothing, so it keeps its place and is not
    // listed twice.
    if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) { roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end()); }

void Scene::DeleteTree(GameObject* go) {
    Redraw::Mark();
    // Unlinking comes first, so that no surviving list points at the freed object.
    if (GameObject* p = go->parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go), sib.end());
        go->parent_ = nullptr;
    } else {
        RemoveRoot(go);
    }
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    // Backwards, descendants are freed before their ancestors.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        const size_t idx = o->storageIndex_;
        if (idx >= storage_.size() || storage_[idx].get() != o) continue;  // not ours
        // Filling the gap with the last element avoids shifting the rest. With five objects,
        // removing index 1 moves the one at 4 to 1 and updates its storageIndex_. Storage order is
        // therefore not creation order; scene order comes from roots_ and the children lists.
        if (idx != storage_.size() - 1) {
            std::swap(storage_[idx], storage_.back());
            storage_[idx]->storageIndex_ = idx;
        }
        storage_.pop_back();
    }
}

void Scene::Unload() {
    // Hooks may create objects while the scene goes; a bounded number of sweeps ends it.
    for (int sweep = 0; sweep < 8 && !storage_.empty(); ++sweep) {
        // A copy made of Refs, since destroying one root can change roots_ or take other roots
        // with it.
        std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
        for (auto& r : roots)
            if (GameObject* go = r.get()) detail::DestroyObjectImmediate(go);
    }
    // Objects that remain after the eighth sweep are freed here without passing through
    // DestroyObjectImmediate.
    roots_.clear();
    storage_.clear();
}

// --- free functions on the loaded scene ---

GameObject* CreateObject(std::string name, GameObject* parent) {
    Scene* s = parent ? parent->scene() : SceneManager::activeScene();
    if (!s) {
        Debug::LogError("CreateObject: no scene is loaded");
        return nullptr;
    }
    return s->CreateObject(std::move(name), parent);
}

GameObject* Instantiate(const Template& tpl, GameObject* parent) {
    Scene* s = parent ? parent->scene() : SceneManager::activeScene();
    if (!s) {
        Debug::LogError("Instantiate: no scene is loaded");
        return nullptr;
    }
    return s->Instantiate(tpl, parent);
}

GameObject* Instantiate(const std::string& templatePath, GameObject* parent) {
    const Template* tpl = Templates::Find(templatePath);
    if (!tpl) {
        Debug::LogError("Instantiate: unknown template \"" + templatePath + "\"");
        return nullptr;
    }
    return Instantiate(*tpl, parent);
}

void Destroy(GameObject* go) {
    // A second call for the same object returns here, so it enters the queue only once.
    if (!go || go->markedForDestroy() || go->destroying()) return;
    // Without an engine there is no frame end to empty the queue, so the object goes at once.
    if (!Engine::Exists()) {
        detail::DestroyObjectImmediate(go);
        return;
    }
    go->MarkForDestroy();
    Engine::Get().impl().pendingDestroy.push_back(go);
}

void Destroy(Component* c) {
    if (!c || c->markedForDestroy || c->destroying) return;
    if (!Engine::Exists()) {
        detail::DestroyComponentImmediate(c);
        return;
    }
    c->markedForDestroy = true;
    Engine::Get().impl().pendingDestroyComponents.push_back(c);
}

void DestroyImmediate(GameObject* go) { detail::DestroyObjectImmediate(go); }

void DestroyImmediate(Component* c) { detail::DestroyComponentImmediate(c); }

GameObject* FindObject(const std::string& name) {
    Scene* s = SceneManager::activeScene();
    if (!s) return nullptr;
    for (size_t i = 0; i < s->roots().size(); ++i)
        if (GameObject* f = FindActive(s->roots()[i], name)) return f;
    return nullptr;
}

namespace detail {
void ForEachActiveComponent(const std::function<bool(Component&)>& fn) {
    Scene* s = SceneManager::activeScene();
    if (!s) return;
    for (size_t i = 0; i < s->roots().size(); ++i)
        if (!WalkActiveComponents(s->roots()[i], fn)) return;
}
}  // namespace detail

}  // namespace engine
