#pragma once
// A scene object: name, parent, ordered children (sibling order is draw order, later on top),
// local transform and rectangle, active flag and components. The Scene owns every GameObject.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Redraw.h"

namespace engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    // Objects are made through Scene::CreateObject / Instantiate, never directly by game code.
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Scene* scene() const { return scene_; }

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const { return children_.at(i); }
    // Re-parents (null = scene root). With worldPositionStays the object keeps its world position
    // and scale; otherwise its local values are kept. Activation follows the new parent.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int GetSiblingIndex() const;
    // Depth-first search below this object (not including it) by exact name.
    GameObject* FindChild(const std::string& childName, bool includeInactive = true) const;

    // --- activation ---
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Runs OnEnable / OnDisable on every component of every object whose activeInHierarchy changes
    // (parents first); Awake first for components that never woke.
    void SetActive(bool value);

    // --- transform (no rotation) ---
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { Assign(localPosition_, p); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { Assign(localScale_, s); }
    // The rectangle's size in local units (centred on the position). With stretch set, the
    // rectangle is the parent's rectangle grown by `size` (size is then a delta).
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { Assign(size_, s); }
    bool stretch() const { return stretch_; }
    void SetStretch(bool s) { Assign(stretch_, s); }
    // Point of the parent's rectangle the local position is measured from; (0.5, 0.5) = centre,
    // (0.5, 0) = bottom centre, (0.5, 1) = top centre.
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 a) { Assign(anchor_, a); }

    Vector2 rectSize() const;  // resolved size in local units (applies stretch)
    Vector3 worldPosition() const;
    void SetWorldPosition(Vector3 p);
    Vector3 worldScale() const;  // product of local scales up the chain

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- engine internals ---
    void AttachComponent(std::unique_ptr<Component> c);
    // Takes the component out of the list (the caller frees it).
    std::unique_ptr<Component> DetachComponent(Component* c);
    bool markedForDestroy() const { return markedForDestroy_; }
    void MarkForDestroy() { markedForDestroy_ = true; }
    bool destroying() const { return destroying_; }
    void SetDestroying() { destroying_ = true; }

private:
    friend class Scene;
    // Stores a drawn value, marking the picture changed only when it differs.
    template <class V>
    static void Assign(V& field, const V& value) {
        if (field == value) return;
        field = value;
        Redraw::Mark();
    }
    Scene* scene_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool markedForDestroy_ = false;
    bool destroying_ = false;
    size_t storageIndex_ = 0;  // slot in the scene's storage
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    Vector2 size_{100, 100};
    Vector2 anchor_{0.5f, 0.5f};
    bool stretch_ = false;
};

}  // namespace engine
