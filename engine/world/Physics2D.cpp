#include "engine/world/Physics2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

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

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2, float) {
    RaycastHit2D hit;
    detail::ForEachActiveComponent([&](Component& c) {
        if (auto* box = dynamic_cast<BoxCollider2D*>(&c))
            if (box->enabled() && box->ContainsWorldPoint(origin)) hit.collider = box;
        return true;
    });
    return hit;
}

}  // namespace engine
