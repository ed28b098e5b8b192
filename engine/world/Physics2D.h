#pragma once
// 2D box colliders and the point ray cast.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A box in its object's local units, centred on the object (plus offset); scales with the object.
class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset{0, 0};
    bool ContainsWorldPoint(Vector2 p) const;

    // Live colliders are kept in a list for the ray cast.
    void OnEnable() override;
    void OnDisable() override;
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

struct Physics2D {
    // The topmost (last in scene order) enabled collider on an active object containing `origin`.
    // Direction and distance are accepted for familiarity; a zero direction tests the point only.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction = {0, 0}, float distance = 1);
};

}  // namespace engine
