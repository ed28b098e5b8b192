/*
 * Undoes the main canvas's world position and scale to express an object's rectangle relative to
 * that canvas. A main canvas with nonzero x scale must exist.
 */
#pragma once
// An object's rectangle in canvas units (origin at the canvas centre, y up), for layout checks.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace testkit {

struct Box {
    float left, right, bottom, top;
    // Strict comparisons, so boxes that merely touch, such as right 10 against left 10, don't
    // overlap.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

inline Box CanvasBox(const engine::GameObject& go) {
    const engine::GameObject* canvas = engine::Canvas::main()->gameObject();
    const engine::Vector3 origin = canvas->worldPosition();
    const float unit = canvas->worldScale().x;
    const engine::Vector3 at = (go.worldPosition() - origin) * (1 / unit);
    const engine::Vector3 scale = go.worldScale() * (1 / unit);
    const engine::Vector2 size = go.rectSize();
    // The absolute value keeps left below right when a mirrored object has negative scale.
    const float halfW = std::abs(size.x * scale.x) / 2, halfH = std::abs(size.y * scale.y) / 2;
    return {at.x - halfW, at.x + halfW, at.y - halfH, at.y + halfH};
}

}  // namespace testkit
