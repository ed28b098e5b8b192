#include "engine/world/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Sibling indices from the scene root down to the object.
std::vector<int> PathOf(const GameObject& go) {
    std::vector<int> path;
    for (const GameObject* o = &go; o; o = o->parent()) path.push_back(o->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

int IndexOn(const GameObject& go, const Component* c) {
    for (size_t i = 0; i < go.components().size(); ++i)
        if (go.components()[i].get() == c) return static_cast<int>(i);
    return -1;
}

// Whether collider `a` comes after `b` in scene order (depth first, then component order).
bool DrawnAfter(const GameObject& a, const GameObject& b, const Component* ca, const Component* cb) {
    if (&a == &b) return IndexOn(a, ca) > IndexOn(b, cb);
    return PathOf(a) > PathOf(b);  // a descendant follows its ancestor: the longer path is greater
}

}  // namespace

bool BoxCollider2D::ContainsWorldPoint(Vector2 p) const {
    const GameObject* go = gameObject();
    if (!go) return false;
    const Vector3 pos = go->worldPosition();
    const Vector3 scale = go->worldScale();
    const float cx = pos.x + offset.x * scale.x;
    const float cy = pos.y + offset.y * scale.y;
    const float halfW = std::fabs(size.x * scale.x) / 2;
    const float halfH = std::fabs(size.y * scale.y) / 2;
    return p.x >= cx - halfW && p.x <= cx + halfW && p.y >= cy - halfH && p.y <= cy + halfH;
}

void BoxCollider2D::OnEnable() { LiveList<BoxCollider2D>::Add(this); }
void BoxCollider2D::OnDisable() { LiveList<BoxCollider2D>::Remove(this); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2, float) {
    RaycastHit2D hit;
    for (BoxCollider2D* box : LiveList<BoxCollider2D>::all()) {
        if (!box->ContainsWorldPoint(origin)) continue;
        // Overlaps are rare: only then is the scene order of the two worked out.
        if (!hit.collider || DrawnAfter(*box->gameObject(), *hit.collider->gameObject(), box, hit.collider)) hit.collider = box;
    }
    return hit;
}

}  // namespace engine
