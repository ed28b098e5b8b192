/*
 * Keeps the object tree, converts between local and world transforms, and holds the owned
 * component list. World position and scale are not cached: each query walks up the parent chain,
 * so moving a parent needs no update of its children. Changes that affect activation are handed to
 * detail::SyncTree, which runs component hooks, so links and transform are settled before that
 * call.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of the stored local
// values.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

// Offset from the parent's centre to the anchor point, in the parent's local units before its
// scale: anchor (0.5, 0) in a 200 x 100 parent gives (0, -50).
Vector3 AnchorOffset(const GameObject& go) {
    const GameObject* p = go.parent();
    if (!p) return {};
    Vector2 parentSize = p->rectSize();
    Vector2 a = go.anchor();
    return {(a.x - 0.5f) * parentSize.x, (a.y - 0.5f) * parentSize.y, 0};
}

}  // namespace

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // One at a time from the back, so a component's destructor still sees a consistent list.
    while (!components_.empty()) {
        auto c = std::move(components_.back());
        components_.pop_back();
        c.reset();
    }
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (!p->active_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (active_ == value) return;
    active_ = value;
    Redraw::Mark();
    if (parent_ && !parent_->activeInHierarchy()) return;  // nothing changes below an inactive parent
    // Hooks run in here may free this object, so no member is touched afterwards.
    detail::SyncTree(this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too. A
    // cycle would make the upward walks endless.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("SetParent: \"" + name_ + "\" cannot become a child of its own descendant");
            return;
        }
    }
    if (newParent && newParent->scene_ != scene_) {
        Debug::LogError("SetParent: \"" + name_ + "\" and its new parent are in different scenes");
        return;
    }
    Redraw::Mark();
    // These three read the old parent chain, so they are taken before the object is unlinked.
    const bool wasActive = activeInHierarchy();
    const Vector3 worldPos = worldPosition();
    const Vector3 worldScl = worldScale();

    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (scene_) {
        scene_->RemoveRoot(this);
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    else if (scene_) scene_->AdoptRoot(this);

    if (worldPositionStays) {
        Vector3 ps = parent_ ? parent_->worldScale() : Vector3::one();
        // World scale 2 under a parent of world scale 4 becomes local scale 0.5.
        localScale_ = {SafeDiv(worldScl.x, ps.x), SafeDiv(worldScl.y, ps.y), SafeDiv(worldScl.z, ps.z)};
        SetWorldPosition(worldPos);
    }
    if (activeInHierarchy() != wasActive) detail::SyncTree(this);
}

void GameObject::SetAsLastSibling() {
    auto& sib = parent_ ? parent_->children_ : const_cast<std::vector<GameObject*>&>(scene_->roots());
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end() || it + 1 == sib.end()) return;
    // Moves this object to the end and keeps the others in order: A in [A, B, C] gives [B, C, A].
    std::rotate(it, it + 1, sib.end());
    Redraw::Mark();
}

void GameObject::SetAsFirstSibling() {
    auto& sib = parent_ ? parent_->children_ : const_cast<std::vector<GameObject*>&>(scene_->roots());
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end() || it == sib.begin()) return;
    std::rotate(sib.begin(), it, it + 1);
    Redraw::Mark();
}

int GameObject::GetSiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : scene_->roots();
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? -1 : static_cast<int>(it - sib.begin());
}

GameObject* GameObject::FindChild(const std::string& childName, bool includeInactive) const {
    for (GameObject* ch : children_) {
        // Tests the child's own flag, so an inactive child hides its whole subtree, while an
        // inactive starting object can still be searched.
        if (!includeInactive && !ch->active_) continue;
        if (ch->name_ == childName) return ch;
        if (GameObject* found = ch->FindChild(childName, includeInactive)) return found;
    }
    return nullptr;
}

Vector2 GameObject::rectSize() const {
    // Under a 200 x 100 parent, a stretched size of (-20, -10) resolves to 180 x 90. A stretched
    // root uses its size as it is.
    if (stretch_ && parent_) return parent_->rectSize() + size_;
    return size_;
}

Vector3 GameObject::worldPosition() const {
    if (!parent_) return localPosition_;
    return parent_->worldPosition() + parent_->worldScale().Scale(AnchorOffset(*this) + localPosition_);
}

// Undoes worldPosition step by step: parent position, parent scale, then anchor offset. With the
// parent at x 10, scale 2 and a centre anchor, world x 20 gives local x 5.
void GameObject::SetWorldPosition(Vector3 p) {
    if (!parent_) {
        Assign(localPosition_, p);
        return;
    }
    Vector3 rel = p - parent_->worldPosition();
    Vector3 s = parent_->worldScale();
    Vector3 off = AnchorOffset(*this);
    Assign(localPosition_, {SafeDiv(rel.x, s.x) - off.x, SafeDiv(rel.y, s.y) - off.y, SafeDiv(rel.z, s.z) - off.z});
}

Vector3 GameObject::worldScale() const {
    Vector3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) s = s.Scale(p->localScale_);
    return s;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->Bind(this);
    // Listed before the lifecycle runs, so Awake can already find the component through
    // GetComponent.
    components_.push_back(std::move(c));
    Redraw::Mark();
    detail::OnComponentAttached(raw);
}

std::unique_ptr<Component> GameObject::DetachComponent(Component* c) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == c) {
            auto owned = std::move(*it);
            components_.erase(it);
            Redraw::Mark();
            return owned;
        }
    }
    return nullptr;
}

}  // namespace engine
