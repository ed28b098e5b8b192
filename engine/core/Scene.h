#pragma once
// A loaded scene: owns its root objects and, through them, every object and component.
// Also the free functions game code uses to make, find and remove objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& roots() const { return roots_; }

    // New empty object under parent (null = scene root), active, at the end of the siblings.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds the template under parent. Awake/OnEnable run for the whole tree before it returns
    // (when the parent is active in the hierarchy); Start runs at the next Start step.
    GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);

    // Depth-first over all objects in scene order (roots in order, children in sibling order).
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    // --- engine internals ---
    void AdoptRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    std::vector<std::unique_ptr<GameObject>>& storage() { return storage_; }
    // Frees an object and its subtree (hooks already ran) and unlinks it from its parent.
    void DeleteTree(GameObject* go);
    // Destroys every object at once (OnDisable / OnDestroy run).
    void Unload();
    int objectCount() const { return static_cast<int>(storage_.size()); }

private:
    std::string name_;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> storage_;
};

// --- operations on the loaded scene (the active one) ---
GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);
// By registered path; null and an error log line when the path is unknown.
GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
// Marks for removal at the end of the frame (after render, before end-of-frame waits resume).
// Until then the object can still be read and found.
void Destroy(GameObject* go);
void Destroy(Component* c);  // removes only the component, at the end of the frame
// Removes at once: OnDisable/OnDestroy run now (whole subtree, parents first), Refs read null on
// return.
void DestroyImmediate(GameObject* go);
void DestroyImmediate(Component* c);
// First object of that exact name on an active object, scene order; null if none.
GameObject* FindObject(const std::string& name);

namespace detail {
// Components (enabled or not) of objects active in the hierarchy, in scene order; stops when fn
// returns false. fn must not destroy objects at once (DestroyImmediate).
void ForEachActiveComponent(const std::function<bool(Component&)>& fn);
}

// First component of type T on an active object of the loaded scenes, in scene order, or null.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    detail::ForEachActiveComponent([&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) { found = t; return false; }
        return true;
    });
    return found;
}

}  // namespace engine
